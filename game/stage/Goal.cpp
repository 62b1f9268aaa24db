/*
 * Both kinds of contact end in Use, which removes the assigned target with the reason Used; what
 * touched the goal is not checked here.
 */
#include "game/stage/Goal.h"

#include "engine/core/Log.h"

namespace Quillon::Dunmere {

void Goal::OnCollisionEnter2D(const engine::Collision2D&) {
    Use();
}

void Goal::OnTriggerEnter2D(engine::Collider2D&) {
    Use();
}

// Further contacts may call this again; DestroyObject ignores a target that is already destroyed.
void Goal::Use() {
    if (DestroyableObject* target = _destroyTarget.Get())
        target->DestroyObject(DestroyableObject::DestroyType::Used);
    else
        engine::Debug::LogError("Goal on '" + name() + "' has no _destroyTarget to remove");
}

void Goal::Reflect(engine::TypeBuilder<Goal>& t) {
    t.Field("_destroyTarget", &Goal::_destroyTarget);
}

ENGINE_REGISTER_COMPONENT(Goal);

}  // namespace Quillon::Dunmere
