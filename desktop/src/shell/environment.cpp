/*
 * Decides whether the debug variable asks for the web inspector. A set value counts only when its
 * bytes are strict UTF-8. A scan reads each lead byte, picks the sequence length and the allowed
 * range of the second byte, then checks the continuation bytes.
 */
#include "shell/environment.hpp"

#include <cstddef>
#include <string_view>

namespace boltwise::shell {
namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        unsigned char min_second = 0x80;
        unsigned char max_second = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // After E0 the second byte starts at A0, which rules out overlong three-byte forms;
            // after ED it stops at 9F, so the surrogate ED A0 80 fails.
            min_second = lead == 0xE0 ? 0xA0 : 0x80;
            max_second = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // After F0 the second byte starts at 90 against overlong forms; after F4 it stops at
            // 8F, so F4 90 80 80, above U+10FFFF, fails.
            min_second = lead == 0xF0 ? 0x90 : 0x80;
            max_second = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            const unsigned char low = k == 1 ? min_second : 0x80;
            const unsigned char high = k == 1 ? max_second : 0xBF;
            if (byte < low || byte > high) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

} // namespace

bool inspector_requested(const char* value) {
    return value != nullptr && is_valid_utf8(value);
}

} // namespace boltwise::shell
