/*
 * Drives web requests and web views once a frame. Start sends each request down one of two routes,
 * file requests to a queue and others to the provider, and PlatformInput completes the queue
 * before it delivers the views' events.
 */
#include "engine/services/WebModule.h"

#include <algorithm>

#include "engine/services/LinkOpener.h"
#include "engine/services/WebRequest.h"
#include "engine/services/WebView.h"
#include "engine/services/WebViewProvider.h"

namespace engine {

void WebModule::Register(WebView& view) {
    _views.emplace_back(&view);
}

void WebModule::Start(std::shared_ptr<WebRequest> request) {
    if (request->isFileRequest()) {
        _fileRequests.push_back(std::move(request));
    } else if (WebViewProvider* provider = WebViewProvider::Current()) {
        provider->Fetch(std::move(request));
    } else {
        request->Fail("cannot fetch " + request->url() + ": " + WebViewProvider::kNoProviderReason);
    }
}

void WebModule::PlatformInput() {
    // Pumped first, so events the platform posts here reach the callbacks in this same frame.
    if (WebViewProvider* provider = WebViewProvider::Current()) provider->Pump(0);
    LinkOpener::ReapFinished();
    std::vector<std::shared_ptr<WebRequest>> files;
    files.swap(_fileRequests);
    for (auto& request : files) request->ReadFile();
    // Destroyed views are dropped here, as nothing unregisters them.
    std::erase_if(_views, [](const Ref<WebView>& view) { return !view.Get(); });
    // Callbacks may make new views; those wait for the next frame.
    std::vector<Ref<WebView>> views = _views;
    for (const Ref<WebView>& view : views)
        if (WebView* v = view.Get()) v->DeliverEvents();
}

// Only pumps; posted events stay in their views until the next PlatformInput.
void WebModule::WaitForEvents(int milliseconds) {
    if (WebViewProvider* provider = WebViewProvider::Current()) provider->Pump(milliseconds);
}

}  // namespace engine
