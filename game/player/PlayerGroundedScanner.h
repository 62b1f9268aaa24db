// Tells the collision manager that the player touches ground: every contact
// with an object on the ground layer, when it begins and while it lasts.
#pragma once

#include <string>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class PlayerMoveController;

class PlayerGroundedScanner : public engine::Component {
public:
    // Invoked on each contact with the ground layer.
    engine::Action<> GroundedAction;

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;

    static void Reflect(engine::TypeBuilder<PlayerGroundedScanner>& t);

private:
    void CheckGround(const engine::Collision2D& collision);

    engine::Ref<PlayerMoveController> _moveController;
    std::string _layerName = "Ground";
    int _groundLayer = -1;
};

}  // namespace Quillon::Dunmere
