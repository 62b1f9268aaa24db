// A level scene on disk around the shipped player template: a catalogue of
// forty-one records (R00 to R40) over one small test stage, one record of
// that stage outside the catalogue, the level's
// singletons, a menu probe standing in for the in-level menu manager, and
// frames of exactly one physics step each.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/data/Reflect.h"
#include "game/contracts/IUIGameMenuManager.h"

namespace Quillon::Dunmere {
class FlagManager;
class GameCore;
class InputManager;
class PlayerInfoManager;
class PlayerMoveController;
}  // namespace Quillon::Dunmere

namespace testing_support {

// Records what the level controller asks of the menus, with the scaled time.
class LevelMenuProbe : public engine::Component, public Quillon::Dunmere::IUIGameMenuManager {
public:
    struct Call {
        std::string what;
        float time;
    };
    std::vector<Call> calls;
    bool pauseButton = false;
    bool interactable = false;

    void CreateFlagMenu() override { Note("CreateFlagMenu"); }
    void CreatePauseButton() override;
    void ClearPauseButton() override;
    void SetPauseButtonInteractable(bool interactable) override;
    engine::GameObject* GameCompletedMenu() const override { return _completed.Get(); }
    engine::GameObject* GameCompletedMenuBackground() const override { return _background.Get(); }
    engine::GameObject* GameFailedMenu() const override { return _failed.Get(); }
    // Time of the first call named `what`, or -1.
    float TimeOf(const std::string& what) const;
    int CountOf(const std::string& what) const;

    void Awake() override { BindCurrent(this); }
    void OnDestroy() override { ReleaseCurrent(this); }

    static void Reflect(engine::TypeBuilder<LevelMenuProbe>& t);

private:
    void Note(const std::string& what);

    engine::Ref<engine::GameObject> _completed;
    engine::Ref<engine::GameObject> _background;
    engine::Ref<engine::GameObject> _failed;
};

struct LevelSetup {
    std::string scene = "R00";
    int lives = 3;
    float spawnRotation = 0;
    // A record named by the scene instead of found in the catalogue, as the
    // tutorial's is; "assets/TestLevels/Outside.json" stands in no list.
    std::string levelData = {};
    // Extra objects of the scene, JSON, each with a leading comma.
    std::string extraObjects = {};
};

class LevelFixture {
public:
    static constexpr float kStep = 0.02f;

    explicit LevelFixture(const LevelSetup& setup = {});
    ~LevelFixture();

    engine::Runtime& Rt() { return *_runtime; }
    Quillon::Dunmere::GameCore& Core() const;
    Quillon::Dunmere::FlagManager& Flags() const;
    Quillon::Dunmere::InputManager& Input() const;
    LevelMenuProbe& Menus() const;
    engine::GameObject* Find(const std::string& name) const;
    int CountObjects(const std::string& name) const;

    // Whole frames of one physics step each.
    void Seconds(float seconds);
    // Frames until `done` holds, for at most `limit` seconds; the time taken, or -1.
    float Until(const std::function<bool()>& done, float limit);
    // Until the current player rests in Idle after its spawn.
    Quillon::Dunmere::PlayerMoveController& IdlePlayer();
    Quillon::Dunmere::PlayerMoveController* Controller() const;
    void KillPlayer() const;
    void Tap();

    // The test content folder, shared by the whole process.
    static const std::string& ContentRoot();

private:
    std::unique_ptr<engine::Runtime> _runtime;
};

}  // namespace testing_support
