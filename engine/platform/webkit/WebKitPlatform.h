// The web view provider on WebKitGTK 4.1 and libsoup: made when presentation
// is installed (http(s) fetching works from then on, headless too), able to
// make views once a game window on X11 is attached and GTK has started. All
// of it runs on GLib's default main context, pumped from the frame.
#pragma once

#include <gdk/gdk.h>
#include <libsoup/soup.h>

#include <string>
#include <vector>

#include "engine/services/WebViewProvider.h"

namespace engine::detail {

class WebKitView;
class WindowBackend;

class WebKitPlatform : public WebViewProvider {
public:
    // Registers the one provider; later calls do nothing.
    static void Install();
    static WebKitPlatform* Get();

    // Views are laid over this window from now on; false with an information line when it
    // is not an X11 window. GTK starts with the first view, which fails with a line if
    // it cannot open the display.
    bool AttachWindow(WindowBackend& window);
    // The window goes away: views hide until another is attached.
    void DetachWindow();

    std::unique_ptr<WebViewBackend> CreateView(const WebViewSettings& settings,
                                               WebViewBackend::Post post,
                                               std::string& whyNot) override;
    void Fetch(std::shared_ptr<WebRequest> request) override;
    void Pump(int waitMilliseconds) override;

    int viewCount() const override { return static_cast<int>(_views.size()); }
    void Forget(WebKitView* view);

private:
    bool StartGtk();
    bool ReadyForViews();
    void PlaceViews();
    static void OnFetched(GObject* session, GAsyncResult* result, gpointer request);

    WindowBackend* _window = nullptr;
    GdkWindow* _gameWindow = nullptr;  // the game window as GDK sees it
    std::string _whyNoViews = "headless run: there is no game window to lay a web view over";
    bool _gtkTried = false;
    bool _gtkStarted = false;
    bool _gtkWindowTried = false;  // ReadyForViews tried this window
    SoupSession* _session = nullptr;
    std::vector<WebKitView*> _views;
};

}  // namespace engine::detail
