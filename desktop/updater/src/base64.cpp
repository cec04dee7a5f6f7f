/*
 * Decodes standard padded Base64 through libsodium, skipping spaces, tabs and line breaks.
 */
#include "base64.hpp"

#include <sodium.h>

namespace boltwise::updater {

std::optional<std::string> decode_base64(std::string_view text) {
    // Four characters give at most three bytes, plus three spare; 8 characters give a 9-byte
    // buffer, later cut to the decoded length.
    std::string bytes(text.size() / 4 * 3 + 3, '\0');
    std::size_t length = 0;
    const char* end = nullptr;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                          text.size(), " \t\r\n", &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

} // namespace boltwise::updater
