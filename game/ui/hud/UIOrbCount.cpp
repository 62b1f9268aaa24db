/*
 * Polls ScoreManager every frame and passes the orb count and total to the inherited ShowCount, so
 * a change in either rewrites the text; a missing manager goes to ReportOnce.
 */
#include "game/ui/hud/UIOrbCount.h"

#include "game/level/ScoreManager.h"

namespace Quillon::Dunmere {

void UIOrbCount::Update() {
    if (const ScoreManager* score = ScoreManager::Instance())
        ShowCount(score->OrbCount(), score->OrbTotal());
    else
        ReportOnce("ScoreManager in the scene");
}

void UIOrbCount::Reflect(engine::TypeBuilder<UIOrbCount>& t) {
    t.Base<UIHudCounter>();
    t.Field("_orbCountText", &UIOrbCount::_orbCountText);
}

ENGINE_REGISTER_COMPONENT(UIOrbCount);

}  // namespace Quillon::Dunmere
