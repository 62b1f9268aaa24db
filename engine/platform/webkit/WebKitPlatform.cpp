#include "engine/platform/webkit/WebKitPlatform.h"

#include <gtk/gtk.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/webkit/WebKitView.h"
#include "engine/platform/webkit/X11Windows.h"
#include "engine/render/detail/WindowBackend.h"
#include "engine/services/Device.h"
#include "engine/services/WebRequest.h"

namespace engine::detail {
namespace {

// One pump handles at most this many sources, so a busy page cannot hold a frame.
constexpr int kMaximumDispatches = 200;
constexpr guint kFetchTimeoutSeconds = 20;

// A view that takes itself off the provider's list when the game destroys it.
class ListedView : public WebKitView {
public:
    ListedView(const WebViewSettings& settings, Post post, GdkWindow* game, WebKitPlatform& owner)
        : WebKitView(settings, std::move(post), game), _owner(owner) {}
    ~ListedView() override { _owner.Forget(this); }

private:
    WebKitPlatform& _owner;
};

struct FetchJob {
    std::shared_ptr<WebRequest> request;
    SoupMessage* message;
    GCancellable* cancellable;
};

// An answer that says it is too large is dropped before its body is read.
void OnHeaders(SoupMessage* message, gpointer data) {
    auto* job = static_cast<FetchJob*>(data);
    goffset length =
        soup_message_headers_get_content_length(soup_message_get_response_headers(message));
    if (length > static_cast<goffset>(WebRequest::kMaximumBytes))
        g_cancellable_cancel(job->cancellable);
}

}  // namespace

void WebKitPlatform::Install() {
    if (!WebViewProvider::Current()) WebViewProvider::Set(Get());
}

WebKitPlatform* WebKitPlatform::Get() {
    // Kept for the whole process: GTK cannot be shut down and started again.
    static WebKitPlatform* platform = new WebKitPlatform();
    return platform;
}

bool WebKitPlatform::StartGtk() {
    if (_gtkTried) return _gtkStarted;
    _gtkTried = true;
    // The game reads its numbers in the C locale; GTK would switch to the user's.
    gtk_disable_setlocale();
    // The view's window is placed against an X11 window, so GDK must speak X11 too.
    gdk_set_allowed_backends("x11");
    _gtkStarted = gtk_init_check(nullptr, nullptr);
    return _gtkStarted;
}

bool WebKitPlatform::AttachWindow(WindowBackend& window) {
    _gtkWindowTried = false;
    if (!IsX11Window(window.window())) {
        _whyNoViews = "the game window is not an X11 window";
        Debug::Log("Web views are off: " + _whyNoViews);
        return false;
    }
    _window = &window;
    return true;
}

// GTK and the game window's GDK twin are made for the first view only: starting
// GTK costs a game that never opens a page tens of megabytes and a slower first frame.
bool WebKitPlatform::ReadyForViews() {
    if (_gameWindow) return true;
    if (!_window || _gtkWindowTried) return false;
    _gtkWindowTried = true;
    if (!StartGtk()) {
        _whyNoViews = "GTK could not open the display";
    } else if (!(_gameWindow = ForeignGdkWindow(_window->window()))) {
        _whyNoViews = "GDK cannot see the game window";
    }
    if (!_gameWindow) Debug::Log("Web views are off: " + _whyNoViews);
    return _gameWindow != nullptr;
}

void WebKitPlatform::DetachWindow() {
    _window = nullptr;
    if (_gameWindow) g_object_unref(_gameWindow);
    _gameWindow = nullptr;
    _whyNoViews = "the game window is closed";
    for (WebKitView* view : _views) view->Place(nullptr);
}

std::unique_ptr<WebViewBackend> WebKitPlatform::CreateView(const WebViewSettings& settings,
                                                           WebViewBackend::Post post,
                                                           std::string& whyNot) {
    if (!ReadyForViews()) {
        whyNot = _whyNoViews;
        return nullptr;
    }
    auto view = std::make_unique<ListedView>(settings, std::move(post), _gameWindow, *this);
    _views.push_back(view.get());
    PlaceViews();
    return view;
}

void WebKitPlatform::Forget(WebKitView* view) {
    std::erase(_views, view);
}

void WebKitPlatform::PlaceViews() {
    if (_views.empty() || !ReadyForViews()) return;
    GameArea area;
    gdk_window_get_origin(_gameWindow, &area.x, &area.y);
    area.screenWidth = Screen::width();
    area.screenHeight = Screen::height();
    Vector2 origin = _window->ScreenToWindow({0, 0});
    Vector2 far = _window->ScreenToWindow(
        {static_cast<float>(area.screenWidth), static_cast<float>(area.screenHeight)});
    area.x += static_cast<int>(origin.x);
    area.y += static_cast<int>(origin.y);
    area.pixelWidth = (far.x - origin.x) / std::max(1, area.screenWidth);
    area.pixelHeight = (far.y - origin.y) / std::max(1, area.screenHeight);
    for (WebKitView* view : _views) view->Place(&area);
}

void WebKitPlatform::Pump(int waitMilliseconds) {
    PlaceViews();
    GMainContext* context = g_main_context_default();
    int handled = 0;
    while (handled < kMaximumDispatches && g_main_context_iteration(context, FALSE)) ++handled;
    if (handled > 0 || waitMilliseconds <= 0) return;
    GSource* timeout = g_timeout_source_new(static_cast<guint>(waitMilliseconds));
    g_source_set_callback(
        timeout, [](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, nullptr, nullptr);
    g_source_attach(timeout, context);
    g_main_context_iteration(context, TRUE);
    g_source_destroy(timeout);
    g_source_unref(timeout);
}

void WebKitPlatform::Fetch(std::shared_ptr<WebRequest> request) {
    if (!_session)
        _session = soup_session_new_with_options("timeout", kFetchTimeoutSeconds, nullptr);
    SoupMessage* message = soup_message_new("GET", request->url().c_str());
    if (!message) {
        request->Fail("'" + request->url() + "' is no address that can be fetched");
        return;
    }
    auto* job = new FetchJob{std::move(request), message, g_cancellable_new()};
    g_signal_connect(message, "got-headers", G_CALLBACK(OnHeaders), job);
    soup_session_send_and_read_async(_session, message, G_PRIORITY_DEFAULT, job->cancellable,
                                     OnFetched, job);
}

void WebKitPlatform::OnFetched(GObject* session, GAsyncResult* result, gpointer data) {
    std::unique_ptr<FetchJob> job(static_cast<FetchJob*>(data));
    GError* error = nullptr;
    GBytes* body = soup_session_send_and_read_finish(SOUP_SESSION(session), result, &error);
    const guint status = soup_message_get_status(job->message);
    if (g_cancellable_is_cancelled(job->cancellable)) {
        job->request->Fail("cannot fetch " + job->request->url() + ": larger than " +
                           std::to_string(WebRequest::kMaximumBytes) + " bytes");
    } else if (!body) {
        job->request->Fail("cannot fetch " + job->request->url() + ": " +
                           (error ? error->message : "no answer"));
    } else if (!SOUP_STATUS_IS_SUCCESSFUL(status)) {
        job->request->Fail("cannot fetch " + job->request->url() + ": HTTP " +
                           std::to_string(status));
    } else {
        gsize size = 0;
        const auto* bytes = static_cast<const uint8_t*>(g_bytes_get_data(body, &size));
        job->request->Complete(std::vector<uint8_t>(bytes, bytes + size));
    }
    if (body) g_bytes_unref(body);
    if (error) g_error_free(error);
    g_signal_handlers_disconnect_by_data(job->message, job.get());
    g_object_unref(job->message);
    g_object_unref(job->cancellable);
}

}  // namespace engine::detail
