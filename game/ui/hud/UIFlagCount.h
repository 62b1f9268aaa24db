// The HUD's count of checkpoint flags left in this attempt.
#pragma once

#include "engine/core/Ref.h"
#include "game/ui/hud/UIHudCounter.h"

namespace Quillon::Dunmere {

class UIFlagCount : public UIHudCounter {
public:
    void Update() override;

    static void Reflect(engine::TypeBuilder<UIFlagCount>& t);

protected:
    engine::Text* CountText() const override { return _flagCountText.Get(); }
    const char* CountTextField() const override { return "_flagCountText"; }

private:
    engine::Ref<engine::Text> _flagCountText;
};

}  // namespace Quillon::Dunmere
