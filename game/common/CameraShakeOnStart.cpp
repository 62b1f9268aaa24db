#include "game/common/CameraShakeOnStart.h"

#include "engine/render/Camera.h"
#include "game/common/CameraShake.h"

namespace Quillon::Dunmere {

void CameraShakeOnStart::Start() {
    // A stage with no camera (a test's bare box) has nothing to shake.
    if (engine::Camera* camera = engine::Camera::main())
        CameraShake::Of(*camera).Shake(_amplitude, _duration, _frequency);
}

void CameraShakeOnStart::Reflect(engine::TypeBuilder<CameraShakeOnStart>& t) {
    t.Field("_amplitude", &CameraShakeOnStart::_amplitude);
    t.Field("_duration", &CameraShakeOnStart::_duration);
    t.Field("_frequency", &CameraShakeOnStart::_frequency);
}

ENGINE_REGISTER_COMPONENT(CameraShakeOnStart);

}  // namespace Quillon::Dunmere
