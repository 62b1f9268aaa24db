// The common way to remove a stage object while telling listeners why it
// goes: used up, timed out, died with the player, or anything else.
#pragma once

#include <cstdint>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class DestroyableObject : public engine::Component {
public:
    enum class DestroyType : int32_t { Other = 0, Time = 1, Dead = 2, Used = 3 };

    // Told the reason just before the object goes.
    engine::Action<DestroyType> DestroyAction;

    // Tells the listeners, then destroys this component's object. An object
    // already on its way out is left alone, so no reason is told twice.
    void DestroyObject(DestroyType destroyType);

    static void Reflect(engine::TypeBuilder<DestroyableObject>& t);
};

}  // namespace Quillon::Dunmere
