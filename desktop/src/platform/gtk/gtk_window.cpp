/*
 * Implements the platform Window on GTK: one top-level GTK window holding a single WebKit web
 * view. The constructor builds both from a WindowConfig and hooks a key handler that sends Ctrl+Z,
 * Ctrl+Shift+Z and Ctrl+Y to the web view as undo and redo. The query methods and toggle_maximize
 * pass straight through to GTK. request_show defers showing to an idle callback on the main loop.
 * evaluate runs JavaScript asynchronously and hands the result, as JSON text, or an error message
 * to the caller's callback. The destructor destroys the window and drops the extra reference the
 * constructor took.
 */
#include "platform/gtk/gtk_window.hpp"

#include "platform/gtk/gobject_ptr.hpp"

#include <memory>

namespace boltwise::platform::gtk {
namespace {

// The web view handles copy, cut, paste and select-all keys itself but not undo and
// redo; these stand in for the Edit menu that gives them on other desktops.
gboolean handle_edit_shortcut(GtkWidget*, GdkEventKey* event, gpointer web_view) {
    // Masking with the default accelerator mask drops lock bits such as Caps Lock and Num Lock, so
    // the exact comparisons below still match while those locks are on.
    const auto modifiers = event->state & gtk_accelerator_get_default_mod_mask();
    // With Shift held the keyval arrives as uppercase Z; lower-casing it lets Ctrl+Shift+Z match
    // GDK_KEY_z.
    const guint key = gdk_keyval_to_lower(event->keyval);
    const char* command = nullptr;
    if (modifiers == GDK_CONTROL_MASK && key == GDK_KEY_z) {
        command = WEBKIT_EDITING_COMMAND_UNDO;
    } else if ((modifiers == (GDK_CONTROL_MASK | GDK_SHIFT_MASK) && key == GDK_KEY_z) ||
               (modifiers == GDK_CONTROL_MASK && key == GDK_KEY_y)) {
        command = WEBKIT_EDITING_COMMAND_REDO;
    }
    if (command == nullptr) {
        // FALSE lets the key travel on to the web view as usual; the TRUE below stops it there, so
        // the page does not also receive the shortcut.
        return FALSE;
    }
    webkit_web_view_execute_editing_command(WEBKIT_WEB_VIEW(web_view), command);
    return TRUE;
}

} // namespace

GtkShellWindow::GtkShellWindow(const WindowConfig& config, WebKitWebContext* context,
                               WebKitUserContentManager* content_manager)
    : label_(config.label), window_(GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL))),
      web_view_(WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                             "user-content-manager", content_manager, nullptr))) {
    // Keep the window alive for as long as this object refers to it, even after the
    // user closes it.
    g_object_ref_sink(window_);
    gtk_window_set_title(window_, config.title.c_str());
    gtk_window_set_default_size(window_, config.inner_size.width, config.inner_size.height);
    // Zero-initialised, because only the minimum fields are filled in and GDK_HINT_MIN_SIZE tells
    // GTK to read only those.
    GdkGeometry hints{};
    hints.min_width = config.min_inner_size.width;
    hints.min_height = config.min_inner_size.height;
    gtk_window_set_geometry_hints(window_, nullptr, &hints, GDK_HINT_MIN_SIZE);
    gtk_window_set_resizable(window_, config.resizable);
    gtk_window_set_decorated(window_, config.decorations);
    gtk_window_set_focus_on_map(window_, config.focus);

    // The web view arrives as the handler's user data. A handler connected this way runs before
    // the window passes the key to its focused child, so it sees the shortcut first.
    g_signal_connect(window_, "key-press-event", G_CALLBACK(handle_edit_shortcut), web_view_);
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(web_view_));
    // Showing the window does not show its children, so the view is shown here; it then appears
    // whenever the window is shown, whether now or later through request_show.
    gtk_widget_show(GTK_WIDGET(web_view_));
    if (config.visible) {
        gtk_widget_show(GTK_WIDGET(window_));
    }
}

GtkShellWindow::~GtkShellWindow() {
    // Destroying the window takes it off GTK's toplevel list and tears down the web view inside
    // it. The unref then releases the reference taken by g_object_ref_sink.
    gtk_widget_destroy(GTK_WIDGET(window_));
    g_object_unref(window_);
}

void GtkShellWindow::request_show() {
    // The show runs later on the event loop, not on the caller's stack. The reference passed as
    // data keeps the window alive until the callback runs, even if this object is destroyed first,
    // and g_object_unref releases it when the source is removed.
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer window) {
            gtk_widget_show(GTK_WIDGET(window));
            // One-shot: the idle source is removed after its first run.
            return G_SOURCE_REMOVE;
        },
        g_object_ref(window_), g_object_unref);
}

bool GtkShellWindow::is_visible() const {
    return gtk_widget_get_visible(GTK_WIDGET(window_));
}

bool GtkShellWindow::is_maximized() const {
    return gtk_window_is_maximized(window_);
}

bool GtkShellWindow::is_focused() const {
    return gtk_window_is_active(window_);
}

void GtkShellWindow::toggle_maximize() {
    if (is_maximized()) {
        gtk_window_unmaximize(window_);
    } else {
        gtk_window_maximize(window_);
    }
}

Size GtkShellWindow::inner_size() const {
    Size size;
    gtk_window_get_size(window_, &size.width, &size.height);
    return size;
}

void GtkShellWindow::open_inspector() {
    WebKitSettings* settings = webkit_web_view_get_settings(web_view_);
    // Developer extras are switched on first, because the inspector is only available while they
    // are enabled.
    webkit_settings_set_enable_developer_extras(settings, TRUE);
    webkit_web_inspector_show(webkit_web_view_get_inspector(web_view_));
}

} // namespace boltwise::platform::gtk

namespace boltwise::platform::gtk {

void GtkShellWindow::evaluate(
    std::string script,
    std::move_only_function<void(std::expected<std::string, std::string>)> done) {
    using Done = std::move_only_function<void(std::expected<std::string, std::string>)>;
    // The C async API carries only a void pointer, so the callback goes on the heap. Its ownership
    // passes to the call through release() and is taken back in the completion lambda, which frees
    // it after a single invocation.
    auto pending = std::make_unique<Done>(std::move(done));
    webkit_web_view_evaluate_javascript(
        web_view_, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr, nullptr,
        [](GObject* view, GAsyncResult* result, gpointer data) {
            const std::unique_ptr<Done> finish{static_cast<Done*>(data)};
            GError* raw_error = nullptr;
            const GObjectPtr<JSCValue> value{webkit_web_view_evaluate_javascript_finish(
                WEBKIT_WEB_VIEW(view), result, &raw_error)};
            // A null value means the script failed. The GError is adopted so that it is freed, and
            // a fixed message is used if WebKit gave none.
            if (!value) {
                const GErrorPtr error{raw_error};
                (*finish)(std::unexpected(std::string(error ? error->message : "script failed")));
                return;
            }
            // A value with no JSON form, such as undefined, yields null here, and the callback
            // then receives the text null. A script ending in 1+1 yields "2".
            const GCharPtr json{jsc_value_to_json(value.get(), 0)};
            (*finish)(std::string(json ? json.get() : "null"));
        },
        pending.release());
}

} // namespace boltwise::platform::gtk
