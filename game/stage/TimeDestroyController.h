// Removes its target a fixed time (scaled) after first activation, with the
// reason Time; effects use it to clear themselves away.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "game/stage/DestroyableObject.h"

namespace Quillon::Dunmere {

class TimeDestroyController : public engine::Component {
public:
    void Start() override;

    static void Reflect(engine::TypeBuilder<TimeDestroyController>& t);

private:
    void TimeDestroy();

    engine::Ref<DestroyableObject> _target;
    float _time = 1.0f;
};

}  // namespace Quillon::Dunmere
