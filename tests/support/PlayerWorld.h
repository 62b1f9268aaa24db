// A small stage built in code around the shipped player template: static
// ground boxes, tagged stage colliders, an input manager (unless asked to leave
// it out), and fixed frames of exactly one physics step each.
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "game/contracts/IUIGameMenuManager.h"
#include "game/input/InputManager.h"
#include "game/player/PlayerMoveController.h"

namespace testing_support {

// Stands in for the in-level menu manager: counts the flag menus asked for.
class FlagMenuProbe : public engine::Component, public Quillon::Dunmere::IUIGameMenuManager {
public:
    int opened = 0;
    void Awake() override { BindCurrent(this); }
    void OnDestroy() override { ReleaseCurrent(this); }
    void CreateFlagMenu() override { ++opened; }
    void CreatePauseButton() override {}
    void ClearPauseButton() override {}
    void SetPauseButtonInteractable(bool) override {}
    engine::GameObject* GameCompletedMenu() const override { return nullptr; }
    engine::GameObject* GameCompletedMenuBackground() const override { return nullptr; }
    engine::GameObject* GameFailedMenu() const override { return nullptr; }
};

class PlayerWorld {
public:
    using States = Quillon::Dunmere::PlayerMoveController::States;

    enum class Source { InputManager, None };
    explicit PlayerWorld(Source source = Source::InputManager);

    engine::Runtime& Rt() { return _runtime; }
    Quillon::Dunmere::InputManager& Input() { return *_input; }

    // A static box collider; on the ground layer unless a layer name is given.
    engine::GameObject* Box(const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                            const std::string& tag = "Untagged",
                            const std::string& layer = "Ground", bool trigger = false);
    // Floor, walls and ceiling, one unit thick, around an inner rectangle.
    void ClosedBox(engine::Vector2 centre, engine::Vector2 inner);
    // The player template spawned at `position`.
    Quillon::Dunmere::PlayerMoveController& SpawnPlayer(engine::Vector2 position);
    // A spawned player already through Spawn and resting in Idle.
    Quillon::Dunmere::PlayerMoveController& IdlePlayer(engine::Vector2 position);

    void Steps(int count);
    // Steps until `done` holds, at most `limit` steps; the steps taken, or -1.
    int StepUntil(const std::function<bool()>& done, int limit);
    void Press() { _input->ClickDown(); }
    void Release() { _input->ClickUp(); }
    void Tap();

    Quillon::Dunmere::PlayerMoveController& Player() { return *_player; }
    engine::Vector2 PlayerPosition() const;

private:
    engine::Runtime _runtime;
    Quillon::Dunmere::InputManager* _input = nullptr;
    Quillon::Dunmere::PlayerMoveController* _player = nullptr;
};

}  // namespace testing_support
