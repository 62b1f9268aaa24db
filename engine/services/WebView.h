// A web page shown over the game, in a native view laid inside the game
// window by margins, with its history and a script bridge back to the game.
// Where no native view can be made (a headless run, no display, a build
// without WebKitGTK) it says so once and hands pages to the system browser,
// with no history of its own. Destroying its object closes the view at once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/services/WebViewBackend.h"

namespace engine {

class WebView : public Component {
public:
    using Callback = std::function<void(const std::string&)>;
    // Each gets one string: the message, the error text, the status and address, or the
    // address. They arrive at the platform step of a frame, never inside a call below.
    struct Callbacks {
        Callback message;    // sent by the page through window.dunmere.post(text)
        Callback error;      // a load that failed or a navigation that was refused
        Callback httpError;  // "404 https://…" when the page answered with an HTTP error
        Callback started;
        Callback loaded;
    };

    // `modernEngine` asks for the platform's modern engine where there is a choice; this
    // platform has one engine, WebKitGTK. A second Init is refused with an error line.
    void Init(Callbacks callbacks, bool transparent, const std::string& userAgent,
              bool modernEngine);
    // The language the game shows, told to every page the view loads (a BCP 47 tag such as
    // "en" or "zh-Hant"); set before Init. A malformed tag is refused with an error line.
    void SetPageLanguage(const std::string& tag);
    void SetMargins(int left, int top, int right, int bottom);
    void SetVisibility(bool visible);
    void LoadURL(const std::string& url);
    void EvaluateJS(const std::string& script);
    bool CanGoBack() const;
    bool CanGoForward() const;
    void GoBack();
    void GoForward();

    bool hasNativeView() const { return _backend != nullptr; }
    // What pages see as navigator.userAgent; empty without a native view.
    std::string userAgent() const;
    const WebViewMargins& margins() const { return _margins; }
    bool visible() const { return _visible; }

    void Awake() override;
    void OnDestroy() override;
    // The web module hands over what the view posted since the last frame.
    void DeliverEvents();

private:
    void OpenOutside(const std::string& url);
    void Call(const Callback& callback, const std::string& text);

    std::unique_ptr<WebViewBackend> _backend;
    Callbacks _callbacks;
    std::vector<WebViewEvent> _posted;
    WebViewMargins _margins;
    std::string _language;
    bool _visible = false;
    bool _initialised = false;
};

}  // namespace engine
