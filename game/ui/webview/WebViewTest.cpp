/*
 * Drives UIWebViewLoader from plain buttons. ActivateButton starts the sequence with a callback
 * that writes into the status text, and the sequence fills _webViewObj, on which the other buttons
 * act; without a view they do nothing. Update copies the view's history state onto the two
 * navigation buttons while a view exists, so after closing they keep the state they had last.
 */
#include "game/ui/webview/WebViewTest.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/ui/webview/UIWebViewLoader.h"

namespace Quillon::Dunmere {

void WebViewTest::ActivateButton() {
    // The callback captures this Ref and not the component, and looks the text up for each
    // message, so a text that has been destroyed is skipped.
    engine::Ref<engine::Text> status = _status;
    const std::string owner = engine::Format("WebViewTest on '{}'", name());
    UIWebViewLoader::Page page{.url = _url,
                               .left = _left,
                               .top = _top,
                               .right = _right,
                               .bottom = _bottom,
                               .language = UIWebViewLoader::ChosenLanguage(owner),
                               .status = [status](const std::string& text) {
                                   if (engine::Text* shown = status.Get()) shown->SetText(text);
                               }};
    StartSequence(UIWebViewLoader::LoadSequence(owner, std::move(page), &_webViewObj));
}

void WebViewTest::CloseButton() {
    if (engine::WebView* view = _webViewObj.Get()) engine::Destroy(&view->gameObject());
    // Cleared at once, so that Update and the navigation buttons stop using the view without
    // waiting for the destroy to take effect.
    _webViewObj = nullptr;
}

void WebViewTest::GoBackButton() {
    if (engine::WebView* view = _webViewObj.Get()) view->GoBack();
}

void WebViewTest::GoForwardButton() {
    if (engine::WebView* view = _webViewObj.Get()) view->GoForward();
}

void WebViewTest::Update() {
    const engine::WebView* view = _webViewObj.Get();
    if (!view) return;
    if (engine::Button* button = _goBackButton.Get()) button->SetInteractable(view->CanGoBack());
    if (engine::Button* button = _goForwardButton.Get())
        button->SetInteractable(view->CanGoForward());
}

// The four operations are the names under which the screen's buttons can reach these methods.
void WebViewTest::Reflect(engine::TypeBuilder<WebViewTest>& t) {
    t.Field("_url", &WebViewTest::_url);
    t.Field("_status", &WebViewTest::_status);
    t.Field("_goBackButton", &WebViewTest::_goBackButton);
    t.Field("_goForwardButton", &WebViewTest::_goForwardButton);
    t.Field("_top", &WebViewTest::_top);
    t.Field("_bottom", &WebViewTest::_bottom);
    t.Field("_left", &WebViewTest::_left);
    t.Field("_right", &WebViewTest::_right);
    t.Operation("ActivateButton", &WebViewTest::ActivateButton);
    t.Operation("CloseButton", &WebViewTest::CloseButton);
    t.Operation("GoBackButton", &WebViewTest::GoBackButton);
    t.Operation("GoForwardButton", &WebViewTest::GoForwardButton);
}

ENGINE_REGISTER_COMPONENT(WebViewTest);

}  // namespace Quillon::Dunmere
