// What the platform layer lends the web view service, registered from above:
// native views laid over the game window, http(s) fetching, and the pump
// that lets both make progress. Without one there are no native views and
// http(s) addresses cannot be fetched.
#pragma once

#include <memory>
#include <string>

#include "engine/services/WebViewBackend.h"

namespace engine {

class WebRequest;

class WebViewProvider {
public:
    virtual ~WebViewProvider() = default;

    // Null, with `whyNot` set, when no native view can be made now (no window, no display).
    virtual std::unique_ptr<WebViewBackend> CreateView(const WebViewSettings& settings,
                                                       WebViewBackend::Post post,
                                                       std::string& whyNot) = 0;
    // Completes or fails the request later, from Pump.
    virtual void Fetch(std::shared_ptr<WebRequest> request) = 0;
    // Handles what is pending without blocking; with nothing pending, waits up to
    // `waitMilliseconds` for something to happen (0: not at all).
    virtual void Pump(int waitMilliseconds) = 0;
    // The native views alive now.
    virtual int viewCount() const = 0;

    static WebViewProvider* Current();
    // The platform sets its provider and clears it (null) before it goes away.
    static void Set(WebViewProvider* provider);
    // Said when there is no provider at all: this build has no web view.
    static const char* kNoProviderReason;
};

}  // namespace engine
