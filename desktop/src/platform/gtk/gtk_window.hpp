/*
 * Declares the GTK backend's window: it keeps the label, the GTK window and the web view the
 * window contains, and overrides each Window operation.
 */
#pragma once

#include "platform/platform.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace boltwise::platform::gtk {

// One top-level window holding one web view.
class GtkShellWindow final : public Window {
public:
    GtkShellWindow(const WindowConfig& config, WebKitWebContext* context,
                   WebKitUserContentManager* content_manager);
    ~GtkShellWindow() override;
    // Not copyable: each object holds one counted reference to the window, and the destructor
    // releases it once.
    GtkShellWindow(const GtkShellWindow&) = delete;
    GtkShellWindow& operator=(const GtkShellWindow&) = delete;

    [[nodiscard]] const std::string& label() const override { return label_; }
    void request_show() override;
    [[nodiscard]] bool is_visible() const override;
    [[nodiscard]] bool is_maximized() const override;
    [[nodiscard]] bool is_focused() const override;
    void toggle_maximize() override;
    [[nodiscard]] Size inner_size() const override;
    void open_inspector() override;
    void
    evaluate(std::string script,
             std::move_only_function<void(std::expected<std::string, std::string>)> done) override;

    // Raw accessors for backend code. The pointers stay owned by the window and are valid only
    // while this object lives.
    [[nodiscard]] GtkWindow* gtk_window() const { return window_; }
    [[nodiscard]] WebKitWebView* web_view() const { return web_view_; }

private:
    std::string label_;
    GtkWindow* window_;       // owned by GTK's toplevel list until destroyed
    WebKitWebView* web_view_; // owned by the window
};

} // namespace boltwise::platform::gtk
