// The button click every menu plays when a key does a button's job, through
// the scene's AudioManager; a scene without one is reported, not fatal.
#pragma once

namespace engine {
class Component;
}

namespace Quillon::Dunmere {

class UIButtonSound {
public:
    // `from` names the caller in the error line when the scene has no AudioManager.
    static void Play(const engine::Component& from);
};

}  // namespace Quillon::Dunmere
