#pragma once

#include "boltwise/updater/error.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace boltwise::updater {

/// The system and processor words of this build, as the update server knows them.
struct Platform {
    std::string_view target; ///< "linux", "darwin" or "windows"
    std::string_view arch;   ///< "x86_64", "aarch64", "x86" or "arm"

    /// The key of the manifest's `platforms` object, e.g. "linux-x86_64".
    [[nodiscard]] std::string key() const;
};

/// The platform this program was compiled for.
Platform running_platform();

struct Settings {
    /// Tried in order; each may hold {{target}}, {{arch}} and {{current_version}}.
    std::vector<std::string> endpoints;
    /// Base64 of a minisign public-key file (its comment line and its key line).
    std::string public_key;
    /// The running version, compared with the offered one.
    std::string current_version;
    /// Certificate authorities to trust instead of the system's, for a private update server.
    std::optional<std::filesystem::path> ca_file;
};

/// The settings compiled into this build (CMake cache variables BOLTWISE_UPDATER_ENDPOINT and
/// BOLTWISE_UPDATER_PUBLIC_KEY) for the given running version.
Settings build_settings(std::string_view current_version);

/// The address to request: the endpoint with its placeholders, plain or percent-encoded,
/// replaced. Fails for an endpoint that is not HTTPS.
Result<std::string> endpoint_url(std::string_view endpoint, const Platform& platform,
                                 std::string_view current_version);

} // namespace boltwise::updater
