/*
 * Reflects a material's friction and bounciness with their allowed ranges and registers it as an
 * asset type.
 */
#include "engine/physics/PhysicsMaterial2D.h"

namespace engine {

void PhysicsMaterial2D::Reflect(TypeBuilder<PhysicsMaterial2D>& t) {
    t.Field("_friction", &PhysicsMaterial2D::_friction, {0, 1000});
    t.Field("_bounciness", &PhysicsMaterial2D::_bounciness, {0, 100});
}

ENGINE_REGISTER_ASSET(PhysicsMaterial2D);

}  // namespace engine
