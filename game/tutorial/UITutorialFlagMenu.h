// The two hints that point at the flag menu's buttons, planting and breaking,
// switched by the step objects' hint callers; each follows its button wherever
// the menu opened. One per tutorial scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"
#include "game/common/UniqueInstance.h"

namespace Quillon::Dunmere {

class UITutorialFlagMenu : public engine::Component {
public:
    static UITutorialFlagMenu* Instance() { return UniqueInstanceOf<UITutorialFlagMenu>(); }

    // isFlagHint picks the planting hint, otherwise the breaking hint.
    void SetFlagHintActivate(bool isFlagHint, bool value);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<UITutorialFlagMenu>& t);

private:
    // Moves `hint` so its ring sits on `button`.
    void PointAt(engine::GameObject* hint, const engine::Button* button);

    engine::Ref<engine::GameObject> _flagHint;
    engine::Ref<engine::GameObject> _destroyFlagHint;
    bool _reportedNoRing = false;
};

}  // namespace Quillon::Dunmere
