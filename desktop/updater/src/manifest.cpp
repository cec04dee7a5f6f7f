/*
 * Turns the JSON reply of the update endpoint into a Manifest. parse_manifest reads the version,
 * the optional notes and the optional publication time. It then either keeps the `platforms`
 * object as it is or, when that is absent, reads one url and signature pair from the top level.
 * Platform entries are checked only later, in release_for, so a malformed entry for another
 * platform does not reject the manifest. Every error is invalid_manifest except an unknown
 * platform key.
 */
#include "boltwise/updater/manifest.hpp"

namespace boltwise::updater {
namespace {

auto invalid(std::string message) {
    return fail(ErrorKind::invalid_manifest, std::move(message));
}

// A text field; null counts as absent, any other type is an error.
Result<std::optional<std::string>> optional_text(const nlohmann::json& object,
                                                 std::string_view field) {
    const auto found = object.find(field);
    if (found == object.end() || found->is_null()) {
        return std::nullopt;
    }
    if (!found->is_string()) {
        return invalid("invalid value for `" + std::string(field) + "`: expected a text");
    }
    return found->get<std::string>();
}

Result<std::string> required_text(const nlohmann::json& object, std::string_view field) {
    // A value of the wrong type keeps the error from optional_text; an absent or null field gets
    // the "not set" error.
    auto text = optional_text(object, field);
    if (!text) {
        return std::unexpected(text.error());
    }
    if (!*text) {
        return invalid("the `" + std::string(field) +
                       "` field was not set on the updater response");
    }
    return std::move(**text);
}

// Both fields are required; `url` is checked before `signature`, so a reply missing both reports
// `url`.
Result<Release> read_release(const nlohmann::json& object) {
    if (!object.is_object()) {
        return invalid("a platform entry must be an object with `url` and `signature`");
    }
    auto url = required_text(object, "url");
    if (!url) {
        return std::unexpected(url.error());
    }
    auto signature = required_text(object, "signature");
    if (!signature) {
        return std::unexpected(signature.error());
    }
    return Release{.url = std::move(*url), .signature = std::move(*signature)};
}

Result<Version> read_version(const nlohmann::json& object) {
    // `name` is the older spelling of the same field.
    auto text = optional_text(object, "version");
    // `name` is read only when `version` is absent or null; a `version` of the wrong type fails at
    // once.
    if (text && !*text) {
        text = optional_text(object, "name");
    }
    if (!text) {
        return std::unexpected(text.error());
    }
    if (!*text) {
        return invalid("the `version` field was not set on the updater response");
    }
    std::string_view written = **text;
    // Strips every leading 'v': "v1.2.3" becomes "1.2.3". A text made only of 'v's yields npos,
    // and min caps that at the size, so the view becomes empty.
    written.remove_prefix(std::min(written.find_first_not_of('v'), written.size()));
    auto version = Version::parse(written);
    if (!version) {
        return invalid("invalid value for `version`: " + version.error());
    }
    return std::move(*version);
}

} // namespace

Result<Manifest> parse_manifest(std::string_view body) {
    // With exceptions off, malformed JSON gives a discarded value instead of throwing.
    auto raw = nlohmann::json::parse(body, nullptr, false);
    if (raw.is_discarded() || !raw.is_object()) {
        return invalid("the updater response is not a JSON object");
    }
    Manifest manifest;
    auto version = read_version(raw);
    if (!version) {
        return std::unexpected(version.error());
    }
    manifest.version = std::move(*version);

    auto notes = optional_text(raw, "notes");
    if (!notes) {
        return std::unexpected(notes.error());
    }
    manifest.notes = std::move(*notes);

    auto pub_date = optional_text(raw, "pub_date");
    if (!pub_date) {
        return std::unexpected(pub_date.error());
    }
    // An absent or null pub_date leaves manifest.pub_date as it was default-constructed.
    if (*pub_date) {
        auto instant = parse_rfc3339(**pub_date);
        if (!instant) {
            return invalid("invalid value for `pub_date`: " + instant.error());
        }
        manifest.pub_date = *instant;
    }

    // When `platforms` is present, any top-level url and signature are ignored.
    if (const auto platforms = raw.find("platforms"); platforms != raw.end()) {
        if (!platforms->is_object()) {
            return invalid("invalid value for `platforms`: expected an object");
        }
        manifest.platforms = *platforms;
    } else {
        auto release = read_release(raw);
        if (!release) {
            return std::unexpected(release.error());
        }
        manifest.release = std::move(*release);
    }
    // Moved last, because `platforms` has been copied out of `raw` above.
    manifest.raw = std::move(raw);
    return manifest;
}

// Without `platforms`, parse_manifest has set `release`, so a Manifest from parse_manifest always
// has one of the two.
Result<Release> Manifest::release_for(std::string_view platform_key) const {
    if (!platforms) {
        return *release;
    }
    const auto found = platforms->find(std::string(platform_key));
    if (found == platforms->end()) {
        return fail(ErrorKind::platform_not_found,
                    "the platform `" + std::string(platform_key) +
                        "` was not found on the response `platforms` object");
    }
    // The entry is validated only now, with the same rules as a top-level release.
    return read_release(*found);
}

} // namespace boltwise::updater
