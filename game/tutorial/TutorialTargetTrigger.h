// What the two target step triggers share: they wait until their target is
// used up (an orb collected, the goal touched), then for a delay of scaled
// time, act once and remove themselves. A target removed for any other
// reason leaves the trigger waiting.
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
