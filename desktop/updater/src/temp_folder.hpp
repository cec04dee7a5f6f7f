#pragma once

#include "boltwise/updater/error.hpp"

#include <filesystem>
#include <string_view>

namespace boltwise::updater {

/// A fresh folder with a unique name, removed with everything in it when this goes,
/// unless `keep()` was called.
class TempFolder {
public:
    static Result<TempFolder> create(const std::filesystem::path& parent, std::string_view prefix);
    /// In the system's temporary folder ($TMPDIR or /tmp).
    static Result<TempFolder> create_in_temp(std::string_view prefix);

    TempFolder(TempFolder&& other) noexcept;
    TempFolder& operator=(TempFolder&&) = delete;
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    void keep() { path_.clear(); }

private:
    explicit TempFolder(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;
};

} // namespace boltwise::updater
