/*
 * Builds a content table from source files. The files are sorted by path and their paths checked.
 * Every ".js" file's hash is then recorded as a global script hash. Next, each file is
 * Brotli-compressed into one shared blob, with its path added to a path pool and, for pages, its
 * inline-script hashes recorded. Finally a minimal perfect hash places each record in its own
 * slot. Every size is checked against 32 bits before it is narrowed into an EntryRecord.
 */
#include "boltwise/content/pack.hpp"

#include "../perfect_hash.hpp"
#include "boltwise/content/config.hpp"
#include "boltwise/content/script_hashes.hpp"

#include <algorithm>
#include <brotli/encode.h>
#include <limits>
#include <numeric>
#include <optional>

namespace boltwise::content {
namespace {

// Largest value a 32-bit offset or size field can hold.
constexpr std::size_t kMaxOffset = std::numeric_limits<std::uint32_t>::max();

/// A window just large enough for the file: a larger one costs the encoder memory and time and
/// gains nothing.
int window_bits(std::size_t size) {
    // Grows from the encoder's minimum until the window minus 16 bytes covers the file, or the
    // default is reached. For example, 1000 bytes gives 10 bits (1008), and 5000 bytes gives 13
    // bits (8176).
    int bits = BROTLI_MIN_WINDOW_BITS;
    while (bits < BROTLI_DEFAULT_WINDOW && (std::size_t{1} << bits) - 16 < size) {
        ++bits;
    }
    return bits;
}

std::expected<void, ContentError> append_compressed(std::vector<std::uint8_t>& blob,
                                                    std::string_view bytes) {
    // The encoder reports a bound of zero when it cannot bound the input's compressed size.
    std::size_t size = BrotliEncoderMaxCompressedSize(bytes.size());
    if (size == 0) {
        return std::unexpected{ContentError::too_large};
    }
    const std::size_t start = blob.size();
    // Grows the blob to the worst-case bound and lets the encoder write in place. The encoder
    // updates `size` to the bytes it actually wrote, and the blob is then shrunk to that.
    blob.resize(start + size);
    if (!BrotliEncoderCompress(kBrotliQuality, window_bits(bytes.size()), BROTLI_MODE_GENERIC,
                               bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()),
                               &size, blob.data() + start)) {
        return std::unexpected{ContentError::compression_failed};
    }
    blob.resize(start + size);
    return {};
}

// Expects paths sorted, so duplicates are adjacent. A path needs at least two characters and a
// leading "/", so "/" alone is rejected.
std::expected<void, ContentError> check_paths(std::span<const SourceFile* const> sorted) {
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const std::string& path = sorted[i]->path;
        if (path.size() < 2 || !path.starts_with('/')) {
            return std::unexpected{ContentError::invalid_path};
        }
        if (i > 0 && sorted[i - 1]->path == path) {
            return std::unexpected{ContentError::duplicate_path};
        }
    }
    return {};
}

/// Slots of a bucket's keys under `seed`, or nothing when two collide or one is already taken.
std::optional<std::vector<std::size_t>> slots_under_seed(const std::vector<std::string_view>& keys,
                                                         const std::vector<std::size_t>& bucket,
                                                         std::uint32_t seed,
                                                         const std::vector<bool>& taken) {
    std::vector<std::size_t> slots;
    for (const std::size_t key : bucket) {
        const std::size_t slot = detail::slot_of(keys[key], seed, keys.size());
        // `taken` is only read here. place_keys marks slots after the whole bucket has fitted.
        if (taken[slot] || std::ranges::find(slots, slot) != slots.end()) {
            return std::nullopt;
        }
        slots.push_back(slot);
    }
    return slots;
}

/// Chooses one seed per bucket so that every key lands in its own slot (a minimal perfect hash).
/// Returns the slot of each key. Large buckets go first, while most slots are still free.
std::expected<std::vector<std::size_t>, ContentError>
place_keys(const std::vector<std::string_view>& keys, std::vector<std::uint32_t>& seeds) {
    const std::size_t count = keys.size();
    // There is one bucket per key, and each key's bucket comes from its seed-0 hash.
    std::vector<std::vector<std::size_t>> buckets(count);
    for (std::size_t i = 0; i < count; ++i) {
        buckets[detail::bucket_of(keys[i], count)].push_back(i);
    }
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    // Sorting is stable and descending by size, so equal-sized buckets keep index order and the
    // output stays deterministic.
    std::ranges::stable_sort(order, std::greater{},
                             [&](std::size_t b) { return buckets[b].size(); });

    seeds.assign(count, 0);
    std::vector<std::size_t> slot_of_key(count);
    std::vector<bool> taken(count, false);
    for (const std::size_t bucket : order) {
        // Empty buckets sort last, so the first empty one ends the loop. Their seeds stay 0.
        if (buckets[bucket].empty()) {
            break;
        }
        // Seeds are tried upward from 1 until every key of the bucket fits in a free slot of its
        // own.
        std::uint32_t seed = 1;
        std::optional<std::vector<std::size_t>> slots;
        while (!(slots = slots_under_seed(keys, buckets[bucket], seed, taken))) {
            // Wrapping to 0 means all 2^32-1 seeds were tried.
            if (++seed == 0) {
                return std::unexpected{ContentError::too_large}; // no seed separates these keys
            }
        }
        seeds[bucket] = seed;
        for (std::size_t i = 0; i < slots->size(); ++i) {
            taken[(*slots)[i]] = true;
            slot_of_key[buckets[bucket][i]] = (*slots)[i];
        }
    }
    return slot_of_key;
}

// The match is case-sensitive, so only names ending exactly in ".js" get a global hash.
bool is_script(std::string_view path) {
    return path.ends_with(".js");
}
bool is_page(std::string_view path) {
    return path.ends_with(".html");
}

} // namespace

std::expected<PackedContent, ContentError> pack(std::span<const SourceFile> files) {
    // Sorted by path, so that the same files always give the same output.
    std::vector<const SourceFile*> sorted;
    for (const SourceFile& file : files) {
        sorted.push_back(&file);
    }
    // Sorts pointers rather than the files. `keys` later holds views into these paths, which live
    // as long as `files`.
    std::ranges::sort(sorted, {}, &SourceFile::path);
    if (auto checked = check_paths(sorted); !checked) {
        return std::unexpected{checked.error()};
    }

    PackedContent packed;
    // Global hashes go first in the pool, so page hashes follow them as TableData requires.
    for (const SourceFile* file : sorted) {
        if (is_script(file->path)) {
            packed.script_hashes += script_hash(file->bytes);
            ++packed.global_hash_count;
        }
    }
    std::vector<EntryRecord> records;
    std::vector<std::string_view> keys;
    for (const SourceFile* file : sorted) {
        // Checks before the casts below, so an offset or size never silently wraps.
        if (file->bytes.size() > kMaxOffset || packed.blob.size() > kMaxOffset) {
            return std::unexpected{ContentError::too_large};
        }
        // `first_hash` is the index of the next hash to be appended. With 3 scripts and no earlier
        // pages, the first page gets 3.
        EntryRecord record{
            .path_offset = static_cast<std::uint32_t>(packed.paths.size()),
            .path_size = static_cast<std::uint32_t>(file->path.size()),
            .blob_offset = static_cast<std::uint32_t>(packed.blob.size()),
            .compressed_size = 0,
            .original_size = static_cast<std::uint32_t>(file->bytes.size()),
            .first_hash =
                static_cast<std::uint32_t>(packed.script_hashes.size() / kScriptHashLength),
            .hash_count = 0,
        };
        if (auto appended = append_compressed(packed.blob, file->bytes); !appended) {
            return std::unexpected{appended.error()};
        }
        // The compressed size is exactly how far this file's stream grew the blob.
        record.compressed_size =
            static_cast<std::uint32_t>(packed.blob.size() - record.blob_offset);
        if (is_page(file->path)) {
            for (const std::string_view script : inline_scripts(file->bytes)) {
                packed.script_hashes += script_hash(script);
                ++record.hash_count;
            }
        }
        packed.paths += file->path;
        keys.push_back(file->path);
        records.push_back(record);
    }
    // The last append can push the pools past 32 bits even though each earlier check passed.
    if (packed.blob.size() > kMaxOffset || packed.paths.size() > kMaxOffset ||
        packed.script_hashes.size() > kMaxOffset) {
        return std::unexpected{ContentError::too_large};
    }

    auto slots = place_keys(keys, packed.seeds);
    if (!slots) {
        return std::unexpected{slots.error()};
    }
    packed.entries.resize(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Record i goes to the slot of key i, which puts `entries` in slot order for lookup.
        packed.entries[(*slots)[i]] = records[i];
    }
    return packed;
}

} // namespace boltwise::content
