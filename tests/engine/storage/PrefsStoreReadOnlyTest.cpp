// A preferences file the game cannot write (a read-only file or folder, a disk
// that is full from the start or fills during play): the game reads what the
// file holds, plays on in memory, says once that progress is not saved, and
// never writes over the file. Each case runs in a process of its own without
// the powers that let root write anywhere, so file modes hold there as for a
// player, and the file size limit stands in for a full disk.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/PrefsStore.h"
#include "support/CaseName.h"
#include "support/LogMatch.h"
#include "support/TestFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::LinesMentioning;
using testing_support::TestFolder;
using Report = std::map<std::string, std::string>;

// Root writes through any mode; without these powers it is held to them like anyone.
bool DropFileOverrides() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    // access() checks with the permitted set, so they go from both.
    for (int power : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        data[power / 32].effective &= ~(1u << (power % 32));
        data[power / 32].permitted &= ~(1u << (power % 32));
    }
    return syscall(SYS_capset, &header, data) == 0;
}

// Writes of any file past `bytes` fail, as on a full disk (EFBIG, with its signal ignored).
void LimitFileSize(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
}

// Runs `play` in a child process and gives back what it reported, one "key=value" a line.
Report InChild(const std::function<Report()>& play) {
    int out[2];
    if (pipe(out) != 0) return {{"failed", "pipe"}};
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        Debug::SetConsoleEcho(false);
        std::string text;
        for (const auto& [key, value] : play()) text += key + "=" + value + "\n";
        const bool written =
            write(out[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        _exit(written ? 0 : 1);
    }
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, got);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    Report report;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos) report[line.substr(0, equals)] = line.substr(equals + 1);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report["failed"] = "child";
    return report;
}

enum class Disk { Room, FullFromTheStart, FillsDuringPlay };

struct Unwritable {
    std::string name;
    // Makes the file or its folder read-only before the game opens it.
    std::function<void(const TestFolder& folder)> readOnly;
    Disk disk;
    bool holdsValues;  // false: there is no file, nothing can be read
};

class UnwritablePrefsFile : public ::testing::TestWithParam<Unwritable> {
protected:
    void SetUp() override {
        Debug::SetConsoleEcho(false);
        if (GetParam().holdsValues) {
            auto store = PrefsStore::OpenFile(_path);
            store->SetInt("coins", 40);
            store->SetString("name", "Wren");
        }
    }
    void TearDown() override {
        fs::permissions(_folder.Path(), fs::perms::owner_all, fs::perm_options::add);
    }

    std::vector<std::string> Folder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(_folder.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TestFolder _folder;
    std::string _path = _folder.File("prefs.db");
};

TEST_P(UnwritablePrefsFile, IsReadAndNeverWrittenAndTheGameSaysItDoesNotSave) {
    const Unwritable& c = GetParam();
    if (c.readOnly) c.readOnly(_folder);
    const std::vector<char> before = TestFolder::ReadBytes(_path);
    const std::vector<char> lastGoodBefore = TestFolder::ReadBytes(_path + ".last-good");
    const std::string path = _path;

    Report report = InChild([&] {
        Report r;
        if (!DropFileOverrides()) return Report{{"skip", "powers cannot be dropped"}};
        const bool writable = access(fs::path(path).parent_path().c_str(), W_OK) == 0 &&
                              (access(path.c_str(), W_OK) == 0 || errno == ENOENT);
        if (c.readOnly && writable) return Report{{"skip", "file modes do not hold here"}};
        if (c.disk == Disk::FullFromTheStart) LimitFileSize(1);
        LogCapture log;
        std::unique_ptr<PrefsStore> store = PrefsStore::OpenFile(path);
        if (!store) return Report{{"store", "null"}};
        if (c.disk == Disk::FillsDuringPlay) {
            r["savesBeforeTheDiskFills"] = store->cannotSave() ? "no" : "yes";
            LimitFileSize(1);
        }
        r["coins"] = std::to_string(store->GetInt("coins", -1));
        r["name"] = store->GetString("name", "none");
        store->SetInt("coins", 41);
        store->RecordEvent("level_complete", "{}");
        store->Checkpoint();
        r["coinsAfterAWrite"] = std::to_string(store->GetInt("coins", -1));
        r["events"] = std::to_string(store->Events().size());
        r["cannotSave"] = store->cannotSave() ? "yes" : "no";
        r["inMemory"] = store->isInMemory() ? "yes" : "no";
        r["notSavedLines"] =
            std::to_string(LinesMentioning(log, "progress will not be saved").size() +
                           LinesMentioning(log, "using in-memory preferences").size());
        r["linesNamingTheFile"] = std::to_string(LinesMentioning(log, "'" + path + "'").size());
        r["errors"] = std::to_string(log.ErrorCount());
        for (const LogLine& line : log.lines()) r["line" + std::to_string(r.size())] = line.text;
        return r;
    });

    if (report.count("skip")) GTEST_SKIP() << report["skip"];
    ASSERT_FALSE(report.count("failed")) << report["failed"];
    std::string lines;
    for (const auto& [key, value] : report)
        if (key.rfind("line", 0) == 0 && key != "linesNamingTheFile") lines += value + "\n";
    SCOPED_TRACE(lines);
    if (c.disk == Disk::FillsDuringPlay) {
        EXPECT_EQ(report["savesBeforeTheDiskFills"], "yes");
    }
    EXPECT_EQ(report["coins"], c.holdsValues ? "40" : "-1");
    EXPECT_EQ(report["name"], c.holdsValues ? "Wren" : "none");
    EXPECT_EQ(report["coinsAfterAWrite"], "41");
    EXPECT_EQ(report["events"], "1");
    EXPECT_EQ(report["cannotSave"], "yes");
    EXPECT_EQ(report["inMemory"], "yes");
    EXPECT_EQ(report["notSavedLines"], "1") << "said once";
    EXPECT_EQ(report["errors"], "1");
    EXPECT_EQ(report["linesNamingTheFile"], "1");

    EXPECT_EQ(TestFolder::ReadBytes(_path), before) << "the file is as it was";
    // Its last good copy too (a checkpoint of a store in memory has nothing to copy), unless
    // the game began with room to save and so made a new one.
    if (c.disk != Disk::FillsDuringPlay) {
        EXPECT_EQ(TestFolder::ReadBytes(_path + ".last-good"), lastGoodBefore);
    }
    for (const std::string& name : Folder())
        EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << "taken for damage: " << name;
    // Once it can be written again, the game finds it as it was left.
    fs::permissions(_folder.Path(), fs::perms::owner_all, fs::perm_options::add);
    if (fs::exists(_path)) fs::permissions(_path, fs::perms::owner_write, fs::perm_options::add);
    LogCapture log;
    auto store = PrefsStore::OpenFile(_path);
    EXPECT_EQ(store->GetInt("coins", -1), c.holdsValues ? 40 : -1);
    EXPECT_FALSE(store->cannotSave());
    EXPECT_EQ(log.ErrorCount(), 0);
}

void ReadOnlyFile(const TestFolder& folder) {
    fs::permissions(folder.File("prefs.db"), fs::perms::owner_write, fs::perm_options::remove);
}

void ReadOnlyFolder(const TestFolder& folder) {
    fs::permissions(folder.Path(), fs::perms::owner_write | fs::perms::group_write,
                    fs::perm_options::remove);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritablePrefsFile,
    ::testing::Values(Unwritable{"ReadOnlyFile", ReadOnlyFile, Disk::Room, true},
                      Unwritable{"ReadOnlyFolder", ReadOnlyFolder, Disk::Room, true},
                      Unwritable{"NoFileInAReadOnlyFolder", ReadOnlyFolder, Disk::Room, false},
                      Unwritable{"DiskFullFromTheStart", nullptr, Disk::FullFromTheStart, true},
                      Unwritable{"DiskFillsDuringPlay", nullptr, Disk::FillsDuringPlay, true}),
    testing_support::CaseName());

}  // namespace
}  // namespace engine
