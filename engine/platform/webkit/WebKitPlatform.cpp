#include "engine/platform/webkit/WebKitPlatform.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "engine/platform/webkit/WebKitView.h"
#include "engine/platform/webkit/X11Windows.h"

namespace engine::detail {
namespace {

// One pump handles at most this many sources, so a busy page cannot hold a frame.
constexpr int kMaximumDispatches = 200;
constexpr guint kFetchTimeoutSeconds = 20;

// A view that takes itself off the provider's list when the game destroys it.
class ListedView : public WebKitView {
public:
    ListedView(const WebViewSettings& settings, Post post, GdkWindow* game, const WebKitHost& host,
               WebKitPlatform& owner)
        : WebKitView(settings, std::move(post), game, host), _owner(owner) {}
    ~ListedView() override { _owner.Forget(this); }

private:
    WebKitPlatform& _owner;
};

// Bodies are read this much at a time, so one past the limit is never held.
constexpr gsize kFetchChunkBytes = 64 * 1024;

struct FetchJob {
    std::string url;
    size_t maximumBytes;
    std::function<void(FetchResult)> done;
    SoupMessage* message;
    GCancellable* cancellable;
    GInputStream* body = nullptr;
    std::vector<uint8_t> bytes = {};
    bool tooLarge = false;
};

// An answer that says it is too large is dropped before its body is read.
void OnHeaders(SoupMessage* message, gpointer data) {
    auto* job = static_cast<FetchJob*>(data);
    goffset length =
        soup_message_headers_get_content_length(soup_message_get_response_headers(message));
    if (length > static_cast<goffset>(job->maximumBytes)) {
        job->tooLarge = true;
        g_cancellable_cancel(job->cancellable);
    }
}

// Ends the job with what it has; takes `error`.
void Finish(FetchJob* owned, GError* error) {
    std::unique_ptr<FetchJob> job(owned);
    const guint status = soup_message_get_status(job->message);
    FetchResult answer;
    if (job->tooLarge) {
        answer.error = "cannot fetch " + job->url + ": larger than " +
                       std::to_string(job->maximumBytes) + " bytes";
    } else if (error) {
        answer.error = "cannot fetch " + job->url + ": " + error->message;
    } else if (!SOUP_STATUS_IS_SUCCESSFUL(status)) {
        answer.error = "cannot fetch " + job->url + ": HTTP " + std::to_string(status);
    } else {
        answer.ok = true;
        answer.bytes = std::move(job->bytes);
    }
    if (error) g_error_free(error);
    if (job->body) g_object_unref(job->body);
    g_signal_handlers_disconnect_by_data(job->message, job.get());
    g_object_unref(job->message);
    g_object_unref(job->cancellable);
    job->done(std::move(answer));
}

void ReadMore(FetchJob* job);

void OnRead(GObject* stream, GAsyncResult* result, gpointer data) {
    auto* job = static_cast<FetchJob*>(data);
    GError* error = nullptr;
    GBytes* chunk = g_input_stream_read_bytes_finish(G_INPUT_STREAM(stream), result, &error);
    if (!chunk) {
        Finish(job, error);
        return;
    }
    gsize size = 0;
    const auto* bytes = static_cast<const uint8_t*>(g_bytes_get_data(chunk, &size));
    // A body without a length, or longer than it said, stops at the limit.
    if (size > 0 && job->bytes.size() + size > job->maximumBytes) job->tooLarge = true;
    if (size > 0 && !job->tooLarge) job->bytes.insert(job->bytes.end(), bytes, bytes + size);
    g_bytes_unref(chunk);
    if (size == 0 || job->tooLarge)
        Finish(job, nullptr);
    else
        ReadMore(job);
}

void ReadMore(FetchJob* job) {
    g_input_stream_read_bytes_async(job->body, kFetchChunkBytes, G_PRIORITY_DEFAULT,
                                    job->cancellable, OnRead, job);
}

void OnSent(GObject* session, GAsyncResult* result, gpointer data) {
    auto* job = static_cast<FetchJob*>(data);
    GError* error = nullptr;
    job->body = soup_session_send_finish(SOUP_SESSION(session), result, &error);
    // The body of an error answer is not read.
    if (!job->body || !SOUP_STATUS_IS_SUCCESSFUL(soup_message_get_status(job->message)))
        Finish(job, error);
    else
        ReadMore(job);
}

}  // namespace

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

void WebKitPlatform::AttachWindow(unsigned long x11Window) {
    _gtkWindowTried = false;
    _x11Window = x11Window;
}

// GTK and the game window's GDK twin are made for the first view only: starting
// GTK costs a game that never opens a page tens of megabytes and a slower first frame.
bool WebKitPlatform::ReadyForViews() {
    if (_gameWindow) return true;
    if (!_x11Window || _gtkWindowTried) return false;
    _gtkWindowTried = true;
    if (!StartGtk()) {
        _whyNoViews = "GTK could not open the display";
    } else if (!(_gameWindow = ForeignGdkWindow(_x11Window))) {
        _whyNoViews = "GDK cannot see the game window";
    }
    if (!_gameWindow) _host.log("Web views are off: " + _whyNoViews);
    return _gameWindow != nullptr;
}

void WebKitPlatform::DetachWindow() {
    _x11Window = 0;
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
    auto view = std::make_unique<ListedView>(settings, std::move(post), _gameWindow, _host, *this);
    _views.push_back(view.get());
    PlaceViews();
    return view;
}

void WebKitPlatform::Forget(WebKitView* view) {
    std::erase(_views, view);
}

void WebKitPlatform::PlaceViews() {
    GameFrame frame;
    if (_views.empty() || !ReadyForViews() || !_host.gameFrame(frame)) return;
    GameArea area;
    gdk_window_get_origin(_gameWindow, &area.x, &area.y);
    area.x += static_cast<int>(frame.x);
    area.y += static_cast<int>(frame.y);
    area.pixelWidth = frame.pixelWidth;
    area.pixelHeight = frame.pixelHeight;
    area.screenWidth = frame.screenWidth;
    area.screenHeight = frame.screenHeight;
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

void WebKitPlatform::Fetch(const std::string& url, size_t maximumBytes,
                           std::function<void(FetchResult)> done) {
    if (!_session)
        _session = soup_session_new_with_options("timeout", kFetchTimeoutSeconds, nullptr);
    SoupMessage* message = soup_message_new("GET", url.c_str());
    if (!message) {
        FetchResult refused;
        refused.error = "'" + url + "' is no address that can be fetched";
        done(std::move(refused));
        return;
    }
    auto* job = new FetchJob{.url = url,
                             .maximumBytes = maximumBytes,
                             .done = std::move(done),
                             .message = message,
                             .cancellable = g_cancellable_new()};
    g_signal_connect(message, "got-headers", G_CALLBACK(OnHeaders), job);
    soup_session_send_async(_session, message, G_PRIORITY_DEFAULT, job->cancellable, OnSent, job);
}

}  // namespace engine::detail
