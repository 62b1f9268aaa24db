#include "engine/input/PlatformEvents.h"

#include <utility>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
// Each runtime has its own queue: a window or a scenario feeds the run it drives.
struct EventQueue : RuntimeModule {
    std::vector<PlatformEvent> events;
};

std::vector<PlatformEvent>& Queue() {
    return Runtime::CurrentModule<EventQueue>().events;
}
}  // namespace

void PlatformEvents::Push(const PlatformEvent& event) {
    Queue().push_back(event);
}
std::vector<PlatformEvent> PlatformEvents::TakeAll() {
    return std::exchange(Queue(), {});
}
void PlatformEvents::Clear() {
    Queue().clear();
}

}  // namespace engine
