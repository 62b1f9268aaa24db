// Links inside the content folder: one that stays inside it is followed like
// the file it names; one that leads out of it (a file or a whole folder linked
// in from elsewhere) or that cannot be resolved is refused, as a content error
// naming the file, and nothing outside is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/PathInside.h"
#include "engine/core/Runtime.h"
#include "support/CaseName.h"
#include "support/TestContent.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempContent;

const char* kTemplate = R"({"name": "Linked"})";

// Placing T.json makes the scene load read the template, so the load itself meets the link.
std::string PlacesTemplate() {
    return R"({"objects": [{"place": "templates/T.json", "name": "Placed"}]})";
}

// `component` is pasted in as it stands, so it must be the JSON text of one whole component
// object.
std::string ComponentScene(const std::string& component) {
    return R"({"objects": [{"name": "A", "components": [)" + component + "]}]}";
}

// A few bytes of PCM that make a WAV a sound can play.
std::string TinyWav() {
    std::string wav = "RIFF";
    // WAV numbers are little-endian, so the lowest byte goes first whatever the host's byte order:
    // 22050 (0x5622) is written as 22 56 00 00.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto put16 = [&](uint16_t v) {
        for (int i = 0; i < 2; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk, 8 of the
    // data chunk's header and 4 of samples, 40 in all. Change it together with the data below.
    put32(36 + 4);
    wav += "WAVEfmt ";
    put32(16);
    // PCM, one channel, 22050 samples a second. The fields after that must agree with these:
    // 16-bit mono takes 2 bytes a sample, so 44100 bytes a second.
    put16(1);
    put16(1);
    put32(22050);
    put32(44100);
    put16(2);
    put16(16);
    wav += "data";
    // Four zero bytes are two silent 16-bit samples.
    put32(4);
    wav += std::string(4, '\0');
    return wav;
}

// One layout of files and links, with the scene that reaches them and the outcome expected of
// loading it.
struct LinkCase {
    std::string name;
    std::string scene;
    // Lays the files out: `content` is the content folder, `outside` a folder beside it.
    void (*lay)(const fs::path& content, const fs::path& outside);
    std::string refused;  // the error naming the file, or "" when the scene loads
};

class ContentLinks : public ::testing::TestWithParam<LinkCase> {
protected:
    // Both folders are made anew for each case, so a link left by one layout cannot trip the next.
    ContentLinks() : content("content-links"), outside(testing_support::FreshDir("outside")) {
        engine::Debug::SetConsoleEcho(false);
        content.Write("project.json", R"({"scenes": ["S"]})");
    }
    TempContent content;
    fs::path outside;
};

TEST_P(ContentLinks, AreFollowedOnlyInsideTheContentFolder) {
    const LinkCase& c = GetParam();
    // The scene is written before `lay` runs, because one layout takes the scene file away and
    // puts a link in its place. The runtime comes last, when the folder is complete.
    content.Write("scenes/S.json", c.scene);
    c.lay(content.Root(), outside);
    engine::Runtime rt({.contentRoot = content.Root()});
    engine::LogCapture log;
    std::vector<engine::ContentError> errors;
    const bool loaded = rt.LoadSceneNow("S", &errors);
    std::string all;
    // A refusal may reach the caller's list or only the log, so both are gathered into one text to
    // search.
    for (const engine::ContentError& e : errors) all += e.ToString() + "\n";
    for (const engine::LogLine& line : log.lines()) all += line.text + "\n";
    if (c.refused.empty()) {
        EXPECT_TRUE(loaded) << all;
        // An accepted link must leave no trace at all: even a harmless log line fails the case.
        EXPECT_TRUE(all.empty()) << all;
    } else {
        // A refused link need not stop the scene from loading, but it must show somewhere: a
        // failed load, an error in the list or an error in the log.
        EXPECT_FALSE(loaded && errors.empty() && log.ErrorCount() == 0) << all;
        EXPECT_NE(all.find(c.refused), std::string::npos) << all;
    }
}

void TemplateLinkedFromOutside(const fs::path& content, const fs::path& outside) {
    testing_support::WriteText(outside / "T.json", kTemplate);
    fs::create_directories(content / "templates");
    fs::create_symlink(outside / "T.json", content / "templates/T.json");
}

// Here the file itself is no link; the folder above it is. Looking only at the last name of the
// path would miss it. The layout must not create "templates" first, since the link takes that
// name.
void FolderLinkedFromOutside(const fs::path& content, const fs::path& outside) {
    testing_support::WriteText(outside / "T.json", kTemplate);
    fs::create_directory_symlink(outside, content / "templates");
}

void TemplateLinkedInside(const fs::path& content, const fs::path&) {
    fs::create_directories(content / "shared");
    testing_support::WriteText(content / "shared/T.json", kTemplate);
    fs::create_directories(content / "templates");
    // A relative target is read from the folder holding the link, so this leads to
    // content/shared/T.json.
    fs::create_symlink("../shared/T.json", content / "templates/T.json");
}

void LinkToItself(const fs::path& content, const fs::path&) {
    fs::create_directories(content / "templates");
    // The target is read from inside "templates", so the link names itself and following it never
    // ends at a file.
    fs::create_symlink("T.json", content / "templates/T.json");
}

void SceneLinkedFromOutside(const fs::path& content, const fs::path& outside) {
    testing_support::WriteText(outside / "S.json", R"({"objects": []})");
    // create_symlink throws if the name is taken, so the scene the test has just written must go
    // first.
    fs::remove(content / "scenes/S.json");
    fs::create_symlink(outside / "S.json", content / "scenes/S.json");
}

void ShapeLinkedFromOutside(const fs::path& content, const fs::path& outside) {
    testing_support::WriteText(outside / "A.shape.json", R"({"shape": "Circle"})");
    fs::create_directories(content / "sprites");
    fs::create_symlink(outside / "A.shape.json", content / "sprites/A.shape.json");
}

void SoundLinkedFromOutside(const fs::path& content, const fs::path& outside) {
    testing_support::WriteText(outside / "A.wav", TinyWav());
    fs::create_directories(content / "sounds");
    fs::create_symlink(outside / "A.wav", content / "sounds/A.wav");
}

void SoundLinkedInside(const fs::path& content, const fs::path&) {
    fs::create_directories(content / "shared");
    testing_support::WriteText(content / "shared/A.wav", TinyWav());
    fs::create_directories(content / "sounds");
    fs::create_symlink("../shared/A.wav", content / "sounds/A.wav");
}

// The "/" after a file name is the place inside that file, here its root, since the file is
// refused before anything in it is read. The empty scene text of SceneLinkedFromOutside is never
// loaded, as its layout replaces that file.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ContentLinks,
    ::testing::Values(
        LinkCase{"TemplateLinkedInside", PlacesTemplate(), TemplateLinkedInside, ""},
        LinkCase{"TemplateLinkedFromOutside", PlacesTemplate(), TemplateLinkedFromOutside,
                 "templates/T.json: /: refused: it leads outside its folder"},
        LinkCase{"FolderLinkedFromOutside", PlacesTemplate(), FolderLinkedFromOutside,
                 "templates/T.json: /: refused: it leads outside its folder"},
        LinkCase{"LinkToItself", PlacesTemplate(), LinkToItself,
                 "templates/T.json: /: refused: it cannot be resolved"},
        LinkCase{"SceneLinkedFromOutside", "", SceneLinkedFromOutside,
                 "scenes/S.json: /: refused: it leads outside its folder"},
        LinkCase{"ShapeLinkedFromOutside",
                 ComponentScene(R"({"type": "SpriteRenderer", "sprite": "sprites/A.shape.json"})"),
                 ShapeLinkedFromOutside, "refused: it leads outside its folder"},
        LinkCase{"SoundLinkedInside",
                 ComponentScene(R"({"type": "AudioSource", "clip": "sounds/A.wav"})"),
                 SoundLinkedInside, ""},
        LinkCase{"SoundLinkedFromOutside",
                 ComponentScene(R"({"type": "AudioSource", "clip": "sounds/A.wav"})"),
                 SoundLinkedFromOutside, "refused: it leads outside its folder"}),
    testing_support::CaseName());

// The containment itself, on names alone: a sibling folder whose name merely begins
// with the folder's is outside it.
TEST(ResolveInside, ASiblingWithTheSamePrefixIsOutside) {
    const fs::path root = testing_support::FreshDir("resolve-inside");
    fs::create_directories(root / "content");
    fs::create_directories(root / "content2");
    testing_support::WriteText(root / "content2/x.json", "{}");
    // Leads to root/content2/x.json. As plain text that path begins with root/content, so a
    // comparison that ignored where a folder name ends would accept it.
    fs::create_symlink("../content2/x.json", root / "content/x.json");
    std::string why;
    EXPECT_EQ(engine::ResolveInside((root / "content").string(), "x.json", why), "");
    EXPECT_NE(why.find("leads outside its folder"), std::string::npos) << why;
    // Neither the slash after the folder nor the absence of "y" may change the answer.
    EXPECT_EQ(engine::ResolveInside((root / "content/").string(), "y/z.json", why),
              fs::weakly_canonical(root / "content/y/z.json").string())
        << "a file not yet there, inside";
}

// One folder asked many paths, as the content cache asks it: the plain ones are answered by
// name, and every one with a link or a ".." on the way is still followed to where it leads.
TEST(ResolveInside, AFolderResolvedOnceAnswersEachPathAsItLeads) {
    const fs::path root = testing_support::FreshDir("resolved-folder");
    fs::create_directories(root / "real/content/a");
    fs::create_directories(root / "outside");
    // The content folder is itself reached through a link, so answers are expected under
    // real/content.
    fs::create_directory_symlink("real/content", root / "content");
    testing_support::WriteText(root / "real/content/a/b.json", "{}");
    testing_support::WriteText(root / "outside/c.json", "{}");
    // Read from real/content, two steps up is the root, so this leads to root/outside.
    fs::create_directory_symlink("../../outside", root / "real/content/out");
    fs::create_directory_symlink("a", root / "real/content/alias");
    const engine::ResolvedFolder folder((root / "content").string());
    const std::string inside = fs::canonical(root / "real/content").string();
    struct Case {
        const char* path;
        std::string want;  // empty: refused
    };
    // "alias" and "a/.." lead back inside and come out as the real path, while "out" and the
    // double ".." leave the folder. The first path is asked again at the end, to show that the
    // refusals between did not disturb its answer.
    for (const Case& c : {Case{"a/b.json", inside + "/a/b.json"},
                          Case{"a/missing/deeper.json", inside + "/a/missing/deeper.json"},
                          Case{"alias/b.json", inside + "/a/b.json"},
                          Case{"a/../a/b.json", inside + "/a/b.json"},
                          Case{"out/c.json", ""},
                          Case{"a/../../outside/c.json", ""},
                          Case{"a/b.json", inside + "/a/b.json"}}) {
        std::string why;
        EXPECT_EQ(folder.Resolve(c.path, why), c.want) << c.path << ": " << why;
        // A reason is given exactly when the path is refused.
        EXPECT_EQ(why.empty(), !c.want.empty()) << c.path << ": " << why;
    }
}

}  // namespace
