// Step trigger that lives for the whole scene: every flag planted and every
// flag cleared advances the tutorial by one step.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class TutorialTraceFlagManager : public engine::Component {
public:
    void Update() override;

    static void Reflect(engine::TypeBuilder<TutorialTraceFlagManager>& t);

private:
    // The flag state seen last; a flag planted and cleared within one frame goes unseen.
    bool _flagging = false;
    bool _reportedMissing = false;
};

}  // namespace Quillon::Dunmere
