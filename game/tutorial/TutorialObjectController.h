// Shows and hides the tutorial steps' objects, and gates touch input by
// switching the click panel: while it is off, no press reaches the input.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class TutorialObjectController : public engine::Component {
public:
    engine::GameObject* ClickPanel() const { return _clickPanel.Get(); }

    void ActiveClickPanel() { SetClickPanelActive(true); }
    void DeactiveClickPanel() { SetClickPanelActive(false); }
    void ActiveObjectByIndex(int index) { SetObjectActive(index, true); }
    void DeactiveObjectByIndex(int index) { SetObjectActive(index, false); }

    static void Reflect(engine::TypeBuilder<TutorialObjectController>& t);

private:
    void SetClickPanelActive(bool active);
    void SetObjectActive(int index, bool active);

    engine::Ref<engine::GameObject> _clickPanel;
    std::vector<engine::Ref<engine::GameObject>> _objectList;
};

}  // namespace Quillon::Dunmere
