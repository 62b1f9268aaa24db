// A level scene (LevelFixture, in real physics) with a tutorial layer on
// top: the step controller with its player and object controls on one
// object whose animator is a small step machine (Step0, Step1, ... on "Next"),
// a click panel, one step object, places to put the character, a tile moved
// one unit to the right every physics step, the flag hints, and the earlier
// controller with its own panels and tiles. Its record stands outside the
// catalogue, as the shipped tutorial's does.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/data/Reflect.h"
#include "support/LevelFixture.h"

namespace Quillon::Dunmere {
class TutorialController;
class TutorialController_Old;
class TutorialObjectController;
class TutorialPlayerController;
}  // namespace Quillon::Dunmere

namespace testing_support {

// Moves its object by `_step` along x in every physics step, from its first one.
class TickMover : public engine::Component {
public:
    void FixedUpdate() override;
    static void Reflect(engine::TypeBuilder<TickMover>& t);

private:
    float _step = 1;
};

class TutorialLevel : public LevelFixture {
public:
    // Extra objects of the scene, JSON, each with a leading comma.
    explicit TutorialLevel(const std::string& extraObjects = {});

    Quillon::Dunmere::TutorialController& Tutorial() const;
    Quillon::Dunmere::TutorialPlayerController& PlayerControl() const;
    Quillon::Dunmere::TutorialObjectController& Objects() const;
    Quillon::Dunmere::TutorialController_Old& OldTutorial() const;
    // The current state of `object`'s animator: the step machine is on "Tutorial".
    std::string StateOf(const std::string& object) const;
};

}  // namespace testing_support
