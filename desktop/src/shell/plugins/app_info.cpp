/*
 * Registers commands that report the program's fixed name, version and identifier and the state of
 * the calling window, plus one that toggles that window's maximised state. Window commands find
 * the caller's window by its label on every call and answer at once. Constant answers are captured
 * when the handlers are built.
 */
#include "shell/commands.hpp"
#include "shell/plugins/plugins.hpp"

#include <functional>
#include <utility>

namespace boltwise::shell::plugins {
namespace {

// A command about the calling window, answered from its current state.
CommandHandler window_query(platform::Application& app,
                            std::function<nlohmann::json(platform::Window&)> query) {
    return immediate(
        [&app, query = std::move(query)](const Invocation& invocation) -> CommandResult {
            // Looking the window up at call time means a label with no window behind it gives an
            // error instead of an answer.
            platform::Window* window = app.window(invocation.caller.window_label);
            if (window == nullptr) {
                return std::unexpected("no window " + invocation.caller.window_label);
            }
            return query(*window);
        });
}

CommandHandler constant(std::string_view value) {
    // The view is copied into a std::string so the handler owns its answer and does not depend on
    // the view's source staying alive.
    return immediate(
        [value = std::string(value)](const Invocation&) -> CommandResult { return value; });
}

} // namespace

Registration add_app_info(Bridge& bridge, platform::Application& app, const AppConfig& config) {
    return bridge.add_all({
        {commands::app_name, constant(config.product_name)},
        {commands::app_version, constant(config.version)},
        {commands::app_identifier, constant(config.identifier)},
        {commands::window_is_visible,
         window_query(app, [](platform::Window& window) { return window.is_visible(); })},
        {commands::window_is_maximized,
         window_query(app, [](platform::Window& window) { return window.is_maximized(); })},
        {commands::window_is_focused,
         window_query(app, [](platform::Window& window) { return window.is_focused(); })},
        {commands::window_inner_size,
         window_query(app,
                      [](platform::Window& window) {
                          const auto size = window.inner_size();
                          return nlohmann::json{{"width", size.width}, {"height", size.height}};
                      })},
        {commands::window_toggle_maximize, window_query(app,
                                                        [](platform::Window& window) {
                                                            window.toggle_maximize();
                                                            // Toggling has nothing to report, so it answers JSON
                                                            // null.
                                                            return nlohmann::json(nullptr);
                                                        })},
    });
}

} // namespace boltwise::shell::plugins
