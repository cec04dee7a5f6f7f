#pragma once

#include "boltwise/content/error.hpp"
#include "boltwise/content/table.hpp"

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

namespace boltwise::content {

struct SourceFile {
    std::string path;  ///< from the content root, with a leading "/"
    std::string bytes; ///< the file as it is
};

/// A content table built from files: compressed, hashed and laid out for constant-time lookup.
/// The embed tool writes it out as generated sources; tests use it directly.
struct PackedContent {
    std::vector<std::uint8_t> blob;
    std::string paths;
    std::string script_hashes;
    std::uint32_t global_hash_count = 0;
    std::vector<EntryRecord> entries;
    std::vector<std::uint32_t> seeds;

    /// A view of this content; valid while this object lives unchanged.
    TableData view() const {
        return {blob, paths, script_hashes, global_hash_count, entries, seeds};
    }
};

std::expected<PackedContent, ContentError> pack(std::span<const SourceFile> files);

} // namespace boltwise::content
