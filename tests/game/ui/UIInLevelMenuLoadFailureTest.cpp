/*
 * Checks what an in-level menu does when the scene it leaves for cannot be loaded. The content is
 * damaged before the level loads, then the pause, completed or failed menu is opened and left
 * through its own buttons. The failed load must bring the menu back over a stopped level with one
 * error logged. The main menu is then repaired and the same menu left again, which shows that its
 * buttons still work and that time is restored.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/CaseName.h"
#include "support/HudFixture.h"

using namespace Quillon::Dunmere;

namespace {

enum class Menu { Pause, Completed, Failed };
enum class Cause { MissingMainMenu, BrokenMainMenu, NoNextLevel };

struct LeaveCase {
    const char* name;
    Menu menu;
    Cause cause;
};

// Each in-level menu asked to leave for a scene that does not load: the
// missing or broken main menu behind Quit, or no scene after the last level
// behind Next Level.
class InLevelMenuLoadFailureTest : public testing_support::HudFixture,
                                   public ::testing::WithParamInterface<LeaveCase> {
protected:
    void SetUp() override {
        // This comes before LoadLevel() so that the level runs with the damaged content, including
        // the shortened scene list.
        BreakTheWayOut();
        LoadLevel();
        PlayUntilPauseButton();
    }

    void BreakTheWayOut() {
        const std::string mainMenu = content.Root() + "/scenes/MainMenu.json";
        switch (GetParam().cause) {
            case Cause::MissingMainMenu:
                std::filesystem::remove(mainMenu);
                break;
            case Cause::BrokenMainMenu:
                // The text breaks off inside an object, so the file exists but cannot be parsed,
                // unlike the missing one above.
                content.Write("scenes/MainMenu.json", R"({"objects": [{"name": )");
                break;
            case Cause::NoNextLevel: {
                std::ifstream in(content.Root() + "/project.json");
                nlohmann::json project = nlohmann::json::parse(in);
                // MainMenu gets build index 0 and HudLevel 1, so Next Level asks for index 2,
                // which does not exist. The rest of the project file is kept as it was read.
                project["scenes"] = {"MainMenu", "HudLevel"};
                content.Write("project.json", project.dump());
                break;
            }
        }
    }

    // Shows the menu as the player meets it and lets it come to rest.
    engine::GameObject* Open() {
        engine::GameObject* menu = nullptr;
        switch (GetParam().menu) {
            case Menu::Pause:
                menu = menus->GamePauseMenu();
                // The empty path clicks the object itself, not one of its children.
                EXPECT_TRUE(Click(menus->CurrentPauseButtonObject(), ""));
                break;
            case Menu::Completed:
                menu = menus->GameCompletedMenu();
                ShowEndMenu(menu, menus->GameCompletedMenuBackground());
                break;
            case Menu::Failed:
                menu = menus->GameFailedMenu();
                ShowEndMenu(menu);
                break;
        }
        // Buttons are clicked from the resting state, so the opening animation has to finish
        // first.
        EXPECT_TRUE(RunUntilState(*AnimatorOf(menu), Standby()));
        return menu;
    }

    const char* Standby() const {
        switch (GetParam().menu) {
            case Menu::Pause:
                return "PauseMenu_Standby";
            case Menu::Completed:
                return "CompletedMenu_Standby";
            case Menu::Failed:
                return "FailedMenu_Standby";
        }
        // Not reached for the three menus above; it gives the function a value on each path.
        return "";
    }

    // Quit (or Next Level) through the menu's own buttons, confirmation and all.
    void Leave(engine::GameObject* menu, bool nextLevel) {
        // The pause menu asks for confirmation, so its quit page must come to rest before Yes can
        // be clicked. It has no Next Level here, and nextLevel is ignored.
        if (GetParam().menu == Menu::Pause) {
            ASSERT_TRUE(Click(menu, "Window/MainPage/QuitButton"));
            ASSERT_TRUE(RunUntilState(*AnimatorOf(menu), "PauseMenu_Quit_Standby"));
            ASSERT_TRUE(Click(menu, "Window/QuitPage/YesButton"));
        } else {
            ASSERT_TRUE(Click(menu, nextLevel ? "Window/NextLevelButton" : "Window/QuitButton"));
        }
        // Half a second for the menu to close, the load to be tried and, if it fails, the menu to
        // start opening again.
        Step(30);
    }
};

TEST_P(InLevelMenuLoadFailureTest, TheMenuOpensAgainOverAStoppedLevelWithItsButtonsUsable) {
    engine::GameObject* menu = Open();
    const bool nextLevel = GetParam().cause == Cause::NoNextLevel;
    Leave(menu, nextLevel);
    EXPECT_EQ(ActiveSceneName(), "HudLevel");
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_TRUE(RunUntilState(*AnimatorOf(menu), Standby())) << "back at rest, as it opened";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "the level stays stopped behind the menu";
    // The whole message is expected once, so a load tried again on later frames would fail the
    // test.
    EXPECT_EQ(ErrorsContaining(nextLevel ? "Scene build index 2 is out of range"
                                         : "Scene 'MainMenu' was not loaded"),
              1);
    EXPECT_EQ(ErrorsContaining("TimeScaleError"), 0);

    // With the main menu there again, the same buttons leave for it.
    content.Write("scenes/MainMenu.json", R"({"objects": []})");
    // Goes through Quit in each case, even where the first attempt was Next Level, since there is
    // still no level to follow.
    Leave(menu, false);
    EXPECT_EQ(ActiveSceneName(), "MainMenu");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    // One recovery belongs to the failed exit, after which time was stopped again, and one to the
    // exit that succeeded.
    EXPECT_EQ(recovered, 2) << "time ran again on each way out";
    EXPECT_EQ(ErrorsContaining("TimeScaleError"), 0);
}

// Pause is not paired with NoNextLevel, because Leave() would quit to a main menu that is intact
// in that case.
INSTANTIATE_TEST_SUITE_P(
    Exits, InLevelMenuLoadFailureTest,
    ::testing::Values(LeaveCase{"PauseQuitMissing", Menu::Pause, Cause::MissingMainMenu},
                      LeaveCase{"PauseQuitBroken", Menu::Pause, Cause::BrokenMainMenu},
                      LeaveCase{"CompletedQuitMissing", Menu::Completed, Cause::MissingMainMenu},
                      LeaveCase{"CompletedQuitBroken", Menu::Completed, Cause::BrokenMainMenu},
                      LeaveCase{"CompletedNextOnTheLastLevel", Menu::Completed, Cause::NoNextLevel},
                      LeaveCase{"FailedQuitMissing", Menu::Failed, Cause::MissingMainMenu},
                      LeaveCase{"FailedQuitBroken", Menu::Failed, Cause::BrokenMainMenu}),
    testing_support::CaseName());

}  // namespace
