// The two target step triggers' common part: once every watched target is used
// up (any other end leaves them waiting), a delay of scaled time, one action,
// and gone. A step with several targets ends only with its last, whichever it is.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "game/stage/DestroyableObject.h"

namespace Quillon::Dunmere {

class TutorialTargetTrigger : public engine::Component {
protected:
    // Subscribes to `target`; `field` names it in the error line when it is missing.
    // Called once per target of the step.
    void Watch(DestroyableObject* target, const char* field);
    // Right when the last target is used up.
    virtual void TargetUsed() {}
    // Once the delay is over; the trigger then goes.
    virtual void DelayOver() = 0;

    float _delay = 0;

private:
    void OnTargetDestroyed(size_t target, DestroyableObject::DestroyType type);
    engine::Sequence DelaySequence();

    // One entry per watched target: used up yet. The same target listed twice is
    // watched once, so it cannot stand for two.
    std::vector<const DestroyableObject*> _targets;
    std::vector<bool> _used;
    bool _started = false;
};

}  // namespace Quillon::Dunmere
