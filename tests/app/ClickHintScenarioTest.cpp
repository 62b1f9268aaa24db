#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/ShippedScenario.h"

using nlohmann::json;

namespace {

// The point of the world a screen pixel of the 1080 x 1920 screen shows.
json WorldOf(double x, double y) {
    return json::array({(x - 540) / 60, (y - 960) / 60});
}

// A ground charge dragged past the threshold: the marker stays where the
// finger went down and shows the look of a cancel.
TEST(ClickHintScenario, TheMarkerOfAHeldPressStaysPutAndWarnsOfADragThatWillCancel) {
    json r = testing_support::PlayShippedScenario("L01S01_ClickHintHeldAndDragged.json");
    const json& w = r["watch"];
    ASSERT_FALSE(w["HintCover"].is_null()) << "every level's HUD carries the marker";
    EXPECT_TRUE(w["HintCover"]["active"]);
    EXPECT_EQ(w["HintCover"]["position"], WorldOf(810, 1440)) << "where the finger went down";
    EXPECT_TRUE(w["HintStartDragging"]["active"]);
    EXPECT_FALSE(w["HintStartOriginal"]["active"]);
    testing_support::ExpectNoErrorLines(r);
}

TEST(ClickHintScenario, ALiftedFingerEndsTheMarkerWithThePlainEffect) {
    json r = testing_support::PlayShippedScenario("L01S01_ClickHintReleased.json");
    const json& w = r["watch"];
    EXPECT_FALSE(w["HintCover"]["active"]);
    ASSERT_FALSE(w["ClickHintEnd"].is_null());
    EXPECT_EQ(w["ClickHintEnd"]["position"], WorldOf(270, 480));
    EXPECT_TRUE(w["ClickHintEndDragging"].is_null()) << "a plain tap is no cancel";
    testing_support::ExpectNoErrorLines(r);
}

}  // namespace
