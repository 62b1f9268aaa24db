/*
 * Compares the current language with _matchedLanguage at Start, or when CheckCurrentLanguage is
 * called, and switches the whole list on or off by the result.
 */
#include "game/localization/UIActivateByLanguage.h"

#include "game/localization/Localization.h"

namespace Quillon::Dunmere {

void UIActivateByLanguage::Start() {
    CheckCurrentLanguage();
}

void UIActivateByLanguage::CheckCurrentLanguage() {
    // Read once before the loop, so missing settings give one error line, not one per object, and
    // count as English.
    const bool matched =
        Localization::Current("UIActivateByLanguage on '" + name() + "'") == _matchedLanguage;
    for (const auto& object : _objectList)
        if (object) object->SetActive(matched);
}

void UIActivateByLanguage::Reflect(engine::TypeBuilder<UIActivateByLanguage>& t) {
    t.Field("_matchedLanguage", &UIActivateByLanguage::_matchedLanguage);
    t.Field("_objectList", &UIActivateByLanguage::_objectList);
    t.Operation("CheckCurrentLanguage", &UIActivateByLanguage::CheckCurrentLanguage);
}

ENGINE_REGISTER_COMPONENT(UIActivateByLanguage);

}  // namespace Quillon::Dunmere
