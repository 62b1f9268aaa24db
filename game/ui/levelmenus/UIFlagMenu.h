// The small menu that opens after a cancelled charge, where the finger let go:
// plant a checkpoint flag or break the planted one. It closes itself as soon as
// the player leaves Idle or is gone, and its closing animation removes it.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace Quillon::Dunmere {

class UIFlagMenu : public engine::Component {
public:
    // Where the menu's top edge sits below its upper anchor on notched screens.
    static constexpr float NotchedTopOffset = -126.72f;
    // Design pixels kept between the menu and the edge of what the device leaves free.
    static constexpr float ScreenMargin = 16.0f;

    // Centres the menu on `finger` (screen pixels, y up), moved only as far as it takes
    // to stand whole inside the screen's safe area; the notch offset then no longer applies.
    void PlaceAt(engine::Vector2 finger);

    void PressFlagButton();
    void PressBreakFlagButton();
    // Called by the end of the closing animation.
    void DestroyFlagMenu();

    bool Ending() const { return _ending; }
    engine::Button* FlagButton() const { return _flagButton.Get(); }
    engine::Button* BreakFlagButton() const { return _breakFlagButton.Get(); }

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<UIFlagMenu>& t);

private:
    bool PlayerStillIdle() const;
    void UpdateButtons();

    bool _ending = false;
    bool _placed = false;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Button> _flagButton;
    engine::Ref<engine::Button> _breakFlagButton;
};

}  // namespace Quillon::Dunmere
