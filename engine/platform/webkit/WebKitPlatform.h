// The native side of the web views on WebKitGTK 4.1 and libsoup, inside the
// web view module: http(s) fetching works from the start, headless too; views
// can be made once a game window on X11 is attached and GTK has started. All
// of it runs on GLib's default main context, pumped from the frame.
#pragma once

#include <gdk/gdk.h>
#include <libsoup/soup.h>

#include <string>
#include <vector>

#include "engine/platform/WebKitModule.h"

namespace engine::detail {

class WebKitView;

class WebKitPlatform : public WebKitNative {
public:
    explicit WebKitPlatform(WebKitHost host) : _host(std::move(host)) {}

    // GTK starts with the first view, which fails with a line if it cannot open the display.
    void AttachWindow(unsigned long x11Window) override;
    void DetachWindow() override;

    std::unique_ptr<WebViewBackend> CreateView(const WebViewSettings& settings,
                                               WebViewBackend::Post post,
                                               std::string& whyNot) override;
    void Fetch(const std::string& url, size_t maximumBytes,
               std::function<void(FetchResult)> done) override;
    void Pump(int waitMilliseconds) override;

    int viewCount() const override { return static_cast<int>(_views.size()); }
    void Forget(WebKitView* view);

private:
    bool StartGtk();
    bool ReadyForViews();
    void PlaceViews();

    WebKitHost _host;
    unsigned long _x11Window = 0;
    GdkWindow* _gameWindow = nullptr;  // the game window as GDK sees it
    std::string _whyNoViews = "headless run: there is no game window to lay a web view over";
    bool _gtkTried = false;
    bool _gtkStarted = false;
    bool _gtkWindowTried = false;  // ReadyForViews tried this window
    SoupSession* _session = nullptr;
    std::vector<WebKitView*> _views;
};

}  // namespace engine::detail
