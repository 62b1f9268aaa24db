/*
 * Switches two hints on and off and keeps the ring of each active one centred on its button in the
 * flag menu. SetFlagHintActivate only changes visibility; LateUpdate does the placing, taking the
 * buttons from the last flag menu and passing each pair to PointAt. Awake publishes the instance
 * that the hint callers look up, so it has to run before they do.
 */
#include "game/tutorial/UITutorialFlagMenu.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/common/UniqueInstance.h"
#include "game/ui/levelmenus/UIFlagMenu.h"
#include "game/ui/levelmenus/UIGameMenuManager.h"

namespace Quillon::Dunmere {

namespace {
// The part of a hint that circles its button.
constexpr const char* kRing = "Ring";
}  // namespace

void UITutorialFlagMenu::SetFlagHintActivate(bool isFlagHint, bool value) {
    if (engine::GameObject* hint = isFlagHint ? _flagHint.Get() : _destroyFlagHint.Get())
        hint->SetActive(value);
    else if (value)  // a hint that is gone is hidden already, as when the scene closes
        engine::Debug::LogError(engine::Format("UITutorialFlagMenu on '{}' has no {} to show",
                                               name(),
                                               isFlagHint ? "_flagHint" : "_destroyFlagHint"));
}

void UITutorialFlagMenu::LateUpdate() {
    const UIGameMenuManager* menus = UIGameMenuManager::Instance();
    const UIFlagMenu* menu = menus ? menus->LastFlagMenu() : nullptr;
    // Until there is a flag menu there is nothing to point at, and the hints stay where they are.
    if (!menu) return;
    PointAt(_flagHint.Get(), menu->FlagButton());
    PointAt(_destroyFlagHint.Get(), menu->BreakFlagButton());
}

void UITutorialFlagMenu::PointAt(engine::GameObject* hint, const engine::Button* button) {
    // A hidden hint is skipped, so it is placed only once it has been switched on.
    if (!hint || !hint->activeSelf() || !button) return;
    auto* rect = hint->GetComponent<engine::RectTransform>();
    engine::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    const auto* target = button->gameObject().GetComponent<engine::RectTransform>();
    const engine::Transform* ringObject = hint->transform().Find(kRing);
    const auto* ring =
        ringObject ? ringObject->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!parent || !target || !ring) {
        // Both hints share this flag, so only the first gap is logged although the test is
        // repeated every frame.
        if (!_reportedNoRing)
            engine::Debug::LogError(engine::Format(
                "UITutorialFlagMenu on '{}': the hint '{}' has no {} to point with", name(),
                hint->name(), ring ? "parent rectangle" : "RectTransform child \"Ring\""));
        _reportedNoRing = true;
        return;
    }
    // Measured from the ring's centre, not the hint's, because the ring may sit anywhere inside
    // the hint. The ring is a child, so shifting the hint by this offset brings it onto the
    // button.
    const engine::Vector2 off = target->ScreenRect().center() - ring->ScreenRect().center();
    // The offset is in screen units while the anchored position is in the parent's, so it is
    // converted first. With a button centre at (300, 200), a ring centre at (260, 180) and a
    // parent drawn at twice its size, the offset (40, 20) becomes a move of (20, 10). Once the
    // ring is on the button the offset is zero and the hint stays put.
    rect->SetAnchoredPosition(rect->anchoredPosition() +
                              parent->LocalToScreen().Inverse().MultiplyVector(off));
}

void UITutorialFlagMenu::Awake() {
    // Overwrites whatever instance was set before; the check for a unique one is left to Start,
    // after this assignment.
    UniqueInstanceOf<UITutorialFlagMenu>() = this;
}

void UITutorialFlagMenu::Start() {
    CheckUniqueInstance(UniqueInstanceOf<UITutorialFlagMenu>(), this);
}

void UITutorialFlagMenu::OnDestroy() {
    ReleaseUniqueInstance(UniqueInstanceOf<UITutorialFlagMenu>(), this);
}

void UITutorialFlagMenu::Reflect(engine::TypeBuilder<UITutorialFlagMenu>& t) {
    t.Field("_flagHint", &UITutorialFlagMenu::_flagHint);
    t.Field("_destroyFlagHint", &UITutorialFlagMenu::_destroyFlagHint);
}

ENGINE_REGISTER_COMPONENT(UITutorialFlagMenu);

}  // namespace Quillon::Dunmere
