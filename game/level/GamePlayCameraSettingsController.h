// Frames a level on any screen: the level's 1080 x 1920 design frame (its map,
// with the band at the top the HUD sits on) is shown whole and as large as the
// screen allows outside the edges the device keeps (a notch, a home indicator),
// centred in what is left, and the HUD's frame is laid over it, so the HUD and
// the playfield never overlap whatever the screen's shape.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/services/Device.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace Quillon::Dunmere {

class GamePlayCameraSettingsController : public engine::Component {
public:
    void Awake() override;
    void LateUpdate() override;

    // The screen edges kept free: the platform's safe area, or, where the platform
    // tells none, the notch of the "iPhoneXLike" profile.
    static engine::SafeAreaInsets ReservedEdges(float width, float height);

    static void Reflect(engine::TypeBuilder<GamePlayCameraSettingsController>& t);

private:
    void Fit();
    // pixelsPerUnit 0: the design width fills the screen's width.
    void SetCameraSize(float width, float height, float pixelsPerUnit);
    void SetCameraOffset(float height, float frameTop, float pixelsPerUnit);
    void PlaceStageFrames(float width, float height, float frameTop, float pixelsPerUnit);

    engine::Ref<engine::Camera> _camera;
    // UI rectangles laid over the design frame (the HUD's, a tutorial's panels); each
    // becomes a rectangle of the frame's place and size, anchored at its canvas's top.
    std::vector<engine::Ref<engine::RectTransform>> _stageFrames;

    // The camera as the scene made it, for screens that need no fitting.
    float _sceneSize = 16;
    engine::Vector3 _scenePosition{0, 0, -10};
    // What the last fit was for.
    int _fittedWidth = 0;
    int _fittedHeight = 0;
    engine::SafeAreaInsets _fittedEdges;
    bool _reportedNoCamera = false;
};

}  // namespace Quillon::Dunmere
