// The two hints that point at the flag menu's buttons, planting and breaking,
// switched by the step objects' hint callers. One per tutorial scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class UITutorialFlagMenu : public engine::Component {
public:
    static UITutorialFlagMenu* Instance() { return _uniqueInstance; }

    // isFlagHint picks the planting hint, otherwise the breaking hint.
    void SetFlagHintActivate(bool isFlagHint, bool value);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<UITutorialFlagMenu>& t);

private:
    static inline UITutorialFlagMenu* _uniqueInstance = nullptr;
    engine::Ref<engine::GameObject> _flagHint;
    engine::Ref<engine::GameObject> _destroyFlagHint;
};

}  // namespace Quillon::Dunmere
