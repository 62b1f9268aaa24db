// The game window as X11 and GDK know it. Kept apart because the X11 headers
// define macros (None, Convex, ...) that clash with the engine's names.
#pragma once

#include <gdk/gdk.h>

struct SDL_Window;

namespace engine::detail {

// The foreign GDK window for an SDL window on X11 (unref it when done); null when the
// SDL window is not an X11 window. GTK must have started on the same display.
GdkWindow* ForeignGdkWindow(SDL_Window* window);
// Whether SDL made the window on X11.
bool IsX11Window(SDL_Window* window);

}  // namespace engine::detail
