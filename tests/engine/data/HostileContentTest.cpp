// Content built to break the loader: each case must come back as a content
// error naming the file and a JSON pointer or a line and column, never as a
// crash, a hang or a value that breaks the game later.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentCache.h"
#include "support/CaseName.h"
#include "support/TestContent.h"

using engine::ContentError;
using engine::Runtime;
using testing_support::TempContent;

namespace {

// Returns an empty string when times is zero or less. The cases use it to grow deep nesting, long
// paths and long lists that would be unreadable if written out.
std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// The text is pasted as it stands between the brackets of the components array, so a caller may
// pass several components separated by commas. They then sit at /objects/0/components/0, /1 and so
// on, which is where the expected pointers lead.
std::string OneComponent(const std::string& component) {
    return R"({"objects": [{"name": "A", "components": [)" + component + "]}]}";
}

std::string SpriteAt(const std::string& path) {
    return OneComponent(R"({"type": "SpriteRenderer", "sprite": ")" + path + "\"}");
}

// Templates Fan1 ... Fan`depth`, each but the last placing the next `breadth` times.
std::vector<std::pair<std::string, std::string>> FanOut(int depth, int breadth) {
    // With FanOut(8, 10), Fan8 is 1 object, Fan7 is 11, Fan6 is 111 and Fan5 is 1111, so Fan4
    // would be 11111. Its own root and nine copies of Fan5 make exactly 10000, and the tenth copy
    // goes over. That is why the expected error blames Fan4 and says the objects ran out in Fan5.
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 1; i <= depth; ++i) {
        std::string children;
        // Testing i < depth here leaves the last template with an empty children list. Without it
        // the last file would place a template that is never written, and the case would fail for
        // a missing file instead.
        for (int j = 0; i < depth && j < breadth; ++j)
            children += std::string(j ? ", " : "") + R"({"place": "templates/Fan)" +
                        std::to_string(i + 1) + R"(.json"})";
        // Every template's root is named Fan whatever its number, so only the file path in an
        // error tells one level from another.
        files.push_back({"templates/Fan" + std::to_string(i) + ".json",
                         R"({"name": "Fan", "children": [)" + children + "]}"});
    }
    return files;
}

// One row of the table below. The scene text and the extra files go to disk, and the load must
// then fail with the expected text somewhere in its errors.
struct HostileCase {
    std::string name;
    std::function<std::string()> scene;  // made when the case runs, so big ones cost nothing idle
    std::string expected;                // a line of the errors contains this
    // The empty default lets a case that needs nothing but a scene stop after its expected text.
    std::vector<std::pair<std::string, std::string>> files = {};  // written beside the scene
};

class HostileContent : public ::testing::TestWithParam<HostileCase> {
protected:
    // The project lists the scene Bad, but the scene itself is written by each case, so every case
    // has to use that name.
    HostileContent() : content("hostile-content") {
        engine::Debug::SetConsoleEcho(false);
        content.Write("project.json", R"({"scenes": ["Bad"]})");
        // Writing a file below sounds/Music makes that path a folder, which SoundPathNamesAFolder
        // then gives as its clip.
        content.Write("sounds/Music/Loop.txt", "a folder where a sound should be");
    }
    TempContent content;
};

// Everything a case needs is on disk before the Runtime is made. A crash or a hang fails the run
// by itself, so the body only checks that the load was refused and that the reason was told.
TEST_P(HostileContent, IsAContentErrorWithItsPlace) {
    for (const auto& [path, text] : GetParam().files) content.Write(path, text);
    content.Write("scenes/Bad.json", GetParam().scene());
    Runtime rt({.contentRoot = content.Root()});
    engine::LogCapture quiet;
    std::vector<ContentError> errors;
    // EXPECT rather than ASSERT, so that a scene that loads by mistake still goes on to the
    // comparison below and prints whatever errors there were.
    EXPECT_FALSE(rt.LoadSceneNow("Bad", &errors));
    // The errors are joined one to a line because a case fixes neither their number nor their
    // order. No expected text holds a line break, so a match cannot run from one error into the
    // next.
    std::string all;
    for (const ContentError& e : errors) all += e.ToString() + "\n";
    EXPECT_NE(all.find(GetParam().expected), std::string::npos) << all;
}

// The shape cases write this file and name it as their sprite, while their expected texts spell
// the path out again. Changing it here means changing those strings too.
const char* kShape = "sprites/Bad.shape.json";

// Faults met while parsing give a line and column, and faults in a parsed value give a pointer. So
// 1e999, too large for a double, is reported at column 55, where the number starts, while 1e39
// fits a double but not a float and is reported at /startSpeed. In ValuesNestedTenThousandDeep the
// outer brace is level 1 and the first bracket, at column 13, is level 2, so level 65 falls at
// column 76.
INSTANTIATE_TEST_SUITE_P(
    Faults, HostileContent,
    ::testing::Values(
        HostileCase{"ShapeFieldOfTheWrongKind",
                    [] { return SpriteAt(kShape); },
                    "sprites/Bad.shape.json: /cornerRadius: expected a number, found string \"x\"",
                    {{kShape, R"({"shape": "RoundedRectangle", "cornerRadius": "x"})"}}},
        HostileCase{"ShapeFileNotAnObject",
                    [] { return SpriteAt(kShape); },
                    "sprites/Bad.shape.json: /: expected a shape",
                    {{kShape, "[1, 2]"}}},
        HostileCase{"ShapeOfNoKnownName",
                    [] { return SpriteAt(kShape); },
                    "sprites/Bad.shape.json: /shape: expected a shape name",
                    {{kShape, R"({"shape": "Star"})"}}},
        HostileCase{"ShapeWithABillionSides",
                    [] { return SpriteAt(kShape); },
                    "/sides: expected a number of sides from 3 to 256, found 1000000000",
                    {{kShape, R"({"shape": "Polygon", "sides": 1000000000})"}}},
        HostileCase{"ShapeFileMalformed",
                    [] { return SpriteAt(kShape); },
                    "sprites/Bad.shape.json: /: malformed JSON: parse error at line 2, column",
                    {{kShape, "{\"shape\":\n"}}},
        HostileCase{
            "NumberPastADouble",
            [] { return R"({"objects": [{"name": "A", "transform": {"position": [1e999, 0]}}]})"; },
            "scenes/Bad.json: /: line 1, column 55: the number 1e999 is too large"},
        HostileCase{
            "NumberPastAFloat",
            [] { return OneComponent(R"({"type": "ParticleSystem", "startSpeed": 1e39})"); },
            "/objects/0/components/0/startSpeed: expected a number from -3.4"},
        HostileCase{
            "IntegerPastThirtyTwoBits",
            [] {
                // 4294967297 is 2^32 + 1, which cut down to 32 bits would become a harmless
                // looking 1. The error has to show the number as written.
                return OneComponent(R"({"type": "ParticleSystem", "sortingOrder": 4294967297})");
            },
            "/sortingOrder: expected an integer from -2147483648 to 2147483647, found 4294967297"},
        HostileCase{
            "ParticleRatePastAFrame",
            [] { return OneComponent(R"({"type": "ParticleSystem", "rateOverTime": 1e10})"); },
            "/rateOverTime: expected a number from 0 to 10000, found 10000000000"},
        HostileCase{
            "ParticleCountPastRange",
            [] { return OneComponent(R"({"type": "ParticleSystem", "maxParticles": -5})"); },
            "/maxParticles: expected an integer from 0 to 10000, found -5"},
        HostileCase{
            "ColliderPastWhatPhysicsTakes",
            [] {
                // Two components are pasted in, so the collider is the second one and the pointer
                // says components/1.
                return OneComponent(
                    R"({"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "_radius": 1e20})");
            },
            "/objects/0/components/1/_radius: expected a number from 0 to 10000"},
        HostileCase{"OutlinePointPastTheWorld",
                    [] {
                        // The first point is in range and the second is not, so the pointer must
                        // pick out the element: point 1, coordinate 0.
                        return OneComponent(
                            R"({"type": "EdgeCollider2D", "_points": [[0, 0], [1e30, 1]]})");
                    },
                    "/_points/1/0: expected a number from -100000 to 100000"},
        HostileCase{
            "GravityScalePastAStep",
            [] { return OneComponent(R"({"type": "Rigidbody2D", "_gravityScale": 3e38})"); },
            "/_gravityScale: expected a number from -1000 to 1000"},
        HostileCase{"EnumNumberOfNoMember",
                    [] { return OneComponent(R"({"type": "Rigidbody2D", "_bodyType": 7})"); },
                    "/_bodyType: 7 names no"},
        HostileCase{
            "ScalePastTheWorld",
            [] { return R"({"objects": [{"name": "A", "transform": {"scale": [1e20, 1]}}]})"; },
            "/objects/0/transform/scale/0: expected a number from -10000 to 10000"},
        HostileCase{"SpriteNamePastTheFileSystem",
                    [] { return SpriteAt("sprites/" + std::string(300, 'a') + ".png"); },
                    "a path with a name longer than 255 bytes"},
        HostileCase{"SpritePathPastTheFileSystem",
                    [] { return SpriteAt(Repeat("abc/", 500) + "x.png"); },
                    "a path longer than 1024 bytes"},
        HostileCase{
            "SoundPathNamesAFolder",
            [] { return OneComponent(R"({"type": "AudioSource", "clip": "sounds/Music"})"); },
            "not a regular file"},
        HostileCase{"ValuesNestedTenThousandDeep",
                    [] { return "{\"objects\": " + Repeat("[", 10000) + Repeat("]", 10000) + "}"; },
                    "scenes/Bad.json: /: line 1, column 76: nested deeper than 64 levels"},
        HostileCase{"ChildrenNestedAHundredThousandDeep",
                    [] {
                        // Each repeat opens an object and an array, two levels, on top of the two
                        // already open. Level 65 is therefore reached at the 32nd of the 100000
                        // repeats, long before the closing brackets.
                        return "{\"objects\": [" +
                               Repeat(R"({"name": "a", "children": [)", 100000) +
                               Repeat("]}", 100000) + "]}";
                    },
                    "nested deeper than 64 levels"},
        HostileCase{
            "StringPastTheLimit",
            [] { return R"({"objects": [{"name": ")" + std::string(100000, 'n') + "\"}]}"; },
            "line 1, column 23: a string longer than 65536 bytes"},
        HostileCase{"NulByteThatWouldEndTheFileEarly",
                    [] { return std::string(R"({"objects": []})") + std::string("\0{\"x\"", 5); },
                    "scenes/Bad.json: /: line 1, column 16: a NUL byte at byte offset 15"},
        HostileCase{"SpritePathWithANul",
                    [] { return SpriteAt("sprites/Orb.png\\u0000.shape.json"); },
                    "sprites/Orb.png\\x00.shape.json' could not be loaded: a path with a control "
                    "character in it"},
        // Eight templates, each placing the next ten times: 10^7 objects, were they built.
        HostileCase{"PlacementsThatFanOut",
                    [] { return R"({"objects": [{"place": "templates/Fan1.json"}]})"; },
                    "templates/Fan5.json: /: templates/Fan4.json builds more than 10000 "
                    "objects; they ran out here, in templates/Fan5.json",
                    FanOut(8, 10)},
        // Each copy is small; the scene placing it a thousand times is not.
        HostileCase{"OneTemplatePlacedPastTheBudget",
                    [] {
                        // Fan1 places Fan2 eleven times and so is 12 objects, far below the limit,
                        // but 1000 copies ask for 12000. After 833 copies 9996 are used, and the
                        // next copy runs out among its Fan2 children. The last entry is written
                        // apart because JSON allows no comma after it.
                        return R"({"objects": [)" +
                               Repeat(R"({"place": "templates/Fan1.json"}, )", 999) +
                               R"({"place": "templates/Fan1.json"}]})";
                    },
                    "templates/Fan2.json: /: scenes/Bad.json builds more than 10000 objects; "
                    "they ran out here, in templates/Fan2.json",
                    FanOut(2, 11)},
        HostileCase{
            "FilePastTheLimit",
            [] { return R"({"objects": [], "pad": ")" + std::string(9 << 20, ' ') + "\"}"; },
            "bytes, more than the 8388608 allowed"}),
    testing_support::CaseName());

// Unlike the fixture above, this one writes no files. Each test writes its own project.json before
// it makes a Runtime.
class HostileContentCache : public ::testing::Test {
protected:
    HostileContentCache() : content("hostile-cache") { engine::Debug::SetConsoleEcho(false); }
    TempContent content;
    engine::LogCapture quiet;
};

// Three objects use the same broken shape, and each must report the shape's own fault although the
// file is read once.
TEST_F(HostileContentCache, ABrokenShapeFileIsReadOnceAndStaysBroken) {
    content.Write("project.json", R"({"scenes": ["Three"]})");
    // The thickness is an array where a number belongs, so the file parses and the fault lies in
    // the value.
    content.Write(kShape, R"({"shape": "Ring", "thickness": [1]})");
    const std::string sprite = R"({"type": "SpriteRenderer", "sprite": "sprites/Bad.shape.json"})";
    content.Write("scenes/Three.json", R"({"objects": [{"name": "A", "components": [)" + sprite +
                                           "]}, {\"name\": \"B\", \"components\": [" + sprite +
                                           "]}, {\"name\": \"C\", \"components\": [" + sprite +
                                           "]}]}");
    Runtime rt({.contentRoot = content.Root()});
    std::vector<ContentError> errors;
    ASSERT_FALSE(rt.LoadSceneNow("Three", &errors));
    ASSERT_EQ(errors.size(), 3u);
    for (const ContentError& e : errors)
        EXPECT_NE(e.message.find("sprites/Bad.shape.json: /thickness: expected a number"),
                  std::string::npos)
            << e.ToString();
    // Mended on disk, it is not read again in this run: the failure was remembered.
    content.Write(kShape, R"({"shape": "Ring", "thickness": 0.1})");
    // Emptied so that the count below is that of the second load alone.
    errors.clear();
    // This goes through the same Runtime, and the file now holds a proper number, so three errors
    // again can only come from the remembered failure.
    EXPECT_FALSE(rt.LoadSceneNow("Three", &errors));
    EXPECT_EQ(errors.size(), 3u);
}

// A broken template at the end of a chain that places each next one ten times
// is told once a file, not once for each of its 10^5 copies.
TEST_F(HostileContentCache, ABrokenTemplatePlacedOverAndOverIsToldOnceAFile) {
    content.Write("project.json", R"({"scenes": ["Fan"]})");
    for (const auto& [path, text] : FanOut(6, 10)) content.Write(path, text);
    // Overwrites the leaf that FanOut has just written, so it must come after the loop.
    content.Write("templates/Fan6.json", R"({"name": "Leaf", "components": [{"type": "Nope"}]})");
    // Fan1 is reached three times, twice as a placement and once through a component's field, and
    // the leaf's error must still come only once.
    content.Write("scenes/Fan.json", R"({"objects": [{"place": "templates/Fan1.json"},
        {"place": "templates/Fan1.json"}, {"name": "Holder", "components": [
        {"type": "SpriteRenderer", "sprite": {"template": "templates/Fan1.json"}}]}]})");
    Runtime rt({.contentRoot = content.Root()});
    std::vector<ContentError> errors;
    ASSERT_FALSE(rt.LoadSceneNow("Fan", &errors));
    // The whole text is compared, not searched, so errors of other files that mention Fan6 are not
    // counted.
    int leaf = 0;
    for (const ContentError& e : errors)
        leaf += e.ToString() ==
                "templates/Fan6.json: /components/0/type: unknown component type 'Nope'";
    EXPECT_EQ(leaf, 1);
    // Ten placements a file, five files, and the scene's own three.
    EXPECT_LT(errors.size(), 60u);
}

// The content check builds what a load builds, under the same budget.
TEST_F(HostileContentCache, TheCheckRefusesPlacementsThatFanOutAsTheLoadDoes) {
    content.Write("project.json", R"({"scenes": ["Fan"]})");
    for (const auto& [path, text] : FanOut(8, 10)) content.Write(path, text);
    content.Write("scenes/Fan.json", R"({"objects": [{"place": "templates/Fan1.json"}]})");
    // No scene is loaded here, so the errors come from the check alone.
    Runtime rt({.contentRoot = content.Root()});
    std::string all;
    for (const ContentError& e : engine::ContentCache::Of(rt).ValidateAll())
        all += e.ToString() + "\n";
    // The check has to name both the template that outgrew the budget and the scene entry that
    // placed it.
    for (const char* line :
         {"templates/Fan5.json: /: templates/Fan4.json builds more than 10000 objects",
          "scenes/Fan.json: /objects/0/place: template 'templates/Fan1.json' could not be placed"})
        EXPECT_NE(all.find(line), std::string::npos) << line << " in:\n" << all;
}

// 250 bytes and the five of .json make 255, the longest file name that the sprite case above lets
// through.
TEST_F(HostileContentCache, ASceneNamePastTheFileSystemIsRefusedByName) {
    content.Write("project.json", R"({"scenes": []})");
    Runtime rt({.contentRoot = content.Root()});
    std::vector<ContentError> errors;
    EXPECT_FALSE(rt.LoadSceneNow(std::string(100000, 's'), &errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "a scene name longer than 250 bytes");
    // The error's file must not repeat the 100000 byte name, or the report would be as unwieldy as
    // the input.
    EXPECT_LT(errors[0].file.size(), 50u);
}

// Only the width is out of range, as 1920 lies between 1 and 8192, so exactly one error is
// expected, at /screen/0.
TEST_F(HostileContentCache, AProjectScreenPastTheCapIsAnErrorAndTheDefaultStays) {
    content.Write("project.json", R"({"scenes": [], "screen": [1e12, 1920]})");
    Runtime rt({.contentRoot = content.Root()});
    auto errors = engine::ContentCache::Of(rt).LoadProject();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(),
              "project.json: /screen/0: expected a side in pixels from 1 to 8192, found "
              "1000000000000.0");
    // The refused width leaves the default of 1080 in place rather than a clamped 8192.
    EXPECT_EQ(engine::ContentCache::Of(rt).Project().screenWidth, 1080);
}

}  // namespace
