// One WebKitGTK web view in a borderless window of its own, kept above the
// game window (transient for it) and placed inside it by margins. Signals
// become posted events; navigation goes through the web view's policy.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

#include "engine/platform/WebKitModule.h"

namespace engine::detail {

// Where the game's screen lies on the X screen, in GTK's coordinates, and how many
// of those a screen pixel spans.
struct GameArea {
    int x = 0;
    int y = 0;
    float pixelWidth = 1;
    float pixelHeight = 1;
    int screenWidth = 0;  // the game's screen, in its pixels
    int screenHeight = 0;
};

class WebKitView : public WebViewBackend {
public:
    // `host` outlives the view (the module's provider holds it for the whole process).
    WebKitView(const WebViewSettings& settings, Post post, GdkWindow* gameWindow,
               const WebKitHost& host);
    ~WebKitView() override;

    void SetMargins(const WebViewMargins& margins) override;
    void SetVisibility(bool visible) override;
    void LoadURL(const std::string& url) override;
    void EvaluateJS(const std::string& script) override;
    bool canGoBack() const override;
    bool canGoForward() const override;
    void GoBack() override;
    void GoForward() override;
    std::string userAgent() const override;

    // Follows the game window; a null area (the window went away) hides the view.
    void Place(const GameArea* area);

private:
    static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
    static gboolean OnLoadFailed(WebKitWebView* view, WebKitLoadEvent event, gchar* uri,
                                 GError* error, gpointer self);
    static gboolean OnDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer self);
    static void OnScriptMessage(WebKitUserContentManager* manager, WebKitJavascriptResult* result,
                                gpointer self);
    static void OnScriptDone(GObject* view, GAsyncResult* result, gpointer self);
    static void OnProcessTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                                    gpointer self);
    static gboolean OnKey(GtkWidget* widget, GdkEventKey* event, gpointer self);

    bool DecideNavigation(WebKitNavigationPolicyDecision* decision, bool newWindow);
    void DecideResponse(WebKitResponsePolicyDecision* decision);
    void ShowIfWanted();

    Post _post;
    const WebKitHost& _host;
    GtkWidget* _window = nullptr;
    WebKitWebView* _view = nullptr;
    WebKitUserContentManager* _content = nullptr;
    GCancellable* _cancellable = nullptr;
    WebViewMargins _margins;
    bool _wanted = false;  // SetVisibility(true)
    bool _placed = false;  // inside a game window
    GdkRectangle _at{0, 0, 0, 0};
};

}  // namespace engine::detail
