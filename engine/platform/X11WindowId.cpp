/*
 * Asks SDL for the native handle behind a window and returns its X11 id, or 0 if that fails.
 */
#include "engine/platform/X11WindowId.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace engine::detail {

unsigned long X11WindowId(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the struct, so it must be set first.
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        return info.info.x11.window;
#else
    (void)window;
#endif
    return 0;
}

}  // namespace engine::detail
