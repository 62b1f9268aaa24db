// The replay's own HUD: a "Replay" badge with pause, double speed and leave, shown
// only while a replay plays. The player's input never reaches the replayed game, so
// the buttons are worked by the replay deck, which is told where they are.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace Quillon::Dunmere {

class UIReplayControls : public engine::Component {
public:
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<UIReplayControls>& t);

private:
    engine::Ref<engine::GameObject> _badge;
    engine::Ref<engine::RectTransform> _pauseButton;
    engine::Ref<engine::RectTransform> _speedButton;
    engine::Ref<engine::RectTransform> _leaveButton;
};

}  // namespace Quillon::Dunmere
