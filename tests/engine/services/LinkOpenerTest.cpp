// The link opener starts its program with the link as its one argument, and
// only for http, https and mailto links; a recorder stands in for xdg-open.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/LinkOpener.h"
#include "support/CaseName.h"
#include "support/LogMatch.h"
#include "support/TestContent.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file, line ends included. A file that cannot be opened gives an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A program that writes how many arguments it got and each one on a line.
class LinkOpenerFixture : public ::testing::Test {
protected:
    // The script prints its argument count and then each argument on its own line, so a link split
    // into words would show up as a count above 1. It exits with 0 unless EXIT is set in its
    // environment.
    LinkOpenerFixture() : folder(testing_support::FreshDir("link-opener")) {
        engine::Debug::SetConsoleEcho(false);
        testing_support::WriteText(folder / "opener",
                                   "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" +
                                       (folder / "opened").string() + "\"\nexit ${EXIT:-0}\n");
        // The file is started as a program, so it needs the execute permission as well as its
        // content.
        fs::permissions(folder / "opener", fs::perms::owner_all);
        engine::LinkOpener::SetProgram((folder / "opener").string());
    }
    ~LinkOpenerFixture() override {
        // Waits first, so that no started program is still running, or still to be collected by
        // WaitForAll, when the next test begins.
        engine::LinkOpener::WaitForAll();
        engine::LinkOpener::SetProgram("");
    }
    // Call WaitForAll first: the program runs on its own and may not have written its file yet.
    std::string Opened() const { return ReadText(folder / "opened"); }

    fs::path folder;
    engine::LogCapture log;
};

struct LinkCase {
    const char* name;
    const char* link;
    bool opened;
    const char* handedOver = nullptr;  // what the program gets, when not the link itself
};

class LinkOpenerTest : public LinkOpenerFixture, public ::testing::WithParamInterface<LinkCase> {};

// Open tells whether the program was started, and WaitForAll returns one exit code for each
// program started. A refused link therefore gives an empty list, leaves no file behind and logs
// one error.
TEST_P(LinkOpenerTest, OpensWebAndMailLinksAsOneArgument) {
    const LinkCase& c = GetParam();
    EXPECT_EQ(engine::LinkOpener::Open(c.link), c.opened);
    EXPECT_EQ(engine::LinkOpener::WaitForAll(),
              c.opened ? std::vector<int>{0} : std::vector<int>{});
    if (c.opened) {
        // The leading 1 is the argument count, which proves that the link arrived whole.
        EXPECT_EQ(Opened(), std::string("1\n") + (c.handedOver ? c.handedOver : c.link) + "\n");
        EXPECT_EQ(log.ErrorCount(), 0);
    } else {
        EXPECT_FALSE(fs::exists(folder / "opened"));
        EXPECT_EQ(testing_support::ErrorsMentioning(log, "only http, https and mailto"), 1);
    }
}

// Mail links keep the address and the first subject and body. Field names match in any case and
// keep their spelling; other fields and the part after # are dropped, so subject=1&subject=2
// becomes subject=1. When no field is left, the question mark goes too. A line break gets even an
// https link refused.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkOpenerTest,
    ::testing::Values(LinkCase{"Https", "https://example.org/dunmere?a=1&b=2", true},
                      LinkCase{"HttpInCapitals", "HTTP://example.org", true},
                      LinkCase{"Mail", "mailto:help@example.org", true},
                      LinkCase{"MailWithSubjectAndBody",
                               "mailto:help@example.org?subject=Dunmere%20help&body=Hi%0A", true},
                      LinkCase{"MailAttachmentIsLeftOut",
                               "mailto:help@example.org?attach=%2Fhome%2Fp%2F.ssh%2Fid_rsa&"
                               "subject=Hi&body=B",
                               true, "mailto:help@example.org?subject=Hi&body=B"},
                      LinkCase{"MailKeepsOnlyAddressSubjectAndBody",
                               "MAILTO:help@example.org?cc=a@example.org&bcc=b@example.org&"
                               "Subject=Hi&attachment=x&X-Header=1&BODY=B&in-reply-to=<x>#part",
                               true, "MAILTO:help@example.org?Subject=Hi&BODY=B"},
                      LinkCase{"MailSubjectOnce", "mailto:a@example.org?subject=1&subject=2", true,
                               "mailto:a@example.org?subject=1"},
                      LinkCase{"MailWithOnlyOtherFields", "mailto:a@example.org?attach=x&cc=y",
                               true, "mailto:a@example.org"},
                      LinkCase{"ShellWordsStayOneArgument",
                               "https://example.org/a b;$(touch x)`id`|&", true},
                      LinkCase{"LooksLikeAnOption", "--help", false},
                      LinkCase{"File", "file:///etc/passwd", false},
                      LinkCase{"Script", "javascript:alert(1)", false},
                      LinkCase{"CustomScheme", "steam://run/1", false},
                      LinkCase{"LineBreak", "https://example.org/\n--dry-run", false},
                      LinkCase{"Empty", "", false}),
    testing_support::CaseName());

// The space becomes %20 while the slashes stay. The folder's path is compared as it is, so it must
// hold no character that needs encoding.
TEST_F(LinkOpenerFixture, LocalFileOpensAsAnEncodedFileLink) {
    testing_support::WriteText(folder / "my page.html", "x");
    EXPECT_TRUE(engine::LinkOpener::OpenLocalFile((folder / "my page.html").string()));
    engine::LinkOpener::WaitForAll();
    EXPECT_EQ(Opened(), "1\nfile://" + folder.string() + "/my%20page.html\n");
    // A relative path and a missing file are both refused with the same message, hence the count
    // of 2 below.
    EXPECT_FALSE(engine::LinkOpener::OpenLocalFile("relative.html"));
    EXPECT_FALSE(engine::LinkOpener::OpenLocalFile((folder / "missing.html").string()));
    EXPECT_EQ(testing_support::ErrorsMentioning(log, "not an absolute path to a file"), 2);
}

// Two different failures. A program that cannot be started makes Open itself return false. One
// that starts and then fails still gives true, and its exit code is known only once it has ended.
TEST_F(LinkOpenerFixture, OpenerThatIsMissingOrFailsIsReported) {
    engine::LinkOpener::SetProgram((folder / "no-such-opener").string());
    EXPECT_FALSE(engine::LinkOpener::Open("https://example.org"));
    EXPECT_EQ(testing_support::ErrorsMentioning(log, "did not start"), 1);
    testing_support::WriteText(folder / "failing", "#!/bin/sh\nexit 3\n");
    fs::permissions(folder / "failing", fs::perms::owner_all);
    engine::LinkOpener::SetProgram((folder / "failing").string());
    EXPECT_TRUE(engine::LinkOpener::Open("https://example.org"));
    // Has to come before the last check: the program must have ended before its exit code 3 can
    // appear in the log.
    EXPECT_EQ(engine::LinkOpener::WaitForAll(), std::vector<int>{3});
    EXPECT_EQ(
        testing_support::ErrorsMentioning(log, "could not open https://example.org (exit code 3)"),
        1);
}

}  // namespace
