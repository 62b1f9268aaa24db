/*
 * Plays the shipped player on a small test stage, in a scene generated from a LevelSetup. One
 * content folder is filled once per process; each fixture writes its scene into it, then starts
 * its own runtime there and loads that scene. Tests reach the managers through the "Systems"
 * object and advance the game in kStep frames with Seconds, Until and Tap. LevelMenuProbe takes
 * the place of the menus and records each call with its engine time.
 */
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/input/InputManager.h"
#include "game/level/FlagManager.h"
#include "game/level/GameCore.h"
#include "game/player/PlayerInfoManager.h"
#include "game/player/PlayerMoveController.h"
#include "support/NamedObjects.h"
#include "support/TestContent.h"

namespace testing_support {

using namespace Quillon::Dunmere;

// ---- menu probe -----------------------------------------------------------------

void LevelMenuProbe::Note(const std::string& what) {
    calls.push_back({what, engine::Time::time()});
}

void LevelMenuProbe::CreatePauseButton() {
    Note("CreatePauseButton");
    pauseButton = true;
    interactable = true;
}

// interactable keeps its last value here, so it says something only while pauseButton is true.
void LevelMenuProbe::ClearPauseButton() {
    Note("ClearPauseButton");
    pauseButton = false;
}

// The call is noted even when there is no button, but the state changes only while one exists.
void LevelMenuProbe::SetPauseButtonInteractable(bool value) {
    Note(value ? "Interactable" : "NotInteractable");
    if (pauseButton) interactable = value;
}

// Gives the time of the first matching call, or -1 if there was none; repeats show up only in
// CountOf.
float LevelMenuProbe::TimeOf(const std::string& what) const {
    for (const Call& c : calls)
        if (c.what == what) return c.time;
    return -1;
}

int LevelMenuProbe::CountOf(const std::string& what) const {
    int n = 0;
    for (const Call& c : calls) n += c.what == what;
    return n;
}

void LevelMenuProbe::Reflect(engine::TypeBuilder<LevelMenuProbe>& t) {
    t.Field("_completed", &LevelMenuProbe::_completed);
    t.Field("_background", &LevelMenuProbe::_background);
    t.Field("_failed", &LevelMenuProbe::_failed);
}

ENGINE_REGISTER_COMPONENT(LevelMenuProbe);

// ---- content ----------------------------------------------------------------------

namespace {

constexpr int kRecords = 41;

// Pads to two digits: 7 gives "R07" and 40 gives "R40". With kRecords at 41 the names run from R00
// to R40, and each serves as both file name and SceneName.
std::string RecordName(int i) {
    return (i < 10 ? "R0" : "R") + std::to_string(i);
}

void WriteCatalogue(const TempContent& c) {
    std::string list;
    for (int i = 0; i < kRecords; ++i) {
        c.Write("assets/TestLevels/" + RecordName(i) + ".json",
                R"({"type": "LevelDataHolder", "SceneName": ")" + RecordName(i) +
                    R"(", "StageObject": {"template": "templates/TestStage.json"},
                    "LevelSubtitledList": ["Test", "", "", "", ""]})");
        // The separator goes in front of every entry but the first, since JSON allows no trailing
        // comma.
        list += std::string(i ? ", " : "") + R"({"asset": "assets/TestLevels/)" + RecordName(i) +
                R"(.json"})";
    }
    c.Write("assets/TestLevels/List.json",
            R"({"type": "LevelDataHolderList", "LevelDataList": [)" + list + "]}");
    // Has a stage like the others but is left out of List.json, so a setup can name a level
    // through levelData that the list does not hold.
    c.Write("assets/TestLevels/Outside.json",
            R"({"type": "LevelDataHolder", "SceneName": "Outside",
                "StageObject": {"template": "templates/TestStage.json"}})");
}

// With positions as box centres, the floor spans x -8 to 8 and the wall x 7 to 8. The spawn point
// at x -4 thus lies 11 units from the wall's near face.
void WriteStageAndMarkers(const TempContent& c) {
    // A floor with a deadly wall at its right end, on which a run ends.
    c.Write("templates/TestStage.json", R"({"name": "TestStage", "children": [
        {"name": "Floor", "layer": 8, "transform": {"position": [0, -1]},
         "components": [{"type": "BoxCollider2D", "_size": [16, 1]}]},
        {"name": "DeathWall", "tag": "DeathCollider", "transform": {"position": [7.5, 1]},
         "components": [{"type": "BoxCollider2D", "_size": [1, 4]}]}]})");
    // These markers are bare objects with distinct names, so CountObjects can tell which of them
    // were spawned.
    c.Write("templates/TestFlag.json", R"({"name": "FlagMarker"})");
    c.Write("templates/TestFlagFX.json", R"({"name": "FlagFX"})");
    c.Write("templates/TestReverseFlagFX.json", R"({"name": "ReverseFlagFX"})");
    c.Write("templates/TestSpark.json", R"({"name": "Spark"})");
    c.Write("templates/TestPortalSound.json", R"({"name": "PortalSound"})");
}

// Joins the text by hand, so the setup's strings go in unescaped and must already be valid inside
// JSON. An empty levelData leaves out the whole "_levelData" key. extraObjects follows directly
// after the last object, so when not empty it must begin with a comma.
std::string SceneJson(const LevelSetup& s) {
    return R"({"objects": [
    {"name": "Systems", "id": "systems", "components": [
      {"type": "GameCore", "_levelDataList": {"asset": "assets/TestLevels/List.json"},)" +
           (s.levelData.empty() ? "" : R"("_levelData": {"asset": ")" + s.levelData + R"("},)") +
           R"(
       "_spawnPoint": {"ref": "spawn", "component": "Transform"},
       "_playerTemplate": {"template": "templates/Player.json"},
       "_playerLifeCount": )" +
           std::to_string(s.lives) + R"(,
       "_gameStartActionNode": {"ref": "start", "component": "EventListActionNode"}},
      {"type": "FlagManager", "_flagObject": {"template": "templates/TestFlag.json"},
       "_flagDestroyFX": {"template": "templates/TestFlagFX.json"},
       "_reverseFlagDestroyFX": {"template": "templates/TestReverseFlagFX.json"}},
      {"type": "ScoreManager"}, {"type": "TimeManager"}, {"type": "InputManager"},
      {"type": "TapticCore"},
      {"type": "LevelMenuProbe", "_completed": {"ref": "completed"},
       "_background": {"ref": "background"}, "_failed": {"ref": "failed"}},
      {"type": "AudioManager", "_bgm": {"ref": "bgm", "component": "AudioBackgroundMusic"}}]},
    {"name": "BGM", "id": "bgm", "components": [{"type": "AudioSource", "playOnAwake": false},
      {"type": "AudioBackgroundMusic", "_audio": {"ref": "bgm", "component": "AudioSource"}}]},
    {"name": "Start", "id": "start", "components": [{"type": "EventListActionNode",
      "_eventList": [{"target": {"ref": "systems"}, "component": "GameCore",
                      "method": "SpawnStageComponents"}]}]},
    {"name": "SpawnPoint", "id": "spawn", "transform": {"position": [-4, 0], "rotation": )" +
           std::to_string(s.spawnRotation) + R"(}},
    {"name": "GameCompletedMenu", "id": "completed", "active": false},
    {"name": "GameCompletedMenuBackground", "id": "background", "active": false},
    {"name": "GameFailedMenu", "id": "failed", "active": false})" +
           s.extraObjects + "]}";
}

// The local static is filled on the first call and every later call returns the same folder, so
// the shipped content is copied once however many fixtures run.
const TempContent& SharedContent() {
    static const TempContent content = [] {
        // Every fixture of the process writes its scene into this one copy.
        TempContent c("level-fixture", FolderLife::Process);
        c.CopyShippedContent();
        WriteCatalogue(c);
        WriteStageAndMarkers(c);
        return c;
    }();
    return content;
}

}  // namespace

const std::string& LevelFixture::ContentRoot() {
    static const std::string root = SharedContent().Root();
    return root;
}

// ---- fixture ---------------------------------------------------------------------

LevelFixture::LevelFixture(const LevelSetup& setup) {
    // A later fixture with the same scene name overwrites this file, so it is written afresh
    // before each load.
    SharedContent().Write("scenes/" + setup.scene + ".json", SceneJson(setup));
    _runtime =
        std::make_unique<engine::Runtime>(engine::RuntimeOptions{.contentRoot = ContentRoot()});
    // ASSERT cannot be used in a constructor, so a failed load is recorded and construction goes
    // on.
    EXPECT_TRUE(_runtime->LoadSceneNow(setup.scene));
}

LevelFixture::~LevelFixture() = default;

// Like Flags, Input and Menus, this dereferences without a check: the active scene must still be
// one that holds "Systems".
GameCore& LevelFixture::Core() const {
    return *Find("Systems")->GetComponent<GameCore>();
}

FlagManager& LevelFixture::Flags() const {
    return *Find("Systems")->GetComponent<FlagManager>();
}

InputManager& LevelFixture::Input() const {
    return *Find("Systems")->GetComponent<InputManager>();
}

LevelMenuProbe& LevelFixture::Menus() const {
    return *Find("Systems")->GetComponent<LevelMenuProbe>();
}

engine::GameObject* LevelFixture::Find(const std::string& name) const {
    return _runtime->activeScene().Find(name);
}

int LevelFixture::CountObjects(const std::string& name) const {
    return CountNamed(_runtime->activeScene(), name);
}

void LevelFixture::Seconds(float seconds) {
    // Rounds to the nearest whole frame: a quotient of 59.99 gives 60 frames, where the cast alone
    // would give 59.
    const int frames = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < frames; ++i) _runtime->Frame(kStep);
}

// Checks before each frame, so a condition that already holds returns 0 and runs nothing. The
// result is the time since the call, counted in steps, not the engine clock. On a timeout one more
// frame has run after the last check.
float LevelFixture::Until(const std::function<bool()>& done, float limit) {
    for (int i = 0; i * kStep <= limit; ++i) {
        if (done()) return i * kStep;
        _runtime->Frame(kStep);
    }
    return -1;
}

// Null as long as GameCore has no current player, so callers that wait for the spawn must ask
// again each frame.
PlayerMoveController* LevelFixture::Controller() const {
    engine::GameObject* player = Core().CurrentPlayer();
    return player ? player->GetComponent<PlayerMoveController>() : nullptr;
}

PlayerMoveController& LevelFixture::IdlePlayer() {
    // The player is looked up anew on each check because it may not have spawned yet. Until gives
    // -1 after 6 seconds without an idle player, which fails the expectation.
    EXPECT_GE(Until(
                  [&] {
                      return Controller() &&
                             Controller()->CurrentState() == PlayerMoveController::States::Idle;
                  },
                  6),
              0);
    return *Controller();
}

// Reports the death straight to PlayerInfoManager, so no contact with the stage's death wall is
// needed. The player must have spawned already.
void LevelFixture::KillPlayer() const {
    PlayerInfoManager* info = Core().CurrentPlayerInfo();
    ASSERT_NE(info, nullptr);
    info->PlayerDead();
}

// Press and release get a frame each, so the game has a frame in which the button is down. A tap
// therefore moves the game on by two steps.
void LevelFixture::Tap() {
    Input().ClickDown();
    _runtime->Frame(kStep);
    Input().ClickUp();
    _runtime->Frame(kStep);
}

}  // namespace testing_support
