// Content that --check-content once passed and the game then failed on: each
// fault is a content error naming its file and JSON pointer, said once by the
// check and in the same words by the game, which keeps running (or refuses to
// start with that line) instead of crashing, hanging or drawing nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "support/CaseName.h"
#include "support/JsonFile.h"
#include "support/RunBinary.h"
#include "support/TestContent.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using testing_support::RunDunmere;
using testing_support::WriteText;

// Binary mode keeps pictures and NUL bytes as they are. A file that cannot be opened gives an
// empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the one `from` of the file with `to`.
void Edit(const fs::path& root, const std::string& file, const std::string& from,
          const std::string& to) {
    std::string text = ReadText(root / file);
    const size_t at = text.find(from);
    // ASSERT_NE leaves only Edit, but gtest does not run the body of a test whose fixture failed
    // fatally while being constructed. Shipped content that no longer holds the text is therefore
    // reported by this message and not by a confusing failure later.
    ASSERT_NE(at, std::string::npos) << from << " not in " << file;
    WriteText(root / file, text.replace(at, from.size(), to));
}

// Sets the value at a JSON pointer of the file.
void SetAt(const fs::path& root, const std::string& file, const std::string& pointer,
           const ordered_json& value) {
    // The file is parsed and written anew; the ordered type keeps its keys in their old order, so
    // the fault stays the one real change.
    ordered_json json = ordered_json::parse(ReadText(root / file));
    json[ordered_json::json_pointer(pointer)] = value;
    WriteText(root / file, json.dump(1));
}

void Replace(const fs::path& root, const std::string& file,
             const std::function<void(const fs::path&)>& make) {
    // The old file has to go first: a link, a folder or a pipe cannot be created under a name that
    // is taken.
    fs::remove(root / file);
    make(root / file);
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    // Moving on by one character counts overlapping matches as well: "aa" is found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// One way to break the content, and what must be said about it. `says` may be just a part of the
// line, so a piece that varies, such as a line number or the path of the copy, can be left out.
struct Fault {
    std::string name;
    std::function<void(const fs::path& root)> make;  // done to a copy of the shipped content
    std::string says;   // a line of the check, and of the game's log, holds this once
    std::string scene;  // where the game meets it
};

// Gives each test its own copy of the shipped content with one fault in it, so the two tests of a
// fault start from the same state and no fault meets another.
class CheckedFaults : public ::testing::TestWithParam<Fault> {
protected:
    // gtest sets the parameter before it constructs the fixture, so GetParam can be used here. The
    // copy has to come first, since `make` edits files inside it.
    CheckedFaults() : content("check-faults") {
        content.CopyShippedContent();
        GetParam().make(content.Root());
    }
    testing_support::TempContent content;
};

TEST_P(CheckedFaults, TheCheckSaysItOnceWhereItIs) {
    std::string out;
    EXPECT_EQ(RunDunmere({"--check-content", "--content", content.Root()}, &out), 1);
    EXPECT_EQ(Count(out, GetParam().says), 1) << GetParam().says << " in:\n" << out;
    // A broken picture has to be described in the check's own words, with none of the decoding
    // library's messages let through to the output.
    EXPECT_EQ(out.find("libpng"), std::string::npos) << out;
}

TEST_P(CheckedFaults, TheGameSaysTheSameAndRunsOn) {
    // The log is read from this report whether the game played on or refused to start, so the game
    // has to write it in both cases.
    const fs::path report = fs::path(content.Root()) / "report.json";
    std::string out;
    const int status = RunDunmere({"--headless", "--content", content.Root(), "--scene",
                                   GetParam().scene, "--seconds", "1", "--report", report.string()},
                                  &out);
    // 0 played on, 1 refused to start with the reason; never a crash.
    EXPECT_TRUE(status == 0 || status == 1) << status << "\n" << out;
    const nlohmann::json log = testing_support::ReadJson(report)["log"];
    // Counts error lines and not occurrences: the `> 0` makes a line that holds the text twice
    // count once, whereas the check's test counts each occurrence in the output.
    int said = 0;
    for (const auto& line : log)
        said +=
            line["level"] == "error" && Count(line["text"].get<std::string>(), GetParam().says) > 0;
    EXPECT_EQ(said, 1) << GetParam().says << " in:\n" << ReadText(report);
}

// Used both as the path to write and as the start of the expected line, so the two cannot drift
// apart.
const char* kCard = "resources/Image/UI_LevelCard/Image_UI_LockedLevelCard_L01S02.png";

// An expected line reads as file, JSON pointer, reason; a pointer of "/" means the file as a
// whole. `scene` has to be one that loads the broken piece, or the game would have nothing to
// report.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckedFaults,
    ::testing::Values(
        Fault{"ControllerNamingNoFile",
              [](const fs::path& root) {
                  // Nothing exists under the new name, so the fault is placed at the field that
                  // refers to it, in the scene file.
                  Edit(root, "scenes/Title.json", "animators/Title.json", "animators/Nope.json");
              },
              "scenes/Title.json: /objects/4/components/0/_controller: animator controller "
              "'animators/Nope.json' could not be loaded",
              "Title"},
        Fault{"ControllerNamingAFolder",
              [](const fs::path& root) {
                  // The path exists this time, so the failure comes from reading it and is
                  // reported against the controller's path, not against the scene that names it.
                  fs::create_directories(root / "animators/Folder.json");
                  Edit(root, "scenes/Title.json", "animators/Title.json", "animators/Folder.json");
              },
              "animators/Folder.json: /: cannot read", "Title"},
        Fault{"ControllerNamingAPipe",
              [](const fs::path& root) {
                  // Opening a pipe for reading waits until something opens it for writing, so a
                  // loader that did not look at the kind of file first would hang both runs. Mode
                  // 0600 lets the owner read it, which rules out permissions as the cause. The
                  // expected text begins at a slash because the line may put the changing path of
                  // the copy in front.
                  ASSERT_EQ(mkfifo((root / "animators/Pipe.json").c_str(), 0600), 0);
                  Edit(root, "scenes/Title.json", "animators/Title.json", "animators/Pipe.json");
              },
              "/animators/Pipe.json: not a regular file", "Title"},
        Fault{"BuildListSceneLinkedToDevNull",
              [](const fs::path& root) {
                  // The device can be opened and reads as empty, so the link has to be refused for
                  // where it leads and not for what it holds. The expected line quotes the target.
                  Replace(root, "scenes/Ending.json",
                          [](const fs::path& at) { fs::create_symlink("/dev/null", at); });
              },
              "scenes/Ending.json: /: refused: it leads outside its folder, to '/dev/null'",
              "Ending"},
        Fault{"BuildListSceneThatIsAFolder",
              [](const fs::path& root) {
                  // A scene that is a folder is reported by its kind, unlike the controller folder
                  // above, whose line says "cannot read".
                  Replace(root, "scenes/Ending.json",
                          [](const fs::path& at) { fs::create_directories(at); });
              },
              "/scenes/Ending.json: not a regular file", "Ending"},
        Fault{"BuildListSceneThatIsAPipe",
              [](const fs::path& root) {
                  // The same waiting pipe as for the controller, met this time while loading a
                  // scene.
                  Replace(root, "scenes/Ending.json",
                          [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); });
              },
              "/scenes/Ending.json: not a regular file", "Ending"},
        Fault{"TilesetPictureThatIsNoPng",
              [](const fs::path& root) {
                  // The name still ends in .png while the content starts like a GIF, so only a
                  // look at the bytes finds it. The line points at the tileset that uses the
                  // picture and then names the picture.
                  WriteText(root / "levels/tilesets/Ground.png", "GIF89a, of all things");
              },
              "levels/tilesets/Ground.tsj: /: tileset 'Ground': its picture "
              "levels/tilesets/Ground.png: not a PNG image",
              "L01S01"},
        Fault{"LevelCardThatIsNoPng",
              [](const fs::path& root) {
                  // Does nothing if the folder is already there, so the case works whether or not
                  // the shipped content has this card.
                  fs::create_directories((root / kCard).parent_path());
                  WriteText(root / kCard, "not a picture");
              },
              std::string(kCard) + ": /: not a PNG image", "MainMenu"},
        Fault{"PictureWhosePixelsAreCut",
              [](const fs::path& root) {
                  const std::string logo = ReadText(root / "sprites/UI/Logo.png");
                  // The first half still begins as a proper PNG, so the picture gets past the "not
                  // a PNG image" test and fails only when its pixels are decoded, which gives a
                  // different reason.
                  WriteText(root / "sprites/UI/Logo.png", logo.substr(0, logo.size() / 2));
              },
              "scenes/Title.json: /objects/4/children/0/children/2/components/2/sprite: sprite "
              "'sprites/UI/Logo.png' could not be loaded: cannot be decoded",
              "Title"},
        Fault{"NulInsideAJsonFile",
              [](const fs::path& root) {
                  std::string text = ReadText(root / "scenes/Title.json");
                  // The length is passed because the literal starts with a NUL, at which a plain C
                  // string would end: one NUL and the eight characters of " ignored" make 9. They
                  // go in just before the last closing brace, and the expected text stops ahead of
                  // the line number.
                  WriteText(root / "scenes/Title.json",
                            text.insert(text.rfind('}'), std::string("\0 ignored", 9)));
              },
              "scenes/Title.json: /: line ", "Title"},
        Fault{"UnknownKeyInAReference",
              [](const fs::path& root) {
                  // The second string drops the first "o" of "component". The pointer in the
                  // expected line ends in the misspelt key itself, so it leads straight to the
                  // typo.
                  Edit(
                      root, "templates/UI/LevelHUD.json",
                      R"("_flagMenuRoot": {"ref": "hudFlagMenuRoot", "component": "RectTransform")",
                      R"("_flagMenuRoot": {"ref": "hudFlagMenuRoot", "compnent": "RectTransform")");
              },
              "templates/UI/LevelHUD.json: /components/0/_flagMenuRoot/compnent: unknown key "
              "'compnent' in a reference (ref, path, component)",
              "L01S01"},
        Fault{"NullCatalogueEntry",
              [](const fs::path& root) {
                  // The entry is overwritten and not removed, so the list keeps its length and the
                  // later entries keep their indexes.
                  SetAt(root, "resources/DatasheetAsset/LevelData/LevelDataList.json",
                        "/LevelDataList/3", nullptr);
              },
              "resources/DatasheetAsset/LevelData/LevelDataList.json: /LevelDataList/3: "
              "expected an entry of the list of reference to LevelDataHolder, found null",
              "MainMenu"},
        Fault{"NullStageOfARecord",
              [](const fs::path& root) {
                  // A null written out is a value of the wrong kind, not a key left out, so the
                  // line says what was expected and what was found.
                  SetAt(root, "assets/LevelData/L01S01.json", "/StageObject", nullptr);
              },
              "assets/LevelData/L01S01.json: /StageObject: expected a reference to template, "
              "found null",
              "L01S01"},
        Fault{"NullSpawnPoint",
              [](const fs::path& root) {
                  // The null stands in an override, so the pointer leads to the override's value
                  // in the scene and not to the field it replaces.
                  Edit(root, "scenes/L01S10.json",
                       R"({"ref": "map", "path": "SpawnPoint", "component": "Transform"})", "null");
              },
              "scenes/L01S10.json: /objects/0/overrides/0/value: expected a reference to "
              "Transform, found null",
              "L01S10"},
        Fault{"NullPortalExit",
              [](const fs::path& root) {
                  // The fault belongs to the template's file, although the game comes across it by
                  // way of a level.
                  SetAt(root, "templates/Pieces/PortalPair.json",
                        "/children/0/components/1/_exitTransform", nullptr);
              },
              "templates/Pieces/PortalPair.json: /children/0/components/1/_exitTransform: "
              "expected a reference to Transform, found null",
              "L01S01"},
        Fault{"ProjectWithoutScenes",
              [](const fs::path& root) {
                  ordered_json project = ordered_json::parse(ReadText(root / "project.json"));
                  // With the key gone there is nothing to point at, so the fault is placed at "/";
                  // the empty list in the next case does exist and is reported at /scenes.
                  project.erase("scenes");
                  WriteText(root / "project.json", project.dump());
              },
              "project.json: /: missing \"scenes\"", "Title"},
        Fault{"ProjectWithAnEmptySceneList",
              [](const fs::path& root) {
                  SetAt(root, "project.json", "/scenes", ordered_json::array());
              },
              "project.json: /scenes: expected at least one scene", "Title"},
        Fault{"EventArgumentOfTheWrongKind",
              [](const fs::path& root) {
                  // A string is good JSON here, so the fault shows only when the argument is held
                  // against what FadeInBGM takes.
                  Edit(root, "animators/Title.json", R"("FadeInBGM", "arg": 2.0)",
                       R"("FadeInBGM", "arg": "loud")");
              },
              "animators/Title.json: /clips/Title_In/events/0/arg: FadeInBGM takes float "
              "\"arg\", found string \"loud\"",
              "Title"},
        Fault{"ClassTemplateThatDoesNotLoad",
              [](const fs::path& root) {
                  // The line points at the class entry that names the template, so a wrong path is
                  // found where it has to be corrected.
                  Edit(root, "levels/classes.json", "templates/Pieces/Spikes.json",
                       "templates/Pieces/Spiky.json");
              },
              "levels/classes.json: /classes/Spikes/template: template "
              "'templates/Pieces/Spiky.json' could not be loaded",
              "L01S01"},
        Fault{"NulInsideAPath",
              [](const fs::path& root) {
                  Edit(root, "templates/UI/LevelHUD.json", "templates/UI/FlagMenu.json",
                       "templates/UI/FlagMenu.json\\u0000.png");
              },
              "templates/UI/FlagMenu.json\\x00.png: /: a path with a control character in it",
              "L01S01"},
        Fault{"EmptyPath",
              [](const fs::path& root) {
                  // Joined to the content folder, an empty path would name the folder itself.
                  // There is no file name to print, so the line opens with "(empty path)".
                  Edit(root, "templates/UI/LevelHUD.json", "templates/UI/FlagMenu.json", "");
              },
              "(empty path): /: not a path inside the content folder", "L01S01"}),
    testing_support::CaseName());

}  // namespace
