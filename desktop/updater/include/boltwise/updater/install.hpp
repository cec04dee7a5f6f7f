#pragma once

#include "boltwise/updater/error.hpp"

#include <filesystem>
#include <string_view>

namespace boltwise::updater {

/// Every release folder carries this file; an update only replaces a folder that has it, so
/// that a program run from a build tree never replaces that tree.
inline constexpr std::string_view release_marker = ".boltwise-release";

/// The installed application folder and how to get administrator rights over it.
struct InstallTarget {
    std::filesystem::path app_folder;
    std::filesystem::path pkexec = "/usr/bin/pkexec";
};

/// The folder that holds the running program (on Linux, that of /proc/self/exe).
/// Resolve it at start-up: after an update the running program's own file is gone.
Result<InstallTarget> running_install_target();

/// Replaces the application folder by the one folder that `archive` (tar.gz) holds.
/// The archive is unpacked beside the application folder; the installed folder is moved aside
/// and put back if the new one cannot take its place ("Failed to move the new app into
/// place"). When the user cannot write there, pkexec asks for administrator rights
/// ("Authentication failed or was cancelled" if refused). On failure the installed folder is
/// left as it was.
Result<void> install_archive(const std::filesystem::path& archive, const InstallTarget& target);

} // namespace boltwise::updater
