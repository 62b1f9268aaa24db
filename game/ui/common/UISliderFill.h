// Shows a slider's value as the fill amount of an image, as value over
// maximum (the minimum plays no part, as the volume sliders expect).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace Quillon::Dunmere {

class UISliderFill : public engine::Component {
public:
    void Update() override;

    static void Reflect(engine::TypeBuilder<UISliderFill>& t);

private:
    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::Image> _fill;
    bool _reported = false;
};

}  // namespace Quillon::Dunmere
