// Keeps the full 1080-pixel design width of a level in view on screens
// narrower than 9:16, and lowers the camera so the stage sits at the right
// height, with a larger top margin on notched phones.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"

namespace engine {
class Camera;
}

namespace Quillon::Dunmere {

class GamePlayCameraSettingsController : public engine::Component {
public:
    void Awake() override;

    static void Reflect(engine::TypeBuilder<GamePlayCameraSettingsController>& t);

private:
    void SetCameraSize(float width, float height);
    void SetCameraOffset(float width, float height);

    engine::Ref<engine::Camera> _camera;
};

}  // namespace Quillon::Dunmere
