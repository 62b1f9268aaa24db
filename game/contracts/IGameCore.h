// What the player and the HUD marker need of the level controller: the game
// state, the player spawned last and the end of the attempt at the goal.
// The level controller implements it and binds itself as the current one.
#pragma once

#include <cstdint>

#include "engine/core/Runtime.h"

namespace Quillon::Dunmere {

class PlayerInfoManager;

class IGameCore {
public:
    enum class GameState : int32_t { Playing = 0, End = 1 };

    // The bound level controller, or null in a scene without one.
    static IGameCore* Current() { return CurrentSlot(); }

    virtual GameState CurrentGameState() const = 0;
    // The player spawned last; null before the first spawn or once it is gone.
    virtual PlayerInfoManager* CurrentPlayerInfo() const = 0;
    virtual void PlayerAtGoal() = 0;

protected:
    IGameCore() = default;
    virtual ~IGameCore() { ReleaseCurrent(this); }
    // The last bound controller takes the slot, as unique instances do on creation.
    static void BindCurrent(IGameCore* core) { CurrentSlot() = core; }
    static void ReleaseCurrent(const IGameCore* core) {
        if (CurrentSlot() == core) CurrentSlot() = nullptr;
    }

private:
    // Bound per runtime, so a second game in the process has its own.
    static IGameCore*& CurrentSlot() { return engine::RunLocal<IGameCore*, IGameCore>(); }
};

}  // namespace Quillon::Dunmere
