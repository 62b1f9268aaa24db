// The about panel: the game's name and version and the libraries it is built
// on, with their licences; it only closes again.
#pragma once

#include "engine/data/Reflect.h"
#include "game/ui/common/MenuAnimatorNames.h"
#include "game/ui/settings/UITempPanel.h"

namespace Quillon::Dunmere {

class UITempAboutMenu : public UITempPanel {
public:
    UITempAboutMenu() : UITempPanel(MenuAnimatorNames::State::TempAboutMenuStandby) {}

    static void Reflect(engine::TypeBuilder<UITempAboutMenu>& t);
};

}  // namespace Quillon::Dunmere
