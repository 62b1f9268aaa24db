// What the player and the level controller need of the in-level menu manager:
// the flag menu after a cancelled charge, the pause button's life and the end
// menus. The menu manager implements it and binds itself.
#pragma once

#include "engine/core/Runtime.h"

namespace engine {
class GameObject;
}

namespace Quillon::Dunmere {

class IUIGameMenuManager {
public:
    // The bound menu manager, or null in a scene without one.
    static IUIGameMenuManager* Current() { return CurrentSlot(); }

    virtual void CreateFlagMenu() = 0;

    virtual void CreatePauseButton() = 0;
    virtual void ClearPauseButton() = 0;
    // Does nothing while no pause button exists.
    virtual void SetPauseButtonInteractable(bool interactable) = 0;
    virtual engine::GameObject* GameCompletedMenu() const = 0;
    virtual engine::GameObject* GameCompletedMenuBackground() const = 0;
    virtual engine::GameObject* GameFailedMenu() const = 0;

protected:
    IUIGameMenuManager() = default;
    virtual ~IUIGameMenuManager() { ReleaseCurrent(this); }
    static void BindCurrent(IUIGameMenuManager* manager) { CurrentSlot() = manager; }
    static void ReleaseCurrent(const IUIGameMenuManager* manager) {
        if (CurrentSlot() == manager) CurrentSlot() = nullptr;
    }

private:
    // Bound per runtime, so a second game in the process has its own.
    static IUIGameMenuManager*& CurrentSlot() {
        return engine::RunLocal<IUIGameMenuManager*, IUIGameMenuManager>();
    }
};

}  // namespace Quillon::Dunmere
