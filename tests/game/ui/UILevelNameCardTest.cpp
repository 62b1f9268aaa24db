// The level-name card of the shipped levels: it shows the level's number and
// its subtitle from the catalogue in the player's language, fades in and out
// within its time and is gone before the runner comes, never takes a tap,
// stays away after a retry and never shows in the tutorial.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/PlatformEvents.h"
#include "engine/platform/Presentation.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/data/LevelDataHolder.h"
#include "game/input/InputManager.h"
#include "game/level/GameCore.h"
#include "game/localization/UILevelSubtitledController.h"
#include "game/ui/hud/UILevelNameCard.h"
#include "support/CaseName.h"
#include "support/ScopedPrefs.h"
#include "support/UiScene.h"

using Quillon::Dunmere::GameCore;
using Quillon::Dunmere::UILevelNameCard;

namespace {

// The step for every frame here; frame counts below are turned into seconds with it.
constexpr float kDt = 1.0f / 60.0f;

// Holds a runtime with its screen, preferences and log for one test. Tests load a scene
// themselves, after the constructor has stored the language.
class LevelNameCard {
public:
    explicit LevelNameCard(int language) {
        engine::Debug::SetConsoleEcho(false);
        engine::PlayerPrefs::SetString("DeviceModelType", "Others");
        engine::PlayerPrefs::SetInt("SystemLanguage", language);
        engine::InstallPresentation(rt);
    }

    // Searches the active scene on each call, so after a scene change it gives that scene's card
    // and not an old pointer.
    engine::GameObject* Card() { return rt.activeScene().Find("LevelNameCard"); }
    float Alpha() { return Card()->GetComponent<engine::CanvasGroup>()->alpha(); }
    std::string TextOf(const std::string& name) {
        return rt.activeScene().Find(name)->GetComponent<engine::Text>()->text();
    }
    // Adding 0.5 rounds to the nearest frame, since the cast alone would cut 41.99 down to 41. So
    // 0.7 seconds gives 42 frames.
    void Seconds(float seconds) { rt.RunFrames(static_cast<int>(seconds / kDt + 0.5f), kDt); }
    void ExpectNoErrors() {
        for (const auto& line : log.lines())
            EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }

    // Members are built in this order and destroyed in reverse, so the screen, preferences and log
    // capture are in place before the runtime and outlast it.
    testing_support::ScopedScreen screen{1080, 1920};
    testing_support::ScopedPrefs prefs;
    engine::LogCapture log;
    engine::Runtime rt{{.contentRoot = DUNMERE_CONTENT_DIR}};
};

struct CardCase {
    const char* name;
    const char* scene;
    int language;  // SystemLanguage order: English, 繁體中文, 简体中文, 日本語, 한국어
    const char* number;
};

class LevelNameCardShows : public ::testing::TestWithParam<CardCase> {};

// Follows one card from its first frame until it goes. `frames` is kept by hand and must grow with
// each frame run, because the final check turns it into the time the card was up.
TEST_P(LevelNameCardShows, TheLevelsNumberAndSubtitleThenGoesBeforeTheRunnerComes) {
    const CardCase& c = GetParam();
    LevelNameCard level(c.language);
    ASSERT_TRUE(level.rt.LoadSceneNow(c.scene));
    level.rt.Frame(kDt);
    int frames = 1;
    ASSERT_TRUE(level.Card() && level.Card()->activeInHierarchy()) << "shown as the level opens";
    EXPECT_EQ(level.Alpha(), 0.0f) << "faded in, not cut in";
    const auto* card = level.Card()->GetComponent<UILevelNameCard>();
    EXPECT_NEAR(card->ShowTime(), 1.5f, 1e-4f);

    // These 42 frames bring the count to 43, about 0.72 of the 1.5 seconds, where the card is
    // fully opaque.
    level.Seconds(0.7f);
    frames += 42;
    EXPECT_EQ(level.Alpha(), 1.0f);
    EXPECT_EQ(level.TextOf("Number"), c.number);
    // The expected words come from the loaded level's own data, so a changed subtitle in the
    // catalogue needs no change here.
    const std::string* subtitle = Quillon::Dunmere::UILevelSubtitledController::WordsFor(
        *GameCore::Instance()->LevelData(),
        static_cast<Quillon::Dunmere::SystemLanguage>(c.language));
    ASSERT_NE(subtitle, nullptr);
    EXPECT_EQ(level.TextOf("Subtitle"), *subtitle);

    // A press on the card reaches the level's click panel beneath it.
    engine::PlatformEvent press;
    press.kind = engine::PlatformEvent::Kind::PointerDown;
    press.position = {540, 1260};
    engine::PlatformEvents::Push(press);
    // The pushed press is seen only once a frame has run, so the panel is asked after it.
    level.rt.Frame(kDt);
    EXPECT_TRUE(Quillon::Dunmere::InputManager::Instance()->ClickPanel());
    // Ends the press, so the rest of the wait runs without a held pointer.
    engine::PlatformEvent lift = press;
    lift.kind = engine::PlatformEvent::Kind::PointerUp;
    engine::PlatformEvents::Push(lift);
    level.rt.Frame(kDt);
    frames += 2;

    // The limit of 200 frames is about 3.3 seconds, well past the 1.5 expected, and keeps a card
    // that never leaves from hanging the test.
    while (level.Card()->activeSelf()) {
        ASSERT_EQ(GameCore::Instance()->CurrentPlayer(), nullptr)
            << "the card is gone before the runner comes";
        ASSERT_LT(frames, 200) << "the card never went";
        level.rt.Frame(kDt);
        ++frames;
    }
    // Two frames of tolerance accept 88 to 92 frames for a show time of 1.5 seconds. The card is
    // only deactivated, so its component can still be read.
    EXPECT_NEAR(static_cast<float>(frames) * kDt, card->ShowTime(), 2 * kDt);
    level.ExpectNoErrors();
}

// The first level runs in all five languages; the last one adds a stage number of two digits.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelNameCardShows,
    ::testing::Values(CardCase{"FirstLevelEnglish", "L01S01", 0, "1-1"},
                      CardCase{"FirstLevelTraditionalChinese", "L01S01", 1, "1-1"},
                      CardCase{"FirstLevelSimplifiedChinese", "L01S01", 2, "1-1"},
                      CardCase{"FirstLevelJapanese", "L01S01", 3, "1-1"},
                      CardCase{"FirstLevelKorean", "L01S01", 4, "1-1"},
                      CardCase{"LastLevelJapanese", "L04S10", 3, "4-10"}),
    testing_support::CaseName());

// Samples the fade curve by age without running frames. Until the first full value the alpha may
// not drop; after it, any value below 1 may not rise above the one before.
TEST(LevelNameCard, FadesInHoldsAndFadesOutWithinItsTime) {
    LevelNameCard level(0);
    ASSERT_TRUE(level.rt.LoadSceneNow("L01S01"));
    const auto* card = level.Card()->GetComponent<UILevelNameCard>();
    float previous = 0;
    bool held = false;
    for (float age = 0; age <= card->ShowTime(); age += kDt) {
        const float alpha = card->AlphaAt(age);
        EXPECT_GE(alpha, 0.0f);
        EXPECT_LE(alpha, 1.0f);
        if (!held) {
            EXPECT_GE(alpha, previous) << "rising at " << age;
        } else if (alpha < 1.0f) {
            EXPECT_LE(alpha, previous) << "falling at " << age;
        }
        // Stays true once set, which switches the checks from the rising part to the falling one.
        // A sample must be exactly 1.
        held = held || alpha == 1.0f;
        previous = alpha;
    }
    EXPECT_TRUE(held);
    // Asked for separately, because the summed steps of the loop need not land exactly on the end.
    EXPECT_EQ(card->AlphaAt(card->ShowTime()), 0.0f);
    EXPECT_EQ(card->AlphaAt(-1), 0.0f);
}

TEST(LevelNameCard, ARetryStartsTheStageAgainWithoutTheCard) {
    LevelNameCard level(0);
    ASSERT_TRUE(level.rt.LoadSceneNow("L01S01"));
    // 192 frames, well past the show time, so the card has gone by itself before the retry.
    level.Seconds(3.2f);
    ASSERT_FALSE(level.Card()->activeSelf());
    GameCore::Instance()->RetryTheGame();
    // One second is shorter than the show time, so a card that came back at the retry would still
    // be up here.
    level.Seconds(1.0f);
    EXPECT_FALSE(level.Card()->activeSelf()) << "the player has just read it";
    level.ExpectNoErrors();
}

// The scene does contain the card object, but it must be inactive right after loading and through
// the following second.
TEST(LevelNameCard, TheTutorialShowsNone) {
    LevelNameCard level(0);
    ASSERT_TRUE(level.rt.LoadSceneNow("Tutorial"));
    for (int i = 0; i < 60; ++i) {
        engine::GameObject* card = level.Card();
        ASSERT_NE(card, nullptr);
        EXPECT_FALSE(card->activeInHierarchy());
        level.rt.Frame(kDt);
    }
}

}  // namespace
