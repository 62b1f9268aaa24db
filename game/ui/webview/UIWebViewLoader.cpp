/*
 * Opens a page in a new web view, as a coroutine. LoadSequence has CreateView build the view,
 * stores it in the owner's field and branches on the url: an address starting with "http" is
 * loaded at once, while a local name is checked and its files are copied one by one before the
 * view is pointed at the copy. A failure on the local path logs one line and ends the sequence
 * with the view left in place. Destroying the view is how an owner cancels the copying.
 */
#include "game/ui/webview/UIWebViewLoader.h"

#include <cmath>
#include <memory>

#include "engine/core/FileBytes.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/core/Runtime.h"
#include "engine/services/Device.h"
#include "engine/services/WebFolders.h"
#include "engine/services/WebRequest.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/data/PrefsKeys.h"
#include "game/localization/Localization.h"

namespace Quillon::Dunmere {

std::string UIWebViewLoader::ReplaceAll(std::string text, const std::string& from,
                                        const std::string& to) {
    // An empty `from` is found at every position, so the loop below would not end.
    if (from.empty()) return text;
    // The search resumes behind the inserted text, so a `to` that contains `from` is not replaced
    // again: "a b c" with " " to "%20" gives "a%20b%20c".
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

int UIWebViewLoader::ScreenPixels(int layoutPixels) {
    // Heights are scaled by the width's ratio too. On a screen 540 pixels wide the scale is 0.5,
    // and a margin of 25 becomes 12.5, which lround takes to 13.
    const float scale = static_cast<float>(engine::Screen::width()) / engine::Screen::kDefaultWidth;
    return static_cast<int>(std::lround(layoutPixels * scale));
}

std::string UIWebViewLoader::ChosenLanguage(const std::string& owner) {
    // Read from the store, not the scene's settings provider: the test screen has none.
    const int stored = engine::PlayerPrefs::GetInt(PrefsKeys::SystemLanguage, 0);
    return Localization::LanguageTag(Localization::FromStored(stored, owner));
}

// Null when no Runtime is current; LoadSequence then stops without opening anything.
engine::WebView* UIWebViewLoader::CreateView(const Page& page) {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) return nullptr;
    engine::GameObject* object = runtime->CreateGameObject("WebViewObject");
    engine::WebView* view = object->AddComponent<engine::WebView>();
    engine::Ref<engine::WebView> self(view);
    // Copied, because the callbacks stay with the view after the sequence, and the page it holds,
    // have ended.
    auto status = page.status;
    engine::WebView::Callbacks callbacks;
    // What a page sends is its own: escaped and cut in the log, whole for the owner.
    callbacks.message = [status](const std::string& text) {
        engine::Debug::Log(engine::Format("CallFromJS[{}]", engine::LogText(text)));
        if (status) status(text);
    };
    callbacks.error = [status](const std::string& text) {
        engine::Debug::LogError(engine::Format("CallOnError[{}]", engine::LogText(text)));
        if (status) status(text);
    };
    callbacks.loaded = [self](const std::string& url) {
        engine::Debug::Log(engine::Format("CallOnLoaded[{}]", engine::LogText(url)));
        // The view may be gone when the page reports in, so it is looked up through the Ref at
        // that moment.
        if (engine::WebView* v = self.Get()) v->EvaluateJS(kUserAgentScript);
    };
    callbacks.started = [](const std::string& url) {
        engine::Debug::Log(engine::Format("CallOnStarted[{}]", engine::LogText(url)));
    };
    if (!page.language.empty()) view->SetPageLanguage(page.language);
    view->Init(std::move(callbacks), /*transparent=*/false, /*userAgent=*/"",
               /*modernEngine=*/true);
    view->SetMargins(ScreenPixels(page.left), ScreenPixels(page.top), ScreenPixels(page.right),
                     ScreenPixels(page.bottom));
    view->SetVisibility(true);
    return view;
}

bool UIWebViewLoader::ReadSource(const std::string& owner, const std::string& source,
                                 const std::vector<uint8_t>& fetched, std::vector<uint8_t>& bytes) {
    // This test has to match the one in LoadSequence: a source with "://" was fetched there and
    // its bytes are only handed on, while a plain path is read here. If the two differed,
    // `fetched` would arrive empty.
    if (source.find("://") != std::string::npos) {
        bytes = fetched;
        return true;
    }
    if (engine::ReadFileBytes(source, bytes, engine::WebRequest::kMaximumBytes)) return true;
    engine::Debug::LogError(engine::Format(
        "{}: cannot read the local page file '{}'; no page is opened", owner, source));
    return false;
}

// `owner` and `page` are taken by value because the coroutine runs on over later frames, when the
// caller's own variables are gone.
engine::Sequence UIWebViewLoader::LoadSequence(std::string owner, Page page,
                                               engine::Ref<engine::WebView>* view) {
    // Kept apart from the owner's field, which a later opening may fill with another view.
    const engine::Ref<engine::WebView> mine = CreateView(page);
    *view = mine;
    if (!mine) co_return;
    // Searching backwards from position 0 can match only at the start, so this covers http and
    // https addresses alike.
    if (page.url.rfind("http", 0) == 0) {
        mine->LoadURL(ReplaceAll(page.url, " ", "%20"));
        co_return;
    }
    // Checked before any copying, since the name becomes part of both the source and the
    // destination path.
    if (std::string why; !engine::WebFolders::IsSafePageName(page.url, why)) {
        engine::Debug::LogError(engine::Format(
            "{}: the local page '{}' is refused: {}; pages are named inside the asset folder",
            owner, page.url, why));
        co_return;
    }
    const std::string data = engine::WebFolders::dataFolder();
    for (const char* extension : kExtensions) {
        // For "help.html" the rounds copy help.jpg, help.js and help.html; one that cannot be read
        // ends the sequence, so a page needs both companions.
        const std::string name = ReplaceAll(page.url, ".html", extension);
        std::string source;
        if (std::string why; !engine::WebFolders::AssetSource(name, source, why)) {
            engine::Debug::LogError(
                engine::Format("{}: the local page file '{}' is refused: {}; no page is opened",
                               owner, name, why));
            co_return;
        }
        const std::string destination = data + "/" + name;
        std::vector<uint8_t> fetched;
        if (source.find("://") != std::string::npos) {
            // Inside an app package the assets are reachable only by address.
            std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(source);
            while (!request->isDone()) co_await engine::NextFrame();
            if (!request->succeeded()) {
                engine::Debug::LogError(
                    engine::Format("{}: cannot fetch the local page file: {}; no page is opened",
                                   owner, request->error()));
                co_return;
            }
            fetched = request->bytes();
        }
        std::vector<uint8_t> bytes;
        if (!ReadSource(owner, source, fetched, bytes)) co_return;
        if (std::string error; !engine::WebFolders::WriteDataFile(destination, bytes, error)) {
            engine::Debug::LogError(engine::Format(
                "{}: cannot copy the local page file: {}; no page is opened", owner, error));
            co_return;
        }
        // Closed while copying: nothing left to open the page in.
        if (!mine) co_return;
        if (std::string(extension) == ".html") {
            mine->LoadURL("file://" + ReplaceAll(destination, " ", "%20"));
            co_return;
        }
    }
}

}  // namespace Quillon::Dunmere
