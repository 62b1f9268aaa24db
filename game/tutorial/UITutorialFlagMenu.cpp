#include "game/tutorial/UITutorialFlagMenu.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/common/UniqueInstance.h"

namespace Quillon::Dunmere {

void UITutorialFlagMenu::SetFlagHintActivate(bool isFlagHint, bool value) {
    if (engine::GameObject* hint = isFlagHint ? _flagHint.Get() : _destroyFlagHint.Get())
        hint->SetActive(value);
    else if (value)  // a hint that is gone is hidden already, as when the scene closes
        engine::Debug::LogError(engine::Format("UITutorialFlagMenu on '{}' has no {} to show",
                                               name(),
                                               isFlagHint ? "_flagHint" : "_destroyFlagHint"));
}

void UITutorialFlagMenu::Awake() {
    _uniqueInstance = this;
}

void UITutorialFlagMenu::Start() {
    CheckUniqueInstance(_uniqueInstance, this);
}

void UITutorialFlagMenu::OnDestroy() {
    ReleaseUniqueInstance(_uniqueInstance, this);
}

void UITutorialFlagMenu::Reflect(engine::TypeBuilder<UITutorialFlagMenu>& t) {
    t.Field("_flagHint", &UITutorialFlagMenu::_flagHint);
    t.Field("_destroyFlagHint", &UITutorialFlagMenu::_destroyFlagHint);
}

ENGINE_REGISTER_COMPONENT(UITutorialFlagMenu);

}  // namespace Quillon::Dunmere
