/*
 * Fills in the figures and notes that explain a finished level. OnEnable fetches the last
 * LevelResult from GameCore and passes it to Show, which formats each value and hands it to Write
 * for texts or ShowIf for objects that are switched on or off. Each target is checked on its own,
 * so one unset reference logs an error and the rest are still filled in.
 */
#include "game/ui/levelmenus/UICompletedMenuResult.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/level/GameCore.h"

namespace Quillon::Dunmere {

void UICompletedMenuResult::OnEnable() {
    const GameCore* core = GameCore::Instance();
    if (!core) {
        engine::Debug::LogError(engine::Format(
            "UICompletedMenuResult on '{}': no GameCore in the scene to account for", name()));
        return;
    }
    Show(core->LastResult());
}

void UICompletedMenuResult::Show(const LevelResult& result) {
    // With 7 orbs of 10 this reads "7/10"; with 2 lives and a bonus of 200 the next line reads "2
    // (+200)".
    Write(_orbsText, "_orbsText", engine::Format("{}/{}", result.OrbsTaken, result.OrbTotal));
    Write(_livesText, "_livesText", engine::Format("{} (+{})", result.LivesLeft, result.LifeBonus));
    Write(_scoreText, "_scoreText", std::to_string(result.Score));
    Write(_bestBeforeText, "_bestBeforeText", RankLetter(result.BestBefore));
    // LevelRank::None as the next rank means there is no higher bar to name, so the note is
    // hidden.
    const bool below = result.NextRank != LevelRank::None;
    if (UITextTranslator* note = _nextRankNote.Get()) {
        // The arguments are set before the note is switched on, so it does not appear with an
        // earlier run's numbers. A score of 700 against a bar of 1000 gives "more" as 300.
        note->SetArguments({{"more", std::to_string(result.NextRankScore - result.Score)},
                            {"rank", RankLetter(result.NextRank)},
                            {"bar", std::to_string(result.NextRankScore)}});
        note->gameObject().SetActive(below);
    } else {
        engine::Debug::LogError(
            engine::Format("UICompletedMenuResult on '{}' has no _nextRankNote", name()));
    }
    ShowIf(_topRankNote, "_topRankNote", result.Rank == LevelRank::S);
    ShowIf(_newBestNote, "_newBestNote", result.NewBest);
}

// The field name and the value go into the error, so the log tells which reference is unset and
// what it would have shown.
void UICompletedMenuResult::Write(const engine::Ref<engine::Text>& text, const char* field,
                                  const std::string& shown) const {
    if (engine::Text* t = text.Get())
        t->SetText(shown);
    else
        engine::Debug::LogError(engine::Format("UICompletedMenuResult on '{}' has no {} to show {}",
                                               name(), field, shown));
}

void UICompletedMenuResult::ShowIf(const engine::Ref<engine::GameObject>& object, const char* field,
                                   bool shown) const {
    if (engine::GameObject* o = object.Get())
        o->SetActive(shown);
    else
        engine::Debug::LogError(
            engine::Format("UICompletedMenuResult on '{}' has no {}", name(), field));
}

void UICompletedMenuResult::Reflect(engine::TypeBuilder<UICompletedMenuResult>& t) {
    t.Field("_orbsText", &UICompletedMenuResult::_orbsText);
    t.Field("_livesText", &UICompletedMenuResult::_livesText);
    t.Field("_scoreText", &UICompletedMenuResult::_scoreText);
    t.Field("_bestBeforeText", &UICompletedMenuResult::_bestBeforeText);
    t.Field("_nextRankNote", &UICompletedMenuResult::_nextRankNote);
    t.Field("_topRankNote", &UICompletedMenuResult::_topRankNote);
    t.Field("_newBestNote", &UICompletedMenuResult::_newBestNote);
}

ENGINE_REGISTER_COMPONENT(UICompletedMenuResult);

}  // namespace Quillon::Dunmere
