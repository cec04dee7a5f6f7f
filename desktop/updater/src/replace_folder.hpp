#pragma once

#include "boltwise/updater/error.hpp"

#include <filesystem>
#include <functional>
#include <system_error>

namespace boltwise::updater {

using Rename = std::function<void(const std::filesystem::path& from,
                                  const std::filesystem::path& to, std::error_code& error)>;

/// std::filesystem::rename, the move used outside tests.
void rename_folder(const std::filesystem::path& from, const std::filesystem::path& to,
                   std::error_code& error);

/// Moves `target` aside to `backup`, then `replacement` into its place; when that second
/// move fails the backup is put back. All three paths must be on one file system.
Result<void> replace_folder(const std::filesystem::path& replacement,
                            const std::filesystem::path& target,
                            const std::filesystem::path& backup,
                            const Rename& rename = rename_folder);

/// Does the same as the administrator, through pkexec (`pkexec_program`): the replacement is
/// copied beside the target first, so it may come from another file system.
Result<void> replace_folder_as_admin(const std::filesystem::path& pkexec_program,
                                     const std::filesystem::path& replacement,
                                     const std::filesystem::path& target);

} // namespace boltwise::updater
