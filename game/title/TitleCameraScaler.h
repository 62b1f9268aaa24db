// Widens the title camera's view on screens taller than 9:16, so the title
// artwork keeps its sides in view.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"

namespace Quillon::Dunmere {

class TitleCameraScaler : public engine::Component {
public:
    void Start() override;

    static void Reflect(engine::TypeBuilder<TitleCameraScaler>& t);

private:
    engine::Ref<engine::Camera> _cam;
};

}  // namespace Quillon::Dunmere
