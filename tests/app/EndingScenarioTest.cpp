#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/ShippedScenario.h"

namespace {

// The ending marks the game as finished on arrival, rolls its credits, and its
// one button leads back to the main menu; nothing on the way logs an error.
TEST(EndingScenario, ArrivalMarksTheGameEndedAndTheButtonReturnsToTheMainMenu) {
    nlohmann::json r = testing_support::PlayShippedScenario("Ending_BackToMainMenu.json");
    EXPECT_EQ(r["prefs"]["GameEnded"], 1);
    EXPECT_EQ(r["scene"], "MainMenu");
    testing_support::ExpectNoErrorLines(r);
}

// Without a pointer, Return presses the one button, where the focus rests.
TEST(EndingScenario, ReturnPressesTheButtonBackToTheMainMenu) {
    nlohmann::json r = testing_support::PlayShippedScenario("Ending_BackToMainMenuByKey.json");
    EXPECT_EQ(r["scene"], "MainMenu");
    testing_support::ExpectNoErrorLines(r);
}

}  // namespace
