/*
 * Drives a shell under test from inside its own GTK event loop. Construction first points the web
 * view's XDG data and cache folders at a new temporary folder, then builds the shell. run queues
 * the test body as a low-priority idle callback and starts the shell's loop, so the body runs on
 * the loop thread. Every wait pumps the default main context itself, which keeps the window and
 * the page working while a test blocks. Page access goes through evaluate, and wait_for_page,
 * invoke and show_from_page are built on it.
 */
#include "window_driver.hpp"

#include "shell/config.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>

namespace boltwise::testing {
namespace {

std::filesystem::path fresh_data_home() {
    // mkdtemp overwrites the trailing XXXXXX in place, so the pattern must be a mutable string;
    // afterwards it holds the created folder's path.
    std::string pattern = (std::filesystem::temp_directory_path() / "boltwise-window-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    // GLib reads these when the web view asks where to keep its data.
    for (const auto& [variable, folder] :
         {std::pair{"XDG_DATA_HOME", "data"}, std::pair{"XDG_CACHE_HOME", "cache"}}) {
        const auto path = std::filesystem::path(pattern) / folder;
        std::filesystem::create_directories(path);
        // Overwrites any existing value for the whole process. data_home_ is declared before
        // shell_, so these variables are set before the shell and its web view are built.
        setenv(variable, path.c_str(), 1);
    }
    return pattern;
}

} // namespace

WindowDriver::WindowDriver(const content::ContentTable& table)
    : data_home_(fresh_data_home()), shell_(table) {}

WindowDriver::~WindowDriver() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(data_home_, ignored);
}

void WindowDriver::run(const std::function<void(WindowDriver&)>& test) {
    // Passed by address with no destroy notify, so it must outlive the idle callback; run does not
    // return before shell_.run() does.
    struct Pending {
        WindowDriver* driver;
        const std::function<void(WindowDriver&)>* test;
    } pending{this, &test};
    g_idle_add_full(
        G_PRIORITY_LOW,
        [](gpointer data) {
            auto* job = static_cast<Pending*>(data);
            (*job->test)(*job->driver);
            // Exits with 1 when any gtest failure has been recorded so far, which also makes the
            // EXPECT_EQ below fail.
            job->driver->shell_.application().exit(::testing::Test::HasFailure() ? 1 : 0);
            return G_SOURCE_REMOVE;
        },
        &pending, nullptr);
    EXPECT_EQ(shell_.run(), 0);
}

bool WindowDriver::wait_until(const std::function<bool()>& condition,
                              std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        // Non-blocking iteration plus a 2 ms sleep, so the condition is polled roughly every 2 ms.
        // The deadline is only checked after a false condition, so a condition that holds late
        // still counts.
        g_main_context_iteration(nullptr, FALSE);
        g_usleep(2000);
    }
    return true;
}

void WindowDriver::settle(std::chrono::milliseconds duration) {
    // The condition never holds, so this pumps for the whole duration and the false result is
    // dropped.
    wait_until([] { return false; }, duration);
}

std::string WindowDriver::evaluate(const std::string& script) {
    std::optional<std::expected<std::string, std::string>> result;
    window().evaluate(script, [&result](auto outcome) { result = std::move(outcome); });
    if (!wait_until([&] { return result.has_value(); })) {
        ADD_FAILURE() << "no answer to: " << script;
        return {};
    }
    // The evaluation answered, but with an error string instead of JSON text.
    if (!*result) {
        ADD_FAILURE() << script << " failed: " << result->error();
        return {};
    }
    // Unwraps the optional and then the expected, giving JSON text such as "\"complete\"".
    return **result;
}

bool WindowDriver::wait_for_page() {
    return wait_until([this] {
        std::optional<std::expected<std::string, std::string>> state;
        // The web view starts on an empty page; wait for ours, fully loaded.
        window().evaluate("location.origin === 'boltwise://app' && document.readyState",
                          [&state](auto outcome) { state = outcome; });
        // Blocks in the loop until this evaluation answers; every outer poll sends a fresh
        // evaluation.
        while (!state) {
            g_main_context_iteration(nullptr, TRUE);
        }
        return *state && **state == "\"complete\"";
    });
}

bool WindowDriver::show_from_page() {
    // Short-circuits in order: the page must be loaded before the bridge is called, and visibility
    // is polled only after show_window answered ok:null.
    return wait_for_page() && invoke("show_window") == "ok:null" &&
           wait_until([this] { return window().is_visible(); });
}

std::string WindowDriver::invoke(const std::string& command) {
    // The command is placed between double quotes without escaping, so it must not contain quotes
    // or backslashes. The trailing true makes evaluate return a plain boolean, not the promise.
    evaluate("window.__answer = undefined; window.__BOLTWISE_SHELL__.invoke(" + std::string("\"") +
             command + "\")" +
             ".then(r => { window.__answer = 'ok:' + JSON.stringify(r); },"
             " e => { window.__answer = 'error:' + e.message; }); true");
    std::string answer;
    wait_until([&] {
        answer = evaluate("window.__answer ?? null");
        return answer != "null";
    });
    // The answer arrives as JSON string text, e.g. "\"ok:null\"" parses to ok:null.
    return nlohmann::json::parse(answer).get<std::string>();
}

platform::Window& WindowDriver::window() {
    platform::Window* main = shell_.application().window(shell::main_window_label);
    if (main == nullptr) {
        throw std::logic_error("the shell has no main window");
    }
    return *main;
}

GtkWindow* WindowDriver::gtk_window() {
    GList* toplevels = gtk_window_list_toplevels();
    GtkWindow* found = nullptr;
    // Keeps the last toplevel titled Boltwise, or null when there is none; g_list_free frees only
    // the list.
    for (GList* item = toplevels; item != nullptr; item = item->next) {
        auto* candidate = GTK_WINDOW(item->data);
        if (g_strcmp0(gtk_window_get_title(candidate), "Boltwise") == 0) {
            found = candidate;
        }
    }
    g_list_free(toplevels);
    return found;
}

WebKitWebView* WindowDriver::web_view() {
    // Expects the web view to be the window's direct child.
    return WEBKIT_WEB_VIEW(gtk_bin_get_child(GTK_BIN(gtk_window())));
}

} // namespace boltwise::testing
