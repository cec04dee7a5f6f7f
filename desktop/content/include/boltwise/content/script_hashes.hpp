#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace boltwise::content {

/// The policy source form of a script's hash: "sha256-" followed by the Base64 of its SHA-256.
std::string script_hash(std::string_view script);

/// The bodies of the inline scripts of an HTML page (script elements without a src attribute),
/// exactly as they stand between the tags.
std::vector<std::string_view> inline_scripts(std::string_view html);

} // namespace boltwise::content
