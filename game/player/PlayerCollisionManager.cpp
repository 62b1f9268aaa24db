/*
 * Turns contacts into flags, and flags into one outcome per physics step. Engine callbacks and the
 * ground scanner set the flags between steps; PhysicsTick then adds the level-area check, acts on
 * the flag of highest priority and clears them all. Reversal is the exception: it happens inside
 * the contact callback, guarded by a short cool-down and by the id of the last object touched.
 * Start must have subscribed to the controller and the scanner before ground contacts or the
 * landing cool-down can work.
 */
#include "game/player/PlayerCollisionManager.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/Camera.h"
#include "engine/services/Device.h"
#include "game/contracts/IPortal.h"
#include "game/player/PlayerGroundedScanner.h"
#include "game/player/PlayerInfoManager.h"
#include "game/player/PlayerMoveController.h"

namespace Quillon::Dunmere {

namespace {
// Seconds after a reversal during which further reverse colliders are ignored.
constexpr float kReverseCoolDown = 0.1f;
// How far inside the view's edge the death of a player that left it is shown:
// the burst's centre stays on screen with the character's width to spare.
constexpr float kDeathPlaceInset = 0.75f;

struct ViewBox {
    engine::Vector2 min, max;
    bool Contains(engine::Vector2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    engine::Vector2 ClampInside(engine::Vector2 p, float inset) const {
        // With an inset of 0.75 an axis from -9 to 9 allows -8.25 to 8.25. One only 1 long, from 0
        // to 1, would give the crossed limits 0.75 and 0.25, so the middle, 0.5, is returned
        // instead.
        auto clampAxis = [inset](float v, float lo, float hi) {
            lo += inset;
            hi -= inset;
            return lo <= hi ? engine::Mathf::Clamp(v, lo, hi) : (lo + hi) * 0.5f;
        };
        return {clampAxis(p.x, min.x, max.x), clampAxis(p.y, min.y, max.y)};
    }
};

// What the gameplay camera shows; without a camera (a bare test stage) the
// level area stands in for it.
ViewBox CurrentView(engine::Vector2 areaCenter, engine::Vector2 areaSize) {
    if (const engine::Camera* camera = engine::Camera::main()) {
        // The two opposite screen corners are taken as min and max as they come, which relies on a
        // camera that is not turned about its viewing axis.
        engine::Vector3 a = camera->ScreenToWorldPoint({0, 0, 0});
        engine::Vector3 b =
            camera->ScreenToWorldPoint({static_cast<float>(engine::Screen::width()),
                                        static_cast<float>(engine::Screen::height()), 0});
        return {{a.x, a.y}, {b.x, b.y}};
    }
    engine::Vector2 half{areaSize.x * 0.5f, areaSize.y * 0.5f};
    return {{areaCenter.x - half.x, areaCenter.y - half.y},
            {areaCenter.x + half.x, areaCenter.y + half.y}};
}
}  // namespace

void PlayerCollisionManager::Start() {
    if (PlayerMoveController* controller = _moveController.Get()) {
        // Every state change restarts the landing cool-down, so a ground contact reported just
        // after a jump is not taken for a landing.
        controller->ChangeStateAction.Add(this, &PlayerCollisionManager::ResetTimer);
    } else {
        engine::Debug::LogError(
            engine::Format("PlayerCollisionManager on '{}' has no _moveController", name()));
    }
    if (PlayerGroundedScanner* scanner = _grounedeScanner.Get()) {
        scanner->GroundedAction.Add(this, &PlayerCollisionManager::TriggeredGrounded);
    } else {
        engine::Debug::LogError(
            engine::Format("PlayerCollisionManager on '{}' has no _grounedeScanner", name()));
    }
    if (!_playerInfo)
        engine::Debug::LogError(
            engine::Format("PlayerCollisionManager on '{}' has no _playerInfo", name()));
}

void PlayerCollisionManager::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (engine::GameObject* other = collision.gameObject()) ContactBegan(*other);
}

void PlayerCollisionManager::OnTriggerEnter2D(engine::Collider2D& other) {
    ContactBegan(other.gameObject());
}

void PlayerCollisionManager::ContactBegan(engine::GameObject& other) {
    // The check has to run before the id is stored: TryReverse compares against the previous
    // contact, and would otherwise find each object equal to itself and never turn the player.
    CheckCollisionObject(other);
    _lastCollisionObjectID = other.GetInstanceID();
}

void PlayerCollisionManager::CheckCollisionObject(engine::GameObject& other) {
    if (other.CompareTag("DeathCollider")) {
        _triggeredDeadCollider = true;
    } else if (other.CompareTag("ReverseCollider")) {
        TryReverse(other);
    } else if (other.CompareTag("PortalCollider")) {
        RecordPortal(other);
    } else if (other.CompareTag("GoalCollider")) {
        _triggeredGoalCollider = true;
    }
}

void PlayerCollisionManager::TryReverse(engine::GameObject& other) {
    PlayerMoveController* controller = _moveController.Get();
    // The same collider cannot turn the player twice in a row. Any other contact in between,
    // tagged or not, replaces the stored id and frees it again, as does ResetLastObjectID.
    if (!controller || !_reversible || other.GetInstanceID() == _lastCollisionObjectID) return;
    if (controller->CurrentState() == PlayerMoveController::States::Spawn) return;
    // Lowered before the movement is reversed, so a contact raised during the reversal cannot turn
    // the player straight back.
    _reversible = false;
    StartSequence(CountReverseCoolDownTime());
    controller->ReverseMovement();
}

engine::Sequence PlayerCollisionManager::CountReverseCoolDownTime() {
    co_await engine::WaitForSeconds(kReverseCoolDown);
    _reversible = true;
}

void PlayerCollisionManager::RecordPortal(engine::GameObject& other) {
    for (const auto& component : other.components()) {
        if (dynamic_cast<IPortal*>(component.get()) && !component->isDestroyed()) {
            _triggeredPortalCollider = true;
            // Kept as a plain component and cast to IPortal again on use. If two portals are
            // touched in one step, the later one is used.
            _lastPortal = component.get();
            return;
        }
    }
    engine::Debug::LogError(
        engine::Format("'{}' is tagged PortalCollider but carries no Portal", other.name()));
}

void PlayerCollisionManager::PhysicsTick() {
    // The cap lies one second above the threshold, which stops the timer growing without end yet
    // keeps it past the cool-down. With a _coolDownTime of 0.1 it rests at 1.1.
    _coolDownTimer = engine::Mathf::Clamp(_coolDownTimer + engine::Time::fixedDeltaTime(), 0.0f,
                                          _coolDownTime + 1.0f);
    // Goes before UpdateTriggers, so leaving the area is acted on in the same step.
    CheckLevelArea();
    UpdateTriggers();
}

void PlayerCollisionManager::CheckLevelArea() {
    PlayerMoveController* controller = _moveController.Get();
    if (!controller) return;
    engine::Vector2 p = controller->Root()->position();
    // Needed before the death place is chosen below, which reads the exit position this call may
    // just have recorded.
    TraceViewExit(p);
    // Half the size on either side of the centre: with a width of 18.8 around 0, an x of 9.3 is
    // inside and 9.5 is out.
    bool outside = std::fabs(p.x - _levelAreaCenter.x) > _levelAreaSize.x * 0.5f ||
                   std::fabs(p.y - _levelAreaCenter.y) > _levelAreaSize.y * 0.5f;
    // One death per departure, as one death contact gives one death.
    if (outside && !_outsideLevelArea) {
        _triggeredDeadCollider = true;
        _diedOutsideLevelArea = true;
        ViewBox view = CurrentView(_levelAreaCenter, _levelAreaSize);
        // A player out of view dies where it crossed the view's edge; one still in view dies where
        // it is. Both are pulled inside by the inset.
        _deathPlace = view.ClampInside(_outsideView ? _viewExitPosition : p, kDeathPlaceInset);
    }
    // Not cleared with the other flags, since it has to last until the player is back inside;
    // otherwise each step outside would raise another death.
    _outsideLevelArea = outside;
}

void PlayerCollisionManager::TraceViewExit(engine::Vector2 position) {
    // The first tick outside is within one step of the edge it crossed; a
    // player that comes back into view starts the trace afresh.
    bool inView = CurrentView(_levelAreaCenter, _levelAreaSize).Contains(position);
    // Recorded only on the step that crosses the edge; later steps outside must not move it.
    if (!inView && !_outsideView) _viewExitPosition = position;
    _outsideView = !inView;
}

void PlayerCollisionManager::UpdateTriggers() {
    PlayerInfoManager* info = _playerInfo.Get();
    PlayerMoveController* controller = _moveController.Get();
    // Goal outranks death, so touching both in one step finishes the level. A lower contact is
    // dropped even when the higher one could not be carried out for want of a reference.
    if (_triggeredGoalCollider) {
        if (info) info->PlayerAtGoal();
    } else if (_triggeredDeadCollider) {
        if (info && _diedOutsideLevelArea) {
            info->PlayerDeadAt(_deathPlace);
        } else if (info) {
            info->PlayerDead();
        }
    } else if (_triggeredPortalCollider) {
        auto* portal = dynamic_cast<IPortal*>(_lastPortal.Get());
        if (portal && controller) portal->UsePortal(*controller);
    } else if (_triggeredGroundCollider && _coolDownTimer > _coolDownTime && controller &&
               controller->CurrentState() != PlayerMoveController::States::Charge) {
        GroundedAction.Invoke();
    }
    // What was not acted on is dropped, not carried over.
    ResetTriggeredRecord();
}

void PlayerCollisionManager::ResetTriggeredRecord() {
    _triggeredGoalCollider = false;
    _triggeredDeadCollider = false;
    _triggeredPortalCollider = false;
    _triggeredGroundCollider = false;
    _diedOutsideLevelArea = false;
}

void PlayerCollisionManager::Reflect(engine::TypeBuilder<PlayerCollisionManager>& t) {
    t.Field("_playerInfo", &PlayerCollisionManager::_playerInfo);
    t.Field("_moveController", &PlayerCollisionManager::_moveController);
    t.Field("_grounedeScanner", &PlayerCollisionManager::_grounedeScanner);
    t.Field("_coolDownTime", &PlayerCollisionManager::_coolDownTime);
    t.Field("_levelAreaCenter", &PlayerCollisionManager::_levelAreaCenter);
    t.Field("_levelAreaSize", &PlayerCollisionManager::_levelAreaSize);
    t.Operation("ResetLastObjectID", &PlayerCollisionManager::ResetLastObjectID);
}

ENGINE_REGISTER_COMPONENT(PlayerCollisionManager);

}  // namespace Quillon::Dunmere
