// Shows a group of objects only while the game cannot save progress (its
// preferences file cannot be written), so the player knows before playing.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class UIActivateWhenNotSaving : public engine::Component {
public:
    const std::vector<engine::Ref<engine::GameObject>>& ObjectList() const { return _objectList; }

    void Start() override;

    static void Reflect(engine::TypeBuilder<UIActivateWhenNotSaving>& t);

private:
    std::vector<engine::Ref<engine::GameObject>> _objectList;
};

}  // namespace Quillon::Dunmere
