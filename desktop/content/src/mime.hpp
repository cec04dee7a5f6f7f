#pragma once

#include <string_view>

namespace boltwise::content::detail {

inline constexpr std::string_view kHtmlType = "text/html";

/// The Content-Type of a served file, chosen from its extension (letter case ignored).
std::string_view mime_type(std::string_view path);

} // namespace boltwise::content::detail
