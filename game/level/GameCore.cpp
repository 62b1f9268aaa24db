/*
 * Drives an attempt as timed sequences around one state, Playing or End. The scene's start node
 * leads to SpawnStageComponents, which brings in the stage, then the player, then the pause
 * button. Each spawned player reports its death through PlayerDeadAction to RespawnPlayer, which
 * either spends a life on a new spawn or fails the attempt, while PlayerAtGoal leads to
 * completion. For a catalogued level, both ends set End at once, wait, stop the clock, close the
 * recording and only then show their menus. RetryTheGame undoes all of this in place and starts
 * the spawn sequence again without reloading the scene.
 */
#include "game/level/GameCore.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/services/UsageEvents.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/actions/ActionNode.h"
#include "game/audio/AudioBackgroundMusic.h"
#include "game/common/UniqueInstance.h"
#include "game/contracts/IUIGameMenuManager.h"
#include "game/data/LevelDataHolder.h"
#include "game/data/LevelDataHolderList.h"
#include "game/data/PrefsKeys.h"
#include "game/level/FlagManager.h"
#include "game/level/ScoreManager.h"
#include "game/level/StageObjectManager.h"
#include "game/level/TimeManager.h"
#include "game/player/PlayerInfoManager.h"
#include "game/player/PlayerMoveController.h"
#include "game/player/PlayerSpriteTransformer.h"
#include "game/replay/RunRecorder.h"

namespace Quillon::Dunmere {

namespace {
constexpr float kStageToPlayerTime = 2.0f;
constexpr float kPlayerToPauseButtonTime = 0.75f;
constexpr float kDeathToRespawnTime = 1.0f;
constexpr float kRespawnToPauseButtonTime = 0.75f;
constexpr float kEndToMenuTime = 1.0f;
constexpr int kLifeBonus = 25;
// Only the first forty records, ten pages, remember their main-menu page.
constexpr int kMenuRecords = 40;

IUIGameMenuManager* Menus(const GameCore& core, const char* toDo) {
    IUIGameMenuManager* menus = IUIGameMenuManager::Current();
    if (!menus)
        engine::Debug::LogError(engine::Format(
            "GameCore on '{}': no UIGameMenuManager in the scene to {}", core.name(), toDo));
    return menus;
}
}  // namespace

// ---- lifecycle ----------------------------------------------------------------

void GameCore::Awake() {
    UniqueInstanceOf<GameCore>() = this;
    BindCurrent(this);
    // A record set in the scene data wins over the lookup by scene name; this is how a scene
    // outside the catalogue keeps its own.
    if (!_levelData) FindLevelData();
    // Before anything of the attempt is scheduled, so a replay starts from the same clock.
    if (_levelData && !StandsOutsideCatalogue()) RunRecorder::SceneStarted(LevelName());
    InitializeTheGame();
}

void GameCore::Start() {
    CheckUniqueInstance(UniqueInstanceOf<GameCore>(), this);
    // A scene with no record at all still sends the event, because StandsOutsideCatalogue is false
    // without a record and LevelName falls back to the scene's name.
    if (!StandsOutsideCatalogue()) engine::UsageEvents::LevelStart(LevelName());
    if (ActionNode* start = _gameStartActionNode.Get())
        start->StartAction();
    else
        engine::Debug::LogError(engine::Format(
            "GameCore on '{}' has no _gameStartActionNode; nothing spawns the stage", name()));
}

void GameCore::OnDestroy() {
    // Asked before the instance is released below, so that a duplicate GameCore being destroyed
    // does not end the recording of the registered one.
    if (UniqueInstanceOf<GameCore>() == this) RunRecorder::SceneEnded();
    ReleaseUniqueInstance(UniqueInstanceOf<GameCore>(), this);
    ReleaseCurrent(this);
}

void GameCore::FixedUpdate() {
    // Steps outside a recorded attempt add nothing to the track.
    if (!RunRecorder::AttemptRunning()) return;
    const engine::GameObject* player = _currentPlayer.Get();
    // Between a death and the respawn there is no runner: the track holds its last place.
    if (!player || !player->activeInHierarchy()) return;
    const engine::Vector3 p = player->transform().position();
    const PlayerSpriteTransformer* sprite = _currentPlayerSprite.Get();
    // A player without a sprite transformer is still tracked, drawn upright at angle 0 and
    // unmirrored at scale 1.
    RunRecorder::TrackRunner({p.x, p.y}, sprite ? sprite->DrawnAngle() : 0.0f,
                             sprite ? sprite->DrawnScaleX() : 1.0f);
}

void GameCore::InitializeTheGame() {
    _currentPlayerLifeCount = _playerLifeCount;
    if (!_levelData) FindLevelData();
    StoreLastPlayedLevel();
    // The music is called by name after one second. The text has to match the operation registered
    // in Reflect, so a rename must touch both.
    Invoke("ActiveBGM", 1.0f);
}

void GameCore::FindLevelData() {
    const std::string scene = engine::SceneManager::GetActiveScene().name();
    if (LevelDataHolderList* list = _levelDataList.Get())
        _levelData = list->GetLevelData(scene);
    else
        engine::Debug::LogError(engine::Format("GameCore on '{}' has no _levelDataList", name()));
    if (!_levelData)
        engine::Debug::LogError(engine::Format(
            "GameCore: scene '{}' has no record in the level catalogue; it plays without a "
            "stage and keeps no progress",
            scene));
}

bool GameCore::StandsOutsideCatalogue() const {
    const LevelDataHolderList* list = _levelDataList.Get();
    // True only when a record is set and the catalogue does not hold it, which includes having no
    // catalogue list. Without a record the answer is false, so callers that need a record must
    // test _levelData as well, as EndRecordedAttempt does.
    return _levelData && !(list && list->IndexOf(_levelData.Get()) >= 0);
}

void GameCore::StoreLastPlayedLevel() const {
    const int index = _levelDataList ? _levelDataList->IndexOf(_levelData.Get()) : -1;
    // A scene outside the catalogue has no menu page to remember.
    if (index < 0 || index >= kMenuRecords) return;
    engine::PlayerPrefs::SetInt(PrefsKeys::LastPlayedLevel, LevelDataHolderList::MenuPageOf(index));
}

void GameCore::ActiveBGM() {
    // The music's own minimum fade time makes this an immediate fade-in.
    AudioBackgroundMusic::FadeInSceneMusic(*this, 0);
}

std::string GameCore::LevelName() const {
    if (const LevelDataHolder* record = _levelData.Get()) return record->SceneName;
    return engine::SceneManager::GetActiveScene().name();
}

// ---- spawning -----------------------------------------------------------------

void GameCore::SpawnStageComponents() {
    StartSequence(SpawnStageComponentsSequence());
}

engine::Sequence GameCore::SpawnStageComponentsSequence() {
    // The recording starts before the stage exists, so the two seconds before the player appears
    // belong to the attempt.
    RunRecorder::AttemptStarted();
    SpawnStageObject();
    co_await engine::WaitForSeconds(kStageToPlayerTime);
    SpawnPlayer();
    // The button appears 2 + 0.75 = 2.75 seconds after the stage. It is created afresh for each
    // attempt, which is why RetryTheGame clears it.
    co_await engine::WaitForSeconds(kPlayerToPauseButtonTime);
    if (IUIGameMenuManager* menus = Menus(*this, "create the pause button"))
        menus->CreatePauseButton();
}

void GameCore::SpawnStageObject() {
    const LevelDataHolder* record = _levelData.Get();
    if (!record) return;  // said once on creation
    if (!record->StageObject) {
        engine::Debug::LogError(engine::Format("GameCore: the record of '{}' has no stage to spawn",
                                               record->SceneName));
        return;
    }
    _currentStageObject = engine::Instantiate(*record->StageObject, {0, 0, 0}, {0, 0, 0});
    // Looked up again with every stage, since a retry destroys the old stage together with its
    // manager.
    _currentStageObjects =
        _currentStageObject.Get()
            ? _currentStageObject->GetComponentInChildren<StageObjectManager>(true)
            : nullptr;
}

// Serves the first spawn and every respawn alike; a standing flag takes precedence over the
// scene's spawn point.
void GameCore::SpawnPlayer() {
    FlagManager* flags = FlagManager::Instance();
    if (!flags)
        engine::Debug::LogError(engine::Format(
            "GameCore on '{}': no FlagManager in the scene; spawning at the spawn point", name()));
    engine::GameObject* player = nullptr;
    if (flags && flags->Flagging()) {
        // Spawned unrotated, because TurnLikeTheFlag then gives the surface angle to the
        // controller and the sprite instead of to the root object.
        player = SpawnPlayerAt(flags->FlagPosition(), {0, 0, 0});
        if (player) TurnLikeTheFlag(*player);
    } else {
        const engine::Transform* point = _spawnPoint.Get();
        if (!point)
            engine::Debug::LogError(engine::Format(
                "GameCore on '{}' has no _spawnPoint; the player starts at the origin", name()));
        player = point ? SpawnPlayerAt(point->position(), point->eulerAngles())
                       : SpawnPlayerAt({0, 0, 0}, {0, 0, 0});
    }
    // Without a new player the references stay as they were and SpawnPlayerAction is not invoked.
    if (!player) return;
    _currentPlayer = player;
    _currentPlayerInfo = player->GetComponent<PlayerInfoManager>();
    _currentPlayerSprite = player->GetComponentInChildren<PlayerSpriteTransformer>(true);
    // Each spawn creates a new player with its own PlayerInfoManager, so the handler is added once
    // to each.
    if (PlayerInfoManager* info = _currentPlayerInfo.Get())
        info->PlayerDeadAction.Add(this, &GameCore::RespawnPlayer);
    else
        engine::Debug::LogError(engine::Format(
            "GameCore on '{}': the player '{}' has no PlayerInfoManager; its death is never heard",
            name(), player->name()));
    // Invoked last, so listeners already find the new character in CurrentPlayer and
    // CurrentPlayerInfo, standing and turned as it will start.
    SpawnPlayerAction.Invoke();
}

engine::GameObject* GameCore::SpawnPlayerAt(const engine::Vector3& position,
                                            const engine::Vector3& euler) {
    if (!_playerTemplate) {
        engine::Debug::LogError(engine::Format("GameCore on '{}' has no _playerTemplate", name()));
        return nullptr;
    }
    return engine::Instantiate(*_playerTemplate, position, euler);
}

void GameCore::TurnLikeTheFlag(engine::GameObject& player) const {
    // Dereferenced without a test: call this only while a FlagManager exists, as SpawnPlayer has
    // checked.
    const FlagManager& flags = *FlagManager::Instance();
    auto* controller = player.GetComponent<PlayerMoveController>();
    auto* sprite = player.GetComponentInChildren<PlayerSpriteTransformer>(true);
    // Both parts are needed before either is changed, so movement and drawing cannot end up facing
    // different ways.
    if (!controller || !sprite) {
        engine::Debug::LogError(engine::Format(
            "GameCore: the player '{}' lacks a PlayerMoveController or PlayerSpriteTransformer; "
            "it cannot take the flag's direction",
            player.name()));
        return;
    }
    // Only a reversed flag changes the direction; otherwise the fresh player keeps the one its
    // template gives it.
    if (flags.Reverse()) {
        controller->ReverseMovement();
        sprite->SetLocalScaleX(-1);
    }
    // The same angle goes to the controller, which moves by it, and to the sprite, which shows it.
    controller->SetCurrentAngle(flags.RotateAngle());
    sprite->SetRotationZ(flags.RotateAngle());
}

// ---- deaths and the two ends ----------------------------------------------------

void GameCore::RespawnPlayer() {
    // A death after the attempt has ended (a frozen player leaving the level
    // area) must not bring a player back under the end menus.
    if (_currentGameState == GameState::End) return;
    // The count is tested before a life is spent, so it means respawns left. With 3 lives the
    // first three deaths bring it to 2, 1 and 0 and each respawns; the fourth finds 0 and fails
    // the attempt.
    if (_currentPlayerLifeCount <= 0) {
        GameFailed();
        return;
    }
    StartSequence(RespawnPlayerSequence());
}

engine::Sequence GameCore::RespawnPlayerSequence() {
    // The button stays off from the death until 0.75 seconds after the new spawn, 1.75 seconds in
    // all.
    SetPauseButtonInteractable(false);
    co_await engine::WaitForSeconds(kDeathToRespawnTime);
    // The life is taken after the wait but before the spawn, so listeners to SpawnPlayerAction
    // read the lowered count.
    --_currentPlayerLifeCount;
    SpawnPlayer();
    co_await engine::WaitForSeconds(kRespawnToPauseButtonTime);
    SetPauseButtonInteractable(true);
}

void GameCore::PlayerAtGoal() {
    // One completion per attempt, however many goal contacts arrive.
    if (_currentGameState == GameState::End) return;
    // Set before the first wait, so a death or a second goal contact in the second before the menu
    // is ignored.
    _currentGameState = GameState::End;
    if (StandsOutsideCatalogue()) {
        // Only the pause button is switched off here: no score, rank, event or menu follows. The
        // End state set above still keeps a later death from respawning the player.
        SetPauseButtonInteractable(false);
        return;
    }
    engine::UsageEvents::LevelComplete(LevelName());
    RunRecorder::GoalReached();
    StartSequence(GameCompletedSequence());
}

engine::Sequence GameCore::GameCompletedSequence() {
    SetPauseButtonInteractable(false);
    if (ScoreManager* score = ScoreManager::Instance()) {
        // Unused lives are worth 25 points each, so reaching the goal with 2 left adds 50.
        const int lifeBonus = _currentPlayerLifeCount * kLifeBonus;
        // The bonus goes in before Result, SetLevelData and EndRecordedAttempt read the score
        // manager, so all three see the final score.
        score->AddScore(lifeBonus);
        // Taken before SetLevelData stores this attempt's rank as the best.
        const LevelDataHolder* record = _levelData.Get();
        _lastResult = score->Result(_currentPlayerLifeCount, lifeBonus,
                                    record ? record->Rank() : LevelRank::None);
    }
    // Progress is stored before the wait, so leaving the scene during that second loses neither
    // the rank nor the unlocked level.
    SetLevelData();
    // A damaged save later falls back to this, not to what the game started with.
    engine::PlayerPrefs::Checkpoint();
    co_await engine::WaitForSeconds(kEndToMenuTime);
    StopTheClock();
    EndRecordedAttempt(true);
    IUIGameMenuManager* menus = Menus(*this, "show the completed menu");
    // Without a menu manager each ShowMenu call receives null and logs its own line; the attempt
    // is already closed by then.
    ShowMenu(menus ? menus->GameCompletedMenu() : nullptr, "GameCompletedMenu");
    ShowMenu(menus ? menus->GameCompletedMenuBackground() : nullptr, "GameCompletedMenuBackground");
}

void GameCore::SetLevelData() {
    LevelDataHolder* record = _levelData.Get();
    if (!record) return;  // said once on creation
    if (ScoreManager* score = ScoreManager::Instance())
        record->SetRank(score->GetRank());
    else
        engine::Debug::LogError(engine::Format(
            "GameCore on '{}': no ScoreManager in the scene; no rank stored", name()));
    const LevelDataHolderList* list = _levelDataList.Get();
    const int index = list ? list->IndexOf(record) : -1;
    // The last record has no successor: with 40 records, index 39 fails 39 < 39. An index of -1
    // means no list or no entry, and nothing is unlocked. The unlock does not depend on the rank
    // reached.
    if (index >= 0 && index < list->Count() - 1)
        if (LevelDataHolder* next = list->At(index + 1)) next->SetIsLocked(false);
}

void GameCore::GameFailed() {
    if (!StandsOutsideCatalogue()) engine::UsageEvents::LevelFail(LevelName());
    // Set at once, as at the goal, so a goal contact during the wait cannot turn the failure into
    // a completion.
    _currentGameState = GameState::End;
    StartSequence(GameFailedSequence());
}

engine::Sequence GameCore::GameFailedSequence() {
    // Unlike completion, this path never calls SetLevelData, so the stored rank and the locks stay
    // untouched.
    SetPauseButtonInteractable(false);
    co_await engine::WaitForSeconds(kEndToMenuTime);
    StopTheClock();
    EndRecordedAttempt(false);
    IUIGameMenuManager* menus = Menus(*this, "show the failed menu");
    ShowMenu(menus ? menus->GameFailedMenu() : nullptr, "GameFailedMenu");
}

void GameCore::EndRecordedAttempt(bool completed) const {
    // Matches the test in Awake: only scenes announced to the recorder there get an attempt closed
    // here.
    if (StandsOutsideCatalogue() || !_levelData) return;
    const ScoreManager* score = ScoreManager::Instance();
    const int points = score ? score->Score() : 0;
    const LevelRank rank = score ? score->GetRank() : LevelRank::None;
    // A failed attempt hands over its points but no rank name, even if the score would have earned
    // one.
    RunRecorder::AttemptEnded(completed, points, completed ? LevelRankName(rank) : "");
}

void GameCore::StopTheClock() const {
    if (TimeManager* time = TimeManager::Instance())
        time->SetTimeScaleToZero();
    else
        engine::Debug::LogError(engine::Format(
            "GameCore on '{}': no TimeManager in the scene to stop the clock", name()));
}

void GameCore::ShowMenu(engine::GameObject* menu, const char* what) const {
    // Takes null on purpose, so callers can pass a missing menu straight through; the given name
    // tells which one was absent.
    if (menu)
        menu->SetActive(true);
    else
        engine::Debug::LogError(engine::Format("GameCore on '{}': no {} to show", name(), what));
}

void GameCore::SetPauseButtonInteractable(bool interactable) const {
    if (IUIGameMenuManager* menus = Menus(*this, "switch the pause button"))
        menus->SetPauseButtonInteractable(interactable);
}

// ---- retry --------------------------------------------------------------------

void GameCore::RetryTheGame() {
    // The menus allow a retry only when no sequence runs; should one still
    // run, it must not spawn into the new attempt.
    StopAllSequences();
    // The old stage and player go before the new sequence starts, since SpawnStageObject and
    // SpawnPlayer only overwrite the references and would leave the old objects in the scene.
    ClearStageObject();
    ClearPlayer();
    if (IUIGameMenuManager* menus = Menus(*this, "clear the pause button"))
        menus->ClearPauseButton();
    if (ScoreManager* score = ScoreManager::Instance()) score->ResetScore();
    _lastResult = {};
    // The flag must be gone before the new player arrives; with Flagging still true, SpawnPlayer
    // would start the new attempt at the old checkpoint.
    if (FlagManager* flags = FlagManager::Instance()) flags->ResetFlag();
    // Left at End, RespawnPlayer and PlayerAtGoal would return at once, and the new attempt could
    // neither respawn nor finish.
    _currentGameState = GameState::Playing;
    ResetPlayerLifeCount();
    // Starts the spawn sequence directly, not through the start node, so a retry neither replays
    // the scene's scripted start nor sends another level-start event.
    StartSequence(SpawnStageComponentsSequence());
}

void GameCore::ClearStageObject() {
    if (engine::GameObject* stage = _currentStageObject.Get()) engine::Destroy(stage);
    // Cleared at once, so the accessors answer null until the next stage is spawned.
    _currentStageObject = nullptr;
    _currentStageObjects = nullptr;
}

void GameCore::ClearPlayer() {
    if (engine::GameObject* player = _currentPlayer.Get()) engine::Destroy(player);
    // With no current player FixedUpdate adds nothing to the track until SpawnPlayer sets a new
    // one.
    _currentPlayer = nullptr;
    _currentPlayerInfo = nullptr;
    _currentPlayerSprite = nullptr;
}

void GameCore::Reflect(engine::TypeBuilder<GameCore>& t) {
    t.Field("_levelDataList", &GameCore::_levelDataList);
    // Set only for a scene outside the catalogue; every level finds its record by name.
    t.Field("_levelData", &GameCore::_levelData);
    // Marked required, yet SpawnPlayer still copes without it by logging and using the origin.
    t.Field("_spawnPoint", &GameCore::_spawnPoint, engine::Required);
    t.Field("_playerTemplate", &GameCore::_playerTemplate);
    // The HUD shows two digits, and the goal's bonus multiplies the count.
    t.Field("_playerLifeCount", &GameCore::_playerLifeCount, {0, 99});
    t.Field("_gameStartActionNode", &GameCore::_gameStartActionNode);
    // These names are what scene data and Invoke refer to, so they must stay in step with their
    // users; ActiveBGM is listed although it is private because InitializeTheGame calls it by
    // name.
    t.Operation("SpawnStageComponents", &GameCore::SpawnStageComponents);
    t.Operation("SpawnPlayer", &GameCore::SpawnPlayer);
    t.Operation("PlayerAtGoal", &GameCore::PlayerAtGoal);
    t.Operation("RetryTheGame", &GameCore::RetryTheGame);
    t.Operation("ActiveBGM", &GameCore::ActiveBGM);
}

ENGINE_REGISTER_COMPONENT(GameCore);

}  // namespace Quillon::Dunmere
