// The rider: carries the character's body along with a moving tile by the tile's
// displacement, one physics tick behind it; added at run time for one ride.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Rigidbody2D.h"

namespace Quillon::Dunmere {

class TutorialRigidbodySyncTargetMovement : public engine::Component {
public:
    void SetRigidBody(engine::Rigidbody2D* body) { _rigidbody2D = body; }
    void SetTarget(engine::Transform* target) { _targetTransform = target; }

    void Start() override;
    void FixedUpdate() override;

    static void Reflect(engine::TypeBuilder<TutorialRigidbodySyncTargetMovement>& t);

private:
    engine::Vector2 TargetPosition() const;

    engine::Ref<engine::Rigidbody2D> _rigidbody2D;
    engine::Ref<engine::Transform> _targetTransform;
    engine::Vector2 _previousPosition;
    engine::Vector2 _currentPosition;
    engine::Vector2 _deltaPosition;
    bool _reportedMissing = false;
};

}  // namespace Quillon::Dunmere
