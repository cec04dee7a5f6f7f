/*
 * Exercises the desktop shell end to end through WindowDriver. Each test builds its own driver,
 * and so gets fresh web storage, then runs its body inside the shell's event loop. The quiet page
 * never calls the bridge by itself, so its window stays hidden until a test invokes show_window;
 * it backs the visibility, minimum-size, bridge-answer and clipboard-key cases. The tests on the
 * embedded client content check its content policy, the theme boot script and the debug inspector.
 */
#include "window_driver.hpp"

#include <array>
#include <boltwise/content/embedded.hpp>
#include <boltwise/content/pack.hpp>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using boltwise::testing::WindowDriver;
using namespace std::chrono_literals;

// A page that never shows the window by itself.
const boltwise::content::PackedContent& quiet_page() {
    // Packed once per process and shared by every test; a pack failure throws from the first
    // caller.
    static const auto packed = [] {
        const std::array files{
            boltwise::content::SourceFile{
                "/index.html", "<!doctype html><html><body><input id=field></body></html>"},
            boltwise::content::SourceFile{"/favicon.svg",
                                          "<svg xmlns='http://www.w3.org/2000/svg'/>"}};
        auto result = boltwise::content::pack(files);
        if (!result) {
            throw std::runtime_error("cannot pack the test page");
        }
        return std::move(*result);
    }();
    return packed;
}

const boltwise::content::ContentTable& quiet_table() {
    // The table keeps a view of the packed content, and both are function-local statics, so the
    // viewed content lives as long as the table.
    static const boltwise::content::ContentTable table{quiet_page().view()};
    return table;
}

TEST(HiddenWindow, AppearsOnlyWhenThePageAsks) {
    WindowDriver driver(quiet_table());
    driver.run([](WindowDriver& shell) {
        ASSERT_TRUE(shell.wait_for_page());
        // Half a second of pumping with no show request shows the window does not appear by
        // itself.
        shell.settle(500ms);
        EXPECT_FALSE(shell.window().is_visible());

        EXPECT_EQ(shell.invoke("show_window"), "ok:null");
        ASSERT_TRUE(shell.wait_until([&] { return shell.window().is_visible(); }));
        // The window comes up at 1280x800 inner size.
        EXPECT_EQ(shell.window().inner_size(), (boltwise::platform::Size{1280, 800}));

        // A second show on an already visible window still answers ok:null and keeps it visible.
        EXPECT_EQ(shell.invoke("show_window"), "ok:null");
        EXPECT_TRUE(shell.window().is_visible());
    });
}

TEST(HiddenWindow, CannotShrinkBelowItsMinimum) {
    WindowDriver driver(quiet_table());
    driver.run([](WindowDriver& shell) {
        ASSERT_TRUE(shell.show_from_page());
        // Asks for 320x240, below the minimum; after settling the inner size must still be at
        // least 800x600.
        gtk_window_resize(shell.gtk_window(), 320, 240);
        shell.settle(500ms);
        const auto size = shell.window().inner_size();
        EXPECT_GE(size.width, 800);
        EXPECT_GE(size.height, 600);
        // A size above the minimum is honoured exactly, but only after later loop iterations, so
        // it is polled.
        gtk_window_resize(shell.gtk_window(), 900, 700);
        EXPECT_TRUE(shell.wait_until([&] {
            return shell.window().inner_size() == boltwise::platform::Size{900, 700};
        }));
    });
}

TEST(HiddenWindow, AnswersUnknownCommandsWithAnError) {
    WindowDriver driver(quiet_table());
    driver.run([](WindowDriver& shell) {
        ASSERT_TRUE(shell.wait_for_page());
        // An unknown command is rejected with its name quoted in the message.
        EXPECT_EQ(shell.invoke("fs:read_file"), R"(error:unknown command: "fs:read_file")");
        EXPECT_EQ(shell.invoke("app:version"), R"(ok:"0.46.0")");
        // A build run from its build folder is no installed release: the update check
        // comes back from the worker thread as an error, never as "no update".
        EXPECT_TRUE(shell.invoke("updater:check").starts_with("error:"));
        // The page's global cannot be replaced by a script that runs later.
        EXPECT_EQ(
            shell.evaluate("window.__BOLTWISE_SHELL__ = null; typeof window.__BOLTWISE_SHELL__"),
            "\"object\"");
    });
}

TEST(EmbeddedClient, EntryPageRunsUnderItsPolicy) {
    WindowDriver driver(boltwise::content::embedded_table());
    driver.run([](WindowDriver& shell) {
        // The web client shows the window itself once it has mounted.
        ASSERT_TRUE(shell.wait_until([&] { return shell.window().is_visible(); }));
        EXPECT_EQ(shell.window().inner_size(), (boltwise::platform::Size{1280, 800}));
        // The boot script ran, so its hash was in the policy ...
        EXPECT_EQ(shell.evaluate("document.documentElement.dataset.theme"), "\"light\"");
        // ... and a script slipped in later is refused, so the policy came with the page.
        EXPECT_EQ(shell.evaluate("const s = document.createElement('script');"
                                 "s.textContent = 'window.__slipped = true';"
                                 "document.head.appendChild(s); window.__slipped === undefined"),
                  "true");
        // A non-empty #app element shows the client mounted.
        EXPECT_EQ(shell.evaluate("document.getElementById('app').childElementCount > 0"), "true");
    });
}

TEST(EmbeddedClient, StoredThemeIsAppliedBeforeTheFirstPaint) {
    WindowDriver driver(boltwise::content::embedded_table());
    driver.run([](WindowDriver& shell) {
        ASSERT_TRUE(shell.wait_for_page());
        // Each pair is stored userPreferences text and the expected [theme, dark class,
        // theme-color meta]. An empty object and text that is not JSON both fall back to light.
        const std::array<std::pair<const char*, const char*>, 4> cases{{
            {R"({"theme":"dark"})", R"(["dark",true,"#080808"])"},
            {R"({})", R"(["light",false,"#fcfcfc"])"},
            {R"(not json)", R"(["light",false,"#fcfcfc"])"},
            {R"({"theme":"light"})", R"(["light",false,"#fcfcfc"])"},
        }};
        for (const auto& [stored, expected] : cases) {
            // json(stored).dump() turns the raw text into a quoted, escaped JS string literal; the
            // trailing true gives evaluate a plain result before the reload.
            shell.evaluate(std::string("localStorage.setItem('userPreferences', ") +
                           nlohmann::json(stored).dump() + "); location.reload(); true");
            // Without this pause wait_for_page could still see the old page as complete before the
            // reload starts.
            shell.settle(200ms);
            ASSERT_TRUE(shell.wait_for_page());
            EXPECT_EQ(shell.evaluate("[document.documentElement.dataset.theme,"
                                     " document.documentElement.classList.contains('dark'),"
                                     " document.querySelector('meta[name=theme-color]').content]"),
                      expected)
                << stored;
        }
    });
}

TEST(EmbeddedClient, DebugVariableOpensTheInspector) {
    // Set before the driver is built so the shell sees it at start-up, and unset after so later
    // tests in this process do not.
    setenv("BOLTWISE_DEBUG", "", 1);
    WindowDriver driver(boltwise::content::embedded_table());
    driver.run([](WindowDriver& shell) {
        // The inspector has its own web view once it is open, so a non-null one means it opened.
        WebKitWebInspector* inspector = webkit_web_view_get_inspector(shell.web_view());
        EXPECT_TRUE(shell.wait_until(
            [&] { return webkit_web_inspector_get_web_view(inspector) != nullptr; }));
    });
    unsetenv("BOLTWISE_DEBUG");
}

TEST(EmbeddedClient, TextFieldsTakeClipboardShortcuts) {
    WindowDriver driver(quiet_table());
    driver.run([](WindowDriver& shell) {
        ASSERT_TRUE(shell.show_from_page());
        shell.evaluate("const f = document.getElementById('field');"
                       "f.value = 'Pneus hiver'; f.focus(); f.select(); true");
        // Presents the window so the synthesized keys reach a focused window.
        gtk_window_present(shell.gtk_window());
        // Sends a press and then a release for one key straight to GTK, then pumps 100 ms so the
        // page handles it.
        const auto press = [&](guint key, GdkModifierType modifiers) {
            for (const auto type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
                GdkEvent* event = gdk_event_new(type);
                // Referenced because gdk_event_free drops a reference to the event's window.
                event->key.window =
                    GDK_WINDOW(g_object_ref(gtk_widget_get_window(GTK_WIDGET(shell.web_view()))));
                event->key.send_event = TRUE;
                event->key.time = GDK_CURRENT_TIME;
                event->key.state = modifiers;
                event->key.keyval = key;
                GdkKeymapKey* keys = nullptr;
                gint count = 0;
                // Uses the first keymap entry for the keyval as the hardware keycode; with none,
                // the keycode stays unset.
                if (gdk_keymap_get_entries_for_keyval(
                        gdk_keymap_get_for_display(gdk_display_get_default()), key, &keys,
                        &count) &&
                    count > 0) {
                    event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
                }
                g_free(keys);
                // Gives the event the default seat's keyboard as its device.
                gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(
                                                gdk_display_get_default())));
                gtk_main_do_event(event);
                gdk_event_free(event);
            }
            shell.settle(100ms);
        };
        // Copy the selected text, End collapses the selection to the end, paste appends: "Pneus
        // hiver" twice over.
        press(GDK_KEY_c, GDK_CONTROL_MASK);
        press(GDK_KEY_End, GdkModifierType{});
        press(GDK_KEY_v, GDK_CONTROL_MASK);
        EXPECT_TRUE(shell.wait_until(
            [&] {
                return shell.evaluate("document.getElementById('field').value") ==
                       "\"Pneus hiverPneus hiver\"";
            },
            5s));
        // Undo removes only the paste, leaving the original text.
        press(GDK_KEY_z, GDK_CONTROL_MASK);
        EXPECT_TRUE(shell.wait_until(
            [&] {
                return shell.evaluate("document.getElementById('field').value") ==
                       "\"Pneus hiver\"";
            },
            5s));
        // Select-all covers the 11 characters of "Pneus hiver", so the selection runs from 0 to
        // 11.
        press(GDK_KEY_a, GDK_CONTROL_MASK);
        EXPECT_EQ(shell.evaluate("const g = document.getElementById('field');"
                                 "[g.value, g.selectionStart, g.selectionEnd]"),
                  R"(["Pneus hiver",0,11])");
    });
}

} // namespace
