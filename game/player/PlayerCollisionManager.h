// Decides what the player's contacts mean. Reverse colliders turn the player
// at once; goal, death, portal and ground contacts are recorded as they come
// and the physics tick acts on at most one of them, in that priority. Leaving
// the level area counts as a death, shown where the player left the view.
#pragma once

#include <cstdint>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class IPortal;
class PlayerGroundedScanner;
class PlayerInfoManager;
class PlayerMoveController;

class PlayerCollisionManager : public engine::Component {
public:
    // Invoked when a ground contact is honoured.
    engine::Action<> GroundedAction;

    void ResetLastObjectID() { _lastCollisionObjectID = 0; }
    int32_t LastCollisionObjectID() const { return _lastCollisionObjectID; }
    bool Reversible() const { return _reversible; }

    // Run by the move controller first in each of its physics steps.
    void PhysicsTick();

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Reflect(engine::TypeBuilder<PlayerCollisionManager>& t);

private:
    void ContactBegan(engine::GameObject& other);
    void CheckCollisionObject(engine::GameObject& other);
    void TryReverse(engine::GameObject& other);
    void RecordPortal(engine::GameObject& other);
    void CheckLevelArea();
    void TraceViewExit(engine::Vector2 position);
    void UpdateTriggers();
    void ResetTriggeredRecord();
    void ResetTimer() { _coolDownTimer = 0; }
    void TriggeredGrounded() { _triggeredGroundCollider = true; }
    engine::Sequence CountReverseCoolDownTime();

    engine::Ref<PlayerInfoManager> _playerInfo;
    engine::Ref<PlayerMoveController> _moveController;
    engine::Ref<PlayerGroundedScanner> _grounedeScanner;
    bool _triggeredGoalCollider = false;
    bool _triggeredDeadCollider = false;
    bool _triggeredPortalCollider = false;
    bool _triggeredGroundCollider = false;
    int32_t _lastCollisionObjectID = 0;
    engine::Ref<engine::Component> _lastPortal;
    float _coolDownTime = 0.1f;
    float _coolDownTimer = 0.0f;
    bool _reversible = true;
    // The box the player must stay in, centred on the level's origin: the 18
    // by 32 level and a little under half the player's width around it. A
    // player brushing the level's edge lives; one that slipped out through a
    // gap and runs round the outside of the edge (its centre half a unit
    // beyond it) is out, instead of circling the level unseen.
    engine::Vector2 _levelAreaCenter{0, 0};
    engine::Vector2 _levelAreaSize{18.8f, 32.8f};
    bool _outsideLevelArea = false;
    // Where the player last crossed out of the camera's view, while it is out
    // of it; the death for leaving the area is shown there, not off screen.
    bool _outsideView = false;
    engine::Vector2 _viewExitPosition{0, 0};
    bool _diedOutsideLevelArea = false;
    engine::Vector2 _deathPlace{0, 0};
};

}  // namespace Quillon::Dunmere
