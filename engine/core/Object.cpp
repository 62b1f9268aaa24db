/*
 * Numbers objects from 1 upward and marks the life token dead on destruction.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
int NextInstanceId() {
    static int next = 0;
    return ++next;
}
}  // namespace

Object::Object() : _instanceId(NextInstanceId()), _life(std::make_shared<detail::LifeToken>()) {}

Object::~Object() {
    _life->alive = false;
}

}  // namespace engine
