/*
 * Each LateUpdate shows the badge if a replay is playing and hides it otherwise, then tells the
 * replay deck where the three buttons are on screen.
 */
#include "game/ui/UIReplayControls.h"

#include "engine/input/ReplayDeck.h"
#include "game/replay/RunRecorder.h"

namespace Quillon::Dunmere {

namespace {
engine::ReplayDeck::Box BoxOf(const engine::RectTransform* rect) {
    // A button the scene leaves empty gives a default Box, so the other two are still passed on.
    if (!rect) return {};
    const engine::Rect r = rect->ScreenRect();
    return {r.min(), r.max()};
}
}  // namespace

void UIReplayControls::LateUpdate() {
    const bool playing = RunRecorder::Playing() != nullptr && engine::ReplayDeck::Playing();
    // SetActive is called on a change only, not every frame.
    if (engine::GameObject* badge = _badge.Get())
        if (badge->activeSelf() != playing) badge->SetActive(playing);
    if (!playing) return;
    // Sent again each frame, so the boxes follow a layout that moves.
    engine::ReplayDeck::SetControls(
        {BoxOf(_pauseButton.Get()), BoxOf(_speedButton.Get()), BoxOf(_leaveButton.Get())});
}

void UIReplayControls::Reflect(engine::TypeBuilder<UIReplayControls>& t) {
    t.Field("_badge", &UIReplayControls::_badge);
    t.Field("_pauseButton", &UIReplayControls::_pauseButton);
    t.Field("_speedButton", &UIReplayControls::_speedButton);
    t.Field("_leaveButton", &UIReplayControls::_leaveButton);
}

ENGINE_REGISTER_COMPONENT(UIReplayControls);

}  // namespace Quillon::Dunmere
