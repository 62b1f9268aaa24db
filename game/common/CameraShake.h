// Shakes the camera it sits on for a moment, on top of wherever the level's
// framing or a script puts the camera, and leaves it exactly there afterwards.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Reflect.h"

namespace engine {
class Camera;
}

namespace Quillon::Dunmere {

class CameraShake : public engine::Component {
public:
    // The shake of `camera`'s object, added there on first use.
    static CameraShake& Of(engine::Camera& camera);

    // Starts a shake of `amplitude` units that dies away over `duration` seconds
    // of real time; a stronger shake is not cut short by a weaker one.
    void Shake(float amplitude, float duration, float frequency);
    bool IsShaking() const { return _age < _duration; }
    // What the shake adds to the camera's place this frame.
    engine::Vector2 Offset() const { return _offset; }
    // The offset `age` seconds into the running shake; zero from its end on.
    engine::Vector2 OffsetAt(float age) const;

    void LateUpdate() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<CameraShake>& t);

private:
    void Apply(engine::Vector2 offset);

    float _amplitude = 0;
    float _duration = 0;
    float _frequency = 0;
    float _age = 0;
    engine::Vector2 _offset;
    // The camera's own place, and the place the shake gave it last: a camera found
    // elsewhere was moved since (a refit), and its new place is the one to keep.
    engine::Vector3 _rest;
    engine::Vector3 _applied;
    bool _holding = false;
};

}  // namespace Quillon::Dunmere
