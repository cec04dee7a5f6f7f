#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace boltwise::updater {

/// Standard Base64 with padding; line breaks and spaces are skipped. Nothing for any other
/// character, for bad padding or for trailing garbage.
std::optional<std::string> decode_base64(std::string_view text);

} // namespace boltwise::updater
