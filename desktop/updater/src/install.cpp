/*
 * Installs a downloaded update archive over the folder of the running release. install_archive
 * checks that the target holds release_marker, creates a staging folder, unpacks the archive
 * there, requires exactly one release folder inside it and hands that folder to replace. When the
 * user can write beside the installed folder, the staging folder sits next to it, so the renames
 * in replace_folder stay on one file system. Otherwise staging goes in the temporary folder and
 * pkexec copies the new folder across. A failed replace that left the installed folder missing
 * keeps the staging folder.
 */
#include "boltwise/updater/install.hpp"

#include "replace_folder.hpp"
#include "temp_folder.hpp"
#include "unpack.hpp"

#include <unistd.h>

namespace boltwise::updater {
namespace {

namespace fs = std::filesystem;

// Moving the folder needs write and search access on its parent, and write access on the folder
// itself.
bool user_can_replace(const fs::path& folder) {
    return access(folder.parent_path().c_str(), W_OK | X_OK) == 0 &&
           access(folder.c_str(), W_OK) == 0;
}

// The error_code absorbs failures, so a missing or unreadable path simply reads as not a release
// folder.
bool is_release_folder(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder, error) && fs::is_regular_file(folder / release_marker, error);
}

// The one folder an archive unpacked into `unpacked`.
Result<fs::path> single_folder(const fs::path& unpacked) {
    // The loop fails at the second entry, or at any symlink or non-directory. Example: an archive
    // holding app/ and README is refused.
    std::error_code error;
    fs::path found;
    for (fs::directory_iterator entry(unpacked, error), end; !error && entry != end;
         entry.increment(error)) {
        if (!found.empty() || entry->is_symlink(error) || !entry->is_directory(error)) {
            return fail(ErrorKind::invalid_archive, "the archive must hold exactly one folder");
        }
        found = entry->path();
    }
    // Also covers an iteration error and an empty archive.
    if (error || found.empty()) {
        return fail(ErrorKind::invalid_archive, "the archive must hold exactly one folder");
    }
    if (!is_release_folder(found)) {
        return fail(ErrorKind::invalid_archive, "the archive does not hold a release folder",
                    std::string("no ") + std::string(release_marker) + " file");
    }
    return found;
}

// The administrator path does its own backup beside the target, so `staging` is used only on the
// user path.
Result<void> replace(const fs::path& replacement, const fs::path& app_folder,
                     const fs::path& staging, bool as_user, const InstallTarget& target) {
    if (!as_user) {
        return replace_folder_as_admin(target.pkexec, replacement, app_folder);
    }
    // The backup lives inside the staging folder, which is on the same file system as `app_folder`
    // when `as_user` is true.
    auto replaced = replace_folder(replacement, app_folder, staging / "previous");
    if (replaced) {
        // A new modification time tells desktops to reread the folder's icon and entries.
        std::error_code ignored;
        fs::last_write_time(app_folder, fs::file_time_type::clock::now(), ignored);
    }
    return replaced;
}

} // namespace

Result<InstallTarget> running_install_target() {
    std::error_code error;
    // /proc/self/exe resolves to the executable itself, so its parent is the folder that gets
    // replaced.
    const auto program = fs::canonical("/proc/self/exe", error);
    if (error) {
        return fail(ErrorKind::install_failed, "cannot find the running program", error.message());
    }
    return InstallTarget{.app_folder = program.parent_path()};
}

Result<void> install_archive(const fs::path& archive, const InstallTarget& target) {
    std::error_code error;
    const fs::path app_folder = fs::absolute(target.app_folder, error).lexically_normal();
    // Example: "/opt/app/" normalises to "/opt/app/" with an empty filename, so the parent path
    // "/opt/app" is used.
    const fs::path folder = app_folder.has_filename() ? app_folder : app_folder.parent_path();
    if (error || !is_release_folder(folder)) {
        return fail(ErrorKind::install_failed, "the application folder is not an installed release",
                    folder.string());
    }
    // Beside the installed folder a rename is atomic; without write access there the
    // administrator step copies the new folder over from the temporary folder.
    const bool as_user = user_can_replace(folder);
    // Example: a folder named Boltwise gives the prefix ".Boltwise.update-", a hidden name beside
    // it.
    const std::string prefix = "." + folder.filename().string() + ".update-";
    auto staging = as_user ? TempFolder::create(folder.parent_path(), prefix)
                           : TempFolder::create_in_temp(prefix);
    if (!staging) {
        return std::unexpected(staging.error());
    }
    const fs::path unpacked = staging->path() / "unpacked";
    fs::create_directory(unpacked, error);
    if (error) {
        return fail(ErrorKind::install_failed, "cannot create the staging folder", error.message());
    }
    if (auto unpacking = unpack_archive(archive, unpacked); !unpacking) {
        return unpacking;
    }
    const auto replacement = single_folder(unpacked);
    if (!replacement) {
        return std::unexpected(replacement.error());
    }
    auto replaced = replace(*replacement, folder, staging->path(), as_user, target);
    // When the check itself fails, exists returns false, and the staging folder is then kept as
    // well.
    if (!replaced && !fs::exists(folder, error)) {
        staging->keep(); // it holds the previous version, which could not be put back
    }
    return replaced;
}

} // namespace boltwise::updater
