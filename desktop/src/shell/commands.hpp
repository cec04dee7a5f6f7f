/*
 * Holds the names the page uses in a bridge message's "command" field. Dispatch looks up handlers
 * by exact string, and the access profile checks commands the same way. A name must therefore be
 * written identically wherever a handler is registered and wherever the profile lists it, or the
 * page's call is refused as unknown or forbidden.
 */
#pragma once

#include <string_view>

// The names by which the page invokes the shell's commands.
namespace boltwise::shell::commands {

inline constexpr std::string_view show_window = "show_window";
inline constexpr std::string_view app_name = "app:name";
inline constexpr std::string_view app_version = "app:version";
inline constexpr std::string_view app_identifier = "app:identifier";
inline constexpr std::string_view window_is_visible = "window:is_visible";
inline constexpr std::string_view window_is_maximized = "window:is_maximized";
inline constexpr std::string_view window_is_focused = "window:is_focused";
inline constexpr std::string_view window_inner_size = "window:inner_size";
inline constexpr std::string_view window_toggle_maximize = "window:toggle_maximize";
inline constexpr std::string_view opener_open_url = "opener:open_url";
inline constexpr std::string_view opener_reveal_item_in_dir = "opener:reveal_item_in_dir";
inline constexpr std::string_view process_exit = "process:exit";
inline constexpr std::string_view process_relaunch = "process:relaunch";
inline constexpr std::string_view updater_check = "updater:check";
inline constexpr std::string_view updater_download_and_install = "updater:download_and_install";

} // namespace boltwise::shell::commands
