/*
 * Listens to the destroyable object beside it and spawns a template when that object is destroyed
 * for the configured reason. Start makes the subscription, so a missing DestroyableObject is
 * logged once and nothing is ever spawned.
 */
#include "game/stage/CreateObjectWhenDestroyed.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Quillon::Dunmere {

void CreateObjectWhenDestroyed::Start() {
    auto* destroyable = GetComponent<DestroyableObject>();
    if (!destroyable) {
        engine::Debug::LogError("CreateObjectWhenDestroyed on '" + name() +
                                "' has no DestroyableObject on its object to listen to");
        return;
    }
    destroyable->DestroyAction.Add(this, &CreateObjectWhenDestroyed::CreateObject);
}

void CreateObjectWhenDestroyed::CreateObject(DestroyableObject::DestroyType destroyType) {
    // Other reasons are normal and leave quietly, before the checks that log a missing setting.
    if (destroyType != _destroyType) return;
    if (!_objectTemplate) {
        engine::Debug::LogError("CreateObjectWhenDestroyed on '" + name() +
                                "' has no _objectTemplate to spawn");
        return;
    }
    const engine::Transform* root = _root.Get();
    if (!root) {
        engine::Debug::LogError("CreateObjectWhenDestroyed on '" + name() +
                                "' has no _root; spawning at its own object");
        // A missing root costs only the exact placement; the spawn still happens.
        root = &transform();
    }
    // The offset is added along the world axes and is not turned with the root: a root at (2, 3)
    // rotated by 90 degrees with offset (0, 1) still spawns at (2, 4).
    engine::Instantiate(*_objectTemplate, root->position() + _offset, root->eulerAngles());
}

void CreateObjectWhenDestroyed::Reflect(engine::TypeBuilder<CreateObjectWhenDestroyed>& t) {
    t.Field("_destroyType", &CreateObjectWhenDestroyed::_destroyType);
    t.Field("_objectTemplate", &CreateObjectWhenDestroyed::_objectTemplate);
    t.Field("_root", &CreateObjectWhenDestroyed::_root);
    t.Field("_offset", &CreateObjectWhenDestroyed::_offset);
}

ENGINE_REGISTER_COMPONENT(CreateObjectWhenDestroyed);

}  // namespace Quillon::Dunmere
