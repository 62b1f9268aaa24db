// The loading sequence of the web view screens: which files are copied from
// the asset folder to the data folder, in which order, and what is loaded,
// with a provider that records instead of showing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/Device.h"
#include "engine/services/WebFolders.h"
#include "game/ui/webview/WebViewTest.h"
#include "support/CaseName.h"
#include "support/LogMatch.h"
#include "support/RecordingWebViews.h"
#include "support/ScopedPrefs.h"
#include "support/TestContent.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RecordingWebViews;

constexpr float kDt = 1.0f / 60.0f;

// Reads in binary so that the bytes compare exactly. A file that can't be opened gives an empty
// string, which then fails the comparison with the expected contents.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A WebViewTest screen on a content folder of its own, copying into a data folder of its own.
class WebViewCopyFixture : public ::testing::Test {
protected:
    // The data folder is a named child of a fresh directory, so a derived fixture can choose a
    // name with spaces. The runtime takes its content root from content, which therefore has to be
    // declared before it.
    explicit WebViewCopyFixture(const std::string& dataName = "data")
        : content("web-copy"),
          data(testing_support::FreshDir("web-copy-data") / dataName),
          rt({.contentRoot = content.Root()}) {
        engine::Debug::SetConsoleEcho(false);
        content.Write("project.json", R"({"scenes": ["S"]})");
        fs::create_directories(data);
        engine::WebFolders::SetDataFolder(data.string());
        // Pages remembered from an earlier test could otherwise influence what this one copies or
        // accepts.
        engine::WebFolders::ForgetCopiedPages();
    }
    // The folders and the remembered pages are kept by WebFolders and not by the fixture, so they
    // have to be reset here or they would reach the next test in the same process.
    ~WebViewCopyFixture() override {
        engine::WebFolders::SetDataFolder("");
        engine::WebFolders::SetAssetFolder("");
        engine::WebFolders::ForgetCopiedPages();
    }

    // The screen with `url`, its margins in layout pixels, then its activate button pressed.
    void Open(const std::string& url) {
        // The address is pasted into the JSON as it stands, so it must not contain quotes or
        // backslashes.
        content.Write("scenes/S.json", R"({"objects": [{"name": "Screen", "components": [
            {"type": "WebViewTest", "_url": ")" +
                                           url + R"(", "_top": 100, "_bottom": 50,
             "_left": 10, "_right": 20}]}]})");
        std::vector<engine::ContentError> errors;
        ASSERT_TRUE(rt.LoadSceneNow("S", &errors)) << (errors.empty() ? "" : errors[0].ToString());
        // Starts the sequence without running a frame. With a plain asset folder the copies and
        // the load are finished when this returns; with an address as asset folder they need later
        // frames.
        screen()->ActivateButton();
    }
    Quillon::Dunmere::WebViewTest* screen() {
        return rt.activeScene().Find("Screen")->GetComponent<Quillon::Dunmere::WebViewTest>();
    }
    // The contents carry the file's own name, so a copy made from the wrong source shows up when
    // it is read back.
    void WriteAsset(const std::string& name) const { content.Write(name, "bytes of " + name); }
    // Reports the first view's loads, or an empty list when the sequence ended before a view was
    // made.
    std::vector<std::string> Loads() const {
        return views.views.empty() ? std::vector<std::string>{} : views.views[0]->loads;
    }
    // Files in the data folder, relative to it.
    std::vector<std::string> Copied() const {
        // The data folder must exist, since iterating over a missing one throws. Directories are
        // left out and the names sorted, because the iteration order is unspecified.
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(data))
            if (entry.is_regular_file()) found.push_back(fs::relative(entry.path(), data).string());
        std::sort(found.begin(), found.end());
        return found;
    }
    std::string FileUrl(const std::string& name) const {
        std::string url = "file://" + (data / name).string();
        for (size_t at = url.find(' '); at != std::string::npos; at = url.find(' ', at))
            url.replace(at, 1, "%20");
        return url;
    }

    testing_support::TempContent content;
    fs::path data;
    // The screen reads the chosen language from the store, as the game has one open.
    testing_support::ScopedPrefs prefs;
    engine::Runtime rt;
    engine::LogCapture log;
    RecordingWebViews views;
};

// One run of the sequence. A case that fails part way lists in copied what had arrived before the
// failure, which fixes the order as well as the result.
struct CopyCase {
    const char* name;
    std::string url;
    std::vector<std::string> assets;  // files the asset folder holds
    std::vector<std::string> copied;  // what the data folder holds after, sorted
    std::string loaded;               // a page name in the data folder, a web address, or ""
    std::string error;                // a phrase of the one error line, or ""
};

class WebViewCopyTest : public WebViewCopyFixture,
                        public ::testing::WithParamInterface<CopyCase> {};

TEST_P(WebViewCopyTest, CopiesTheCompanionsThenLoadsThePage) {
    const CopyCase& c = GetParam();
    for (const std::string& asset : c.assets) WriteAsset(asset);
    Open(c.url);
    rt.RunFrames(3, kDt);
    EXPECT_EQ(Copied(), c.copied);
    std::vector<std::string> expected;
    // The rfind from position 0 is a prefix test: a web address is expected unchanged, anything
    // else as a file address in the data folder.
    if (!c.loaded.empty())
        expected.push_back(c.loaded.rfind("http", 0) == 0 ? c.loaded : FileUrl(c.loaded));
    EXPECT_EQ(Loads(), expected);
    if (c.error.empty()) {
        EXPECT_EQ(log.ErrorCount(), 0);
    } else {
        // The total and the matching count are both 1, so the expected line is there and no second
        // one follows it.
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_EQ(testing_support::ErrorsMentioning(log, c.error), 1) << c.error;
    }
    // A name without ".html" stands for its own companions, so its source is the address itself;
    // otherwise each copy must come from the asset of the same name.
    for (const std::string& name : c.copied)
        EXPECT_EQ(ReadText(data / name),
                  "bytes of " + (c.url.find(".html") == std::string::npos ? c.url : name));
}

// Companions come from replacing ".html" throughout the name, so "a.html/b.html" leads to
// "a.jpg/b.jpg" and "a.js/b.js". In "notes.txt" there is nothing to replace and the steps all name
// the same file. The three missing-file cases trace the order: without the picture nothing is
// copied, without the script just the picture, without the page both companions.
INSTANTIATE_TEST_SUITE_P(
    Pages, WebViewCopyTest,
    ::testing::Values(
        CopyCase{"PageWithItsPictureAndScript",
                 "web/help.html",
                 {"web/help.jpg", "web/help.js", "web/help.html"},
                 {"web/help.html", "web/help.jpg", "web/help.js"},
                 "web/help.html",
                 ""},
        CopyCase{"EveryHtmlIsReplaced",
                 "a.html/b.html",
                 {"a.jpg/b.jpg", "a.js/b.js", "a.html/b.html"},
                 {"a.html/b.html", "a.jpg/b.jpg", "a.js/b.js"},
                 "a.html/b.html",
                 ""},
        CopyCase{"NameWithoutHtmlIsCopiedOnceOverAndOpened",
                 "notes.txt",
                 {"notes.txt"},
                 {"notes.txt"},
                 "notes.txt",
                 ""},
        CopyCase{"WebAddressIsLoadedWithSpacesEncodedAndNothingCopied",
                 "https://example.org/a page.html",
                 {},
                 {},
                 "https://example.org/a%20page.html",
                 ""},
        CopyCase{"MissingPictureEndsBeforeAnything",
                 "help.html",
                 {"help.js", "help.html"},
                 {},
                 "",
                 "cannot read the local page file"},
        CopyCase{"MissingScriptEndsAfterThePicture",
                 "help.html",
                 {"help.jpg", "help.html"},
                 {"help.jpg"},
                 "",
                 "cannot read the local page file"},
        CopyCase{"MissingPageEndsAfterItsCompanions",
                 "help.html",
                 {"help.jpg", "help.js"},
                 {"help.jpg", "help.js"},
                 "",
                 "cannot read the local page file"},
        CopyCase{"NameClimbingOutIsRefused", "../help.html", {}, {}, "", "climbs out"},
        CopyCase{"AbsoluteNameIsRefused", "/etc/help.html", {}, {}, "", "absolute path"}),
    testing_support::CaseName());

class WebViewCopyWithSpacesTest : public WebViewCopyFixture {
protected:
    WebViewCopyWithSpacesTest() : WebViewCopyFixture("my data folder") {}
};

TEST_F(WebViewCopyWithSpacesTest, PageIsOpenedWithSpacesEncoded) {
    for (const char* name : {"help.jpg", "help.js", "help.html"}) WriteAsset(name);
    Open("help.html");
    // No frame has run since Open, so this also shows that a local copy and its load finish within
    // the button press.
    ASSERT_EQ(Loads().size(), 1u);
    EXPECT_NE(Loads()[0].find("my%20data%20folder/help.html"), std::string::npos) << Loads()[0];
    EXPECT_EQ(Loads()[0].find(' '), std::string::npos);
}

TEST_F(WebViewCopyFixture, CopyThatCannotBeWrittenEndsWithoutLoading) {
    for (const char* name : {"help.jpg", "help.js", "help.html"}) WriteAsset(name);
    // A directory of that name makes writing the script fail. The page comes after the script, so
    // it must not have been copied either.
    fs::create_directories(data / "help.js");  // a folder where the script should go
    Open("help.html");
    EXPECT_TRUE(Loads().empty());
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(testing_support::ErrorsMentioning(log, "cannot copy the local page file"), 1);
    EXPECT_FALSE(fs::exists(data / "help.html"));
}

// A page file linked in from elsewhere on the machine is never copied where the view
// would show it: the sequence ends at that file, with one error naming it.
TEST_F(WebViewCopyFixture, PageFilesLinkedFromOutsideTheContentAreRefused) {
    const fs::path outside = testing_support::FreshDir("web-copy-outside");
    testing_support::WriteText(outside / "secret.txt", "not a page of the game");
    // The first pass links just the page, the second the folder that holds it. Content, data
    // folder and log are reset each time, so the single error belongs to the current pass.
    for (const bool wholeFolder : {false, true}) {
        SCOPED_TRACE(wholeFolder ? "the folder is a link" : "the page is a link");
        fs::remove_all(fs::path(content.Root()) / "web");
        fs::remove_all(data);
        fs::create_directories(data);
        log.Clear();
        if (wholeFolder) {
            // The picture really exists behind the link, so the refusal can't be mistaken for a
            // missing file.
            testing_support::WriteText(outside / "help.jpg", "bytes of web/help.jpg");
            fs::create_directory_symlink(outside, fs::path(content.Root()) / "web");
        } else {
            WriteAsset("web/help.jpg");
            WriteAsset("web/help.js");
            fs::create_symlink(outside / "secret.txt", fs::path(content.Root()) / "web/help.html");
        }
        Open("web/help.html");
        rt.RunFrames(3, kDt);
        EXPECT_TRUE(Loads().empty());
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_EQ(testing_support::ErrorsMentioning(log, "leads outside its folder"), 1);
        // The error names the first file that leads outside. With a linked folder that is the
        // picture, so nothing is copied; with a linked page both companions have already arrived.
        const std::string refused = wholeFolder ? "web/help.jpg" : "web/help.html";
        EXPECT_EQ(testing_support::ErrorsMentioning(log, "'" + refused + "' is refused"), 1);
        const std::vector<std::string> before =
            wholeFolder ? std::vector<std::string>{}
                        : std::vector<std::string>{"web/help.jpg", "web/help.js"};
        EXPECT_EQ(Copied(), before);
    }
}

TEST_F(WebViewCopyFixture, AssetsBehindAnAddressAreFetchedOneAfterAnother) {
    // With an http address the files are requested instead of read, so no assets are written. The
    // recorder holds each request open until the test completes it.
    engine::WebFolders::SetAssetFolder("http://127.0.0.1:9/package/assets");
    Open("help.html");
    const char* order[] = {"help.jpg", "help.js", "help.html"};
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(views.fetches.size(), i + 1) << "one request at a time";
        EXPECT_EQ(views.fetches[i]->url(),
                  std::string("http://127.0.0.1:9/package/assets/") + order[i]);
        // Two idle frames must neither start the next request nor create the file while this one
        // is unanswered.
        rt.RunFrames(2, kDt);
        EXPECT_EQ(views.fetches.size(), i + 1) << "the next waits for this one";
        EXPECT_FALSE(fs::exists(data / order[i]));
        views.fetches[i]->Complete({'o', 'k'});
        // One frame both writes the finished file and issues the next request: after the first
        // round help.jpg exists and the next pass finds two fetches without stepping again.
        rt.RunFrames(1, kDt);
        EXPECT_EQ(ReadText(data / order[i]), "ok");
    }
    EXPECT_EQ(Loads(), std::vector<std::string>{FileUrl("help.html")});
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(WebViewCopyFixture, FileAddressOfTheAssetsIsReadOneFrameAtATime) {
    for (const char* name : {"help.jpg", "help.js", "help.html"}) WriteAsset(name);
    engine::WebFolders::SetAssetFolder("file://" + content.Root());
    Open("help.html");
    std::vector<std::string> expected;
    for (const char* name : {"help.jpg", "help.js", "help.html"}) {
        // Checked before each frame, so the page can't be loaded until the third copy has been
        // made. The copies grow by one a frame: the picture, then the script, then the page, and
        // the load comes in that same third frame.
        EXPECT_TRUE(Loads().empty());
        rt.RunFrames(1, kDt);
        expected.push_back(name);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Copied(), expected);
    }
    EXPECT_EQ(Loads(), std::vector<std::string>{FileUrl("help.html")});
}

TEST_F(WebViewCopyFixture, FailedFetchEndsTheSequenceWithOneErrorLine) {
    engine::WebFolders::SetAssetFolder("http://127.0.0.1:9/assets");
    Open("help.html");
    ASSERT_EQ(views.fetches.size(), 1u);
    views.fetches[0]->Fail("HTTP 404");
    rt.RunFrames(3, kDt);
    // The script and the page are not requested once the picture has failed, even after three more
    // frames.
    EXPECT_EQ(views.fetches.size(), 1u);
    EXPECT_TRUE(Loads().empty());
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(testing_support::ErrorsMentioning(log, "HTTP 404"), 1);
}

// The logged text is compared whole, so stray characters before or after the message also fail the
// case.
struct PageMessage {
    const char* name;
    std::string sent;
    std::string logged;  // the whole line
};

class PageMessageTest : public WebViewCopyFixture,
                        public ::testing::WithParamInterface<PageMessage> {};

// A page's message is one line of the log whatever it holds: it cannot start a line that
// passes for the game's own, and a huge one is cut with its length told.
TEST_P(PageMessageTest, IsLoggedAsOneEscapedLine) {
    // A web address needs no files on disk, so a view exists at once.
    Open("https://example.org/help.html");
    ASSERT_EQ(views.views.size(), 1u);
    // Drops what opening the screen logged, so the single line counted below is the message's own.
    log.Clear();
    views.views[0]->post({engine::WebViewEvent::Kind::Message, GetParam().sent});
    rt.RunFrames(1, kDt);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.lines()[0].text, GetParam().logged);
}

// Line breaks, control bytes and the Unicode separators turn into visible escapes, and a byte that
// isn't valid UTF-8 becomes \xe9 instead of spoiling the line. The long case sends 5 << 20 =
// 5242880 bytes; the first 1024 are kept and the full length is told after them.
INSTANTIATE_TEST_SUITE_P(
    Messages, PageMessageTest,
    ::testing::Values(
        PageMessage{"Plain", "help:flags:ja", "CallFromJS[help:flags:ja]"},
        PageMessage{"ForgedLine", "ok\n[error] Preferences file lost\r\n",
                    "CallFromJS[ok\\n[error] Preferences file lost\\r\\n]"},
        PageMessage{"TerminalColours", "\x1b[31mred\x07", "CallFromJS[\\x1b[31mred\\x07]"},
        PageMessage{"UnicodeLineBreaks", "a\u2028b\u2029c\u0085d",
                    "CallFromJS[a\\u2028b\\u2029c\\u0085d]"},
        PageMessage{"NotUtf8", "caf\xe9", "CallFromJS[caf\\xe9]"},
        PageMessage{"FiveMegabytes", std::string(5 << 20, 'x'),
                    "CallFromJS[" + std::string(1024, 'x') + "... (5242880 bytes in all)]"}),
    testing_support::CaseName());

TEST_F(WebViewCopyFixture, ViewIsMadeVisibleWithTheMarginsScaledToTheScreen) {
    for (const char* name : {"help.jpg", "help.js", "help.html"}) WriteAsset(name);
    Open("help.html");
    ASSERT_EQ(views.views.size(), 1u);
    const auto& view = *views.views[0];
    EXPECT_TRUE(view.visible);
    // Margins are given for a layout 1080 wide, and the width sets the scale for top and bottom
    // too. On a screen 540 wide k is 0.5, so 10, 100, 20 and 50 become 5, 50, 10 and 25; fractions
    // are rounded to the nearest pixel.
    const float k = static_cast<float>(engine::Screen::width()) / 1080.0f;
    EXPECT_EQ(view.margins.left, static_cast<int>(std::lround(10 * k)));
    EXPECT_EQ(view.margins.top, static_cast<int>(std::lround(100 * k)));
    EXPECT_EQ(view.margins.right, static_cast<int>(std::lround(20 * k)));
    EXPECT_EQ(view.margins.bottom, static_cast<int>(std::lround(50 * k)));
}

}  // namespace
