/*
 * Reads the stored device model once, at Start, and switches on the matching list of objects; a
 * model stored later has no effect on a screen already started. The notched path also moves the
 * two parts of the bottom panel to fixed heights.
 */
#include "game/title/UIiPhoneXLikeTemplate.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/data/PrefsKeys.h"

namespace Quillon::Dunmere {

namespace {
// Canvas units that clear the notch above and the home indicator below.
constexpr float kPartALocalY = -488.72f;
constexpr float kPartBTopOffset = -1675.0f;
constexpr float kPartBBottomOffset = 106.0f;

// Unset entries are skipped, so a gap in the list does not stop the objects after it.
void ActivateAll(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    for (const auto& object : objects)
        if (object) object->SetActive(true);
}
}  // namespace

void UIiPhoneXLikeTemplate::Start() {
    // Neither branch hides the other list: those objects keep their scene state.
    if (engine::PlayerPrefs::GetString(PrefsKeys::DeviceModelType, "") == "iPhoneXLike") {
        ActivateAll(_iPhoneXLikeObjectList);
        ApplyNotchedLayout();
    } else {
        ActivateAll(_standardObjectList);
    }
}

// Needs both parts: if either is unset neither moves, so the panel is not left half shifted.
void UIiPhoneXLikeTemplate::ApplyNotchedLayout() {
    if (!_bottomPanelPartA || !_bottomPanelPartB) {
        engine::Debug::LogError("UIiPhoneXLikeTemplate on '" + name() +
                                "' lacks _bottomPanelPartA or _bottomPanelPartB; the bottom "
                                "panel keeps its standard place");
        return;
    }
    // Each x is read back and written unchanged, so only the vertical placement differs from the
    // standard layout.
    engine::Vector2 a = _bottomPanelPartA->LocalPivotPosition();
    _bottomPanelPartA->SetLocalPivotPosition({a.x, kPartALocalY});
    // The new y values replace the old ones and are not added to them, so running this twice gives
    // the same layout.
    engine::Vector2 top = _bottomPanelPartB->offsetMax();
    _bottomPanelPartB->SetOffsetMax({top.x, kPartBTopOffset});
    engine::Vector2 bottom = _bottomPanelPartB->offsetMin();
    _bottomPanelPartB->SetOffsetMin({bottom.x, kPartBBottomOffset});
}

void UIiPhoneXLikeTemplate::Reflect(engine::TypeBuilder<UIiPhoneXLikeTemplate>& t) {
    t.Field("_standardObjectList", &UIiPhoneXLikeTemplate::_standardObjectList);
    t.Field("_iPhoneXLikeObjectList", &UIiPhoneXLikeTemplate::_iPhoneXLikeObjectList);
    t.Field("_bottomPanelPartA", &UIiPhoneXLikeTemplate::_bottomPanelPartA);
    t.Field("_bottomPanelPartB", &UIiPhoneXLikeTemplate::_bottomPanelPartB);
}

ENGINE_REGISTER_COMPONENT(UIiPhoneXLikeTemplate);

}  // namespace Quillon::Dunmere
