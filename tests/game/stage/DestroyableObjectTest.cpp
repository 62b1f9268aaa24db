/*
 * Small scenes are written as JSON, loaded into a runtime and run frame by frame to see how
 * objects leave the stage. A removal carries a reason, which goes to the listeners first; a
 * follow-up component on the same object compares it with its configured reason and spawns a
 * template on a match. A timed controller triggers the same removal by itself once enough scaled
 * time has passed. Content has to be on disk before the runtime is made, so each test begins with
 * Load.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/stage/DestroyableObject.h"
#include "support/CaseName.h"
#include "support/NamedObjects.h"
#include "support/TestContent.h"

using namespace Quillon::Dunmere;
using engine::GameObject;
using DestroyType = DestroyableObject::DestroyType;

namespace {

// Stage objects and effects are authored as scene data, so the fixtures are too.
class DestroyableFixture : public ::testing::Test {
protected:
    DestroyableFixture() : content("destroyable") {
        content.Write("project.json", "{}");
        content.Write("templates/Spark.json", R"({"name": "Spark"})");
    }
    // Writes the scene, replaces the runtime and runs one frame, so components have started when a
    // test looks at them. That frame counts: timers have already advanced by 0.02 s on return.
    void Load(const std::string& objects) {
        content.Write("scenes/S.json", R"({"objects": [)" + objects + "]}");
        rt = std::make_unique<engine::Runtime>(
            engine::RuntimeOptions{.contentRoot = content.Root()});
        ASSERT_TRUE(rt->LoadSceneNow("S"));
        rt->Frame(0.02f);
    }
    GameObject* Find(const std::string& n) const { return rt->activeScene().Find(n); }
    int Count(const std::string& n) const {
        return testing_support::CountNamed(rt->activeScene(), n);
    }
    // Declared before the runtime, so it is destroyed after it and the content folder outlasts its
    // reader.
    testing_support::TempContent content;
    std::unique_ptr<engine::Runtime> rt;
};

TEST_F(DestroyableFixture, ListenersHearTheReasonOnceThenTheObjectGoes) {
    Load(R"({"name": "Crate", "components": [{"type": "DestroyableObject"}]})");
    GameObject* crate = Find("Crate");
    auto* target = crate->GetComponent<DestroyableObject>();
    std::vector<DestroyType> heard;
    // The weak reference turns false when the object is gone, which a raw pointer could not show.
    engine::Ref<GameObject> watch(crate);
    target->DestroyAction.Add([&](DestroyType t) {
        heard.push_back(t);
        EXPECT_TRUE(watch) << "listeners run before the object goes";
    });
    target->DestroyObject(DestroyType::Used);
    target->DestroyObject(DestroyType::Dead);
    // No frame runs between the calls and these checks, so hearing the reason and losing the
    // object both happen within DestroyObject. The second reason, Dead, reaches nobody.
    EXPECT_EQ(heard, std::vector<DestroyType>{DestroyType::Used});
    EXPECT_FALSE(watch);
}

// `configured` is the reason as spelled in the scene data, `given` the one the object is removed
// with; they have to match for a spawn.
struct FollowUpCase {
    const char* name;
    const char* configured;
    DestroyType given;
    int spawned;
};

class FollowUpTest : public DestroyableFixture,
                     public ::testing::WithParamInterface<FollowUpCase> {};

// The root is a child of the removed object, placed at (2, 3) and turned 90 degrees. The spark
// takes its position and rotation, and the offset (0, 1) is added unturned, giving (2, 4); turned
// with the root it would give (1, 3).
TEST_P(FollowUpTest, SpawnsOnlyForItsReasonAtTheRootPlusOffset) {
    Load(std::string(R"({"name": "Orb", "components": [
            {"type": "DestroyableObject"},
            {"type": "CreateObjectWhenDestroyed", "_destroyType": ")") +
         GetParam().configured + R"(", "_objectTemplate": {"template": "templates/Spark.json"},
             "_root": {"ref": "mark"}, "_offset": [0, 1, 0]}],
         "children": [{"name": "Mark", "id": "mark",
                       "transform": {"position": [2, 3], "rotation": 90}}]})");
    Find("Orb")->GetComponent<DestroyableObject>()->DestroyObject(GetParam().given);
    ASSERT_EQ(Count("Spark"), GetParam().spawned);
    // Without a spawn there is no spark to look up, and the checks below would dereference null.
    if (GetParam().spawned == 0) return;
    GameObject* spark = Find("Spark");
    EXPECT_NEAR(spark->transform().position().x, 2, 1e-5);
    EXPECT_NEAR(spark->transform().position().y, 4, 1e-5) << "offset on world axes";
    EXPECT_NEAR(spark->transform().eulerAngles().z, 90, 1e-4);
    EXPECT_EQ(spark->transform().parent(), nullptr) << "the follow-up outlives its object";
}

INSTANTIATE_TEST_SUITE_P(Reasons, FollowUpTest,
                         ::testing::Values(FollowUpCase{"UsedOnUsed", "Used", DestroyType::Used, 1},
                                           FollowUpCase{"DeadOnUsed", "Dead", DestroyType::Used, 0},
                                           FollowUpCase{"TimeOnOther", "Time", DestroyType::Other,
                                                        0}),
                         testing_support::CaseName());

TEST_F(DestroyableFixture, FollowUpWithoutADestroyableSaysSo) {
    // Capturing starts before Load, because the message is logged while the scene loads or runs
    // its first frame.
    engine::LogCapture log;
    Load(R"({"name": "Loose", "components": [{"type": "CreateObjectWhenDestroyed",
            "_objectTemplate": {"template": "templates/Spark.json"}}]})");
    EXPECT_TRUE(
        log.Contains("CreateObjectWhenDestroyed on 'Loose' has no DestroyableObject on its object "
                     "to listen to"));
}

// The follow-up listens for Time, so the spark at the end proves which reason the controller
// passed on. Its root is the very object being removed, whose place must still be readable at that
// moment.
TEST_F(DestroyableFixture, TimeDestroyFiresAfterItsTimeInScaledTimeOnly) {
    Load(R"({"name": "Puff", "id": "p", "components": [
            {"type": "DestroyableObject"},
            {"type": "CreateObjectWhenDestroyed", "_destroyType": "Time",
             "_objectTemplate": {"template": "templates/Spark.json"}, "_root": {"ref": "p"}},
            {"type": "TimeDestroyController", "_target": {"ref": "p", "component": "DestroyableObject"},
             "_time": 0.5}]})");
    engine::Ref<GameObject> puff(Find("Puff"));
    rt->RunFrames(20, 0.02f);  // 0.42 s since the first activation
    EXPECT_TRUE(puff);
    engine::Time::SetTimeScale(0);
    // These 100 frames would add 2 s, far past the 0.5 s limit, if unscaled time counted.
    rt->RunFrames(100, 0.02f);
    EXPECT_TRUE(puff) << "a stopped clock holds the pending removal";
    engine::Time::SetTimeScale(1);
    // Five more frames bring the scaled total from 0.42 to 0.52 s, just past the limit.
    rt->RunFrames(5, 0.02f);
    EXPECT_FALSE(puff);
    EXPECT_EQ(Count("Spark"), 1) << "removed with the reason Time";
}

}  // namespace
