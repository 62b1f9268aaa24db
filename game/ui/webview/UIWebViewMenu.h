// The main menu's help panel: one web page over the game with back, forward
// and close. Its opening animation starts the loading sequence; close (the
// button or the back key in "WebView_StandBy") destroys the web view at once,
// before the closing animation calls DeactivateSelf.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/services/WebView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Quillon::Dunmere {

class UIWebViewMenu : public engine::Component {
public:
    // Called by the opening animation once the panel is open.
    void ActivateWebViewSequence();
    void PressCloseButton();
    void PressGoBackButton();
    void PressGoForwardButton();
    // Called by the closing animation.
    void DeactivateSelf();

    engine::WebView* WebViewObject() const { return _webViewObj.Get(); }

    // What the up and down keys run in the page.
    static constexpr const char* kScrollDownScript =
        "window.scrollBy({top: 240, behavior: 'smooth'})";
    static constexpr const char* kScrollUpScript =
        "window.scrollBy({top: -240, behavior: 'smooth'})";

    void Update() override;

    static void Reflect(engine::TypeBuilder<UIWebViewMenu>& t);

private:
    void ScrollByKeys();
    void UpdateButtons();
    void EaseArrow(engine::Image* arrow, bool usable, float factor);

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::GameObject> _webViewMenu;
    engine::Ref<engine::Image> _goForwardImg;
    engine::Ref<engine::Image> _goBackImg;
    engine::Color _enabledColor = engine::Color::white();
    engine::Color _disabledColor{1, 1, 1, 0.3f};
    std::string _url;
    engine::Ref<engine::Button> _goForwardButton;
    engine::Ref<engine::WebView> _webViewObj;
    engine::Ref<engine::Button> _goBackButton;
    int _top = 0;
    int _bottom = 0;
    int _left = 0;
    int _right = 0;
};

}  // namespace Quillon::Dunmere
