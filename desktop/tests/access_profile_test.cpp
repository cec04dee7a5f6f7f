/*
 * Tests the default access profile. Only the main window, on a page of the application's own
 * origin, may call the shell's commands, and only the commands the profile lists.
 */
#include "shell/access_profile.hpp"
#include "shell/commands.hpp"

#include <gtest/gtest.h>

namespace {

using boltwise::platform::Caller;
using boltwise::shell::default_access_profile;
namespace commands = boltwise::shell::commands;

TEST(AccessProfile, MainWindowOfOwnOriginGetsTheShellCommands) {
    const auto profile = default_access_profile("boltwise://app");
    const Caller main{.window_label = "main", .page_url = "boltwise://app/index.html#/"};
    EXPECT_EQ(profile.name(), "default");
    for (const auto command : {commands::show_window, commands::updater_check,
                               commands::process_relaunch, commands::opener_open_url}) {
        EXPECT_TRUE(profile.allows(main, command)) << command;
    }
    // A command outside the profile is refused even for the main window on its own origin.
    EXPECT_FALSE(profile.allows(main, "fs:read_file"));
}

TEST(AccessProfile, OtherWindowsAndOriginsGetNothing) {
    const auto profile = default_access_profile("boltwise://app");
    // The refused callers are another window, another scheme, a host that only starts with "app",
    // and a page address with no path after the origin.
    const Caller refused[] = {
        {.window_label = "other", .page_url = "boltwise://app/index.html"},
        {.window_label = "main", .page_url = "https://example.com/"},
        {.window_label = "main", .page_url = "boltwise://app.evil/index.html"},
        {.window_label = "main", .page_url = "boltwise://app"},
    };
    for (const auto& caller : refused) {
        EXPECT_FALSE(profile.allows(caller, commands::show_window)) << caller.page_url;
    }
}

} // namespace
