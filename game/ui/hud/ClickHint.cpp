/*
 * Turns touch input into a marker on the screen. Each Update first lets ActiveAndScaleHintObject
 * open or end the marker, then lets UpdateHintColor restyle it if it is still active. The second
 * step records in _wasDrag which look was shown, and EndHint reads that on a later frame to choose
 * the closing effect, so the order of the two steps matters. Level and player state are asked of
 * the game core afresh each time.
 */
#include "game/ui/hud/ClickHint.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/contracts/IGameCore.h"
#include "game/input/InputManager.h"
#include "game/player/PlayerInfoManager.h"

namespace Quillon::Dunmere {

void ClickHint::Start() {
    if (!_hintCover)
        engine::Debug::LogError(engine::Format("ClickHint on '{}' has no _hintCover", name()));
    if (!IGameCore::Current())
        engine::Debug::LogError(
            "ClickHint: no GameCore in the scene; the marker never shows a cancel");
}

// Called for each new press, so a missing camera is logged once and remembered in a mutable flag,
// which lets the method stay const.
const engine::Camera* ClickHint::MarkerCamera() const {
    // The HUD is placed in scenes it knows nothing of: without a camera of
    // its own the marker is drawn by the scene's main one.
    if (const engine::Camera* camera = _uiCamera.Get()) return camera;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera && !_reportedNoCamera) {
        _reportedNoCamera = true;
        engine::Debug::LogError(engine::Format(
            "ClickHint on '{}': no camera in the scene, the marker stays where it was", name()));
    }
    return camera;
}

// Without a game core the level counts as still running, so the marker keeps answering touches.
bool ClickHint::LevelEnded() const {
    const IGameCore* core = IGameCore::Current();
    return core && core->CurrentGameState() == IGameCore::GameState::End;
}

bool ClickHint::PlayerCharging() const {
    const IGameCore* core = IGameCore::Current();
    const PlayerInfoManager* player = core ? core->CurrentPlayerInfo() : nullptr;
    return player && player->CurrentState() == PlayerMoveController::States::Charge;
}

void ClickHint::Update() {
    const InputManager* input = InputManager::Instance();
    if (!input) return;
    ActiveAndScaleHintObject(*input, LevelEnded());
    // Tested after the step above, which may just have closed the cover; restyling it then would
    // switch a start object back on and overwrite _wasDrag.
    if (_hintCover && _hintCover->activeSelf()) UpdateHintColor(*input);
}

// Opening and ending are separate tests, so one call can do both. Once the level has ended, new
// presses are ignored and a marker that is still up is closed even if the finger stays down.
void ClickHint::ActiveAndScaleHintObject(const InputManager& input, bool ended) {
    engine::GameObject* cover = _hintCover.Get();
    if (!cover) return;
    if (input.ClickPanelDown() && !ended) {
        _started = true;
        // Placed where the finger went down; it does not follow the finger.
        if (const engine::Camera* camera = MarkerCamera()) {
            engine::Vector2 screen = input.InputPosition();
            engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
            // Only x and y come from the touch; the cover keeps its own z, and so its depth in the
            // scene.
            cover->transform().SetPosition({world.x, world.y, cover->transform().position().z});
        }
        // Reached without a camera too: the marker then appears at its previous position.
        cover->SetActive(true);
    }
    if ((!input.ClickPanel() || ended) && cover->activeSelf()) EndHint();
}

// Expects _hintCover to be set, which its caller has already checked.
void ClickHint::EndHint() {
    engine::GameObject* cover = _hintCover.Get();
    SetParticleSystemEmission(_hintParticle.Get(), false);
    SetShown(_hintStartOriginal, false);
    SetShown(_hintStartDragging, false);
    cover->SetActive(false);
    // _wasDrag still holds the look from the last frame the marker was styled, because this runs
    // before UpdateHintColor. _started stays true after the first press, so it matters only for a
    // cover that was already active before any touch.
    const engine::Template* end =
        (_started && _wasDrag) ? _hintEndDragging.Get() : _hintEndOriginal.Get();
    if (end) engine::Instantiate(*end, cover->transform().position(), {0, 0, 0});
}

void ClickHint::UpdateHintColor(const InputManager& input) {
    // A drag alone is not enough: the player must also be charging, otherwise there is nothing to
    // cancel and the marker keeps its original look.
    bool dragging = input.Drag() && PlayerCharging();
    SetParticleSystemColor(_hintParticle.Get(), dragging ? _draggingColor : _originalColor);
    SetShown(_hintStartOriginal, !dragging);
    SetShown(_hintStartDragging, dragging);
    _wasDrag = dragging;
}

void ClickHint::SetParticleSystemColor(engine::ParticleSystem* particles,
                                       const engine::Color& color) {
    if (particles) particles->SetStartColor(color);
}

void ClickHint::SetParticleSystemEmission(engine::ParticleSystem* particles, bool) {
    // The marker's particles follow this component's own switch, so every new
    // touch emits again; the argument has no say.
    if (particles) particles->SetEmissionEnabled(enabled());
}

void ClickHint::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void ClickHint::Reflect(engine::TypeBuilder<ClickHint>& t) {
    t.Field("_uiCamera", &ClickHint::_uiCamera);
    t.Field("_hintCover", &ClickHint::_hintCover);
    t.Field("_hintStartOriginal", &ClickHint::_hintStartOriginal);
    t.Field("_hintStartDragging", &ClickHint::_hintStartDragging);
    t.Field("_hintEndOriginal", &ClickHint::_hintEndOriginal);
    t.Field("_hintEndDragging", &ClickHint::_hintEndDragging);
    t.Field("_hintParticle", &ClickHint::_hintParticle);
    t.Field("_originalColor", &ClickHint::_originalColor);
    t.Field("_draggingColor", &ClickHint::_draggingColor);
}

ENGINE_REGISTER_COMPONENT(ClickHint);

}  // namespace Quillon::Dunmere
