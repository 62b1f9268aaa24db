#include "engine/platform/WebKitLoader.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/input/PlatformEvents.h"
#include "engine/platform/WebKitModule.h"
#include "engine/platform/X11WindowId.h"
#include "engine/render/detail/WindowBackend.h"
#include "engine/services/Device.h"
#include "engine/services/WebNavigation.h"
#include "engine/services/WebRequest.h"

namespace engine::detail {
namespace {

namespace fs = std::filesystem;

// The one game window; the module asks where the game's screen lies in it.
WindowBackend*& attachedWindow() {
    static WindowBackend* window = nullptr;
    return window;
}

WebKitLoader*& currentLoader() {
    static WebKitLoader* loader = nullptr;
    return loader;
}

bool GameFrameNow(GameFrame& frame) {
    const WindowBackend* window = attachedWindow();
    if (!window) return false;
    frame.screenWidth = Screen::width();
    frame.screenHeight = Screen::height();
    const Vector2 origin = window->ScreenToWindow({0, 0});
    const Vector2 far = window->ScreenToWindow(
        {static_cast<float>(frame.screenWidth), static_cast<float>(frame.screenHeight)});
    frame.x = origin.x;
    frame.y = origin.y;
    frame.pixelWidth = (far.x - origin.x) / std::max(1, frame.screenWidth);
    frame.pixelHeight = (far.y - origin.y) / std::max(1, frame.screenHeight);
    return true;
}

// Lives for the whole process, as the module's provider does.
const WebKitHost& Host() {
    static const WebKitHost host{
        .log = [](const std::string& line) { Debug::Log(line); },
        .gameFrame = GameFrameNow,
        .refusal = [](const std::string& url) { return WebNavigation::Refusal(url); },
        .key =
            [](const std::string& key, bool down) {
                PlatformEvent event;
                event.kind = down ? PlatformEvent::Kind::KeyDown : PlatformEvent::Kind::KeyUp;
                event.key = key;
                PlatformEvents::Push(event);
            },
    };
    return host;
}

// Code that someone other than the player (or root) may rewrite is never run: neither a
// module such a one may change nor one in a folder where such a one may replace it.
std::string MayBeChangedByOthers(const struct stat& info) {
    if (info.st_uid != 0 && info.st_uid != geteuid()) return "owned by another user";
    if (info.st_mode & (S_IWGRP | S_IWOTH)) return "writable by its group or by anyone";
    return {};
}

std::string Refused(const std::string& path, const std::string& why) {
    return path + " may be changed by other users (" + why + "), so it is not loaded";
}

// The module opened by a descriptor that was checked: its folder first, then the file in
// that folder, neither through a symbolic link at the last step. Empty when `fd` holds it.
std::string OpenCheckedModule(const std::string& path, int& fd) {
    const fs::path file(path);
    const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat info {};
    if (folderFd < 0 || fstat(folderFd, &info) != 0) {
        if (folderFd >= 0) close(folderFd);
        return "cannot open the folder of " + path + ": " + std::strerror(errno);
    }
    if (std::string changed = MayBeChangedByOthers(info); !changed.empty()) {
        close(folderFd);
        return Refused(path, "its folder " + folder + " is " + changed);
    }
    fd = openat(folderFd, file.filename().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    const int error = errno;
    close(folderFd);
    if (fd < 0)
        return error == ELOOP ? path + " is a symbolic link, so it is not loaded"
                              : "cannot open " + path + ": " + std::strerror(error);
    std::string refusal;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        refusal = path + " is no file that can be loaded";
    else if (std::string changed = MayBeChangedByOthers(info); !changed.empty())
        refusal = Refused(path, "it is " + changed);
    if (!refusal.empty()) {
        close(fd);
        fd = -1;
    }
    return refusal;
}

std::vector<std::string> ProcessModulePaths() {
    std::vector<std::string> paths;
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        paths.push_back((executable.parent_path() / WebKitLoader::kModuleName).string());
        // An installed game keeps it among its private libraries: /usr/games/dunmere loads
        // /usr/lib/dunmere/dunmere-webkit.so.
        paths.push_back(
            (executable.parent_path().parent_path() / "lib" / "dunmere" / WebKitLoader::kModuleName)
                .string());
    }
#ifdef DUNMERE_WEBKIT_BUILD_DIR
    // Only a program that itself lives in the build tree looks there: an installed game
    // never loads code from a folder that merely has the build's name on this machine.
    const fs::path build = fs::weakly_canonical(DUNMERE_WEBKIT_BUILD_DIR, error);
    const std::string inside = build.string() + "/";
    if (!error && executable.string().starts_with(inside)) {
        std::string path = (build / WebKitLoader::kModuleName).string();
        if (paths.empty() || paths.front() != path) paths.push_back(std::move(path));
    }
#endif
    return paths;
}

}  // namespace

WebKitLoader::WebKitLoader(std::vector<std::string> modulePaths) : _paths(std::move(modulePaths)) {}

WebKitLoader& WebKitLoader::Get() {
    // Kept for the whole process, as the module is once loaded.
    static WebKitLoader* loader = new WebKitLoader(ProcessModulePaths());
    return *loader;
}

void WebKitLoader::Install() {
    if (!WebViewProvider::Current()) WebViewProvider::Set(&Current());
}

WebKitLoader& WebKitLoader::Current() {
    return currentLoader() ? *currentLoader() : Get();
}

void WebKitLoader::SetCurrent(WebKitLoader* loader) {
    currentLoader() = loader;
}

bool WebKitLoader::AttachWindow(WindowBackend& window) {
    _x11Window = X11WindowId(window.window());
    if (!_x11Window) {
        DetachWindow();
        _whyNoViews = "the game window is not an X11 window";
        Debug::Log("Web views are off: " + _whyNoViews);
        return false;
    }
    attachedWindow() = &window;
    if (_native) _native->AttachWindow(_x11Window);
    return true;
}

void WebKitLoader::DetachWindow() {
    _x11Window = 0;
    attachedWindow() = nullptr;
    _whyNoViews = "the game window is closed";
    if (_native) _native->DetachWindow();
}

std::unique_ptr<WebViewBackend> WebKitLoader::CreateView(const WebViewSettings& settings,
                                                         WebViewBackend::Post post,
                                                         std::string& whyNot) {
    // Without a window there is nothing to lay a view over, and nothing is loaded for it.
    if (!_x11Window) {
        whyNot = _whyNoViews;
        return nullptr;
    }
    WebKitNative* native = Load();
    if (!native) {
        whyNot = "web views are off (" + _whyOff + ")";
        return nullptr;
    }
    return native->CreateView(settings, std::move(post), whyNot);
}

void WebKitLoader::Fetch(std::shared_ptr<WebRequest> request) {
    WebKitNative* native = Load();
    if (!native) {
        request->Fail("cannot fetch " + request->url() + ": web views are off (" + _whyOff + ")");
        return;
    }
    native->Fetch(request->url(), WebRequest::kMaximumBytes, [request](FetchResult answer) {
        if (answer.ok)
            request->Complete(std::move(answer.bytes));
        else
            request->Fail(answer.error);
    });
}

void WebKitLoader::Pump(int waitMilliseconds) {
    // Before the module is loaded there is nothing that could happen.
    if (_native) _native->Pump(waitMilliseconds);
}

int WebKitLoader::viewCount() const {
    return _native ? _native->viewCount() : 0;
}

WebKitNative* WebKitLoader::Load() {
    if (_tried) return _native;
    _tried = true;
    std::string searched;
    for (const std::string& path : _paths) {
        std::error_code error;
        // A link counts as there, to be refused by name rather than passed over in silence.
        if (fs::exists(fs::symlink_status(path, error))) {
            _whyOff = TryLoad(path);
            break;
        }
        searched += (searched.empty() ? "" : ", ") + path;
    }
    if (!_native && _whyOff.empty())
        _whyOff = std::string("there is no web view module ") +
                  (searched.empty() ? kModuleName : "(looked for " + searched + ")");
    if (!_native) Debug::Log("Web views are off: " + _whyOff);
    return _native;
}

// Empty when the module is loaded; otherwise why not.
std::string WebKitLoader::TryLoad(const std::string& path) {
    int fd = -1;
    if (std::string refusal = OpenCheckedModule(path, fd); !refusal.empty()) return refusal;
    // What was checked is what is loaded: the descriptor's own name, never the path again,
    // so the file cannot be swapped in between.
    const std::string checked = "/proc/self/fd/" + std::to_string(fd);
    void* module = dlopen(checked.c_str(), RTLD_NOW | RTLD_LOCAL);
    close(fd);
    if (!module) {
        const char* error = dlerror();
        std::string why = error ? error : "unknown error";
        if (why.starts_with(checked + ": ")) why.erase(0, checked.size() + 2);
        return "cannot load " + path + ": " + why;
    }
    auto open = reinterpret_cast<WebKitModuleEntry>(dlsym(module, kWebKitModuleEntry));
    if (!open) {
        dlclose(module);
        return path + " is no web view module of this game (it has no " +
               std::string(kWebKitModuleEntry) + ")";
    }
    _native = open(kWebKitModuleVersion, &Host());
    if (!_native) return path + " was built for another version of the game";
    // The module stays loaded: its views and GTK live as long as the process.
    if (_x11Window) _native->AttachWindow(_x11Window);
    return {};
}

}  // namespace engine::detail
