// The shipped level preview with a stored best run: Watch best shows only for a run
// that reads, the note only for one of an earlier version of the level, both clear of
// everything else on the preview on every screen shape; Watch best plays an earlier
// version's run too, saying so, and leaving it puts the player's store back untouched.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "app/modes/ScenarioReplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentCache.h"
#include "engine/input/PlatformEvents.h"
#include "engine/platform/Presentation.h"
#include "engine/services/Device.h"
#include "engine/services/UsageEvents.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/replay/ReplayWatch.h"
#include "game/ui/mainmenu/UILevelPreviewMenu.h"
#include "support/CaseName.h"
#include "support/ScopedPrefs.h"
#include "support/UiScene.h"

using namespace Quillon::Dunmere;

namespace {

// Every key with its value, to tell two stores apart.
std::vector<std::string> Entries() {
    // Each entry becomes key=value text, whether it holds an int or a string, so two snapshots
    // compare with a plain ==. The order of the entries counts in that comparison.
    std::vector<std::string> out;
    for (const engine::PrefsEntry& e : engine::PlayerPrefs::Active().AllEntries()) {
        const int* number = std::get_if<int>(&e.value);
        out.push_back(e.key + "=" +
                      (number ? std::to_string(*number) : std::get<std::string>(e.value)));
    }
    return out;
}

constexpr float kDt = 1.0f / 60.0f;
const std::string kScenarios = std::string(DUNMERE_TEST_DATA) + "/../scenarios";

// What the store holds for L01S01 when the preview opens: no run, the recorded run as it is, the
// same run under another content version, or text that lacks the rest of a run.
enum class Stored { Nothing, Current, Earlier, Unreadable };

// On a failed load the test is marked failed with the reason and goes on with an empty replay,
// rather than dereferencing nothing.
engine::Replay BestOfL01S01() {
    std::string error;
    auto replay = App::LoadAnyReplay(kScenarios + "/levels/L01S01.json", error);
    EXPECT_TRUE(replay) << error;
    return replay ? *replay : engine::Replay{};
}

// Call it before OpenPreview, so that the run is already stored when the preview opens. For
// Earlier only the content version is replaced and the recorded input stays, which is why that run
// can still be played to its goal. Nothing returns before the store is touched.
void Store(Stored what) {
    engine::Replay best = BestOfL01S01();
    if (what == Stored::Earlier) best.contentVersion = "0123456789abcdef";
    if (what == Stored::Nothing) return;
    engine::PlayerPrefs::Active().SetRun(
        "L01S01", what == Stored::Unreadable ? "{\"format\": 3}" : engine::WriteReplay(best));
}

// The comparisons are strict, so rectangles that share only an edge do not overlap: spans 0 to 10
// and 10 to 20 are clear of each other.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// Not a GoogleTest class itself, so that each suite below can join it with either Test or
// TestWithParam without inheriting Test twice.
class PreviewFixture {
protected:
    PreviewFixture(int width, int height) {
        // The screen is the runtime's own.
        engine::Runtime::CurrentScope scope(rt);
        engine::Screen::SetResolution(width, height);
        engine::Debug::SetConsoleEcho(false);
        engine::PlatformEvents::Clear();
        // The level cards' pictures are made by the build.
        engine::ContentCache::Of(rt).AddResourceFolder(std::string(DUNMERE_GENERATED_DIR) +
                                                       "/resources");
        engine::InstallPresentation(rt);
    }
    // The queue is emptied at both ends, so a key pushed by one test is not left for the next.
    ~PreviewFixture() { engine::PlatformEvents::Clear(); }

    // The main menu with the first level's preview open and at rest.
    UILevelPreviewMenu* OpenPreview() {
        // Two frames let the menu start before its preview is looked up. After the preview is
        // activated, 60 frames of a sixtieth make one second for it to come to rest. The result
        // can be null, so callers assert on it before going on.
        EXPECT_TRUE(rt.LoadSceneNow("MainMenu"));
        rt.RunFrames(2, kDt);
        engine::GameObject* preview = rt.activeScene().Find("LevelPreview_L01S01");
        EXPECT_NE(preview, nullptr);
        if (!preview) return nullptr;
        preview->SetActive(true);
        rt.RunFrames(60, kDt);
        return preview->GetComponent<UILevelPreviewMenu>();
    }
    // Looks only under the preview's Window, and each step tolerates a missing parent, so a lost
    // part fails with its name.
    engine::GameObject* Part(const std::string& name) {
        engine::GameObject* preview = rt.activeScene().Find("LevelPreview_L01S01");
        engine::Transform* window = preview ? preview->transform().Find("Window") : nullptr;
        engine::Transform* part = window ? window->Find(name) : nullptr;
        EXPECT_NE(part, nullptr) << name;
        return part ? &part->gameObject() : nullptr;
    }
    // A missing part has already failed in Part; the empty rectangle only lets the remaining
    // checks run.
    engine::Rect RectOf(const std::string& name) {
        engine::GameObject* o = Part(name);
        return o ? o->GetComponent<engine::RectTransform>()->ScreenRect() : engine::Rect{};
    }
    // Press and release go into separate frames, so the game sees the key held for one frame
    // before it goes up.
    void PressKey(const char* key) {
        engine::PlatformEvents::Push({engine::PlatformEvent::Kind::KeyDown, {}, 0, key});
        rt.RunFrames(1, kDt);
        engine::PlatformEvents::Push({engine::PlatformEvent::Kind::KeyUp, {}, 0, key});
        rt.RunFrames(1, kDt);
    }

    // The order matters: members are destroyed in reverse, so the runtime goes first, while the
    // log capture and the scoped store still exist.
    testing_support::ScopedPrefs prefs;
    engine::LogCapture log;
    engine::Runtime rt{{.contentRoot = DUNMERE_CONTENT_DIR}};
};

struct StoredCase {
    const char* name;
    Stored stored;
    bool button, note;
    int errors;  // a run that no longer reads says so
};

class PreviewBestRunTest : public PreviewFixture, public ::testing::TestWithParam<StoredCase> {
protected:
    PreviewBestRunTest() : PreviewFixture(1080, 1920) {}
};

// Checks the menu's own answers and also the objects on screen, since either could change without
// the other. The first log line is printed if the error count is off.
TEST_P(PreviewBestRunTest, ShowsWatchBestForARunThatReadsAndTheNoteForAnEarlierVersion) {
    const StoredCase& c = GetParam();
    Store(c.stored);
    UILevelPreviewMenu* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->OffersBestRun(), c.button);
    EXPECT_EQ(preview->BestRunIsOlder(), c.note);
    EXPECT_EQ(Part("WatchBestButton")->activeInHierarchy(), c.button);
    EXPECT_EQ(Part("OlderVersionNote")->activeInHierarchy(), c.note);
    EXPECT_EQ(log.ErrorCount(), c.errors) << (log.lines().empty() ? "" : log.lines()[0].text);
}

// The note goes with the button only for an earlier version. An unreadable run offers neither and
// is the one case that must log an error.
INSTANTIATE_TEST_SUITE_P(
    Runs, PreviewBestRunTest,
    ::testing::Values(StoredCase{"Nothing", Stored::Nothing, false, false, 0},
                      StoredCase{"ThisVersion", Stored::Current, true, false, 0},
                      StoredCase{"AnEarlierVersion", Stored::Earlier, true, true, 0},
                      StoredCase{"Unreadable", Stored::Unreadable, false, false, 1}),
    testing_support::CaseName());

// An earlier version's run is watched all the same, said in the log; nothing it does
// reaches the player's store, and leaving comes back to the menu.
class PreviewWatchBestTest : public PreviewFixture, public ::testing::Test {
protected:
    PreviewWatchBestTest() : PreviewFixture(1080, 1920) {}
};

TEST_F(PreviewWatchBestTest, PlaysARunOfAnEarlierVersionAndLeavesTheStoreAsItWas) {
    Store(Stored::Earlier);
    UILevelPreviewMenu* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    // The snapshots are taken after the preview has opened, so whatever opening the menu stores or
    // records is not blamed on the watched run.
    const std::vector<std::string> entries = Entries();
    const std::string run = engine::PlayerPrefs::Active().GetRun("L01S01");
    const size_t events = engine::UsageEvents::Recorded().size();
    preview->PressWatchBestButton();
    rt.RunFrames(2, kDt);
    EXPECT_EQ(rt.activeScene().name(), "L01S01");
    EXPECT_TRUE(ReplayWatch::Watching());
    EXPECT_TRUE(log.Contains("The best run of L01S01 was recorded on another version of the level",
                             engine::LogLevel::Info));
    // 20 seconds at a sixtieth each is about 1200 frames.
    rt.RunFrames(static_cast<int>(20.0f / kDt), kDt);  // past its goal and end menu
    PressKey("Escape");
    rt.RunFrames(2, kDt);
    EXPECT_FALSE(ReplayWatch::Watching());
    EXPECT_EQ(rt.activeScene().name(), "MainMenu");
    EXPECT_EQ(Entries(), entries);
    EXPECT_EQ(engine::PlayerPrefs::Active().GetRun("L01S01"), run)
        << "an earlier version's best is kept until the level has a completed run of its own";
    // Watching must add no usage events, so the count is the same as before the button was
    // pressed.
    EXPECT_EQ(engine::UsageEvents::Recorded().size(), events);
    EXPECT_EQ(log.ErrorCount(), 0);
}

struct ShapeCase {
    const char* name;
    int width, height;
};

class PreviewFramingTest : public PreviewFixture, public ::testing::TestWithParam<ShapeCase> {
protected:
    // GetParam is static in GoogleTest, so it can be read here although the PreviewFixture base is
    // built before the TestWithParam one.
    PreviewFramingTest() : PreviewFixture(GetParam().width, GetParam().height) {}
};

// An earlier run is stored because it is the case that shows both the button and the note, the
// fullest the window gets.
TEST_P(PreviewFramingTest, WatchBestAndTheNoteSitInTheWindowClearOfEverythingElse) {
    Store(Stored::Earlier);
    ASSERT_NE(OpenPreview(), nullptr);
    const engine::Rect window = rt.activeScene()
                                    .Find("LevelPreview_L01S01")
                                    ->transform()
                                    .Find("Window")
                                    ->gameObject()
                                    .GetComponent<engine::RectTransform>()
                                    ->ScreenRect();
    // The title's three parts come first: their own places are not what this checks
    // (the level number's box reaches into the subtitle's by a few units).
    constexpr size_t kTitleParts = 3;
    // The order carries meaning: the first kTitleParts names are the title's, and a new part
    // belongs after them to be checked against all the others.
    const std::vector<std::string> parts = {"Number",      "Subtitle",         "BestLabel",
                                            "RankText",    "OlderVersionNote", "WatchBestButton",
                                            "StartButton", "ReturnButton"};
    for (size_t i = 0; i < parts.size(); ++i) {
        const engine::Rect r = RectOf(parts[i]);
        EXPECT_GE(r.xMin(), window.xMin()) << parts[i];
        EXPECT_LE(r.xMax(), window.xMax()) << parts[i];
        EXPECT_GE(r.yMin(), window.yMin()) << parts[i];
        EXPECT_LE(r.yMax(), window.yMax()) << parts[i];
        // Each pair is taken once. With eight parts that is 28 pairs, less the three within the
        // title: Number against Subtitle is skipped, Number against RankText is not.
        for (size_t j = i + 1; j < parts.size(); ++j)
            if (j >= kTitleParts) {
                EXPECT_FALSE(Overlap(r, RectOf(parts[j]))) << parts[i] << " over " << parts[j];
            }
    }
    EXPECT_GE(window.yMin(), 0.0f);
    EXPECT_LE(window.yMax(), static_cast<float>(GetParam().height));
}

// Four upright shapes, from 3 by 4 to 9 by 21, and one wider than tall, where height is the scarce
// side.
INSTANTIATE_TEST_SUITE_P(Shapes, PreviewFramingTest,
                         ::testing::Values(ShapeCase{"Phone9by16", 1080, 1920},
                                           ShapeCase{"Phone9by19_5", 1080, 2340},
                                           ShapeCase{"Phone9by21", 1080, 2520},
                                           ShapeCase{"Tablet3by4", 1536, 2048},
                                           ShapeCase{"Desktop16by9", 1920, 1080}),
                         testing_support::CaseName());

}  // namespace
