/*
 * Checks the ActionSample scene in two ways. The first test runs the game binary through RunSample
 * and judges the report's log, the watched objects and the pixels of the final screenshot. The
 * second steps the scene inside the test with its own Runtime, which lets it time each log line
 * and read colours straight from the components. Both take the logged lamp line as the truth about
 * the random choice and derive from it which lamp must be lit and which must be dark.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/JsonFile.h"
#include "support/Pixels.h"
#include "support/RunBinary.h"
#include "support/TestContent.h"

using nlohmann::json;
using testing_support::FreshDir;
using testing_support::PixelAt;
using testing_support::ReadJson;
using testing_support::Rgb;
using testing_support::RunScenario;
using testing_support::WriteText;

namespace {

// Compared whole with the lines the sample logs, so a change of wording there has to be made here
// too.
const std::string kLeft = "ActionSample: left lamp";
const std::string kRight = "ActionSample: right lamp";

struct SampleRun {
    std::vector<std::string> info;
    int errors = 0;
    json watch;
    engine::PixelImage shot;
};

bool Near(Rgb pixel, std::array<float, 3> want) {
    const int got[] = {pixel.r, pixel.g, pixel.b};
    for (int i = 0; i < 3; ++i)
        if (std::abs(got[i] - want[i] * 255) > 4) return false;
    return true;
}

SampleRun RunSample(unsigned seed, bool screenshot) {
    auto dir = FreshDir("scenario-actions");
    // Five seconds leave room for the whole script, whose last line comes about 4 s in.
    WriteText(dir / "s.json", json{{"scene", "ActionSample"},
                                   {"seconds", 5},
                                   {"seed", seed},
                                   {"screen", {270, 480}},
                                   {"watch", {"Sun", "LeftLamp", "Banner"}}}
                                  .dump());
    std::vector<std::string> options;
    if (screenshot) options = {"--screenshot", (dir / "last.png").string()};
    EXPECT_EQ(RunScenario(dir / "s.json", dir / "r.json", options), 0);
    json r = ReadJson(dir / "r.json");
    SampleRun run;
    // Any level other than "error" lands in `info`, so a warning would also upset the exact count
    // of four lines that the test asks for.
    for (auto& line : r["log"]) {
        if (line["level"] == "error")
            ++run.errors;
        else
            run.info.push_back(line["text"]);
    }
    run.watch = r["watch"];
    // Without a screenshot `shot` stays empty, so only callers that asked for one may read its
    // pixels.
    if (!screenshot) return run;
    std::string error;
    auto shot = engine::Sprite::LoadFile((dir / "last.png").string(), error);
    EXPECT_TRUE(shot) << error;
    // EXPECT_TRUE does not stop the function, so a picture that failed to load must not be used
    // here.
    if (shot) run.shot = shot->image();
    return run;
}

TEST(ActionSampleScenario, TheScriptRunsToItsEndAndTheSeedPicksTheLamp) {
    std::map<std::string, int> branches;
    // Seeds 0 to 7 are tried in turn, stopping once both lamps have come up, because each seed
    // costs two runs of the game.
    for (unsigned seed = 0; seed < 8 && branches.size() < 2; ++seed) {
        SampleRun run = RunSample(seed, true);
        ASSERT_EQ(run.errors, 0) << "seed " << seed;
        ASSERT_EQ(run.info.size(), 4u) << "seed " << seed;
        EXPECT_EQ(run.info[0], "ActionSample: dawn begins");
        EXPECT_EQ(run.info[1], "ActionSample: dawn done");
        EXPECT_TRUE(run.info[2] == kLeft || run.info[2] == kRight) << run.info[2];
        EXPECT_EQ(run.info[3], "ActionSample: done");
        EXPECT_EQ(run.watch["Sun"]["position"], json::array({0.0, 1.5}));
        EXPECT_EQ(run.watch["Banner"]["active"], true);
        // The second run takes no screenshot, so this also shows that taking one leaves the log
        // unchanged.
        EXPECT_EQ(RunSample(seed, false).info, run.info) << "a seed replays the same choice";
        // What the player sees at the end: daylight, and the chosen lamp lit.
        ASSERT_EQ(run.shot.width, 270);
        ASSERT_EQ(run.shot.height, 480);
        // Column 135 is the middle of the 270, where the sun stands at x 0; columns 68 and 202 lie
        // about a quarter of the width in from either side, one on each lamp.
        const bool left = run.info[2] == kLeft;
        const std::array<float, 3> unlit{0.2f, 0.2f, 0.22f};
        EXPECT_TRUE(Near(PixelAt(run.shot, 135, 450), {0.45f, 0.7f, 0.95f})) << "sky";
        EXPECT_TRUE(Near(PixelAt(run.shot, 135, 168), {1, 0.85f, 0.3f})) << "sun";
        EXPECT_TRUE(Near(PixelAt(run.shot, 68, 360),
                         left ? std::array<float, 3>{0.95f, 0.25f, 0.2f} : unlit))
            << "left lamp, seed " << seed;
        EXPECT_TRUE(Near(PixelAt(run.shot, 202, 360),
                         left ? unlit : std::array<float, 3>{0.2f, 0.45f, 0.95f}))
            << "right lamp, seed " << seed;
        // Keyed by the lamp's line, so the map's size is the number of different lamps seen so
        // far.
        ++branches[run.info[2]];
    }
    EXPECT_EQ(branches.size(), 2u) << "both lamps come up within a few seeds";
}

// The same scene in process, to see when each step lands and what colours it leaves.
TEST(ActionSampleScenario, StepsLandOnTheirTimesAndLeaveTheBlendedColours) {
    engine::Runtime rt;
    engine::LogCapture log;
    ASSERT_TRUE(rt.LoadSceneNow("ActionSample"));
    // Seeded before the first frame, which makes the choice repeatable; the checks below still
    // accept either lamp.
    engine::Random::InitState(3);
    std::map<std::string, float> at;
    while (rt.timeData().unscaledTime < 5.0) {
        // Lines from this index on were logged by the coming frame, and are stamped with the time
        // that frame ends on. Lines logged while the scene was loading get no stamp.
        size_t before = log.lines().size();
        rt.Frame(1 / 60.f);
        for (size_t i = before; i < log.lines().size(); ++i)
            at[log.lines()[i].text] = static_cast<float>(rt.timeData().time);
    }
    EXPECT_EQ(log.ErrorCount(), 0);
    // A line logged in the first frame is stamped 1/60 s and not 0, which is why each expected
    // time carries one extra frame. A line that was never logged reads as 0 from the map and fails
    // its check.
    const float frame = 1 / 60.f;
    EXPECT_NEAR(at["ActionSample: dawn begins"], frame, 1e-4);
    // The timeline ends with its last entry: the title fade, 1.5 s in, lasting 1 s.
    EXPECT_NEAR(at["ActionSample: dawn done"], 2.5f + frame, 1e-4);
    EXPECT_NEAR(at["ActionSample: done"], 4.0f + frame, 1e-4);
    // Asked with count, because at[...] would insert the missing lamp and make both seem logged.
    const bool left = at.count(kLeft) == 1;
    ASSERT_NE(left, at.count(kRight) == 1) << "exactly one lamp";

    auto near = [](engine::Color c, engine::Color want) {
        // Component colours are compared in the 0 to 1 range, alpha included, to within 0.01; that
        // is closer than the screenshot check, whose 4 steps of 255 are nearly 0.016.
        return std::abs(c.r - want.r) < 0.01f && std::abs(c.g - want.g) < 0.01f &&
               std::abs(c.b - want.b) < 0.01f && std::abs(c.a - want.a) < 0.01f;
    };
    engine::Scene& scene = rt.activeScene();
    EXPECT_TRUE(near(engine::Camera::main()->backgroundColor(), {0.45f, 0.7f, 0.95f, 1}));
    EXPECT_TRUE(near(scene.Find("Sun")->GetComponent<engine::SpriteRenderer>()->color(),
                     {1, 0.85f, 0.3f, 1}));
    EXPECT_TRUE(
        near(scene.Find("Banner")->GetComponent<engine::Image>()->color(), {1, 1, 1, 0.85f}));
    EXPECT_TRUE(
        near(scene.Find("Title")->GetComponent<engine::Text>()->color(), {0.1f, 0.12f, 0.3f, 1}));
    const engine::Color unlit{0.2f, 0.2f, 0.22f, 1};
    engine::Color leftLamp =
        scene.Find("LeftLamp")->GetComponent<engine::SpriteRenderer>()->color();
    engine::Color rightLamp =
        scene.Find("RightLamp")->GetComponent<engine::SpriteRenderer>()->color();
    EXPECT_TRUE(near(left ? leftLamp : rightLamp, left ? engine::Color{0.95f, 0.25f, 0.2f, 1}
                                                       : engine::Color{0.2f, 0.45f, 0.95f, 1}));
    EXPECT_TRUE(near(left ? rightLamp : leftLamp, unlit)) << "the other lamp stays dark";
}

}  // namespace
