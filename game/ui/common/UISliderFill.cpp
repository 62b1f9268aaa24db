/*
 * Copies the slider's value over its maximum into the image each frame, so 3 of 4 fills 0.75. On a
 * fault the image, if there is one, is emptied instead.
 */
#include "game/ui/common/UISliderFill.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Quillon::Dunmere {

void UISliderFill::Update() {
    engine::Slider* slider = _slider.Get();
    engine::Image* fill = _fill.Get();
    const char* fault = !slider ? "_slider is empty" : !fill ? "_fill is empty" : nullptr;
    // Tested only after both references are known to be set; a maximum of 0 would otherwise reach
    // the division below.
    if (!fault && slider->maxValue() == 0) fault = "the slider's maximum is 0";
    if (fault) {
        // Once, not every frame.
        if (!_reported)
            engine::Debug::LogError(engine::Format("UISliderFill on '{}': {}", name(), fault));
        _reported = true;
        if (fill) fill->SetFillAmount(0);
        return;
    }
    fill->SetFillAmount(slider->value() / slider->maxValue());
}

void UISliderFill::Reflect(engine::TypeBuilder<UISliderFill>& t) {
    t.Field("_slider", &UISliderFill::_slider);
    t.Field("_fill", &UISliderFill::_fill);
}

ENGINE_REGISTER_COMPONENT(UISliderFill);

}  // namespace Quillon::Dunmere
