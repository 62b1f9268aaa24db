/*
 * Runs the page panel from Update and from operations called by name. ActivateWebViewSequence
 * lends _webViewObj to the loader, which fills it; from then on that reference decides whether
 * there is a page to scroll, step through or destroy. On each Update the animator's standby state
 * gates the back key and the scrolling, while the arrows follow the page history in any state as
 * long as a view exists. Closing by key goes through PressCloseButton, the same path as the
 * button.
 */
#include "game/ui/webview/UIWebViewMenu.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/ui/common/MenuAnimatorNames.h"
#include "game/ui/common/UIButtonSound.h"
#include "game/ui/webview/UIWebViewLoader.h"

namespace Quillon::Dunmere {

using Names = MenuAnimatorNames;

void UIWebViewMenu::ActivateWebViewSequence() {
    // A second opening animation while a view is up replaces nothing: one view at a time.
    if (_webViewObj) return;
    const std::string owner = engine::Format("UIWebViewMenu on '{}'", name());
    UIWebViewLoader::Page page{.url = _url,
                               .left = _left,
                               .top = _top,
                               .right = _right,
                               .bottom = _bottom,
                               .language = UIWebViewLoader::ChosenLanguage(owner),
                               .status = {}};
    // The loader writes the new view through this pointer, and the check at the top of the method
    // then sees it.
    StartSequence(UIWebViewLoader::LoadSequence(owner, std::move(page), &_webViewObj));
}

void UIWebViewMenu::PressCloseButton() {
    if (engine::WebView* view = _webViewObj.Get()) engine::Destroy(&view->gameObject());
    // Cleared here so that Update, the arrows and a new opening see no view at once, whenever the
    // destroy takes effect.
    _webViewObj = nullptr;
    // The view is already gone by this point, so a missing animator costs the closing animation
    // but does not leave the page on screen.
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(Names::Trigger::CloseButton);
        return;
    }
    engine::Debug::LogError(
        engine::Format("UIWebViewMenu on '{}': no _animator for the trigger \"{}\"", name(),
                       Names::Trigger::CloseButton));
}

void UIWebViewMenu::PressGoBackButton() {
    if (engine::WebView* view = _webViewObj.Get()) view->GoBack();
}

void UIWebViewMenu::PressGoForwardButton() {
    if (engine::WebView* view = _webViewObj.Get()) view->GoForward();
}

void UIWebViewMenu::DeactivateSelf() {
    if (engine::GameObject* menu = _webViewMenu.Get()) {
        menu->SetActive(false);
        return;
    }
    engine::Debug::LogError(
        engine::Format("UIWebViewMenu on '{}': no _webViewMenu to deactivate", name()));
}

void UIWebViewMenu::Update() {
    const bool backKey = engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
                         engine::Input::GetKeyDown(engine::KeyCode::Menu);
    const engine::Animator* animator = _animator.Get();
    // Read once, so it is still true below on the frame the back key closes the panel;
    // ScrollByKeys then finds no view and returns.
    const bool resting =
        animator && animator->GetCurrentAnimatorStateInfo(0).IsName(Names::State::WebViewStandBy);
    if (backKey && resting) {
        // PressCloseButton makes no sound itself, so the key path plays it.
        UIButtonSound::Play(*this);
        PressCloseButton();
    }
    if (resting) ScrollByKeys();
    if (_webViewObj) UpdateButtons();
}

// The panel's buttons sit in one row, so up and down are free to read the page
// with the keys or the pad while the game keeps the keyboard.
void UIWebViewMenu::ScrollByKeys() {
    engine::WebView* view = _webViewObj.Get();
    if (!view || !view->hasNativeView()) return;
    using engine::Input;
    using engine::KeyCode;
    const bool down =
        Input::GetKeyDown(KeyCode::DownArrow) || Input::GetKeyDown(KeyCode::GamepadDown);
    const bool up = Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::GamepadUp);
    // Equal means neither direction or both at once; opposite presses cancel out.
    if (down == up) return;
    view->EvaluateJS(down ? kScrollDownScript : kScrollUpScript);
}

// Must be called only while _webViewObj holds a view, as Update does: the pointer is used without
// a check.
void UIWebViewMenu::UpdateButtons() {
    const engine::WebView* view = _webViewObj.Get();
    const bool back = view->CanGoBack();
    const bool forward = view->CanGoForward();
    if (engine::Button* button = _goBackButton.Get()) button->SetInteractable(back);
    if (engine::Button* button = _goForwardButton.Get()) button->SetInteractable(forward);
    // At 60 frames a second the factor is 16/60, about 0.27, so an arrow covers roughly a quarter
    // of its remaining way each frame. A frame longer than 1/16 s is clamped to 1 and lands on the
    // target instead of overshooting. Unscaled time keeps the fade going when game time is slowed
    // or stopped.
    const float factor = std::clamp(engine::Time::unscaledDeltaTime() * 16.0f, 0.0f, 1.0f);
    EaseArrow(_goBackImg.Get(), back, factor);
    EaseArrow(_goForwardImg.Get(), forward, factor);
}

void UIWebViewMenu::EaseArrow(engine::Image* arrow, bool usable, float factor) {
    if (!arrow) return;
    // The image's current colour is the only state of the fade, so a change of direction midway
    // continues from there. With the default colours and a factor of 0.25, alpha goes from 1 to
    // 0.825 in the first step towards 0.3.
    arrow->SetColor(
        engine::Color::Lerp(arrow->color(), usable ? _enabledColor : _disabledColor, factor));
}

// These strings are the names that content and animations use, so renaming one means changing the
// content too. _webViewObj is not among them because the loader fills it at run time.
void UIWebViewMenu::Reflect(engine::TypeBuilder<UIWebViewMenu>& t) {
    t.Field("_animator", &UIWebViewMenu::_animator);
    t.Field("_webViewMenu", &UIWebViewMenu::_webViewMenu);
    t.Field("_goForwardImg", &UIWebViewMenu::_goForwardImg);
    t.Field("_goBackImg", &UIWebViewMenu::_goBackImg);
    t.Field("_enabledColor", &UIWebViewMenu::_enabledColor);
    t.Field("_disabledColor", &UIWebViewMenu::_disabledColor);
    t.Field("_url", &UIWebViewMenu::_url);
    t.Field("_goForwardButton", &UIWebViewMenu::_goForwardButton);
    t.Field("_goBackButton", &UIWebViewMenu::_goBackButton);
    t.Field("_top", &UIWebViewMenu::_top);
    t.Field("_bottom", &UIWebViewMenu::_bottom);
    t.Field("_left", &UIWebViewMenu::_left);
    t.Field("_right", &UIWebViewMenu::_right);
    t.Operation("ActivateWebViewSequence", &UIWebViewMenu::ActivateWebViewSequence);
    t.Operation("PressCloseButton", &UIWebViewMenu::PressCloseButton);
    t.Operation("PressGoBackButton", &UIWebViewMenu::PressGoBackButton);
    t.Operation("PressGoForwardButton", &UIWebViewMenu::PressGoForwardButton);
    t.Operation("DeactivateSelf", &UIWebViewMenu::DeactivateSelf);
}

ENGINE_REGISTER_COMPONENT(UIWebViewMenu);

}  // namespace Quillon::Dunmere
