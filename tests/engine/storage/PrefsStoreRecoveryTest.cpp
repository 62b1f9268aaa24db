/*
 * Checks what PrefsStore does when its database file is damaged, using real files in a test
 * folder. Most cases follow one path: write a store and let it close, overwrite its bytes, start a
 * LogCapture, open the same path again, then look at the values, the log and the files beside the
 * database. A damaged file is kept under a .corrupt- name, and the values come back from the
 * .last-good copy when that copy is sound. The capture has to start after the setup, or errors
 * from earlier opens would be counted too.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/PrefsStore.h"
#include "support/LogMatch.h"
#include "support/TestFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::LinesMentioning;
using testing_support::TestFolder;

// The same seed gives the same bytes on every run, because the output of mt19937 is fixed by the
// C++ standard, so a failing case can be repeated. Each call in these tests uses its own seed, so
// no two damaged files share their contents.
std::vector<char> RandomBytes(size_t count, uint32_t seed) {
    std::mt19937 generator(seed);
    std::vector<char> bytes(count);
    for (char& byte : bytes) byte = static_cast<char>(generator() & 0xff);
    return bytes;
}

// Gives file names without their folder, sorted because directory_iterator promises no order.
std::vector<std::string> CorruptAsides(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class PrefsStoreRecovery : public ::testing::Test {
protected:
    void SetUp() override { Debug::SetConsoleEcho(false); }

    // A real multi-page database, so that damage can land past the header.
    void WriteHealthyDatabase(const std::string& prefix) {
        // The store closes when this method returns, so callers can overwrite the file without an
        // open connection to it.
        std::unique_ptr<PrefsStore> store = PrefsStore::OpenFile(_path);
        for (int i = 0; i < 300; ++i) {
            // Key number i holds 200 copies of one letter: for i = 42, 42 % 26 is 16, which gives
            // 'q'. The 300 values come to 60000 bytes, far beyond the first 4096 that one of the
            // damages leaves alone.
            store->SetString(prefix + std::to_string(i), std::string(200, 'a' + i % 26));
        }
        // The 301st entry. Its value tells which prefix wrote the database: 111 for "good", 222
        // for any other.
        store->SetInt("coins", prefix == "good" ? 111 : 222);
    }

    // Leaves coins = 5 behind in the store; tests that reopen the file afterwards count on that.
    void ExpectFreshWritableStore(PrefsStore& store) {
        EXPECT_EQ(store.path(), _path);
        EXPECT_FALSE(store.isInMemory());
        EXPECT_TRUE(store.AllEntries().empty());
        store.SetInt("coins", 5);
        EXPECT_EQ(store.GetInt("coins"), 5);
    }

    // Must stay declared before _path, whose initializer calls File on it; members are initialized
    // in the order of their declaration.
    TestFolder _folder;
    std::string _path = _folder.File("prefs.db");
};

// One way to spoil a closed database file. The name goes into the trace, so a failure tells which
// damage caused it.
struct Damage {
    const char* name;
    std::function<void(const std::string& path)> apply;
};

// Every kind of damage must end the same way: one error, one file moved aside with its bytes
// intact, and an empty store that can be written at the old path.
TEST_F(PrefsStoreRecovery, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    const std::vector<Damage> damages = {
        {"random garbage",
         [](const std::string& path) { TestFolder::WriteBytes(path, RandomBytes(8192, 7)); }},
        {"short garbage",
         [](const std::string& path) { TestFolder::WriteBytes(path, RandomBytes(17, 8)); }},
        {"text file",
         [](const std::string& path) {
             TestFolder::WriteBytes(path, {'v', 'o', 'l', 'u', 'm', 'e', '=', '3', '\n'});
         }},
        {"truncated database",
         [](const std::string& path) { fs::resize_file(path, fs::file_size(path) / 3 + 100); }},
        {"garbled pages",
         [](const std::string& path) {
             std::vector<char> bytes = TestFolder::ReadBytes(path);
             // The first 4096 bytes stay as they were and everything after them becomes noise. The
             // file has to be larger than 4096 bytes, or this unsigned subtraction would wrap to a
             // huge count.
             std::vector<char> noise = RandomBytes(bytes.size() - 4096, 9);
             std::copy(noise.begin(), noise.end(), bytes.begin() + 4096);
             TestFolder::WriteBytes(path, bytes);
         }},
        {"garbled header",
         [](const std::string& path) {
             std::vector<char> bytes = TestFolder::ReadBytes(path);
             // An SQLite file starts with a header of 100 bytes, so here only the header is lost
             // and the pages' contents stay whole.
             std::vector<char> noise = RandomBytes(100, 10);
             std::copy(noise.begin(), noise.end(), bytes.begin());
             TestFolder::WriteBytes(path, bytes);
         }},
    };
    // Eight digits, a dash, six digits and nothing more: regex_match needs the whole name to fit,
    // so a name with a counter at its end would fail here.
    const std::regex asideName(R"(prefs\.db\.corrupt-\d{8}-\d{6})");
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // Start each round in an empty folder; a file moved aside in an earlier round would make
        // the count below 2 instead of 1.
        fs::remove_all(_folder.Path());
        fs::create_directories(_folder.Path());
        WriteHealthyDatabase("bad");
        // Without this, a good copy could be restored and the store would not start empty.
        fs::remove(_path + ".last-good");
        damage.apply(_path);
        // Read before the open, since the open moves the file away from this path.
        const std::vector<char> damagedBytes = TestFolder::ReadBytes(_path);

        LogCapture log;
        std::unique_ptr<PrefsStore> store = PrefsStore::OpenFile(_path);

        ASSERT_EQ(log.ErrorCount(), 1);
        std::vector<std::string> errors = LinesMentioning(log, _path);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("moved it aside"), std::string::npos) << errors[0];
        std::vector<std::string> asides = CorruptAsides(_folder.Path());
        ASSERT_EQ(asides.size(), 1u);
        EXPECT_TRUE(std::regex_match(asides[0], asideName)) << asides[0];
        // The damaged file is kept byte for byte, so nothing that might still be rescued from it
        // is lost.
        EXPECT_EQ(TestFolder::ReadBytes(_folder.File(asides[0])), damagedBytes);
        ExpectFreshWritableStore(*store);
    }
}

// SQLite may drop a stale WAL itself while finding the file corrupt; either way none of the
// old journal may reach the new database.
TEST_F(PrefsStoreRecovery, StaleJournalNeverReachesTheNewDatabase) {
    const std::vector<char> staleWal = RandomBytes(4096, 12);
    TestFolder::WriteBytes(_path, RandomBytes(4096, 11));
    TestFolder::WriteBytes(_path + "-wal", staleWal);
    TestFolder::WriteBytes(_path + "-shm", RandomBytes(4096, 13));

    std::unique_ptr<PrefsStore> store = PrefsStore::OpenFile(_path);

    EXPECT_NE(TestFolder::ReadBytes(_path + "-wal"), staleWal);
    ExpectFreshWritableStore(*store);
    // Close the store first, so the next open has to read the value back from disk.
    store.reset();
    LogCapture log;
    // The 5 was written by ExpectFreshWritableStore. Finding it without any error shows that the
    // new database stays sound after a close.
    EXPECT_EQ(PrefsStore::OpenFile(_path)->GetInt("coins"), 5);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(PrefsStoreRecovery, TakenAsideNamesGetACounter) {
    // Cover the seconds this test can run in, so the timestamped name is always taken.
    std::time_t now = std::time(nullptr);
    // Takes the names for this second and the next four, each stamped in local time like the names
    // the store makes.
    for (int offset = 0; offset < 5; ++offset) {
        std::time_t at = now + offset;
        std::tm local{};
        localtime_r(&at, &local);
        char stamp[32];
        std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
        TestFolder::WriteBytes(_path + ".corrupt-" + stamp, {'x'});
    }
    TestFolder::WriteBytes(_path, RandomBytes(4096, 14));

    std::unique_ptr<PrefsStore> store = PrefsStore::OpenFile(_path);

    std::vector<std::string> asides = CorruptAsides(_folder.Path());
    // The five files planted above and the one the store has just moved aside.
    ASSERT_EQ(asides.size(), 6u);
    // The first name that is already taken leads to the suffix -2, not -1.
    const std::regex counted(R"(prefs\.db\.corrupt-\d{8}-\d{6}-2)");
    EXPECT_EQ(std::count_if(asides.begin(), asides.end(),
                            [&](const std::string& n) { return std::regex_match(n, counted); }),
              1);
    ExpectFreshWritableStore(*store);
}

TEST_F(PrefsStoreRecovery, CorruptFileIsRestoredFromTheLastGoodCopy) {
    WriteHealthyDatabase("good");
    // This open passes its check and keeps the copy; what it writes after comes too late.
    PrefsStore::OpenFile(_path)->SetInt("coins", 999);
    ASSERT_TRUE(fs::exists(_path + ".last-good"));
    TestFolder::WriteBytes(_path, RandomBytes(8192, 15));

    LogCapture log;
    std::unique_ptr<PrefsStore> store = PrefsStore::OpenFile(_path);

    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_FALSE(
        LinesMentioning(log, "Restored preferences from last good copy", LogLevel::Info).empty());
    // 111 and not 999: the copy was made when the store opened, before 999 was written, and
    // closing the store did not renew it.
    EXPECT_EQ(store->GetInt("coins"), 111);
    EXPECT_EQ(store->GetString("good42"), std::string(200, 'a' + 42 % 26));
    // The 300 strings and coins: nothing is missing and nothing was added.
    EXPECT_EQ(store->AllEntries().size(), 301u);
    // A restored store must also take new writes and keep them over a close.
    store->SetInt("coins", 112);
    store.reset();
    EXPECT_EQ(PrefsStore::OpenFile(_path)->GetInt("coins"), 112);
}

// What a completed level saved comes back after damage, not only what the game started with.
TEST_F(PrefsStoreRecovery, CorruptFileIsRestoredFromTheLastCheckpoint) {
    {
        std::unique_ptr<PrefsStore> store = PrefsStore::OpenFile(_path);
        store->SetInt("L01S01_Rank", 2);
        store->Checkpoint();
        store->SetInt("L01S02_Rank", 3);
        store->Checkpoint();
        store->SetInt("L01S03_Rank", 1);  // after the last checkpoint: lost with the file
    }
    TestFolder::WriteBytes(_path, RandomBytes(8192, 19));
    // Leaves no journal from the closed store beside the damaged file, so the values can only come
    // from the good copy.
    fs::remove(_path + "-wal");

    LogCapture log;
    std::unique_ptr<PrefsStore> store = PrefsStore::OpenFile(_path);

    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_FALSE(
        LinesMentioning(log, "Restored preferences from last good copy", LogLevel::Info).empty());
    EXPECT_EQ(store->GetInt("L01S01_Rank"), 2);
    // The second checkpoint replaced the copy made by the first, so both ranks are there.
    EXPECT_EQ(store->GetInt("L01S02_Rank"), 3);
    EXPECT_FALSE(store->HasKey("L01S03_Rank"));
}

// A database that fails its check while the game runs (here a NOT NULL column holding a
// NULL, made by rewriting the schema behind the game's back) never replaces the good copy.
TEST_F(PrefsStoreRecovery, ACheckpointOfAFailingDatabaseKeepsTheGoodCopy) {
    std::unique_ptr<PrefsStore> store = PrefsStore::OpenFile(_path);
    store->SetInt("L01S01_Rank", 2);
    store->Checkpoint();
    const std::vector<char> good = TestFolder::ReadBytes(_path + ".last-good");
    sqlite3* db = nullptr;
    // A second connection, opened while the store still holds its own, so the store has no part in
    // the change.
    ASSERT_EQ(sqlite3_open(_path.c_str(), &db), SQLITE_OK);
    // The order matters. The NULL goes in while the column still allows it, then writable_schema
    // opens sqlite_master to the UPDATE that adds NOT NULL. The new schema_version makes the
    // store's connection read the changed schema again instead of using the one it remembers.
    const char* breakIt =
        "INSERT INTO prefs(key, type, value) VALUES('broken', 1, NULL);"
        "PRAGMA writable_schema = ON;"
        "UPDATE sqlite_master SET sql = replace(sql, 'value)', 'value NOT NULL)') "
        "WHERE name = 'prefs';"
        "PRAGMA schema_version = 1000;";
    ASSERT_EQ(sqlite3_exec(db, breakIt, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);

    LogCapture log;
    store->Checkpoint();

    ASSERT_EQ(log.ErrorCount(), 1);
    std::vector<std::string> errors = LinesMentioning(log, "fails its check");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'" + _path + "'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("its last good copy is kept as it was"), std::string::npos)
        << errors[0];
    EXPECT_EQ(TestFolder::ReadBytes(_path + ".last-good"), good);
    // No half-made copy may stay behind either.
    EXPECT_FALSE(fs::exists(_path + ".last-good.tmp"));
}

TEST_F(PrefsStoreRecovery, DamagedLastGoodCopyIsNotUsed) {
    WriteHealthyDatabase("good");
    // Opened and closed at once, so that a good copy has been made before it is spoiled.
    PrefsStore::OpenFile(_path);
    TestFolder::WriteBytes(_path + ".last-good", RandomBytes(8192, 16));
    TestFolder::WriteBytes(_path, RandomBytes(8192, 17));

    LogCapture log;
    std::unique_ptr<PrefsStore> store = PrefsStore::OpenFile(_path);

    // Both files are garbage, yet only one error is expected.
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(LinesMentioning(log, "Restored preferences", LogLevel::Info).empty());
    ExpectFreshWritableStore(*store);
    // The fresh start becomes the new last good copy.
    store.reset();
    TestFolder::WriteBytes(_path, RandomBytes(8192, 18));
    // The coins = 5 from ExpectFreshWritableStore came without a Checkpoint after it, so it goes
    // with the damaged file and the store is empty again.
    EXPECT_TRUE(PrefsStore::OpenFile(_path)->AllEntries().empty());
}

TEST_F(PrefsStoreRecovery, UnusablePathsFallBackToMemory) {
    TestFolder::WriteBytes(_folder.File("a-file"), {'x'});
    fs::create_directories(_folder.File("a-folder"));
    // Paths where no database file can be opened: a folder cannot be made below a file, a folder
    // is not a database, and an empty path names nothing.
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"parent is a file", _folder.File("a-file/prefs.db")},
        {"path is a folder", _folder.File("a-folder")},
        {"no path", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        std::unique_ptr<PrefsStore> store = PrefsStore::OpenFile(c.path);

        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->isInMemory());
        EXPECT_EQ(log.ErrorCount(), 1);
        // The one error quotes the path, except for the empty path, where a pair of quotes with
        // nothing between them would tell the player nothing.
        EXPECT_EQ(LinesMentioning(log, "'" + c.path + "'").size(), c.path.empty() ? 0u : 1u);
        EXPECT_EQ(LinesMentioning(log, "in-memory").size(), 1u);
        store->SetString("name", "Wren");
        EXPECT_EQ(store->GetString("name"), "Wren");
    }
    // None of these paths may be taken for a damaged database and moved aside.
    EXPECT_TRUE(CorruptAsides(_folder.Path()).empty());
}

}  // namespace
}  // namespace engine
