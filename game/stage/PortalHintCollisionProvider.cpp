/*
 * Turns trigger enters and exits into true and false reports for its listeners, keeping no state
 * of its own.
 */
#include "game/stage/PortalHintCollisionProvider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace Quillon::Dunmere {

namespace {
// Compared with the tag of the collider's own object, so a collider on an untagged child is
// ignored.
constexpr const char* kPlayerTag = "Player";
}

void PortalHintCollisionProvider::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag(kPlayerTag)) CollisionAction.Invoke(true);
}

void PortalHintCollisionProvider::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag(kPlayerTag)) CollisionAction.Invoke(false);
}

void PortalHintCollisionProvider::Reflect(engine::TypeBuilder<PortalHintCollisionProvider>&) {}

ENGINE_REGISTER_COMPONENT(PortalHintCollisionProvider);

}  // namespace Quillon::Dunmere
