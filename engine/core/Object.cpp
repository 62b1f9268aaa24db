#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
// Unique in the process, so runtimes on other threads never hand out the same id.
int NextInstanceId() {
    static std::atomic<int> next{0};
    return ++next;
}
}  // namespace

Object::Object() : _instanceId(NextInstanceId()), _life(std::make_shared<detail::LifeToken>()) {}

Object::~Object() {
    _life->alive = false;
}

}  // namespace engine
