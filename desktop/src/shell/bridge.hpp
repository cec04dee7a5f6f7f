#pragma once

#include "platform/platform.hpp"
#include "shell/access_profile.hpp"

#include <expected>
#include <functional>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace boltwise::shell {

enum class BridgeError { MalformedMessage, UnknownCommand, Forbidden, DuplicateCommand };

std::string_view describe(BridgeError error);

using CommandResult = std::expected<nlohmann::json, std::string>;
using Respond = std::move_only_function<void(CommandResult)>;

struct Invocation {
    const platform::Caller& caller;
    const nlohmann::json& args;
};

// A command answers through `respond`, now or later from the event loop.
using CommandHandler = std::function<void(const Invocation&, Respond)>;

// Wraps a command that answers at once.
template <class Fn>
CommandHandler immediate(Fn fn) {
    return [fn = std::move(fn)](const Invocation& invocation, Respond respond) {
        respond(fn(invocation));
    };
}

// The page's way into the shell: it sends {"command", "args"} as JSON text and
// gets a promise that settles with the command's JSON answer or an error message.
class Bridge {
public:
    std::expected<void, BridgeError> add(std::string_view name, CommandHandler handler);
    // Adds a group of commands; stops at the first refused name.
    std::expected<void, BridgeError>
    add_all(std::initializer_list<std::pair<std::string_view, CommandHandler>> commands);
    void dispatch(const AccessProfile& profile, const platform::Caller& caller,
                  std::string_view message, platform::BridgeReply reply) const;

private:
    std::map<std::string, CommandHandler, std::less<>> handlers_;
};

// The script injected into the application's pages: defines the global bridge object.
std::string bridge_script(std::string_view channel);

inline constexpr std::string_view bridge_channel = "boltwise";
inline constexpr std::string_view bridge_global = "__BOLTWISE_SHELL__";

} // namespace boltwise::shell
