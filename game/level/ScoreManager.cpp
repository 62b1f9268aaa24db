/*
 * Keeps the score and orb count of one attempt and closes them into a LevelResult. The rank bars
 * come from the level record reached through GameCore, or from LevelDataHolder's defaults when the
 * core or the record is absent; the orb total comes from the current stage's object manager. Awake
 * zeroes both counters, so points count only when added after it, and Result reads them without
 * changing them.
 */
#include "game/level/ScoreManager.h"

#include "game/common/UniqueInstance.h"
#include "game/data/LevelDataHolder.h"
#include "game/level/GameCore.h"
#include "game/level/StageObjectManager.h"

namespace Quillon::Dunmere {

LevelRank ScoreManager::GetRank() const {
    // Each level sets its own bar: five orbs are worth more than three.
    const GameCore* core = GameCore::Instance();
    if (const LevelDataHolder* record = core ? core->LevelData() : nullptr)
        return record->RankForScore(_score);
    return LevelDataHolder::DefaultRankForScore(_score);
}

int ScoreManager::LowestScoreOf(LevelRank rank) const {
    const GameCore* core = GameCore::Instance();
    if (const LevelDataHolder* record = core ? core->LevelData() : nullptr)
        return record->LowestScoreOf(rank);
    return LevelDataHolder::DefaultLowestScoreOf(rank);
}

int ScoreManager::OrbTotal() const {
    const GameCore* core = GameCore::Instance();
    const StageObjectManager* objects = core ? core->CurrentStageObjects() : nullptr;
    // The list keeps a place for every orb placed, an empty one once it is taken.
    return objects ? static_cast<int>(objects->OrbList().size()) : 0;
}

// The life bonus is only recorded here, not added, so it must already be in _score: with 500
// points, 100 of them bonus, Score is 500.
LevelResult ScoreManager::Result(int livesLeft, int lifeBonus, LevelRank bestBefore) const {
    LevelResult result;
    result.OrbsTaken = _orbCount;
    result.OrbTotal = OrbTotal();
    result.LivesLeft = livesLeft;
    result.LifeBonus = lifeBonus;
    result.Score = _score;
    result.Rank = GetRank();
    // Ranks are numbered best first, so one less is one better; an S skips this and keeps the
    // defaults, None and 0.
    if (result.Rank != LevelRank::S) {
        result.NextRank = static_cast<LevelRank>(static_cast<int>(result.Rank) - 1);
        result.NextRankScore = LowestScoreOf(result.NextRank);
    }
    result.BestBefore = bestBefore;
    // Equalling the stored rank is no new best. None is tested apart because it means nothing is
    // stored, not a rank to beat.
    result.NewBest = bestBefore == LevelRank::None || result.Rank < bestBefore;
    return result;
}

void ScoreManager::Awake() {
    UniqueInstanceOf<ScoreManager>() = this;
    _score = 0;
    _orbCount = 0;
}

void ScoreManager::Start() {
    CheckUniqueInstance(UniqueInstanceOf<ScoreManager>(), this);
}

void ScoreManager::OnDestroy() {
    ReleaseUniqueInstance(UniqueInstanceOf<ScoreManager>(), this);
}

void ScoreManager::Reflect(engine::TypeBuilder<ScoreManager>& t) {
    t.Field("_score", &ScoreManager::_score);
    t.Field("_orbCount", &ScoreManager::_orbCount);
    t.Operation("AddScore", &ScoreManager::AddScore);
    t.Operation("ResetScore", &ScoreManager::ResetScore);
}

ENGINE_REGISTER_COMPONENT(ScoreManager);

}  // namespace Quillon::Dunmere
