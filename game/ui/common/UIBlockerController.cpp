/*
 * Sizes the two side blockers once, in Awake, from the screen's width to height ratio, or destroys
 * its own object when the screen is no wider than _defaultRatio. A later change of screen size is
 * not followed.
 */
#include "game/ui/common/UIBlockerController.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/Device.h"

namespace Quillon::Dunmere {

void UIBlockerController::Awake() {
    // Cast before dividing: whole numbers would give 0 on an upright screen.
    _currentRatio =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    if (_currentRatio <= _defaultRatio) {
        engine::Destroy(&gameObject());
        return;
    }
    // Each blocker gets the whole excess; where it sits is the scene's anchoring.
    engine::Vector2 size{_currentRatio * LayoutHeight - LayoutWidth, LayoutHeight};
    for (auto* blocker : {&_leftBlocker, &_rightBlocker}) {
        if (engine::RectTransform* rect = blocker->Get())
            rect->SetSizeDelta(size);
        else
            engine::Debug::LogError(
                engine::Format("UIBlockerController on '{}': {} is empty", name(),
                               blocker == &_leftBlocker ? "_leftBlocker" : "_rightBlocker"));
    }
}

void UIBlockerController::Reflect(engine::TypeBuilder<UIBlockerController>& t) {
    t.Field("_defaultRatio", &UIBlockerController::_defaultRatio);
    t.Field("_leftBlocker", &UIBlockerController::_leftBlocker);
    t.Field("_rightBlocker", &UIBlockerController::_rightBlocker);
}

ENGINE_REGISTER_COMPONENT(UIBlockerController);

}  // namespace Quillon::Dunmere
