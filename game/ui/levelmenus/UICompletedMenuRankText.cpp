/*
 * Turns the level's rank into a picture: on being enabled it asks ScoreManager for the rank, uses
 * that as an index into the sprite list and sets the sprite on the image. On a missing manager,
 * image or list entry it logs an error and leaves the image as it was.
 */
#include "game/ui/levelmenus/UICompletedMenuRankText.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/level/ScoreManager.h"

namespace Quillon::Dunmere {

void UICompletedMenuRankText::OnEnable() {
    const ScoreManager* score = ScoreManager::Instance();
    if (!score) {
        engine::Debug::LogError(engine::Format(
            "UICompletedMenuRankText on '{}': no ScoreManager in the scene to rank", name()));
        return;
    }
    // The score manager's thresholds are the rank's; one table, one place.
    const auto index = static_cast<size_t>(score->GetRank());
    engine::Image* image = _textImage.Get();
    // The list must reach the rank's own number: with 5 entries, rank 5 fails this check, so 6 are
    // needed.
    if (!image || index >= _textSpriteList.size()) {
        engine::Debug::LogError(engine::Format(
            "UICompletedMenuRankText on '{}': no {} for rank index {} ({} sprites listed)", name(),
            image ? "sprite" : "_textImage", index, _textSpriteList.size()));
        return;
    }
    image->SetSprite(_textSpriteList[index].Get());
}

void UICompletedMenuRankText::Reflect(engine::TypeBuilder<UICompletedMenuRankText>& t) {
    t.Field("_textImage", &UICompletedMenuRankText::_textImage);
    t.Field("_textSpriteList", &UICompletedMenuRankText::_textSpriteList);
}

ENGINE_REGISTER_COMPONENT(UICompletedMenuRankText);

}  // namespace Quillon::Dunmere
