// Two runs of the game in one process, on one thread, taking frames in turn: each
// has its own scene, clock, input, random source, screen and preferences, so
// each plays exactly as it does alone, bit for bit.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "app/modes/HeadlessRunner.h"
#include "app/modes/InputTimeline.h"
#include "app/modes/Scenario.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Device.h"
#include "engine/services/UsageEvents.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/WorldHash.h"

namespace {

namespace fs = std::filesystem;
using namespace Quillon::Dunmere::App;

const fs::path kScenarios = fs::path(DUNMERE_TEST_DATA).parent_path() / "scenarios";

// What a run ended with, as far as another run could have disturbed it.
struct Ending {
    std::vector<uint64_t> hashes;  // the world after every frame
    std::string scene;
    double time = 0;
    int screenWidth = 0;
    std::vector<std::string> prefs;   // "key=value", as stored
    std::vector<std::string> events;  // usage events, "kind data"
    engine::Vector3 player;
    bool operator==(const Ending&) const = default;
};

void PrintTo(const Ending& e, std::ostream* out) {
    *out << e.scene << " at " << e.time << " s on a " << e.screenWidth << " wide screen, "
         << e.prefs.size() << " prefs, " << e.events.size() << " usage events, player at ("
         << e.player.x << ", " << e.player.y << "), " << e.hashes.size() << " frames";
}

// One scenario played a frame at a time, as the headless runner plays it.
class SteppedRun {
public:
    SteppedRun(const std::string& file, const std::function<void(Scenario&)>& change)
        : _scenario(Load(file, change)), _input(_scenario.input) {
        std::string error;
        _session = StartScenario(AppOptions{}, _scenario, error);
        EXPECT_TRUE(_session && error.empty()) << file << ": " << error;
        if (_session) _input.SceneStarted(Rt().activeScene().name(), 0);
    }
    bool Started() const { return _session != nullptr; }

    void Step() {
        engine::Runtime& rt = Rt();
        // Scripted input goes to the queue of the runtime it is for.
        engine::Runtime::CurrentScope current(rt);
        const double now = static_cast<double>(_frame) / _scenario.fps;
        _input.PushDue(now);
        const std::string before = rt.activeScene().name();
        rt.Frame(1.0f / static_cast<float>(_scenario.fps));
        _ending.hashes.push_back(testing_support::WorldHash(rt.activeScene()));
        if (rt.activeScene().name() != before) _input.SceneStarted(rt.activeScene().name(), now);
        ++_frame;
    }

    Ending End() {
        engine::Runtime::CurrentScope current(Rt());
        Ending e = _ending;
        e.scene = Rt().activeScene().name();
        e.time = engine::Time::time();
        e.screenWidth = engine::Screen::width();
        for (const engine::PrefsEntry& p : engine::PlayerPrefs::Active().AllEntries()) {
            const auto* number = std::get_if<int>(&p.value);
            e.prefs.push_back(p.key + "=" +
                              (number ? std::to_string(*number) : std::get<std::string>(p.value)));
        }
        for (const auto& r : engine::UsageEvents::Recorded())
            e.events.push_back(r.kind + " " + r.data);
        if (engine::GameObject* player = Rt().activeScene().Find("Player"))
            e.player = player->transform().position();
        return e;
    }

private:
    static Scenario Load(const std::string& file, const std::function<void(Scenario&)>& change) {
        std::string error;
        std::optional<Scenario> s = LoadScenario((kScenarios / file).string(), error);
        EXPECT_TRUE(s) << error;
        Scenario scenario = s.value_or(Scenario{});
        change(scenario);
        return scenario;
    }
    engine::Runtime& Rt() { return _session->Runtime(); }

    Scenario _scenario;
    InputTimeline _input;
    std::unique_ptr<GameSession> _session;
    long _frame = 0;
    Ending _ending;
};

// Twelve seconds: the first run has reached the goal, the second has died once.
constexpr int kFrames = 12 * 60;

// The second run differs in everything a run owns: input, seed, screen and stored settings.
void Unchanged(Scenario&) {}
void OtherDevice(Scenario& s) {
    s.seed = 7;
    s.screenWidth = 1170;
    s.screenHeight = 2532;
    s.prefs.emplace_back("SoundVolume", 40);
}

Ending Alone(const std::string& file, const std::function<void(Scenario&)>& change) {
    SteppedRun run(file, change);
    if (!run.Started()) return {};
    for (int i = 0; i < kFrames; ++i) run.Step();
    return run.End();
}

TEST(RunsSideBySide, TwoLevelsInterleavedFrameByFrameEachPlayAsTheyDoAlone) {
    engine::Debug::SetConsoleEcho(false);
    const Ending aloneA = Alone("L01S01_ToTheGoal.json", Unchanged);
    const Ending aloneB = Alone("L01S01_DeathThenGoal.json", OtherDevice);
    ASSERT_EQ(aloneA.hashes.size(), static_cast<size_t>(kFrames));
    ASSERT_EQ(aloneB.hashes.size(), static_cast<size_t>(kFrames));

    Ending a, b;
    {
        SteppedRun runA("L01S01_ToTheGoal.json", Unchanged);
        SteppedRun runB("L01S01_DeathThenGoal.json", OtherDevice);
        ASSERT_TRUE(runA.Started() && runB.Started());
        for (int i = 0; i < kFrames; ++i) {
            runA.Step();
            runB.Step();
        }
        a = runA.End();
        b = runB.End();
    }
    // The two runs really are different runs...
    EXPECT_NE(a.hashes.back(), b.hashes.back());
    EXPECT_NE(a.events, b.events) << "one reached the goal, the other died first";
    EXPECT_EQ(a.screenWidth, 1080);
    EXPECT_EQ(b.screenWidth, 1170);
    for (const std::string& p : a.prefs) EXPECT_NE(p, "SoundVolume=40") << "B's setting in A";
    // ...and each is the run it is alone, frame for frame.
    EXPECT_EQ(a, aloneA);
    EXPECT_EQ(b, aloneB);
    for (size_t i = 0; i < a.hashes.size() && i < aloneA.hashes.size(); ++i)
        if (a.hashes[i] != aloneA.hashes[i]) {
            ADD_FAILURE() << "run A parts from its lone run at frame " << i;
            break;
        }
    for (size_t i = 0; i < b.hashes.size() && i < aloneB.hashes.size(); ++i)
        if (b.hashes[i] != aloneB.hashes[i]) {
            ADD_FAILURE() << "run B parts from its lone run at frame " << i;
            break;
        }
}

// A runtime that ends while another is current leaves that one current, and the last
// one made becomes current when the current one ends first.
TEST(RunsSideBySide, EndingARuntimeLeavesTheOthersCurrent) {
    auto first = std::make_unique<engine::Runtime>();
    auto second = std::make_unique<engine::Runtime>();
    EXPECT_EQ(engine::Runtime::Current(), second.get());
    first->Frame(1 / 60.f);
    EXPECT_EQ(engine::Runtime::Current(), second.get()) << "a frame hands the thread back";
    {
        engine::Runtime::CurrentScope scope(*first);
        EXPECT_EQ(engine::Runtime::Current(), first.get());
    }
    EXPECT_EQ(engine::Runtime::Current(), second.get());
    first->MakeCurrent();
    second.reset();
    EXPECT_EQ(engine::Runtime::Current(), first.get());
    second = std::make_unique<engine::Runtime>();
    first.reset();
    EXPECT_EQ(engine::Runtime::Current(), second.get());
    second.reset();
    EXPECT_EQ(engine::Runtime::Current(), nullptr);
}

}  // namespace
