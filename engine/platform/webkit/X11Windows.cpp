/*
 * Turns an X11 window id into a GDK window, or null when the default display is not X11.
 */
#include "engine/platform/webkit/X11Windows.h"

#include <gdk/gdkx.h>

namespace engine::detail {

GdkWindow* ForeignGdkWindow(unsigned long x11Window) {
    GdkDisplay* display = gdk_display_get_default();
    if (x11Window == 0 || !display || !GDK_IS_X11_DISPLAY(display)) return nullptr;
    return gdk_x11_window_foreign_new_for_display(display, x11Window);
}

}  // namespace engine::detail
