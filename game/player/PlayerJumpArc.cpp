/*
 * Simulates the pending jump each frame of a charge and draws the result. Start decides once
 * whether the assist is on; LateUpdate then either clears the line or runs Predict followed by
 * Draw. That order matters, because Predict fills _path and _stopsAtSolid and Draw reads both to
 * place the dots and the end marker. The dots are created at the first draw, then moved and
 * toggled rather than spawned again.
 */
#include "game/player/PlayerJumpArc.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/GameSettingsDataHolder.h"
#include "game/player/PlayerJumpState.h"
#include "game/player/PlayerMoveController.h"

namespace Quillon::Dunmere {

void PlayerJumpArc::Start() {
    // The setting changes only in the main menu, so a player reads it once.
    const GameSettingsDataHolder* settings = _gameSettings.Get();
    _on = settings && settings->JumpArc();
    if (!settings)
        engine::Debug::LogError(engine::Format(
            "PlayerJumpArc on '{}' has no _gameSettings; the jump arc stays off", name()));
    // _bodyCollider and _endMarker are left out of this check because the arc works without them:
    // the flight then meets no solid, or its end goes unmarked.
    if (_on && (!_moveController || !_jumpState || !_dot)) {
        engine::Debug::LogError(engine::Format(
            "PlayerJumpArc on '{}' lacks _moveController, _jumpState or _dot; no arc is shown",
            name()));
        _on = false;
    }
    // Also switches off an end marker that the scene left active.
    Hide();
}

void PlayerJumpArc::LateUpdate() {
    const PlayerMoveController* controller = _moveController.Get();
    const PlayerJumpState* jump = _jumpState.Get();
    if (!_on || !controller || !jump || !controller->Charging()) {
        // The path is tested as well as the dot count: a solid met in the first step leaves one
        // point and no dots, yet the marker is showing.
        if (!_path.empty() || _shownDots > 0) Hide();
        return;
    }
    Predict(*controller, *jump);
    Draw();
}

// Flies up to _steps physics steps on a local copy of the fall speed, so predicting does not
// disturb the real jump. Each step's velocity is in the player's local frame, and StepDisplacement
// turns it into a move in the world.
void PlayerJumpArc::Predict(const PlayerMoveController& controller, const PlayerJumpState& jump) {
    _path.clear();
    _stopsAtSolid = false;
    const engine::CircleCollider2D* body = _bodyCollider.Get();
    const float radius = body ? body->radius() : 0.0f;
    // The flight the jump's entry would start now: the charged force as its rising
    // speed, in the frame the charge snapped to an axis.
    float fallSpeed = PlayerJumpState::LaunchFallSpeed(controller.JumpForce());
    engine::Vector2 at = controller.Root()->position();
    for (int i = 0; i < _steps; ++i) {
        engine::Vector2 velocity = PlayerJumpState::FlightStep(
            fallSpeed, controller.MoveSpeed(), controller.Gravity(), jump.MaxFallSpeed());
        engine::Vector2 move = controller.StepDisplacement(velocity);
        float free = body ? FreeDistance(at, move, radius) : -1.0f;
        // Zero is a stop too: the circle already touches a surface it is heading into. For a step
        // of 0.3 with a solid after 0.1, the last point lies 0.1 along the step.
        if (free >= 0) {
            _path.push_back(at + move.Normalized() * free);
            _stopsAtSolid = true;
            return;
        }
        at = at + move;
        _path.push_back(at);
    }
}

// Returns the distance of the first hit that counts, and so relies on the cast listing hits from
// near to far.
float PlayerJumpArc::FreeDistance(engine::Vector2 from, engine::Vector2 move, float radius) const {
    const float length = move.magnitude();
    // A step without length has no direction, and dividing by it below would spoil the cast.
    if (length <= 0) return -1.0f;
    const engine::Vector2 direction = move / length;
    for (const engine::RaycastHit2D& hit :
         engine::Physics2D::CircleCastAll(from, radius, direction, length, _solidLayers)) {
        if (!hit.Collider || hit.Collider->isTrigger()) continue;
        // A surface touched at the start stops the jump only if the jump heads into it:
        // the one the runner leaves does not.
        if (hit.Distance <= 0 && engine::Vector2::Dot(hit.Normal, direction) >= 0) continue;
        return hit.Distance;
    }
    return -1.0f;
}

void PlayerJumpArc::MakeDots() {
    // 60 steps at 2 per dot make 30 dots; a remainder is dropped, so 61 steps make 30 as well.
    const int count = _steps / _stepsPerDot;
    _dots.reserve(count);
    _dotColors.reserve(count);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* dot = engine::Instantiate(*_dot.Get(), &transform());
        auto* renderer = dot->GetComponent<engine::SpriteRenderer>();
        engine::Color color = renderer ? renderer->color() : engine::Color::white();
        // Runs from 0 at the first dot to 1 at the last, so with _fadeTo at 0.25 the alpha factor
        // falls from 1 to 0.25. A single dot takes 0, which avoids a division by zero.
        const float t = count > 1 ? static_cast<float>(i) / (count - 1) : 0.0f;
        color.a *= 1.0f + (_fadeTo - 1.0f) * t;
        if (renderer) renderer->SetColor(color);
        dot->SetActive(false);
        _dots.push_back(dot);
        _dotColors.push_back(color);
    }
}

void PlayerJumpArc::Draw() {
    if (_dots.empty()) MakeDots();
    int shown = 0;
    // The last point of a stopped flight is the end marker's, not a dot's.
    const int dotted = static_cast<int>(_path.size()) - (_stopsAtSolid ? 1 : 0);
    for (int i = 0; i < static_cast<int>(_dots.size()); ++i) {
        engine::GameObject* dot = _dots[i].Get();
        if (!dot) continue;
        // At 2 steps per dot, dot 0 sits on path index 1, dot 1 on index 3 and dot 29 on index 59.
        // Comparing with dotted also keeps the index inside a path cut short by a solid.
        const int step = (i + 1) * _stepsPerDot - 1;
        const bool show = step < dotted;
        if (show) {
            dot->transform().SetPosition(_path[step]);
            ++shown;
        }
        if (dot->activeSelf() != show) dot->SetActive(show);
    }
    _shownDots = shown;
    if (engine::GameObject* marker = _endMarker.Get()) {
        // _stopsAtSolid is set right after a point is pushed, so the path has a last point here.
        if (_stopsAtSolid) marker->transform().SetPosition(_path.back());
        if (marker->activeSelf() != _stopsAtSolid) marker->SetActive(_stopsAtSolid);
    }
}

void PlayerJumpArc::Hide() {
    _path.clear();
    _stopsAtSolid = false;
    _shownDots = 0;
    for (auto& dot : _dots)
        if (engine::GameObject* d = dot.Get(); d && d->activeSelf()) d->SetActive(false);
    if (engine::GameObject* marker = _endMarker.Get(); marker && marker->activeSelf())
        marker->SetActive(false);
}

void PlayerJumpArc::Reflect(engine::TypeBuilder<PlayerJumpArc>& t) {
    t.Field("_moveController", &PlayerJumpArc::_moveController);
    t.Field("_jumpState", &PlayerJumpArc::_jumpState);
    t.Field("_bodyCollider", &PlayerJumpArc::_bodyCollider);
    t.Field("_gameSettings", &PlayerJumpArc::_gameSettings);
    t.Field("_dot", &PlayerJumpArc::_dot);
    t.Field("_endMarker", &PlayerJumpArc::_endMarker);
    t.Field("_solidLayers", &PlayerJumpArc::_solidLayers);
    t.Field("_steps", &PlayerJumpArc::_steps, {1, 500});
    // MakeDots divides by this value, hence a range that starts at 1.
    t.Field("_stepsPerDot", &PlayerJumpArc::_stepsPerDot, {1, 50});
    t.Field("_fadeTo", &PlayerJumpArc::_fadeTo, {0, 1});
}

ENGINE_REGISTER_COMPONENT(PlayerJumpArc);

}  // namespace Quillon::Dunmere
