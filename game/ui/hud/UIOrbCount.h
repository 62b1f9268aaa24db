// The HUD's count of orbs as "taken/total": the total is every orb the
// current stage placed, so the player sees what a full score asks for. A scene
// whose orbs come from its own script (the tutorial) has no total: the count alone.
#pragma once

#include "engine/core/Ref.h"
#include "game/ui/hud/UIHudCounter.h"

namespace Quillon::Dunmere {

class UIOrbCount : public UIHudCounter {
public:
    void Update() override;

    static void Reflect(engine::TypeBuilder<UIOrbCount>& t);

protected:
    engine::Text* CountText() const override { return _orbCountText.Get(); }
    const char* CountTextField() const override { return "_orbCountText"; }

private:
    engine::Ref<engine::Text> _orbCountText;
};

}  // namespace Quillon::Dunmere
