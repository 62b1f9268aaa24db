/*
 * Polls the slider on each Update and writes its percent into the text, so the two stay in step
 * without a change event from the slider.
 */
#include "game/ui/settings/UIVolumePercentText.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/audio/VolumePercent.h"

namespace Quillon::Dunmere {

void UIVolumePercentText::Update() {
    engine::Slider* slider = _slider.Get();
    engine::Text* text = _text.Get();
    if (!slider || !text) {
        // Update keeps coming back here while a reference is missing, so the flag holds the error
        // to one line; with both missing, only _slider is named.
        if (!_reportedMissing)
            engine::Debug::LogError(engine::Format("UIVolumePercentText on '{}' has no {}", name(),
                                                   slider ? "_text" : "_slider"));
        _reportedMissing = true;
        return;
    }
    text->SetText(engine::Format("{}%", VolumePercent::FromSliderValue(slider->value())));
}

void UIVolumePercentText::Reflect(engine::TypeBuilder<UIVolumePercentText>& t) {
    t.Field("_slider", &UIVolumePercentText::_slider);
    t.Field("_text", &UIVolumePercentText::_text);
}

ENGINE_REGISTER_COMPONENT(UIVolumePercentText);

}  // namespace Quillon::Dunmere
