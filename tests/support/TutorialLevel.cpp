/*
 * Adds a tutorial layer to a level scene by handing LevelFixture a piece of JSON, and gives tests
 * typed access to the controllers in it. The step machine is written to disk while the base
 * class's argument is being computed, so the file exists before the fixture is constructed. Five
 * animators use that one file, each on an object of its own, so StateOf is asked by object name.
 */
#include "support/TutorialLevel.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialController_Old.h"
#include "game/tutorial/TutorialObjectController.h"
#include "game/tutorial/TutorialPlayerController.h"
#include "support/TestContent.h"

namespace testing_support {

using namespace Quillon::Dunmere;

void TickMover::FixedUpdate() {
    // Starts from the current position each time, so a move made by other code is kept and added
    // to. `_step` is a distance per physics step, not a speed: from x = 2 with the default 1, two
    // steps end at x = 4.
    engine::Vector3 p = transform().position();
    transform().SetPosition({p.x + _step, p.y, p.z});
}

// Lets scene JSON set "_step"; the Tile object below leaves it out and so keeps the default of 1.
void TickMover::Reflect(engine::TypeBuilder<TickMover>& t) {
    t.Field("_step", &TickMover::_step);
}

// The scene names this component by the string "TickMover", so renaming the class means changing
// the JSON below too.
ENGINE_REGISTER_COMPONENT(TickMover);

namespace {

// Step0 to Step4 on "Next"; "NextPhase" leaves Step0 for Phase1.
constexpr const char* kSteps = R"({
  "parameters": [{"name": "Next", "type": "Trigger"}, {"name": "NextPhase", "type": "Trigger"}],
  "layers": [{"name": "Base", "defaultState": "Step0", "states": [
    {"name": "Step0", "transitions": [{"to": "Step1", "conditions": [{"parameter": "Next"}]},
                                      {"to": "Phase1", "conditions": [{"parameter": "NextPhase"}]}]},
    {"name": "Step1", "transitions": [{"to": "Step2", "conditions": [{"parameter": "Next"}]}]},
    {"name": "Step2", "transitions": [{"to": "Step3", "conditions": [{"parameter": "Next"}]}]},
    {"name": "Step3", "transitions": [{"to": "Step4", "conditions": [{"parameter": "Next"}]}]},
    {"name": "Step4"},
    {"name": "Phase1"}]}]})";

// Begins with a comma because it continues a list of objects already begun, and ends without one,
// which is why extra objects bring their own. Each "ref" names an "id"; "spawn" is not among the
// ids here, so the level scene must supply it. Both controllers share the step object, the spawn
// point and the places, but have separate animators, so stepping one leaves the other's states
// alone. The step object, the tile and the flag hints start inactive, so finding one active shows
// that something switched it on.
constexpr const char* kLayer = R"(,
    {"name": "Tutorial", "id": "tutorial", "components": [
      {"type": "Animator", "_controller": "animators/TestTutorialSteps.json"},
      {"type": "TutorialController",
       "_playerController": {"ref": "tutorial", "component": "TutorialPlayerController"},
       "_objectController": {"ref": "tutorial", "component": "TutorialObjectController"},
       "_stateAnimator": {"ref": "tutorial", "component": "Animator"},
       "_titleAnimator": {"ref": "title", "component": "Animator"},
       "_tileAnimator": {"ref": "tiles", "component": "Animator"}},
      {"type": "TutorialPlayerController",
       "_spawnPoint": {"ref": "spawn", "component": "Transform"},
       "_spawnPositionList": [{"ref": "spawnFurther", "component": "Transform"}],
       "_playerPositionList": [{"ref": "placeAhead", "component": "Transform"},
                               {"ref": "placeOnLeftWall", "component": "Transform"}],
       "_tileReferenceList": [{"ref": "tile", "component": "Transform"}],
       "_teleportFX": {"template": "templates/TestSpark.json"}},
      {"type": "TutorialObjectController", "_clickPanel": {"ref": "clickPanel"},
       "_objectList": [{"ref": "stepObject"}]}]},
    {"name": "Title", "id": "title",
     "components": [{"type": "Animator", "_controller": "animators/TestTutorialSteps.json"}]},
    {"name": "Tiles", "id": "tiles",
     "components": [{"type": "Animator", "_controller": "animators/TestTutorialSteps.json"}]},
    {"name": "ClickPanel", "id": "clickPanel"},
    {"name": "StepObject", "id": "stepObject", "active": false},
    {"name": "PlaceAhead", "id": "placeAhead", "transform": {"position": [2, 0.1], "rotation": 30}},
    {"name": "PlaceOnLeftWall", "id": "placeOnLeftWall",
     "transform": {"position": [-6, 2], "rotation": -90}},
    {"name": "SpawnFurther", "id": "spawnFurther", "transform": {"position": [1, 0]}},
    {"name": "Tile", "id": "tile", "active": false, "components": [{"type": "TickMover"}]},
    {"name": "FlagHints", "components": [{"type": "UITutorialFlagMenu",
       "_flagHint": {"ref": "flagHint"}, "_destroyFlagHint": {"ref": "destroyFlagHint"}}]},
    {"name": "FlagHint", "id": "flagHint", "active": false},
    {"name": "DestroyFlagHint", "id": "destroyFlagHint", "active": false},
    {"name": "OldTutorial", "id": "oldTutorial", "components": [
      {"type": "TutorialController_Old",
       "_spawnPoint": {"ref": "spawn", "component": "Transform"},
       "_tutorialUIAnimator": {"ref": "oldPanels", "component": "Animator"},
       "_tileAnimator": {"ref": "oldTiles", "component": "Animator"},
       "_teleportFX": {"template": "templates/TestSpark.json"},
       "_tutorialObjectList": [{"ref": "stepObject"}],
       "_tutorialSpawnPositionList": [{"ref": "spawnFurther", "component": "Transform"}],
       "_tutorialPlayerTransformList": [{"ref": "placeAhead", "component": "Transform"},
                                        {"ref": "placeOnLeftWall", "component": "Transform"}],
       "_succeedSFX": {"template": "templates/TestPortalSound.json"}}]},
    {"name": "OldPanels", "id": "oldPanels",
     "components": [{"type": "Animator", "_controller": "animators/TestTutorialSteps.json"}]},
    {"name": "OldTiles", "id": "oldTiles",
     "components": [{"type": "Animator", "_controller": "animators/TestTutorialSteps.json"}]})";

// Has a side effect besides building the setup: it writes the step machine into the fixture's
// content root. WriteText makes no folders, so "animators" must already exist there.
LevelSetup TutorialSetup(const std::string& extraObjects) {
    WriteText(
        std::filesystem::path(LevelFixture::ContentRoot()) / "animators/TestTutorialSteps.json",
        kSteps);
    // The extra text goes last, so `,{"name": "Extra"}` adds one more object after OldTiles, and
    // an empty string leaves the list as it is.
    return {.scene = "Outside",
            .levelData = "assets/TestLevels/Outside.json",
            .extraObjects = kLayer + extraObjects};
}

}  // namespace

TutorialLevel::TutorialLevel(const std::string& extraObjects)
    : LevelFixture(TutorialSetup(extraObjects)) {}

// This and the next two accessors look up the same object, since the layer puts the three
// components together on "Tutorial". The results are dereferenced unchecked, so a test must not
// call them once that object is gone.
TutorialController& TutorialLevel::Tutorial() const {
    return *Find("Tutorial")->GetComponent<TutorialController>();
}

TutorialPlayerController& TutorialLevel::PlayerControl() const {
    return *Find("Tutorial")->GetComponent<TutorialPlayerController>();
}

TutorialObjectController& TutorialLevel::Objects() const {
    return *Find("Tutorial")->GetComponent<TutorialObjectController>();
}

// The earlier controller sits on an object of its own, so both can be driven within one scene.
TutorialController_Old& TutorialLevel::OldTutorial() const {
    return *Find("OldTutorial")->GetComponent<TutorialController_Old>();
}

// Reads layer 0, the step machine's only layer. A fresh animator is in "Step0"; one "Next" takes
// it to "Step1", while "Step4" and "Phase1" have no way out. The object must exist and carry an
// Animator: "Title" will do, "ClickPanel" will not.
std::string TutorialLevel::StateOf(const std::string& object) const {
    return Find(object)->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name();
}

}  // namespace testing_support
