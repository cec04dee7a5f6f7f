#pragma once

#include <string>
#include <string_view>

namespace boltwise::db {

// LIKE patterns that take the user's text literally. Use them with
// `LIKE :pattern ESCAPE '!'`: "%", "_" and "!" in the text are escaped with "!".
std::string escape_like(std::string_view text);
inline std::string contains_pattern(std::string_view text) {
    return "%" + escape_like(text) + "%";
}
inline std::string ends_with_pattern(std::string_view text) {
    return "%" + escape_like(text);
}

// Phone numbers are stored as typed ("581 999-0417") and searched without their
// punctuation (blanks, "-", "(", ")", "+", "."), so that any way of writing the
// digits finds them. Migration 006 strips the same characters.
std::string without_phone_punctuation(std::string_view text);

} // namespace boltwise::db
