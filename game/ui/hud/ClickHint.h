// The touch marker of the level HUD: shown where the finger went down, in its
// dragging look while a drag would cancel the charge, and ended with a short
// effect when the finger lifts or the level ends.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/data/Template.h"

namespace engine {
class Camera;
class ParticleSystem;
}  // namespace engine

namespace Quillon::Dunmere {

class InputManager;

class ClickHint : public engine::Component {
public:
    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<ClickHint>& t);

private:
    void ActiveAndScaleHintObject(const InputManager& input, bool ended);
    void UpdateHintColor(const InputManager& input);
    void EndHint();
    const engine::Camera* MarkerCamera() const;
    bool LevelEnded() const;
    bool PlayerCharging() const;
    void SetParticleSystemColor(engine::ParticleSystem* particles, const engine::Color& color);
    void SetParticleSystemEmission(engine::ParticleSystem* particles, bool enable);
    static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);

    engine::Ref<engine::Camera> _uiCamera;
    engine::Ref<engine::GameObject> _hintCover;
    engine::Ref<engine::GameObject> _hintStartOriginal;
    engine::Ref<engine::GameObject> _hintStartDragging;
    engine::Ref<engine::Template> _hintEndOriginal;
    engine::Ref<engine::Template> _hintEndDragging;
    engine::Ref<engine::ParticleSystem> _hintParticle;
    engine::Color _originalColor{1, 1, 1, 0.8f};
    engine::Color _draggingColor{1, 0.45f, 0.35f, 0.9f};
    bool _started = false;
    bool _wasDrag = false;
    mutable bool _reportedNoCamera = false;
};

}  // namespace Quillon::Dunmere
