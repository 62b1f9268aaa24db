/*
 * Keeps a running score that starts from zero at Awake, reachable through one static instance, and
 * grades it on request against descending thresholds.
 */
#include "game/level/ScoreManager.h"

#include "game/common/UniqueInstance.h"

namespace Quillon::Dunmere {

LevelRank ScoreManager::GetRank() const {
    // Lower bounds are inclusive and the first match wins: 70 gives A, 69 gives B, and anything
    // under 10, negatives included, gives D.
    if (_score >= 100) return LevelRank::S;
    if (_score >= 70) return LevelRank::A;
    if (_score >= 40) return LevelRank::B;
    if (_score >= 10) return LevelRank::C;
    return LevelRank::D;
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
