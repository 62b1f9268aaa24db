/*
 * Runs the main menu as a whole: the pages built from the catalogue, turning them, the page that
 * opens first, the music, language changes and the back key. Each test sets up its preferences or
 * templates before LoadMenu() and then steps frames until the animators have reached the state it
 * needs. Arrows and cards are clicked only after their page is in standby. The final test takes a
 * component out of the page template and checks that the menu reports it and stays empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioBackgroundMusic.h"
#include "game/audio/AudioManager.h"
#include "game/data/LevelDataHolderList.h"
#include "game/ui/common/MenuAnimatorNames.h"
#include "support/CaseName.h"
#include "support/LogMatch.h"
#include "support/MainMenuFixture.h"

using namespace Quillon::Dunmere;
using testing_support::ErrorsMentioning;

namespace {

using UIMainMenuTest = testing_support::MainMenuFixture;

// Takes a null page, so the result of Find can be passed on directly; a missing page or menu gives
// null.
engine::Animator* LevelMenuOf(engine::GameObject* page) {
    engine::Transform* levels = page ? page->transform().Find("LevelMenu") : nullptr;
    return levels ? levels->gameObject().GetComponent<engine::Animator>() : nullptr;
}

// The length of `cardsPerPage` is the expected number of pages, and each entry the number of cards
// on that page.
struct CatalogueCase {
    const char* name;
    int records;
    std::vector<int> cardsPerPage;
};

class PagesFollowTheCatalogueTest : public testing_support::MainMenuFixture,
                                    public ::testing::WithParamInterface<CatalogueCase> {
protected:
    // GoogleTest sets the parameter before it builds the test object, so the record count can
    // already be handed to the base class here.
    PagesFollowTheCatalogueTest() : MainMenuFixture(GetParam().records) {}
};

// Checks each page from the outside in: that it exists, its cards, its arrows, its dots, and last
// that every level sits in the right slot and has a preview.
TEST_P(PagesFollowTheCatalogueTest, AFourRecordPageForEveryFourLevelsChainedLeftToRight) {
    LoadMenu();
    const std::vector<int>& cards = GetParam().cardsPerPage;
    const int pages = static_cast<int>(cards.size());
    // The page after the last expected one must be missing, which catches a page too many.
    EXPECT_EQ(Find("LevelPage" + std::to_string(pages + 1)), nullptr);
    for (int p = 1; p <= pages; ++p) {
        engine::GameObject* page = Find("LevelPage" + std::to_string(p));
        ASSERT_NE(page, nullptr) << p;
        // Counts the children of the slots and not the slots, because a slot on a page that is not
        // full may be empty.
        int onPage = 0;
        for (engine::Transform* slot :
             page->transform().Find("LevelMenu")->gameObject().transform().children())
            onPage += slot->childCount();
        EXPECT_EQ(onPage, cards[p - 1]) << "page " << p;
        // Both arrows exist on every page; the first page hides its left one and the last page its
        // right one, so a single page shows neither.
        EXPECT_EQ(page->transform().Find("LeftButton")->gameObject().activeSelf(), p > 1) << p;
        EXPECT_EQ(page->transform().Find("RightButton")->gameObject().activeSelf(), p < pages) << p;
        engine::Transform* dots = page->transform().Find("Dots");
        // Must hold before the loop below, which fetches each dot by its index.
        ASSERT_EQ(dots->childCount(), pages) << p;
        for (int d = 1; d <= pages; ++d) {
            const auto* image = dots->GetChild(d - 1)->gameObject().GetComponent<engine::Image>();
            // Only the dot of the page itself is white. With five levels, page 2 has a grey first
            // dot and a white second one.
            EXPECT_EQ(image->color(), d == p
                                          ? engine::Color::white()
                                          : engine::Color(128 / 255.f, 128 / 255.f, 128 / 255.f, 1))
                << "page " << p << " dot " << d;
        }
    }
    for (int i = 0; i < levelCount; ++i) {
        ASSERT_NE(Card(LevelName(i)), nullptr) << LevelName(i);
        // Slots start again at 1 on each page: index 3 sits in Slot4 and index 4, the fifth level,
        // in Slot1 of page 2.
        EXPECT_EQ(Card(LevelName(i))->gameObject().transform().parent()->gameObject().name(),
                  "Slot" + std::to_string(i % 4 + 1));
        EXPECT_NE(Preview(LevelName(i)), nullptr) << LevelName(i);
    }
    EXPECT_EQ(log.ErrorCount(), 0) << Errors();
}

// The sizes lie around the page limit: 4 records fill one page, a fifth starts a second with one
// card, and 9 leave one card on a third.
INSTANTIATE_TEST_SUITE_P(Sizes, PagesFollowTheCatalogueTest,
                         ::testing::Values(CatalogueCase{"OneLevel", 1, {1}},
                                           CatalogueCase{"OneFullPage", 4, {4}},
                                           CatalogueCase{"FiveLevels", 5, {4, 1}},
                                           CatalogueCase{"NineLevels", 9, {4, 4, 1}}),
                         testing_support::CaseName());

// Goes from page 1 to page 2 and back. Each turn waits for standby before the click and then gives
// the animation 40 steps. Comparing the whole list of active pages also proves that the page left
// behind has gone.
TEST_F(UIMainMenuTest, ThePageArrowsTurnToTheNeighbouringPagesBuiltForThem) {
    LoadMenu();
    Step();
    engine::GameObject* first = Find("LevelPage1");
    ASSERT_TRUE(
        RunUntilState(*LevelMenuOf(first), MenuAnimatorNames::State::MainMenuLevelMenuStandby));
    ASSERT_TRUE(Click(first, "RightButton"));
    Step(40);
    EXPECT_EQ(ActivePages(), std::vector<int>{2});
    ASSERT_TRUE(RunUntilState(*LevelMenuOf(Find("LevelPage2")),
                              MenuAnimatorNames::State::MainMenuLevelMenuStandby));
    ASSERT_TRUE(Click(Find("LevelPage2"), "LeftButton"));
    Step(40);
    EXPECT_EQ(ActivePages(), std::vector<int>{1});
    // One sound for each of the two arrow presses.
    EXPECT_EQ(ButtonSounds(), 2);
    EXPECT_EQ(log.ErrorCount(), 0) << Errors();
}

// A separate `stored` flag marks an unset key, because zero and negative numbers are themselves
// values under test.
struct OpenPageCase {
    const char* name;
    bool stored;
    int value;
    int page;
    bool complains;
};

class OpenPageTest : public testing_support::MainMenuFixture,
                     public ::testing::WithParamInterface<OpenPageCase> {};

TEST_P(OpenPageTest, OpensThePageOfTheLevelPlayedLastOrTheNearestOne) {
    const OpenPageCase& c = GetParam();
    if (c.stored) engine::PlayerPrefs::SetInt("LastPlayedLevel", c.value);
    LoadMenu();
    Step();
    EXPECT_EQ(ActivePages(), std::vector<int>{c.page});
    // The page is fetched by the expected number, so the animator checked is that of the page that
    // should have opened.
    engine::Animator* levels = LevelMenuOf(Find("LevelPage" + std::to_string(c.page)));
    EXPECT_TRUE(RunUntilState(*levels, MenuAnimatorNames::State::MainMenuLevelMenuStandby))
        << "the page got \"DefaultStart\"";
    EXPECT_EQ(ErrorsMentioning(log, "names no page"), c.complains ? 1 : 0);
    // The total matches the count of "names no page" lines, so no other error can hide behind the
    // expected one.
    EXPECT_EQ(log.ErrorCount(), c.complains ? 1 : 0) << Errors();
    if (c.complains) {
        EXPECT_TRUE(log.Contains("UIMainMenu on 'MainMenu': stored \"LastPlayedLevel\" " +
                                 std::to_string(c.value) + " names no page (pages 1 to 2); page " +
                                 std::to_string(c.page) + " opens"));
    }
}

// MenuPageOf takes an index from zero, so 4 is the fifth level and gives page 2. Values outside 1
// to 2 go to the nearest page with a complaint: 0 and -3 open page 1, and 7 opens page 2.
INSTANTIATE_TEST_SUITE_P(StoredValues, OpenPageTest,
                         ::testing::Values(OpenPageCase{"NothingStored", false, 0, 1, false},
                                           OpenPageCase{"FifthLevel", true,
                                                        LevelDataHolderList::MenuPageOf(4), 2,
                                                        false},
                                           OpenPageCase{"Zero", true, 0, 1, true},
                                           OpenPageCase{"Negative", true, -3, 1, true},
                                           OpenPageCase{"PastTheLastPage", true, 7, 2, true}),
                         testing_support::CaseName());

// A replay watched from a preview comes back to the preview's page, whatever page the
// level played last names, and only the once.
TEST_F(UIMainMenuTest, APageAskedForOpensOnceInsteadOfTheStoredOne) {
    // The stored page is 1 and the one asked for is 2, so the two sources cannot be confused.
    engine::PlayerPrefs::SetInt("LastPlayedLevel", 1);
    LoadMenu();
    EXPECT_EQ(ActivePages(), std::vector<int>{1});
    {
        // The page asked for is the runtime's own, as a replay's leaving asks for it.
        engine::Runtime::CurrentScope scope(*rt);
        UIMainMenu::OpenPageNext(2);
    }
    ASSERT_TRUE(rt->LoadSceneNow("MainMenu"));
    Step();
    EXPECT_EQ(ActivePages(), std::vector<int>{2});
    ASSERT_TRUE(rt->LoadSceneNow("MainMenu"));
    Step(2);
    EXPECT_EQ(ActivePages(), std::vector<int>{1}) << "the next menu opens the stored page again";
    // Opening the page asked for must not overwrite the stored one.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LastPlayedLevel", 0), 1);
    EXPECT_EQ(log.ErrorCount(), 0) << Errors();
}

TEST_F(UIMainMenuTest, MusicFadesInOverTwoSecondsOneSecondAfterTheMenuOpens) {
    LoadMenu();
    AudioBackgroundMusic* music = AudioManager::Instance()->BGM();
    // 59 steps stop just short of one second at 60 frames a second, and the two that follow pass
    // it, so the change to FadeIn is caught on either side.
    Step(59);
    EXPECT_EQ(music->State(), AudioBackgroundMusic::BGMState::Standard);
    Step(2);
    EXPECT_EQ(music->State(), AudioBackgroundMusic::BGMState::FadeIn);
    EXPECT_FLOAT_EQ(music->FadeTime(), UIMainMenu::BGMFadeTime);
}

TEST_F(UIMainMenuTest, ChangeLanguageWithoutSubscribersOnlySaysSo) {
    LoadMenu();
    menu->ChangeLanguage();
    EXPECT_TRUE(log.Contains("change", engine::LogLevel::Info));
    EXPECT_EQ(log.ErrorCount(), 0) << Errors();
}

// Each subscriber is added with an owner object. After the first owner is destroyed, the next
// change must call only the second subscriber.
TEST_F(UIMainMenuTest, ChangeLanguageRefreshesEverySubscriberOnceInOrder) {
    LoadMenu();
    std::vector<std::string> calls;
    engine::GameObject* text = Find("Settings");
    menu->ChangeLanguageAction.Add(text, [&] { calls.push_back("first"); });
    menu->ChangeLanguageAction.Add(menu, [&] { calls.push_back("second"); });
    menu->ChangeLanguage();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(log.Contains("change", engine::LogLevel::Info));
    engine::Destroy(text);
    // Runs a frame between the destruction and the next change, so the owner is gone by the time
    // the subscribers are called.
    Step();
    menu->ChangeLanguage();
    EXPECT_EQ(calls.back(), "second") << "a subscriber that is gone is not called";
    // The last entry would be "second" even if both had been called again; only the size of 3
    // instead of 4 shows that the first was skipped.
    EXPECT_EQ(calls.size(), 3u);
}

// The same key has two uses: the first press closes the open preview, and the second, with no
// preview left, opens the settings. The level is unlocked so that its card can be tapped.
TEST_F(UIMainMenuTest, BackKeyOnThePageOpensSettingsButNotWhileAPreviewIsOpen) {
    engine::PlayerPrefs::SetInt("L01S01IsLocked", 0);
    LoadMenu();
    ASSERT_TRUE(RunUntilState(*LevelMenuOf(Find("LevelPage1")),
                              MenuAnimatorNames::State::MainMenuLevelMenuStandby));
    ASSERT_TRUE(Click(&Card("L01S01")->gameObject()));
    ASSERT_TRUE(RunUntilState(*PreviewAnimator("L01S01"),
                              MenuAnimatorNames::State::MainMenuPreviewMenuStandby));
    PressKey("Escape");
    EXPECT_FALSE(Find("Settings")->activeSelf()) << "the open preview takes the key";
    // Gives the return animation time to deactivate the preview, so that the second press reaches
    // the page.
    Step(30);
    EXPECT_FALSE(Preview("L01S01")->activeSelf());
    PressKey("Escape");
    EXPECT_TRUE(Find("Settings")->activeSelf());
}

TEST_F(UIMainMenuTest, ABuilderWithoutItsTemplatesBuildsNothingAndSaysWhy) {
    // Valid JSON that lacks the needed component, so the builder's own check is tested and not the
    // parser. It must be written before the menu loads.
    content.Write("templates/Page.json", R"({"name": "Page"})");
    LoadMenu();
    EXPECT_TRUE(log.Contains(
        "UILevelPageBuilder on 'Builder': the page template 'templates/Page.json' has no "
        "UILevelPage with a menu controller; no level pages are built"));
    EXPECT_TRUE(log.Contains("UIMainMenu on 'MainMenu': there is no level page to open"));
    // Runs some frames more to show that the menu keeps going without pages and that none turns up
    // later.
    Step(5);
    EXPECT_TRUE(ActivePages().empty());
}

}  // namespace
