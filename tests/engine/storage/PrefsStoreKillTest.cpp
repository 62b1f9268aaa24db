// A game writing preferences is killed outright at seeded moments: mid-write,
// mid-start or mid-checkpoint (while its last good copy is replaced, as at each
// completed level) or between them; each write is a preference, a counter and a best
// run the size of a replay. A moment
// is the writer's Nth system call, stepped to under ptrace, so any gap between
// two file operations can be hit and a seed always hits the same one; where
// tracing is not allowed the moment is a number of returned writes and a spin.
// After every kill each database on disk passes SQLite's integrity check,
// nothing is taken for damage, no value whose write had returned is lost, and
// the last good copy holds at least what the last returned checkpoint saw.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/PrefsStore.h"
#include "support/TestContent.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kWritesPerStart = 4;
constexpr int kSlots = 16;
// One start of the writer is about 700 system-call stops, a write about 50 and a
// checkpoint about 350.
constexpr int kStopsOfThreeStarts = 4800;

std::string Slot(int n) {
    return "slot" + std::to_string(n % kSlots);
}

// A best run the size of a one-minute replay, numbered, so a torn one shows.
std::string BestRun(int n) {
    return "{\"run\": " + std::to_string(n) + ", \"input\": \"" + std::string(3000, 'x') + "\"}";
}

// The number of a whole stored run; -1 for none, -2 for one that is not whole.
int BestRunNumber(const std::string& stored) {
    if (stored.empty()) return -1;
    const int n = std::atoi(stored.c_str() + std::min<size_t>(stored.size(), 8));
    return stored == BestRun(n) ? n : -2;
}

// Starts the game again and again; after each write returns it sends its number, and
// after every second write it takes a checkpoint and sends -1 - the number it covers.
[[noreturn]] void WriteUntilKilled(const std::string& path, int first, int ackFd) {
    Debug::SetConsoleEcho(false);
    auto send = [ackFd](int number) {
        if (write(ackFd, &number, sizeof number) != sizeof number) _exit(4);
    };
    for (int n = first;;) {
        std::unique_ptr<PrefsStore> store = PrefsStore::OpenFile(path);
        if (!store || store->isInMemory()) _exit(3);
        for (int i = 0; i < kWritesPerStart; ++i, ++n) {
            store->SetString(Slot(n), std::to_string(n));
            store->SetInt("count", n);
            store->SetRun("L01S01", BestRun(n));
            send(n);
            if (i % 2 == 1) {
                store->Checkpoint();
                send(-1 - n);
            }
        }
    }
}

// The count a database holds, -1 when it holds none or cannot be read.
int CountIn(const std::string& path) {
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'count'", -1, &stmt,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            count = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return count;
}

std::string IntegrityOf(const std::string& path) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        else
            verdict = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return verdict;
}

// A traced writer stepped from one system-call stop to the next.
class TracedWriter {
public:
    TracedWriter(const std::string& path, int first) {
        int ack[2];
        EXPECT_EQ(pipe(ack), 0);
        _child = fork();
        if (_child == 0) {
            close(ack[0]);
            // Some sandboxes forbid tracing; the writer then runs untraced.
            if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0) raise(SIGSTOP);
            WriteUntilKilled(path, first, ack[1]);
        }
        close(ack[1]);
        _ack = ack[0];
        _last = first - 1;
        int status = 0;
        _traced = waitpid(_child, &status, WUNTRACED) == _child && WIFSTOPPED(status) &&
                  ptrace(PTRACE_SETOPTIONS, _child, nullptr,
                         PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) == 0;
    }
    bool traced() const { return _traced; }

    // To the next stop; false once the writer no longer stops.
    bool Step() {
        int status = 0;
        if (ptrace(PTRACE_SYSCALL, _child, nullptr, _signal) != 0) return false;
        if (waitpid(_child, &status, 0) != _child || !WIFSTOPPED(status)) return false;
        // A stop for a signal passes the signal on; a system-call stop passes none.
        _signal = WSTOPSIG(status) == (SIGTRAP | 0x80) ? 0 : WSTOPSIG(status);
        return true;
    }

    // Waits for `count` answers, untraced.
    void AwaitWrites(int count) {
        int n = 0;
        for (int got = 0; got < count && read(_ack, &n, sizeof n) == sizeof n; ++got) Answer(n);
    }

    // The number of the last write that returned before the kill.
    int Kill() {
        kill(_child, SIGKILL);
        int status = 0;
        waitpid(_child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        int n = 0;
        while (read(_ack, &n, sizeof n) == sizeof n) Answer(n);
        close(_ack);
        return _last;
    }
    // The last write a returned checkpoint covered, -1 when none returned.
    int lastCheckpoint() const { return _lastCheckpoint; }

private:
    pid_t _child = -1;
    int _ack = -1;
    void Answer(int n) {
        if (n >= 0)
            _last = n;
        else
            _lastCheckpoint = -1 - n;
    }

    int _last = -1;
    int _lastCheckpoint = -1;
    int _signal = 0;
    bool _traced = false;
};

class PrefsStoreKill : public ::testing::Test {
protected:
    // Kills stop the process, not the machine, so what the kernel holds counts as
    // written: a folder in memory gives the same answers without waiting for a disk.
    PrefsStoreKill() {
        std::string base = fs::exists("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
        std::string pattern = base + "/dunmere-kill-XXXXXX";
        _folder = ::mkdtemp(pattern.data()) ? pattern : testing_support::FreshDir("kill").string();
        _path = _folder + "/prefs.db";
        Debug::SetConsoleEcho(false);
    }
    ~PrefsStoreKill() override {
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
    }

    // Each database whole, and nothing taken for damage.
    void ExpectWholeDatabases() {
        for (const auto& entry : fs::directory_iterator(_folder)) {
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << "taken for damage: " << name;
            if (name == "prefs.db" || name == "prefs.db.last-good") {
                EXPECT_EQ(IntegrityOf(entry.path().string()), "ok") << name;
            }
        }
    }

    std::string _folder;
    std::string _path;
};

TEST_F(PrefsStoreKill, EveryDatabaseIsWholeAndNoReturnedWriteIsLost) {
    std::mt19937 seeded(20240518);
    std::vector<int> latest(kSlots, -1);  // per slot, the last write known to have returned
    int latestRun = -1;                   // the last best run known to have been stored
    int next = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        const int moment = std::uniform_int_distribution<int>(1, kStopsOfThreeStarts)(seeded);
        TracedWriter writer(_path, next);
        if (writer.traced()) {
            for (int stop = 0; stop < moment && writer.Step(); ++stop) {
            }
        } else {
            writer.AwaitWrites(moment % (3 * kWritesPerStart + 1));
            volatile int steps = 0;
            while (steps < moment * 1000) steps = steps + 1;
        }
        const int last = writer.Kill();
        for (int n = next; n <= last; ++n) latest[n % kSlots] = n;
        if (last >= next) latestRun = last;

        ExpectWholeDatabases();
        if (writer.lastCheckpoint() >= 0) {
            EXPECT_GE(CountIn(_path + ".last-good"), writer.lastCheckpoint());
        }
        LogCapture log;
        std::unique_ptr<PrefsStore> store = PrefsStore::OpenFile(_path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(log.ErrorCount(), 0);
        if (last >= 0) {
            EXPECT_GE(store->GetInt("count", -1), last);
        }
        for (int s = 0; s < kSlots; ++s) {
            if (latest[s] >= 0) {
                EXPECT_GE(std::stoi(store->GetString(Slot(s), "-1")), latest[s]) << Slot(s);
            }
        }
        // The best run is whole, and no older than the last one whose write returned.
        const int run = BestRunNumber(store->GetRun("L01S01"));
        EXPECT_NE(run, -2) << "a torn best run";
        EXPECT_GE(run, latestRun) << "a best run whose write had returned is lost";
        // A write that landed without its answer counts too: the next writer goes on after it.
        next = std::max(last, store->GetInt("count", -1)) + 1;
    }
}

// The one whole copy is there between any two system calls of a start or a
// checkpoint, the moments its old copy gives way to the new one included.
TEST_F(PrefsStoreKill, ALastGoodCopyIsThereAtEveryStopOfAStartOrACheckpoint) {
    PrefsStore::OpenFile(_path)->SetInt("count", 0);
    TracedWriter writer(_path, 1);
    if (!writer.traced()) {
        writer.Kill();
        GTEST_SKIP() << "this system does not let a test trace its child";
    }
    int stops = 0;
    for (; stops < kStopsOfThreeStarts && writer.Step(); ++stops) {
        ASSERT_EQ(IntegrityOf(_path + ".last-good"), "ok") << "at stop " << stops;
    }
    EXPECT_EQ(stops, kStopsOfThreeStarts);
    writer.Kill();
    ExpectWholeDatabases();
}

}  // namespace
}  // namespace engine
