#pragma once

#include "boltwise/content/table.hpp"

#include <string>
#include <string_view>

namespace boltwise::content::detail {

/// `base` with each hash added, as a quoted source expression, to its "script-src" directive.
/// Everything else in `base` is kept byte for byte.
std::string content_security_policy(std::string_view base, ScriptHashes page_hashes,
                                    ScriptHashes global_hashes);

} // namespace boltwise::content::detail
