// The jump arc assist: while the finger is held, a dotted line shows the path
// the jump would take if released now, flown by the jump's own step and the
// controller's own turn into the world, up to the first solid it would meet.
// Off unless the player turned it on in the settings.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/data/Template.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class CircleCollider2D;
}

namespace Quillon::Dunmere {

class GameSettingsDataHolder;
class PlayerJumpState;
class PlayerMoveController;

class PlayerJumpArc : public engine::Component {
public:
    // The stored setting as read when this player started.
    bool On() const { return _on; }
    // The runner's centre after each physics step of the predicted flight, the
    // first step first; when a solid is in the way the last point is where the
    // runner would touch it. Empty while no arc is shown.
    const std::vector<engine::Vector2>& Path() const { return _path; }
    bool StopsAtSolid() const { return _stopsAtSolid; }
    int ShownDots() const { return _shownDots; }

    void Start() override;
    // After every frame tick, so the arc shows the charge the release would take
    // and is gone in the frame of the release.
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<PlayerJumpArc>& t);

private:
    void Predict(const PlayerMoveController& controller, const PlayerJumpState& jump);
    // How far along `move` the runner's circle goes from `from` before a solid
    // stops it, or a negative value when nothing does.
    float FreeDistance(engine::Vector2 from, engine::Vector2 move, float radius) const;
    void Draw();
    void Hide();
    void MakeDots();

    engine::Ref<PlayerMoveController> _moveController;
    engine::Ref<PlayerJumpState> _jumpState;
    engine::Ref<engine::CircleCollider2D> _bodyCollider;
    engine::Ref<GameSettingsDataHolder> _gameSettings;
    engine::Ref<engine::Template> _dot;
    engine::Ref<engine::GameObject> _endMarker;
    engine::LayerMask _solidLayers;
    // The longest flight shown, in physics steps, and a dot every so many of them.
    int _steps = 60;
    int _stepsPerDot = 2;
    // The far end of the line fades to this share of the dots' own alpha.
    float _fadeTo = 0.25f;

    bool _on = false;
    bool _stopsAtSolid = false;
    int _shownDots = 0;
    std::vector<engine::Vector2> _path;
    std::vector<engine::Ref<engine::GameObject>> _dots;
    std::vector<engine::Color> _dotColors;
};

}  // namespace Quillon::Dunmere
