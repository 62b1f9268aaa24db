// A small world-space particle emitter: particles leave the object in a cone,
// fall with gravity and fade over their lifetime. It advances with scaled
// time, or by hand through Simulate for effects that move while time stands still.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleSystem : public Component {
public:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.1f;
        Color color;
    };

    void Play();
    void Stop();  // stops emitting; living particles run out
    void Clear();
    bool isPlaying() const { return _playing; }
    // Emits `count` particles now, whatever the emission switch says.
    void Emit(int count);
    // Advances by `dt` seconds; child systems too when `withChildren`.
    void Simulate(float dt, bool withChildren = true, bool restart = false);

    bool emissionEnabled() const { return _emissionEnabled; }
    void SetEmissionEnabled(bool enabled) { _emissionEnabled = enabled; }
    const Color& startColor() const { return _startColor; }
    void SetStartColor(const Color& c) { _startColor = c; }
    float rateOverTime() const { return _rateOverTime; }
    void SetStartSpeedRandomness(float fraction) { _startSpeedRandomness = fraction; }
    void SetRateOverTime(float rate) { _rateOverTime = rate; }
    int sortingOrder() const { return _sortingOrder; }
    Sprite* sprite() const { return _sprite.Get(); }
    bool useUnscaledTime() const { return _useUnscaledTime; }

    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }
    // Colour of a particle now: start colour, alpha faded toward the end of life.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<ParticleSystem>& t);

private:
    void Step(float dt);
    void SpawnOne();

    bool _playOnAwake = true;
    bool _emissionEnabled = true;
    bool _useUnscaledTime = false;
    float _rateOverTime = 10.0f;
    float _startLifetime = 1.0f;
    float _startSpeed = 2.0f;
    // Each particle up to this fraction slower than startSpeed, so a burst fills
    // out instead of spreading as one ring; 0 draws nothing extra.
    float _startSpeedRandomness = 0.0f;
    float _startSize = 0.2f;
    float _endSize = -1.0f;  // negative keeps the start size
    Color _startColor = Color::white();
    bool _fadeOut = true;
    float _spreadAngle = 30.0f;  // degrees around the object's up direction
    float _shapeRadius = 0.0f;
    float _gravity = 0.0f;  // units per second squared, downward
    int _maxParticles = 200;
    int _sortingOrder = 0;
    int _randomSeed = 1;
    Ref<Sprite> _sprite;

    bool _playing = false;
    float _emitDebt = 0;
    std::vector<Particle> _particles;
    std::mt19937 _random;
};

}  // namespace engine
