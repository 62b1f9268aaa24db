/*
 * Collects targets through Watch, notes which of them end as Used, and runs one delayed action
 * after the last. Each DestroyAction leads to OnTargetDestroyed, which starts DelaySequence a
 * single time; that sequence calls DelayOver and removes the component.
 */
#include "game/tutorial/TutorialTargetTrigger.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Quillon::Dunmere {

void TutorialTargetTrigger::Watch(DestroyableObject* target, const char* field) {
    if (!target) {
        engine::Debug::LogError(engine::Format("{} on '{}' has no {} to watch; its step never ends",
                                               TypeName(), name(), field));
        return;
    }
    if (std::find(_targets.begin(), _targets.end(), target) != _targets.end()) return;
    const size_t index = _targets.size();
    _targets.push_back(target);
    _used.push_back(false);
    // The callback keeps an index, which still fits when later Watch calls make _used grow.
    target->DestroyAction.Add(this, [this, index](DestroyableObject::DestroyType type) {
        OnTargetDestroyed(index, type);
    });
}

void TutorialTargetTrigger::OnTargetDestroyed(size_t target, DestroyableObject::DestroyType type) {
    if (type != DestroyableObject::DestroyType::Used || _started) return;
    _used[target] = true;
    // With two targets, the first use leaves {true, false} and returns here; the second goes on.
    if (std::find(_used.begin(), _used.end(), false) != _used.end()) return;
    _started = true;
    StartSequence(DelaySequence());
    TargetUsed();
}

engine::Sequence TutorialTargetTrigger::DelaySequence() {
    co_await engine::WaitForSeconds(_delay);
    DelayOver();
    engine::Destroy(this);
}

}  // namespace Quillon::Dunmere
