// A list of calls set in content: each entry names a target object, a
// component type, an operation and its argument, resolved when invoked.
// Code can subscribe too, as with any callback list.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class EventList {
public:
    struct Call {
        Ref<GameObject> target;
        std::string component;
        std::string operation;
        Argument argument;
    };

    void Invoke();
    void AddCall(Call call) { _calls.push_back(std::move(call)); }
    void AddListener(const Object* owner, std::function<void()> fn) {
        _listeners.Add(owner, std::move(fn));
    }
    void RemoveAllListeners() { _listeners.Clear(); }
    const std::vector<Call>& calls() const { return _calls; }
    int count() const { return static_cast<int>(_calls.size()) + _listeners.count(); }

private:
    std::vector<Call> _calls;
    Action<> _listeners;
};

// Calls `operation` on the first component of `type` on `target`; logs and returns
// false when the component or operation is missing.
bool CallOperationOn(GameObject& target, const std::string& type, const std::string& operation,
                     const Argument& arg);

}  // namespace engine
