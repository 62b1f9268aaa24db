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
    // Never returns null: when the file cannot be used the store lives in memory for the session.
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

    void RecordEvent(const std::string& kind, const std::string& dataJson);
    std::vector<UsageEventRecord> Events() const;

    // Empty when the store lives in memory (by request or as a fallback).
    const std::string& path() const { return _path; }
    bool isInMemory() const { return _path.empty(); }

private:
    enum class ValueType { Int = 1, String = 2 };
    enum class OpenResult { Ok, Corrupt, Failed };

    PrefsStore() = default;

    OpenResult Open(const std::string& location, std::string& failure);
    bool PrepareStatements(std::string& failure);
    void Close();
    void SaveLastGoodCopy();
    void WriteValue(const std::string& key, ValueType type,
                    const std::variant<int, std::string>& value);
    void LogStatementError(const std::string& action, const std::string& key) const;

    std::string _path;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _selectAll = nullptr;
    sqlite3_stmt* _insertEvent = nullptr;
    sqlite3_stmt* _selectEvents = nullptr;
    mutable std::mutex _mutex;
};

}  // namespace engine
