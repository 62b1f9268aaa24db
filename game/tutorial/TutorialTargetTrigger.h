// The two target step triggers' common part: once the target is used up (any
// other end leaves them waiting), a delay of scaled time, one action, and gone.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "game/stage/DestroyableObject.h"

namespace Quillon::Dunmere {

class TutorialTargetTrigger : public engine::Component {
protected:
    // Subscribes to `target`; `field` names it in the error line when it is missing.
    void Watch(DestroyableObject* target, const char* field);
    // Right when the target is used up.
    virtual void TargetUsed() {}
    // Once the delay is over; the trigger then goes.
    virtual void DelayOver() = 0;

    float _delay = 0;

private:
    void OnTargetDestroyed(DestroyableObject::DestroyType type);
    engine::Sequence DelaySequence();
};

}  // namespace Quillon::Dunmere
