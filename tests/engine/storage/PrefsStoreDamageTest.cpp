// Files where a preferences database should be that are not one of ours, the
// last good copy that stands in for them, and a second game on the same file.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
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

void RunSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

std::vector<std::string> Asides(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            names.push_back(entry.path().string());
    return names;
}

struct Damage {
    std::string name;
    std::function<void(const std::string& path)> apply;
    std::string says;  // the one error line names the file and this
};

class DamagedPrefsFile : public ::testing::TestWithParam<Damage> {
protected:
    void SetUp() override { Debug::SetConsoleEcho(false); }
    TestFolder _folder;
    std::string _path = _folder.File("prefs.db");
};

TEST_P(DamagedPrefsFile, IsReportedSetAsideAndTheLastGoodCopyReturns) {
    {
        auto store = PrefsStore::OpenFile(_path);
        store->SetInt("LastPlayedLevel", 12);
        store->SetString("DeviceModelType", "Others");
    }
    PrefsStore::OpenFile(_path);  // this start keeps the last good copy of the values above
    fs::remove(_path + "-wal");
    fs::remove(_path + "-shm");
    fs::remove(_path);
    GetParam().apply(_path);
    const std::vector<char> damaged = TestFolder::ReadBytes(_path);

    LogCapture log;
    auto store = PrefsStore::OpenFile(_path);

    ASSERT_EQ(log.ErrorCount(), 1);
    std::vector<std::string> errors = LinesMentioning(log, "'" + _path + "'");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(GetParam().says), std::string::npos) << errors[0];
    EXPECT_EQ(store->GetInt("LastPlayedLevel"), 12);
    EXPECT_EQ(store->GetString("DeviceModelType"), "Others");
    std::vector<std::string> asides = Asides(_folder.Path());
    ASSERT_EQ(asides.size(), 1u);
    EXPECT_EQ(TestFolder::ReadBytes(asides[0]), damaged) << "set aside as it was found";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPrefsFile,
    ::testing::Values(
        Damage{"ZeroLengthFile", [](const std::string& p) { TestFolder::WriteBytes(p, {}); },
               "is empty, though its last good copy shows it held preferences"},
        Damage{"DatabaseWithoutTables",
               [](const std::string& p) { RunSql(p, "PRAGMA user_version = 7"); },
               "is empty, though its last good copy shows it held preferences"},
        Damage{"AnotherProgramsDatabase",
               [](const std::string& p) {
                   RunSql(p, "CREATE TABLE photos(id INTEGER PRIMARY KEY, path TEXT)");
               },
               "is not a preferences database (a database of other tables: photos)"},
        Damage{"PrefsTableOfOtherColumns",
               [](const std::string& p) { RunSql(p, "CREATE TABLE prefs(name TEXT, n INTEGER)"); },
               "is not a preferences database (a database of other tables: prefs)"}),
    testing_support::CaseName());

class PrefsFiles : public ::testing::Test {
protected:
    void SetUp() override { Debug::SetConsoleEcho(false); }
    TestFolder _folder;
    std::string _path = _folder.File("prefs.db");
};

TEST_F(PrefsFiles, AnEmptyFileWithNoLastGoodCopyIsANewDatabase) {
    TestFolder::WriteBytes(_path, {});
    LogCapture log;
    auto store = PrefsStore::OpenFile(_path);
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_FALSE(store->isInMemory());
    EXPECT_TRUE(Asides(_folder.Path()).empty());
}

// A journal beside the copy could be replayed onto a later copy; the copy keeps none.
TEST_F(PrefsFiles, TheLastGoodCopyIsAPlainDatabaseWithNothingBesideIt) {
    TestFolder::WriteBytes(_path + ".last-good-wal", std::vector<char>(4096, 'w'));
    PrefsStore::OpenFile(_path)->SetInt("coins", 3);
    EXPECT_FALSE(fs::exists(_path + ".last-good-wal"));
    EXPECT_FALSE(fs::exists(_path + ".last-good.tmp"));
    std::vector<char> header = TestFolder::ReadBytes(_path + ".last-good");
    ASSERT_GT(header.size(), 20u);
    EXPECT_EQ(header[18], 1) << "a rollback journal, not a write-ahead log";
}

// The first game in a process of its own: it writes 40, waits to be told to finish,
// writes 41 and ends. It is told at the latest when this goes, so no failure leaves it
// waiting.
class FirstGameElsewhere {
public:
    explicit FirstGameElsewhere(const std::string& path) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        _pid = fork();
        if (_pid == 0) {
            auto store = PrefsStore::OpenFile(path);
            store->SetInt("coins", 40);
            char byte = 1;
            if (write(fromChild[1], &byte, 1) != 1 || read(toChild[0], &byte, 1) != 1) _exit(1);
            store->SetInt("coins", 41);
            _exit(0);
        }
        close(toChild[0]);
        close(fromChild[1]);
        _tell = toChild[1];
        char byte = 0;
        _ready = _pid > 0 && read(fromChild[0], &byte, 1) == 1;
        close(fromChild[0]);
    }
    ~FirstGameElsewhere() { Finish(); }
    bool ready() const { return _ready; }
    pid_t pid() const { return _pid; }

    // True when it ended by itself after its last write.
    bool Finish() {
        if (_pid <= 0) return false;
        char byte = 1;
        const bool told = write(_tell, &byte, 1) == 1;
        close(_tell);
        int status = 0;
        const bool ended = waitpid(_pid, &status, 0) == _pid;
        _pid = -1;
        return told && ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    pid_t _pid = -1;
    int _tell = -1;
    bool _ready = false;
};

// How the second game names the file the first one holds.
enum class Name { Same, SymbolicLink, HardLink };

struct SecondGame {
    std::string name;
    bool inAnotherProcess;
    Name through;
};

class SecondGameOnOneFile : public ::testing::TestWithParam<SecondGame> {
protected:
    void SetUp() override { Debug::SetConsoleEcho(false); }
    // The file exists once the first game has opened it, so a hard link can be made then.
    std::string SecondName() {
        const std::string alias = _folder.File("other/alias.db");
        fs::create_directories(_folder.File("other"));
        if (GetParam().through == Name::SymbolicLink) fs::create_symlink(_path, alias);
        if (GetParam().through == Name::HardLink) fs::create_hard_link(_path, alias);
        return GetParam().through == Name::Same ? _path : alias;
    }
    TestFolder _folder;
    std::string _path = _folder.File("prefs.db");
};

// The first game holds the file; the second is refused, by whatever name it opens the
// file, and names the holder; it leaves nothing beside the file that could later be
// replayed over it, and once the first is gone the file opens with what the first wrote.
TEST_P(SecondGameOnOneFile, IsRefusedWhileTheFirstRuns) {
    std::unique_ptr<PrefsStore> first;
    std::unique_ptr<FirstGameElsewhere> elsewhere;
    pid_t holder = getpid();
    if (GetParam().inAnotherProcess) {
        elsewhere = std::make_unique<FirstGameElsewhere>(_path);
        ASSERT_TRUE(elsewhere->ready());
        holder = elsewhere->pid();
    } else {
        first = PrefsStore::OpenFile(_path);
        first->SetInt("coins", 40);
    }
    const std::string second = SecondName();

    LogCapture log;
    EXPECT_EQ(PrefsStore::OpenFile(second), nullptr);
    std::vector<std::string> refusals = LinesMentioning(log, "is in use by another running game");
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_NE(refusals[0].find("'" + second + "'"), std::string::npos) << refusals[0];
    EXPECT_NE(refusals[0].find("(process " + std::to_string(holder) + ")"), std::string::npos)
        << refusals[0];
    for (const char* suffix : {"-wal", "-shm", "-journal", ".last-good"})
        EXPECT_FALSE(fs::exists(_folder.File("other/alias.db") + suffix)) << suffix;

    if (elsewhere) {
        EXPECT_TRUE(elsewhere->Finish());
    } else {
        first->SetInt("coins", 41);
        first.reset();
    }
    LogCapture reopened;
    auto again = PrefsStore::OpenFile(_path);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetInt("coins"), 41);
    EXPECT_EQ(reopened.ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SecondGameOnOneFile,
    ::testing::Values(SecondGame{"InThisProcess", false, Name::Same},
                      SecondGame{"InAnotherProcess", true, Name::Same},
                      SecondGame{"InThisProcessThroughASymbolicLink", false, Name::SymbolicLink},
                      SecondGame{"InAnotherProcessThroughASymbolicLink", true, Name::SymbolicLink},
                      SecondGame{"InThisProcessThroughAHardLink", false, Name::HardLink},
                      SecondGame{"InAnotherProcessThroughAHardLink", true, Name::HardLink}),
    testing_support::CaseName());

}  // namespace
}  // namespace engine
