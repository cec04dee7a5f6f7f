#pragma once

#include "boltwise/updater/error.hpp"
#include "boltwise/updater/install.hpp"
#include "boltwise/updater/manifest.hpp"
#include "boltwise/updater/settings.hpp"
#include "boltwise/updater/signature.hpp"
#include "boltwise/updater/version.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace boltwise::updater {

/// A newer version offered by the update server.
struct Update {
    Version version;
    std::string current_version;
    std::optional<std::chrono::sys_time<std::chrono::nanoseconds>> date;
    std::optional<std::string> body;
    Release release; ///< for the running platform
    nlohmann::json raw_json;
};

/// What the page gets: {version, currentVersion, date, body, rawJson}; `date` (RFC 3339,
/// UTC) and `body` are null when the manifest has none.
nlohmann::json to_json(const Update& update);

/// Bytes received so far and the total from Content-Length, when the server sent one.
using Progress = std::function<void(std::uint64_t received, std::optional<std::uint64_t> total)>;

/// Checks, downloads, verifies and installs. Every call blocks until it is done; use
/// UpdateService to keep an event loop free. A const Updater may be used from any thread.
class Updater {
public:
    /// Fails for an endpoint that is not HTTPS, a malformed public key or running version.
    static Result<Updater> create(Settings settings, InstallTarget target);

    /// Asks the endpoints in order; the first that answers 204 or a valid manifest decides.
    /// Nothing when no strictly newer version is offered.
    [[nodiscard]] Result<std::optional<Update>> check(std::stop_token stop = {}) const;

    /// Downloads the update's archive, checks its signature and installs it. Nothing is
    /// installed unless the signature holds.
    [[nodiscard]] Result<void> download_and_install(const Update& update,
                                                    const Progress& progress = {},
                                                    std::stop_token stop = {}) const;

private:
    Updater() = default;

    Settings settings_;
    std::vector<std::string> urls_;
    Version current_;
    PublicKey key_;
    Platform platform_;
    InstallTarget target_;
};

} // namespace boltwise::updater
