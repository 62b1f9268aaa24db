// The last good copy beside a preferences file ("prefs.db.last-good"), what a
// damaged file is restored from. It is only ever replaced whole (written beside,
// synced, renamed over), so at every moment one whole copy is there.
#pragma once

#include <string>

struct sqlite3;

namespace engine::detail {

std::string LastGoodPath(const std::string& path);

// Puts the last good copy in place of the (moved aside) file at `path`; false, with an
// information line, when there is none or it is unusable, leaving no file at `path`.
bool RestoreLastGood(const std::string& path);

// Replaces the last good copy of the file at `path` with what `db` holds. The caller has
// checked `db`; the copy is checked again before it takes the old one's place.
bool SaveLastGood(sqlite3* db, const std::string& path, std::string& failure);

}  // namespace engine::detail
