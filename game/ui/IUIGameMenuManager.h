// What the player needs of the in-level menu manager: opening the flag menu
// after a cancelled charge. The menu manager implements it and binds itself.
#pragma once

namespace Quillon::Dunmere {

class IUIGameMenuManager {
public:
    // The bound menu manager, or null in a scene without one.
    static IUIGameMenuManager* Current() { return _current; }

    virtual void CreateFlagMenu() = 0;

protected:
    IUIGameMenuManager() = default;
    virtual ~IUIGameMenuManager() { ReleaseCurrent(this); }
    static void BindCurrent(IUIGameMenuManager* manager) { _current = manager; }
    static void ReleaseCurrent(const IUIGameMenuManager* manager) {
        if (_current == manager) _current = nullptr;
    }

private:
    static inline IUIGameMenuManager* _current = nullptr;
};

}  // namespace Quillon::Dunmere
