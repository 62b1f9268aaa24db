#include "game/tutorial/TutorialTargetTrigger.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Quillon::Dunmere {

void TutorialTargetTrigger::Watch(DestroyableObject* target, const char* field) {
    if (target)
        target->DestroyAction.Add(this, &TutorialTargetTrigger::OnTargetDestroyed);
    else
        engine::Debug::LogError(engine::Format("{} on '{}' has no {} to watch; its step never ends",
                                               TypeName(), name(), field));
}

void TutorialTargetTrigger::OnTargetDestroyed(DestroyableObject::DestroyType type) {
    if (type != DestroyableObject::DestroyType::Used) return;
    StartSequence(DelaySequence());
    TargetUsed();
}

engine::Sequence TutorialTargetTrigger::DelaySequence() {
    co_await engine::WaitForSeconds(_delay);
    DelayOver();
    engine::Destroy(this);
}

}  // namespace Quillon::Dunmere
