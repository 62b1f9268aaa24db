// The shipped main menu's level pages turned by a finger: a quick sideways swipe
// turns one page its way, none past the first or last; a slide too short or too
// slow turns nothing, and a short one that began on a card is still that card's tap.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentCache.h"
#include "engine/input/PlatformEvents.h"
#include "engine/platform/Presentation.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "support/CaseName.h"
#include "support/ScopedPrefs.h"
#include "support/UiScene.h"

namespace {

using Kind = engine::PlatformEvent::Kind;
using engine::Vector2;

constexpr float kDt = 1.0f / 60.0f;
// At 1080 x 1920 the top row's cards are L01S01 at x 142 to 520 and L01S02 at 560 to 938,
// y 937 to 1609; the swipe threshold is 0.18 of the width, 194 pixels.
constexpr float kRow = 1273;

struct SwipeCase {
    const char* name;
    int startPage;
    Vector2 from, to;
    float seconds;
    int pageAfter;
    const char* previewOpened;  // the level whose preview the press opened, or null
};

class LevelPageSwipeTest : public ::testing::TestWithParam<SwipeCase> {
protected:
    LevelPageSwipeTest() {
        engine::Debug::SetConsoleEcho(false);
        engine::ContentCache::Of(rt).AddResourceFolder(std::string(DUNMERE_GENERATED_DIR) +
                                                       "/resources");
        engine::InstallPresentation(rt);
    }

    engine::GameObject* Find(const std::string& name) { return rt.activeScene().Find(name); }
    // The one page shown, or 0 when none or several are.
    int ShownPage() {
        int shown = 0;
        for (int p = 1; p <= 10; ++p)
            if (Find("LevelPage" + std::to_string(p))->activeSelf()) shown = shown ? -1 : p;
        return shown < 0 ? 0 : shown;
    }
    // A press at `from`, slid evenly to `to` over `seconds`, let go there.
    void Slide(Vector2 from, Vector2 to, float seconds) {
        engine::PlatformEvents::Push({Kind::PointerDown, from, 0, {}});
        rt.RunFrames(1, kDt);
        const int frames = std::max(1, static_cast<int>(seconds / kDt + 0.5f));
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            engine::PlatformEvents::Push({Kind::PointerMove, from + (to - from) * t, 0, {}});
            rt.RunFrames(1, kDt);
        }
        engine::PlatformEvents::Push({Kind::PointerUp, to, 0, {}});
        rt.RunFrames(1, kDt);
    }

    testing_support::ScopedScreen screen{1080, 1920};
    testing_support::ScopedPrefs prefs;
    engine::LogCapture log;
    engine::Runtime rt;
};

TEST_P(LevelPageSwipeTest, ASwipeTurnsOnePageItsWayAndATapStaysATap) {
    const SwipeCase& c = GetParam();
    engine::PlayerPrefs::SetInt("LastPlayedLevel", c.startPage);
    for (const char* level : {"L01S01", "L01S02", "L10S01"})
        engine::PlayerPrefs::SetInt(std::string(level) + "IsLocked", 0);
    ASSERT_TRUE(rt.LoadSceneNow("MainMenu"));
    rt.RunFrames(60, kDt);
    ASSERT_EQ(ShownPage(), c.startPage);

    Slide(c.from, c.to, c.seconds);
    rt.RunFrames(60, kDt);
    EXPECT_EQ(ShownPage(), c.pageAfter);
    for (const char* level : {"L01S01", "L01S02"}) {
        const bool opened = Find(std::string("LevelPreview_") + level)->activeSelf();
        EXPECT_EQ(opened, c.previewOpened && std::string(c.previewOpened) == level) << level;
    }
    // The dots of the page shown light its own number.
    const std::string page = "LevelPage" + std::to_string(c.pageAfter);
    engine::Transform* dots = Find(page)->transform().Find("Background")->Find("PageDots");
    ASSERT_NE(dots, nullptr);
    const engine::Color lit = dots->Find("PageDot" + std::to_string(c.pageAfter))
                                  ->gameObject()
                                  .GetComponent<engine::Image>()
                                  ->color();
    const engine::Color other = dots->Find(c.pageAfter == 1 ? "PageDot2" : "PageDot1")
                                    ->gameObject()
                                    .GetComponent<engine::Image>()
                                    ->color();
    EXPECT_NE(lit, other);
    EXPECT_EQ(log.ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Swipes, LevelPageSwipeTest,
    ::testing::Values(
        // Begun on L01S02's card and let go on L01S01's: the page turns, no card opens.
        SwipeCase{"LeftShowsTheNextPage", 1, {800, kRow}, {300, kRow}, 0.25f, 2, nullptr},
        // Begun and let go on L01S02's card: the swipe takes the release from its click.
        SwipeCase{"WithinOneCard", 1, {920, kRow}, {600, kRow}, 0.2f, 2, nullptr},
        SwipeCase{"RightShowsThePreviousPage", 2, {300, kRow}, {800, kRow}, 0.25f, 1, nullptr},
        SwipeCase{"FromTheGapBetweenTheRows", 1, {900, 920}, {400, 920}, 0.2f, 2, nullptr},
        SwipeCase{"TooShort", 1, {800, kRow}, {640, kRow}, 0.1f, 1, "L01S02"},
        SwipeCase{"TooSlow", 1, {800, kRow}, {300, kRow}, 2.0f, 1, nullptr},
        SwipeCase{"MostlyDown", 1, {800, 1500}, {550, 950}, 0.2f, 1, nullptr},
        SwipeCase{"PastTheFirstPage", 1, {300, kRow}, {800, kRow}, 0.25f, 1, nullptr},
        SwipeCase{"PastTheLastPage", 10, {800, kRow}, {300, kRow}, 0.25f, 10, nullptr},
        // A tap that wobbled on its card is still a tap.
        SwipeCase{"ATapOnACard", 1, {330, kRow}, {352, kRow + 10}, 0.08f, 1, "L01S01"}),
    testing_support::CaseName());

}  // namespace
