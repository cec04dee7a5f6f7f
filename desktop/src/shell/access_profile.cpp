/*
 * Checks which bridge commands a caller may run and builds the default set. allows grants a
 * command only when three conditions hold: the caller's page lies under the origin, its window
 * label is listed, and the command is listed. default_access_profile grants the main window only a
 * fixed list of app, window, opener, process and updater commands.
 */
#include "shell/access_profile.hpp"

#include "shell/commands.hpp"
#include "shell/config.hpp"

#include <utility>

namespace boltwise::shell {

AccessProfile::AccessProfile(std::string name, std::set<std::string, std::less<>> windows,
                             std::string origin, std::set<std::string, std::less<>> commands)
    : name_(std::move(name)), windows_(std::move(windows)), origin_(std::move(origin)),
      commands_(std::move(commands)) {}

bool AccessProfile::allows(const platform::Caller& caller, std::string_view command) const {
    const std::string_view page = caller.page_url;
    const bool own_origin =
        page.starts_with(origin_) && page.size() > origin_.size() && page[origin_.size()] == '/';
    // The std::less<> comparators let these string_view lookups run without building a
    // std::string.
    return own_origin && windows_.contains(caller.window_label) && commands_.contains(command);
}

AccessProfile default_access_profile(std::string origin) {
    namespace cmd = commands;
    return AccessProfile(
        "default", {std::string(main_window_label)}, std::move(origin),
        {std::string(cmd::show_window), std::string(cmd::app_name), std::string(cmd::app_version),
         std::string(cmd::app_identifier), std::string(cmd::window_is_visible),
         std::string(cmd::window_is_maximized), std::string(cmd::window_is_focused),
         std::string(cmd::window_inner_size), std::string(cmd::window_toggle_maximize),
         std::string(cmd::opener_open_url), std::string(cmd::opener_reveal_item_in_dir),
         std::string(cmd::process_exit), std::string(cmd::process_relaunch),
         std::string(cmd::updater_check), std::string(cmd::updater_download_and_install)});
}

} // namespace boltwise::shell
