// Owns the tutorial's step machine: counts the steps it advances, records the
// tutorial's usage events, and serves the steps' animation events. One per scene.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "game/common/UniqueInstance.h"

namespace Quillon::Dunmere {

class TutorialObjectController;
class TutorialPlayerController;

class TutorialController : public engine::Component {
public:
    static TutorialController* Instance() { return UniqueInstanceOf<TutorialController>(); }

    TutorialPlayerController* PlayerController() const { return _playerController.Get(); }
    TutorialObjectController* ObjectController() const { return _objectController.Get(); }

    // Advances one step; the step triggers call it.
    void SetNextTrigger();
    void SetTitleNextTrigger();
    void SetTileNextTrigger();
    // Releases any press in progress.
    void ClearInput();
    void SetDragDistance(float value);
    void FadeOutBGM();
    // Stores the tutorial as played, then leaves for the main menu.
    void TutorialCompleted();
    void SetLastPlayedLevel();
    void DisablePauseMenuButton();
    // Only records the skip; the skip control's other bindings store and leave.
    void TutorialIsSkiped();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<TutorialController>& t);

private:
    void SetTrigger(const engine::Ref<engine::Animator>& animator, const char* field);

    engine::Ref<TutorialPlayerController> _playerController;
    engine::Ref<TutorialObjectController> _objectController;
    engine::Ref<engine::Animator> _stateAnimator;
    engine::Ref<engine::Animator> _titleAnimator;
    engine::Ref<engine::Animator> _tileAnimator;
    // Counts the "Next" triggers sent, for the usage events; the step reached
    // is the step machine's.
    int _nextCounter = 0;
};

}  // namespace Quillon::Dunmere
