/*
 * Creates a uniquely named folder with mkdtemp and ties its removal to the object's lifetime. The
 * destructor deletes the folder and everything in it unless the path was cleared, which both
 * keep() and a move do, so at most one object removes it.
 */
#include "temp_folder.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace boltwise::updater {

Result<TempFolder> TempFolder::create(const std::filesystem::path& parent,
                                      std::string_view prefix) {
    // mkdtemp replaces the six trailing X characters in place, so pattern ends up holding the
    // created path; the prefix becomes the start of the folder's name, not a subfolder.
    std::string pattern = (parent / prefix).string() + "XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        return fail(ErrorKind::install_failed, "cannot create a temporary folder",
                    parent.string() + ": " + std::strerror(errno));
    }
    return TempFolder(std::filesystem::path(pattern));
}

Result<TempFolder> TempFolder::create_in_temp(std::string_view prefix) {
    std::error_code error;
    const auto parent = std::filesystem::temp_directory_path(error);
    if (error) {
        return fail(ErrorKind::install_failed, "cannot find the temporary folder", error.message());
    }
    return create(parent, prefix);
}

TempFolder::TempFolder(TempFolder&& other) noexcept : path_(std::move(other.path_)) {
    // A moved-from object must not delete what the new owner now holds.
    other.path_.clear();
}

TempFolder::~TempFolder() {
    if (!path_.empty()) {
        std::error_code ignored; // nothing to report to from a destructor
        std::filesystem::remove_all(path_, ignored);
    }
}

} // namespace boltwise::updater
