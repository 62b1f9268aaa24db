// Saved player preferences (ints and strings by key) and usage events, kept in one SQLite
// database so that every write is on disk before the call returns.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsFileLock;

struct PrefsEntry {
    std::string key;
    std::variant<int, std::string> value;
};

struct UsageEventRecord {
    std::string kind;
    std::string data;
};

class PrefsStore {
public:
    static std::unique_ptr<PrefsStore> OpenInMemory();
    // Null only when another store (another running game) holds the file, by any of
    // its names, with an error line saying so. Otherwise never null: a damaged file
    // (corrupt, not a database of ours, or empty where a last good copy shows a
    // database was) is moved aside and the last good copy restored; a file that
    // cannot be written (a read-only file or folder, a full disk) is read into memory
    // and never written; and when the file cannot be used at all the store lives in
    // memory for the session.
    static std::unique_ptr<PrefsStore> OpenFile(const std::string& path);

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    std::vector<PrefsEntry> AllEntries() const;

    // Recorded runs (replay files) by level, in a table of their own: a few kilobytes each,
    // written in one commit as durably as a preference.
    std::string GetRun(const std::string& level) const;  // empty: none stored
    void SetRun(const std::string& level, const std::string& data);
    std::vector<std::string> RunLevels() const;

    void RecordEvent(const std::string& kind, const std::string& dataJson);
    std::vector<UsageEventRecord> Events() const;

    // Makes what the file holds now its last good copy, once the file passes its check
    // (a failing one never replaces a good copy). A kill at any moment leaves the old
    // copy or the new one whole. Nothing to do for a store in memory.
    void Checkpoint();

    // Empty when the store lives in memory (by request or as a fallback).
    const std::string& path() const { return _path; }
    bool isInMemory() const { return _path.empty(); }
    // A file was asked for and cannot be written: what it held (if anything could be read)
    // is kept in memory with this session's writes, and none of them will be saved.
    bool cannotSave() const { return _cannotSave; }

private:
    enum class ValueType { Int = 1, String = 2 };
    // Empty: a database without tables, ours to fill. Foreign: it holds other tables.
    enum class OpenResult { Ok, Empty, Foreign, Corrupt, Failed };

    PrefsStore() = default;

    // Makes the folder and looks at what is there; false, with the error said, when no
    // database file can be at `path`.
    static bool FileCanBeAt(const std::string& path, bool& existed);
    // Opens the file once it is locked, setting aside what is damaged and reading into
    // memory what cannot be written; false only when the file that replaced a damaged
    // one is found in use (`holder`).
    bool OpenLocked(const std::string& path, bool existed, std::string& holder);
    // Empty, in memory, for a session that cannot save.
    void StartInMemory();
    OpenResult Open(const std::string& location, std::string& failure);
    // Turns on the write-ahead log and full syncs, creates the tables when they are
    // missing and prepares the statements: the first writes to the file.
    bool PrepareStatements(std::string& failure);
    // Moves a damaged file aside, reporting `damage` ("is corrupt (...)"), and puts
    // the last good copy in its place; false when it cannot be moved.
    bool SetAsideDamaged(const std::string& path, const std::string& damage);
    // For a file that cannot be written: what it holds, read into memory.
    void ReadIntoMemory(const std::string& path, const std::string& why);
    // Goes on in memory with what the open file holds, after a write it refused.
    void KeepOnInMemory(const std::string& why);
    bool UseInMemoryCopyOf(sqlite3* source, std::string& failure);
    void Close();
    void SaveLastGoodCopy();
    // Turns a failed write into going on in memory; true when the write should be retried.
    bool WriteFailed(int rc, const std::string& action, const std::string& key);
    void WriteValue(const std::string& key, ValueType type,
                    const std::variant<int, std::string>& value);
    void LogStatementError(const std::string& action, const std::string& key) const;

    std::string _path;
    std::unique_ptr<PrefsFileLock> _lock;
    bool _inMemory = false;
    bool _cannotSave = false;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _selectAll = nullptr;
    sqlite3_stmt* _insertEvent = nullptr;
    sqlite3_stmt* _selectEvents = nullptr;
    sqlite3_stmt* _selectRun = nullptr;
    sqlite3_stmt* _upsertRun = nullptr;
    sqlite3_stmt* _selectRunLevels = nullptr;
    mutable std::mutex _mutex;
};

}  // namespace engine
