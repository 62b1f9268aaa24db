/*
 * Checks that the life and flag counters show the level's values from the first frame and rewrite
 * their text only when the value changes.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "game/level/FlagManager.h"
#include "game/ui/UIFlagCount.h"
#include "game/ui/UIPlayerLifeCount.h"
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
    // A marker no counter would write: if it survives a frame, the counter did not touch the text.
    TextOf("FlagCount")->SetText("untouched");
    Step();
    EXPECT_EQ(TextOf("FlagCount")->text(), "untouched") << "2 flags, as last written";
    counter->ShowCount(0);
    EXPECT_EQ(TextOf("FlagCount")->text(), "0");
    // The counter last showed 0, so the next frame sees 2 as a change and writes it.
    FlagManager::Instance()->ResetFlag();
    Step();
    EXPECT_EQ(TextOf("FlagCount")->text(), "2");
}

TEST(UIHudCounterSourceTest, AMissingSourceIsReportedOnceNotEveryFrame) {
    engine::LogCapture log;
    engine::Runtime rt;
    rt.CreateEmptyScene("Hud");
    rt.CreateGameObject("LifeCount")->AddComponent<UIPlayerLifeCount>();
    rt.CreateGameObject("FlagCount")->AddComponent<UIFlagCount>();
    rt.RunFrames(30);
    // One error from each of the two counters, although 30 frames ran.
    EXPECT_EQ(log.ErrorCount(), 2);
}

}  // namespace
