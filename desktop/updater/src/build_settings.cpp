/*
 * Fills Settings from the two macros the build must define, with a single endpoint and no custom
 * certificate file; compilation stops when either macro is missing.
 */
#include "boltwise/updater/settings.hpp"

#ifndef BOLTWISE_UPDATER_ENDPOINT
#error "BOLTWISE_UPDATER_ENDPOINT must be defined by the build"
#endif
#ifndef BOLTWISE_UPDATER_PUBLIC_KEY
#error "BOLTWISE_UPDATER_PUBLIC_KEY must be defined by the build"
#endif

namespace boltwise::updater {

Settings build_settings(std::string_view current_version) {
    return {.endpoints = {BOLTWISE_UPDATER_ENDPOINT},
            .public_key = BOLTWISE_UPDATER_PUBLIC_KEY,
            .current_version = std::string(current_version),
            .ca_file = std::nullopt};
}

} // namespace boltwise::updater
