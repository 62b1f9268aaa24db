/*
 * Checks how StageObjectManager places hidden copies of the goal and the orbs at their markers and
 * then shows them one after another. Spawn writes a stage template with the wanted orb count and
 * intervals, loads it into a fresh runtime and instantiates it; RevealTimes then steps the frames
 * and notes when each copy turns active. Spawn has to come first in a test, since it makes the
 * runtime and the manager that everything else uses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentCache.h"
#include "engine/data/Template.h"
#include "game/level/StageObjectManager.h"
#include "game/stage/DestroyableObject.h"
#include "support/TestContent.h"

using namespace Quillon::Dunmere;
using engine::GameObject;

namespace {

// A stage template with a goal marker and `orbs` orb markers, spawned into an
// empty scene the way the level controller spawns it.
class StageRevealTest : public ::testing::Test {
protected:
    // Writes what all the tests share. Both templates start inactive, so a copy stays hidden until
    // the manager shows it.
    StageRevealTest() : content("stage-reveal") {
        content.Write("project.json", "{}");
        content.Write("templates/Goal.json", R"({"name": "Goal", "active": false})");
        content.Write("templates/Orb.json", R"({"name": "Orb", "active": false,
            "components": [{"type": "DestroyableObject"}]})");
    }
    // The orb count decides how many markers and references are written, so the stage JSON is put
    // together here. Orb i gets the id "o" + i and stands at (i, 5), which lets a test tell the
    // copies apart by their x.
    void Spawn(int orbs, float orbInterval, float goalInterval) {
        std::string markers, refs;
        for (int i = 0; i < orbs; ++i) {
            markers += R"(, {"name": "OrbRoot", "id": "o)" + std::to_string(i) +
                       R"(", "transform": {"position": [)" + std::to_string(i) + ", 5]}}";
            // The references fill a list of their own, so the first has no comma. The markers
            // follow GoalRoot in the children and therefore all begin with one.
            refs += std::string(i ? ", " : "") + R"({"ref": "o)" + std::to_string(i) + R"("})";
        }
        content.Write("templates/Stage.json",
                      R"({"name": "Stage", "components": [{"type": "StageObjectManager",
              "_goal": {"template": "templates/Goal.json"}, "_goalRoot": {"ref": "g"},
              "_orb": {"template": "templates/Orb.json"}, "_orbRootList": [)" +
                          refs + R"(], "_orbIntervalTime": )" + std::to_string(orbInterval) +
                          R"(, "_goalIntervalTime": )" + std::to_string(goalInterval) + R"(}],
            "children": [{"name": "GoalRoot", "id": "g", "transform": {"position": [7, 9], "rotation": 30}})" +
                          markers + "]}");
        rt = std::make_unique<engine::Runtime>(
            engine::RuntimeOptions{.contentRoot = content.Root()});
        rt->CreateEmptyScene("T");
        std::vector<engine::ContentError> errors;
        engine::Template* stage =
            engine::ContentCache::Of(*rt).LoadTemplate("templates/Stage.json", errors);
        ASSERT_NE(stage, nullptr) << (errors.empty() ? "" : errors[0].ToString());
        manager = engine::Instantiate(*stage, {0, 0, 0})->GetComponent<StageObjectManager>();
        ASSERT_NE(manager, nullptr);
    }
    // Frames of 0.02 s until `until` seconds, noting when each copy first shows.
    std::vector<float> RevealTimes(float until) {
        // Refs, because an orb may be destroyed while it is watched. The goal goes in last, so its
        // time is always shown.back().
        std::vector<engine::Ref<GameObject>> watched(manager->OrbList());
        watched.emplace_back(manager->CurrentGoal());
        std::vector<float> shown(watched.size(), -1);
        // Counts from 1 because the time is taken after the frame has run; the 1e-4 keeps rounding
        // from dropping the last frame. Times are relative to this call, not to the spawn, and -1
        // means never shown.
        for (int frame = 1; frame * 0.02f <= until + 1e-4f; ++frame) {
            rt->Frame(0.02f);
            for (size_t i = 0; i < watched.size(); ++i)
                if (shown[i] < 0 && watched[i] && watched[i]->activeSelf())
                    shown[i] = frame * 0.02f;
        }
        return shown;
    }
    // Declared before the runtime and so destroyed after it: the content folder outlives the
    // runtime that reads from it.
    testing_support::TempContent content;
    std::unique_ptr<engine::Runtime> rt;
    // Belongs to the stage object, so it is valid only until that is destroyed.
    StageObjectManager* manager = nullptr;
};

TEST_F(StageRevealTest, GoalAndOrbsWaitHiddenAtTheirMarkers) {
    Spawn(2, 0.2f, 0.5f);
    GameObject* goal = manager->CurrentGoal();
    ASSERT_NE(goal, nullptr);
    EXPECT_FALSE(goal->activeSelf());
    EXPECT_EQ(goal->transform().parent()->gameObject().name(), "GoalRoot");
    EXPECT_NEAR(goal->transform().position().x, 7, 1e-5);
    // The copy takes on its marker's rotation as well as its position.
    EXPECT_NEAR(goal->transform().eulerAngles().z, 30, 1e-4);
    ASSERT_EQ(manager->OrbList().size(), 2u);
    EXPECT_NEAR(manager->OrbList()[1]->transform().position().x, 1, 1e-5);
    for (auto& orb : manager->OrbList()) EXPECT_FALSE(orb->activeSelf());
}

TEST_F(StageRevealTest, OrbsOneByOneThenTheGoal) {
    Spawn(3, 0.2f, 0.5f);
    std::vector<float> shown = RevealTimes(1.3f);
    ASSERT_EQ(shown.size(), 4u);
    // An orb every 0.2 s, then the goal 0.5 s after the last of them: 0.6 + 0.5 = 1.1. The
    // tolerance is one frame of 0.02 s plus rounding.
    const float expected[] = {0.2f, 0.4f, 0.6f, 1.1f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(shown[i], expected[i], 0.021f) << "copy " << i;
}

// With an empty list the goal's interval counts from the start, with no orb interval in front of
// it.
TEST_F(StageRevealTest, WithoutOrbsTheGoalWaitsItsIntervalAlone) {
    Spawn(0, 0.2f, 0.5f);
    std::vector<float> shown = RevealTimes(0.8f);
    EXPECT_NEAR(shown.back(), 0.5f, 0.021f);
}

TEST_F(StageRevealTest, ATakenOrbDoesNotShiftTheLaterReveals) {
    Spawn(3, 0.2f, 0.5f);
    // 15 frames are 0.3 s, between the first orb at 0.2 s and the second at 0.4 s.
    rt->RunFrames(15, 0.02f);  // first orb shown at 0.2 s
    ASSERT_TRUE(manager->OrbList()[0]->activeSelf());
    manager->OrbList()[0]->GetComponent<DestroyableObject>()->DestroyObject(
        DestroyableObject::DestroyType::Used);
    std::vector<float> shown = RevealTimes(1.0f);
    // RevealTimes began 0.3 s in, so that is added back. The taken orb keeps its slot in the list:
    // index 1 is still the second orb and index 3 the goal.
    EXPECT_NEAR(shown[1] + 0.3f, 0.4f, 0.021f);
    EXPECT_NEAR(shown[3] + 0.3f, 1.1f, 0.021f);
}

TEST_F(StageRevealTest, DestroyingTheStageEndsTheRevealWithIt) {
    Spawn(2, 0.2f, 0.5f);
    engine::Ref<GameObject> goal(manager->CurrentGoal());
    engine::Destroy(&manager->gameObject());
    // 1.2 s, past the 0.9 s at which the goal would have been shown (2 * 0.2 + 0.5), so a reveal
    // still running would have reached objects that are gone.
    rt->RunFrames(60, 0.02f);
    EXPECT_FALSE(goal) << "the goal was the stage's child";
}

}  // namespace
