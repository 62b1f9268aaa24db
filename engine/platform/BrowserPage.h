// The web view provider of the browser build: a web view is a frame of the
// page laid over the canvas, showing the same local pages from the page's
// own folder, with the same script bridge (window.dunmere) the desktop gives;
// http(s) requests are the browser's fetch. Links that leave the page's
// origin open in a new tab, http(s) and mailto only.
#pragma once

#ifdef __EMSCRIPTEN__

#include <map>
#include <memory>
#include <string>

#include "engine/services/WebViewProvider.h"

namespace engine::detail {

class BrowserPage : public WebViewProvider {
public:
    // Makes the page's provider current, unless there is one.
    static void Install();

    std::unique_ptr<WebViewBackend> CreateView(const WebViewSettings& settings,
                                               WebViewBackend::Post post,
                                               std::string& whyNot) override;
    void Fetch(std::shared_ptr<WebRequest> request) override;
    void Pump(int waitMilliseconds) override;
    int viewCount() const override { return _views; }

    // Called by the page (through the exported entry points).
    void FetchDone(int id, std::vector<uint8_t> bytes, const std::string& error);

    static BrowserPage& Get();

private:
    friend class FrameView;
    int _views = 0;
    int _nextFetch = 1;
    std::map<int, std::shared_ptr<WebRequest>> _fetches;
};

}  // namespace engine::detail

#endif
