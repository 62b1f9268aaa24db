// The jump's strength while the finger is held: a bar beside the runner that
// fills from the weakest jump to the strongest as the charge grows, on the
// ground and in the air, and is gone once the charge ends.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"

namespace engine {
class SpriteRenderer;
}

namespace Quillon::Dunmere {

class PlayerMoveController;

class PlayerChargeGauge : public engine::Component {
public:
    // How far the charged force has come from the minimum to the maximum, 0 to 1;
    // 0 while no charge is under way.
    float Fill() const { return _fill; }
    bool Shown() const;
    // The share of the way from the weakest jump to the strongest a force stands at.
    static float FillOf(float force, float minForce, float maxForce);

    void Start() override;
    // After every frame tick, so the bar never outlives the release by a frame.
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<PlayerChargeGauge>& t);

private:
    void Show(const PlayerMoveController& controller);
    void Hide();

    engine::Ref<PlayerMoveController> _moveController;
    engine::Ref<engine::GameObject> _bar;
    engine::Ref<engine::Transform> _fillTransform;
    engine::Ref<engine::SpriteRenderer> _fillRenderer;
    // Where the bar sits from the runner's centre in its local frame: behind it and
    // away from the surface, clear of the arc the jump takes.
    engine::Vector2 _offset{-1.0f, 0.9f};
    float _fillWidth = 1.0f;
    float _fillHeight = 0.16f;
    engine::Color _weakColor{1.0f, 0.953f, 0.784f, 1.0f};
    engine::Color _strongColor{1.0f, 0.702f, 0.251f, 1.0f};
    float _fill = 0.0f;
};

}  // namespace Quillon::Dunmere
