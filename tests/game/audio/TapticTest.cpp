/*
 * Checks the path of a haptic request, from a TapticController that fires at its configured
 * moment, through the scene's TapticCore, to an info log line and a rumble on the engine's haptics
 * device. The core takes its supported flag from the stored preferences on its first activation,
 * so tests store the flag first and then run a frame. Rumbles are observed through a recording
 * device that writes into the fixture's vector; the controller tests go by the log alone. The
 * device is shared state outside the runtime, so each fixture or test that depends on it sets it
 * itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/Haptics.h"
#include "game/audio/TapticController.h"
#include "game/audio/TapticCore.h"
#include "support/CaseName.h"
#include "support/ScopedPrefs.h"
#include "support/TestContent.h"

using namespace Quillon::Dunmere;
using engine::LogLevel;
using Type = TapticCore::TapticType;

namespace {

// Stands in for a controller with rumble motors and keeps what it was asked to play.
class RecordingDevice : public engine::Haptics::Device {
public:
    // Keeps a plain pointer to the caller's vector, which must outlive the device.
    explicit RecordingDevice(std::vector<engine::Haptics::Rumble>* played) : _played(played) {}
    bool Play(const engine::Haptics::Rumble& rumble) override {
        _played->push_back(rumble);
        return true;
    }

private:
    std::vector<engine::Haptics::Rumble>* _played;
};

class TapticTest : public ::testing::Test {
protected:
    TapticTest() {
        engine::Haptics::SetDevice(std::make_unique<RecordingDevice>(&played));
        rt.CreateEmptyScene("T");
    }
    // The device is set through a static call and points into `played`. This body runs before the
    // members are destroyed, so the device is gone before the vector it writes to.
    ~TapticTest() override { engine::Haptics::SetDevice(nullptr); }
    // The flag is stored before the component exists, and the frame then runs the activation that
    // reads it; a core returned without that frame would still be off. Each call adds another core
    // to the same scene.
    TapticCore* MakeCore(int supported) {
        engine::PlayerPrefs::SetInt("TapticSupported", supported);
        auto* core = rt.CreateGameObject("Taptic")->AddComponent<TapticCore>();
        rt.Frame(1 / 60.f);
        return core;
    }
    // Counts info lines whatever their text, so an unrelated info message would count as a
    // request. Each comparison adds 0 or 1.
    int Lines() const {
        int n = 0;
        for (const auto& line : log.lines()) n += line.level == LogLevel::Info;
        return n;
    }
    testing_support::ScopedPrefs prefs;
    std::vector<engine::Haptics::Rumble> played;
    engine::Runtime rt;
    engine::LogCapture log;
};

TEST_F(TapticTest, UnsupportedDevicesHearNothing) {
    // Only a stored 1 means supported: 2 is refused just like 0.
    for (int supported : {0, 2}) {
        TapticCore* core = MakeCore(supported);
        for (int kind = 0; kind < 6; ++kind) core->Taptic(static_cast<Type>(kind));
        core->TapticLight();
        // Two cores in a scene are reported as a duplicate, so this one is destroyed before the
        // next pass makes another.
        engine::Destroy(&core->gameObject());
    }
    EXPECT_EQ(Lines(), 0);
    EXPECT_TRUE(played.empty());
}

TEST_F(TapticTest, EachKindLogsItsNameAndRumblesAtItsStrength) {
    TapticCore* core = MakeCore(1);
    const char* names[] = {"Light", "Medium", "Heavy", "Success", "Warning", "Error"};
    for (int kind = 0; kind < 6; ++kind) core->Taptic(static_cast<Type>(kind));
    core->Taptic(static_cast<Type>(9));
    // Stops here on a wrong count, because the loop below indexes the log by kind. It compares by
    // position, so the six names must also be the first six lines captured.
    ASSERT_EQ(Lines(), 6) << "a kind outside the six does nothing";
    for (int kind = 0; kind < 6; ++kind) EXPECT_EQ(log.lines()[kind].text, names[kind]);
    ASSERT_EQ(played.size(), 6u);
    // Impacts grow in strength; an error buzzes hardest and longest.
    EXPECT_LT(played[0].highFrequency, played[1].highFrequency);
    // Light and Medium are compared by their high frequency, Medium and Heavy by their low one.
    EXPECT_LT(played[1].lowFrequency, played[2].lowFrequency);
    EXPECT_GT(played[5].milliseconds, played[3].milliseconds);
    EXPECT_EQ(played[5].lowFrequency, 1.0f);
    core->TapticLight();
    EXPECT_EQ(log.lines().back().text, "Light");
    EXPECT_EQ(played.back().milliseconds, played[0].milliseconds);
}

TEST_F(TapticTest, TheFlagIsReadOnFirstActivation) {
    engine::PlayerPrefs::SetInt("TapticSupported", 1);
    auto* core = rt.CreateGameObject("Taptic")->AddComponent<TapticCore>();
    // An enable-mode controller switched on before the core's first activation.
    core->Taptic(Type::Warning);
    EXPECT_EQ(Lines(), 0);
    rt.Frame(1 / 60.f);
    // Clearing the preference after activation changes nothing: the core answers from the flag it
    // has already read, so the second Warning is still logged.
    engine::PlayerPrefs::SetInt("TapticSupported", 0);
    core->Taptic(Type::Warning);
    EXPECT_TRUE(log.Contains("Warning", LogLevel::Info)) << "kept for the scene's life";
}

// Both cores read the flag, but the later one replaces the earlier as Instance(), and the clash is
// logged.
TEST_F(TapticTest, SecondCoreReportsAndRequestsGoToTheUniqueOne) {
    engine::PlayerPrefs::SetInt("TapticSupported", 1);
    auto* first = rt.CreateGameObject("Taptic")->AddComponent<TapticCore>();
    auto* second = rt.CreateGameObject("Taptic2")->AddComponent<TapticCore>();
    rt.Frame(1 / 60.f);
    EXPECT_TRUE(first->TapticSupported()) << "the duplicate still reads the flag";
    EXPECT_TRUE(log.Contains("Unique Instance Error"));
    EXPECT_EQ(TapticCore::Instance(), second) << "the last one created is the unique one";
}

struct ModeCase {
    const char* name;
    const char* mode;
    // "Heavy" lines after: load, deactivation, activation, Taptic().
    int lines[4];
};

class TapticControllerTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(TapticControllerTest, RequestsOnlyAtItsMoment) {
    testing_support::ScopedPrefs prefs;
    engine::PlayerPrefs::SetInt("TapticSupported", 1);
    // With no device set, requests are counted by their "Heavy" log lines alone.
    engine::Haptics::SetDevice(nullptr);
    testing_support::TempContent content("taptic-controller");
    content.Write("project.json", "{}");
    content.Write("scenes/T.json", std::string(R"({"objects": [
        {"name": "Taptic", "components": [{"type": "TapticCore"}]},
        {"name": "Buzz", "components": [{"type": "TapticController", "_tapticType": "Heavy",
         "_triggerMode": ")") + GetParam().mode +
                                       R"("}]}]})");
    // Capturing starts before the scene loads, so a request made during the load is counted too.
    engine::LogCapture log;
    engine::Runtime rt({.contentRoot = content.Root()});
    ASSERT_TRUE(rt.LoadSceneNow("T"));
    rt.Frame(1 / 60.f);
    engine::GameObject* buzz = rt.activeScene().Find("Buzz");
    // The counts are running totals. Disable gives 0, 1, 1, 1: nothing at load, one on
    // deactivation, then no more. In Start, Enable and Disable modes the direct Taptic() call adds
    // nothing; in Standby it is the one request that gets through.
    int seen[4];
    seen[0] = log.Count("Heavy", LogLevel::Info);
    buzz->SetActive(false);
    seen[1] = log.Count("Heavy", LogLevel::Info);
    buzz->SetActive(true);
    rt.Frame(1 / 60.f);
    seen[2] = log.Count("Heavy", LogLevel::Info);
    buzz->GetComponent<TapticController>()->Taptic();
    seen[3] = log.Count("Heavy", LogLevel::Info);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(seen[i], GetParam().lines[i]) << "step " << i;
    EXPECT_EQ(log.ErrorCount(), 0);
}

// Enable at load comes before the core's first activation, so it finds haptics off.
INSTANTIATE_TEST_SUITE_P(Modes, TapticControllerTest,
                         ::testing::Values(ModeCase{"Start", "Start", {1, 1, 1, 1}},
                                           ModeCase{"Enable", "Enable", {0, 0, 1, 1}},
                                           ModeCase{"Disable", "Disable", {0, 1, 1, 1}},
                                           ModeCase{"Standby", "Standby", {0, 0, 0, 1}}),
                         testing_support::CaseName());

// The frame, the direct call and the deactivation are three occasions on which the controller may
// look for a core, yet the message must appear exactly once.
TEST(TapticControllerAlone, ASceneWithoutACoreSaysSoOnce) {
    engine::LogCapture log;
    engine::Runtime rt;
    rt.CreateEmptyScene("T");
    auto* c = rt.CreateGameObject("Buzz")->AddComponent<TapticController>();
    rt.Frame(1 / 60.f);
    c->Taptic();
    c->gameObject().SetActive(false);
    EXPECT_EQ(log.Count("TapticController on 'Buzz': no TapticCore in the scene to serve it"), 1);
}

}  // namespace
