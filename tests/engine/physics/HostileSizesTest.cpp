// Sizes and places that are each in range but multiply through many levels of
// parents past what Box2D holds: the body or collider is left out with one
// error line, and the scene plays on.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "support/CaseName.h"
#include "support/LogMatch.h"
#include "support/TestContent.h"

namespace {

// `levels` parents, each far off and ten thousand times larger, around `inner`.
std::string Nested(int levels, const std::string& inner) {
    std::string tree = inner;
    for (int i = 0; i < levels; ++i)
        tree =
            R"({"name": "Level)" + std::to_string(i) +
            R"(", "transform": {"position": [1000000, 1000000], "scale": 10000}, "children": [)" +
            tree + "]}";
    return R"({"objects": [)" + tree + "]}";
}

struct SizeCase {
    std::string name;
    int levels;
    std::string says;
};

class ComposedSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ComposedSizes, LeaveThePieceOutAndPlayOn) {
    testing_support::TempContent content("composed-sizes");
    content.Write("project.json", R"({"scenes": ["Deep"]})");
    content.Write("scenes/Deep.json",
                  Nested(GetParam().levels,
                         R"({"name": "Ball", "components": [{"type": "Rigidbody2D"},
                             {"type": "CircleCollider2D", "_radius": 1}]})"));
    engine::Debug::SetConsoleEcho(false);
    engine::LogCapture log;
    engine::Runtime rt({.contentRoot = content.Root()});
    ASSERT_TRUE(rt.LoadSceneNow("Deep"));
    rt.RunFrames(10);
    EXPECT_EQ(testing_support::LinesMentioning(log, GetParam().says).size(), 1u)
        << "reported once however many frames run";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComposedSizes,
    ::testing::Values(SizeCase{"ColliderTooLargeForPhysics", 3,
                               "CircleCollider2D on 'Ball' is larger than physics can take"},
                      SizeCase{"BodyAtNoFinitePlace", 12,
                               "Rigidbody2D on 'Ball' is at no finite place"}),
    testing_support::CaseName());

}  // namespace
