// The SQLite steps the preferences store is made of: opening, checking, sorting
// and copying databases, and moving a damaged file aside with its journals.
#pragma once

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::detail {

// The files SQLite keeps beside a database; they belong to it wherever it goes.
extern const char* const kPrefsCompanions[3];

// What a database that passed its check holds. Ours has a prefs table (and maybe an
// events table) of our columns; Empty has no tables at all; anything else is Foreign.
enum class Contents { Ours, Empty, Foreign };

std::string Quoted(const std::string& path);
std::string ColumnText(sqlite3_stmt* stmt, int column);

bool IsCorruption(int rc);
// Errors that say the file cannot take a write (read-only, full, failing), not that it is damaged.
bool IsWriteFailure(int rc);

// Runs a statement to the end and keeps its first result cell; pragmas report through it.
int RunStatement(sqlite3* db, const char* sql, std::string* firstCell = nullptr);
bool OpenDatabase(const std::string& path, sqlite3*& db, std::string& failure);
// Reads only. Where the folder cannot take the journal's index either, the file is read as
// it stands, without what a journal left by a crash may still hold.
bool OpenReadOnly(const std::string& path, sqlite3*& db, std::string& failure);
// Closes the handle even when opening failed, as SQLite still hands one back.
void CloseDatabase(sqlite3*& db);

// A file that is not a database only shows it at the first statement, so the check reads
// it all. A failed verdict counts as corruption; other errors (I/O, locks) are as they are.
int QuickCheck(sqlite3* db, std::string& failure);
int Classify(sqlite3* db, Contents& contents, std::string& tables);
bool CopyDatabase(sqlite3* from, sqlite3* to, std::string& failure);

void RemoveWithCompanions(const std::string& path);
// "PATH.corrupt-YYYYMMDD-HHMMSS", with a counter when that is taken.
std::string AsideName(const std::string& path);
// The journal companions go with the file: a stale WAL would be replayed onto a new database.
bool MoveAside(const std::string& path, const std::string& aside, std::string& failure);

}  // namespace engine::detail
