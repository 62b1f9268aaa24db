// Where an installed game, an unpacked package and a build-tree program find their content,
// and the man page's option list against the program's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/InstallLayout.h"
#include "support/JsonFile.h"
#include "support/RunBinary.h"
#include "support/TestContent.h"

using Quillon::Dunmere::App::ContentCandidates;
using Quillon::Dunmere::App::ContentPlace;
using Quillon::Dunmere::App::FindContent;
using testing_support::FreshDir;
using testing_support::RunDunmere;
using testing_support::WriteText;

namespace {

namespace fs = std::filesystem;

// Only the data is created, never the program: the candidates follow from the program's path
// alone. From root/usr/games/dunmere the data is expected at root/usr/share/games/dunmere.
TEST(InstallLayout, AnUnpackedPackageReadsTheDataBesideItsProgram) {
    const fs::path root = FreshDir("unpacked");
    const fs::path data = root / "usr/share/games/dunmere";
    fs::create_directories(data / "content");
    WriteText(data / "content/project.json", "{}");
    const auto candidates = ContentCandidates((root / "usr/games/dunmere").string());
    ASSERT_FALSE(candidates.empty());
    const auto found = FindContent(candidates);
    // Stops here when nothing was found, because the lines below dereference the result.
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(fs::path(found->content), data / "content");
    // The generated folder was never made, so a place is chosen by its content alone and generated
    // is merely named beside it.
    EXPECT_EQ(fs::path(found->generated), data / "generated");
    // The system's data folder comes last, after every place relative to the program.
    EXPECT_EQ(fs::path(candidates.back().content), "/usr/share/games/dunmere/content");
}

TEST(InstallLayout, OnlyAProgramInTheBuildTreeReadsTheRepositorysContent) {
    const fs::path repository = fs::path(DUNMERE_CONTENT_DIR);
    // Looks through the candidates without FindContent, so the answer does not depend on which
    // folders exist on the machine. Paths are compared by their spelling, with no links resolved.
    auto offers = [&](const std::string& program) {
        for (const ContentPlace& place : ContentCandidates(program))
            if (fs::path(place.content) == repository) return true;
        return false;
    };
    EXPECT_TRUE(offers(DUNMERE_BINARY));
    EXPECT_FALSE(offers("/opt/elsewhere/games/dunmere"));
    EXPECT_FALSE(offers("/usr/games/dunmere"));
}

TEST(InstallLayout, NoContentAnywhereIsNoPlace) {
    const fs::path root = FreshDir("empty");
    // A folder named content without a project is not content.
    fs::create_directories(root / "usr/share/games/dunmere/content");
    // One folder exists without project.json and the other does not exist at all; both must be
    // passed over quietly, giving an empty result.
    std::vector<ContentPlace> candidates{{(root / "usr/share/games/dunmere/content").string(), {}},
                                         {(root / "missing").string(), {}}};
    EXPECT_FALSE(FindContent(candidates).has_value());
}

// Collects the first capture group of every match; the set drops options that a text mentions
// several times.
std::set<std::string> OptionsIn(const std::string& text, const std::regex& pattern) {
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
         it != std::sregex_iterator(); ++it)
        found.insert((*it)[1].str());
    return found;
}

TEST(ManPage, ListsEveryOptionTheProgramDoesAndNoOther) {
    std::string help;
    ASSERT_EQ(RunDunmere({"--help"}, &help), 0) << help;
    std::ifstream page(fs::path(DUNMERE_TOOLS_DIR) / "../packaging/dunmere.6");
    ASSERT_TRUE(page) << "no packaging/dunmere.6";
    std::stringstream text;
    text << page.rdbuf();
    // In troff a hyphen of an option is written \-.
    std::string man = std::regex_replace(text.str(), std::regex(R"(\\-)"), "-");
    // The pattern takes two hyphens, a lowercase letter, then more letters or hyphens, so
    // "--seconds N" gives --seconds. An option with a digit or capital would be cut short there.
    // It finds the page's options only because \-\- was turned into -- above.
    const auto programs = OptionsIn(help, std::regex(R"((--[a-z][a-z-]*))"));
    const auto pages = OptionsIn(man, std::regex(R"((--[a-z][a-z-]*))"));
    // With no option found in the help, the first loop would pass without checking anything.
    ASSERT_FALSE(programs.empty());
    for (const std::string& option : programs)
        EXPECT_TRUE(pages.count(option)) << option << " is missing from the man page";
    // The page may describe --help even if the help text does not list it; any other option must
    // be in both.
    for (const std::string& option : pages)
        EXPECT_TRUE(programs.count(option) || option == "--help")
            << option << " is in the man page but not in --help";
}

}  // namespace
