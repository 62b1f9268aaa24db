/*
 * Ages, moves and spawns the particles of one emitter in world space. The particle module calls
 * Simulate each frame; Step moves and culls the living before it emits, and both timed emission
 * and Emit end in SpawnOne, which holds the cap. ColorOf and SizeOf work out a particle's present
 * look from its age, so only age, velocity and position change after the spawn.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleModule.h"
#include "engine/render/RenderModule.h"

namespace engine {

namespace {
// Far more than any effect shows, and few enough that a frame emitting them stays short.
constexpr double kMostParticles = 10000;
}  // namespace

void ParticleSystem::Awake() {
    // Only this seeds the generator: Clear and a restart carry on the random sequence instead of
    // beginning it again.
    _random.seed(static_cast<uint32_t>(_randomSeed));
    if (_playOnAwake) _playing = true;
}

void ParticleSystem::OnEnable() {
    ParticleModule::Get().Add(this);
    RenderModule::Get().AddWorldRenderer(this);
}

void ParticleSystem::OnDisable() {
    ParticleModule::Get().Remove(this);
    RenderModule::Get().RemoveWorldRenderer(this);
}

void ParticleSystem::Play() {
    _playing = true;
}

void ParticleSystem::Stop() {
    _playing = false;
}

void ParticleSystem::Clear() {
    _particles.clear();
    _emitDebt = 0;
}

void ParticleSystem::Emit(int count) {
    // A negative count, or a cap lowered below the living count, leaves the loop with nothing to
    // do.
    count = std::min(count, _maxParticles - particleCount());
    for (int i = 0; i < count; ++i) SpawnOne();
}

void ParticleSystem::Simulate(float dt, bool withChildren, bool restart) {
    if (restart) {
        Clear();
        _playing = true;
    }
    // A zero dt moves nothing, yet a restart above has still taken effect.
    if (dt > 0) Step(dt);
    if (!withChildren) return;
    for (ParticleSystem* child : GetComponentsInChildren<ParticleSystem>())
        if (child != this) child->Simulate(dt, false, restart);
}

void ParticleSystem::Step(float dt) {
    for (Particle& p : _particles) {
        p.age += dt;
        // Velocity changes first and the position uses the new value: from rest with gravity 10
        // and dt 0.1, the particle reaches 1 unit per second and falls 0.1 units.
        p.velocity.y -= _gravity * dt;
        p.position += p.velocity * dt;
    }
    // The dead go before emission, so their places under the cap are free in this same step.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!_playing || !_emissionEnabled || _rateOverTime <= 0) return;
    // Paid in one count: past 2^24 taking one away no longer changes a float, and
    // nothing owed beyond the room left could be emitted anyway.
    _emitDebt += _rateOverTime * dt;
    // A rate of 10 over 0.25 seconds owes 2.5: two are emitted now and 0.5 is carried to the next
    // step.
    const float due = std::floor(_emitDebt);
    // Infinity minus infinity is NaN, which would stay in the debt for good, so it starts over at
    // zero.
    _emitDebt = std::isfinite(_emitDebt) ? _emitDebt - due : 0.0f;
    const float room = static_cast<float>(_maxParticles - particleCount());
    // The cast happens only below the room left, which fits an int; otherwise Emit trims the cap
    // to that room.
    Emit(due < room ? static_cast<int>(due) : _maxParticles);
}

void ParticleSystem::SpawnOne() {
    if (static_cast<int>(_particles.size()) >= _maxParticles) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Particle p;
    float around = (unit(_random) - 0.5f) * _spreadAngle;
    Vector2 up = transform().up();
    Vector2 dir = Vector2::Rotate(up.sqrMagnitude() > 0 ? up.Normalized() : Vector2::up(), around);
    // The square root fills the disc evenly: a draw of 0.25 gives half the radius, the circle that
    // holds a quarter of the area.
    float r = _shapeRadius * std::sqrt(unit(_random));
    Vector2 offset = Vector2::Rotate({r, 0}, unit(_random) * 360.0f);
    p.position = Vector2(transform().position()) + offset;
    float speed = _startSpeed;
    if (_startSpeedRandomness > 0)
        speed *= 1.0f - Mathf::Clamp01(_startSpeedRandomness) * unit(_random);
    p.velocity = dir * speed;
    // Kept above zero because ColorOf and SizeOf divide by it.
    p.lifetime = std::max(0.01f, _startLifetime);
    p.size = _startSize;
    p.color = _startColor;
    _particles.push_back(p);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    Color c = p.color;
    if (_fadeOut) c.a *= 1.0f - Mathf::Clamp01(p.age / p.lifetime);
    return c;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    if (_endSize < 0) return p.size;
    return Mathf::Lerp(p.size, _endSize, p.age / p.lifetime);
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Field("playOnAwake", &ParticleSystem::_playOnAwake);
    t.Field("emissionEnabled", &ParticleSystem::_emissionEnabled);
    t.Field("useUnscaledTime", &ParticleSystem::_useUnscaledTime);
    t.Field("rateOverTime", &ParticleSystem::_rateOverTime, {0, kMostParticles});
    t.Field("startLifetime", &ParticleSystem::_startLifetime);
    t.Field("startSpeed", &ParticleSystem::_startSpeed);
    t.Field("startSpeedRandomness", &ParticleSystem::_startSpeedRandomness, {0, 1});
    t.Field("startSize", &ParticleSystem::_startSize);
    t.Field("endSize", &ParticleSystem::_endSize);
    t.Field("startColor", &ParticleSystem::_startColor);
    t.Field("fadeOut", &ParticleSystem::_fadeOut);
    t.Field("spreadAngle", &ParticleSystem::_spreadAngle);
    t.Field("shapeRadius", &ParticleSystem::_shapeRadius);
    t.Field("gravity", &ParticleSystem::_gravity);
    t.Field("maxParticles", &ParticleSystem::_maxParticles, {0, kMostParticles});
    t.Field("sortingOrder", &ParticleSystem::_sortingOrder);
    t.Field("randomSeed", &ParticleSystem::_randomSeed);
    t.Field("sprite", &ParticleSystem::_sprite);
    t.Operation("Play", &ParticleSystem::Play);
    t.Operation("Stop", &ParticleSystem::Stop);
    t.Operation("Clear", &ParticleSystem::Clear);
    t.Operation("Emit", &ParticleSystem::Emit);
    t.Operation("SetEmissionEnabled", &ParticleSystem::SetEmissionEnabled);
}

ENGINE_REGISTER_COMPONENT(ParticleSystem);

}  // namespace engine
