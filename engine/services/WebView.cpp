/*
 * Shows pages through a platform backend, or hands them to the desktop when Init could not get
 * one. Backend events and the view's own errors are queued in _posted, and the web module calls
 * DeliverEvents to turn them into callbacks at the frame's platform step. Init must come first for
 * a backend to exist, and the page language must be set before it.
 */
#include "engine/services/WebView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/WebFolders.h"
#include "engine/services/WebModule.h"
#include "engine/services/WebNavigation.h"
#include "engine/services/WebViewProvider.h"

namespace engine {

// Registering is what gets DeliverEvents called each frame; with no current runtime the view is
// not registered.
void WebView::Awake() {
    if (Runtime* runtime = Runtime::Current()) runtime->GetOrAddModule<WebModule>().Register(*this);
}

// The backend's event function holds a pointer to this view, so the backend goes first. Clearing
// the queue second also drops anything posted during its teardown.
void WebView::OnDestroy() {
    _backend.reset();
    _posted.clear();
}

void WebView::Init(Callbacks callbacks, bool transparent, const std::string& userAgent,
                   bool /*modernEngine*/) {
    // Refuses a second call even when the first one found no backend, so a view does not try
    // again.
    if (_initialised) {
        Debug::LogError("The web view on '" + gameObject().name() + "' is already initialised");
        return;
    }
    _initialised = true;
    _callbacks = std::move(callbacks);
    // Stands when there is no provider; CreateView can put its own reason here.
    std::string whyNot = WebViewProvider::kNoProviderReason;
    if (WebViewProvider* provider = WebViewProvider::Current()) {
        WebViewSettings settings{
            .transparent = transparent, .userAgent = userAgent, .language = _language};
        // The event function only queues, so game callbacks do not run inside the platform's code.
        _backend = provider->CreateView(
            settings, [this](WebViewEvent event) { _posted.push_back(std::move(event)); }, whyNot);
    }
    if (!_backend)
        Debug::Log("No web view: " + whyNot +
                   "; pages open in the system browser, without back and forward");
}

// Works only before Init, which hands the language to the backend once, in its settings. A refused
// tag also clears one accepted earlier.
void WebView::SetPageLanguage(const std::string& tag) {
    if (_initialised) {
        Debug::LogError("The web view on '" + gameObject().name() +
                        "' is told its pages' language after Init; pages keep the one before");
        return;
    }
    // The tag is written into a script in every page, so only a tag's own letters pass.
    const bool wellFormed =
        !tag.empty() && tag.size() <= 35 && tag.front() != '-' && tag.back() != '-' &&
        tag.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-") ==
            std::string::npos;
    // "pt-BR" passes; "en_US" fails on the underscore and "-en" on its leading hyphen.
    if (!wellFormed) {
        Debug::LogError("The web view on '" + gameObject().name() + "' refuses the language tag '" +
                        tag + "'; pages are told no language");
        _language.clear();
        return;
    }
    _language = tag;
}

void WebView::SetMargins(int left, int top, int right, int bottom) {
    _margins = {left, top, right, bottom};
    if (_backend) _backend->SetMargins(_margins);
}

void WebView::SetVisibility(bool visible) {
    _visible = visible;
    if (_backend) _backend->SetVisibility(visible);
}

void WebView::LoadURL(const std::string& url) {
    if (_backend) {
        _backend->LoadURL(url);
        return;
    }
    OpenOutside(url);
}

// Checks the address by the rules of WebNavigation before anything reaches the desktop. Failures
// are queued as Error events, so the caller hears of them at a later delivery and not from within
// LoadURL.
void WebView::OpenOutside(const std::string& url) {
    if (std::string refusal = WebNavigation::Refusal(url); !refusal.empty()) {
        _posted.push_back({WebViewEvent::Kind::Error, refusal});
        return;
    }
    // Stays false if neither branch opens the link, which leads to the error below.
    bool opened = false;
    if (WebNavigation::IsWebAddress(url)) {
        opened = LinkOpener::Open(url);
    } else if (std::string path; WebFolders::PathOfFileUrl(url, path)) {
        opened = LinkOpener::OpenLocalFile(path);
    }
    if (!opened) _posted.push_back({WebViewEvent::Kind::Error, "Cannot open " + url + " outside"});
}

// A script needs a page inside the game, so without a backend the call ends in a queued error.
void WebView::EvaluateJS(const std::string& script) {
    if (_backend) {
        _backend->EvaluateJS(script);
        return;
    }
    _posted.push_back({WebViewEvent::Kind::Error,
                       "No page here to run a script in: pages open outside the game"});
}

// False without a backend: pages opened outside have no history here.
bool WebView::CanGoBack() const {
    return _backend && _backend->canGoBack();
}

bool WebView::CanGoForward() const {
    return _backend && _backend->canGoForward();
}

void WebView::GoBack() {
    if (_backend) _backend->GoBack();
}

void WebView::GoForward() {
    if (_backend) _backend->GoForward();
}

// Empty without a backend, whatever agent was given to Init.
std::string WebView::userAgent() const {
    return _backend ? _backend->userAgent() : std::string();
}

// Callbacks are optional; an event whose callback is unset is dropped.
void WebView::Call(const Callback& callback, const std::string& text) {
    if (callback) callback(text);
}

void WebView::DeliverEvents() {
    std::vector<WebViewEvent> events;
    // Taking the whole queue first lets callbacks post safely: a callback that calls LoadURL may
    // add an error to _posted, which then waits for the next delivery instead of disturbing this
    // loop.
    events.swap(_posted);
    for (const WebViewEvent& event : events) {
        // A callback may have closed the view; what it posted after that is dropped.
        if (isDestroyed()) return;
        switch (event.kind) {
            case WebViewEvent::Kind::Message:
                Call(_callbacks.message, event.text);
                break;
            case WebViewEvent::Kind::Error:
                Call(_callbacks.error, event.text);
                break;
            case WebViewEvent::Kind::HttpError:
                Call(_callbacks.httpError, event.text);
                break;
            case WebViewEvent::Kind::Started:
                Call(_callbacks.started, event.text);
                break;
            case WebViewEvent::Kind::Loaded:
                Call(_callbacks.loaded, event.text);
                break;
        }
    }
}

}  // namespace engine
