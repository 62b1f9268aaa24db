#include "engine/platform/GameWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/PlatformEvents.h"
#include "engine/platform/GamepadSlot.h"
#include "engine/platform/WebKitLoader.h"
#include "engine/render/RenderModule.h"
#include "engine/render/detail/WindowBackend.h"
#include "engine/services/Device.h"
#include "engine/ui/ProfileOverlay.h"

namespace engine {

namespace {

// Keeps the window's shape while fitting a desktop shorter than it.
void FitToDesktop(int& width, int& height) {
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas; there is no desktop to fit.
    (void)width;
    (void)height;
    return;
#endif
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0 || height <= usable.h - 40)
        return;
    float k = static_cast<float>(usable.h - 40) / height;
    width = std::max(90, static_cast<int>(width * k));
    height = std::max(160, static_cast<int>(height * k));
}

// A resolution the game asks for pins the screen it sees to that size; the
// window shows it scaled into whatever size the desktop allows.
class WindowDisplay : public ScreenDisplay {
public:
    void ApplyResolution(int width, int height, bool fullscreen) override;
};

struct WindowState {
    detail::WindowBackend* backend = nullptr;
    bool followWindow = true;
    bool paused = false;
    std::map<SDL_FingerID, int> fingers;  // SDL finger -> our touch id
    SDL_Rect windowed{0, 0, 0, 0};        // where the window was before full screen
    WindowDisplay display;
};

WindowState& state() {
    static WindowState state;
    return state;
}

void WindowDisplay::ApplyResolution(int width, int height, bool fullscreen) {
    detail::WindowBackend* backend = state().backend;
    if (!backend) return;
    state().followWindow = false;
    backend->Resize(width, height);
    SDL_Window* window = backend->window();
    if (fullscreen) {
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            Debug::LogError(std::string("Cannot make the window full screen: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowFullscreen(window, 0);
    int windowWidth = width, windowHeight = height;
    FitToDesktop(windowWidth, windowHeight);
    SDL_SetWindowSize(window, windowWidth, windowHeight);
}

// `at` in window coordinates, as SDL gives them.
void PushPointer(PlatformEvent::Kind kind, Vector2 at, int id) {
    PlatformEvent e;
    e.kind = kind;
    Vector2 screen = state().backend->WindowToScreen(at);
    // SDL counts y down from the top; the game counts up from the bottom.
    e.position = {screen.x, static_cast<float>(Screen::height()) - screen.y};
    e.touchId = id;
    PlatformEvents::Push(e);
}

// The screen the game sees when it follows the window. A page's canvas counts
// device pixels, so a phone gets the layout and sharpness the game gives phones;
// the desktop keeps the window's own size.
SDL_Point ScreenSizeOfWindow(int width, int height) {
#ifdef __EMSCRIPTEN__
    const SDL_Point drawable = state().backend->drawableSize();
    if (drawable.x > 0 && drawable.y > 0) return drawable;
#endif
    return {width, height};
}

void PushPause(bool paused) {
    if (state().paused == paused) return;
    state().paused = paused;
    PlatformEvent e;
    e.kind =
        paused ? PlatformEvent::Kind::ApplicationPause : PlatformEvent::Kind::ApplicationResume;
    PlatformEvents::Push(e);
}

// Phones may give no time after this event returns, so it is handled in the filter.
int SDLCALL BackgroundFilter(void*, SDL_Event* event) {
    if (event->type == SDL_APP_WILLENTERBACKGROUND) PushPause(true);
    if (event->type == SDL_APP_DIDENTERFOREGROUND) PushPause(false);
    return 1;
}

const char* KeyName(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return "Escape";
        case SDL_SCANCODE_MENU:
        case SDL_SCANCODE_APPLICATION:
            return "Menu";
        case SDL_SCANCODE_SPACE:
            return "Space";
        case SDL_SCANCODE_RETURN:
            return "Return";
        case SDL_SCANCODE_KP_0:
            return "Keypad0";
        case SDL_SCANCODE_KP_1:
            return "Keypad1";
        case SDL_SCANCODE_KP_2:
            return "Keypad2";
        case SDL_SCANCODE_KP_3:
            return "Keypad3";
        case SDL_SCANCODE_KP_4:
            return "Keypad4";
        case SDL_SCANCODE_KP_5:
            return "Keypad5";
        case SDL_SCANCODE_KP_6:
            return "Keypad6";
        case SDL_SCANCODE_KP_7:
            return "Keypad7";
        case SDL_SCANCODE_KP_8:
            return "Keypad8";
        case SDL_SCANCODE_KP_9:
            return "Keypad9";
        case SDL_SCANCODE_F:
            return "F";
        case SDL_SCANCODE_F11:
            return "F11";
        case SDL_SCANCODE_UP:
            return "UpArrow";
        case SDL_SCANCODE_DOWN:
            return "DownArrow";
        case SDL_SCANCODE_LEFT:
            return "LeftArrow";
        case SDL_SCANCODE_RIGHT:
            return "RightArrow";
        case SDL_SCANCODE_LALT:
            return "LeftAlt";
        case SDL_SCANCODE_RALT:
            return "RightAlt";
        case SDL_SCANCODE_TAB:
            return "Tab";
        default:
            return nullptr;
    }
}

Vector2 FingerInWindow(const SDL_TouchFingerEvent& f) {
    int w = 0, h = 0;
    SDL_GetWindowSize(state().backend->window(), &w, &h);
    return {f.x * w, f.y * h};
}

int FingerId(SDL_FingerID finger, bool create) {
    auto& fingers = state().fingers;
    if (auto it = fingers.find(finger); it != fingers.end()) return it->second;
    if (!create) return -1;
    // The lowest free id, so the first finger down is touch 0 like the mouse.
    int id = 0;
    while (std::any_of(fingers.begin(), fingers.end(), [id](auto& p) { return p.second == id; }))
        ++id;
    fingers[finger] = id;
    return id;
}

void HandleFinger(const SDL_Event& ev) {
    const SDL_TouchFingerEvent& f = ev.tfinger;
    if (f.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse already speaks for itself
    Vector2 at = FingerInWindow(f);
    if (ev.type == SDL_FINGERDOWN) {
        PushPointer(PlatformEvent::Kind::PointerDown, at, FingerId(f.fingerId, true));
    } else if (int id = FingerId(f.fingerId, false); id >= 0) {
        bool up = ev.type == SDL_FINGERUP;
        PushPointer(up ? PlatformEvent::Kind::PointerUp : PlatformEvent::Kind::PointerMove, at, id);
        if (up) state().fingers.erase(f.fingerId);
    }
}

void HandleWindowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:  // a browser tab left, a phone locked
            PushPause(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            PushPause(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (state().followWindow && w.data1 > 0 && w.data2 > 0) {
                const SDL_Point size = ScreenSizeOfWindow(w.data1, w.data2);
                Screen::SetResolution(size.x, size.y);
                state().backend->Resize(size.x, size.y);
            } else {
                state().backend->DrawableChanged();
            }
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // What the window system lost is shown again with the next frame.
            state().backend->DrawableChanged();
            break;
        default:
            break;
    }
}

void ToggleFullScreen() {
    SDL_Window* window = state().backend->window();
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // The windowed place is kept to be stored, as full screen hides it.
    if (!full) {
        SDL_Rect& w = state().windowed;
        SDL_GetWindowPosition(window, &w.x, &w.y);
        SDL_GetWindowSize(window, &w.w, &w.h);
    }
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Debug::LogError(std::string("Cannot change the window's full screen: ") + SDL_GetError());
}

// F11 and Alt+Enter are the desktop's full-screen habit; the game never sees
// them, so Alt+Enter does not also press the finger.
bool IsFullScreenKey(const SDL_KeyboardEvent& k) {
    return k.keysym.scancode == SDL_SCANCODE_F11 ||
           (k.keysym.scancode == SDL_SCANCODE_RETURN && (k.keysym.mod & KMOD_ALT) != 0);
}

// A player on keys or a pad has no use for a pointer over the game.
void ShowPointer(bool show) {
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void HandleKey(const SDL_KeyboardEvent& k, bool down) {
    if (k.repeat) return;
    // F3, the developer's frame panel: a window's own key like F11, never the game's.
    if (k.keysym.scancode == SDL_SCANCODE_F3) {
        if (down && Runtime::Current()) ProfileOverlay::Get().Toggle();
        return;
    }
    if (IsFullScreenKey(k)) {
        if (down) ToggleFullScreen();
        return;
    }
    ShowPointer(false);
    const char* name = KeyName(k.keysym.scancode);
    if (!name) return;
    PlatformEvent e;
    e.kind = down ? PlatformEvent::Kind::KeyDown : PlatformEvent::Kind::KeyUp;
    e.key = name;
    PlatformEvents::Push(e);
}

void SetIcon(SDL_Window* window, const std::string& path) {
    if (path.empty()) return;
    SDL_Surface* icon = IMG_Load(path.c_str());
    if (!icon) {
        Debug::LogError("Cannot load the window's icon " + path + ": " + IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

bool GameWindow::Open(const Settings& settings) {
    if (state().backend) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("SDL video did not start: ") + SDL_GetError());
        return false;
    }
    // Without a display SDL falls back to a driver that shows nothing, and the
    // game would run unseen for ever; such a driver counts only when asked for.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        Debug::LogError(
            "No display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset "
            "or unreachable; SDL found only its '" +
            driver + "' video driver)");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    int width = settings.width, height = settings.height;
    FitToDesktop(width, height);
    state().followWindow = settings.screenWidth <= 0 || settings.screenHeight <= 0;
    int screenW = state().followWindow ? width : settings.screenWidth;
    int screenH = state().followWindow ? height : settings.screenHeight;
    Screen::SetResolution(screenW, screenH);
    auto backend = std::make_unique<detail::WindowBackend>();
    if (!backend->Init(settings.title.c_str(), width, height, screenW, screenH)) return false;
    state().backend = backend.get();
    if (const SDL_Point size = ScreenSizeOfWindow(screenW, screenH);
        state().followWindow && (size.x != screenW || size.y != screenH)) {
        Screen::SetResolution(size.x, size.y);
        backend->Resize(size.x, size.y);
    }
    SetIcon(backend->window(), settings.iconPath);
    Screen::SetDisplay(&state().display);
    SDL_SetEventFilter(BackgroundFilter, nullptr);
    RenderModule::Get().SetBackend(std::move(backend));
    GamepadSlot::Start();
#if DUNMERE_WEBVIEW
    // Only lent the window: WebKitGTK is loaded with the first web view.
    detail::WebKitLoader::Install();
    detail::WebKitLoader::Current().AttachWindow(*state().backend);
#endif
    return true;
}

bool GameWindow::PumpEvents() {
    if (!state().backend) return false;
    bool open = true;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT)
                    break;
                PushPointer(ev.type == SDL_MOUSEBUTTONDOWN ? PlatformEvent::Kind::PointerDown
                                                           : PlatformEvent::Kind::PointerUp,
                            {static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)}, 0);
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                ShowPointer(true);
                PushPointer(PlatformEvent::Kind::PointerMove,
                            {static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)}, 0);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                HandleFinger(ev);
                break;
            case SDL_KEYDOWN:
                HandleKey(ev.key, true);
                break;
            case SDL_KEYUP:
                HandleKey(ev.key, false);
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(ev.window);
                break;
            default:
                if (GamepadSlot::Handle(ev) && ev.type == SDL_CONTROLLERBUTTONDOWN)
                    ShowPointer(false);
                break;
        }
    }
    return open;
}

void GameWindow::Close() {
    if (!state().backend) return;
#if DUNMERE_WEBVIEW
    detail::WebKitLoader::Current().DetachWindow();
#endif
    GamepadSlot::Stop();
    ShowPointer(true);
    Screen::SetDisplay(nullptr);
    SDL_SetEventFilter(nullptr, nullptr);
    RenderModule::Get().SetBackend(nullptr);
    state() = WindowState{};
}

bool GameWindow::IsOpen() {
    return state().backend != nullptr;
}

GameWindow::Placement GameWindow::placement() {
    Placement p;
    if (!state().backend) return p;
    SDL_Window* window = state().backend->window();
    p.fullScreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (p.fullScreen) {
        p.x = state().windowed.x;
        p.y = state().windowed.y;
        p.width = state().windowed.w;
        p.height = state().windowed.h;
        return p;
    }
    SDL_GetWindowPosition(window, &p.x, &p.y);
    SDL_GetWindowSize(window, &p.width, &p.height);
    return p;
}

void GameWindow::ApplyPlacement(const Placement& p) {
    if (!state().backend) return;
    SDL_Window* window = state().backend->window();
    SDL_SetWindowFullscreen(window, 0);
    const int width = std::max(90, p.width), height = std::max(160, p.height);
    SDL_Rect bounds{0, 0, width, height};
    SDL_GetDisplayUsableBounds(0, &bounds);
    bool seen = false;
    for (int i = 0; i < SDL_GetNumVideoDisplays() && !seen; ++i) {
        SDL_Rect d;
        const SDL_Rect place{p.x, p.y, width, height};
        seen = SDL_GetDisplayBounds(i, &d) == 0 && SDL_HasIntersection(&d, &place);
    }
    SDL_SetWindowSize(window, width, height);
    SDL_SetWindowPosition(window, seen ? p.x : bounds.x, seen ? p.y : bounds.y);
    state().windowed = {seen ? p.x : bounds.x, seen ? p.y : bounds.y, width, height};
    if (p.fullScreen) ToggleFullScreen();
}

bool GameWindow::presentWaitsForDisplay() {
    return state().backend && state().backend->presentWaitsForDisplay();
}

}  // namespace engine
