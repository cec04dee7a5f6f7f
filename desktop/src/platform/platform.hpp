#pragma once

// The narrow seam between the shell and the operating system's window and web
// view. Everything above it is platform-neutral; each backend lives in its own
// folder beside this file and CMake picks one.

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace boltwise::platform {

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct WindowConfig {
    std::string label;
    std::string title;
    std::string page; // path inside the application origin
    Size inner_size;
    Size min_inner_size;
    bool visible = true;
    bool resizable = true;
    bool decorations = true;
    bool focus = true;
};

// A plain answer to a request for a path of the application's origin.
struct ContentResponse {
    int status = 200;
    std::string mime_type;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

// Who sent a bridge message: the window's label and the address of its page.
struct Caller {
    std::string window_label;
    std::string page_url;
};

// A bridge answer: a JSON text on success, a message on refusal or failure.
using BridgeResult = std::expected<std::string, std::string>;
using BridgeReply = std::move_only_function<void(BridgeResult)>;

enum class MouseButton { Primary, Middle, Secondary, Other };

struct KeyModifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool meta = false;
};

// A link activation the web view is about to follow.
struct LinkActivation {
    std::string url;
    std::string page_url;
    MouseButton button = MouseButton::Primary;
    KeyModifiers modifiers;
    bool new_window = false; // target "_blank" (or the engine's new-window gesture)
};

struct Hooks {
    std::function<ContentResponse(std::string_view raw_path)> serve_content;
    std::function<void(const Caller&, std::string_view message, BridgeReply)> bridge_message;
    // Returns true when the shell took the link over; the web view then stays put.
    std::function<bool(const LinkActivation&)> link_activated;
    // Runs once, after the windows exist and before the event loop starts.
    std::function<std::expected<void, std::string>()> setup;
};

class Window {
public:
    virtual ~Window() = default;
    [[nodiscard]] virtual const std::string& label() const = 0;
    // Asks the event loop to show the window; never focuses, raises or centres it.
    virtual void request_show() = 0;
    [[nodiscard]] virtual bool is_visible() const = 0;
    [[nodiscard]] virtual bool is_maximized() const = 0;
    [[nodiscard]] virtual bool is_focused() const = 0;
    virtual void toggle_maximize() = 0;
    [[nodiscard]] virtual Size inner_size() const = 0;
    virtual void open_inspector() = 0;
    // Runs a script in the page; `done` gets its result as JSON text, or the error.
    virtual void
    evaluate(std::string script,
             std::move_only_function<void(std::expected<std::string, std::string>)> done) = 0;
};

struct AppDescription {
    std::string identifier; // reverse-domain, also names the web view's data folder
    std::string scheme;     // the application's own content scheme
    std::string host;
    std::string bridge_script; // injected at document start into the application's pages
    std::string bridge_channel;
    std::vector<WindowConfig> windows;
    std::string icon_svg;
};

class Application {
public:
    virtual ~Application() = default;
    // Creates the windows and runs the event loop until the last window closes.
    virtual std::expected<int, std::string> run(AppDescription description) = 0;
    [[nodiscard]] virtual Window* window(std::string_view label) = 0;
    virtual std::expected<void, std::string> open_external(const std::string& url) = 0;
    virtual std::expected<void, std::string> reveal_in_file_manager(const std::string& path) = 0;
    // Runs `task` on the event loop's thread; may be called from any thread.
    virtual void post(std::move_only_function<void()> task) = 0;
    virtual void exit(int status) = 0;
    virtual std::expected<void, std::string> relaunch() = 0;
};

std::unique_ptr<Application> make_application(Hooks hooks);

} // namespace boltwise::platform
