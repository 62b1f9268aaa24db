/*
 * Exercises a callback list whose subscribers may be tied to an owner object. Each callback
 * records its run, so the tests can compare order and count after owners are destroyed or after
 * the list is changed from inside a call.
 */
#include <gtest/gtest.h>

#include "engine/core/Action.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "support/Recorder.h"

using engine::Action;

namespace {

// The smallest engine object, held by unique_ptr below so that a test decides when the owner dies.
struct Owner : engine::Object {};

TEST(ActionTest, InvokesInOrderAndSkipsSubscribersWhoseOwnerIsGone) {
    Action<int> list;
    std::vector<std::string> calls;
    auto a = std::make_unique<Owner>();
    auto b = std::make_unique<Owner>();
    list.Add(a.get(), [&](int v) { calls.push_back("a" + std::to_string(v)); });
    list.Add(b.get(), [&](int v) { calls.push_back("b" + std::to_string(v)); });
    list.Add([&](int v) { calls.push_back("free" + std::to_string(v)); });
    list.Invoke(1);
    a.reset();
    list.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "free1", "b2", "free2"}));
    EXPECT_EQ(list.count(), 2) << "the dead subscriber is dropped";
}

TEST(ActionTest, ACallbackMayReassignAppendOrReenterTheList) {
    Action<> list;
    std::vector<std::string> calls;
    int depth = 0;
    list.Add([&] {
        calls.push_back("first");
        list.Add([&] { calls.push_back("appended"); });  // runs from the next invocation
        // The depth counter lets only the first run re-enter; without it the callback would
        // recurse without end. The outer snapshot is {first, second}, and the inner one is {first,
        // second, appended}. The inner run finishes before the outer one reaches its own second.
        if (depth++ == 0) list.Invoke();                 // re-enters over its own snapshot
    });
    list.Add([&] {
        calls.push_back("second");
        list = Action<>();  // reassigned while it runs
    });
    list.Invoke();
    // The inner invocation sees the appended subscriber; the outer one keeps its snapshot.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "second", "appended", "second"}));
    EXPECT_TRUE(list.empty());
    list.Invoke();  // an empty list does nothing
}

TEST(ActionTest, ComponentOwnedSubscriberEndsWithItsComponent) {
    engine::Runtime rt;
    rt.CreateEmptyScene("T");
    auto* r = rt.CreateGameObject("R")->AddComponent<testing_support::Recorder>();
    Action<> list;
    int hits = 0;
    list.Add(r, [&] { ++hits; });
    list.Invoke();
    // No frame runs before the next Invoke, so the subscriber must fall silent as soon as Destroy
    // is called.
    engine::Destroy(&r->gameObject());
    list.Invoke();
    EXPECT_EQ(hits, 1);
}

}  // namespace
