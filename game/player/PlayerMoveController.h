// Owns the player's movement state machine: the table from state value to
// state component, state switches, the movement parameters the states share,
// and the move of the rigid body in every physics step. It is handed the
// frame's input and its states read it from here.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "game/contracts/IPlayerInputReceiver.h"

namespace engine {
class PhysicsMaterial2D;
class Rigidbody2D;
}  // namespace engine

namespace Quillon::Dunmere {

class IPlayerMoveState;
class PlayerCollisionManager;
class PlayerEffectManager;
class PlayerStateComponent;

class PlayerMoveController : public engine::Component, public IPlayerInputReceiver {
public:
    // The values are the keys of _stateDictionary; each is written out, so moving a name within
    // the list does not change its number.
    enum class States : int32_t {
        Spawn = 0,
        Idle = 1,
        Move = 2,
        Charge = 3,
        FloatingCharge = 4,
        Jump = 5,
        Landing = 6,
        Freeze = 7,
        Dead = 8,
    };
    static const char* StateName(States state);

    // Invoked at the start of every state change.
    engine::Action<> ChangeStateAction;

    engine::Rigidbody2D* PlayerRigidbody() const { return _rigidbody.Get(); }
    engine::Transform* Root() const;
    float MoveSpeed() const { return _moveSpeed; }
    float Gravity() const { return _gravity; }
    bool CanDoubleJump() const { return _canDoubleJump && !_doubleJumpLock; }
    void SetCanDoubleJump(bool value) { _canDoubleJump = value; }
    bool DoubleJumpLock() const { return _doubleJumpLock; }
    void SetDoubleJumpLock(bool value) { _doubleJumpLock = value; }
    float MinJumpForce() const { return _minJumpForce; }
    float MaxJumpForce() const { return _maxJumpForce; }
    float JumpForce() const { return _jumpForce; }
    float CurrentAngle() const { return _currentAngle; }
    States CurrentState() const { return _states; }
    // In either charge state, on a surface or in the air.
    bool Charging() const { return _states == States::Charge || _states == States::FloatingCharge; }
    bool Reverse() const { return _reverse; }
    // The input as last handed over; all false while no source has published any.
    const PlayerInput& Input() const { return _input; }
    void ReceiveInput(const PlayerInput& input) override { _input = input; }

    // The world move of one physics step at a local velocity, turned by the current
    // angle: how every state's motion reaches the body.
    engine::Vector2 StepDisplacement(engine::Vector2 localVelocity) const;

    // ChangeStateAction has to fire before the new state is made current: each started state
    // component clears its flag on it, so firing it afterwards would wipe the flag just set and
    // leave no state ticking.
    void SetCurrentState(States state);
    // Two names for the same write of the current angle; content and callers use both.
    void SetRotateAngle(float angle) { _currentAngle = angle; }
    void SetCurrentAngle(float value) { _currentAngle = value; }
    // The run multiplies this by its own 0 to 1 rate, so a new speed applies from its next
    // velocity without restarting the acceleration.
    void SetCurrentMoveSpeed(float moveSpeed) { _moveSpeed = moveSpeed; }
    void IncreaseJumpForce(float force);
    // Drops to 0, which is below _minJumpForce, rather than to that minimum.
    void ResetJumpForce() { _jumpForce = 0; }
    void ReverseMovement();

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<PlayerMoveController>& t);

private:
    void InitializeDictionary();
    PlayerStateComponent* StateComponent(States state) const;
    void MovePosition(engine::Vector2 position);
    engine::Vector2 RotateDirection(engine::Vector2 direction) const;
    void SetFrictionByState(States state);
    void ApplyMotion();

    engine::Ref<PlayerEffectManager> _effectManager;
    engine::Ref<engine::Rigidbody2D> _rigidbody;
    engine::Ref<engine::PhysicsMaterial2D> _standardPhysicsMaterial;
    engine::Ref<engine::PhysicsMaterial2D> _jumpingPhysicsMaterial;
    engine::Ref<engine::Transform> _root;
    float _moveSpeed = 6.0f;
    float _gravity = 50.0f;
    bool _canDoubleJump = true;
    bool _doubleJumpLock = false;
    float _minJumpForce = 9.0f;
    float _maxJumpForce = 22.0f;
    float _jumpForce = 0.0f;
    float _currentAngle = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> _moveStateObjectList;
    std::map<States, engine::Ref<PlayerStateComponent>> _stateDictionary;
    engine::Ref<PlayerStateComponent> _currentState;
    // The current state's value, one state despite the plural name.
    States _states = States::Spawn;
    bool _reverse = false;
    engine::Ref<PlayerCollisionManager> _collisionManager;
    PlayerInput _input;
};

}  // namespace Quillon::Dunmere
