// Registration of the core types that content names directly. It lives with
// the loader, as core knows nothing of content.
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

namespace engine {
namespace {
void ReflectTransform(TypeBuilder<Transform>&) {}
const Registrar<Transform> kTransform("Transform", TypeKind::Component, &ReflectTransform);
}  // namespace
}  // namespace engine
