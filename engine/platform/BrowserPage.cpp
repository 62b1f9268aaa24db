/*
 * In the Emscripten build, shows web views as iframes laid over the game's canvas and downloads
 * files with the browser's fetch. Calls go from C++ to the page through the EM_JS functions, which
 * find a frame by its id. Answers come back through the two exported C functions at the end, which
 * look the id up again among the view callbacks or the pending fetches. The browser answers later,
 * possibly after a view is gone, so an id that is no longer known is ignored.
 */
#include "engine/platform/BrowserPage.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/WebFolders.h"
#include "engine/services/WebRequest.h"

// The page's side. Frames are kept by id in Module.dunmereFrames; what happens
// in one comes back through dunmere_frame_event, never as a call into the game.
// Kinds match WebViewEvent::Kind: 0 message, 1 error, 2 HTTP error, 3 started, 4 loaded.
// clang-format off
EM_JS(void, dunmere_frame_create, (int id, const char* language), {
    const frames = Module["dunmereFrames"] = Module["dunmereFrames"] || {};
    const send = function (kind, text) {
        // ccall lends the text to C++ for the length of the call only, so the receiver has to copy
        // it.
        Module["ccall"]("dunmere_frame_event", null, ["number", "number", "string"], [id, kind, String(text)]);
    };
    const frame = document.createElement("iframe");
    frame.className = "dunmere-webview";
    frame.hidden = true;
    // Scripts and same-origin reads for the bridge; no navigating the game's page away.
    frame.setAttribute("sandbox", "allow-scripts allow-same-origin allow-popups allow-popups-to-escape-sandbox");
    const entry = {frame : frame, send : send, history : [], index : -1, expected : null,
                   bridge : Object.freeze({post : function (text) { send(0, text); }, language : UTF8ToString(language)})};
    frames[id] = entry;
    window["dunmereBridgeFor"] = window["dunmereBridgeFor"] || function (w) {
        // The function is shared by all frames and searches at call time, so it also finds frames
        // created after it was defined.
        for (const key in Module["dunmereFrames"]) {
            const f = Module["dunmereFrames"][key];
            if (f.frame.contentWindow === w) return f.bridge;
        }
        return null;
    };
    frame.addEventListener("load", function () {
        let here = "";
        // Reading the address of a page from another origin throws; the src attribute is then the
        // only address left to report.
        try { here = frame.contentWindow.location.href; } catch (e) { here = frame.src; }
        // The blank document a new frame starts with is not a page the game asked for.
        if (here === "about:blank") return;
        // A link followed inside the frame is a new place in its own history.
        if (entry.expected === null && entry.history[entry.index] !== here) {
            // Following a link cuts off the forward entries: with A, B, C at index 0, a link to D
            // leaves A, D at index 1.
            entry.history.length = entry.index + 1;
            entry.history.push(here);
            entry.index++;
        }
        // Used up by this load, so that the next one without a request counts as a followed link.
        entry.expected = null;
        try {
            // Scripts the game runs in the page later find the bridge where WebKit's view puts it.
            if (!frame.contentWindow.dunmere) frame.contentWindow.dunmere = entry.bridge;
            // Each load brings a new document, so the listener is added again. It runs in the
            // capture phase, ahead of handlers on the clicked element.
            frame.contentDocument.addEventListener("click", function (e) {
                const link = e.target && e.target.closest ? e.target.closest("a[href]") : null;
                if (!link) return;
                const to = new URL(link.href, frame.contentWindow.location.href);
                // Links within the origin of the game stay in the frame; others open outside it or
                // are refused.
                if (to.origin === window.location.origin) return;
                e.preventDefault();
                if (to.protocol === "http:" || to.protocol === "https:" || to.protocol === "mailto:")
                    window.open(to.href, "_blank", "noopener,noreferrer");
                else
                    send(1, "refused to open " + to.href + ": only http, https and mailto links leave the game");
            }, true);
        } catch (e) {
        }
        // Sent after the bridge is in place, so a script the game runs in reply finds it.
        send(4, here);
    });
    document.body.appendChild(frame);
});

// A HEAD request still under way keeps its entry alive, but what it sends finds no receiver once
// the view has gone.
EM_JS(void, dunmere_frame_destroy, (int id), {
    const entry = Module["dunmereFrames"] && Module["dunmereFrames"][id];
    if (!entry) return;
    entry.frame.remove();
    delete Module["dunmereFrames"][id];
});

// Scales canvas pixels to CSS pixels. A canvas 1280 wide shown at 640 has kx 0.5, so margins of
// 100 left and right give an offset of 50 and a width of 540.
EM_JS(void, dunmere_frame_place, (int id, int left, int top, int right, int bottom, int visible), {
    const entry = Module["dunmereFrames"] && Module["dunmereFrames"][id];
    const canvas = Module["canvas"];
    if (!entry || !canvas) return;
    // Margins are in the game"s screen pixels, which are the canvas"s.
    const box = canvas.getBoundingClientRect();
    const kx = box.width / Math.max(1, canvas.width), ky = box.height / Math.max(1, canvas.height);
    const style = entry.frame.style;
    style.left = (box.left + left * kx) + "px";
    style.top = (box.top + top * ky) + "px";
    style.width = Math.max(0, box.width - (left + right) * kx) + "px";
    style.height = Math.max(0, box.height - (top + bottom) * ky) + "px";
    entry.frame.hidden = !visible;
});

EM_JS(void, dunmere_frame_go, (int id, const char* address, int remember), {
    const entry = Module["dunmereFrames"] && Module["dunmereFrames"][id];
    if (!entry) return;
    const url = new URL(UTF8ToString(address), window.location.href).href;
    const go = function () {
        // Recorded only once the navigation goes ahead, so a missing page leaves the history
        // untouched.
        if (remember) {
            entry.history.length = entry.index + 1;
            entry.history.push(url);
            entry.index++;
        }
        // Tells the load handler that this address is already in the history; without it a
        // redirected page would be added a second time.
        entry.expected = url;
        entry.send(3, url);
        // Replacing keeps the frame"s steps out of the page"s own history.
        try { entry.frame.contentWindow.location.replace(url); } catch (e) { entry.frame.src = url; }
    };
    if (new URL(url).origin !== window.location.origin) { go(); return; }
    // A frame shows a missing page without telling; asking first does.
    fetch(url, {method : "HEAD", cache : "no-cache"}).then(function (response) {
        // fetch also resolves for statuses such as 404, so the status has to be checked here. On
        // failure the frame keeps the page it shows.
        if (response.ok) go(); else entry.send(2, "HTTP " + response.status + " for " + url);
    }).catch(function (error) { entry.send(1, "cannot load " + url + ": " + error.message); });
});

// With dryRun it only tells whether the step stays within the history: with three entries at index
// 2, a step of 1 gives 0 and a step of -1 gives 1.
EM_JS(int, dunmere_frame_step, (int id, int step, int dryRun), {
    const entry = Module["dunmereFrames"] && Module["dunmereFrames"][id];
    if (!entry) return 0;
    const to = entry.index + step;
    if (to < 0 || to >= entry.history.length) return 0;
    if (dryRun) return 1;
    entry.index = to;
    entry.expected = entry.history[to];
    entry.send(3, entry.history[to]);
    try { entry.frame.contentWindow.location.replace(entry.history[to]); } catch (e) { entry.frame.src = entry.history[to]; }
    return 1;
});

EM_JS(void, dunmere_frame_eval, (int id, const char* script), {
    const entry = Module["dunmereFrames"] && Module["dunmereFrames"][id];
    if (!entry) return;
    try {
        const page = entry.frame.contentWindow;
        // The script may run before the load handler has placed the bridge. For a page of another
        // origin this access throws, and the game gets an error event.
        if (!page.dunmere) page.dunmere = entry.bridge;
        page.eval(UTF8ToString(script));
    } catch (e) {
        entry.send(1, "script failed in the page: " + e.message);
    }
});

EM_JS(void, dunmere_fetch, (int id, const char* address, int limit), {
    const url = UTF8ToString(address);
    const done = function (bytes, error) {
        let at = 0;
        if (bytes && bytes.length) {
            // The bytes lie on the C heap only until the call below returns, so C++ must copy
            // them. An empty body passes a null pointer and size 0.
            at = _malloc(bytes.length);
            HEAPU8.set(bytes, at);
        }
        Module["ccall"]("dunmere_fetch_done", null, ["number", "number", "number", "string"],
                        [id, at, bytes ? bytes.length : 0, error]);
        if (at) _free(at);
    };
    fetch(url).then(function (response) {
        // Thrown so that an HTTP failure takes the same path as a network error.
        if (!response.ok) throw new Error("HTTP " + response.status);
        return response.arrayBuffer();
    }).then(function (buffer) {
        // The size is checked after the whole body has arrived; exactly `limit` bytes still pass.
        if (buffer.byteLength > limit) done(null, "more than " + limit + " bytes");
        else done(new Uint8Array(buffer), "");
    }).catch(function (error) { done(null, error.message || String(error)); });
});

// The string is allocated with malloc, and the caller must free it.
EM_JS(char*, dunmere_user_agent, (), {
    return stringToNewUTF8(navigator.userAgent);
});
// clang-format on

namespace engine::detail {

namespace {

// What comes after the path of an address: its query and fragment.
std::string QueryAndFragment(const std::string& url) {
    const size_t at = url.find_first_of("?#");
    return at == std::string::npos ? std::string() : url.substr(at);
}

// The served copy of a page the game copied into its data folder: the page's
// own folder holds content/web/ as the game ships it, and the copies are
// made from there byte for byte. Empty when the page is not one of those.
std::string ServedAddressOf(const std::string& fileUrl, std::string& why) {
    std::string path;
    if (!WebFolders::PathOfFileUrl(fileUrl, path)) {
        why = "'" + fileUrl + "' is no local file address";
        return {};
    }
    // The closing slash keeps a sibling such as /data2 from matching a data folder named /data.
    const std::string data = WebFolders::dataFolder() + "/";
    if (path.rfind(data, 0) != 0 || !WebFolders::IsCopiedPage(path)) {
        why = "only pages the game copied may be opened, not '" + path + "'";
        return {};
    }
    const std::string name = path.substr(data.size());
    if (std::string unsafe;
        !WebFolders::IsSafePageName(name, unsafe) || name.rfind("web/", 0) != 0) {
        why = "'" + name + "' is not one of the game's pages";
        return {};
    }
    // With a data folder of /data, the path /data/web/help.html becomes content/web/help.html,
    // followed by the query and fragment of the file address.
    return "content/" + name + QueryAndFragment(fileUrl);
}

// Maps a view's id to its callback. An entry lives as long as its FrameView, which is how late
// events are told from live ones.
std::map<int, WebViewBackend::Post>& Posts() {
    static std::map<int, WebViewBackend::Post> posts;
    return posts;
}

}  // namespace

class FrameView : public WebViewBackend {
public:
    FrameView(int id, const WebViewSettings& settings, Post post) : _id(id) {
        // Registered before the frame exists, so no event can arrive without a receiver.
        Posts()[id] = std::move(post);
        dunmere_frame_create(id, settings.language.c_str());
        ++BrowserPage::Get()._views;
    }
    ~FrameView() override {
        // The frame goes first and the callback after it, the reverse of construction.
        dunmere_frame_destroy(_id);
        Posts().erase(_id);
        --BrowserPage::Get()._views;
    }

    void SetMargins(const WebViewMargins& margins) override {
        // Margins and visibility are both kept because each placement sends the two together.
        _margins = margins;
        Place();
    }
    void SetVisibility(bool visible) override {
        _visible = visible;
        Place();
    }
    void LoadURL(const std::string& url) override {
        std::string address = url, why;
        if (url.rfind("file://", 0) == 0) address = ServedAddressOf(url, why);
        // A content/ address is relative and is resolved against the game's own page when the
        // frame navigates.
        const bool web = address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0 ||
                         address.rfind("content/", 0) == 0;
        if (address.empty() || !web) {
            // Runs the callback before LoadURL returns, unlike the events of a page that loads.
            Post(WebViewEvent::Kind::Error,
                 why.empty() ? "refused to load '" + url + "': not a page address" : why);
            return;
        }
        dunmere_frame_go(_id, address.c_str(), 1);
    }
    void EvaluateJS(const std::string& script) override { dunmere_frame_eval(_id, script.c_str()); }
    bool canGoBack() const override { return dunmere_frame_step(_id, -1, 1) != 0; }
    bool canGoForward() const override { return dunmere_frame_step(_id, 1, 1) != 0; }
    void GoBack() override { dunmere_frame_step(_id, -1, 0); }
    void GoForward() override { dunmere_frame_step(_id, 1, 0); }
    std::string userAgent() const override {
        char* agent = dunmere_user_agent();
        std::string text = agent ? agent : "";
        free(agent);
        return text;
    }

private:
    void Place() {
        dunmere_frame_place(_id, _margins.left, _margins.top, _margins.right, _margins.bottom,
                            _visible ? 1 : 0);
    }
    void Post(WebViewEvent::Kind kind, const std::string& text) {
        if (auto it = Posts().find(_id); it != Posts().end()) it->second({kind, text});
    }

    int _id;
    WebViewMargins _margins;
    bool _visible = false;
};

BrowserPage& BrowserPage::Get() {
    static BrowserPage page;
    return page;
}

void BrowserPage::Install() {
    // A provider that is already set stays.
    if (!WebViewProvider::Current()) WebViewProvider::Set(&Get());
}

std::unique_ptr<WebViewBackend> BrowserPage::CreateView(const WebViewSettings& settings,
                                                        WebViewBackend::Post post, std::string&) {
    // Ids count up and are not handed out again, so a late event of a destroyed view cannot reach
    // a newer one.
    static int nextId = 1;
    return std::make_unique<FrameView>(nextId++, settings, std::move(post));
}

void BrowserPage::Fetch(std::shared_ptr<WebRequest> request) {
    const int id = _nextFetch++;
    // Keeps the request alive until FetchDone, whatever the caller does with its own pointer.
    _fetches[id] = request;
    dunmere_fetch(id, request->url().c_str(), static_cast<int>(WebRequest::kMaximumBytes));
}

// The browser completes fetches between frames; there is nothing to wait for here.
void BrowserPage::Pump(int) {}

void BrowserPage::FetchDone(int id, std::vector<uint8_t> bytes, const std::string& error) {
    auto it = _fetches.find(id);
    if (it == _fetches.end()) return;
    // An empty error text means success, even when no bytes came.
    if (error.empty())
        it->second->Complete(std::move(bytes));
    else
        it->second->Fail("cannot fetch " + it->second->url() + ": " + error);
    _fetches.erase(it);
}

}  // namespace engine::detail

extern "C" {

EMSCRIPTEN_KEEPALIVE void dunmere_frame_event(int id, int kind, const char* text) {
    auto& posts = engine::detail::Posts();
    auto it = posts.find(id);
    // The range check has to come before the cast, since `kind` arrives as a plain number from the
    // page.
    if (it == posts.end() || kind < 0 || kind > 4) return;
    it->second({static_cast<engine::WebViewEvent::Kind>(kind), text ? text : ""});
}

EMSCRIPTEN_KEEPALIVE void dunmere_fetch_done(int id, const uint8_t* bytes, int size,
                                             const char* error) {
    // Copied at once, because the page frees its buffer as soon as this returns.
    std::vector<uint8_t> copy;
    if (bytes && size > 0) copy.assign(bytes, bytes + size);
    engine::detail::BrowserPage::Get().FetchDone(id, std::move(copy), error ? error : "");
}
}

#endif
