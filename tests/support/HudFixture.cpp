/*
 * Builds a temporary content folder around the shipped HUD and drives one level in it frame by
 * frame. The constructor writes all the files and then starts the runtime on them. LoadLevel
 * activates the scene and fills menus, time, score and core, which are null before it;
 * PlayUntilPauseButton then runs the spawn sequence. The remaining helpers act on that running
 * scene: they push keys, press buttons, wait for animator states and count objects or logged
 * errors.
 */
#include "support/HudFixture.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputModule.h"
#include "engine/input/PlatformEvents.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "support/JsonFile.h"
#include "support/LogMatch.h"
#include "support/NamedObjects.h"

namespace testing_support {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Uses the name as the id too, so other entries can refer to the object by a ref such as
// "GameStart". The component type is added to the caller's fields, which puts both in one
// component entry.
json Object(const std::string& name, const std::string& component, json fields = json::object()) {
    fields["type"] = component;
    // json::array states that a one-element list is meant; with bare braces, whether the object is
    // wrapped or just copied depends on the compiler.
    return {{"name", name}, {"id", name}, {"components", json::array({fields})}};
}
}  // namespace

HudFixture::HudFixture(bool realPlayer) : _realPlayer(realPlayer) {
    WriteContent();
    rt = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.contentRoot = content.Root()});
}

// Ends the runtime while the log, the prefs and the content folder still exist, whatever order the
// members are declared in.
HudFixture::~HudFixture() {
    rt.reset();
}

// The shipped HUD, sprites and animators are mirrored in; the scenes around them are the test's.
void HudFixture::WriteContent() const {
    const fs::path shipped = DUNMERE_CONTENT_DIR;
    for (const char* dir : {"templates", "animators", "sprites", "sounds", "assets", "texts"})
        testing_support::MirrorShippedFolder(shipped / dir, fs::path(content.Root()) / dir);
    // Only the scene list is replaced, so the other shipped project settings stay in force.
    json project = ReadContentJson("project.json");
    project["scenes"] = {"MainMenu", "HudLevel", "HudNextLevel"};
    content.Write("project.json", project.dump());
    content.Write("scenes/MainMenu.json", R"({"objects": []})");
    content.Write("scenes/HudNextLevel.json", R"({"objects": []})");
    content.Write("testdata/ButtonSound.json", R"({"name": "ButtonSound"})");
    content.Write("testdata/FlagMarker.json", R"({"name": "FlagMarker"})");
    // A floor to stand on, for the shipped player, and three orbs and a goal placed
    // as a map's are; the orbs are bare markers, taken by the tests through the score.
    content.Write("testdata/StageMarker.json", R"({"name": "StageMarker", "active": false})");
    content.Write("testdata/Stage.json", R"({"name": "Stage", "components": [
        {"type": "StageObjectManager", "_goal": {"template": "testdata/StageMarker.json"},
         "_goalRoot": {"ref": "goalRoot", "component": "Transform"},
         "_orb": {"template": "testdata/StageMarker.json"},
         "_orbRootList": [{"ref": "orb1", "component": "Transform"},
                          {"ref": "orb2", "component": "Transform"},
                          {"ref": "orb3", "component": "Transform"}]}],
      "children": [{"name": "Floor", "layer": 8, "transform": {"position": [0, -1]},
                    "components": [{"type": "BoxCollider2D", "_size": [30, 1]}]},
                   {"name": "GoalRoot", "id": "goalRoot", "transform": {"position": [5, 0]}},
                   {"name": "OrbRoot1", "id": "orb1", "transform": {"position": [1, 3]}},
                   {"name": "OrbRoot2", "id": "orb2", "transform": {"position": [2, 3]}},
                   {"name": "OrbRoot3", "id": "orb3", "transform": {"position": [3, 3]}}]})");
    content.Write("testdata/Player.json",
                  R"({"name": "Player", "components": [{"type": "PlayerInfoManager"}]})");
    content.Write("testdata/HudLevel.json",
                  R"({"type": "LevelDataHolder", "SceneName": "HudLevel",
                      "StageObject": {"template": "testdata/Stage.json"}})");
    content.Write("testdata/HudNextLevel.json",
                  R"({"type": "LevelDataHolder", "SceneName": "HudNextLevel"})");
    // HudLevel comes first and HudNextLevel second, so the level under test has a successor in the
    // list.
    content.Write("testdata/Levels.json",
                  R"({"type": "LevelDataHolderList", "LevelDataList": [
                      {"asset": "testdata/HudLevel.json"}, {"asset": "testdata/HudNextLevel.json"}]})");

    // The template's whole JSON is placed in the scene as one ordinary object, the last in the
    // list.
    json hud = ReadContentJson("templates/UI/LevelHUD.json");
    // Entries refer to each other by id, also to ones further down: AudioManager names "music"
    // before it is listed. GameCore and GameStart form a loop: GameCore holds GameStart as its
    // start node, and that node's event calls SpawnStageComponents back on GameCore.
    json objects = json::array(
        {Object("TimeManager", "TimeManager"), Object("ScoreManager", "ScoreManager"),
         // The HUD's texts take the language from it.
         Object("GameSettings", "GameSettingsDataProvider",
                {{"_gameSettingsData", {{"asset", "assets/GameSettings.json"}}}}),
         Object("AudioManager", "AudioManager",
                {{"_buttonSFX", {{"template", "testdata/ButtonSound.json"}}},
                 {"_bgm", {{"ref", "music"}, {"component", "AudioBackgroundMusic"}}}}),
         json{{"name", "Music"},
              {"id", "music"},
              {"components",
               {{{"type", "AudioSource"}, {"clip", "sounds/MusicLoop.wav"}, {"loop", true}},
                {{"type", "AudioBackgroundMusic"},
                 {"_audio", {{"ref", "music"}, {"component", "AudioSource"}}}}}}},
         json{{"name", "SpawnPoint"}, {"id", "spawn"}, {"transform", {{"position", {0, 2}}}}},
         // The level's scripted start: spawn the stage, then the player, then the pause button.
         Object("GameStart", "EventListActionNode",
                {{"_eventList",
                  {{{"target", {{"ref", "GameCore"}}},
                    {"component", "GameCore"},
                    {"method", "SpawnStageComponents"}}}}}),
         Object("FlagManager", "FlagManager",
                {{"_flagObject", {{"template", "testdata/FlagMarker.json"}}}}),
         Object("GameCore", "GameCore",
                {{"_levelDataList", {{"asset", "testdata/Levels.json"}}},
                 {"_spawnPoint", {{"ref", "spawn"}, {"component", "Transform"}}},
                 {"_gameStartActionNode",
                  {{"ref", "GameStart"}, {"component", "EventListActionNode"}}},
                 {"_playerTemplate",
                  {{"template", _realPlayer ? "templates/Player.json" : "testdata/Player.json"}}},
                 {"_playerLifeCount", 3}}),
         hud});
    content.Write("scenes/HudLevel.json", json{{"objects", objects}}.dump(2));
}

void HudFixture::LoadLevel(const std::string& deviceProfile) {
    // Stored before the scene loads, so components can already read it as they start. An empty
    // profile writes nothing and leaves the current value alone.
    if (!deviceProfile.empty()) engine::PlayerPrefs::SetString("DeviceModelType", deviceProfile);
    engine::InputModule::Get();
    // A failed ASSERT leaves only this function; the test body carries on unless it checks for a
    // fatal failure itself.
    ASSERT_TRUE(rt->LoadSceneNow("HudLevel"));
    menus = Quillon::Dunmere::UIGameMenuManager::Instance();
    time = Quillon::Dunmere::TimeManager::Instance();
    score = Quillon::Dunmere::ScoreManager::Instance();
    ASSERT_TRUE(menus && time && score);
    core = Quillon::Dunmere::GameCore::Instance();
    ASSERT_TRUE(core);
    // Counts recoveries for the tests. The count is not reset here, so it runs on across a second
    // LoadLevel.
    time->TimeScaleRecoveredAction.Add(time, [this] { ++recovered; });
    Step();
}

void HudFixture::PlayUntilPauseButton() {
    // Waits at most 600 frames, ten seconds at 1/60 s each. The check comes before the step, so a
    // button that is already there costs only the one frame run after the assertion.
    for (int i = 0; i < 600 && !menus->CurrentPauseButton(); ++i) Step();
    ASSERT_NE(menus->CurrentPauseButton(), nullptr);
    Step();
}

int HudFixture::ErrorsContaining(const std::string& part) const {
    return ErrorsMentioning(log, part);
}

void HudFixture::PressKey(const char* key) {
    engine::PlatformEvents::Push({engine::PlatformEvent::Kind::KeyDown, {}, 0, key});
    Step();
    // The release is only queued and reaches the game with the next frame the test runs. Two
    // PressKey calls in a row therefore deliver the first release and the second press in the same
    // frame.
    engine::PlatformEvents::Push({engine::PlatformEvent::Kind::KeyUp, {}, 0, key});
}

void HudFixture::SendApplicationPause(bool paused) {
    rt->SendApplicationPause(paused);
}

bool HudFixture::RunUntilState(engine::Animator& animator, const std::string& state,
                               int maxFrames) {
    // The state is checked before each step and once more after the last, so 240 frames give 241
    // checks, and maxFrames of 0 still tests the current state.
    for (int i = 0; i < maxFrames; ++i) {
        if (animator.GetCurrentAnimatorStateInfo(0).IsName(state)) return true;
        Step();
    }
    return animator.GetCurrentAnimatorStateInfo(0).IsName(state);
}

void HudFixture::ShowEndMenu(engine::GameObject* menu, engine::GameObject* background) {
    // Time stops before the menu becomes active, so whatever the menu does on activation already
    // runs at time scale zero. Needs LoadLevel first for time; only background may be null.
    time->SetTimeScaleToZero();
    menu->SetActive(true);
    if (background) background->SetActive(true);
}

engine::GameObject* HudFixture::Find(const std::string& name) const {
    return rt->activeScene().Find(name);
}

bool HudFixture::Click(engine::GameObject* root, const std::string& path) {
    engine::Transform* at = root ? &root->transform() : nullptr;
    // Looks up one path part at a time, each from the transform found before. For
    // "Window/RetryPage/YesButton" start goes 0, 7, 17 and then 27, past the 26 characters, which
    // ends the loop. A null root or a part that is not found leaves at null; an empty path means
    // the button on root itself.
    for (size_t start = 0; at && start < path.size();) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        at = at->Find(path.substr(start, end - start));
        start = end + 1;
    }
    engine::Button* button = at ? at->gameObject().GetComponent<engine::Button>() : nullptr;
    // Press is called directly on the component, without a pointer event, so these checks turn
    // down a button that is hidden or disabled. Position plays no part: a button covered by
    // another one still counts as clickable.
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return false;
    button->Press();
    return true;
}

engine::Animator* HudFixture::AnimatorOf(engine::GameObject* menu) const {
    return menu ? menu->GetComponent<engine::Animator>() : nullptr;
}

int HudFixture::ButtonSounds() const {
    // Relies on AudioManager's "_buttonSFX" template, whose object is named "ButtonSound". Only
    // objects present in the active scene are counted, so this is not a running total.
    return CountNamed(rt->activeScene(), "ButtonSound");
}

std::string HudFixture::ActiveSceneName() const {
    return rt->activeScene().name();
}

}  // namespace testing_support
