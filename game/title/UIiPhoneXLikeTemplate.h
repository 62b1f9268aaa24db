// Switches a screen between its standard layout and the one for notched
// phones, by the device profile the title stored: the notched layout's
// objects show and its bottom panel moves clear of the home indicator.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace Quillon::Dunmere {

class UIiPhoneXLikeTemplate : public engine::Component {
public:
    void Start() override;

    static void Reflect(engine::TypeBuilder<UIiPhoneXLikeTemplate>& t);

private:
    void ApplyNotchedLayout();

    std::vector<engine::Ref<engine::GameObject>> _standardObjectList;
    std::vector<engine::Ref<engine::GameObject>> _iPhoneXLikeObjectList;
    engine::Ref<engine::RectTransform> _bottomPanelPartA;
    engine::Ref<engine::RectTransform> _bottomPanelPartB;
};

}  // namespace Quillon::Dunmere
