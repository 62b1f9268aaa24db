#include "game/level/ScoreManager.h"

#include "game/common/UniqueInstance.h"
#include "game/data/LevelDataHolder.h"
#include "game/level/GameCore.h"

namespace Quillon::Dunmere {

LevelRank ScoreManager::GetRank() const {
    // Each level sets its own bar: five orbs are worth more than three.
    const GameCore* core = GameCore::Instance();
    if (const LevelDataHolder* record = core ? core->LevelData() : nullptr)
        return record->RankForScore(_score);
    return LevelDataHolder::DefaultRankForScore(_score);
}

void ScoreManager::Awake() {
    _uniqueInstance = this;
    _score = 0;
}

void ScoreManager::Start() {
    CheckUniqueInstance(_uniqueInstance, this);
}

void ScoreManager::OnDestroy() {
    ReleaseUniqueInstance(_uniqueInstance, this);
}

void ScoreManager::Reflect(engine::TypeBuilder<ScoreManager>& t) {
    t.Field("_score", &ScoreManager::_score);
    t.Operation("AddScore", &ScoreManager::AddScore);
    t.Operation("ResetScore", &ScoreManager::ResetScore);
}

ENGINE_REGISTER_COMPONENT(ScoreManager);

}  // namespace Quillon::Dunmere
