/*
 * Runs the desktop application on GTK and WebKitGTK. run opens the display and builds one web
 * context that serves the app's own scheme from the serve_content hook. It then opens one web view
 * per configured window, each with a bridge script and a reply-capable message channel.
 * ViewBinding objects carry the app and window into GLib signal handlers. Bridge messages, link
 * clicks and content requests go to the Hooks supplied at construction. The main loop ends when
 * exit is called or every window has been closed.
 */
#include "platform/gtk/gobject_ptr.hpp"
#include "platform/gtk/gtk_window.hpp"
#include "platform/platform.hpp"

#include <filesystem>
#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <string>
#include <utility>
#include <vector>
#include <webkit2/webkit2.h>

namespace boltwise::platform {
namespace gtk {
namespace {

// The path part of an address of our own scheme, still percent-encoded.
std::string_view request_path(std::string_view uri) {
    if (const auto scheme_end = uri.find("://"); scheme_end != std::string_view::npos) {
        uri.remove_prefix(scheme_end + 3);
        const auto path_start = uri.find('/');
        uri = path_start == std::string_view::npos ? std::string_view{} : uri.substr(path_start);
    }
    return uri.substr(0, uri.find_first_of("?#"));
}

// GTK numbers buttons 1 for primary, 2 for middle and 3 for secondary; any other number maps to
// Other.
MouseButton mouse_button(guint button) {
    switch (button) {
    case 1:
        return MouseButton::Primary;
    case 2:
        return MouseButton::Middle;
    case 3:
        return MouseButton::Secondary;
    default:
        return MouseButton::Other;
    }
}

KeyModifiers key_modifiers(guint state) {
    return {.ctrl = (state & GDK_CONTROL_MASK) != 0,
            .shift = (state & GDK_SHIFT_MASK) != 0,
            .alt = (state & GDK_MOD1_MASK) != 0,
            .meta = (state & (GDK_META_MASK | GDK_SUPER_MASK)) != 0};
}

class GtkApplicationImpl;

// What a web view's signal handlers need to reach back into the application.
struct ViewBinding {
    GtkApplicationImpl* app;
    GtkShellWindow* window;
};

class GtkApplicationImpl final : public Application {
public:
    // The executable path is read once here, before anything can replace the file.
    explicit GtkApplicationImpl(Hooks hooks)
        : hooks_(std::move(hooks)), executable_(running_executable()) {}

    ~GtkApplicationImpl() override {
        // Windows go before the bindings that their signal handlers were given.
        windows_.clear();
        bindings_.clear();
    }

    std::expected<int, std::string> run(AppDescription description) override {
        description_ = std::move(description);
        // The web context must exist before any window uses it, and windows exist before setup
        // runs, so setup can find them by label. gtk_main blocks until exit or the last window
        // closes.
        if (!gtk_init_check(nullptr, nullptr)) {
            return std::unexpected(
                "no display available: set DISPLAY (X11) or WAYLAND_DISPLAY to open the window");
        }
        create_web_context();
        for (const WindowConfig& config : description_.windows) {
            create_window(config);
        }
        if (hooks_.setup) {
            if (auto ready = hooks_.setup(); !ready) {
                return std::unexpected(ready.error());
            }
        }
        gtk_main();
        // Still 0 unless exit was called with another status.
        return exit_status_;
    }

    Window* window(std::string_view label) override {
        // The first window with that label is returned, or null if none has it.
        for (const auto& window : windows_) {
            if (window->label() == label) {
                return window.get();
            }
        }
        return nullptr;
    }

    std::expected<void, std::string> open_external(const std::string& url) override {
        GError* raw_error = nullptr;
        if (g_app_info_launch_default_for_uri(url.c_str(), nullptr, &raw_error)) {
            return {};
        }
        const GErrorPtr error{raw_error};
        // A failed launch may come without a GError, so a message is made from the address.
        return std::unexpected(error ? std::string(error->message) : "no handler for " + url);
    }

    std::expected<void, std::string> reveal_in_file_manager(const std::string& path) override {
        const std::filesystem::path file{path};
        // Opens the folder that holds the file, not the file itself, so the path must be absolute
        // and must exist.
        if (!file.is_absolute() || !std::filesystem::exists(file)) {
            return std::unexpected("no such file: " + path);
        }
        const GCharPtr folder_uri{g_filename_to_uri(file.parent_path().c_str(), nullptr, nullptr)};
        if (!folder_uri) {
            return std::unexpected("cannot name the folder of " + path);
        }
        return open_external(folder_uri.get());
    }

    void post(std::move_only_function<void()> task) override {
        using Task = std::move_only_function<void()>;
        // The task moves to the heap and GLib owns it from here. It runs on the default main
        // context, at once if this thread owns that context. Returning G_SOURCE_REMOVE runs it
        // only once, and the destroy notify deletes it.
        g_main_context_invoke_full(
            nullptr, G_PRIORITY_DEFAULT,
            [](gpointer data) {
                (*static_cast<Task*>(data))();
                return G_SOURCE_REMOVE;
            },
            std::make_unique<Task>(std::move(task)).release(),
            [](gpointer data) { std::unique_ptr<Task>{static_cast<Task*>(data)}; });
    }

    void exit(int status) override {
        // The status is stored before quitting so that run returns it.
        exit_status_ = status;
        gtk_main_quit();
    }

    std::expected<void, std::string> relaunch() override {
        if (executable_.empty()) {
            return std::unexpected(std::string("cannot find the running program"));
        }
        // The new process starts with no arguments. This process exits with 0 only if the spawn
        // succeeded.
        gchar* argv[] = {const_cast<gchar*>(executable_.c_str()), nullptr};
        GError* raw_error = nullptr;
        if (!g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr,
                           &raw_error)) {
            const GErrorPtr failure{raw_error};
            return std::unexpected(std::string("cannot start the program again: ") +
                                   failure->message);
        }
        exit(0);
        return {};
    }

    void answer_content_request(WebKitURISchemeRequest* request) const {
        const ContentResponse response =
            hooks_.serve_content(request_path(webkit_uri_scheme_request_get_uri(request)));
        // Every status from 400 up, 500 included, is reported as an IO not-found error, with the
        // body text as its message.
        if (response.status >= 400) {
            const std::string reason(response.body.begin(), response.body.end());
            const GErrorPtr error{
                g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, reason.c_str())};
            webkit_uri_scheme_request_finish_error(request, error.get());
            return;
        }
        // GLib copies the body into the GBytes; the stream keeps its own reference, so this one
        // can be dropped.
        GBytes* bytes = g_bytes_new(response.body.data(), response.body.size());
        const GObjectPtr<GInputStream> stream{g_memory_input_stream_new_from_bytes(bytes)};
        g_bytes_unref(bytes);
        const GObjectPtr<WebKitURISchemeResponse> answer{webkit_uri_scheme_response_new(
            stream.get(), static_cast<gint64>(response.body.size()))};
        webkit_uri_scheme_response_set_status(answer.get(), static_cast<guint>(response.status),
                                              nullptr);
        webkit_uri_scheme_response_set_content_type(answer.get(), response.mime_type.c_str());
        SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
        for (const auto& [name, value] : response.headers) {
            soup_message_headers_append(headers, name.c_str(), value.c_str());
        }
        // The response takes over the headers.
        webkit_uri_scheme_response_set_http_headers(answer.get(), headers);
        webkit_uri_scheme_request_finish_with_response(request, answer.get());
    }

    void answer_bridge_message(const ViewBinding& binding, JSCValue* message,
                               WebKitScriptMessageReply* reply) const {
        // The message text is passed as is, or as an empty string if it cannot be converted.
        const GCharPtr text{jsc_value_to_string(message)};
        const char* uri = webkit_web_view_get_uri(binding.window->web_view());
        const Caller caller{.window_label = binding.window->label(),
                            .page_url = uri != nullptr ? uri : ""};
        // The reply and the script context must outlive an answer given later.
        webkit_script_message_reply_ref(reply);
        JSCContext* script_context = JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)));
        hooks_.bridge_message(
            caller, text ? text.get() : "", [reply, script_context](BridgeResult result) {
                if (result) {
                    // A successful result is JSON text, parsed into a value in the page's script
                    // context.
                    const GObjectPtr<JSCValue> value{
                        jsc_value_new_from_json(script_context, result->c_str())};
                    webkit_script_message_reply_return_value(reply, value.get());
                } else {
                    webkit_script_message_reply_return_error_message(reply, result.error().c_str());
                }
                webkit_script_message_reply_unref(reply);
                g_object_unref(script_context);
            });
    }

    bool decide_link(const GtkShellWindow& window, WebKitPolicyDecision* decision,
                     WebKitPolicyDecisionType type) const {
        // Only navigations and requests for new windows can be link clicks; every other decision
        // is left to WebKit.
        if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
            type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
            return false;
        }
        WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
            WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        if (webkit_navigation_action_get_navigation_type(action) !=
            WEBKIT_NAVIGATION_TYPE_LINK_CLICKED) {
            return false;
        }
        const char* page_url = webkit_web_view_get_uri(window.web_view());
        const LinkActivation link{
            .url = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)),
            .page_url = page_url != nullptr ? page_url : "",
            .button = mouse_button(webkit_navigation_action_get_mouse_button(action)),
            .modifiers = key_modifiers(webkit_navigation_action_get_modifiers(action)),
            .new_window = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION};
        // Returning false lets WebKit handle the navigation as usual. If the hook takes the link,
        // the navigation is ignored and true stops other handlers.
        if (!hooks_.link_activated || !hooks_.link_activated(link)) {
            return false;
        }
        webkit_policy_decision_ignore(decision);
        return true;
    }

private:
    void create_web_context() {
        // Data and cache live in folders named by the identifier under the user's data and cache
        // directories.
        const std::string data_dir =
            (std::filesystem::path(g_get_user_data_dir()) / description_.identifier).string();
        const std::string cache_dir =
            (std::filesystem::path(g_get_user_cache_dir()) / description_.identifier).string();
        // A persistent data manager keeps local storage (the session, preferences and
        // saved filters) across runs.
        const GObjectPtr<WebKitWebsiteDataManager> data_manager{
            webkit_website_data_manager_new("base-data-directory", data_dir.c_str(),
                                            "base-cache-directory", cache_dir.c_str(), nullptr)};
        web_context_.reset(webkit_web_context_new_with_website_data_manager(data_manager.get()));

        WebKitSecurityManager* security =
            webkit_web_context_get_security_manager(web_context_.get());
        // Marking the scheme secure and CORS-enabled lets pages served from it be treated as a
        // secure origin.
        webkit_security_manager_register_uri_scheme_as_secure(security,
                                                              description_.scheme.c_str());
        webkit_security_manager_register_uri_scheme_as_cors_enabled(security,
                                                                    description_.scheme.c_str());
        // The handler gets this with no destroy notify, so the context it is registered on must
        // not outlive the application; web_context_ is a member.
        webkit_web_context_register_uri_scheme(
            web_context_.get(), description_.scheme.c_str(),
            [](WebKitURISchemeRequest* request, gpointer self) {
                static_cast<const GtkApplicationImpl*>(self)->answer_content_request(request);
            },
            this, nullptr);
    }

    void create_window(const WindowConfig& config) {
        // One content manager per window, so a bridge message names its sender.
        const GObjectPtr<WebKitUserContentManager> content_manager{
            webkit_user_content_manager_new()};
        // The bridge script is injected only into top frames whose address matches the app's own
        // origin.
        const std::string origin_pattern = description_.scheme + "://" + description_.host + "/*";
        const char* allow_list[] = {origin_pattern.c_str(), nullptr};
        WebKitUserScript* bridge = webkit_user_script_new(
            description_.bridge_script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
            WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr);
        webkit_user_content_manager_add_script(content_manager.get(), bridge);
        webkit_user_script_unref(bridge);
        webkit_user_content_manager_register_script_message_handler_with_reply(
            content_manager.get(), description_.bridge_channel.c_str(), nullptr);

        // The window is given the shared web context and its own content manager.
        auto& window = windows_.emplace_back(
            std::make_unique<GtkShellWindow>(config, web_context_.get(), content_manager.get()));
        auto& binding = bindings_.emplace_back(
            std::make_unique<ViewBinding>(ViewBinding{.app = this, .window = window.get()}));
        set_icon(window->gtk_window());

        // The channel name is added as a signal detail, so only messages on that channel reach
        // this handler.
        const std::string signal =
            "script-message-with-reply-received::" + description_.bridge_channel;
        g_signal_connect(content_manager.get(), signal.c_str(),
                         G_CALLBACK(+[](WebKitUserContentManager*, JSCValue* message,
                                        WebKitScriptMessageReply* reply, gpointer data) {
                             const auto* view = static_cast<const ViewBinding*>(data);
                             view->app->answer_bridge_message(*view, message, reply);
                             // Returning TRUE tells WebKit the reply will be given, later if need
                             // be.
                             return gboolean{TRUE};
                         }),
                         binding.get());
        g_signal_connect(window->web_view(), "decide-policy",
                         G_CALLBACK(+[](WebKitWebView*, WebKitPolicyDecision* decision,
                                        WebKitPolicyDecisionType type, gpointer data) {
                             const auto* view = static_cast<const ViewBinding*>(data);
                             return gboolean{view->app->decide_link(*view->window, decision, type)};
                         }),
                         binding.get());
        g_signal_connect(window->gtk_window(), "delete-event",
                         G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer data) {
                             auto* view = static_cast<ViewBinding*>(data);
                             view->app->window_closed();
                             // Returning FALSE lets GTK go on to close the window.
                             return gboolean{FALSE};
                         }),
                         binding.get());

        const std::string page_url =
            description_.scheme + "://" + description_.host + "/" + std::string(config.page);
        // The page loads last, after the handlers are connected, so its first link clicks and
        // bridge messages are handled.
        webkit_web_view_load_uri(window->web_view(), page_url.c_str());
    }

    void set_icon(GtkWindow* window) const {
        if (description_.icon_svg.empty()) {
            return;
        }
        const GObjectPtr<GdkPixbufLoader> loader{gdk_pixbuf_loader_new()};
        const auto* bytes = reinterpret_cast<const guchar*>(description_.icon_svg.data());
        // The icon is fed to a pixbuf loader; a loader error or failed close leaves loaded false.
        const bool loaded =
            gdk_pixbuf_loader_write(loader.get(), bytes, description_.icon_svg.size(), nullptr) &&
            gdk_pixbuf_loader_close(loader.get(), nullptr);
        // A missing image loader only costs the window its icon.
        if (GdkPixbuf* icon = loaded ? gdk_pixbuf_loader_get_pixbuf(loader.get()) : nullptr) {
            gtk_window_set_icon(window, icon);
        }
    }

    void window_closed() {
        // The count is compared with every window ever created, so with two windows the loop ends
        // on the second close.
        if (++closed_windows_ == windows_.size()) {
            gtk_main_quit();
        }
    }

    // Read at start: after an update has replaced the program, /proc/self/exe names the
    // old, deleted file, while this path names the new one.
    static std::filesystem::path running_executable() {
        // On failure the path is empty, and relaunch then reports that it cannot find the program.
        std::error_code error;
        auto path = std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? std::filesystem::path{} : path;
    }

    // Filled by run before any window or web context reads it.
    AppDescription description_;
    Hooks hooks_;
    std::filesystem::path executable_;
    GObjectPtr<WebKitWebContext> web_context_;
    std::vector<std::unique_ptr<GtkShellWindow>> windows_;
    std::vector<std::unique_ptr<ViewBinding>> bindings_;
    // Only rises; closed windows stay in windows_.
    std::size_t closed_windows_ = 0;
    int exit_status_ = 0;
};

} // namespace
} // namespace gtk

// The only way to build the application here, so callers see the Application interface alone.
std::unique_ptr<Application> make_application(Hooks hooks) {
    return std::make_unique<gtk::GtkApplicationImpl>(std::move(hooks));
}

} // namespace boltwise::platform
