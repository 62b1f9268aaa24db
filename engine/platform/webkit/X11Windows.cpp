#include "engine/platform/webkit/X11Windows.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <gdk/gdkx.h>

namespace engine::detail {
namespace {

bool X11Id(SDL_Window* window, Window& id) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    id = info.info.x11.window;
    return true;
}

}  // namespace

bool IsX11Window(SDL_Window* window) {
    Window id = 0;
    return X11Id(window, id);
}

GdkWindow* ForeignGdkWindow(SDL_Window* window) {
    Window id = 0;
    GdkDisplay* display = gdk_display_get_default();
    if (!X11Id(window, id) || !display || !GDK_IS_X11_DISPLAY(display)) return nullptr;
    return gdk_x11_window_foreign_new_for_display(display, id);
}

}  // namespace engine::detail
