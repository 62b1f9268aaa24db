// The game window as GDK knows it. Kept apart because the X11 headers define
// macros (None, Convex, ...) that clash with the engine's names.
#pragma once

#include <gdk/gdk.h>

namespace engine::detail {

// The foreign GDK window for an X11 window id (unref it when done); null when GTK runs on
// no X11 display. GTK must have started on the game window's display.
GdkWindow* ForeignGdkWindow(unsigned long x11Window);

}  // namespace engine::detail
