/*
 * Requests the configured resolution on waking and once more through a delayed call, with the same
 * three fields both times.
 */
#include "game/title/SetResolution.h"

#include "engine/services/Device.h"

namespace Quillon::Dunmere {

namespace {
constexpr float kSecondRequestDelay = 2.0f;
}

void SetResolution::Awake() {
    engine::Screen::SetResolution(_width, _height, _fullscreen);
    // The call is made by name, so this string has to stay equal to the operation name registered
    // in Reflect.
    Invoke("Test", kSecondRequestDelay);
}

void SetResolution::Test() {
    engine::Screen::SetResolution(_width, _height, _fullscreen);
}

void SetResolution::Reflect(engine::TypeBuilder<SetResolution>& t) {
    t.Field("_fullscreen", &SetResolution::_fullscreen);
    t.Field("_width", &SetResolution::_width);
    t.Field("_height", &SetResolution::_height);
    t.Operation("Test", &SetResolution::Test);
}

ENGINE_REGISTER_COMPONENT(SetResolution);

}  // namespace Quillon::Dunmere
