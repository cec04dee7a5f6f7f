#pragma once

#include "boltwise/updater/error.hpp"

#include <array>
#include <filesystem>
#include <string_view>

namespace boltwise::updater {

/// A minisign public key: the Ed25519 key and the 8-byte id that signatures name it by.
struct PublicKey {
    std::array<unsigned char, 8> key_id{};
    std::array<unsigned char, 32> key{};

    /// Reads the settings' form: Base64 of a minisign public-key file.
    static Result<PublicKey> from_base64_file(std::string_view text);
};

/// Checks a file against `signature`, the Base64 text of its minisign signature file.
/// Accepts the plain ("Ed") and the prehashed ("ED", BLAKE2b-512) algorithms, and requires
/// the key id to match and the trusted comment's signature to hold. Any failure is
/// `invalid_signature`.
Result<void> verify_signature(const PublicKey& key, std::string_view signature,
                              const std::filesystem::path& file);

} // namespace boltwise::updater
