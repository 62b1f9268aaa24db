/*
 * Keeps one process-wide queue; TakeAll swaps in an empty one, so events pushed while a batch is
 * handled wait for the next call.
 */
#include "engine/input/PlatformEvents.h"

#include <utility>

namespace engine {

namespace {
std::vector<PlatformEvent>& Queue() {
    static std::vector<PlatformEvent> queue;
    return queue;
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
