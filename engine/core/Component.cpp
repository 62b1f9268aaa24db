/*
 * Connects a component to its GameObject, the current Runtime and that runtime's scheduler. Invoke
 * and StartSequence hand work over with this component as owner, and the cancel, query and
 * stop-all calls find it again by that owner. Without a current runtime nothing is scheduled or
 * cancelled. The name, tag and transform lookups need an attached GameObject.
 */
#include "engine/core/Component.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

Transform& Component::transform() const {
    return _gameObject->transform();
}
const std::string& Component::name() const {
    return _gameObject->name();
}

bool Component::CompareTag(const std::string& tag) const {
    return _gameObject->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    // Stored before the runtime is told, so code run from there reads the new value, and kept even
    // when there is no runtime to tell.
    _enabled = enabled;
    Runtime* rt = Runtime::Current();
    if (!rt || isDestroyed()) return;
    if (enabled) {
        rt->EnableComponent(*this);
    } else {
        rt->DisableComponent(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    // _enabled alone is not enough: it can be true on a component whose OnEnable has not been
    // delivered, such as one not yet attached.
    return _enabledCalled && !isDestroyed();
}

const TypeInfo* Component::GetTypeInfo() const {
    // Component has virtual functions, so typeid gives the derived type of the object and not
    // Component itself.
    return TypeRegistry::Get().Find(typeid(*this));
}

std::string Component::TypeName() const {
    const TypeInfo* t = GetTypeInfo();
    return t ? t->name : typeid(*this).name();
}

void Component::Invoke(const std::string& operation, float delay) {
    Runtime* rt = Runtime::Current();
    if (!rt || isDestroyed()) return;
    const TypeInfo* type = GetTypeInfo();
    // Checked now so that a wrong name is logged at the call and not after the delay.
    if (!type || !type->FindOperation(operation)) {
        Debug::LogError(
            fmt::format("Invoke: {} on '{}' has no operation '{}'", TypeName(), name(), operation));
        return;
    }
    // The operation name is copied because the caller's string may be gone when the delay ends;
    // this is held as a bare pointer, so the call must not outlive the component.
    rt->scheduler().Schedule(this, detail::WaitClock::Scaled, delay, operation, [this, operation] {
        GetTypeInfo()->CallOperation(*this, operation, Argument::None());
    });
}

void Component::CancelInvoke() {
    if (Runtime* rt = Runtime::Current()) rt->scheduler().Cancel(this);
}

void Component::CancelInvoke(const std::string& operation) {
    if (Runtime* rt = Runtime::Current()) rt->scheduler().Cancel(this, &operation);
}

bool Component::IsInvoking(const std::string& operation) const {
    Runtime* rt = Runtime::Current();
    return rt && rt->scheduler().Has(this, operation);
}

int Component::StartSequence(Sequence sequence) {
    Runtime* rt = Runtime::Current();
    if (!rt || isDestroyed()) return 0;
    // Only the object's state counts here: a disabled component on an active object can still
    // start a sequence.
    if (!_gameObject->activeInHierarchy()) {
        Debug::LogError(fmt::format("Sequence not started: '{}' is inactive", name()));
        return 0;
    }
    return rt->scheduler().StartSequence(this, std::move(sequence));
}

void Component::StopSequence(int id) {
    if (Runtime* rt = Runtime::Current()) rt->scheduler().StopSequence(id);
}

void Component::StopAllSequences() {
    if (Runtime* rt = Runtime::Current()) rt->scheduler().StopSequencesOf(this);
}

}  // namespace engine
