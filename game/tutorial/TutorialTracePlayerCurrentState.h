// Step trigger of the earlier tutorial controller: the next panel once the
// character has come to rest in Idle.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class TutorialController_Old;

class TutorialTracePlayerCurrentState : public engine::Component {
public:
    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<TutorialTracePlayerCurrentState>& t);

private:
    engine::Ref<TutorialController_Old> _tutorialController;
};

}  // namespace Quillon::Dunmere
