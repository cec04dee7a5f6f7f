#pragma once

#include "platform/platform.hpp"

#include <string>
#include <string_view>

namespace boltwise::shell {

// The origin of an address as browsers compare it: scheme, host and port, with the
// scheme's default port filled in. Addresses without a host ("mailto:", "tel:")
// have an opaque origin that equals nothing, not even itself.
std::string origin_of(std::string_view url);

// Whether a link activation leaves the application for the system's default handler:
// a primary click on a "_blank" link (or any link with Ctrl or Shift, never with Meta
// or Alt) to another origin, with a scheme the shell hands out.
bool opens_externally(const platform::LinkActivation& link);

// Schemes the shell gives to the system's default handler.
bool is_external_scheme(std::string_view url);

} // namespace boltwise::shell
