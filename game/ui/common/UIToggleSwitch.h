// The look of an on/off setting: a track that takes the on colour and a knob
// that slides to the on side. It shows what it is told and stores nothing; the
// menu that owns the setting reads and writes it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Quillon::Dunmere {

class UIToggleSwitch : public engine::Component {
public:
    bool IsOn() const { return _isOn; }
    void Show(bool on);

    static void Reflect(engine::TypeBuilder<UIToggleSwitch>& t);

private:
    engine::Ref<engine::Image> _track;
    engine::Ref<engine::RectTransform> _knob;
    engine::Color _onColor{0.373f, 0.827f, 0.776f, 1.0f};
    engine::Color _offColor{0.227f, 0.267f, 0.408f, 1.0f};
    // The knob's x on the track when off and when on.
    float _knobOffX = -30.0f;
    float _knobOnX = 30.0f;
    bool _isOn = false;
};

}  // namespace Quillon::Dunmere
