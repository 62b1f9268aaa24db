// An icon on a flag-menu button that eases towards the look of its button:
// bright when usable, dim when not, clear while the menu closes.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Quillon::Dunmere {

class UIFlagButtonIcon : public engine::Component {
public:
    // How fast the icon closes on its target colour, per second of game time.
    static constexpr float EaseRate = 8.0f;

    void Update() override;

    static void Reflect(engine::TypeBuilder<UIFlagButtonIcon>& t);

private:
    engine::Color TargetColor() const;

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _icon;
    engine::Color _activeColor = engine::Color::white();
    engine::Color _deactiveColor{1, 1, 1, 0.35f};
    engine::Color _clearColor = engine::Color::clear();
};

}  // namespace Quillon::Dunmere
