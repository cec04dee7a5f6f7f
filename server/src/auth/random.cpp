/*
 * Wraps libsodium for Base64url, random values and SHA-256. initialise_crypto must run before the
 * others use the library.
 */
#include "auth/random.hpp"

#include <array>
#include <sodium.h>
#include <stdexcept>

namespace boltwise::auth {

void initialise_crypto() {
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium could not be initialised");
    }
}

std::string base64url_encode(std::string_view bytes) {
    constexpr int variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
    std::string text(sodium_base64_encoded_len(bytes.size(), variant), '\0');
    sodium_bin2base64(text.data(), text.size(),
                      reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), variant);
    // sodium_base64_encoded_len counts it, e.g. 32 bytes give 44 and thus 43 characters.
    text.resize(text.size() - 1); // the terminating NUL
    return text;
}

bool base64url_decode(std::string_view text, std::string& bytes) {
    // Decoded bytes are never longer than the text, so this size is enough. The end check rejects
    // text with trailing characters at which sodium stopped.
    bytes.resize(text.size());
    std::size_t length = 0;
    const char* end = nullptr;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                          text.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0 ||
        end != text.data() + text.size()) {
        return false;
    }
    bytes.resize(length);
    return true;
}

std::string random_token(std::size_t bytes) {
    std::string raw(bytes, '\0');
    randombytes_buf(raw.data(), raw.size());
    return base64url_encode(raw);
}

std::string random_code() {
    static constexpr std::string_view alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    std::string code(20, '\0');
    for (auto& c : code) {
        // 32 symbols give 5 bits each, so 20 characters give 100 bits; randombytes_uniform picks
        // without modulo bias.
        c = alphabet[randombytes_uniform(static_cast<std::uint32_t>(alphabet.size()))];
    }
    return code;
}

std::string new_uuid() {
    std::array<unsigned char, 16> b{};
    randombytes_buf(b.data(), b.size());
    // Sets the version nibble to 4 and the top two variant bits to 10, as version 4 UUIDs require.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    static constexpr char hex[] = "0123456789abcdef";
    std::string uuid;
    for (std::size_t i = 0; i != b.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 hex grouping.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            uuid += '-';
        }
        uuid += hex[b[i] >> 4];
        uuid += hex[b[i] & 0x0F];
    }
    return uuid;
}

std::string sha256_hex(std::string_view text) {
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(text.data()),
                       text.size());
    // bin2hex needs room for its NUL, which is dropped afterwards, leaving 64 hex characters.
    std::string hex(digest.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
    hex.pop_back();
    return hex;
}

} // namespace boltwise::auth
