/*
 * Gives GLib and GObject resources single owners through std::unique_ptr. GObjectPtr releases one
 * object reference, GErrorPtr frees an error, and GCharPtr frees memory that GLib allocated.
 */
#pragma once

#include <glib-object.h>
#include <memory>

namespace boltwise::platform::gtk {

struct GObjectUnref {
    void operator()(gpointer object) const noexcept {
        if (object != nullptr) {
            g_object_unref(object);
        }
    }
};

// Owns one reference to a GObject.
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GErrorFree {
    void operator()(GError* error) const noexcept { g_error_free(error); }
};
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;

struct GFree {
    void operator()(gpointer memory) const noexcept { g_free(memory); }
};
using GCharPtr = std::unique_ptr<gchar, GFree>;

} // namespace boltwise::platform::gtk
