// The pause button of the HUD (both screen layouts carry it): stops time
// and opens the pause menu, also when the application is sent away mid-play.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"

namespace Quillon::Dunmere {

class UIPauseButton : public engine::Component {
public:
    void PressPauseButton();

    void OnApplicationPause(bool paused) override;

    static void Reflect(engine::TypeBuilder<UIPauseButton>& t);

private:
    engine::Ref<engine::Button> _button;
};

}  // namespace Quillon::Dunmere
