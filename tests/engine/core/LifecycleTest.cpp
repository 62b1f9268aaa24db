/*
 * Checks when component callbacks run as objects are created, activated, ticked, paused and
 * destroyed, and how transforms and component searches follow the hierarchy. Recorder components
 * write each callback into one shared journal, and the tests compare its contents or count
 * entries. Creating an active object writes to the journal at once, so tests often clear it after
 * setup to look at later callbacks alone. The last test uses a numeric counter instead, to show
 * that overridden hooks are found however they are declared.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "support/Recorder.h"

using engine::GameObject;
using engine::Runtime;
using testing_support::Recorder;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is static and outlives a test, so entries from an earlier one must go first.
        Recorder::Journal().clear();
        rt.CreateEmptyScene("Test");
    }
    std::vector<std::string>& journal() { return Recorder::Journal(); }
    // Passing no parent makes a root object. If the object is active in its hierarchy, Awake and
    // OnEnable are in the journal before this returns.
    Recorder* Make(const std::string& name, GameObject* parent = nullptr) {
        GameObject* o = rt.CreateGameObject(name, parent ? &parent->transform() : nullptr);
        return o->AddComponent<Recorder>();
    }
    Runtime rt;
};

TEST_F(LifecycleTest, FrameRunsPhasesInContractOrder) {
    Make("A");
    journal().clear();
    rt.Frame(0.02f);  // exactly one physics step
    std::vector<std::string> expected = {"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"};
    EXPECT_EQ(journal(), expected);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    Make("A");
    // Sixty frames of 1/60 second make one second, which holds 50 fixed steps of 0.02. With the
    // time scale at zero no steps run, though Update still comes once a frame.
    auto countFixed = [&] {
        return std::count(journal().begin(), journal().end(), std::string("A.FixedUpdate"));
    };
    rt.RunFrames(60, 1.0f / 60.0f);
    EXPECT_EQ(countFixed(), 50);
    journal().clear();
    engine::Time::SetTimeScale(0);
    rt.RunFrames(30, 1.0f / 60.0f);
    EXPECT_EQ(countFixed(), 0);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), std::string("A.Update")), 30);
}

TEST_F(LifecycleTest, ObjectsMadeDuringPlayAwakeAtOnceAndStartBeforeTheirFirstTick) {
    // A frame runs first, so that B is created in a scene already in play.
    rt.Frame(1 / 60.f);
    journal().clear();
    Make("B");
    EXPECT_EQ(journal(), (std::vector<std::string>{"B.Awake", "B.OnEnable"}));
    rt.Frame(0.02f);
    // Entries 0 and 1 are Awake and OnEnable from the creation, since the journal was not cleared
    // in between.
    EXPECT_EQ(journal()[2], "B.Start");
    EXPECT_EQ(journal()[3], "B.FixedUpdate");
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
    GameObject* parent = rt.CreateGameObject("P");
    parent->SetActive(false);
    // The child itself was never deactivated; its inactive parent alone holds back Awake.
    Recorder* child = Make("C", parent);
    rt.RunFrames(3);
    EXPECT_TRUE(journal().empty());
    parent->SetActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    journal().clear();
    parent->SetActive(false);
    EXPECT_EQ(journal(), (std::vector<std::string>{"C.OnDisable"}));
    journal().clear();
    rt.RunFrames(2);
    EXPECT_TRUE(journal().empty()) << "components on inactive objects get no ticks";
    EXPECT_FALSE(child->isActiveAndEnabled());
}

TEST_F(LifecycleTest, DestroyCallsDisableThenDestroyChildrenFirstAndEmptiesRefs) {
    Recorder* parent = Make("P");
    Make("C", &parent->gameObject());
    engine::Ref<Recorder> ref(parent);
    engine::Ref<GameObject> objRef(&parent->gameObject());
    journal().clear();
    engine::Destroy(&parent->gameObject());
    // Disabling goes from parent to child, destruction from child to parent, and both finish
    // inside the Destroy call. The references are empty at once too, before the next frame runs.
    EXPECT_EQ(journal(), (std::vector<std::string>{"P.OnDisable", "C.OnDisable", "C.OnDestroy",
                                                   "P.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    rt.Frame(1 / 60.f);
    EXPECT_EQ(rt.activeScene().objectCount(), 0);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    Recorder* a = Make("A");
    engine::Ref<Recorder> ref(a);
    engine::Destroy(&a->gameObject(), 0.5f);
    // 29 frames are 0.483 seconds, just short of the half-second delay, and 31 are 0.517, just
    // past it.
    rt.RunFrames(29);
    EXPECT_TRUE(ref);
    rt.RunFrames(2);
    EXPECT_FALSE(ref);
}

// A component that destroys another object, and adds a component, while the
// frame walks its tick list.
class Saboteur : public engine::Component {
public:
    // Reads as empty once the victim is destroyed, so later updates do not destroy it twice.
    engine::Ref<GameObject> victim;
    void Update() override {
        if (victim) engine::Destroy(victim.Get());
        // Without this flag another Recorder would be added in every frame, and the count of
        // Late.Update would grow.
        if (!added) {
            added = true;
            gameObject().AddComponent<Recorder>()->label = "Late";
        }
    }
    bool added = false;
};

TEST_F(LifecycleTest, ChangesDuringATickWalkAreSafe) {
    GameObject* s = rt.CreateGameObject("S");
    Recorder* victim = Make("V");
    s->AddComponent<Saboteur>()->victim = &victim->gameObject();
    // Both changes happen in this frame. Its entries are then cleared, so the counts below
    // describe the following frame, with the victim gone and the late component ticking once.
    rt.Frame(1 / 60.f);
    journal().clear();
    rt.Frame(1 / 60.f);
    // The victim went before its Update; the late component ticks from the next phase.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), std::string("V.Update")), 0);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), std::string("Late.Update")), 1);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoTicksAndStartWaitsForEnable) {
    GameObject* o = rt.CreateGameObject("A");
    Recorder* r = o->AddComponent<Recorder>();
    // Disabled before any frame has run, so Start is still due. Enabling it later must bring
    // OnEnable first, then Start in the next frame.
    r->SetEnabled(false);
    journal().clear();
    rt.RunFrames(2);
    EXPECT_TRUE(journal().empty());
    r->SetEnabled(true);
    rt.Frame(1 / 60.f);
    EXPECT_EQ(journal()[0], "A.OnEnable");
    EXPECT_EQ(journal()[1], "A.Start");
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveComponents) {
    Make("A");
    rt.Frame(1 / 60.f);
    journal().clear();
    rt.SendApplicationPause(true);
    rt.SendApplicationPause(false);
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.Pause", "A.Resume"}));
}

TEST(TransformTest, WorldPoseComposesThroughTheHierarchy) {
    Runtime rt;
    rt.CreateEmptyScene("T");
    GameObject* parent = rt.CreateGameObject("P");
    GameObject* child = rt.CreateGameObject("C", &parent->transform());
    // The child's local (1, 0) is scaled to (2, 0), turned 90 degrees to (0, 2) and moved by the
    // parent to (2, 2).
    parent->transform().SetLocalPosition({2, 0});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    parent->transform().SetLocalScale({2, 2, 1});
    child->transform().SetLocalPosition({1, 0});
    engine::Vector3 p = child->transform().position();
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(child->transform().eulerAngles().z, 90, 1e-4);
    // The same steps backwards: the world origin lies at (-2, 0) from the parent, which turns back
    // to (0, 2) and halves to the local (0, 1).
    child->transform().SetPosition({0, 0});
    EXPECT_NEAR(child->transform().localPosition().x, 0, 1e-5);
    EXPECT_NEAR(child->transform().localPosition().y, 1, 1e-5);
    // Re-parenting keeps the world pose.
    child->transform().SetParent(nullptr);
    EXPECT_NEAR(child->transform().position().x, 0, 1e-5);
    EXPECT_NEAR(child->transform().lossyScale().x, 2, 1e-5);
}

TEST(TransformTest, GetComponentsInChildrenFollowsHierarchyOrderAndInactiveSwitch) {
    Runtime rt;
    rt.CreateEmptyScene("T");
    GameObject* root = rt.CreateGameObject("R");
    GameObject* a = rt.CreateGameObject("A", &root->transform());
    GameObject* b = rt.CreateGameObject("B", &root->transform());
    GameObject* a1 = rt.CreateGameObject("A1", &a->transform());
    // The components are added in an order unlike the hierarchy's, so a search that followed
    // creation order would give a different list.
    for (GameObject* o : {b, a1, root, a}) o->AddComponent<Recorder>()->label = o->name();
    b->SetActive(false);
    auto labels = [](const std::vector<Recorder*>& list) {
        std::vector<std::string> out;
        for (auto* r : list) out.push_back(r->label);
        return out;
    };
    EXPECT_EQ(labels(root->GetComponentsInChildren<Recorder>()),
              (std::vector<std::string>{"R", "A", "A1"}));
    EXPECT_EQ(labels(root->GetComponentsInChildren<Recorder>(true)),
              (std::vector<std::string>{"R", "A", "A1", "B"}));
    // The parent search begins at the object itself: A also has a Recorder, but A1's own is found
    // first.
    EXPECT_EQ(a1->GetComponentInParent<Recorder>()->label, "A1");
    // The child search also begins at the object itself, and skips it when inactive unless told
    // otherwise.
    EXPECT_EQ(b->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(b->GetComponentInChildren<Recorder>(true)->label, "B");
}

}  // namespace

namespace {

// Each hook adds to its own decimal place: Update 1, FixedUpdate 100, LateUpdate 10000. One call
// of each gives 10101, and a missed or doubled call shows in its digit.
int g_ticks = 0;

// Hooks may be overridden privately or by an intermediate base; both must tick.
class PrivateTicker : public engine::Component {
    void Update() override { ++g_ticks; }
    void FixedUpdate() override { g_ticks += 100; }
};
class BaseTicker : public engine::Component {
public:
    void LateUpdate() override { g_ticks += 10000; }
};
// Declares no hook of its own, so its LateUpdate is found only if inherited overrides count.
class DerivedTicker : public BaseTicker {};

TEST(TickListTest, OverridesAreFoundThroughPrivateHooksAndBases) {
    Runtime rt;
    rt.CreateEmptyScene("T");
    g_ticks = 0;
    rt.CreateGameObject("P")->AddComponent<PrivateTicker>();
    rt.CreateGameObject("D")->AddComponent<DerivedTicker>();
    // A delta of 0.02 gives exactly one fixed step, so FixedUpdate adds its 100 once.
    rt.Frame(0.02f);
    EXPECT_EQ(g_ticks, 10101);
}

}  // namespace
