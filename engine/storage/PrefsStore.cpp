#include "engine/storage/PrefsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/PrefsFileLock.h"
#include "engine/storage/detail/PageStorage.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCreatePrefs =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "value) WITHOUT ROWID";
constexpr const char* kCreateEvents =
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, kind TEXT NOT NULL, "
    "data TEXT NOT NULL)";
constexpr const char* kCreateRuns =
    "CREATE TABLE IF NOT EXISTS runs(level TEXT PRIMARY KEY NOT NULL, data TEXT NOT NULL) "
    "WITHOUT ROWID";
constexpr const char* kSelectRun = "SELECT data FROM runs WHERE level = ?1";
constexpr const char* kUpsertRun =
    "INSERT INTO runs(level, data) VALUES(?1, ?2) "
    "ON CONFLICT(level) DO UPDATE SET data = excluded.data";
constexpr const char* kSelectRunLevels = "SELECT level FROM runs ORDER BY level";
constexpr const char* kSelect = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs ORDER BY key";
constexpr const char* kInsertEvent = "INSERT INTO events(kind, data) VALUES(?1, ?2)";
constexpr const char* kSelectEvents = "SELECT kind, data FROM events ORDER BY id";

const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

#ifdef __EMSCRIPTEN__
// A page's file system has no shared memory for the write-ahead log's index; a
// rollback journal is as safe there, since the page stores whole files.
constexpr const char* kJournalMode = "PRAGMA journal_mode=DELETE";
constexpr const char* kJournalModeName = "delete";
#else
constexpr const char* kJournalMode = "PRAGMA journal_mode=WAL";
constexpr const char* kJournalModeName = "wal";
#endif

bool IsCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    // The caller's string outlives the step that reads it, so SQLite need not copy it.
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// Runs a statement to the end and keeps its first result cell; pragmas report through it.
int RunStatement(sqlite3* db, const char* sql, std::string* firstCell = nullptr) {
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

// Closes the handle even when opening failed, as SQLite still hands one back.
void CloseDatabase(sqlite3*& db) {
    if (db != nullptr) sqlite3_close_v2(db);
    db = nullptr;
}

bool OpenDatabase(const std::string& path, sqlite3*& db, std::string& failure) {
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 2000);
        return true;
    }
    failure = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    CloseDatabase(db);
    return false;
}

// A file that is not a database only shows it at the first statement, so the check reads it
// all. A failed verdict counts as corruption; other errors (I/O, locks) are reported as they are.
int QuickCheck(sqlite3* db, std::string& failure) {
    std::string verdict;
    int rc = RunStatement(db, "PRAGMA quick_check", &verdict);
    if (rc != SQLITE_OK) {
        failure = sqlite3_errstr(rc);
        return rc;
    }
    if (verdict != "ok") {
        failure = "integrity check failed: " + verdict;
        return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
}

bool CopyDatabase(sqlite3* from, sqlite3* to, std::string& failure) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (backup == nullptr) {
        failure = sqlite3_errmsg(to);
        return false;
    }
    int rc = sqlite3_backup_step(backup, -1);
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
    for (const char* suffix : kCompanions) fs::remove(path + suffix, ignored);
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

std::string AsideName(const std::string& path) {
    std::string base = path + ".corrupt-" + Timestamp();
    std::string name = base;
    std::error_code ignored;
    for (int counter = 2; fs::exists(name, ignored); ++counter) {
        name = base + "-" + std::to_string(counter);
    }
    return name;
}

// The journal companions go with the file: a stale WAL would be replayed onto a new database.
bool MoveAside(const std::string& path, const std::string& aside, std::string& failure) {
    std::error_code error;
    fs::rename(path, aside, error);
    if (error) {
        failure = error.message();
        return false;
    }
    for (const char* suffix : kCompanions) {
        std::error_code ignored;
        if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, aside + suffix, ignored);
    }
    return true;
}

bool OpenReadOnly(const std::string& path, sqlite3*& db, std::string& failure) {
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) return true;
    failure = db != nullptr ? sqlite3_errmsg(db) : "cannot open";
    CloseDatabase(db);
    return false;
}

// What a database that passed its check holds. Ours has a prefs table (and maybe an
// events table) of our columns; Empty has no tables at all; anything else is Foreign.
enum class Contents { Ours, Empty, Foreign };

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

bool RestoreLastGood(const std::string& path) {
    std::string lastGood = path + ".last-good";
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
    restored =
        restored && OpenDatabase(path, target, failure) && CopyDatabase(source, target, failure);
    CloseDatabase(target);
    CloseDatabase(source);
    if (!restored) {
        Debug::Log("Last good preferences copy " + Quoted(lastGood) + " is unusable (" + failure +
                   "); starting with default preferences");
        RemoveWithCompanions(path);
    }
    return restored;
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    std::string failure;
    if (store->Open(":memory:", failure) != OpenResult::Empty || !store->PrepareStatements(failure))
        Debug::LogError("Could not open in-memory preferences: " + failure);
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::OpenFile(const std::string& path) {
    const std::string fallback = "; using in-memory preferences for this session";
    if (path.empty()) {
        Debug::LogError("Could not open preferences file: no path given" + fallback);
        return OpenInMemory();
    }
    std::error_code error;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, error);
    if (error) {
        Debug::LogError("Could not create the folder for preferences file " + Quoted(path) + ": " +
                        error.message() + fallback);
        return OpenInMemory();
    }

    std::unique_ptr<PrefsStore> store(new PrefsStore());
    std::string holder;
    // Unavailable leaves the file unguarded; the database says itself whether it can be used.
    if (PrefsFileLock::Take(path, store->_lock, holder) == PrefsFileLock::Result::InUse) {
        Debug::LogError("Preferences file " + Quoted(path) + " is in use by " + holder +
                        "; one game at a time can use it");
        return nullptr;
    }
    const bool existed = fs::exists(path, error);
    std::string failure;
    OpenResult result = store->Open(path, failure);
    std::string damage;
    if (result == OpenResult::Corrupt) damage = "is corrupt (" + failure + ")";
    if (result == OpenResult::Foreign) damage = "is not a preferences database (" + failure + ")";
    // Taken as new, an empty file where a database was would overwrite its last good copy.
    if (result == OpenResult::Empty && existed && fs::exists(path + ".last-good", error))
        damage = "is empty, though its last good copy shows it held preferences";
    if (!damage.empty()) {
        if (!store->SetAsideDamaged(path, damage)) return OpenInMemory();
        result = store->Open(path, failure);
    }
    if ((result != OpenResult::Ok && result != OpenResult::Empty) ||
        !store->PrepareStatements(failure)) {
        Debug::LogError("Could not open preferences file " + Quoted(path) + ": " + failure +
                        fallback);
        return OpenInMemory();
    }
    store->_path = path;
    store->SaveLastGoodCopy();
    return store;
}

bool PrefsStore::SetAsideDamaged(const std::string& path, const std::string& damage) {
    Close();
    const std::string what = "Preferences file " + Quoted(path) + " " + damage;
    std::string aside = AsideName(path);
    std::string moveFailure;
    if (!MoveAside(path, aside, moveFailure)) {
        Debug::LogError(what + " and could not be moved aside: " + moveFailure +
                        "; using in-memory preferences for this session");
        return false;
    }
    Debug::LogError(what + "; moved it aside to " + Quoted(aside));
    if (RestoreLastGood(path))
        Debug::Log("Restored preferences from last good copy " + Quoted(path + ".last-good"));
    return true;
}

PrefsStore::~PrefsStore() {
    Close();
}

// Checks and sorts what the file holds, reading only: a file that turns out not to
// be ours is set aside as it was found.
PrefsStore::OpenResult PrefsStore::Open(const std::string& location, std::string& failure) {
    Close();
    if (!OpenDatabase(location, _db, failure)) return OpenResult::Failed;
    _inMemory = location == ":memory:";
    int rc = _inMemory ? SQLITE_OK : QuickCheck(_db, failure);
    Contents contents = Contents::Empty;
    std::string tables;
    if (rc == SQLITE_OK && (rc = Classify(_db, contents, tables)) != SQLITE_OK)
        failure = sqlite3_errstr(rc);
    if (rc != SQLITE_OK) return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
    if (contents == Contents::Foreign) {
        failure = "a database of other tables: " + tables;
        return OpenResult::Foreign;
    }
    return contents == Contents::Empty ? OpenResult::Empty : OpenResult::Ok;
}

bool PrefsStore::PrepareStatements(std::string& failure) {
    std::string mode;
    int rc = _inMemory ? SQLITE_OK : RunStatement(_db, kJournalMode, &mode);
    if (rc == SQLITE_OK && !_inMemory && mode != kJournalModeName) {
        failure = std::string("could not switch to journal mode '") + kJournalModeName +
                  "' (it is '" + mode + "')";
        return false;
    }
    // Every write must reach the disk before the call returns; FULL also syncs the WAL.
    if (rc == SQLITE_OK) rc = RunStatement(_db, "PRAGMA synchronous=FULL");
    if (rc != SQLITE_OK) {
        failure = sqlite3_errstr(rc);
        return false;
    }
    for (const char* sql : {kCreatePrefs, kCreateEvents, kCreateRuns}) {
        if ((rc = RunStatement(_db, sql)) != SQLITE_OK) {
            failure = sqlite3_errstr(rc);
            return false;
        }
    }
    struct Entry {
        const char* sql;
        sqlite3_stmt** stmt;
    };
    const Entry entries[] = {{kSelect, &_select},
                             {kUpsert, &_upsert},
                             {kSelectAll, &_selectAll},
                             {kInsertEvent, &_insertEvent},
                             {kSelectEvents, &_selectEvents},
                             {kSelectRun, &_selectRun},
                             {kUpsertRun, &_upsertRun},
                             {kSelectRunLevels, &_selectRunLevels}};
    for (const Entry& entry : entries) {
        if (sqlite3_prepare_v3(_db, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, entry.stmt,
                               nullptr) != SQLITE_OK) {
            failure = sqlite3_errmsg(_db);
            return false;
        }
    }
    return true;
}

void PrefsStore::Close() {
    for (sqlite3_stmt** stmt : {&_select, &_upsert, &_selectAll, &_insertEvent, &_selectEvents,
                                &_selectRun, &_upsertRun, &_selectRunLevels}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    CloseDatabase(_db);
}

// Written beside the database and renamed over the old copy in one step, so at
// every moment one whole copy is there. The copy keeps a plain journal: it is
// never written again, and a WAL beside it could be replayed onto another copy.
void PrefsStore::SaveLastGoodCopy() {
    const std::string lastGood = _path + ".last-good";
    const std::string temporary = lastGood + ".tmp";
    RemoveWithCompanions(temporary);
    std::string failure;
    sqlite3* copy = nullptr;
    bool copied = OpenDatabase(temporary, copy, failure) && CopyDatabase(_db, copy, failure);
    if (copied && RunStatement(copy, "PRAGMA journal_mode=DELETE") != SQLITE_OK) {
        failure = sqlite3_errmsg(copy);
        copied = false;
    }
    CloseDatabase(copy);
    if (copied) {
        std::error_code error;
        for (const char* suffix : kCompanions) fs::remove(lastGood + suffix, error);
        fs::rename(temporary, lastGood, error);
        if (!error) {
            detail::TellPageFilesChanged();
            return;
        }
        failure = error.message();
    }
    RemoveWithCompanions(temporary);
    Debug::LogError("Could not save a last good copy of preferences file " + Quoted(_path) + ": " +
                    failure);
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(_mutex);
    if (_select == nullptr) return defaultValue;
    BindText(_select, 1, key);
    int result = defaultValue;
    int rc = sqlite3_step(_select);
    if (rc == SQLITE_ROW && sqlite3_column_int(_select, 0) == static_cast<int>(ValueType::Int)) {
        result = sqlite3_column_int(_select, 1);
    } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        LogStatementError("Could not read preference", key);
    }
    sqlite3_reset(_select);
    return result;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard lock(_mutex);
    if (_select == nullptr) return defaultValue;
    BindText(_select, 1, key);
    std::string result = defaultValue;
    int rc = sqlite3_step(_select);
    if (rc == SQLITE_ROW && sqlite3_column_int(_select, 0) == static_cast<int>(ValueType::String)) {
        result = ColumnText(_select, 1);
    } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        LogStatementError("Could not read preference", key);
    }
    sqlite3_reset(_select);
    return result;
}

bool PrefsStore::HasKey(const std::string& key) const {
    std::lock_guard lock(_mutex);
    if (_select == nullptr) return false;
    BindText(_select, 1, key);
    int rc = sqlite3_step(_select);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogStatementError("Could not read preference", key);
    sqlite3_reset(_select);
    return rc == SQLITE_ROW;
}

void PrefsStore::SetInt(const std::string& key, int value) {
    WriteValue(key, ValueType::Int, value);
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
    WriteValue(key, ValueType::String, value);
}

void PrefsStore::WriteValue(const std::string& key, ValueType type,
                            const std::variant<int, std::string>& value) {
    std::lock_guard lock(_mutex);
    if (_upsert == nullptr) return;
    BindText(_upsert, 1, key);
    sqlite3_bind_int(_upsert, 2, static_cast<int>(type));
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(_upsert, 3, *number);
    } else {
        BindText(_upsert, 3, std::get<std::string>(value));
    }
    if (sqlite3_step(_upsert) != SQLITE_DONE) LogStatementError("Could not save preference", key);
    sqlite3_reset(_upsert);
    if (!_inMemory) detail::TellPageFilesChanged();
}

std::vector<PrefsEntry> PrefsStore::AllEntries() const {
    std::lock_guard lock(_mutex);
    std::vector<PrefsEntry> entries;
    if (_selectAll == nullptr) return entries;
    int rc;
    while ((rc = sqlite3_step(_selectAll)) == SQLITE_ROW) {
        PrefsEntry entry{ColumnText(_selectAll, 0), 0};
        if (sqlite3_column_int(_selectAll, 1) == static_cast<int>(ValueType::Int)) {
            entry.value = sqlite3_column_int(_selectAll, 2);
        } else {
            entry.value = ColumnText(_selectAll, 2);
        }
        entries.push_back(std::move(entry));
    }
    if (rc != SQLITE_DONE) LogStatementError("Could not list preferences", "*");
    sqlite3_reset(_selectAll);
    return entries;
}

std::string PrefsStore::GetRun(const std::string& level) const {
    std::lock_guard lock(_mutex);
    if (_selectRun == nullptr) return {};
    BindText(_selectRun, 1, level);
    std::string data;
    int rc = sqlite3_step(_selectRun);
    if (rc == SQLITE_ROW)
        data = ColumnText(_selectRun, 0);
    else if (rc != SQLITE_DONE)
        LogStatementError("Could not read the stored run", level);
    sqlite3_reset(_selectRun);
    return data;
}

void PrefsStore::SetRun(const std::string& level, const std::string& data) {
    std::lock_guard lock(_mutex);
    if (_upsertRun == nullptr) return;
    BindText(_upsertRun, 1, level);
    BindText(_upsertRun, 2, data);
    if (sqlite3_step(_upsertRun) != SQLITE_DONE) LogStatementError("Could not store the run", level);
    sqlite3_reset(_upsertRun);
    if (!_inMemory) detail::TellPageFilesChanged();
}

std::vector<std::string> PrefsStore::RunLevels() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> levels;
    if (_selectRunLevels == nullptr) return levels;
    int rc;
    while ((rc = sqlite3_step(_selectRunLevels)) == SQLITE_ROW)
        levels.push_back(ColumnText(_selectRunLevels, 0));
    if (rc != SQLITE_DONE) LogStatementError("Could not list the stored runs", "*");
    sqlite3_reset(_selectRunLevels);
    return levels;
}

void PrefsStore::RecordEvent(const std::string& kind, const std::string& dataJson) {
    std::lock_guard lock(_mutex);
    if (_insertEvent == nullptr) return;
    BindText(_insertEvent, 1, kind);
    BindText(_insertEvent, 2, dataJson);
    if (sqlite3_step(_insertEvent) != SQLITE_DONE) {
        LogStatementError("Could not record usage event", kind);
    }
    sqlite3_reset(_insertEvent);
    if (!_inMemory) detail::TellPageFilesChanged();
}

std::vector<UsageEventRecord> PrefsStore::Events() const {
    std::lock_guard lock(_mutex);
    std::vector<UsageEventRecord> events;
    if (_selectEvents == nullptr) return events;
    int rc;
    while ((rc = sqlite3_step(_selectEvents)) == SQLITE_ROW) {
        events.push_back({ColumnText(_selectEvents, 0), ColumnText(_selectEvents, 1)});
    }
    if (rc != SQLITE_DONE) LogStatementError("Could not list usage events", "*");
    sqlite3_reset(_selectEvents);
    return events;
}

void PrefsStore::LogStatementError(const std::string& action, const std::string& key) const {
    std::string where = _path.empty() ? "in-memory preferences" : Quoted(_path);
    Debug::LogError(action + " '" + key + "' in " + where + ": " + sqlite3_errmsg(_db));
}

}  // namespace engine
