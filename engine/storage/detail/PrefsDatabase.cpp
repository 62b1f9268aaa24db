/*
 * Wraps SQLite's C calls and the file moves around them in small steps that report failure by a
 * result code or by false, several also putting a text in `failure`. A handle is filled in by the
 * open functions through a reference and set back to null by CloseDatabase. Restoring a copy
 * chains the steps: open read-only, QuickCheck, Classify, then CopyDatabase into a fresh file. The
 * steps share no changing state, only the list of companion suffixes used when a database is
 * removed or moved.
 */
#include "engine/storage/detail/PrefsDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

namespace engine::detail {
namespace {

namespace fs = std::filesystem;

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

// Every byte but the unreserved ones and "/" percent-encoded, so no name can add a parameter.
std::string ImmutableUri(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    // The unsigned type keeps bytes above 127 from turning negative, which would break the shift
    // and index below. A space (0x20) becomes "%20", and the two UTF-8 bytes of "é" become
    // "%C3%A9".
    for (unsigned char c : path) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    // With immutable set, SQLite takes no locks and looks for no journal or WAL, so nothing has to
    // be created beside the file.
    return uri + "?immutable=1";
}

bool OpenWith(const std::string& name, int flags, sqlite3*& db, std::string& failure) {
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) == SQLITE_OK) {
        // Result codes from here on carry detail in their upper bits, which is why the code tests
        // below mask them first.
        sqlite3_extended_result_codes(db, 1);
        return true;
    }
    // The message belongs to the handle, so it is copied before the close.
    failure = db != nullptr ? sqlite3_errmsg(db) : "cannot open";
    CloseDatabase(db);
    return false;
}

}  // namespace

const char* const kPrefsCompanions[3] = {"-wal", "-shm", "-journal"};

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (text == nullptr) return {};
    // Taking the length from SQLite keeps text with a zero byte inside it whole. The byte count is
    // asked for after the text, since fetching the text may convert the value.
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

bool IsCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsWriteFailure(int rc) {
    // The low byte is the primary code: SQLITE_IOERR_WRITE is 778, and 778 & 0xff gives 10,
    // SQLITE_IOERR. Busy and locked are not in the list, so a passing lock does not count as a
    // write failure.
    int primary = rc & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_FULL || primary == SQLITE_IOERR ||
           primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

// Only the first statement in `sql` runs. `firstCell` stays as it was when no row comes back, and
// an error in the middle of stepping is returned after the statement is finalized.
int RunStatement(sqlite3* db, const char* sql, std::string* firstCell) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first && firstCell != nullptr) *firstCell = ColumnText(stmt, 0);
        first = false;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void CloseDatabase(sqlite3*& db) {
    if (db != nullptr) sqlite3_close_v2(db);
    db = nullptr;
}

bool OpenDatabase(const std::string& path, sqlite3*& db, std::string& failure) {
    if (!OpenWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db, failure)) return false;
    // A lock held by another connection is waited on for up to 2000 ms before a call gives
    // SQLITE_BUSY.
    sqlite3_busy_timeout(db, 2000);
    return true;
}

bool OpenReadOnly(const std::string& path, sqlite3*& db, std::string& failure) {
    if (!OpenWith(path, SQLITE_OPEN_READONLY, db, failure)) return false;
    // A write-ahead-log database needs its index beside it even to be read; opening alone
    // does not show whether it can be made, the first read does.
    if (RunStatement(db, "SELECT count(*) FROM sqlite_master") == SQLITE_OK) return true;
    // Any failed read leads here, damage included, and success of the second open does not prove
    // the file readable; a later QuickCheck tells.
    CloseDatabase(db);
    return OpenWith(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, db, failure);
}

int QuickCheck(sqlite3* db, std::string& failure) {
    std::string verdict;
    int rc = RunStatement(db, "PRAGMA quick_check", &verdict);
    if (rc != SQLITE_OK) {
        failure = sqlite3_errstr(rc);
        return rc;
    }
    // Only the first row is kept: "ok", or the first problem found. No row at all leaves the
    // verdict empty and also counts as corruption.
    if (verdict != "ok") {
        failure = "integrity check failed: " + verdict;
        return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
}

// Names are appended to `tables`, as in "events, prefs", so it should come in empty. On an error
// code `contents` is left unset. Extra tables beside a fitting prefs table do not make a database
// Foreign, but an events or runs table lacking one of the named columns does.
int Classify(sqlite3* db, Contents& contents, std::string& tables) {
    sqlite3_stmt* stmt = nullptr;
    int rc =
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
                           -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    std::vector<std::string> names;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) names.push_back(ColumnText(stmt, 0));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return rc;
    for (const std::string& name : names) tables += (tables.empty() ? "" : ", ") + name;
    auto has = [&](const char* name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    // Preparing a query of every column is how SQLite tells whether they are all there.
    auto readable = [&](const char* sql) { return RunStatement(db, sql) == SQLITE_OK; };
    if (names.empty())
        contents = Contents::Empty;
    else if (has("prefs") && readable("SELECT key, type, value FROM prefs LIMIT 0") &&
             (!has("events") || readable("SELECT id, kind, data FROM events LIMIT 0")) &&
             (!has("runs") || readable("SELECT level, data FROM runs LIMIT 0")))
        contents = Contents::Ours;
    else
        contents = Contents::Foreign;
    return SQLITE_OK;
}

bool CopyDatabase(sqlite3* from, sqlite3* to, std::string& failure) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (backup == nullptr) {
        failure = sqlite3_errmsg(to);
        return false;
    }
    // -1 copies all pages in one step, replacing whatever `to` held. Busy or locked is not retried
    // and ends as a failure.
    int rc = sqlite3_backup_step(backup, -1);
    // Needed after a failed step too: it frees the backup and rolls back a partial copy.
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        failure = sqlite3_errstr(rc);
        return false;
    }
    return true;
}

void RemoveWithCompanions(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
    for (const char* suffix : kPrefsCompanions) fs::remove(path + suffix, ignored);
}

std::string AsideName(const std::string& path) {
    std::string base = path + ".corrupt-" + Timestamp();
    std::string name = base;
    std::error_code ignored;
    // The first clash gives "-2", the next "-3". A lookup that fails counts as a free name, so the
    // loop ends.
    for (int counter = 2; fs::exists(name, ignored); ++counter) {
        name = base + "-" + std::to_string(counter);
    }
    return name;
}

bool MoveAside(const std::string& path, const std::string& aside, std::string& failure) {
    std::error_code error;
    // The database goes first: if it cannot be moved, its companions stay beside it and nothing
    // has changed.
    fs::rename(path, aside, error);
    if (error) {
        failure = error.message();
        return false;
    }
    for (const char* suffix : kPrefsCompanions) {
        std::error_code ignored;
        // The suffix is put after the new name, because SQLite finds a journal by the database's
        // full name plus "-wal" or "-journal".
        if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, aside + suffix, ignored);
    }
    return true;
}

}  // namespace engine::detail
