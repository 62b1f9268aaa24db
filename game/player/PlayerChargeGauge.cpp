#include "game/player/PlayerChargeGauge.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/PlayerMoveController.h"

namespace Quillon::Dunmere {

float PlayerChargeGauge::FillOf(float force, float minForce, float maxForce) {
    // A template without a range has one strength only: the bar shows it full.
    if (!(maxForce > minForce)) return 1.0f;
    return engine::Mathf::Clamp01((force - minForce) / (maxForce - minForce));
}

bool PlayerChargeGauge::Shown() const {
    const engine::GameObject* bar = _bar.Get();
    return bar && bar->activeSelf();
}

void PlayerChargeGauge::Start() {
    if (!_moveController || !_bar || !_fillTransform)
        engine::Debug::LogError(engine::Format(
            "PlayerChargeGauge on '{}' lacks _moveController, _bar or _fillTransform; no gauge "
            "is shown",
            name()));
    Hide();
}

void PlayerChargeGauge::LateUpdate() {
    const PlayerMoveController* controller = _moveController.Get();
    if (controller && controller->Charging()) {
        Show(*controller);
    } else if (_fill != 0.0f || Shown()) {
        Hide();
    }
}

void PlayerChargeGauge::Show(const PlayerMoveController& controller) {
    engine::GameObject* bar = _bar.Get();
    engine::Transform* fill = _fillTransform.Get();
    if (!bar || !fill) return;
    _fill = FillOf(controller.JumpForce(), controller.MinJumpForce(), controller.MaxJumpForce());
    // Behind the runner whichever way it runs, and away from whatever it stands on;
    // the bar itself stays level with the screen so it reads the same on every surface.
    engine::Vector2 offset{controller.MoveSpeed() < 0 ? -_offset.x : _offset.x, _offset.y};
    transform().SetLocalPosition(engine::Vector2::Rotate(offset, controller.CurrentAngle()));
    // The weakest jump still shows as a round dot at the start of the bar.
    const float width = std::max(_fillWidth * _fill, _fillHeight);
    fill->SetLocalPosition({(width - _fillWidth) * 0.5f, 0, 0});
    fill->SetLocalScale({width, _fillHeight, 1});
    if (engine::SpriteRenderer* renderer = _fillRenderer.Get())
        renderer->SetColor(engine::Color::Lerp(_weakColor, _strongColor, _fill));
    if (!bar->activeSelf()) bar->SetActive(true);
}

void PlayerChargeGauge::Hide() {
    _fill = 0.0f;
    if (engine::GameObject* bar = _bar.Get(); bar && bar->activeSelf()) bar->SetActive(false);
}

void PlayerChargeGauge::Reflect(engine::TypeBuilder<PlayerChargeGauge>& t) {
    t.Field("_moveController", &PlayerChargeGauge::_moveController);
    t.Field("_bar", &PlayerChargeGauge::_bar);
    t.Field("_fillTransform", &PlayerChargeGauge::_fillTransform);
    t.Field("_fillRenderer", &PlayerChargeGauge::_fillRenderer);
    t.Field("_offset", &PlayerChargeGauge::_offset);
    t.Field("_fillWidth", &PlayerChargeGauge::_fillWidth, {0, 100});
    t.Field("_fillHeight", &PlayerChargeGauge::_fillHeight, {0, 100});
    t.Field("_weakColor", &PlayerChargeGauge::_weakColor);
    t.Field("_strongColor", &PlayerChargeGauge::_strongColor);
}

ENGINE_REGISTER_COMPONENT(PlayerChargeGauge);

}  // namespace Quillon::Dunmere
