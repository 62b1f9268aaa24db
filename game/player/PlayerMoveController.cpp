/*
 * Drives the player as a table of state components, one of them current at a time. Awake fills the
 * table and enters Spawn; later switches go through SetCurrentState, which changes the flag, the
 * value, the component and the body's material together. Update gives the current state its frame
 * tick, while FixedUpdate handles contacts, runs the physics tick and then moves the body by the
 * velocity the state returns. States share speed, gravity, jump force and surface angle through
 * this object, so a value written by one is read by the next.
 */
#include "game/player/PlayerMoveController.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/player/PlayerCollisionManager.h"
#include "game/player/PlayerEffectManager.h"
#include "game/player/PlayerStateComponent.h"

namespace Quillon::Dunmere {

using States = PlayerMoveController::States;

// Names a state for the log messages of SetCurrentState.
const char* PlayerMoveController::StateName(States state) {
    switch (state) {
        case States::Spawn:
            return "Spawn";
        case States::Idle:
            return "Idle";
        case States::Move:
            return "Move";
        case States::Charge:
            return "Charge";
        case States::FloatingCharge:
            return "FloatingCharge";
        case States::Jump:
            return "Jump";
        case States::Landing:
            return "Landing";
        case States::Freeze:
            return "Freeze";
        case States::Dead:
            return "Dead";
    }
    // Reached only by a value outside the enum, such as one cast from an integer; every named
    // state returns above.
    return "unknown";
}

// Falls back to the component's own transform, so callers such as ApplyMotion can use the result
// without a null check.
engine::Transform* PlayerMoveController::Root() const {
    engine::Transform* root = _root.Get();
    return root ? root : &transform();
}

// The table has to be filled before the switch to Spawn, because SetCurrentState refuses a state
// it can't find there and the player would begin with no current component.
void PlayerMoveController::Awake() {
    BindCurrent(this);
    InitializeDictionary();
    SetCurrentState(States::Spawn);
}

// Only reports missing references and stops nothing: the methods that use the body, the root or
// the collision manager check for themselves and skip their work or fall back.
void PlayerMoveController::Start() {
    if (!_rigidbody)
        engine::Debug::LogError(
            engine::Format("PlayerMoveController on '{}' has no _rigidbody", name()));
    if (!_root)
        engine::Debug::LogError(
            engine::Format("PlayerMoveController on '{}' has no _root", name()));
    if (!_collisionManager)
        engine::Debug::LogError(engine::Format(
            "PlayerMoveController on '{}' has no _collisionManager; contacts are ignored", name()));
    if (!SourceBound())
        engine::Debug::LogError(
            "PlayerMoveController: no InputManager in the scene; the player gets no input");
}

void PlayerMoveController::OnDestroy() {
    ReleaseCurrent(this);
}

// The position in _moveStateObjectList is the state's value, so the list must follow the order of
// States: the object at index 5 serves Jump. Reordering either one alone would silently give
// states the wrong behaviour.
void PlayerMoveController::InitializeDictionary() {
    _stateDictionary.clear();
    for (int i = 0; i < static_cast<int>(_moveStateObjectList.size()); ++i) {
        engine::GameObject* object = _moveStateObjectList[i].Get();
        // The Dead slot may stand empty: nothing ever enters that state.
        if (!object) continue;
        if (auto* state = object->GetComponent<PlayerStateComponent>()) {
            _stateDictionary[static_cast<States>(i)] = state;
        } else {
            engine::Debug::LogError(engine::Format(
                "PlayerMoveController: state object '{}' at index {} carries no player state",
                object->name(), i));
        }
    }
}

// Looks up with find rather than the index operator, which would add an empty entry for an unknown
// state. Null means the state can't be entered.
PlayerStateComponent* PlayerMoveController::StateComponent(States state) const {
    auto it = _stateDictionary.find(state);
    return it == _stateDictionary.end() ? nullptr : it->second.Get();
}

// Switches only when the target has a component; otherwise the old state stays wholly in place and
// listeners hear nothing. Asking for the state that is already current isn't filtered out: it runs
// the whole change again.
void PlayerMoveController::SetCurrentState(States state) {
    PlayerStateComponent* next = StateComponent(state);
    if (!next) {
        // Switching to nothing would leave the player without motion or input.
        engine::Debug::LogError(
            engine::Format("PlayerMoveController: no state component for {}; staying in {}",
                           StateName(state), StateName(_states)));
        return;
    }
    // Listeners run before anything is written, so CurrentState() still gives the state being
    // left.
    ChangeStateAction.Invoke();
    // Written before SetAsCurrentState, so code run by the new state's entry already reads the new
    // value from CurrentState().
    _states = state;
    next->SetAsCurrentState();
    _currentState = next;
    SetFrictionByState(state);
}

// Spawn, Idle, Jump and Landing take the jumping material; Move, Charge, FloatingCharge, Freeze
// and Dead take the standard one. A new state gets the standard material unless it is added to the
// test.
void PlayerMoveController::SetFrictionByState(States state) {
    engine::Rigidbody2D* body = _rigidbody.Get();
    if (!body) return;
    bool jumping = state == States::Spawn || state == States::Idle || state == States::Jump ||
                   state == States::Landing;
    body->SetSharedMaterial(jumping ? _jumpingPhysicsMaterial.Get()
                                    : _standardPhysicsMaterial.Get());
}

// The lower bound applies from the first call: after ResetJumpForce has set 0, adding 0.5 gives 9
// with the default limits, not 0.5. Near the top, 21.8 plus 0.5 stops at 22.
void PlayerMoveController::IncreaseJumpForce(float force) {
    _jumpForce = engine::Mathf::Clamp(_jumpForce + force, _minJumpForce, _maxJumpForce);
}

void PlayerMoveController::ReverseMovement() {
    if (PlayerEffectManager* effects = _effectManager.Get()) effects->EmitReverseEffect();
    // Must read the speed before the sign flips. From 6 the flag becomes true and the speed -6;
    // the next call sees -6, clears the flag and restores 6. A speed of 0 leaves the flag false.
    _reverse = _moveSpeed > 0;
    _moveSpeed = -_moveSpeed;
}

void PlayerMoveController::Update() {
    // Only the state current when the frame tick begins reads this frame's input,
    // so one pulse never drives two transitions.
    if (PlayerStateComponent* state = _currentState.Get(); state && state->isActiveAndEnabled())
        state->RunFrameTick();
}

// One physics step of the player runs in this fixed order, whatever the order
// of the components in the template, so a replay always gives the same run:
//   1. the collision manager acts on what touched the player during the last
//      step (goal, death, portal or landing), which may switch the state;
//   2. the state that is current then runs its physics tick (surface angle,
//      speed ramp, landing timer, charging);
//   3. the state that is current then gives its velocity and the body moves.
void PlayerMoveController::FixedUpdate() {
    if (PlayerCollisionManager* contacts = _collisionManager.Get();
        contacts && contacts->isActiveAndEnabled())
        contacts->PhysicsTick();
    if (PlayerStateComponent* state = _currentState.Get(); state && state->isActiveAndEnabled())
        state->RunPhysicsTick();
    ApplyMotion();
}

// Despite its name, GetNextPosition supplies a velocity here, which StepDisplacement turns into a
// world offset. The target is that offset added to the root's position, so nothing carries over
// from earlier steps except what the state itself keeps.
void PlayerMoveController::ApplyMotion() {
    PlayerStateComponent* state = _currentState.Get();
    if (!state) return;
    engine::Vector2 step = StepDisplacement(state->GetNextPosition());
    engine::Vector2 from = Root()->position();
    MovePosition(from + step);
}

// Scales to one step first, then turns. With a 0.02 s step, a local (6, -1) becomes (0.12, -0.02),
// and at an angle of 180 the world move is (-0.12, 0.02): the player runs along a ceiling and is
// pressed up against it.
engine::Vector2 PlayerMoveController::StepDisplacement(engine::Vector2 localVelocity) const {
    return RotateDirection(localVelocity * engine::Time::fixedDeltaTime());
}

void PlayerMoveController::MovePosition(engine::Vector2 position) {
    if (engine::Rigidbody2D* body = _rigidbody.Get()) body->MovePosition(position);
}

engine::Vector2 PlayerMoveController::RotateDirection(engine::Vector2 direction) const {
    return engine::Vector2::Rotate(direction, _currentAngle);
}

// Binds fields and operations by their string names, so content that refers to a name depends on
// its spelling here. The double jump flags and _reverse aren't listed as fields; of these, the
// lock can be set through its operation.
void PlayerMoveController::Reflect(engine::TypeBuilder<PlayerMoveController>& t) {
    t.Field("_effectManager", &PlayerMoveController::_effectManager);
    t.Field("_rigidbody", &PlayerMoveController::_rigidbody);
    t.Field("_standardPhysicsMaterial", &PlayerMoveController::_standardPhysicsMaterial);
    t.Field("_jumpingPhysicsMaterial", &PlayerMoveController::_jumpingPhysicsMaterial);
    t.Field("_root", &PlayerMoveController::_root);
    t.Field("_moveSpeed", &PlayerMoveController::_moveSpeed);
    t.Field("_gravity", &PlayerMoveController::_gravity);
    t.Field("_minJumpForce", &PlayerMoveController::_minJumpForce);
    t.Field("_maxJumpForce", &PlayerMoveController::_maxJumpForce);
    t.Field("_jumpForce", &PlayerMoveController::_jumpForce);
    t.Field("_currentAngle", &PlayerMoveController::_currentAngle);
    t.Field("_moveStateObjectList", &PlayerMoveController::_moveStateObjectList);
    t.Field("_collisionManager", &PlayerMoveController::_collisionManager);
    t.Operation("SetCurrentState", &PlayerMoveController::SetCurrentState);
    t.Operation("SetRotateAngle", &PlayerMoveController::SetRotateAngle);
    t.Operation("SetCurrentAngle", &PlayerMoveController::SetCurrentAngle);
    t.Operation("SetCurrentMoveSpeed", &PlayerMoveController::SetCurrentMoveSpeed);
    t.Operation("SetDoubleJumpLock", &PlayerMoveController::SetDoubleJumpLock);
    t.Operation("ReverseMovement", &PlayerMoveController::ReverseMovement);
    t.Operation("ResetJumpForce", &PlayerMoveController::ResetJumpForce);
}

ENGINE_REGISTER_COMPONENT(PlayerMoveController);
// These numbers must stay equal to the values of States, which also index _moveStateObjectList.
ENGINE_REGISTER_ENUM(PlayerMoveController::States, {{"Spawn", 0},
                                                    {"Idle", 1},
                                                    {"Move", 2},
                                                    {"Charge", 3},
                                                    {"FloatingCharge", 4},
                                                    {"Jump", 5},
                                                    {"Landing", 6},
                                                    {"Freeze", 7},
                                                    {"Dead", 8}});

}  // namespace Quillon::Dunmere
