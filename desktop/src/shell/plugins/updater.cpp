/*
 * Registers the two update commands as asynchronous handlers. Each passes the bridge's responder
 * into an update service callback, so the answer arrives whenever the service finishes.
 */
#include "shell/commands.hpp"
#include "shell/plugins/plugins.hpp"

namespace boltwise::shell::plugins {

// Both operations run on the update service's worker and answer on the event loop.
Registration add_updater(Bridge& bridge, std::shared_ptr<updater::UpdateService> updates) {
    return bridge.add_all({
        {commands::updater_check,
         [updates](const Invocation&, Respond respond) {
             updates->check([respond = std::move(respond)](
                                updater::Result<std::optional<updater::Update>> found) mutable {
                 if (!found) {
                     respond(std::unexpected(found.error().full_message()));
                 } else {
                     // A check that finds nothing answers JSON null; a found update is answered as
                     // its JSON form.
                     respond(*found ? updater::to_json(**found) : nlohmann::json(nullptr));
                 }
             });
         }},
        {commands::updater_download_and_install,
         [updates](const Invocation&, Respond respond) {
             updates->download_and_install(
                 {}, [respond = std::move(respond)](updater::Result<void> installed) mutable {
                     if (!installed) {
                         respond(std::unexpected(installed.error().full_message()));
                     } else {
                         respond(nullptr);
                     }
                 });
         }},
    });
}

} // namespace boltwise::shell::plugins
