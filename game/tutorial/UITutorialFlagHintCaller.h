// Shows one of the flag-menu hints exactly while the step object that
// carries it is active.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class UITutorialFlagHintCaller : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<UITutorialFlagHintCaller>& t);

private:
    // True calls the planting hint, false the breaking hint.
    bool _isFlagHint = true;
};

}  // namespace Quillon::Dunmere
