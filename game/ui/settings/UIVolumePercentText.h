// Shows a volume slider's value as the whole percent that moving it stores,
// rounded the same way, next to the slider.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Quillon::Dunmere {

class UIVolumePercentText : public engine::Component {
public:
    void Update() override;

    static void Reflect(engine::TypeBuilder<UIVolumePercentText>& t);

private:
    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::Text> _text;
    bool _reportedMissing = false;
};

}  // namespace Quillon::Dunmere
