// Registration of the core types that content names directly.
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

namespace engine {
namespace {
void ReflectTransform(TypeBuilder<Transform>&) {}
const Registrar<Transform> kTransform("Transform", TypeKind::Component, &ReflectTransform);
}  // namespace
}  // namespace engine
