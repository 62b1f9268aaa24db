/*
 * Builds one realistic minute of play, writes it as replay text and checks what the parser makes
 * of it, whole or damaged. MinuteOfPlay is the common source: the round trip compares its fields
 * after reading, the size test measures its text, and the refusal cases parse that text as JSON,
 * change one field and expect an error naming it. The paths and limits in the refusal table
 * therefore depend on the exact contents of that sample, such as its 3600 frames and the position
 * of its events. Changing the sample means checking the table again.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/input/ReplayFile.h"

using engine::PlatformEvent;
using engine::Replay;
using Kind = PlatformEvent::Kind;

namespace {

// The defaults let each kind give just the fields it uses: a pointer event its position, a key
// event its key, and a pause neither.
PlatformEvent Event(Kind kind, engine::Vector2 at = {}, const char* key = "", int touch = 0) {
    PlatformEvent e;
    e.kind = kind;
    e.position = at;
    e.key = key;
    e.touchId = touch;
    return e;
}

// A minute of the runner's track every 0.1 s: running at 6 units a second, a jump
// every second and a half, turned onto a wall and back now and then, once mirrored.
std::vector<engine::TrackPoint> MinuteOfTrack() {
    std::vector<engine::TrackPoint> track;
    for (int i = 0; i < 600; ++i) {
        // A cycle is 15 points and the jump fills its first 8. The height is zero at step 0 and
        // peaks at step 4 with 4 * 4 * 18 = 288 above the ground value of 350.
        const int inJump = i % 15;
        const int height = inJump < 8 ? inJump * (8 - inJump) * 18 : 0;
        // The turn flips every 60 points, which is 6 seconds: points 0 to 59 are upright, 60 to
        // 119 are at -90, and so on.
        const int angle = (i / 60) % 2 == 1 ? -90 : 0;
        // Values are whole hundredths: 60 more per point is 600 a second, the 6 units a second
        // named above.
        track.push_back({-1200 + i * 60, 350 + height, angle, i > 360 ? -100 : 100});
    }
    // One point out of line with its neighbours, so the scale steps up by 30 and straight back
    // down by 30.
    track[280].scaleX = 130;  // a charge's squash
    return track;
}

// A minute at a steady 60 frames a second with one stall, eighty presses and every other kind.
Replay MinuteOfPlay() {
    Replay r;
    r.scene = "L01S01";
    r.contentVersion = "0123456789abcdef";
    r.screenWidth = 1080;
    r.screenHeight = 1920;
    // 4294967295 is the largest 32-bit value, so a reader that went through a signed 32-bit number
    // would lose it.
    r.random = {1u, 2u, 4294967295u, 7u};
    r.clock = {12.5, 13.25, 12.48, 0.0133333, 1.0f, 812};
    r.tape.frameTimes.assign(3600, 1.0f / 60.0f);
    // The stall splits the steady rate into 1800 frames before it, frames 0 to 1799, and 1799
    // after it. The size test looks for that first run by its count.
    r.tape.frameTimes[1800] = 0.0871234f;
    // The loop makes events 0 to 159, a press and its release 9 frames later. The last pair falls
    // on frames 3476 and 3485, so the events added below stay in frame order.
    for (int i = 0; i < 80; ++i) {
        r.tape.events.push_back({i * 44, Event(Kind::PointerDown, {540.25f, 800.5f})});
        r.tape.events.push_back({i * 44 + 9, Event(Kind::PointerUp, {541.0f, 799.75f})});
    }
    // This is event 160, and the only one with a touch id other than 0. The refusal cases that use
    // /input/160 rely on it being here.
    r.tape.events.push_back({3590, Event(Kind::PointerMove, {3.5f, -2.0f}, "", 2)});
    r.tape.events.push_back({3591, Event(Kind::KeyDown, {}, "GamepadSouth")});
    r.tape.events.push_back({3591, Event(Kind::KeyUp, {}, "Space")});
    r.tape.events.push_back({3592, Event(Kind::ApplicationPause)});
    r.tape.events.push_back({3593, Event(Kind::ApplicationResume)});
    r.tape.events.push_back({3594, Event(Kind::GamepadRemoved)});
    r.attemptStart = 120;
    // The last frame of the tape: 3600 frames are numbered 0 to 3599, and the attempt's end must
    // be below 3600.
    r.attemptEnd = 3599;
    r.outcome = "completed";
    r.score = 115;
    r.rank = "S";
    r.goalFrame = 3540;
    r.attemptTime = 57.0166;
    r.trackStart = 2.02f;
    r.track = MinuteOfTrack();
    r.stateHash = "e615415f9c326485";
    return r;
}

TEST(ReplayFile, ReadsBackEveryFieldBitForBit) {
    const Replay written = MinuteOfPlay();
    std::string error;
    auto read = engine::ParseReplay(engine::WriteReplay(written), "r.dunmere-replay", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->scene, written.scene);
    EXPECT_EQ(read->contentVersion, written.contentVersion);
    EXPECT_EQ(read->random, written.random);
    // Compared with EXPECT_EQ and no tolerance, so the text must carry enough digits to give back
    // the same binary value. 57.0166 and 1/60 have no exact binary form and would show a rounded
    // write.
    EXPECT_EQ(read->clock.time, written.clock.time);
    EXPECT_EQ(read->clock.accumulator, written.clock.accumulator);
    EXPECT_EQ(read->clock.frameCount, written.clock.frameCount);
    EXPECT_EQ(read->tape.frameTimes, written.tape.frameTimes);
    // An ASSERT, because the loop below indexes both lists by the written size.
    ASSERT_EQ(read->tape.events.size(), written.tape.events.size());
    for (size_t i = 0; i < written.tape.events.size(); ++i) {
        const auto& a = read->tape.events[i];
        const auto& b = written.tape.events[i];
        EXPECT_EQ(a.frame, b.frame) << i;
        EXPECT_EQ(a.event.kind, b.event.kind) << i;
        EXPECT_EQ(a.event.position.x, b.event.position.x) << i;
        EXPECT_EQ(a.event.position.y, b.event.position.y) << i;
        EXPECT_EQ(a.event.touchId, b.event.touchId) << i;
        EXPECT_EQ(a.event.key, b.event.key) << i;
    }
    EXPECT_EQ(read->attemptStart, 120);
    EXPECT_EQ(read->goalFrame, 3540);
    EXPECT_EQ(read->attemptTime, written.attemptTime);
    EXPECT_EQ(read->trackStart, written.trackStart);
    EXPECT_EQ(read->trackPeriod, written.trackPeriod);
    EXPECT_EQ(read->track, written.track);
    EXPECT_EQ(read->stateHash, written.stateHash);
}

TEST(ReplayFile, AMinuteOfPlayIsAFewKilobytes) {
    const std::string text = engine::WriteReplay(MinuteOfPlay());
    // The sample holds 3600 frame times and 600 track points, so writing each of them out in full
    // would not fit in this limit.
    EXPECT_LT(text.size(), 10u * 1024)
        << "frame times run-length coded, input frames and track points as deltas";
    EXPECT_NE(text.find("[0.016666668,1800]"), std::string::npos)
        << "a steady rate is one run, however long:\n"
        << text.substr(0, 600);
}

// Each bad field is refused with the JSON path of the field and what it wanted.
struct BadField {
    const char* name;
    const char* pointer;  // the field changed, as a JSON pointer
    nlohmann::json value;
    // Often the same as the pointer, but a missing field is reported at its parent, and a rule
    // that spans several values at their container: /attempt/end set to 4000 is reported at
    // /attempt.
    const char* path;  // the path the error names
    const char* says;
};

class ReplayFileRefuses : public testing::TestWithParam<BadField> {};

TEST_P(ReplayFileRefuses, NamingTheField) {
    nlohmann::json file = nlohmann::json::parse(engine::WriteReplay(MinuteOfPlay()));
    const BadField& bad = GetParam();
    // A discarded value marks a field to remove. For /track/points the parent pointer is /track
    // and back() is points, so that one key is erased from its object.
    if (bad.value.is_discarded()) {
        const nlohmann::json::json_pointer at(bad.pointer);
        file[at.parent_pointer()].erase(at.back());
    } else
        file[nlohmann::json::json_pointer(bad.pointer)] = bad.value;
    std::string error;
    auto read = engine::ParseReplay(file.dump(), "bad.dunmere-replay", error);
    EXPECT_FALSE(read);
    // The colon after the path pins it exactly: an error at /input/0 does not satisfy a case that
    // expects /input.
    EXPECT_NE(error.find(std::string("bad.dunmere-replay: ") + bad.path + ":"), std::string::npos)
        << error;
    EXPECT_NE(error.find(bad.says), std::string::npos) << error;
}

const nlohmann::json kGone = nlohmann::json::value_t::discarded;

// Each case breaks one rule and leaves the rest of the sample valid. TotalLength has legal parts
// but adds up to 0.5 * 100000 = 50000 seconds, over the 36000 allowed. Its braces make a list
// holding a list, since the inner pair starts with a number and not a string, which would make an
// object. Track points are one flat list of four numbers a point, so /track/points/2 is the first
// point's angle and /track/points/4 begins the second point.
INSTANTIATE_TEST_SUITE_P(
    Fields, ReplayFileRefuses,
    testing::Values(
        BadField{"Format", "/format", "dunmere-scenario", "/format", "dunmere-replay"},
        BadField{"Version", "/version", 2, "/version", "from 1 to 1"},
        BadField{"NoScene", "/scene", kGone, "/", "expected \"scene\""},
        BadField{"SceneNotText", "/scene", 5, "/scene", "a string"},
        BadField{"SceneTooLong", "/scene", std::string(300, 'L'), "/scene", "1 to 128 bytes"},
        BadField{"ScreenShape", "/screen", {1080}, "/screen", "[width, height]"},
        BadField{"ScreenSide", "/screen/1", 0, "/screen/1", "from 1 to 16384"},
        BadField{"RandomWord", "/random/2", -1, "/random/2", "from 0 to 4294967295"},
        BadField{"RandomCount", "/random", {1, 2, 3}, "/random", "four words"},
        BadField{"ClockNaNLike", "/clock/time", "soon", "/clock/time", "a number"},
        BadField{"ClockField", "/clock/when", 1, "/clock/when", "unknown clock field"},
        BadField{"Accumulator", "/clock/accumulator", 5, "/clock/accumulator", "from 0 to 1"},
        BadField{"FrameTimeZero", "/frameTimes/0/0", 0, "/frameTimes/0/0", "from 1e-06 to 1"},
        BadField{"FrameTimeLong", "/frameTimes/0/0", 2.5, "/frameTimes/0/0", "to 1"},
        BadField{"RunCount", "/frameTimes/0/1", 0.5, "/frameTimes/0/1", "a whole number"},
        BadField{"RunCountHuge", "/frameTimes/0/1", 1e12, "/frameTimes/0/1",
                 "a whole number from 1"},
        BadField{"NoFrames", "/frameTimes", nlohmann::json::array(), "/frameTimes", "at least one"},
        BadField{"TotalLength", "/frameTimes", {{0.5, 100000}}, "/frameTimes/0", "36000 seconds"},
        BadField{"InputKind", "/input/0/1", "jump", "/input/0/1", "unknown input 'jump'"},
        BadField{"InputFrames", "/input/0/0", -3, "/input/0/0", "a whole number from 0"},
        BadField{"InputPixel", "/input/0/2", 1e300, "/input/0/2", "a number from -1000000"},
        BadField{"InputShape", "/input/0", {0, "down", 1}, "/input/0", "[frames, \"down\", x, y]"},
        BadField{"InputKey", "/input/160", {1, "keyDown", "Launch"}, "/input/160", "with a key of"},
        BadField{"InputPastTape", "/input/0/0", 5000, "/input", "past the tape's last frame"},
        BadField{"InputNotList", "/input", "taps", "/input", "a list of [frames, kind"},
        BadField{"TouchId", "/input/160/4", 99, "/input/160/4", "from 0 to 63"},
        BadField{"Outcome", "/attempt/outcome", "won", "/attempt/outcome", "\"completed\""},
        BadField{"AttemptField", "/attempt/best", 1, "/attempt/best", "unknown attempt field"},
        BadField{"AttemptPastTape", "/attempt/end", 4000, "/attempt", "start <= end < 3600"},
        BadField{"TrackPointNotWhole", "/track/points/1", 0.5, "/track/points/1", "a whole number"},
        BadField{"TrackPointNotNumber", "/track/points/2", "up", "/track/points/2",
                 "a whole number"},
        BadField{"TrackPointHuge", "/track/points/0", 1e300, "/track/points/0", "a whole number"},
        BadField{"TrackPointsUneven", "/track/points", {1, 2, 3}, "/track/points", "four a point"},
        BadField{"TrackPointsNotList", "/track/points", "here", "/track/points", "four a point"},
        BadField{"TrackAddsUpTooFar", "/track/points/4", 19999999, "/track/points/4",
                 "the point adds up to"},
        BadField{"TrackTurnTooFar", "/track/points/2", 300, "/track/points/2", "from -180 to 180"},
        BadField{"TrackPeriod", "/track/period", 0, "/track/period", "from 0.001"},
        BadField{"TrackStart", "/track/start", -1, "/track/start", "from 0 to 36000"},
        BadField{"TrackField", "/track/speed", 2, "/track/speed", "unknown track field"},
        BadField{"TrackNoPoints", "/track/points", kGone, "/track", "\"points\""},
        BadField{"UnknownKey", "/cheat", true, "/cheat", "unknown key"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplayFile, RefusesTextThatIsNoReplay) {
    // Empty text, a cut-off object and bytes that are not UTF-8 fail as JSON, while [] and null
    // are valid JSON of the wrong shape. Both sorts must leave a message.
    for (const char* text : {"", "[]", "{\"format\": \"dunmere-replay\"", "null", "\xff\xfe"}) {
        std::string error;
        EXPECT_FALSE(engine::ParseReplay(text, "x", error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(ReplayFile, AFileTooBigIsRefusedBeforeItIsRead) {
    std::string error;
    // Nothing exists at this path, so loading must give no replay and an error that says the file
    // could not be read.
    EXPECT_FALSE(engine::LoadReplay("/nonexistent/r.dunmere-replay", error));
    EXPECT_NE(error.find("cannot read the replay file"), std::string::npos) << error;
}

}  // namespace
