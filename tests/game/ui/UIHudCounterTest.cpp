/*
 * Checks the HUD counters for lives, flags and orbs: what they show, and that they write their
 * text just when the value changes. To see a needless write, a test replaces the text behind the
 * counter's back and looks whether it survives. Further tests cover the width of two-digit orb
 * totals and counters whose source is absent.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/FlagManager.h"
#include "game/ui/hud/UIFlagCount.h"
#include "game/ui/hud/UIOrbCount.h"
#include "game/ui/hud/UIPlayerLifeCount.h"
#include "support/HudFixture.h"

using namespace Quillon::Dunmere;

namespace {

class UIHudCounterTest : public testing_support::HudFixture {
protected:
    engine::Text* TextOf(const char* counter) const {
        return Find(counter)->GetComponentInChildren<engine::Text>();
    }
};

TEST_F(UIHudCounterTest, CountersShowLivesAndFlagsFromTheFirstFrame) {
    LoadLevel();
    EXPECT_EQ(TextOf("LifeCount")->text(), "3");
    EXPECT_EQ(TextOf("FlagCount")->text(), "2");
}

TEST_F(UIHudCounterTest, TheTextIsWrittenOnlyWhenTheValueChangesBackTo0Included) {
    LoadLevel();
    auto* counter = Find("FlagCount")->GetComponent<UIFlagCount>();
    // The counter does not know of this change. If it wrote on each frame, the "2" would be back
    // after the step.
    TextOf("FlagCount")->SetText("untouched");
    Step();
    EXPECT_EQ(TextOf("FlagCount")->text(), "untouched") << "2 flags, as last written";
    counter->ShowCount(0);
    EXPECT_EQ(TextOf("FlagCount")->text(), "0");
    // The counter last wrote 0 while the manager holds 2 flags, so the next frame sees a
    // difference and writes again.
    FlagManager::Instance()->ResetFlag();
    Step();
    EXPECT_EQ(TextOf("FlagCount")->text(), "2");
}

TEST_F(UIHudCounterTest, TheOrbCountShowsTakenOfTheStagesTotalAndStartsAgainOnARetry) {
    LoadLevel();
    EXPECT_EQ(TextOf("OrbCount")->text(), "0/3") << "the stage placed three orbs";
    // Each call counts one orb and adds its ten points, hence 2 of 3 orbs and a score of 20.
    score->AddOrb(10);
    score->AddOrb(10);
    Step();
    EXPECT_EQ(TextOf("OrbCount")->text(), "2/3");
    EXPECT_EQ(score->Score(), 20);
    PlayUntilPauseButton();
    core->RetryTheGame();
    Step();
    EXPECT_EQ(TextOf("OrbCount")->text(), "0/3") << "a new attempt on a new stage";
    EXPECT_EQ(log.ErrorCount(), 0);
}

// The tutorial's orbs come from its steps, not from a stage: no total to show.
TEST_F(UIHudCounterTest, WithoutATotalTheOrbCountIsTheCountAloneAndEachChangeIsWritten) {
    LoadLevel();
    auto* counter = Find("OrbCount")->GetComponent<UIOrbCount>();
    // A total of 0 means there is none, and the slash is left out.
    counter->ShowCount(5, 0);
    EXPECT_EQ(TextOf("OrbCount")->text(), "5");
    counter->ShowCount(5, 8);
    EXPECT_EQ(TextOf("OrbCount")->text(), "5/8") << "a new total alone is a change";
    TextOf("OrbCount")->SetText("untouched");
    // The same pair as last written is no change, so the replaced text stays.
    counter->ShowCount(5, 8);
    EXPECT_EQ(TextOf("OrbCount")->text(), "untouched");
}

// Levels hold up to seven orbs today; a total of two digits must still fit
// its box, which LevelFramingTest keeps clear of the other counters.
TEST_F(UIHudCounterTest, TwoDigitOrbTotalsFitTheCountsBox) {
    LoadLevel();
    engine::Text* text = TextOf("OrbCount");
    const float width = text->GetComponent<engine::RectTransform>()->rect().width;
    for (const char* shown : {"10/12", "88/88"}) {
        // Lays the string out with the counter's own font, size and wrapping, so the result
        // matches what would be drawn without touching the text.
        const auto block = engine::Fonts::Layout(shown, text->ResolvedRegion(), text->fontSize(),
                                                 width, text->wrap(), text->lineSpacing());
        EXPECT_LE(block.width, width) << shown;
        // Wrapping could keep the width within the box by breaking the text, so the single line
        // has to be checked as well.
        EXPECT_EQ(block.lines.size(), 1u) << shown;
    }
}

TEST(UIHudCounterSourceTest, AMissingSourceIsReportedOnceNotEveryFrame) {
    engine::LogCapture log;
    engine::Runtime rt;
    rt.CreateEmptyScene("Hud");
    rt.CreateGameObject("LifeCount")->AddComponent<UIPlayerLifeCount>();
    rt.CreateGameObject("FlagCount")->AddComponent<UIFlagCount>();
    rt.CreateGameObject("OrbCount")->AddComponent<UIOrbCount>();
    rt.RunFrames(30);
    // Three counters without a source give one error each; reporting on each of the 30 frames
    // would give 90.
    EXPECT_EQ(log.ErrorCount(), 3);
}

}  // namespace
