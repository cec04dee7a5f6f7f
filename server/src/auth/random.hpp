#pragma once

#include <string>
#include <string_view>

// Random values and digests, all from libsodium.
namespace boltwise::auth {

// Throws std::runtime_error when libsodium cannot start (no entropy source).
void initialise_crypto();

std::string base64url_encode(std::string_view bytes);
// Returns false when the text is not unpadded Base64url.
bool base64url_decode(std::string_view text, std::string& bytes);

// An unguessable opaque token: `bytes` random bytes, Base64url.
std::string random_token(std::size_t bytes = 32);
// A code a person can type: 20 characters of Crockford Base32 (100 bits).
std::string random_code();
// An RFC 4122 version 4 UUID.
std::string new_uuid();
// SHA-256 as lower-case hex; used to store tokens and codes without keeping them.
std::string sha256_hex(std::string_view text);

} // namespace boltwise::auth
