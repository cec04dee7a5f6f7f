#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace boltwise::content::detail {

/// Seeded 64-bit FNV-1a with a final mix; the packer and the lookup must agree on it.
constexpr std::uint64_t seeded_hash(std::string_view key, std::uint32_t seed) {
    std::uint64_t hash = 0xcbf29ce484222325ULL ^ (seed * 0x9e3779b97f4a7c15ULL);
    for (const char c : key) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdULL;
    hash ^= hash >> 33;
    return hash;
}

/// A key's bucket selects the seed that places it; there is one bucket per entry.
constexpr std::size_t bucket_of(std::string_view key, std::size_t bucket_count) {
    return seeded_hash(key, 0) % bucket_count;
}

constexpr std::size_t slot_of(std::string_view key, std::uint32_t seed, std::size_t slot_count) {
    return seeded_hash(key, seed) % slot_count;
}

} // namespace boltwise::content::detail
