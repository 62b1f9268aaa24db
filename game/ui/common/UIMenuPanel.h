// What every menu panel driven by its own animator shares: a button only sets
// a trigger, the back key acts only while layer 0 rests in a standby state,
// and a scene that does not load leaves the panel usable again.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class UIMenuPanel : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<UIMenuPanel>& t);

protected:
    UIMenuPanel() = default;

    void SetTrigger(const char* trigger);
    // Layer 0 of the panel's animator rests in `state` (compared by name).
    bool IsInState(const char* state) const;
    // Back key of the phone; the Menu key only where a menu asks for it.
    static bool BackKeyDown(bool acceptMenuKey);
    void PlayButtonSound() const;
    void DeactivateObject(engine::GameObject* panel, const char* field) const;

    // Leaves for a scene by name or build index; when that load fails the panel
    // comes back through ReopenAfterFailedLoad.
    void LeaveFor(const std::string& scene);
    void LeaveFor(int buildIndex);
    // The exit's animation has left the panel half closed: it opens again from the
    // start of its controller, so the player can choose again. `scene` says what
    // did not load.
    virtual void ReopenAfterFailedLoad(const std::string& scene);

    engine::Ref<engine::Animator> _animator;
};

}  // namespace Quillon::Dunmere
