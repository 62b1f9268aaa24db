/*
 * Shows a web page in an undecorated GTK window that floats over the game window, and reports what
 * happens in it as events through one post callback. The constructor builds the script bridge, the
 * WebKit view and the window in that order and hooks their signals to static handlers, which get
 * the object back from their user pointer. Place, driven by the platform's pump, fits the window
 * to the game's screen; it is seen only while the game wants it and an area is known. Navigations
 * pass the host's refusal rule first, and the destructor unhooks the signals before the window
 * goes.
 */
#include "engine/platform/webkit/WebKitView.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

// The game's end of the script bridge; pages call window.dunmere.post(text).
constexpr const char* kHandler = "dunmere";
// The language is a checked tag (letters, digits and hyphens), safe inside quotes.
std::string BridgeScript(const std::string& language) {
    // String() lets a page post a number or an object as text. Freezing keeps scripts from
    // replacing post or language on the object.
    return "window.dunmere = Object.freeze({post: function (text) {"
           " window.webkit.messageHandlers.dunmere.postMessage(String(text)); }, language: \"" +
           language + "\"});";
}

// The C getters used here may return null, as the view's address does before a first load, and a
// std::string must not be built from null.
std::string Text(const char* text) {
    return text ? text : "";
}

}  // namespace

WebKitView::WebKitView(const WebViewSettings& settings, Post post, GdkWindow* gameWindow,
                       const WebKitHost& host)
    : _post(std::move(post)), _host(host), _cancellable(g_cancellable_new()) {
    _content = webkit_user_content_manager_new();
    // Connected before the handler is registered, so no message is missed.
    g_signal_connect(_content, "script-message-received::dunmere", G_CALLBACK(OnScriptMessage),
                     this);
    // This creates messageHandlers.dunmere in the page. The name stands in three places that must
    // agree: kHandler, the signal's "::dunmere" detail and the bridge script.
    webkit_user_content_manager_register_script_message_handler(_content, kHandler);
    // Injected at document start, so the bridge exists before the page's own scripts run, and in
    // the top frame only: frames inside the page get no window.dunmere.
    WebKitUserScript* bridge = webkit_user_script_new(
        BridgeScript(settings.language).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(_content, bridge);
    webkit_user_script_unref(bridge);

    // The content manager can be given only at construction, hence the property here. The new view
    // is a floating reference that the window takes over when the view is added to it.
    _view = WEBKIT_WEB_VIEW(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", _content, nullptr));
    WebKitSettings* web = webkit_web_view_get_settings(_view);
    webkit_settings_set_enable_developer_extras(web, FALSE);
    webkit_settings_set_allow_file_access_from_file_urls(web, FALSE);
    webkit_settings_set_allow_universal_access_from_file_urls(web, FALSE);
    // Scripts cannot open windows unasked; a click that asks for one arrives in DecideNavigation.
    webkit_settings_set_javascript_can_open_windows_automatically(web, FALSE);
    if (!settings.userAgent.empty())
        webkit_settings_set_user_agent(web, settings.userAgent.c_str());
    // Transparency needs both halves: a clear page background here, and below a window whose
    // visual has an alpha channel and whose own background GTK does not paint.
    if (settings.transparent) {
        GdkRGBA clear{0, 0, 0, 0};
        webkit_web_view_set_background_color(_view, &clear);
    }
    // The handlers receive a bare `this`, so the object must stay at one address and disconnect
    // them before it dies.
    g_signal_connect(_view, "load-changed", G_CALLBACK(OnLoadChanged), this);
    g_signal_connect(_view, "load-failed", G_CALLBACK(OnLoadFailed), this);
    g_signal_connect(_view, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
    g_signal_connect(_view, "web-process-terminated", G_CALLBACK(OnProcessTerminated), this);

    _window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_decorated(GTK_WINDOW(_window), FALSE);
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(_window), TRUE);
    gtk_window_set_skip_pager_hint(GTK_WINDOW(_window), TRUE);
    gtk_window_set_type_hint(GTK_WINDOW(_window), GDK_WINDOW_TYPE_HINT_UTILITY);
    // The keys and the pad stay with the game when the page opens, so its menu keeps
    // working and the game sees no loss of focus; a click into the page gives it the keys.
    gtk_window_set_focus_on_map(GTK_WINDOW(_window), FALSE);
    if (settings.transparent) {
        // The visual counts only when the window is realized, so it is chosen before that. A
        // screen without an alpha visual keeps the default one.
        if (GdkVisual* rgba = gdk_screen_get_rgba_visual(gtk_widget_get_screen(_window)))
            gtk_widget_set_visual(_window, rgba);
        gtk_widget_set_app_paintable(_window, TRUE);
    }
    g_signal_connect(_window, "key-press-event", G_CALLBACK(OnKey), this);
    g_signal_connect(_window, "key-release-event", G_CALLBACK(OnKey), this);
    gtk_container_add(GTK_CONTAINER(_window), GTK_WIDGET(_view));
    // Realizing creates the GDK window without showing it; the transient hint below needs that
    // window to exist.
    gtk_widget_realize(_window);
    // Transient for the game window: the window manager keeps it above that window, and
    // only that one, also at full screen.
    if (gameWindow) gdk_window_set_transient_for(gtk_widget_get_window(_window), gameWindow);
}

WebKitView::~WebKitView() {
    // Scripts still running end with a cancelled error, which OnScriptDone takes as the sign to
    // leave `self` alone.
    g_cancellable_cancel(_cancellable);
    // Handlers go first, since tearing down the widgets may still emit signals that would reach a
    // half-destroyed object.
    g_signal_handlers_disconnect_by_data(_view, this);
    g_signal_handlers_disconnect_by_data(_content, this);
    g_signal_handlers_disconnect_by_data(_window, this);
    webkit_user_content_manager_unregister_script_message_handler(_content, kHandler);
    // The window owns the view, so `_view` must not be used after this. The content manager and
    // the cancellable are held by this object and are released separately.
    gtk_widget_destroy(_window);
    g_object_unref(_content);
    g_object_unref(_cancellable);
    // The window leaves the screen now, not at the next pump.
    gdk_display_flush(gdk_display_get_default());
}

// Only stored: the window moves at the next Place with an area.
void WebKitView::SetMargins(const WebViewMargins& margins) {
    _margins = margins;
}

void WebKitView::SetVisibility(bool visible) {
    _wanted = visible;
    ShowIfWanted();
}

// Visible needs both the game's wish and a known area, so a view wanted while the game window is
// gone appears once Place gets an area again. Place comes here on every call, so an unchanged
// state returns early.
void WebKitView::ShowIfWanted() {
    bool show = _wanted && _placed;
    if (show == static_cast<bool>(gtk_widget_get_visible(_window))) return;
    if (show)
        gtk_widget_show_all(_window);
    else
        gtk_widget_hide(_window);
}

// Null means there is no game window and hides the view, keeping its last rectangle.
void WebKitView::Place(const GameArea* area) {
    _placed = area != nullptr;
    if (area) {
        // Margins are in the game's screen pixels and are scaled to window units. With area x 100,
        // pixelWidth 2, screenWidth 400 and margins of 10 left and 30 right, left is 120, right is
        // 840 and the width 720.
        const float left = area->x + _margins.left * area->pixelWidth;
        const float top = area->y + _margins.top * area->pixelHeight;
        const float right = area->x + (area->screenWidth - _margins.right) * area->pixelWidth;
        const float bottom = area->y + (area->screenHeight - _margins.bottom) * area->pixelHeight;
        GdkRectangle at{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                        std::max(1, static_cast<int>(std::lround(right - left))),
                        std::max(1, static_cast<int>(std::lround(bottom - top)))};
        // Place runs with every pump, so the window manager is asked to move or resize only when
        // the rectangle has changed. Margins wider than the screen still leave a size of 1, as GTK
        // takes no zero size.
        if (at.x != _at.x || at.y != _at.y || at.width != _at.width || at.height != _at.height) {
            _at = at;
            gtk_window_move(GTK_WINDOW(_window), at.x, at.y);
            gtk_window_resize(GTK_WINDOW(_window), at.width, at.height);
        }
    }
    ShowIfWanted();
}

void WebKitView::LoadURL(const std::string& url) {
    // Refused here as well as in decide-policy, so the first page gets the same answer.
    if (std::string refusal = _host.refusal(url); !refusal.empty()) {
        _post({WebViewEvent::Kind::Error, refusal});
        return;
    }
    webkit_web_view_load_uri(_view, url.c_str());
}

// Runs asynchronously and drops the script's value; only a failure is posted. A page that has
// something to answer uses the bridge's post.
void WebKitView::EvaluateJS(const std::string& script) {
    webkit_web_view_evaluate_javascript(_view, script.c_str(), -1, nullptr, nullptr, _cancellable,
                                        OnScriptDone, this);
}

bool WebKitView::canGoBack() const {
    return webkit_web_view_can_go_back(_view);
}

bool WebKitView::canGoForward() const {
    return webkit_web_view_can_go_forward(_view);
}

void WebKitView::GoBack() {
    webkit_web_view_go_back(_view);
}

void WebKitView::GoForward() {
    webkit_web_view_go_forward(_view);
}

std::string WebKitView::userAgent() const {
    return Text(webkit_settings_get_user_agent(webkit_web_view_get_settings(_view)));
}

// Redirects and commits are not passed on. The address is read anew each time, so after a redirect
// Loaded may name another one than Started. WebKit also signals finished after a failed load, so
// Loaded can follow an Error.
void WebKitView::OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
    auto* me = static_cast<WebKitView*>(self);
    const std::string uri = Text(webkit_web_view_get_uri(view));
    if (event == WEBKIT_LOAD_STARTED) me->_post({WebViewEvent::Kind::Started, uri});
    if (event == WEBKIT_LOAD_FINISHED) me->_post({WebViewEvent::Kind::Loaded, uri});
}

gboolean WebKitView::OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error,
                                  gpointer self) {
    // A load replaced by another, or one this view refused (already reported), is no error.
    if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
        g_error_matches(error, WEBKIT_POLICY_ERROR,
                        WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE))
        return TRUE;
    static_cast<WebKitView*>(self)->_post(
        {WebViewEvent::Kind::Error, Text(uri) + ": " + Text(error ? error->message : nullptr)});
    // FALSE lets WebKit show its own error page; the TRUE above suppresses it.
    return FALSE;
}

gboolean WebKitView::OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                    WebKitPolicyDecisionType type, gpointer self) {
    auto* me = static_cast<WebKitView*>(self);
    switch (type) {
        case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
        case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
            return me->DecideNavigation(WEBKIT_NAVIGATION_POLICY_DECISION(decision),
                                        type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION);
        case WEBKIT_POLICY_DECISION_TYPE_RESPONSE:
            me->DecideResponse(WEBKIT_RESPONSE_POLICY_DECISION(decision));
            return TRUE;
    }
    // FALSE leaves a decision of another type to WebKit's default handling.
    return FALSE;
}

// Each path settles the decision exactly once, with use or ignore, and returns true so that WebKit
// does not decide as well. The refusal is tested before the new-window case, so it holds for both.
bool WebKitView::DecideNavigation(WebKitNavigationPolicyDecision* decision, bool newWindow) {
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(decision);
    const std::string uri =
        Text(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
    if (std::string refusal = _host.refusal(uri); !refusal.empty()) {
        webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
        _post({WebViewEvent::Kind::Error, refusal});
        return true;
    }
    if (newWindow) {
        // There is one view: a page asking for a new window gets this one.
        webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
        // This load comes back through decide-policy as an ordinary navigation.
        webkit_web_view_load_uri(_view, uri.c_str());
        return true;
    }
    webkit_policy_decision_use(WEBKIT_POLICY_DECISION(decision));
    return true;
}

void WebKitView::DecideResponse(WebKitResponsePolicyDecision* decision) {
    WebKitURIResponse* response = webkit_response_policy_decision_get_response(decision);
    const std::string uri = Text(webkit_uri_response_get_uri(response));
    if (!webkit_response_policy_decision_is_mime_type_supported(decision)) {
        // Nothing is downloaded from inside the game.
        webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
        _post({WebViewEvent::Kind::Error, "Not shown: " + uri + " is no page the view can show"});
        return;
    }
    const guint status = webkit_uri_response_get_status_code(response);
    // Only the page itself counts: a 404 for a frame inside it posts nothing. The answer is still
    // used below, so the server's own error page is shown.
    if (webkit_response_policy_decision_is_main_frame_main_resource(decision) && status >= 400)
        _post({WebViewEvent::Kind::HttpError, std::to_string(status) + " " + uri});
    webkit_policy_decision_use(WEBKIT_POLICY_DECISION(decision));
}

void WebKitView::OnScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result,
                                 gpointer self) {
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    // The text is a copy to be freed here, while the value belongs to the signal's result.
    // Converting also covers a page that calls the WebKit handler directly with something other
    // than a string.
    char* text = jsc_value_to_string(value);
    static_cast<WebKitView*>(self)->_post({WebViewEvent::Kind::Message, Text(text)});
    g_free(text);
}

void WebKitView::OnScriptDone(GObject* view, GAsyncResult* result, gpointer self) {
    GError* error = nullptr;
    // Finishing hands over a reference to the value, which is dropped unused.
    JSCValue* value =
        webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
    if (value) g_object_unref(value);
    if (!error) return;
    // Cancelled means the view is gone: `self` must not be touched.
    if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED))
        static_cast<WebKitView*>(self)->_post(
            {WebViewEvent::Kind::Error, std::string("The script failed: ") + error->message});
    g_error_free(error);
}

void WebKitView::OnProcessTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                                     gpointer self) {
    // The view is not reloaded here; the game learns of it through the Error event.
    const char* why = reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "ran out of memory"
                      : reason == WEBKIT_WEB_PROCESS_CRASHED             ? "crashed"
                                                                         : "was stopped";
    static_cast<WebKitView*>(self)->_post(
        {WebViewEvent::Kind::Error,
         "The page's process " + std::string(why) + ": " + Text(webkit_web_view_get_uri(view))});
}

gboolean WebKitView::OnKey(GtkWidget*, GdkEventKey* event, gpointer self) {
    // The back and menu keys belong to the game, whichever window has the keyboard.
    const char* key = event->keyval == GDK_KEY_Escape ? "Escape"
                      : event->keyval == GDK_KEY_Menu ? "Menu"
                                                      : nullptr;
    // FALSE passes other keys on to the page; TRUE at the end keeps Escape and Menu from it.
    if (!key) return FALSE;
    const WebKitHost& host = static_cast<WebKitView*>(self)->_host;
    // A press of a key mapped as a modifier is swallowed without telling the game.
    if (event->type == GDK_KEY_PRESS && event->is_modifier == 0)
        host.key(key, true);
    else if (event->type == GDK_KEY_RELEASE)
        host.key(key, false);
    return TRUE;
}

}  // namespace engine::detail
