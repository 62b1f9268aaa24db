// Runs one attempt at one level: finds the scene's catalogue record, starts
// the music and the scene's scripted start, spawns the stage and the player,
// spends lives on respawns (at the planted flag when there is one) and ends
// in completion or failure. A retry starts the attempt again in place.
#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/data/Reflect.h"
#include "engine/data/Template.h"
#include "game/common/UniqueInstance.h"
#include "game/contracts/IGameCore.h"
#include "game/level/LevelResult.h"

namespace Quillon::Dunmere {

class ActionNode;
class LevelDataHolder;
class LevelDataHolderList;
class PlayerInfoManager;
class PlayerSpriteTransformer;
class StageObjectManager;

class GameCore : public engine::Component, public IGameCore {
public:
    using GameState = IGameCore::GameState;

    static GameCore* Instance() { return UniqueInstanceOf<GameCore>(); }

    // Invoked after every player spawn, the first and each respawn.
    engine::Action<> SpawnPlayerAction;

    GameState CurrentGameState() const override { return _currentGameState; }
    LevelDataHolder* LevelData() const { return _levelData.Get(); }
    engine::GameObject* CurrentPlayer() const { return _currentPlayer.Get(); }
    PlayerInfoManager* CurrentPlayerInfo() const override { return _currentPlayerInfo.Get(); }
    int CurrentPlayerLifeCount() const { return _currentPlayerLifeCount; }
    engine::GameObject* CurrentStageObject() const { return _currentStageObject.Get(); }
    // The current stage's object manager, found once as the stage spawns.
    const StageObjectManager* CurrentStageObjects() const { return _currentStageObjects.Get(); }
    // The account of the last completion, for the completed menu; empty until
    // the goal and again after a retry.
    const LevelResult& LastResult() const { return _lastResult; }

    // Bound by each level scene's data to its game-start node.
    void SpawnStageComponents();
    void SpawnPlayer();
    void PlayerAtGoal() override;
    void RetryTheGame();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Notes the runner's place on the attempt's track; reads only, so a run plays the same.
    void FixedUpdate() override;

    static void Reflect(engine::TypeBuilder<GameCore>& t);

private:
    void InitializeTheGame();
    void FindLevelData();
    // A record named by the scene data that no catalogue list holds: the
    // tutorial's. Such a scene has no menu page, records no level events and
    // keeps no rank; at the goal the scene's own script ends it.
    bool StandsOutsideCatalogue() const;
    void StoreLastPlayedLevel() const;
    void ActiveBGM();
    void ResetPlayerLifeCount() { _currentPlayerLifeCount = _playerLifeCount; }
    engine::Sequence SpawnStageComponentsSequence();
    engine::Sequence GameCompletedSequence();
    void SetLevelData();
    void GameFailed();
    engine::Sequence GameFailedSequence();
    void SpawnStageObject();
    void ClearStageObject();
    void ClearPlayer();
    engine::GameObject* SpawnPlayerAt(const engine::Vector3& position,
                                      const engine::Vector3& euler);
    void TurnLikeTheFlag(engine::GameObject& player) const;
    void RespawnPlayer();
    engine::Sequence RespawnPlayerSequence();
    // The level's name for usage events, even in a scene without a record.
    std::string LevelName() const;
    void SetPauseButtonInteractable(bool interactable) const;
    // The end menus are shown over a stopped clock.
    void StopTheClock() const;
    // The attempt's end, kept on its replay (and as the best run when it is one).
    void EndRecordedAttempt(bool completed) const;
    void ShowMenu(engine::GameObject* menu, const char* what) const;

    GameState _currentGameState = GameState::Playing;
    engine::Ref<LevelDataHolderList> _levelDataList;
    engine::Ref<LevelDataHolder> _levelData;
    engine::Ref<engine::Transform> _spawnPoint;
    engine::Ref<engine::Template> _playerTemplate;
    engine::Ref<engine::GameObject> _currentPlayer;
    engine::Ref<PlayerInfoManager> _currentPlayerInfo;
    // Found once a spawn: the track reads it every physics step.
    engine::Ref<PlayerSpriteTransformer> _currentPlayerSprite;
    int _playerLifeCount = 3;
    int _currentPlayerLifeCount = 3;
    engine::Ref<ActionNode> _gameStartActionNode;
    engine::Ref<engine::GameObject> _currentStageObject;
    engine::Ref<StageObjectManager> _currentStageObjects;
    LevelResult _lastResult;
};

}  // namespace Quillon::Dunmere
