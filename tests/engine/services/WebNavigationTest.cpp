// Which addresses a web view follows, and which names a local page may have.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/services/WebFolders.h"
#include "engine/services/WebNavigation.h"
#include "support/CaseName.h"
#include "support/TestContent.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a data folder holding two files: help.html, written through WebFolders, and
// prefs.db, written straight to disk. Only the first counts as a copied page, which is the
// difference the address cases turn on.
class WebNavigationFixture : public ::testing::Test {
protected:
    WebNavigationFixture() : data(testing_support::FreshDir("web-navigation")) {
        // The folder has to be set before WriteDataFile runs, because that call refuses a path
        // outside the current data folder.
        engine::WebFolders::SetDataFolder(data.string());
        engine::WebFolders::ForgetCopiedPages();
        std::string error;
        EXPECT_TRUE(engine::WebFolders::WriteDataFile((data / "help.html").string(), {'x'}, error))
            << error;
        // This write goes around WebFolders, so the file lies in the data folder without being
        // known as a copied page.
        testing_support::WriteText(data / "prefs.db", "not a page");
    }
    ~WebNavigationFixture() override {
        // The folder setting and the record of copied pages are static and outlive the fixture, so
        // both are reset here and a later test in the same process does not inherit them.
        engine::WebFolders::SetDataFolder("");
        engine::WebFolders::ForgetCopiedPages();
    }
    // `{data}` in a case stands for the data folder.
    std::string Expand(std::string url) const {
        // Each search starts again at the front, so every placeholder is replaced, but the
        // folder's own path must not contain "{data}" or the loop would not end. The 6 is the
        // length of "{data}".
        for (size_t at = url.find("{data}"); at != std::string::npos; at = url.find("{data}"))
            url.replace(at, 6, data.string());
        return url;
    }

    fs::path data;
};

struct NavigationCase {
    const char* name;
    const char* url;
    bool followed;
};

class WebNavigationTest : public WebNavigationFixture,
                          public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(WebNavigationTest, FollowsOnlyTheWebAndCopiedPages) {
    const NavigationCase& c = GetParam();
    // An empty refusal means the address is followed, so this one string carries both the verdict
    // and the reason.
    const std::string refusal = engine::WebNavigation::Refusal(Expand(c.url));
    EXPECT_EQ(refusal.empty(), c.followed) << refusal;
    if (!c.followed) {
        EXPECT_NE(refusal.find("Refused to open"), std::string::npos);
    }
}

// Percent codes are decoded before the page is looked up: %2E is a dot, so help%2Ehtml names
// help.html and is followed. "%2." is refused because a code needs two hex digits, and %00 because
// a NUL would end a C string right after help.html and hide the ".txt".
INSTANTIATE_TEST_SUITE_P(
    Addresses, WebNavigationTest,
    ::testing::Values(
        NavigationCase{"Http", "http://example.org/", true},
        NavigationCase{"HttpsInCapitals", "HTTPS://example.org/a", true},
        NavigationCase{"CopiedPage", "file://{data}/help.html", true},
        NavigationCase{"CopiedPageWithQueryAndFragment",
                       "file://{data}/help.html?part=controls#top", true},
        NavigationCase{"CopiedPageOnLocalhost", "file://localhost{data}/help.html", true},
        NavigationCase{"CopiedPagePercentEncoded", "file://{data}/help%2Ehtml", true},
        NavigationCase{"OtherFileInTheDataFolder", "file://{data}/prefs.db", false},
        NavigationCase{"FileOutsideTheDataFolder", "file:///etc/hostname", false},
        NavigationCase{"ClimbingBackToACopiedPage", "file://{data}/../etc/../help.html", false},
        NavigationCase{"FileOnAnotherHost", "file://server{data}/help.html", false},
        NavigationCase{"BadPercentCode", "file://{data}/help%2.html", false},
        NavigationCase{"EncodedNul", "file://{data}/help.html%00.txt", false},
        NavigationCase{"CustomScheme", "dunmere://unlock-all", false},
        NavigationCase{"Script", "javascript:alert(1)", false},
        NavigationCase{"Data", "data:text/html,<b>hi</b>", false},
        NavigationCase{"AboutBlank", "about:blank", false}),
    testing_support::CaseName());

struct PageNameCase {
    const char* name;
    const char* page;
    bool safe;
};

class WebPageNameTest : public ::testing::TestWithParam<PageNameCase> {};

TEST_P(WebPageNameTest, NamesStayInsideTheAssetFolder) {
    std::string why;
    EXPECT_EQ(engine::WebFolders::IsSafePageName(GetParam().page, why), GetParam().safe) << why;
    // The reason must be filled exactly when a name is refused, so a caller may test either the
    // result or the text.
    EXPECT_EQ(why.empty(), GetParam().safe);
}

// Dots matter only as a whole path part: "web/..help.html" is an ordinary file name, while
// "web/../../prefs.db" goes one folder down and two up, ending above the start.
INSTANTIATE_TEST_SUITE_P(Names, WebPageNameTest,
                         ::testing::Values(PageNameCase{"Plain", "help.html", true},
                                           PageNameCase{"InAFolder", "web/help.html", true},
                                           PageNameCase{"DotsInAName", "web/..help.html", true},
                                           PageNameCase{"Empty", "", false},
                                           PageNameCase{"Absolute", "/etc/passwd", false},
                                           PageNameCase{"ClimbsOut", "web/../../prefs.db", false},
                                           PageNameCase{"OnlyDots", "..", false},
                                           PageNameCase{"Backslash", "..\\help.html", false},
                                           PageNameCase{"Address", "file:///etc/passwd", false},
                                           PageNameCase{"ControlCharacter", "help\n.html", false}),
                         testing_support::CaseName());

TEST_F(WebNavigationFixture, DataFileOutsideTheDataFolderIsNotWritten) {
    std::string error;
    const fs::path outside = testing_support::FreshDir("web-navigation-outside") / "x.html";
    EXPECT_FALSE(engine::WebFolders::WriteDataFile(outside.string(), {'x'}, error));
    EXPECT_NE(error.find("not inside the data folder"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(outside));
    // The path written next begins with the data folder but leads out through the link, so
    // comparing the path text alone would accept it.
    fs::create_directory_symlink(outside.parent_path(), data / "link");
    EXPECT_FALSE(engine::WebFolders::WriteDataFile((data / "link/x.html").string(), {'x'}, error))
        << "a link inside may not lead out";
    // Through the link, x.html would land at this same outside path, so one check covers both ways
    // of writing.
    EXPECT_FALSE(fs::exists(outside));
}

}  // namespace
