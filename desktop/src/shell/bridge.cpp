/*
 * Routes the page's bridge messages to registered command handlers and builds the script that
 * exposes the bridge to the page. dispatch parses the JSON, checks its shape, looks up the
 * handler, asks the access profile, and only then calls the handler. Every path settles the page's
 * reply exactly once: a refusal reports a message, a handler's result goes back as JSON text, and
 * a handler that never answers produces an error.
 */
#include "shell/bridge.hpp"

#include <utility>

namespace boltwise::shell {
namespace {

// Settles the page's promise exactly once, even when a command drops its answer.
class PendingReply {
public:
    explicit PendingReply(platform::BridgeReply reply) : reply_(std::move(reply)) {}
    // The moved-from object is left empty, so only the new owner can settle the reply or report
    // the missing answer.
    PendingReply(PendingReply&& other) noexcept : reply_(std::exchange(other.reply_, nullptr)) {}
    PendingReply& operator=(PendingReply&&) = delete;
    PendingReply(const PendingReply&) = delete;
    PendingReply& operator=(const PendingReply&) = delete;
    // This covers a handler that drops `respond` without calling it; the page still gets an error
    // rather than a promise that never settles.
    ~PendingReply() {
        if (reply_) {
            reply_(std::unexpected(std::string("the command gave no answer")));
        }
    }

    void operator()(platform::BridgeResult result) {
        // The reply is taken out before it is called, so any later call does nothing.
        if (auto reply = std::exchange(reply_, nullptr)) {
            reply(std::move(result));
        }
    }

private:
    platform::BridgeReply reply_;
};

std::string to_json_text(const nlohmann::json& value) {
    // Compact output, and invalid UTF-8 is replaced rather than throwing during serialisation.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

std::string_view describe(BridgeError error) {
    switch (error) {
    case BridgeError::MalformedMessage:
        return "malformed bridge message";
    case BridgeError::UnknownCommand:
        return "unknown command";
    case BridgeError::Forbidden:
        return "command not allowed";
    case BridgeError::DuplicateCommand:
        return "command already registered";
    }
    return "bridge error";
}

std::expected<void, BridgeError> Bridge::add(std::string_view name, CommandHandler handler) {
    // try_emplace leaves an existing entry untouched and reports false, so the first registration
    // of a name wins.
    if (!handlers_.try_emplace(std::string(name), std::move(handler)).second) {
        return std::unexpected(BridgeError::DuplicateCommand);
    }
    return {};
}

std::expected<void, BridgeError>
Bridge::add_all(std::initializer_list<std::pair<std::string_view, CommandHandler>> commands) {
    for (const auto& [name, handler] : commands) {
        // Each handler is copied, since initializer_list elements are const. Commands added before
        // a refused name stay registered.
        if (auto added = add(name, handler); !added) {
            return added;
        }
    }
    return {};
}

void Bridge::dispatch(const AccessProfile& profile, const platform::Caller& caller,
                      std::string_view message, platform::BridgeReply reply_to_page) const {
    // Wrapped first, so every early return below still settles the page's promise.
    PendingReply reply{std::move(reply_to_page)};
    const auto refuse = [&reply](BridgeError error, std::string_view detail) {
        std::string text(describe(error));
        if (!detail.empty()) {
            // Quoted as JSON so that whatever the page sent reads back as plain data.
            text += ": " + to_json_text(detail);
        }
        reply(std::unexpected(std::move(text)));
    };

    // With exceptions disabled, invalid JSON comes back as a discarded value instead of throwing.
    const auto request = nlohmann::json::parse(message, nullptr, false);
    if (request.is_discarded() || !request.is_object() || !request.contains("command") ||
        !request["command"].is_string()) {
        refuse(BridgeError::MalformedMessage, {});
        return;
    }
    const auto& command = request["command"].get_ref<const std::string&>();
    // A static empty object gives a missing args field a long-lived target to refer to.
    static const nlohmann::json no_args = nlohmann::json::object();
    const auto args_it = request.find("args");
    // {"command":"app:name"} and "args":null both read as {}, but "args":[1] is refused as
    // malformed. Invocation refers to args and caller by reference, so a handler that answers
    // later must copy what it needs.
    const nlohmann::json& args =
        args_it == request.end() || args_it->is_null() ? no_args : *args_it;
    if (!args.is_object()) {
        refuse(BridgeError::MalformedMessage, {});
        return;
    }

    const auto handler = handlers_.find(command);
    if (handler == handlers_.end()) {
        refuse(BridgeError::UnknownCommand, command);
        return;
    }
    // An unregistered name is reported as unknown before access is checked, even if the caller
    // would also be forbidden.
    if (!profile.allows(caller, command)) {
        refuse(BridgeError::Forbidden, command);
        return;
    }
    handler->second(Invocation{.caller = caller, .args = args},
                    [reply = std::move(reply)](CommandResult result) mutable {
                        if (result) {
                            reply(to_json_text(*result));
                        } else {
                            reply(std::unexpected(std::move(result.error())));
                        }
                    });
}

std::string bridge_script(std::string_view channel) {
    // The channel and global names are serialised as JSON strings, so they land in the script as
    // quoted JavaScript string literals.
    const std::string handler = nlohmann::json(channel).dump();
    const std::string global = nlohmann::json(bridge_global).dump();
    return R"JS((() => {
  const channel = window.webkit.messageHandlers[)JS" +
           handler + R"JS(];
  const invoke = (command, args) =>
    channel.postMessage(JSON.stringify({ command, args: args ?? {} })).catch((reason) => {
      throw new Error(typeof reason === "string" ? reason : String(reason?.message ?? reason));
    });
  Object.defineProperty(window, )JS" +
           global + R"JS(, {
    value: Object.freeze({ invoke }),
    enumerable: false,
    configurable: false,
    writable: false,
  });
})();
)JS";
}

} // namespace boltwise::shell
