// A test screen for the web view: the menu's loading sequence behind plain
// buttons, with the page's messages and errors shown in a status text
// instead of the menu's animation and arrow colours.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/services/WebView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Quillon::Dunmere {

class WebViewTest : public engine::Component {
public:
    void ActivateButton();
    // Destroys the web view, if there is one; nothing else.
    void CloseButton();
    void GoBackButton();
    void GoForwardButton();

    engine::WebView* WebViewObject() const { return _webViewObj.Get(); }

    void Update() override;

    static void Reflect(engine::TypeBuilder<WebViewTest>& t);

private:
    std::string _url;
    engine::Ref<engine::Text> _status;
    engine::Ref<engine::Button> _goBackButton;
    engine::Ref<engine::Button> _goForwardButton;
    engine::Ref<engine::WebView> _webViewObj;
    int _top = 0;
    int _bottom = 0;
    int _left = 0;
    int _right = 0;
};

}  // namespace Quillon::Dunmere
