/*
 * Builds search text: LIKE patterns that match the user's text literally, and phone numbers
 * stripped of punctuation.
 */
#include "db/like.hpp"

namespace boltwise::db {
namespace {

constexpr std::string_view phone_punctuation = " -()+.";

} // namespace

std::string escape_like(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // "50%_off" becomes "50!%!_off", and a "!" in the text becomes "!!".
        if (c == '%' || c == '_' || c == '!') {
            escaped += '!';
        }
        escaped += c;
    }
    return escaped;
}

std::string without_phone_punctuation(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text) {
        // "+1 (581) 999-0417" keeps only "15819990417".
        if (phone_punctuation.find(c) == std::string_view::npos) {
            kept += c;
        }
    }
    return kept;
}

} // namespace boltwise::db
