/*
 * Asks once, at Start, whether preferences cannot be saved and switches each listed object on or
 * off to match, skipping unassigned entries; later changes are not followed.
 */
#include "game/title/UIActivateWhenNotSaving.h"

#include "engine/storage/PlayerPrefs.h"

namespace Quillon::Dunmere {

void UIActivateWhenNotSaving::Start() {
    const bool notSaving = engine::PlayerPrefs::CannotSave();
    for (const auto& object : _objectList)
        if (object) object->SetActive(notSaving);
}

void UIActivateWhenNotSaving::Reflect(engine::TypeBuilder<UIActivateWhenNotSaving>& t) {
    t.Field("_objectList", &UIActivateWhenNotSaving::_objectList);
}

ENGINE_REGISTER_COMPONENT(UIActivateWhenNotSaving);

}  // namespace Quillon::Dunmere
