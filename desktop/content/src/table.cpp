/*
 * Looks up files in a packed content table and unpacks them. find maps a key to one candidate
 * record in two hashing steps: a seed chosen by the key's bucket, then a slot chosen by the key
 * and that seed. It returns views into the table's path text, compressed blob and concatenated
 * script hashes. decompress turns an entry's Brotli bytes back into the file.
 */
#include "boltwise/content/table.hpp"

#include "perfect_hash.hpp"

#include <brotli/decode.h>

namespace boltwise::content {

std::optional<Entry> ContentTable::find(std::string_view key) const {
    // With no entries there is no slot to land on, so every key misses.
    if (data_.entries.empty()) {
        return std::nullopt;
    }
    const std::uint32_t seed = data_.seeds[detail::bucket_of(key, data_.seeds.size())];
    const EntryRecord& record = data_.entries[detail::slot_of(key, seed, data_.entries.size())];
    const std::string_view path = data_.paths.substr(record.path_offset, record.path_size);
    // A key outside the table still lands on some record, so the stored path must match; this is
    // how "" or "/assets/Page-x.js" miss in the pack tests.
    if (path != key) {
        return std::nullopt;
    }
    // Hashes have one fixed length, so hash number first_hash starts at first_hash *
    // kScriptHashLength, and the product is formed in std::size_t.
    return Entry{
        .path = path,
        .compressed = data_.blob.subspan(record.blob_offset, record.compressed_size),
        .original_size = record.original_size,
        .inline_script_hashes = ScriptHashes{data_.script_hashes.substr(
            std::size_t{record.first_hash} * kScriptHashLength,
            std::size_t{record.hash_count} * kScriptHashLength)},
    };
}

std::expected<std::string, ContentError> ContentTable::decompress(const Entry& entry) {
    std::string bytes(entry.original_size, '\0');
    std::size_t decoded_size = bytes.size();
    const BrotliDecoderResult result =
        BrotliDecoderDecompress(entry.compressed.size(), entry.compressed.data(), &decoded_size,
                                reinterpret_cast<std::uint8_t*>(bytes.data()));
    // The buffer holds exactly original_size bytes. A stream that needs more fails, and one that
    // yields fewer leaves decoded_size short; both count as corrupt, as when a test adds one to
    // every original_size.
    if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded_size != bytes.size()) {
        return std::unexpected{ContentError::corrupt_entry};
    }
    return bytes;
}

} // namespace boltwise::content
