/*
 * Checks the everyday behaviour of PrefsStore: values and events come back as written, and what
 * was written to a file outlasts the process that wrote it. The value tests run twice, once on a
 * store in memory and once on a file, with the same expectations. The durability tests write
 * through one store, end it by a normal close or by killing a child process, and read through a
 * second store on the same path. The first store has to be gone before the second one opens, so
 * that the values come from disk.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/PrefsStore.h"
#include "support/TestFolder.h"

namespace engine {
namespace {

using testing_support::TestFolder;
using namespace std::string_literals;

// Chooses the store that SetUp opens for a value test.
enum class Backing { Memory, File };

// Every value behaviour must hold the same whether the store lives in memory or on disk.
class PrefsStoreValues : public ::testing::TestWithParam<Backing> {
protected:
    void SetUp() override {
        Debug::SetConsoleEcho(false);
        _store = GetParam() == Backing::Memory ? PrefsStore::OpenInMemory()
                                               : PrefsStore::OpenFile(_folder.File("prefs.db"));
        // OpenFile can fall back to memory, and then the File cases would test memory twice
        // without notice. A failed ASSERT here also keeps the test body from running.
        ASSERT_EQ(_store->isInMemory(), GetParam() == Backing::Memory);
    }

    // Declared before _store so that it is destroyed after it: the store closes its file before
    // the folder object goes.
    TestFolder _folder;
    std::unique_ptr<PrefsStore> _store;
};

TEST_P(PrefsStoreValues, MissingKeysGiveTheDefault) {
    LogCapture log;
    EXPECT_FALSE(_store->HasKey("level.best"));
    EXPECT_EQ(_store->GetInt("level.best"), 0);
    EXPECT_EQ(_store->GetInt("level.best", 42), 42);
    EXPECT_EQ(_store->GetString("player.name"), "");
    EXPECT_EQ(_store->GetString("player.name", "Wren"), "Wren");
    EXPECT_TRUE(_store->AllEntries().empty());
    // Asking for a key that is not there is normal and logs no error.
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_P(PrefsStoreValues, IntsRoundTrip) {
    for (int value : {0, 1, -1, 1234567, INT_MAX, INT_MIN}) {
        _store->SetInt("score", value);
        EXPECT_TRUE(_store->HasKey("score"));
        // The default of 99 is not among the values, so a lost write cannot pass for a stored one.
        // With 0 stored, for example, a missing key would give 99.
        EXPECT_EQ(_store->GetInt("score", 99), value);
    }
}

TEST_P(PrefsStoreValues, StringsRoundTrip) {
    // Text that is easily spoilt on the way: an empty string, quotes and SQL, UTF-8, and a long
    // value. The s suffix keeps the NUL string at its full 10 characters; a plain literal would
    // end after "nul".
    const std::vector<std::string> values = {
        "",
        "Wren",
        "quotes ' and \" and ; DROP TABLE prefs; --",
        "\xC3\xA9t\xC3\xA9 \xE2\x98\x83",
        "nul\0inside"s,
        std::string(20000, 'q'),
    };
    for (const std::string& value : values) {
        _store->SetString("name", value);
        EXPECT_EQ(_store->GetString("name", "default"), value);
    }
}

TEST_P(PrefsStoreValues, WritingAnotherTypeReplacesTheValue) {
    _store->SetString("volume", "loud");
    _store->SetInt("volume", 7);
    EXPECT_EQ(_store->GetInt("volume", -1), 7);
    // Reading a key as the type it does not hold gives the default, not a converted value such as
    // "7".
    EXPECT_EQ(_store->GetString("volume", "none"), "none");

    _store->SetString("volume", "quiet");
    EXPECT_EQ(_store->GetString("volume", "none"), "quiet");
    EXPECT_EQ(_store->GetInt("volume", -1), -1);
    // Four writes in two types still leave one entry, because the key alone identifies it.
    EXPECT_EQ(_store->AllEntries().size(), 1u);
}

TEST_P(PrefsStoreValues, AllEntriesAreSortedByKeyWithTheirTypes) {
    _store->SetInt("b.coins", 30);
    _store->SetString("a.name", "Wren");
    _store->SetInt("c.level", 4);
    // Keys are ordered by byte value, not alphabetically: 'B' is 0x42 and 'a' is 0x61, so this key
    // comes first although it is written last.
    _store->SetString("B.upper", "sorts before lower case");

    std::vector<PrefsEntry> entries = _store->AllEntries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].key, "B.upper");
    EXPECT_EQ(entries[1].key, "a.name");
    EXPECT_EQ(std::get<std::string>(entries[1].value), "Wren");
    EXPECT_EQ(entries[2].key, "b.coins");
    // std::get throws if the entry holds the other type, so these lines check the type along with
    // the value.
    EXPECT_EQ(std::get<int>(entries[2].value), 30);
    EXPECT_EQ(entries[3].key, "c.level");
    EXPECT_EQ(std::get<int>(entries[3].value), 4);
}

TEST_P(PrefsStoreValues, EventsComeBackInRecordingOrder) {
    _store->RecordEvent("level_start", R"({"level":"L01S01"})");
    _store->RecordEvent("level_fail", R"({"level":"L01S01"})");
    _store->RecordEvent("level_start", R"({"level":"L01S01"})");
    // A value written between two events must not show up among them or disturb their order.
    _store->SetInt("between", 1);
    _store->RecordEvent("level_complete", R"({"level":"L01S01"})");

    std::vector<UsageEventRecord> events = _store->Events();
    ASSERT_EQ(events.size(), 4u);
    // level_start appears twice because repeated events are kept, not merged.
    EXPECT_EQ(events[0].kind, "level_start");
    EXPECT_EQ(events[1].kind, "level_fail");
    EXPECT_EQ(events[2].kind, "level_start");
    EXPECT_EQ(events[3].kind, "level_complete");
    EXPECT_EQ(events[3].data, R"({"level":"L01S01"})");
}

INSTANTIATE_TEST_SUITE_P(Backings, PrefsStoreValues,
                         ::testing::Values(Backing::Memory, Backing::File), [](const auto& info) {
                             // These words become part of the test names, where GoogleTest allows
                             // only letters, digits and underscores.
                             return info.param == Backing::Memory ? "Memory" : "File";
                         });

class PrefsStoreDurability : public ::testing::Test {
protected:
    void SetUp() override { Debug::SetConsoleEcho(false); }

    // The child writes and is then killed outright: no destructors, no close, no checkpoint.
    void WriteInChildThenKill(int killSignal) {
        // The store is opened only after the fork, in the child, so the parent never shares its
        // database connection.
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            std::unique_ptr<PrefsStore> store = PrefsStore::OpenFile(_path);
            for (int i = 0; i < 50; ++i) store->SetInt("key" + std::to_string(i), i * 3);
            store->SetString("last", "written just before the end");
            store->RecordEvent("level_complete", R"({"level":"L02S03"})");
            // With 0 no signal is sent and the child goes on to _exit, which also skips
            // destructors, so the store is not closed in that case either.
            if (killSignal != 0) kill(getpid(), killSignal);
            _exit(0);
        }
        int status = 0;
        // Wait until the child is gone; the caller opens the same file next.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (killSignal != 0) {
            // Proves that the signal ended the child, not an early exit that would leave the test
            // without its point.
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), killSignal);
        } else {
            ASSERT_TRUE(WIFEXITED(status));
        }
    }

    TestFolder _folder;
    // Neither folder exists yet, so OpenFile has to create both.
    std::string _path = _folder.File("nested/folders/prefs.db");
};

TEST_F(PrefsStoreDurability, ValuesSurviveCloseAndReopen) {
    {
        std::unique_ptr<PrefsStore> store = PrefsStore::OpenFile(_path);
        store->SetInt("coins", 250);
        store->SetString("name", "Wren");
        store->RecordEvent("tutorial_start", "{}");
    }
    LogCapture log;
    std::unique_ptr<PrefsStore> store = PrefsStore::OpenFile(_path);
    EXPECT_EQ(store->path(), _path);
    EXPECT_EQ(store->GetInt("coins"), 250);
    EXPECT_EQ(store->GetString("name"), "Wren");
    ASSERT_EQ(store->Events().size(), 1u);
    EXPECT_EQ(store->Events()[0].kind, "tutorial_start");
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(PrefsStoreDurability, WritesSurviveTheProcessBeingKilled) {
    for (int killSignal : {SIGKILL, 0}) {
        SCOPED_TRACE(killSignal == 0 ? "_exit" : "SIGKILL");
        // Clears the first round's database, or its values would let the second round pass without
        // writing anything.
        std::filesystem::remove_all(_folder.File("nested"));
        WriteInChildThenKill(killSignal);

        LogCapture log;
        std::unique_ptr<PrefsStore> store = PrefsStore::OpenFile(_path);
        // A file left by a killed process must open without being reported as damaged.
        EXPECT_EQ(log.ErrorCount(), 0);
        // key0 holds 0 and key49 holds 147. The default is -1 because GetInt's own default of 0
        // would hide a missing key0.
        for (int i = 0; i < 50; ++i) EXPECT_EQ(store->GetInt("key" + std::to_string(i), -1), i * 3);
        EXPECT_EQ(store->GetString("last"), "written just before the end");
        EXPECT_EQ(store->Events().size(), 1u);
    }
}

}  // namespace
}  // namespace engine
