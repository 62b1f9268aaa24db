// The HUD's count of lives left in this attempt.
#pragma once

#include "engine/core/Ref.h"
#include "game/ui/hud/UIHudCounter.h"

namespace Quillon::Dunmere {

class UIPlayerLifeCount : public UIHudCounter {
public:
    void Update() override;

    static void Reflect(engine::TypeBuilder<UIPlayerLifeCount>& t);

protected:
    engine::Text* CountText() const override { return _lifeCountText.Get(); }
    const char* CountTextField() const override { return "_lifeCountText"; }

private:
    engine::Ref<engine::Text> _lifeCountText;
};

}  // namespace Quillon::Dunmere
