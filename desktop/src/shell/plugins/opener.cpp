/*
 * Registers commands that hand an address to the system's default handler or show a path in the
 * file manager. Each reads one string argument and rejects it with a message when it is absent or
 * not text. It then turns the platform's success or failure into a bridge answer.
 */
#include "shell/commands.hpp"
#include "shell/link_rule.hpp"
#include "shell/plugins/plugins.hpp"

namespace boltwise::shell::plugins {
namespace {

std::expected<std::string, std::string> text_argument(const Invocation& invocation,
                                                      const char* name) {
    const auto value = invocation.args.find(name);
    // A value of any other JSON type, such as a number, counts as missing.
    if (value == invocation.args.end() || !value->is_string()) {
        return std::unexpected(std::string("missing text argument \"") + name + "\"");
    }
    return value->get<std::string>();
}

CommandResult done(const std::expected<void, std::string>& outcome) {
    if (!outcome) {
        return std::unexpected(outcome.error());
    }
    // Success carries no data, so it answers JSON null.
    return nullptr;
}

} // namespace

Registration add_opener(Bridge& bridge, platform::Application& app) {
    return bridge.add_all({
        {commands::opener_open_url,
         immediate([&app](const Invocation& invocation) -> CommandResult {
             const auto url = text_argument(invocation, "url");
             if (!url) {
                 return std::unexpected(url.error());
             }
             // The page may hand out web, mail and phone addresses only, never local
             // files or other programs' schemes.
             if (!is_external_scheme(*url)) {
                 return std::unexpected("refused to open " + *url);
             }
             // Passing the scheme check is not enough: if the platform fails to open the address,
             // its error text is the answer.
             return done(app.open_external(*url));
         })},
        {commands::opener_reveal_item_in_dir,
         immediate([&app](const Invocation& invocation) -> CommandResult {
             const auto path = text_argument(invocation, "path");
             if (!path) {
                 return std::unexpected(path.error());
             }
             return done(app.reveal_in_file_manager(*path));
         })},
    });
}

} // namespace boltwise::shell::plugins
