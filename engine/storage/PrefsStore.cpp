/*
 * Keeps preferences, stored runs and usage events in one SQLite database, and plays on in memory
 * when its file cannot be used. OpenFile checks the path, takes the file lock and hands over to
 * OpenLocked, where Open sorts what is there without changing it and PrepareStatements then sets
 * the journal mode, makes the tables and prepares the statements. A damaged or foreign file is
 * moved aside and its last good copy restored; one that cannot be written is read into memory.
 * Readers and writers share the connection and its prepared statements under _mutex, which the
 * private helpers they call do not take themselves. Close must run before the connection is
 * replaced.
 */
#include "engine/storage/PrefsStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/PrefsFileLock.h"
#include "engine/storage/detail/LastGoodCopy.h"
#include "engine/storage/detail/PageStorage.h"
#include "engine/storage/detail/PrefsDatabase.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using detail::Quoted;

// `value` has no declared type, so SQLite keeps an integer or a text just as it was bound. `type`
// holds the number of a ValueType, so renumbering that enum would make existing files read
// wrongly.
constexpr const char* kCreatePrefs =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "value) WITHOUT ROWID";
// SQLite assigns the id on insert, one above the largest in the table, so ordering by id lists
// events as they were recorded.
constexpr const char* kCreateEvents =
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, kind TEXT NOT NULL, "
    "data TEXT NOT NULL)";
constexpr const char* kCreateRuns =
    "CREATE TABLE IF NOT EXISTS runs(level TEXT PRIMARY KEY NOT NULL, data TEXT NOT NULL) "
    "WITHOUT ROWID";
constexpr const char* kSelectRun = "SELECT data FROM runs WHERE level = ?1";
// One row is kept for each level: storing a second run for the same level replaces the first one's
// data.
constexpr const char* kUpsertRun =
    "INSERT INTO runs(level, data) VALUES(?1, ?2) "
    "ON CONFLICT(level) DO UPDATE SET data = excluded.data";
constexpr const char* kSelectRunLevels = "SELECT level FROM runs ORDER BY level";
constexpr const char* kSelect = "SELECT type, value FROM prefs WHERE key = ?1";
// The type is replaced along with the value, so SetInt on a key that held a string turns it into
// an integer preference.
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs ORDER BY key";
constexpr const char* kInsertEvent = "INSERT INTO events(kind, data) VALUES(?1, ?2)";
constexpr const char* kSelectEvents = "SELECT kind, data FROM events ORDER BY id";

#ifdef __EMSCRIPTEN__
// A page's file system has no shared memory for the write-ahead log's index; a
// rollback journal is as safe there, since the page stores whole files.
constexpr const char* kJournalMode = "PRAGMA journal_mode=DELETE";
constexpr const char* kJournalModeName = "delete";
#else
constexpr const char* kJournalMode = "PRAGMA journal_mode=WAL";
// Compared exactly with the mode SQLite answers with, so it must be spelled in lower case as
// SQLite spells it.
constexpr const char* kJournalModeName = "wal";
#endif

constexpr const char* kInMemoryFallback = "; using in-memory preferences for this session";
constexpr const char* kNotSaved = "progress will not be saved this session";

// sqlite3_reset keeps bindings, so after a call returns the statement still points at a string
// that may be gone. Each use must therefore bind its texts again before it steps.
void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    // The caller's string outlives the step that reads it, so SQLite need not copy it.
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

// A new in-memory database must come out as Empty; any other result is an error. The store is
// returned even then, and a method whose statement is null gives its default or does nothing.
std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    std::string failure;
    if (store->Open(":memory:", failure) != OpenResult::Empty || !store->PrepareStatements(failure))
        Debug::LogError("Could not open in-memory preferences: " + failure);
    return store;
}

// Null comes back only when the file is in use by another holder. Other troubles give a store that
// works in memory, so a caller has to tell a null from a store that cannot save.
std::unique_ptr<PrefsStore> PrefsStore::OpenFile(const std::string& path) {
    if (path.empty()) {
        Debug::LogError(std::string("Could not open preferences file: no path given") +
                        kInMemoryFallback);
        return OpenInMemory();
    }
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    bool existed = false;
    // This has to come before the lock is taken, because taking it creates a missing file and
    // `existed` would then be true for a first run.
    if (!FileCanBeAt(path, existed)) {
        store->StartInMemory();
        return store;
    }
    std::string holder;
    // Unavailable leaves the file unguarded; the database says itself whether it can be used.
    if (PrefsFileLock::Take(path, store->_lock, holder) != PrefsFileLock::Result::InUse &&
        store->OpenLocked(path, existed, holder))
        return store;
    Debug::LogError("Preferences file " + Quoted(path) + " is in use by " + holder +
                    "; one game at a time can use it");
    return nullptr;
}

// False means the path can never hold the database, because its folder cannot be made or something
// other than a regular file is there. `existed` is set only once the folder is known to be there.
bool PrefsStore::FileCanBeAt(const std::string& path, bool& existed) {
    std::error_code error;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, error);
    if (error) {
        Debug::LogError("Could not create the folder for preferences file " + Quoted(path) + ": " +
                        error.message() + kInMemoryFallback);
        return false;
    }
    // Before the lock, which makes the file: whether one was there tells an emptied
    // database from a new one.
    const fs::file_status status = fs::status(path, error);
    existed = fs::exists(status);
    if (existed && !fs::is_regular_file(status)) {
        Debug::LogError("Could not open preferences file " + Quoted(path) +
                        ": it is not a regular file" + kInMemoryFallback);
        return false;
    }
    return true;
}

// False only when another holder has the file that took a damaged one's place, with `holder`
// naming it. Every other outcome is true, whether the store ended up on the file or in memory.
bool PrefsStore::OpenLocked(const std::string& path, bool existed, std::string& holder) {
    std::string failure;
    OpenResult result = Open(path, failure);
    // Only a file judged corrupt, foreign or wrongly empty gets a damage text and is moved. A
    // Failed result, such as a file that could not be opened, leaves it in place and falls through
    // to ReadIntoMemory.
    std::string damage;
    if (result == OpenResult::Corrupt) damage = "is corrupt (" + failure + ")";
    if (result == OpenResult::Foreign) damage = "is not a preferences database (" + failure + ")";
    // Taken as new, an empty file where a database was would overwrite its last good copy.
    std::error_code error;
    if (result == OpenResult::Empty && existed && fs::exists(detail::LastGoodPath(path), error))
        damage = "is empty, though its last good copy shows it held preferences";
    if (!damage.empty()) {
        if (!SetAsideDamaged(path, damage)) {
            StartInMemory();
            return true;
        }
        // The path now holds the restored copy or no old file at all, so it is judged afresh. The
        // file lock taken earlier belongs to the file moved aside, so Cover moves it to the new
        // one. An Unavailable answer is let pass, as it is in OpenFile.
        result = Open(path, failure);
        if (_lock && _lock->Cover(path, holder) == PrefsFileLock::Result::InUse) return false;
    }
    const bool usable = result == OpenResult::Ok || result == OpenResult::Empty;
    // SQLite opens a file it may not write for reading alone, and says so only at a write.
    if (usable && sqlite3_db_readonly(_db, "main") == 1) {
        failure = "it is read-only";
    } else if (usable && PrepareStatements(failure)) {
        // The path is set only once the file is in use, and before the copy, which is named after
        // it. The copy is taken here because the contents have just passed the check in Open.
        _path = path;
        SaveLastGoodCopy();
        return true;
    }
    ReadIntoMemory(path, failure);
    return true;
}

// Used when a file was asked for but cannot serve: unlike OpenInMemory, it marks the session as
// one that cannot save, so the game can tell the player.
void PrefsStore::StartInMemory() {
    _cannotSave = true;
    std::string failure;
    if (Open(":memory:", failure) != OpenResult::Empty || !PrepareStatements(failure))
        Debug::LogError("Could not open in-memory preferences: " + failure);
}

// True means the path was cleared, whether or not a last good copy could be restored. The caller
// must open the path again, since no database is open on return.
bool PrefsStore::SetAsideDamaged(const std::string& path, const std::string& damage) {
    // The handle must be gone before the move, or SQLite would go on using the file under its new
    // name.
    Close();
    const std::string what = "Preferences file " + Quoted(path) + " " + damage;
    std::string aside = detail::AsideName(path);
    std::string moveFailure;
    if (!detail::MoveAside(path, aside, moveFailure)) {
        Debug::LogError(what + " and could not be moved aside: " + moveFailure + kInMemoryFallback);
        return false;
    }
    Debug::LogError(what + "; moved it aside to " + Quoted(aside));
    if (detail::RestoreLastGood(path))
        Debug::Log("Restored preferences from last good copy " +
                   Quoted(detail::LastGoodPath(path)));
    return true;
}

// Read-only, the file is copied whole into memory at once: nothing this session does can
// reach it, and the player still finds what they had.
void PrefsStore::ReadIntoMemory(const std::string& path, const std::string& why) {
    Close();
    _cannotSave = true;
    sqlite3* source = nullptr;
    std::string failure;
    detail::Contents contents = detail::Contents::Foreign;
    std::string tables;
    // The steps stop at the first that fails, so `contents` is looked at only after Classify has
    // filled it in. An Empty database passes and gives an empty copy in memory.
    bool read = detail::OpenReadOnly(path, source, failure) &&
                detail::QuickCheck(source, failure) == SQLITE_OK &&
                detail::Classify(source, contents, tables) == SQLITE_OK;
    if (read && contents == detail::Contents::Foreign) {
        failure = "a database of other tables: " + tables;
        read = false;
    }
    read = read && UseInMemoryCopyOf(source, failure);
    detail::CloseDatabase(source);
    if (read) {
        Debug::LogError("Preferences file " + Quoted(path) + " cannot be written (" + why +
                        "); playing on with what it holds, in memory: " + kNotSaved);
        return;
    }
    // The second reason is added only when it says something new. With `why` "it is read-only" and
    // an empty `failure`, the message gives just that; with a different `failure`, "(reading it:
    // …)" follows it.
    Debug::LogError("Could not open preferences file " + Quoted(path) + ": " + why +
                    (failure.empty() || failure == why ? "" : " (reading it: " + failure + ")") +
                    kInMemoryFallback);
    StartInMemory();
}

// Moves a store whose file refused a write into memory, with what it held so far. If the copy
// itself fails, the old connection stays in use and _inMemory stays false, which WriteFailed reads
// as no retry.
void PrefsStore::KeepOnInMemory(const std::string& why) {
    _cannotSave = true;
    std::string failure;
    if (UseInMemoryCopyOf(_db, failure)) {
        Debug::LogError(why + "; playing on with what it holds, in memory: " + kNotSaved);
        return;
    }
    Debug::LogError(why + "; and it could not be kept in memory either (" + failure + ")");
}

// The copy is taken before the old handle closes, so `source` may be the store's own.
bool PrefsStore::UseInMemoryCopyOf(sqlite3* source, std::string& failure) {
    sqlite3* memory = nullptr;
    if (!detail::OpenDatabase(":memory:", memory, failure) ||
        !detail::CopyDatabase(source, memory, failure)) {
        detail::CloseDatabase(memory);
        return false;
    }
    // The copy is complete, so the old handle can go. _inMemory must be set before
    // PrepareStatements, which would otherwise ask for the file's journal mode and fail. The path
    // is cleared so that later errors speak of in-memory preferences.
    Close();
    _db = memory;
    _inMemory = true;
    _path.clear();
    return PrepareStatements(failure);
}

// The database is closed in the body, before the members are destroyed and the file lock with
// them, so another game cannot take the file while this handle is still open.
PrefsStore::~PrefsStore() {
    Close();
}

// Checks and sorts what the file holds, reading only: a file that turns out not to
// be ours is set aside as it was found.
PrefsStore::OpenResult PrefsStore::Open(const std::string& location, std::string& failure) {
    Close();
    if (!detail::OpenDatabase(location, _db, failure)) return OpenResult::Failed;
    _inMemory = location == ":memory:";
    // A database in memory has just been made, so there is nothing to check. For a file, a failed
    // check skips Classify and keeps the reason the check gave.
    int rc = _inMemory ? SQLITE_OK : detail::QuickCheck(_db, failure);
    detail::Contents contents = detail::Contents::Empty;
    std::string tables;
    if (rc == SQLITE_OK && (rc = detail::Classify(_db, contents, tables)) != SQLITE_OK)
        failure = sqlite3_errstr(rc);
    // The split decides the file's fate: Corrupt lets OpenLocked move it aside, while Failed, for
    // errors that do not show damage, leaves it where it is.
    if (rc != SQLITE_OK) return detail::IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
    if (contents == detail::Contents::Foreign) {
        failure = "a database of other tables: " + tables;
        return OpenResult::Foreign;
    }
    return contents == detail::Contents::Empty ? OpenResult::Empty : OpenResult::Ok;
}

bool PrefsStore::PrepareStatements(std::string& failure) {
    std::string mode;
    int rc = _inMemory ? SQLITE_OK : detail::RunStatement(_db, kJournalMode, &mode);
    // SQLite does not report an error when it cannot switch modes; it answers with the mode it
    // kept. Asked for "wal" and answering "delete", it would return SQLITE_OK, so the answer is
    // compared too.
    if (rc == SQLITE_OK && !_inMemory && mode != kJournalModeName) {
        failure = std::string("could not switch to journal mode '") + kJournalModeName +
                  "' (it is '" + mode + "')";
        return false;
    }
    // Every write must reach the disk before the call returns; FULL also syncs the WAL.
    if (rc == SQLITE_OK) rc = detail::RunStatement(_db, "PRAGMA synchronous=FULL");
    if (rc != SQLITE_OK) {
        failure = sqlite3_errstr(rc);
        return false;
    }
    // The tables have to exist before the statements below are prepared, since SQLite resolves
    // table names when it compiles them.
    for (const char* sql : {kCreatePrefs, kCreateEvents, kCreateRuns}) {
        if ((rc = detail::RunStatement(_db, sql)) != SQLITE_OK) {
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
    // A failure part of the way leaves the later statements null. The methods test their own
    // statement for that before using it, and Close finalizes those already made.
    for (const Entry& entry : entries) {
        if (sqlite3_prepare_v3(_db, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, entry.stmt,
                               nullptr) != SQLITE_OK) {
            failure = sqlite3_errmsg(_db);
            return false;
        }
    }
    return true;
}

// Statements are finalized before their connection closes, as SQLite requires. Finalizing null
// does nothing, so this may run on a store that never opened or is closed already. The file lock
// is left alone, so it still holds while a file is replaced.
void PrefsStore::Close() {
    for (sqlite3_stmt** stmt : {&_select, &_upsert, &_selectAll, &_insertEvent, &_selectEvents,
                                &_selectRun, &_upsertRun, &_selectRunLevels}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    detail::CloseDatabase(_db);
}

void PrefsStore::SaveLastGoodCopy() {
    std::string failure;
    if (detail::SaveLastGood(_db, _path, failure)) return;
    Debug::LogError("Could not save a last good copy of preferences file " + Quoted(_path) + ": " +
                    failure);
}

// The live database is checked first, so that a damaged one cannot overwrite the copy it would be
// restored from. A store in memory has no file to protect and does nothing.
void PrefsStore::Checkpoint() {
    std::lock_guard lock(_mutex);
    if (_inMemory || _db == nullptr) return;
    std::string failure;
    if (detail::QuickCheck(_db, failure) != SQLITE_OK) {
        Debug::LogError("Preferences file " + Quoted(_path) + " fails its check (" + failure +
                        "); its last good copy is kept as it was");
        return;
    }
    SaveLastGoodCopy();
}

// A key stored with the other type counts as absent: after SetString("a", "5"), GetInt("a", 7)
// gives 7. A failed read is logged and also gives the default.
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
    // Ends the read. A statement left on its row would keep a read transaction open on the
    // database.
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
        result = detail::ColumnText(_select, 1);
    } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        LogStatementError("Could not read preference", key);
    }
    sqlite3_reset(_select);
    return result;
}

// True for a value of either type, so GetInt can still return its default for a key that is
// reported here.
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
    // A write the file refuses is made again in memory, where the store goes on.
    for (bool retry = true; retry && _upsert != nullptr;) {
        BindText(_upsert, 1, key);
        sqlite3_bind_int(_upsert, 2, static_cast<int>(type));
        if (const int* number = std::get_if<int>(&value)) {
            sqlite3_bind_int(_upsert, 3, *number);
        } else {
            BindText(_upsert, 3, std::get<std::string>(value));
        }
        const int rc = sqlite3_step(_upsert);
        retry = rc != SQLITE_DONE && WriteFailed(rc, "Could not save preference", key);
        sqlite3_reset(_upsert);
    }
    // Tested after the loop, because a store that has just moved to memory has changed no file.
    if (!_inMemory) detail::TellPageFilesChanged();
}

// True tells the caller to make its write again, now in memory. The caller must hold _mutex and
// read its statement member afresh, because the old statements have been finalized by then.
bool PrefsStore::WriteFailed(int rc, const std::string& action, const std::string& key) {
    if (_inMemory || !detail::IsWriteFailure(rc)) {
        LogStatementError(action, key);
        return false;
    }
    sqlite3_stmt* statements[] = {_upsert, _insertEvent};
    // No write may still be under way on the connection when it is copied and closed. The message
    // below is built before KeepOnInMemory runs, while _path and _db still belong to the file.
    for (sqlite3_stmt* stmt : statements) sqlite3_reset(stmt);
    KeepOnInMemory(action + " '" + key + "' in " + Quoted(_path) + ": " + sqlite3_errmsg(_db));
    return _inMemory;
}

// Entries come in key order. If reading fails part of the way, the error is logged and the rows
// read so far are returned, so a short list is not proof that the rest is absent.
std::vector<PrefsEntry> PrefsStore::AllEntries() const {
    std::lock_guard lock(_mutex);
    std::vector<PrefsEntry> entries;
    if (_selectAll == nullptr) return entries;
    int rc;
    while ((rc = sqlite3_step(_selectAll)) == SQLITE_ROW) {
        PrefsEntry entry{detail::ColumnText(_selectAll, 0), 0};
        if (sqlite3_column_int(_selectAll, 1) == static_cast<int>(ValueType::Int)) {
            entry.value = sqlite3_column_int(_selectAll, 2);
        } else {
            entry.value = detail::ColumnText(_selectAll, 2);
        }
        entries.push_back(std::move(entry));
    }
    if (rc != SQLITE_DONE) LogStatementError("Could not list preferences", "*");
    sqlite3_reset(_selectAll);
    return entries;
}

// Empty when the level has no stored run, when the read fails and when no statement is ready, so a
// caller cannot tell these from a run stored as empty text.
std::string PrefsStore::GetRun(const std::string& level) const {
    std::lock_guard lock(_mutex);
    if (_selectRun == nullptr) return {};
    BindText(_selectRun, 1, level);
    std::string data;
    int rc = sqlite3_step(_selectRun);
    if (rc == SQLITE_ROW)
        data = detail::ColumnText(_selectRun, 0);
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
    if (sqlite3_step(_upsertRun) != SQLITE_DONE)
        LogStatementError("Could not store the run", level);
    sqlite3_reset(_upsertRun);
    if (!_inMemory) detail::TellPageFilesChanged();
}

std::vector<std::string> PrefsStore::RunLevels() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> levels;
    if (_selectRunLevels == nullptr) return levels;
    int rc;
    while ((rc = sqlite3_step(_selectRunLevels)) == SQLITE_ROW)
        levels.push_back(detail::ColumnText(_selectRunLevels, 0));
    if (rc != SQLITE_DONE) LogStatementError("Could not list the stored runs", "*");
    sqlite3_reset(_selectRunLevels);
    return levels;
}

void PrefsStore::RecordEvent(const std::string& kind, const std::string& dataJson) {
    std::lock_guard lock(_mutex);
    // The same single retry in memory as in WriteValue; the event the file refused is then added
    // to the copy.
    for (bool retry = true; retry && _insertEvent != nullptr;) {
        BindText(_insertEvent, 1, kind);
        BindText(_insertEvent, 2, dataJson);
        const int rc = sqlite3_step(_insertEvent);
        retry = rc != SQLITE_DONE && WriteFailed(rc, "Could not record usage event", kind);
        sqlite3_reset(_insertEvent);
    }
    if (!_inMemory) detail::TellPageFilesChanged();
}

// Oldest first. As in AllEntries, an error part of the way is logged and the events read before it
// are still returned.
std::vector<UsageEventRecord> PrefsStore::Events() const {
    std::lock_guard lock(_mutex);
    std::vector<UsageEventRecord> events;
    if (_selectEvents == nullptr) return events;
    int rc;
    while ((rc = sqlite3_step(_selectEvents)) == SQLITE_ROW) {
        events.push_back(
            {detail::ColumnText(_selectEvents, 0), detail::ColumnText(_selectEvents, 1)});
    }
    if (rc != SQLITE_DONE) LogStatementError("Could not list usage events", "*");
    sqlite3_reset(_selectEvents);
    return events;
}

// Call it right after the step that failed: sqlite3_errmsg tells of the latest call on the
// connection, so another SQLite call in between could replace the reason.
void PrefsStore::LogStatementError(const std::string& action, const std::string& key) const {
    std::string where = _path.empty() ? "in-memory preferences" : Quoted(_path);
    Debug::LogError(action + " '" + key + "' in " + where + ": " + sqlite3_errmsg(_db));
}

}  // namespace engine
