/*
 * Checks what a level card in the main menu shows for the stored preferences and the level
 * catalogue: its picture, its name, whether its button can be pressed and its rank mark. Menu
 * tests write preferences or change content first and then call LoadMenu(), because the cards are
 * read straight after it, often without another frame. Cards are looked up by level name, and
 * their parts by child name below the card. The display-name cases at the end need no menu and
 * call the naming function directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/CaseName.h"
#include "support/LogMatch.h"
#include "support/MainMenuFixture.h"

using namespace Quillon::Dunmere;
using testing_support::ErrorsMentioning;

namespace {

// The catalogue size of 3 gives the tests L01S01 to L01S03. The helpers go from a card to its
// named children, so those child names are part of what the tests rely on.
class UILevelCardTest : public testing_support::MainMenuFixture {
protected:
    UILevelCardTest() : MainMenuFixture(3) {}
    // Returns the component rather than its sprite, so a test can tell a missing sprite from a
    // disabled image.
    const engine::Image* Picture(const std::string& level) const {
        return Card(level)
            ->gameObject()
            .transform()
            .Find("Picture")
            ->gameObject()
            .GetComponent<engine::Image>();
    }
    std::string NameShown(const std::string& level) const {
        return Card(level)
            ->gameObject()
            .transform()
            .Find("Name")
            ->gameObject()
            .GetComponent<engine::Text>()
            ->text();
    }
    // Reads the button's state without tapping it, so it makes no sound and opens no preview.
    bool Pressable(const std::string& level) const {
        return Card(level)->gameObject().GetComponent<engine::Button>()->IsInteractable();
    }
};

// `locked` is the expected result and decides both the picture's file name and whether the button
// can be pressed.
struct LockCase {
    const char* name;
    int stored;  // "L01S02IsLocked"; -1 leaves it unset
    bool locked;
};

class CardLockTest : public UILevelCardTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(CardLockTest, ShowsItsLockStateInItsPictureAndItsButton) {
    // Leaves the key absent for -1 instead of storing -1, since a key that was never written is a
    // case of its own.
    if (GetParam().stored >= 0) engine::PlayerPrefs::SetInt("L01S02IsLocked", GetParam().stored);
    LoadMenu();
    const engine::Image* picture = Picture("L01S02");
    // An assertion, because the name is read through this pointer below.
    ASSERT_NE(picture->sprite(), nullptr);
    const std::string expected = GetParam().locked
                                     ? "Image/UI_LevelCard/Image_UI_LockedLevelCard_L01S02.png"
                                     : "Image/UI_LevelCard/Image_UI_LevelCard_L01S02.png";
    const std::string& file = picture->sprite()->name();
    // Compares only the tail, so whatever path stands before "Image/" does not matter. The name
    // must be at least as long as the expected tail, as the subtraction is unsigned.
    EXPECT_EQ(file.substr(file.size() - expected.size()), expected);
    EXPECT_TRUE(picture->enabled());
    EXPECT_EQ(Pressable("L01S02"), !GetParam().locked);
    EXPECT_EQ(NameShown("L01S02"), "1-2");
    EXPECT_EQ(log.ErrorCount(), 0) << Errors();
}

// An absent key and a stored 1 both lock the card; 0 and 2 both unlock it, so a value other than 1
// is not read as locked.
INSTANTIATE_TEST_SUITE_P(StoredLocks, CardLockTest,
                         ::testing::Values(LockCase{"NeverTouched", -1, true},
                                           LockCase{"Locked", 1, true},
                                           LockCase{"Unlocked", 0, false},
                                           LockCase{"AnyOtherValueIsUnlocked", 2, false}),
                         testing_support::CaseName());

// L01S02 has no stored lock and so stays locked, while L01S01 is opened by its 0. The single
// button sound at the end belongs to the accepted press; the refused one adds none.
TEST_F(UILevelCardTest, AnUnlockedCardOpensItsOwnPreviewAndALockedOneCannotBePressed) {
    engine::PlayerPrefs::SetInt("L01S01IsLocked", 0);
    LoadMenu();
    Step();
    EXPECT_FALSE(Click(&Card("L01S02")->gameObject()));
    EXPECT_FALSE(Preview("L01S02")->activeSelf());
    ASSERT_TRUE(Click(&Card("L01S01")->gameObject()));
    EXPECT_TRUE(Preview("L01S01")->activeSelf());
    EXPECT_FALSE(Preview("L01S03")->activeSelf());
    EXPECT_EQ(ButtonSounds(), 1);
    EXPECT_EQ(log.ErrorCount(), 0) << Errors();
}

// The level is unlocked first so that the card asks for its ordinary picture; a locked card would
// ask for another file and the error count at the end would not match.
TEST_F(UILevelCardTest, AMissingPictureLeavesAPlainCardWithItsNameAndOneErrorLine) {
    engine::PlayerPrefs::SetInt("L01S03IsLocked", 0);
    RemoveCardPictures("L01S03");
    LoadMenu();
    EXPECT_EQ(Picture("L01S03")->sprite(), nullptr);
    EXPECT_FALSE(Picture("L01S03")->enabled()) << "no empty picture over the plain face";
    EXPECT_EQ(NameShown("L01S03"), "1-3");
    EXPECT_TRUE(Pressable("L01S03")) << "an unlocked level still plays without its picture";
    EXPECT_EQ(ErrorsMentioning(log, "Image_UI_LevelCard_L01S03"), 1);
}

// Renames a card that is already built and initializes it again. Card("L01S02") still finds it
// afterwards, so the later lookups keep the old name while the card shows the new one.
TEST_F(UILevelCardTest, ALevelTheCatalogueDoesNotKnowLooksLockedAndCannotBePressed) {
    WriteCatalogue({"L01S01", "L01S02", "L01S03"});
    LoadMenu();
    UILevelCard* card = Card("L01S02");
    card->SetLevel("Nowhere", nullptr);
    // Started after the menu has loaded, so the checks on it see only the lines that Initialize()
    // logs.
    engine::LogCapture lines;
    card->Initialize();
    EXPECT_EQ(card->LevelData(), nullptr);
    EXPECT_TRUE(lines.Contains("No one can match"));
    EXPECT_FALSE(Pressable("L01S02"));
    EXPECT_EQ(ErrorsMentioning(lines, "Image_UI_LockedLevelCard_Nowhere"), 1)
        << "it asks for the locked picture";
    EXPECT_EQ(NameShown("L01S02"), "Nowhere");
}

// `errors` is the expected number of all errors and also of the "is no rank" lines.
struct MarkCase {
    const char* name;
    bool open;           // "L01S02IsLocked" 0, else left locked
    bool stored;         // whether "L01S02Rank" is set at all
    int rank;            // its value
    const char* letter;  // the mark's sprite, or nullptr for no mark
    int errors;
};

class CardRankMarkTest : public UILevelCardTest, public ::testing::WithParamInterface<MarkCase> {
protected:
    // The mark's object is there even when no mark shows; the tests tell the two apart by its
    // active flag.
    engine::GameObject* Mark() const {
        return &Card("L01S02")->gameObject().transform().Find("RankMark")->gameObject();
    }
};

TEST_P(CardRankMarkTest, AnOpenPlayedCardShowsItsBestRankAndNoOtherCardAMark) {
    const MarkCase& c = GetParam();
    if (c.open) engine::PlayerPrefs::SetInt("L01S02IsLocked", 0);
    if (c.stored) engine::PlayerPrefs::SetInt("L01S02Rank", c.rank);
    LoadMenu();
    EXPECT_EQ(Mark()->activeSelf(), c.letter != nullptr);
    if (c.letter) {
        const engine::Sprite* sprite = Mark()
                                           ->transform()
                                           .Find("RankLetter")
                                           ->gameObject()
                                           .GetComponent<engine::Image>()
                                           ->sprite();
        ASSERT_NE(sprite, nullptr);
        EXPECT_NE(sprite->name().find(c.letter), std::string::npos) << sprite->name();
    }
    // Both counts must equal the same number, so an unrelated error fails the case even when the
    // rank error is right.
    EXPECT_EQ(log.ErrorCount(), c.errors) << Errors();
    EXPECT_EQ(ErrorsMentioning(log, "is no rank"), c.errors) << Errors();
    EXPECT_TRUE(Pressable("L01S02") == c.open) << "the mark leaves the lock alone";
}

// Ranks 1, 4 and 5 show S, C and D. A stored 0 is a valid "none" and stays quiet, while 9 and -3
// lie outside the range and log one error each. The locked card holds a valid 2 and still shows no
// mark.
INSTANTIATE_TEST_SUITE_P(StoredRanks, CardRankMarkTest,
                         ::testing::Values(MarkCase{"OpenButUnplayed", true, false, 0, nullptr, 0},
                                           MarkCase{"S", true, true, 1, "Rank_S", 0},
                                           MarkCase{"C", true, true, 4, "Rank_C", 0},
                                           MarkCase{"D", true, true, 5, "Rank_D", 0},
                                           MarkCase{"StoredNone", true, true, 0, nullptr, 0},
                                           MarkCase{"LockedShowsNone", false, true, 2, nullptr, 0},
                                           MarkCase{"DamagedAboveD", true, true, 9, nullptr, 1},
                                           MarkCase{"DamagedBelowNone", true, true, -3, nullptr,
                                                    1}),
                         testing_support::CaseName());

struct NameCase {
    const char* scene;
    const char* shown;
};

class DisplayNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(DisplayNameTest, WorldAndStageOfTheCatalogueNamesElseTheNameItself) {
    EXPECT_EQ(UILevelCard::DisplayName(GetParam().scene), GetParam().shown);
}

// Leading zeros go, so "L04S10" becomes "4-10". A trailing character, world 00 or a name of
// another form comes back unchanged. The scene also names the test, so each must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Names, DisplayNameTest,
                         ::testing::Values(NameCase{"L01S01", "1-1"}, NameCase{"L04S10", "4-10"},
                                           NameCase{"L01S01x", "L01S01x"},
                                           NameCase{"L00S01", "L00S01"},
                                           NameCase{"Tutorial", "Tutorial"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
