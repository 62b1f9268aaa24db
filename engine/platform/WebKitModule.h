// The one door between the engine and the web view module (dunmere-webkit),
// the only binary that links WebKitGTK, GTK and libsoup. The engine loads it
// on first use; until then none of those libraries is mapped. The module
// keeps no engine state of its own: what it needs of the game (the log, the
// game's screen in its window, the navigation rules, the key queue) comes
// in through WebKitHost, and what it gives back is a WebKitNative.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/WebViewBackend.h"

namespace engine::detail {

// Where the game's screen lies inside the game window, in window coordinates.
struct GameFrame {
    float x = 0;
    float y = 0;
    float pixelWidth = 1;  // window units one screen pixel spans
    float pixelHeight = 1;
    int screenWidth = 0;  // the game's screen, in its pixels
    int screenHeight = 0;
};

// What the engine lends the module; every member is set.
struct WebKitHost {
    // An information line in the game's log.
    std::function<void(const std::string& line)> log;
    // False while there is no game window.
    std::function<bool(GameFrame& frame)> gameFrame;
    // Why a view may not go to `url`; empty when it may.
    std::function<std::string(const std::string& url)> refusal;
    // A key the game keeps (Escape, Menu) pressed or released inside a page.
    std::function<void(const std::string& key, bool down)> key;
};

struct FetchResult {
    bool ok = false;
    std::vector<uint8_t> bytes;
    std::string error;  // why it failed, when it did
};

class WebKitNative {
public:
    virtual ~WebKitNative() = default;

    // Views are laid over this X11 window from now on (GTK starts with the first view).
    virtual void AttachWindow(unsigned long x11Window) = 0;
    // The window goes away: views hide until another is attached.
    virtual void DetachWindow() = 0;
    // Null, with `whyNot` set (and said in the log), when no view can be made.
    virtual std::unique_ptr<WebViewBackend> CreateView(const WebViewSettings& settings,
                                                       WebViewBackend::Post post,
                                                       std::string& whyNot) = 0;
    // `done` is called once, from a later Pump; nothing beyond `maximumBytes` is read.
    virtual void Fetch(const std::string& url, size_t maximumBytes,
                       std::function<void(FetchResult)> done) = 0;
    virtual void Pump(int waitMilliseconds) = 0;
    virtual int viewCount() const = 0;
};

// Bumped whenever anything above changes, so a stale module is refused rather than misread.
constexpr int kWebKitModuleVersion = 1;
// The module's one exported function: its native side for `host` (kept for the whole
// process), or null when `version` is not its own.
constexpr const char* kWebKitModuleEntry = "dunmere_webkit_open";
using WebKitModuleEntry = WebKitNative* (*)(int version, const WebKitHost* host);

}  // namespace engine::detail
