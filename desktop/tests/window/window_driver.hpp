#pragma once

#include "shell/shell.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtk/gtk.h>
#include <string>
#include <webkit2/webkit2.h>

namespace boltwise::testing {

// Runs a shell in this process and lets a test drive it step by step from inside
// the event loop: waits pump the loop, so the window and the page keep working.
class WindowDriver {
public:
    // A fresh data folder for the web view, so every case starts with empty storage.
    explicit WindowDriver(const content::ContentTable& table);
    ~WindowDriver();

    // Runs `test` once the event loop is up, then ends the loop.
    void run(const std::function<void(WindowDriver&)>& test);

    // Pumps the event loop until `condition` holds; false when it never did.
    bool wait_until(const std::function<bool()>& condition,
                    std::chrono::milliseconds limit = std::chrono::seconds(30));
    // Pumps the event loop for a while, for things that must *not* happen.
    void settle(std::chrono::milliseconds duration);

    // Evaluates `script` in the main window's page; its result as JSON text.
    std::string evaluate(const std::string& script);
    // Waits for the page to finish loading.
    bool wait_for_page();
    // Waits for the page, has it call show_window, and waits for the window to appear.
    bool show_from_page();
    // Invokes a bridge command from the page: "ok:<json>" or "error:<message>".
    std::string invoke(const std::string& command);

    platform::Window& window();
    GtkWindow* gtk_window();
    WebKitWebView* web_view();
    const std::filesystem::path& data_home() const { return data_home_; }

private:
    std::filesystem::path data_home_;
    shell::Shell shell_;
};

} // namespace boltwise::testing
