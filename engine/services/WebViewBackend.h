// One native web view as the platform layer makes it. What happens in the
// page comes back as events posted to the owner's queue, never as calls into
// game code, so they arrive only where the web module delivers them.
#pragma once

#include <functional>
#include <string>

namespace engine {

struct WebViewEvent {
    enum class Kind { Message, Error, HttpError, Started, Loaded };
    Kind kind;
    std::string text;
};

struct WebViewSettings {
    bool transparent = false;
    std::string userAgent;  // empty keeps the engine's own
    // A BCP 47 tag pages read as window.dunmere.language; empty tells them none.
    std::string language;
};

// Margins between the view and the edges of the game's screen, in its pixels.
struct WebViewMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class WebViewBackend {
public:
    using Post = std::function<void(WebViewEvent)>;
    // Destroying the backend destroys the native view at once.
    virtual ~WebViewBackend() = default;

    virtual void SetMargins(const WebViewMargins& margins) = 0;
    virtual void SetVisibility(bool visible) = 0;
    // Navigation goes through the web view's policy; a refused one posts an Error.
    virtual void LoadURL(const std::string& url) = 0;
    // Runs in the page; what it sends back through the bridge comes as a Message.
    virtual void EvaluateJS(const std::string& script) = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    // The user agent the page sees.
    virtual std::string userAgent() const = 0;
};

}  // namespace engine
