#include "shell/commands.hpp"
#include "shell/plugins/plugins.hpp"

namespace boltwise::shell::plugins {

// This build carries no update endpoint yet, so both operations say so plainly
// instead of pretending that no update exists.
Registration add_updater(Bridge& bridge) {
    const auto unavailable = immediate([](const Invocation&) -> CommandResult {
        return std::unexpected(std::string("updates are not available in this build"));
    });
    return bridge.add_all({{commands::updater_check, unavailable},
                           {commands::updater_download_and_install, unavailable}});
}

} // namespace boltwise::shell::plugins
