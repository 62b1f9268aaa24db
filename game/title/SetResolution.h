// Forces the screen to one resolution, for capturing store videos and
// screenshots at a phone's exact size; asked again two seconds later, once
// the window has settled.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class SetResolution : public engine::Component {
public:
    void Awake() override;
    // The second request, by its delayed-call name.
    void Test();

    static void Reflect(engine::TypeBuilder<SetResolution>& t);

private:
    bool _fullscreen = false;
    int32_t _width = 1080;
    int32_t _height = 1920;
};

}  // namespace Quillon::Dunmere
