// The web view provider of a desktop run. WebKitGTK and everything under it
// (GTK, libsoup, about 120 libraries and 40 MB) live in the web view module,
// which is loaded only when the game first needs it: the first web view made
// over a window, or the first http(s) fetch. A module that is missing or
// cannot be loaded is said once ("Web views are off: ...") and the game goes
// on as a build without web views does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/services/WebViewProvider.h"

namespace engine::detail {

class WebKitNative;
class WindowBackend;

class WebKitLoader : public WebViewProvider {
public:
    // The module's file name, beside the game's executable or, installed, in lib/dunmere/.
    static constexpr const char* kModuleName = "dunmere-webkit.so";

    // A loader that tries these module paths in order (the first file that exists is loaded).
    explicit WebKitLoader(std::vector<std::string> modulePaths);

    // The process's loader: the module beside the executable, then the installed one
    // (../lib/dunmere/ from the executable's folder), then, for programs run from
    // the build tree (the tests), the one the build made.
    static WebKitLoader& Get();
    // Makes the process's loader the web view provider, unless there is one.
    static void Install();
    // The loader the game window lends itself to: the process's one, or the one set here
    // (tests; null restores the process's).
    static WebKitLoader& Current();
    static void SetCurrent(WebKitLoader* loader);

    // Views are laid over this window from now on; false with an information line when it
    // is not an X11 window. Loads nothing.
    bool AttachWindow(WindowBackend& window);
    void DetachWindow();

    std::unique_ptr<WebViewBackend> CreateView(const WebViewSettings& settings,
                                               WebViewBackend::Post post,
                                               std::string& whyNot) override;
    void Fetch(std::shared_ptr<WebRequest> request) override;
    void Pump(int waitMilliseconds) override;
    int viewCount() const override;

    // Whether the module is loaded (it stays loaded for the whole process).
    bool loaded() const { return _native != nullptr; }

private:
    WebKitNative* Load();
    std::string TryLoad(const std::string& path);

    std::vector<std::string> _paths;
    unsigned long _x11Window = 0;
    std::string _whyNoViews = "headless run: there is no game window to lay a web view over";
    bool _tried = false;
    std::string _whyOff;  // why the module could not be loaded
    WebKitNative* _native = nullptr;
};

}  // namespace engine::detail
