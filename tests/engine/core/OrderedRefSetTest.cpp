// The list a module keeps of what it serves: once each, in joining order with
// its number, a destroyed member read as empty and dropped, and the order of
// the rest kept however many join and leave.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/OrderedRefSet.h"
#include "engine/core/Runtime.h"

namespace {

using engine::Component;
using engine::OrderedRefSet;

class Member : public Component {};

// The members left, in order, with their numbers.
std::vector<std::pair<Component*, long>> Left(OrderedRefSet<Component>& set) {
    set.Prune();
    std::vector<std::pair<Component*, long>> out;
    for (const auto& e : set.entries()) out.push_back({e.target.Get(), e.order});
    return out;
}

class OrderedRefSetTest : public ::testing::Test {
protected:
    OrderedRefSetTest() { rt.CreateEmptyScene("Test"); }
    Component* Make() { return rt.CreateGameObject("M")->AddComponent<Member>(); }
    engine::Runtime rt;
    OrderedRefSet<Component> set;
};

TEST_F(OrderedRefSetTest, EachJoinsOnceAndOneThatLeftJoinsAgainAtTheEnd) {
    Component* a = Make();
    Component* b = Make();
    Component* c = Make();
    EXPECT_TRUE(set.Add(a));
    EXPECT_TRUE(set.Add(b));
    EXPECT_TRUE(set.Add(c));
    EXPECT_FALSE(set.Add(b));
    set.Remove(b);
    EXPECT_FALSE(set.Contains(b));
    set.Remove(b);  // twice is nothing
    EXPECT_TRUE(set.Add(b));
    using Left_ = std::vector<std::pair<Component*, long>>;
    EXPECT_EQ(Left(set), (Left_{{a, 0}, {c, 2}, {b, 3}}));
}

TEST_F(OrderedRefSetTest, ADestroyedMemberReadsEmptyAndIsDropped) {
    Component* a = Make();
    Component* b = Make();
    set.Add(a);
    set.Add(b);
    engine::Destroy(&a->gameObject());
    rt.Frame(0.0f);  // released at the end of the frame
    EXPECT_FALSE(set.entries()[0].target);
    Component* c = Make();  // may stand where the destroyed one stood
    EXPECT_TRUE(set.Add(c));
    EXPECT_EQ(Left(set), (std::vector<std::pair<Component*, long>>{{b, 1}, {c, 2}}));
}

TEST_F(OrderedRefSetTest, ManyLeavingInAnyOrderKeepTheOrderOfTheRest) {
    std::vector<Component*> members;
    for (int i = 0; i < 3000; ++i) set.Add(members.emplace_back(Make()));
    // Every third from the back, then every other one from the front of what is left.
    for (int i = 2999; i >= 0; i -= 3) set.Remove(members[i]);
    std::vector<Component*> expected;
    for (int i = 0, kept = 0; i < 3000; ++i) {
        if (i % 3 == 2) continue;
        if (kept++ % 2 == 0)
            set.Remove(members[i]);
        else
            expected.push_back(members[i]);
    }
    std::vector<Component*> left;
    for (const auto& [member, order] : Left(set)) {
        left.push_back(member);
        EXPECT_TRUE(set.Contains(member));
    }
    EXPECT_EQ(left, expected);
}

}  // namespace
