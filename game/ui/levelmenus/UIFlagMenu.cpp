/*
 * Runs one flag menu from placement to removal. PlaceAt may centre it on a screen point; otherwise
 * Start adjusts its top edge for notched screens. Every Update checks that the player is still
 * idle and refreshes both buttons, whose presses go to FlagManager. Once the player is not idle,
 * the end trigger is set a single time, and the animation is expected to call DestroyFlagMenu.
 */
#include "game/ui/levelmenus/UIFlagMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/Device.h"
#include "engine/services/UsageEvents.h"
#include "game/level/FlagManager.h"
#include "game/level/GameCore.h"
#include "game/level/GamePlayCameraSettingsController.h"
#include "game/player/PlayerInfoManager.h"
#include "game/player/PlayerMoveController.h"
#include "game/ui/common/MenuAnimatorNames.h"
#include "game/ui/levelmenus/UIGameMenuManager.h"

namespace Quillon::Dunmere {

namespace {
constexpr const char* kUseFlagEvent = "UseFlag";

// The screen, less the edges the device keeps and `margin` pixels, y up.
engine::Rect FreeScreenArea(float margin) {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const engine::SafeAreaInsets kept = GamePlayCameraSettingsController::ReservedEdges(w, h);
    const float left = static_cast<float>(kept.left) + margin;
    const float bottom = static_cast<float>(kept.bottom) + margin;
    // The last two values are width and height, not the far corner. On a screen 1000 wide with 40
    // kept on both sides and a margin of 16, left is 56 and the width is 1000 - 40 - 16 - 56 =
    // 888.
    return {left, bottom, w - static_cast<float>(kept.right) - margin - left,
            h - static_cast<float>(kept.top) - margin - bottom};
}
}  // namespace

void UIFlagMenu::PressFlagButton() {
    FlagManager* flags = FlagManager::Instance();
    if (!flags) {
        engine::Debug::LogError(engine::Format(
            "UIFlagMenu on '{}': no FlagManager in the scene to plant a flag", name()));
        return;
    }
    flags->SetFlag();
    // Reached only when a FlagManager took the call, so a press without one is not counted as a
    // use.
    engine::UsageEvents::Custom(kUseFlagEvent);
}

void UIFlagMenu::PressBreakFlagButton() {
    if (FlagManager* flags = FlagManager::Instance()) {
        flags->ClearFlag();
        return;
    }
    engine::Debug::LogError(
        engine::Format("UIFlagMenu on '{}': no FlagManager in the scene to break a flag", name()));
}

void UIFlagMenu::DestroyFlagMenu() {
    engine::Destroy(&gameObject());
}

void UIFlagMenu::PlaceAt(engine::Vector2 finger) {
    engine::RectTransform* rect = _rectTransform.Get();
    engine::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    if (!parent) {
        engine::Debug::LogError(engine::Format(
            "UIFlagMenu on '{}' has no {} to place it at the finger; it keeps its place", name(),
            rect ? "parent rectangle" : "_rectTransform"));
        return;
    }
    // Set only once the placement can go ahead: Start then leaves the position alone, while a
    // failed attempt still gets the notch offset.
    _placed = true;
    const engine::Matrix2D toScreen = parent->LocalToScreen();
    // The root of the determinant's size is the mean scale from parent units to pixels, whatever
    // the rotation or mirroring. At scale 2 a menu 100 units wide has a half width of 100 pixels,
    // and the margin of 16 becomes 32.
    const float scale = std::sqrt(std::fabs(toScreen.a * toScreen.d - toScreen.b * toScreen.c));
    const engine::Vector2 half = rect->rect().size() * (0.5f * scale);
    const engine::Rect free = FreeScreenArea(ScreenMargin * scale);
    // Along an axis where the menu is larger than what is free, it sits in the middle.
    auto fit = [](float at, float low, float high, float halfSize) {
        // This case must come first, because std::clamp is undefined when its lower bound exceeds
        // the upper. With 0 to 1000 free and a half size of 100, a finger at 30 gives 100; with
        // only 150 free the result is 75.
        if (high - low < 2 * halfSize) return (low + high) * 0.5f;
        return std::clamp(at, low + halfSize, high - halfSize);
    };
    const engine::Vector2 centre{fit(finger.x, free.xMin(), free.xMax(), half.x),
                                 fit(finger.y, free.yMin(), free.yMax(), half.y)};
    // With the pivot in the middle, the pivot position set below is the menu's centre. That centre
    // was worked out in screen pixels, so it goes back through the inverse into the parent's
    // space.
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetLocalPivotPosition(toScreen.Inverse().MultiplyPoint(centre));
}

void UIFlagMenu::Start() {
    engine::RectTransform* rect = _rectTransform.Get();
    if (_placed || !rect || !UIGameMenuManager::UsesNotchedLayout()) return;
    // Only the top edge moves; the right-hand offset is written back unchanged.
    rect->SetOffsetMax({rect->offsetMax().x, NotchedTopOffset});
}

bool UIFlagMenu::PlayerStillIdle() const {
    const GameCore* core = GameCore::Instance();
    if (!core)
        engine::Debug::LogError(engine::Format(
            "UIFlagMenu on '{}': no GameCore in the scene to watch the player", name()));
    // No GameCore or no player counts as not idle, so the menu closes rather than staying open
    // with nobody to watch.
    const PlayerInfoManager* player = core ? core->CurrentPlayerInfo() : nullptr;
    return player && player->CurrentState() == PlayerMoveController::States::Idle;
}

void UIFlagMenu::UpdateButtons() {
    const engine::Animator* animator = _animator.Get();
    // Both buttons work only in the standby state, so presses during the opening or closing
    // animation have no effect. Planting also needs a flag left, and breaking needs one planted.
    const bool standby =
        animator && animator->GetCurrentAnimatorStateInfo(0).IsTag(MenuAnimatorNames::Tag::Standby);
    const FlagManager* flags = FlagManager::Instance();
    if (engine::Button* button = _flagButton.Get())
        button->SetInteractable(standby && flags && flags->FlagCount() > 0);
    if (engine::Button* button = _breakFlagButton.Get())
        button->SetInteractable(standby && flags && flags->Flagging());
}

void UIFlagMenu::Update() {
    if (!_ending && !PlayerStillIdle()) {
        // Never reset, so a player who returns to Idle does not stop the closing, and neither the
        // trigger nor the GameCore error is repeated every frame.
        _ending = true;
        if (engine::Animator* animator = _animator.Get())
            animator->SetTrigger(MenuAnimatorNames::Trigger::EndTrigger);
        else {
            // Without its animation nothing would ever close it.
            engine::Debug::LogError(
                engine::Format("UIFlagMenu on '{}': no _animator to close with; removed", name()));
            DestroyFlagMenu();
        }
    }
    UpdateButtons();
}

void UIFlagMenu::Reflect(engine::TypeBuilder<UIFlagMenu>& t) {
    t.Field("_animator", &UIFlagMenu::_animator);
    t.Field("_rectTransform", &UIFlagMenu::_rectTransform);
    t.Field("_flagButton", &UIFlagMenu::_flagButton);
    t.Field("_breakFlagButton", &UIFlagMenu::_breakFlagButton);
    t.Operation("PressFlagButton", &UIFlagMenu::PressFlagButton);
    t.Operation("PressBreakFlagButton", &UIFlagMenu::PressBreakFlagButton);
    t.Operation("DestroyFlagMenu", &UIFlagMenu::DestroyFlagMenu);
}

ENGINE_REGISTER_COMPONENT(UIFlagMenu);

}  // namespace Quillon::Dunmere
