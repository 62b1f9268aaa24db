/*
 * Gives menu panels their common actions: a button reaches the animator as a trigger, and
 * questions about its state are answered from layer 0. Both LeaveFor overloads pass
 * UISceneLoadRequest a callback that ends in the virtual ReopenAfterFailedLoad, so one override in
 * a derived panel covers both kinds of exit. SetTrigger and DeactivateObject log a missing
 * reference with the panel's type and object name, then carry on.
 */
#include "game/ui/common/UIMenuPanel.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/ui/common/UIButtonSound.h"
#include "game/ui/common/UISceneLoadRequest.h"

namespace Quillon::Dunmere {

void UIMenuPanel::SetTrigger(const char* trigger) {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(trigger);
        return;
    }
    engine::Debug::LogError(engine::Format("{} on '{}': no _animator for the trigger \"{}\"",
                                           TypeName(), name(), trigger));
}

// Without an animator the answer is false and nothing is logged, so a caller that waits for a
// standby state simply does not act.
bool UIMenuPanel::IsInState(const char* state) const {
    const engine::Animator* animator = _animator.Get();
    return animator && animator->GetCurrentAnimatorStateInfo(0).IsName(state);
}

bool UIMenuPanel::BackKeyDown(bool acceptMenuKey) {
    return engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
           (acceptMenuKey && engine::Input::GetKeyDown(engine::KeyCode::Menu));
}

void UIMenuPanel::PlayButtonSound() const {
    UIButtonSound::Play(*this);
}

void UIMenuPanel::DeactivateObject(engine::GameObject* panel, const char* field) const {
    if (panel) {
        panel->SetActive(false);
        return;
    }
    engine::Debug::LogError(
        engine::Format("{} on '{}': {} is not set, nothing to hide", TypeName(), name(), field));
}

void UIMenuPanel::LeaveFor(const std::string& scene) {
    // The callback runs on a later frame, so it holds its own copy of the name; the caller's
    // string may be gone by then.
    UISceneLoadRequest::Load(*this, scene,
                             [this, scene] { ReopenAfterFailedLoad("'" + scene + "'"); });
}

void UIMenuPanel::LeaveFor(int buildIndex) {
    UISceneLoadRequest::Load(*this, buildIndex, [this, buildIndex] {
        ReopenAfterFailedLoad(engine::Format("the scene at build index {}", buildIndex));
    });
}

void UIMenuPanel::ReopenAfterFailedLoad(const std::string& scene) {
    if (engine::Animator* animator = _animator.Get()) animator->Rebind();
    engine::Debug::Log(engine::Format("{} on '{}': {} did not load; the menu is open again",
                                      TypeName(), name(), scene));
}

void UIMenuPanel::Reflect(engine::TypeBuilder<UIMenuPanel>& t) {
    t.Field("_animator", &UIMenuPanel::_animator);
}

ENGINE_REGISTER_NAMED(UIMenuPanel, "UIMenuPanel", Component);

}  // namespace Quillon::Dunmere
