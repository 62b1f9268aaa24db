/*
 * Each frame the HUD reads the current player's life count from GameCore and passes it to the base
 * counter's display; with no GameCore it asks for a single report.
 */
#include "game/ui/hud/UIPlayerLifeCount.h"

#include "game/level/GameCore.h"

namespace Quillon::Dunmere {

void UIPlayerLifeCount::Update() {
    if (const GameCore* core = GameCore::Instance())
        ShowCount(core->CurrentPlayerLifeCount());
    else
        ReportOnce("GameCore in the scene");
}

void UIPlayerLifeCount::Reflect(engine::TypeBuilder<UIPlayerLifeCount>& t) {
    t.Base<UIHudCounter>();
    t.Field("_lifeCountText", &UIPlayerLifeCount::_lifeCountText);
}

ENGINE_REGISTER_COMPONENT(UIPlayerLifeCount);

}  // namespace Quillon::Dunmere
