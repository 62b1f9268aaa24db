// A collectable: the character entering its trigger earns 10 points and a
// gain effect, and the orb goes with the reason Used.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "game/stage/DestroyableObject.h"

namespace Quillon::Dunmere {

class Orb : public engine::Component {
public:
    static constexpr int kScore = 10;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Reflect(engine::TypeBuilder<Orb>& t);

private:
    engine::Ref<DestroyableObject> _destroyTarget;
    bool _taken = false;
};

}  // namespace Quillon::Dunmere
