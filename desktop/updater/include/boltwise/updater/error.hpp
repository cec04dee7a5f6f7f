#pragma once

#include <expected>
#include <string>

namespace boltwise::updater {

/// Every way a check, download or installation can fail.
enum class ErrorKind {
    insecure_endpoint,     ///< an endpoint that is not HTTPS
    invalid_settings,      ///< a malformed endpoint or public key
    request_failed,        ///< the transfer itself failed (DNS, TLS, connection, timeout)
    unsuccessful_status,   ///< the server answered outside 200-299
    invalid_manifest,      ///< the update manifest could not be read
    no_valid_release,      ///< no endpoint gave an answer that could be used
    platform_not_found,    ///< the manifest offers nothing for the running platform
    no_pending_update,     ///< download-and-install without a check that found an update
    busy,                  ///< an installation is already running
    invalid_signature,     ///< the archive's signature is malformed or does not match
    invalid_archive,       ///< the archive cannot be unpacked safely
    install_failed,        ///< the new folder could not be prepared
    move_failed,           ///< the new folder could not replace the installed one
    authentication_failed, ///< administrator rights were refused or could not be asked for
    cancelled,             ///< the program is shutting down
};

/// A failure: `message` is the text shown to the page, `cause` what went wrong underneath.
struct UpdateError {
    ErrorKind kind;
    std::string message;
    std::string cause;

    /// The message followed by its cause, when there is one.
    [[nodiscard]] std::string full_message() const {
        return cause.empty() ? message : message + ": " + cause;
    }
};

template <class T>
using Result = std::expected<T, UpdateError>;

inline std::unexpected<UpdateError> fail(ErrorKind kind, std::string message,
                                         std::string cause = {}) {
    return std::unexpected(UpdateError{kind, std::move(message), std::move(cause)});
}

} // namespace boltwise::updater
