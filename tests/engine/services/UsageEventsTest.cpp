/*
 * Checks that each usage event is kept twice, in a list in memory and in the preferences store, as
 * a kind plus a JSON text. The fixture puts an in-memory store behind PlayerPrefs for each test
 * and empties the static list before and after it. The tests then send events and compare both
 * places, including awkward text, a clashing name and a store that is not there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/UsageEvents.h"
#include "engine/storage/PlayerPrefs.h"

namespace engine {
namespace {

using namespace std::string_literals;

using Expected = std::vector<std::pair<std::string, std::string>>;

// Reduces the records to kind and data, so comparisons rest on those two and on the order.
Expected AsPairs(const std::vector<UsageEventRecord>& events) {
    Expected pairs;
    for (const UsageEventRecord& event : events) pairs.emplace_back(event.kind, event.data);
    return pairs;
}

class UsageEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleEcho(false);
        PlayerPrefs::SetStore(_store.get());
        UsageEvents::ClearRecorded();
    }
    void TearDown() override {
        // PlayerPrefs holds a bare pointer to the store, so it is detached here, before the
        // fixture's destructor frees it.
        PlayerPrefs::SetStore(nullptr);
        UsageEvents::ClearRecorded();
    }

    std::unique_ptr<PrefsStore> _store = PrefsStore::OpenInMemory();
};

TEST_F(UsageEventsTest, EveryEventIsRecordedInOrderInMemoryAndInTheDatabase) {
    UsageEvents::TutorialStart();
    UsageEvents::TutorialStep(1);
    UsageEvents::TutorialStep(2);
    UsageEvents::TutorialSkip();
    UsageEvents::TutorialComplete();
    UsageEvents::LevelStart("L01S01");
    UsageEvents::LevelFail("L01S01");
    UsageEvents::Custom("PlayerDead", {{"cause", "spikes"}, {"x", "12"}});
    UsageEvents::LevelComplete("L01S01");
    UsageEvents::Custom("Paused");

    // Data is compared as text, so the order of keys counts: the name comes first, then the fields
    // as they were given. A step is written as a number, while custom values stay strings, as in
    // "x":"12".
    const Expected expected = {
        {"tutorial_start", "{}"},
        {"tutorial_step", R"({"step":1})"},
        {"tutorial_step", R"({"step":2})"},
        {"tutorial_skip", "{}"},
        {"tutorial_complete", "{}"},
        {"level_start", R"({"level":"L01S01"})"},
        {"level_fail", R"({"level":"L01S01"})"},
        {"custom", R"({"name":"PlayerDead","cause":"spikes","x":"12"})"},
        {"level_complete", R"({"level":"L01S01"})"},
        {"custom", R"({"name":"Paused"})"},
    };
    EXPECT_EQ(AsPairs(UsageEvents::Recorded()), expected);
    EXPECT_EQ(AsPairs(_store->Events()), expected);

    // Clearing empties only the list in memory; the ten events in the store remain.
    UsageEvents::ClearRecorded();
    EXPECT_TRUE(UsageEvents::Recorded().empty());
    EXPECT_EQ(_store->Events().size(), expected.size());
}

// With an id the data carries it as tutorial_id; the same calls without one give an empty object,
// as in the test above.
TEST_F(UsageEventsTest, ATutorialIdTravelsWithItsEvent) {
    UsageEvents::TutorialStart("TutorialStart");
    UsageEvents::TutorialSkip("TutorialSkip");
    UsageEvents::TutorialComplete("TutorialComplete");
    const Expected expected = {
        {"tutorial_start", R"({"tutorial_id":"TutorialStart"})"},
        {"tutorial_skip", R"({"tutorial_id":"TutorialSkip"})"},
        {"tutorial_complete", R"({"tutorial_id":"TutorialComplete"})"},
    };
    EXPECT_EQ(AsPairs(_store->Events()), expected);
}

TEST_F(UsageEventsTest, AnyTextSurvivesAsValidJson) {
    const std::vector<std::string> awkward = {
        "quote \" backslash \\ slash /",
        "new\nline\ttab\rreturn\bback\fform",
        "control \x01\x1f and nul \0 end"s,
        "\xC3\xA9t\xC3\xA9 \xE2\x98\x83",
        "{\"not\":\"nested\"}",
    };
    for (const std::string& text : awkward) {
        // Clearing in each pass keeps the level event at index 0 and the custom one at index 1.
        UsageEvents::ClearRecorded();
        UsageEvents::LevelStart(text);
        UsageEvents::Custom(text, {{text, text}});

        const auto& recorded = UsageEvents::Recorded();
        ASSERT_EQ(recorded.size(), 2u);
        nlohmann::json level = nlohmann::json::parse(recorded[0].data);
        EXPECT_EQ(level, nlohmann::json({{"level", text}}));
        nlohmann::json custom = nlohmann::json::parse(recorded[1].data);
        // The name and the field are two keys, unless the text is itself "name" and both fall on
        // one key.
        EXPECT_EQ(custom.size(), text == "name" ? 1u : 2u);
        EXPECT_EQ(custom["name"], text);
        EXPECT_EQ(custom[text], text);
    }
}

// The event's own name wins over a field called name. That field is dropped with one error, and
// the remaining fields are still recorded.
TEST_F(UsageEventsTest, CustomDataCannotOverrideTheName) {
    LogCapture log;
    UsageEvents::Custom("PlayerDead", {{"name", "Impostor"}, {"cause", "fall"}});
    ASSERT_EQ(UsageEvents::Recorded().size(), 1u);
    EXPECT_EQ(UsageEvents::Recorded()[0].data, R"({"name":"PlayerDead","cause":"fall"})");
    EXPECT_EQ(log.ErrorCount(), 1);
}

// With no store set, events go to a fallback that PlayerPrefs supplies, and the warning is logged
// once for two events.
TEST_F(UsageEventsTest, WithoutAStoreEventsStillGetRecorded) {
    PlayerPrefs::SetStore(nullptr);
    LogCapture log;
    UsageEvents::LevelStart("L02S01");
    UsageEvents::LevelComplete("L02S01");

    EXPECT_EQ(UsageEvents::Recorded().size(), 2u);
    EXPECT_EQ(log.Count("PlayerPrefs used before a store was opened"), 1);
    const auto events = PlayerPrefs::Active().Events();
    // At least two, because the fallback may already hold events from earlier; only the newest one
    // is checked by kind.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.back().kind, "level_complete");
    // The fixture's store was detached, so nothing may have reached it.
    EXPECT_TRUE(_store->Events().empty());
}

}  // namespace
}  // namespace engine
