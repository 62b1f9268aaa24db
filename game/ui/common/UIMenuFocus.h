// Which menu takes the keys' focus when: a menu's focus group acts only while
// its animator rests in the menu's standby state, as its back key does.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/ui/FocusGroup.h"

namespace Quillon::Dunmere {

class UIMenuFocus : public engine::Component {
public:
    void OnEnable() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<UIMenuFocus>& t);

private:
    bool Resting() const;

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::FocusGroup> _focusGroup;
    std::string _standbyState;
    bool _reported = false;
};

}  // namespace Quillon::Dunmere
