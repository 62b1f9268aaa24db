// A record that names a level's map reads no map: the stage is built the
// first time it is instantiated, and the content check still follows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentCache.h"
#include "engine/data/DataAsset.h"
#include "engine/data/Reflect.h"
#include "engine/data/Template.h"
#include "support/MapFixture.h"

using engine::ContentError;
using engine::Runtime;
using nlohmann::ordered_json;
using testing_support::TempContent;

namespace {

// The smallest record that can name a stage: one template reference, read from the JSON key Stage.
class StageRecord : public engine::DataAsset {
public:
    engine::Ref<engine::Template> Stage;
    static void Reflect(engine::TypeBuilder<StageRecord>& t) {
        t.Field("Stage", &StageRecord::Stage);
    }
};
ENGINE_REGISTER_ASSET(StageRecord);

// The map's path appears twice in the line, first as the template that failed and then as the file
// its error lies in. For a map read from disk both are the same path.
std::string FailedStage(const std::string& map) {
    return "Instantiate failed: template '" + map + "' has errors: " + map +
           ": /orientation: the map is isometric; the game reads orthogonal maps";
}

std::string Lines(const std::vector<ContentError>& errors) {
    std::string text;
    for (const ContentError& e : errors) text += e.ToString() + "\n";
    return text;
}

// The fixture's map and a broken one, each named by a record.
class MapReference : public ::testing::Test {
protected:
    // The broken map is the good one with only its orientation changed, so that is the one fault
    // its errors can name.
    MapReference() : content("map-reference") {
        testing_support::WriteMapFixture(content, testing_support::FixtureMap());
        ordered_json broken = testing_support::FixtureMap();
        broken["orientation"] = "isometric";
        content.Write("levels/Broken.tmj", broken.dump(1));
        content.Write("assets/Good.json",
                      R"({"type": "StageRecord", "Stage": {"template": "levels/Test.tmj"}})");
        content.Write("assets/Bad.json",
                      R"({"type": "StageRecord", "Stage": {"template": "levels/Broken.tmj"}})");
    }
    // The cast gives null when nothing was loaded or the asset is of another type. Errors fail the
    // test here without ending it, so callers check the pointer before they use it.
    StageRecord* Record(Runtime& rt, const std::string& path) {
        std::vector<ContentError> errors;
        auto* record =
            dynamic_cast<StageRecord*>(engine::ContentCache::Of(rt).LoadAsset(path, errors));
        EXPECT_TRUE(errors.empty()) << Lines(errors);
        return record;
    }
    TempContent content;
};

TEST_F(MapReference, ReadingRecordsBuildsNoMapUntilItsStageIsInstantiated) {
    engine::LogCapture log;
    Runtime rt({.contentRoot = content.Root()});
    StageRecord* good = Record(rt, "assets/Good.json");
    StageRecord* bad = Record(rt, "assets/Bad.json");
    ASSERT_TRUE(good && good->Stage && bad && bad->Stage) << "a broken map spoils no record";
    EXPECT_FALSE(good->Stage->built());
    EXPECT_FALSE(bad->Stage->built());

    // Changed after the records were read: the stage is what the file holds at first use.
    ordered_json map = testing_support::FixtureMap();
    map["orientation"] = "isometric";
    // The good map is spoiled on disk after its record was read. Had the map been built along with
    // the record, the Instantiate below would succeed.
    content.Write("levels/Test.tmj", map.dump(1));
    EXPECT_EQ(engine::Instantiate(*good->Stage, {0, 0, 0}), nullptr);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains(FailedStage("levels/Test.tmj")));
}

// A failed stage must neither go quiet after its first use nor clear the reference in the record.
TEST_F(MapReference, ABrokenStageIsOneErrorLineAtEachUseAndTheRecordStaysSound) {
    engine::LogCapture log;
    Runtime rt({.contentRoot = content.Root()});
    StageRecord* good = Record(rt, "assets/Good.json");
    StageRecord* bad = Record(rt, "assets/Bad.json");
    ASSERT_TRUE(good && bad);
    // The counter doubles as the expected total: one error after the first use, two after the
    // second.
    for (int use = 1; use <= 2; ++use) {
        EXPECT_EQ(engine::Instantiate(*bad->Stage, {0, 0, 0}), nullptr);
        EXPECT_EQ(log.ErrorCount(), use) << "one line per use, naming the map's problem";
        EXPECT_EQ(log.Count(FailedStage("levels/Broken.tmj")), use);
        ASSERT_TRUE(bad->Stage) << "the record still names its stage";
    }
    // Drops the two errors of the broken stage, so the zero below speaks for the good stage alone.
    log.Clear();
    ASSERT_NE(engine::Instantiate(*good->Stage, {0, 0, 0}), nullptr);
    EXPECT_TRUE(good->Stage->built());
    EXPECT_EQ(log.ErrorCount(), 0);
}

// Nothing is instantiated here. The check itself must open the maps, and report the fault both at
// the map and at the field of the record that names it.
TEST_F(MapReference, TheContentCheckStillFollowsEveryRecordIntoItsMap) {
    Runtime rt({.contentRoot = content.Root()});
    std::string checked = Lines(engine::ContentCache::Of(rt).ValidateAll());
    EXPECT_NE(checked.find("levels/Broken.tmj: /orientation"), std::string::npos) << checked;
    EXPECT_NE(checked.find("assets/Bad.json: /Stage: template 'levels/Broken.tmj' could not be "
                           "loaded"),
              std::string::npos)
        << checked;
    // The sound record must not be mentioned at all, which shows that the fault stays with the
    // record that names the broken map.
    EXPECT_EQ(checked.find("assets/Good.json"), std::string::npos) << checked;
}

}  // namespace
