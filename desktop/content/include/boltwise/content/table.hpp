#pragma once

#include "boltwise/content/error.hpp"

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace boltwise::content {

/// Length of one script hash in its policy source form: "sha256-" and 44 Base64 characters.
inline constexpr std::size_t kScriptHashLength = 51;

/// Script hashes stored back to back, each kScriptHashLength characters long.
class ScriptHashes {
public:
    constexpr ScriptHashes() = default;
    constexpr explicit ScriptHashes(std::string_view packed) : packed_{packed} {}

    constexpr std::size_t size() const { return packed_.size() / kScriptHashLength; }
    constexpr std::string_view operator[](std::size_t index) const {
        return packed_.substr(index * kScriptHashLength, kScriptHashLength);
    }

private:
    std::string_view packed_;
};

/// One file of the table, as stored. Offsets point into TableData's pools.
struct EntryRecord {
    std::uint32_t path_offset;     ///< into TableData::paths
    std::uint32_t path_size;       ///< key, e.g. "/index.html"
    std::uint32_t blob_offset;     ///< into TableData::blob
    std::uint32_t compressed_size; ///< Brotli stream length
    std::uint32_t original_size;   ///< length of the file itself
    std::uint32_t first_hash;      ///< first inline-script hash of an HTML page
    std::uint32_t hash_count;      ///< number of inline-script hashes
};

/// The table's raw layout, shared by the generated code and the in-memory packer.
/// `entries` are in perfect-hash slot order: a key's bucket gives a seed, the seed its slot.
struct TableData {
    std::span<const std::uint8_t> blob;
    std::string_view paths;
    std::string_view script_hashes; ///< global hashes first, then the pages' inline hashes
    std::uint32_t global_hash_count = 0;
    std::span<const EntryRecord> entries;
    std::span<const std::uint32_t> seeds;
};

/// A file found in the table, still compressed.
struct Entry {
    std::string_view path;
    std::span<const std::uint8_t> compressed;
    std::uint32_t original_size;
    ScriptHashes inline_script_hashes;
};

/// Read-only view of a content table; lookups take constant time.
class ContentTable {
public:
    constexpr explicit ContentTable(TableData data) : data_{data} {}

    /// The entry stored under `key` (a path with its leading "/"), if any.
    std::optional<Entry> find(std::string_view key) const;

    /// Hashes of every script file, added to the policy of every page.
    ScriptHashes global_script_hashes() const {
        return ScriptHashes{
            data_.script_hashes.substr(0, data_.global_hash_count * kScriptHashLength)};
    }

    /// The entry's file, decompressed.
    static std::expected<std::string, ContentError> decompress(const Entry& entry);

private:
    TableData data_;
};

} // namespace boltwise::content
