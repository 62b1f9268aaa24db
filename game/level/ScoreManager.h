// Counts the points of the current attempt and turns them into a rank.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/Reflect.h"
#include "game/data/LevelRank.h"

namespace Quillon::Dunmere {

class ScoreManager : public engine::Component {
public:
    static ScoreManager* Instance() { return _uniqueInstance; }

    void AddScore(int score) { _score += score; }
    void ResetScore() { _score = 0; }
    LevelRank GetRank() const;
    int Score() const { return _score; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<ScoreManager>& t);

private:
    static inline ScoreManager* _uniqueInstance = nullptr;
    int _score = 0;
};

}  // namespace Quillon::Dunmere
