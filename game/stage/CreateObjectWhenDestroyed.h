// Spawns a follow-up object (usually an effect) where its object was, when
// that object goes for one chosen reason.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/data/Template.h"
#include "game/stage/DestroyableObject.h"

namespace Quillon::Dunmere {

class CreateObjectWhenDestroyed : public engine::Component {
public:
    void Start() override;

    static void Reflect(engine::TypeBuilder<CreateObjectWhenDestroyed>& t);

private:
    void CreateObject(DestroyableObject::DestroyType destroyType);

    DestroyableObject::DestroyType _destroyType = DestroyableObject::DestroyType::Used;
    engine::Ref<engine::Template> _objectTemplate;
    engine::Ref<engine::Transform> _root;
    engine::Vector3 _offset;
};

}  // namespace Quillon::Dunmere
