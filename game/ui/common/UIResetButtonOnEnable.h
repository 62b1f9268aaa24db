// Makes a button usable again every time its object is shown, so a button
// switched off while its menu was last open does not stay dead.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"

namespace Quillon::Dunmere {

class UIResetButtonOnEnable : public engine::Component {
public:
    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<UIResetButtonOnEnable>& t);

private:
    engine::Ref<engine::Button> _button;
};

}  // namespace Quillon::Dunmere
