#include "engine/storage/detail/LastGoodCopy.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/detail/PageStorage.h"
#include "engine/storage/detail/PrefsDatabase.h"

namespace engine::detail {
namespace {

namespace fs = std::filesystem;

// What a close leaves in the page cache a power loss can still take; the rename that
// follows must not land before the bytes it names.
bool SyncFile(const std::string& path, std::string& failure) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && fsync(fd) == 0;
    if (!synced) failure = "cannot sync " + Quoted(path) + ": " + std::strerror(errno);
    if (fd >= 0) close(fd);
    return synced;
}

// A rename is an entry in the folder, on disk only once the folder is synced. A page's
// file system keeps whole files, and a folder there cannot be opened to sync it.
void SyncFolder(const std::string& path) {
#ifndef __EMSCRIPTEN__
    std::string folder = fs::path(path).parent_path().string();
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
#else
    (void)path;
#endif
}

// The copy keeps a plain journal: it is never written again, and a WAL beside it could be
// replayed onto another copy. Full syncs make each of its commits durable as it returns.
bool WriteCheckedCopy(sqlite3* db, const std::string& temporary, std::string& failure) {
    sqlite3* copy = nullptr;
    bool copied = OpenDatabase(temporary, copy, failure);
    int rc = copied ? RunStatement(copy, "PRAGMA synchronous=FULL") : SQLITE_OK;
    copied = copied && rc == SQLITE_OK && CopyDatabase(db, copy, failure);
    if (copied && (rc = RunStatement(copy, "PRAGMA journal_mode=DELETE")) != SQLITE_OK)
        failure = sqlite3_errstr(rc);
    copied = copied && rc == SQLITE_OK && QuickCheck(copy, failure) == SQLITE_OK;
    if (rc != SQLITE_OK && failure.empty()) failure = sqlite3_errstr(rc);
    CloseDatabase(copy);
    return copied && SyncFile(temporary, failure);
}

}  // namespace

std::string LastGoodPath(const std::string& path) {
    return path + ".last-good";
}

bool RestoreLastGood(const std::string& path) {
    const std::string lastGood = LastGoodPath(path);
    std::error_code ignored;
    if (!fs::exists(lastGood, ignored)) return false;
    std::string failure;
    sqlite3* source = nullptr;
    sqlite3* target = nullptr;
    Contents contents = Contents::Foreign;
    std::string tables;
    bool restored = OpenReadOnly(lastGood, source, failure) &&
                    QuickCheck(source, failure) == SQLITE_OK &&
                    Classify(source, contents, tables) == SQLITE_OK;
    if (restored && contents != Contents::Ours) {
        failure = "it holds no preferences";
        restored = false;
    }
    restored = restored && OpenDatabase(path, target, failure) &&
               RunStatement(target, "PRAGMA synchronous=FULL") == SQLITE_OK &&
               CopyDatabase(source, target, failure);
    CloseDatabase(target);
    CloseDatabase(source);
    if (!restored) {
        Debug::Log("Last good preferences copy " + Quoted(lastGood) + " is unusable (" + failure +
                   "); starting with default preferences");
        RemoveWithCompanions(path);
    }
    return restored;
}

bool SaveLastGood(sqlite3* db, const std::string& path, std::string& failure) {
    const std::string lastGood = LastGoodPath(path);
    const std::string temporary = lastGood + ".tmp";
    RemoveWithCompanions(temporary);
    if (!WriteCheckedCopy(db, temporary, failure)) {
        RemoveWithCompanions(temporary);
        return false;
    }
    std::error_code error;
    for (const char* suffix : kPrefsCompanions) fs::remove(lastGood + suffix, error);
    fs::rename(temporary, lastGood, error);
    if (error) {
        failure = error.message();
        RemoveWithCompanions(temporary);
        return false;
    }
    SyncFolder(lastGood);
    TellPageFilesChanged();
    return true;
}

}  // namespace engine::detail
