/*
 * Moves a rigidbody by the displacement of a target transform on each physics tick. Start takes
 * the first position sample; FixedUpdate then shifts the samples along and applies the difference
 * between them. SetRigidBody and SetTarget have to be called before Start, because the first
 * sample is read from the target there.
 */
#include "game/tutorial/TutorialRigidbodySyncTargetMovement.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Quillon::Dunmere {

engine::Vector2 TutorialRigidbodySyncTargetMovement::TargetPosition() const {
    const engine::Transform* target = _targetTransform.Get();
    return target ? engine::Vector2(target->position()) : _currentPosition;
}

void TutorialRigidbodySyncTargetMovement::Start() {
    _previousPosition = _currentPosition = TargetPosition();
}

void TutorialRigidbodySyncTargetMovement::FixedUpdate() {
    engine::Rigidbody2D* body = _rigidbody2D.Get();
    if (!body || !_targetTransform) {
        if (!_reportedMissing)
            engine::Debug::LogError(engine::Format(
                "TutorialRigidbodySyncTargetMovement on '{}' has no {}; it carries nothing", name(),
                body ? "_targetTransform" : "_rigidbody2D"));
        _reportedMissing = true;
        return;
    }
    // The difference is taken before the new sample is read. With the tile at x = 0 in Start, then
    // 1, 3 and 3 on the next ticks, the body is moved by 0, 1 and 2.
    _deltaPosition = _currentPosition - _previousPosition;
    _previousPosition = _currentPosition;
    _currentPosition = TargetPosition();
    // Added to where the step takes the body already, so the character's own
    // run along the tile and the tile's carry both count.
    body->MovePosition(body->nextPosition() + _deltaPosition);
}

void TutorialRigidbodySyncTargetMovement::Reflect(
    engine::TypeBuilder<TutorialRigidbodySyncTargetMovement>& t) {
    t.Field("_rigidbody2D", &TutorialRigidbodySyncTargetMovement::_rigidbody2D);
    t.Field("_targetTransform", &TutorialRigidbodySyncTargetMovement::_targetTransform);
}

ENGINE_REGISTER_COMPONENT(TutorialRigidbodySyncTargetMovement);

}  // namespace Quillon::Dunmere
