/*
 * Registers commands that end the program with an optional status code or relaunch it; each
 * answers null on success.
 */
#include "shell/commands.hpp"
#include "shell/plugins/plugins.hpp"

namespace boltwise::shell::plugins {

Registration add_process(Bridge& bridge, platform::Application& app) {
    return bridge.add_all({
        {commands::process_exit, immediate([&app](const Invocation& invocation) -> CommandResult {
             const auto code = invocation.args.find("code");
             // An absent "code" means status 0; a present one must be a JSON integer, so 1.5 or
             // "1" is refused before exit is called.
             if (code != invocation.args.end() && !code->is_number_integer()) {
                 return std::unexpected(std::string("\"code\" must be a whole number"));
             }
             app.exit(code == invocation.args.end() ? 0 : code->get<int>());
             return nullptr;
         })},
        {commands::process_relaunch, immediate([&app](const Invocation&) -> CommandResult {
             if (auto relaunched = app.relaunch(); !relaunched) {
                 return std::unexpected(relaunched.error());
             }
             return nullptr;
         })},
    });
}

} // namespace boltwise::shell::plugins
