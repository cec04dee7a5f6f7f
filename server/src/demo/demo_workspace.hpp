#pragma once

#include "app/services.hpp"

#include <optional>
#include <string>

namespace boltwise::demo {

// Creates the demo workspace with the verified administrator `demo` unless a user
// of that name exists. Without `password` one is generated; it is returned (to be
// shown once) only when it was generated.
std::optional<std::string> ensure_demo_workspace(const Services& services,
                                                 const std::string& password);

} // namespace boltwise::demo
