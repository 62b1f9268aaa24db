// A scene load that a menu asks for, with the way back when it fails: the load
// happens on the next frame, and a missing or broken scene must leave the menu
// usable instead of half closed.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Component;
}

namespace Quillon::Dunmere {

class UISceneLoadRequest {
public:
    // Asks for the scene; `onFailed` runs once, at the start of the next frame, if that
    // load fails, and never once `menu` is gone.
    static void Load(const engine::Component& menu, const std::string& scene,
                     std::function<void()> onFailed);
    static void Load(const engine::Component& menu, int buildIndex, std::function<void()> onFailed);
};

}  // namespace Quillon::Dunmere
