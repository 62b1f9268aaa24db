// Counts the points and the orbs of the current attempt and turns the points
// into a rank, by the bars of the level's record.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/Reflect.h"
#include "game/common/UniqueInstance.h"
#include "game/data/LevelRank.h"
#include "game/level/LevelResult.h"

namespace Quillon::Dunmere {

class ScoreManager : public engine::Component {
public:
    static ScoreManager* Instance() { return UniqueInstanceOf<ScoreManager>(); }

    void AddScore(int score) { _score += score; }
    // An orb taken: its points, and one more for the count.
    void AddOrb(int score) {
        ++_orbCount;
        AddScore(score);
    }
    void ResetScore() {
        _score = 0;
        _orbCount = 0;
    }
    LevelRank GetRank() const;
    // The lowest score of `rank` in this level (S to C; 0 for D and None).
    int LowestScoreOf(LevelRank rank) const;
    int Score() const { return _score; }
    int OrbCount() const { return _orbCount; }
    // The orbs the current stage placed, taken or not; 0 before a stage is spawned.
    int OrbTotal() const;
    // This attempt's account at the goal, once the life bonus is in.
    LevelResult Result(int livesLeft, int lifeBonus, LevelRank bestBefore) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<ScoreManager>& t);

private:
    int _score = 0;
    int _orbCount = 0;
};

}  // namespace Quillon::Dunmere
