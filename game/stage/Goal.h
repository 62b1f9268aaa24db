// The level's goal: it goes (reason Used) when the character touches it. The
// level ends through the player's own goal contact, not here.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "game/stage/DestroyableObject.h"

namespace Quillon::Dunmere {

class Goal : public engine::Component {
public:
    // Solid or trigger: the goal reacts to either kind of contact.
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Reflect(engine::TypeBuilder<Goal>& t);

private:
    void Use();

    engine::Ref<DestroyableObject> _destroyTarget;
};

}  // namespace Quillon::Dunmere
