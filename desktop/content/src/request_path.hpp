#pragma once

#include <string>
#include <string_view>

namespace boltwise::content::detail {

/// Decodes %XX escapes; malformed escapes stay as they are, and byte sequences that are not
/// UTF-8 become U+FFFD, one per maximal invalid subpart (as WHATWG decoders do).
std::string percent_decode(std::string_view raw);

/// The table path a request names: decoded, one leading "/" dropped, "" meaning "index.html".
std::string request_path(std::string_view raw);

} // namespace boltwise::content::detail
