#include "shell/shell.hpp"

#include "shell/bridge.hpp"
#include "shell/commands.hpp"
#include "shell/context.hpp"
#include "shell/environment.hpp"
#include "shell/large_stack_thread.hpp"
#include "shell/link_rule.hpp"
#include "shell/plugins/plugins.hpp"

#include <array>
#include <boltwise/content/response.hpp>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string_view>

namespace boltwise::shell {
namespace {

constexpr int fatal_status = 101;

[[noreturn]] void fatal(std::string_view message) {
    std::cerr << "boltwise: " << message << '\n';
    std::exit(fatal_status);
}

platform::ContentResponse serve(const content::ContentTable& table, std::string_view raw_path) {
    content::Response answer = content::answer_request(table, raw_path);
    platform::ContentResponse response{.status = answer.status,
                                       .mime_type = std::move(answer.mime_type),
                                       .body = std::move(answer.body),
                                       .headers = {}};
    for (auto& header : answer.headers) {
        response.headers.emplace_back(std::move(header.name), std::move(header.value));
    }
    return response;
}

platform::AppDescription describe_app(const AppContext& context) {
    const AppConfig& config = context.config;
    return {.identifier = std::string(config.identifier),
            .scheme = std::string(config.scheme),
            .host = std::string(config.host),
            .bridge_script = bridge_script(bridge_channel),
            .bridge_channel = std::string(bridge_channel),
            .windows = {main_window_config(config)},
            .icon_svg = context.icon_svg};
}

// The updater for the installed application folder; an error here (a build run from
// its build folder, say) is answered to every update request instead.
updater::Result<updater::Updater> installed_updater(const AppConfig& config) {
    auto target = updater::running_install_target();
    if (!target) {
        return std::unexpected(target.error());
    }
    return updater::Updater::create(updater::build_settings(config.version), *target);
}

CommandHandler show_window(platform::Application& app) {
    return immediate([&app](const Invocation& invocation) -> CommandResult {
        // Best effort by design: the page cannot act on a failure, and a window that is
        // already visible stays as it is.
        if (platform::Window* window = app.window(invocation.caller.window_label)) {
            window->request_show();
        }
        return nullptr;
    });
}

} // namespace

Shell::Shell(const content::ContentTable& table) : table_(table) {
    // 1. The application object and its plug-ins, in this order: opener, updater, process.
    app_ = platform::make_application(make_hooks());
    updates_ = std::make_shared<updater::UpdateService>(
        installed_updater(AppConfig{}),
        [app = app_.get()](updater::UpdateService::Task task) { app->post(std::move(task)); });
    const std::array registrations{
        plugins::add_opener(bridge_, *app_),
        plugins::add_updater(bridge_, updates_),
        plugins::add_process(bridge_, *app_),
        // 2. The program's own command (the setup step is one of the hooks).
        bridge_.add(commands::show_window, show_window(*app_)),
        plugins::add_app_info(bridge_, *app_, AppConfig{}),
    };
    for (const auto& registered : registrations) {
        if (!registered) {
            fatal("cannot register the shell's commands: " +
                  std::string(describe(registered.error())));
        }
    }
}

Shell::~Shell() = default;

int Shell::run() {
    // 3. The context, built on a thread with a large stack while this one waits.
    auto built = run_with_stack<std::expected<AppContext, std::string>>(
        context_stack_size, [this] { return build_context(table_); });
    if (!built) {
        fatal("unable to create thread with 8MiB stack");
    }
    if (!*built) {
        fatal("cannot build the application context: " + built->error());
    }
    context_.emplace(std::move(**built));

    // 4. Run the event loop with the context until the window closes.
    const auto status = app_->run(describe_app(*context_));
    if (!status) {
        fatal("the application could not be run: " + status.error());
    }
    return *status;
}

platform::Hooks Shell::make_hooks() {
    return {
        .serve_content =
            [this](std::string_view raw_path) { return serve(*context_->content, raw_path); },
        .bridge_message =
            [this](const platform::Caller& caller, std::string_view message,
                   platform::BridgeReply reply) {
                bridge_.dispatch(context_->access, caller, message, std::move(reply));
            },
        .link_activated =
            [this](const platform::LinkActivation& link) {
                if (!opens_externally(link)) {
                    return false;
                }
                // Either way the web view stays on the application; a missing handler is
                // the desktop's to report.
                (void)app_->open_external(link.url);
                return true;
            },
        // 5. The setup step, once the windows exist and before the event loop starts.
        .setup = [this]() -> std::expected<void, std::string> {
            platform::Window* main_window = app_->window(main_window_label);
            if (main_window == nullptr) {
                return std::unexpected(std::string("the main window is missing"));
            }
            if (inspector_requested(std::getenv(debug_variable))) {
                main_window->open_inspector();
            }
            return {};
        },
    };
}

int run(const content::ContentTable& table) {
    return Shell(table).run();
}

} // namespace boltwise::shell
