/*
 * Checks minisign signatures over downloaded archives with libsodium's Ed25519 functions. A public
 * key and a signature both arrive as Base64 of a minisign text file. from_base64_file and
 * decode_signature split that text into lines, decode the packed Base64 payloads and check their
 * lengths and algorithm bytes. verify_signature then requires matching key ids and verifies the
 * archive, whole for "Ed" or through a BLAKE2b-512 prehash for "ED". It finally verifies the
 * global signature over the signature bytes followed by the trusted comment.
 */
#include "boltwise/updater/signature.hpp"

#include "base64.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <ranges>
#include <sodium.h>
#include <span>
#include <string>
#include <vector>

namespace boltwise::updater {
namespace {

constexpr std::string_view untrusted_prefix = "untrusted comment:";
constexpr std::string_view trusted_prefix = "trusted comment: ";
constexpr std::size_t key_id_size = 8;

auto refused(std::string message) {
    return fail(ErrorKind::invalid_signature, std::move(message));
}

// The lines of a minisign file, without their line ends.
std::vector<std::string_view> lines_of(std::string_view text) {
    // Example: "a\r\nb\n" splits into "a\r", "b" and "", which become "a" and "b" once the
    // carriage return and the trailing empty line are dropped.
    std::vector<std::string_view> lines;
    for (const auto part : std::views::split(text, '\n')) {
        std::string_view line(part.begin(), part.end());
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

// The key id as minisign prints it.
std::string key_id_text(std::span<const unsigned char, key_id_size> id) {
    std::string text;
    // Bytes are printed from last to first with two uppercase hex digits each, so the eight id
    // bytes give sixteen characters.
    for (const unsigned char byte : std::views::reverse(id)) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", byte);
        text += digits;
    }
    return text;
}

const unsigned char* bytes_of(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// `signature` covers the archive or its prehash; `global_signature` covers `signature` followed by
// `trusted_comment`.
struct Signature {
    std::string algorithm; // "Ed" or "ED"
    std::array<unsigned char, key_id_size> key_id{};
    std::array<unsigned char, crypto_sign_BYTES> signature{};
    std::string trusted_comment;
    std::array<unsigned char, crypto_sign_BYTES> global_signature{};
};

Result<Signature> decode_signature(std::string_view base64) {
    const auto file = decode_base64(base64);
    if (!file) {
        return refused("the signature is not valid Base64");
    }
    const auto lines = lines_of(*file);
    const auto not_minisign = [] { return refused("the signature is not a minisign signature"); };
    // Exactly four lines: an untrusted comment, the packed signature, the trusted comment and the
    // global signature.
    if (lines.size() != 4 || !lines[0].starts_with(untrusted_prefix) ||
        !lines[2].starts_with(trusted_prefix)) {
        return not_minisign();
    }
    const auto packed = decode_base64(lines[1]);
    const auto global = decode_base64(lines[3]);
    Signature signature;
    // The packed line holds two algorithm bytes, an eight-byte key id and a 64-byte Ed25519
    // signature, 74 bytes in all.
    if (!packed || !global || packed->size() != 2 + key_id_size + crypto_sign_BYTES ||
        global->size() != crypto_sign_BYTES) {
        return not_minisign();
    }
    signature.algorithm = packed->substr(0, 2);
    if (signature.algorithm != "Ed" && signature.algorithm != "ED") {
        return refused("the signature uses an unknown algorithm");
    }
    std::ranges::copy(packed->substr(2, key_id_size), signature.key_id.begin());
    std::ranges::copy(packed->substr(2 + key_id_size), signature.signature.begin());
    // Kept without its "trusted comment: " prefix; verify_signature signs the comment text in that
    // form.
    signature.trusted_comment = lines[2].substr(trusted_prefix.size());
    std::ranges::copy(*global, signature.global_signature.begin());
    return signature;
}

Result<std::string> read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Reading to the end sets eof, which counts as success; a failure without eof, including a
    // file that cannot be opened, is an error.
    if (!in.good() && !in.eof()) {
        return fail(ErrorKind::invalid_signature, "cannot read the archive", file.string());
    }
    return bytes;
}

// BLAKE2b-512 of the file, read in pieces so that a large archive is never held whole.
Result<std::array<unsigned char, crypto_generichash_BYTES_MAX>>
prehash(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return fail(ErrorKind::invalid_signature, "cannot read the archive", file.string());
    }
    crypto_generichash_state state;
    // Unkeyed BLAKE2b with the 64-byte maximum output.
    crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MAX);
    std::vector<char> buffer(1 << 16);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // gcount also counts the final partial chunk that hit the end of the file, so every byte
        // is hashed.
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(buffer.data()),
                                  static_cast<unsigned long long>(in.gcount()));
    }
    // The loop ending without eof means a read failed partway through.
    if (!in.eof()) {
        return fail(ErrorKind::invalid_signature, "cannot read the archive", file.string());
    }
    std::array<unsigned char, crypto_generichash_BYTES_MAX> digest{};
    crypto_generichash_final(&state, digest.data(), digest.size());
    return digest;
}

Result<void> verify_content(const PublicKey& key, const Signature& signature,
                            const std::filesystem::path& file) {
    int verified = -1;
    // "ED" verifies the prehash, so a large archive is streamed; "Ed" holds the whole file in
    // memory.
    if (signature.algorithm == "ED") {
        const auto digest = prehash(file);
        if (!digest) {
            return std::unexpected(digest.error());
        }
        verified = crypto_sign_verify_detached(signature.signature.data(), digest->data(),
                                               digest->size(), key.key.data());
    } else {
        const auto content = read_file(file);
        if (!content) {
            return std::unexpected(content.error());
        }
        verified = crypto_sign_verify_detached(signature.signature.data(), bytes_of(*content),
                                               content->size(), key.key.data());
    }
    if (verified != 0) {
        return refused("the signature does not match the archive");
    }
    return {};
}

} // namespace

Result<PublicKey> PublicKey::from_base64_file(std::string_view text) {
    const auto invalid = [] {
        return fail(ErrorKind::invalid_settings,
                    "the configured update public key is not a minisign public key");
    };
    const auto file = decode_base64(text);
    if (!file) {
        return invalid();
    }
    const auto lines = lines_of(*file);
    if (lines.size() != 2 || !lines[0].starts_with(untrusted_prefix)) {
        return invalid();
    }
    const auto packed = decode_base64(lines[1]);
    // The packed key holds "Ed", an eight-byte key id and a 32-byte public key, 42 bytes in all.
    if (!packed || packed->size() != 2 + key_id_size + crypto_sign_PUBLICKEYBYTES ||
        !packed->starts_with("Ed")) {
        return invalid();
    }
    PublicKey key;
    std::ranges::copy(packed->substr(2, key_id_size), key.key_id.begin());
    std::ranges::copy(packed->substr(2 + key_id_size), key.key.begin());
    return key;
}

Result<void> verify_signature(const PublicKey& key, std::string_view signature_text,
                              const std::filesystem::path& file) {
    // sodium_init returns 1 when the library is already set up, so repeated calls pass; only a
    // negative result fails.
    if (sodium_init() < 0) {
        return refused("the cryptography library could not start");
    }
    const auto signature = decode_signature(signature_text);
    if (!signature) {
        return std::unexpected(signature.error());
    }
    // Compared before the archive is read, so a signature made with another key fails without
    // touching the file.
    if (signature->key_id != key.key_id) {
        return refused("the signature was made with another key (" +
                       key_id_text(signature->key_id) + ", expected " + key_id_text(key.key_id) +
                       ")");
    }
    if (auto content = verify_content(key, *signature, file); !content) {
        return content;
    }
    // The trusted comment is signed together with the signature itself.
    std::string signed_comment(signature->signature.begin(), signature->signature.end());
    signed_comment += signature->trusted_comment;
    if (crypto_sign_verify_detached(signature->global_signature.data(), bytes_of(signed_comment),
                                    signed_comment.size(), key.key.data()) != 0) {
        return refused("the signature's trusted comment does not match");
    }
    return {};
}

} // namespace boltwise::updater
