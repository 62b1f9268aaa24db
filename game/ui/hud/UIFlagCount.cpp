/*
 * Polls FlagManager every frame and hands its count to the inherited ShowCount, which skips the
 * text while the number is unchanged; a missing manager goes to ReportOnce.
 */
#include "game/ui/hud/UIFlagCount.h"

#include "game/level/FlagManager.h"

namespace Quillon::Dunmere {

void UIFlagCount::Update() {
    if (const FlagManager* flags = FlagManager::Instance())
        ShowCount(flags->FlagCount());
    else
        ReportOnce("FlagManager in the scene");
}

void UIFlagCount::Reflect(engine::TypeBuilder<UIFlagCount>& t) {
    t.Base<UIHudCounter>();
    t.Field("_flagCountText", &UIFlagCount::_flagCountText);
}

ENGINE_REGISTER_COMPONENT(UIFlagCount);

}  // namespace Quillon::Dunmere
