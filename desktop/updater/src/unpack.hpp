#pragma once

#include "boltwise/updater/error.hpp"

#include <filesystem>

namespace boltwise::updater {

/// Unpacks a gzip-compressed tar archive into the existing folder `into`. Refuses absolute
/// names, ".." components, names that would lead through a symbolic link, and anything but
/// files, folders and links; such a failure is `invalid_archive`. Owners are not restored
/// and set-id bits are dropped.
Result<void> unpack_archive(const std::filesystem::path& archive,
                            const std::filesystem::path& into);

} // namespace boltwise::updater
