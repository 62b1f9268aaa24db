/*
 * Runs the calls stored in an event, resolving component types and operations by name at the
 * moment of the call, and then the listeners added in code. A call that can't be resolved is
 * logged and skipped, so the rest still run.
 */
#include "engine/core/EventList.h"

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

bool CallOperationOn(GameObject& target, const std::string& type, const std::string& operation,
                     const Argument& arg) {
    const TypeInfo* info = TypeRegistry::Get().Find(type);
    if (!info) {
        Debug::LogError(fmt::format("Call of {}.{} on '{}': no such component type", type,
                                    operation, target.name()));
        return false;
    }
    Component* component = target.FindComponent(*info);
    if (!component) {
        Debug::LogError(
            fmt::format("Call of {}.{}: '{}' has no {}", type, operation, target.name(), type));
        return false;
    }
    // The operation is looked up through the component's own type info, not the one found by name
    // above.
    if (!component->GetTypeInfo()->CallOperation(*component, operation, arg)) {
        Debug::LogError(fmt::format("Call of {}.{} on '{}': no such operation", type, operation,
                                    target.name()));
        return false;
    }
    return true;
}

void EventList::Invoke() {
    // Iterates over a copy, since a called operation may change this event's calls.
    std::vector<Call> snapshot = _calls;
    for (const Call& call : snapshot) {
        GameObject* target = call.target.Get();
        if (!target) {
            Debug::LogError(fmt::format("Event call {}.{}: its target is gone", call.component,
                                        call.operation));
            continue;
        }
        // The result can be ignored because each failure has already been logged.
        CallOperationOn(*target, call.component, call.operation, call.argument);
    }
    // Listeners run after all stored calls, so they see the effects of those calls.
    _listeners.Invoke();
}

}  // namespace engine
