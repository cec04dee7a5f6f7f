#pragma once

#include <filesystem>
#include <string>

namespace boltwise::auth {

// Reads the token signing secret from `file`, creating it (owner-only, 0600)
// with a fresh random secret on first start.
std::string load_or_create_secret(const std::filesystem::path& file);

} // namespace boltwise::auth
