// The X11 id of an SDL window. Kept apart because the X11 headers define
// macros (None, Convex, ...) that clash with the engine's names.
#pragma once

struct SDL_Window;

namespace engine::detail {

// 0 when SDL did not make the window on X11.
unsigned long X11WindowId(SDL_Window* window);

}  // namespace engine::detail
