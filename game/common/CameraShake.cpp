/*
 * Displaces the camera by a decaying offset and returns it to its rest position. Shake sets the
 * strength and resets the age, then LateUpdate advances the age and passes the result of OffsetAt
 * to Apply, which writes the position. While _holding is true the camera stands displaced, which
 * tells LateUpdate when to take a new rest position and OnDisable when to restore the old one.
 */
#include "game/common/CameraShake.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Quillon::Dunmere {

CameraShake& CameraShake::Of(engine::Camera& camera) {
    engine::GameObject& object = camera.gameObject();
    if (auto* shake = object.GetComponent<CameraShake>()) return *shake;
    return *object.AddComponent<CameraShake>();
}

void CameraShake::Shake(float amplitude, float duration, float frequency) {
    if (amplitude <= 0 || duration <= 0) return;
    if (IsShaking()) {
        const float left = 1 - _age / _duration;
        // Compares the strength left now, not the starting one: a shake of 0.4 at half its
        // duration is down to 0.1, so a new one of 0.2 replaces it.
        if (_amplitude * left * left > amplitude) return;
    }
    _amplitude = amplitude;
    _duration = duration;
    _frequency = frequency;
    _age = 0;
}

engine::Vector2 CameraShake::OffsetAt(float age) const {
    if (age >= _duration || age < 0) return {};
    // Two sines out of step, so the camera wanders instead of swinging on a line,
    // under an envelope that falls to nothing at the end.
    const float left = 1 - age / _duration;
    const float reach = _amplitude * left * left;
    // 360 degrees in radians is one full turn, so _frequency counts the first sine's swings per
    // second.
    const float phase = 360 * engine::Deg2Rad * _frequency * age;
    return {reach * engine::Mathf::Sin(phase), reach * engine::Mathf::Sin(phase * 1.37f + 1.1f)};
}

void CameraShake::LateUpdate() {
    if (!IsShaking() && !_holding) return;
    engine::Transform& camera = transform();
    if (!_holding || !(camera.localPosition() == _applied)) _rest = camera.localPosition();
    _age += engine::Time::unscaledDeltaTime();
    Apply(OffsetAt(_age));
}

void CameraShake::Apply(engine::Vector2 offset) {
    _offset = offset;
    engine::Transform& camera = transform();
    if (offset == engine::Vector2{}) {
        // Back exactly where the camera rests, not at a sum that rounds near it.
        camera.SetLocalPosition(_rest);
        _holding = false;
        return;
    }
    _applied = {_rest.x + offset.x, _rest.y + offset.y, _rest.z};
    camera.SetLocalPosition(_applied);
    _holding = true;
}

void CameraShake::OnDisable() {
    if (_holding && transform().localPosition() == _applied) transform().SetLocalPosition(_rest);
    _holding = false;
    _offset = {};
    // An age equal to the duration ends the shake, so enabling the component again does not resume
    // it.
    _age = _duration;
}

void CameraShake::Reflect(engine::TypeBuilder<CameraShake>&) {}

ENGINE_REGISTER_COMPONENT(CameraShake);

}  // namespace Quillon::Dunmere
