/*
 * Announces the reason for a removal to the listeners and then destroys the object, in that order,
 * so listeners can still read its place.
 */
#include "game/stage/DestroyableObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Quillon::Dunmere {

void DestroyableObject::DestroyObject(DestroyType destroyType) {
    if (isDestroyed() || gameObject().isDestroyed()) return;
    DestroyAction.Invoke(destroyType);
    engine::Destroy(&gameObject());
}

void DestroyableObject::Reflect(engine::TypeBuilder<DestroyableObject>& t) {
    t.Operation("DestroyObject", &DestroyableObject::DestroyObject);
}

ENGINE_REGISTER_COMPONENT(DestroyableObject);
// These names and numbers repeat the enum in the header and must change with it.
ENGINE_REGISTER_ENUM(DestroyableObject::DestroyType,
                     {{"Other", 0}, {"Time", 1}, {"Dead", 2}, {"Used", 3}});

}  // namespace Quillon::Dunmere
