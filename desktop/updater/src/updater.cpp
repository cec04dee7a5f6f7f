/*
 * Turns settings into a ready Updater, asks the configured endpoints for a release manifest, and
 * downloads, verifies and installs the release it offers. create resolves every endpoint URL,
 * reads the public key and parses the running version up front, so check and download_and_install
 * work only from the fields it filled. check tries the URLs in order until one gives a usable
 * answer. download_and_install stages the archive in a temporary folder and verifies its signature
 * against the key before handing it to install_archive.
 */
#include "boltwise/updater/updater.hpp"

#include "http.hpp"
#include "temp_folder.hpp"

namespace boltwise::updater {
namespace {

// A manifest is a few kilobytes; anything far larger is not one.
constexpr std::size_t max_manifest_size = 1 << 20;

} // namespace

// An absent date or absent notes become JSON null rather than being left out.
nlohmann::json to_json(const Update& update) {
    return {
        {"version", update.version.to_string()},
        {"currentVersion", update.current_version},
        {"date", update.date ? nlohmann::json(format_rfc3339(*update.date)) : nullptr},
        {"body", update.body ? nlohmann::json(*update.body) : nullptr},
        {"rawJson", update.raw_json},
    };
}

Result<Updater> Updater::create(Settings settings, InstallTarget target) {
    // Every failure returns before the Updater is handed out, so no caller receives one that is
    // only partly filled.
    Updater updater;
    updater.platform_ = running_platform();
    if (settings.endpoints.empty()) {
        return fail(ErrorKind::invalid_settings, "no update endpoint is configured");
    }
    for (const auto& endpoint : settings.endpoints) {
        auto url = endpoint_url(endpoint, updater.platform_, settings.current_version);
        if (!url) {
            return std::unexpected(url.error());
        }
        updater.urls_.push_back(std::move(*url));
    }
    auto key = PublicKey::from_base64_file(settings.public_key);
    if (!key) {
        return std::unexpected(key.error());
    }
    updater.key_ = *key;
    auto current = Version::parse(settings.current_version);
    if (!current) {
        return fail(ErrorKind::invalid_settings, "the running version is not a semantic version",
                    current.error());
    }
    updater.current_ = std::move(*current);
    updater.settings_ = std::move(settings);
    updater.target_ = std::move(target);
    return updater;
}

Result<std::optional<Update>> Updater::check(std::stop_token stop) const {
    const http::Options options{.user_agent = "Boltwise/" + settings_.current_version + " (" +
                                              platform_.key() + ")",
                                .ca_file = settings_.ca_file,
                                .stop = std::move(stop)};
    UpdateError last{ErrorKind::no_valid_release, "no endpoint answered", {}};
    for (const auto& url : urls_) {
        // Passes the 1 MiB cap on the body size.
        auto response = http::get(url, options, max_manifest_size);
        if (!response) {
            // Cancellation ends the search at once; any other failure is remembered and the next
            // endpoint is tried.
            if (response.error().kind == ErrorKind::cancelled) {
                return std::unexpected(response.error());
            }
            last = response.error();
            continue;
        }
        // 204 No Content means the endpoint has no update to offer.
        if (response->status == 204) {
            return std::nullopt;
        }
        if (response->status < 200 || response->status > 299) {
            last = {ErrorKind::unsuccessful_status,
                    "update endpoint did not respond with a successful status code",
                    "status " + std::to_string(response->status)};
            continue;
        }
        auto manifest = parse_manifest(response->body);
        if (!manifest) {
            last = manifest.error();
            continue;
        }
        // This endpoint decides; downgrades and re-installs are never offered.
        if (manifest->version <= current_) {
            return std::nullopt;
        }
        // A manifest without this platform fails the check instead of falling through to the other
        // endpoints.
        auto release = manifest->release_for(platform_.key());
        if (!release) {
            return std::unexpected(release.error());
        }
        return Update{.version = std::move(manifest->version),
                      .current_version = settings_.current_version,
                      .date = manifest->pub_date,
                      .body = std::move(manifest->notes),
                      .release = std::move(*release),
                      .raw_json = std::move(manifest->raw)};
    }
    // Reached only when no endpoint gave a usable answer; the cause carries the last failure seen.
    return fail(ErrorKind::no_valid_release, "Could not fetch a valid release JSON from the remote",
                last.full_message());
}

Result<void> Updater::download_and_install(const Update& update, const Progress& progress,
                                           std::stop_token stop) const {
    // The folder and the archive downloaded into it are removed on every return, whether the
    // install succeeds or not.
    auto folder = TempFolder::create_in_temp("boltwise-download-");
    if (!folder) {
        return std::unexpected(folder.error());
    }
    const auto archive = folder->path() / "update.tar.gz";
    const http::Options options{.user_agent = "Boltwise/" + settings_.current_version + " (" +
                                              platform_.key() + ")",
                                .ca_file = settings_.ca_file,
                                .stop = stop};
    if (auto downloaded = http::download(update.release.url, options, archive, progress);
        !downloaded) {
        return downloaded;
    }
    // The signature is checked against the downloaded file before anything is installed.
    if (auto verified = verify_signature(key_, update.release.signature, archive); !verified) {
        return verified;
    }
    // A stop requested during download or verification is caught here, before the installed folder
    // is touched.
    if (stop.stop_requested()) {
        return fail(ErrorKind::cancelled, "the update was cancelled");
    }
    return install_archive(archive, target_);
}

} // namespace boltwise::updater
