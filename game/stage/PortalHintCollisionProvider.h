// A trigger zone at a portal mouth that tells when the character comes in
// (true) and goes out (false).
#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class PortalHintCollisionProvider : public engine::Component {
public:
    engine::Action<bool> CollisionAction;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    static void Reflect(engine::TypeBuilder<PortalHintCollisionProvider>& t);
};

}  // namespace Quillon::Dunmere
