// Holds a preferences file for one running game, so that a second game started
// on the same file is refused instead of racing the first on its writes and on
// its last good copy. The lock is the kernel's: it ends with the process, however
// the process ends.
#pragma once

#include <memory>
#include <string>

namespace engine {

class PrefsFileLock {
public:
    enum class Result { Held, InUse, Unavailable };

    // Takes the lock beside `databasePath` ("prefs.db.lock"). Held: `out` holds it.
    // InUse: another process (or another store in this one) holds it; `detail` names it.
    // Unavailable: no lock file can be made there; `detail` says why.
    static Result Take(const std::string& databasePath, std::unique_ptr<PrefsFileLock>& out,
                       std::string& detail);

    ~PrefsFileLock();
    PrefsFileLock(const PrefsFileLock&) = delete;
    PrefsFileLock& operator=(const PrefsFileLock&) = delete;

private:
    explicit PrefsFileLock(int fd) : _fd(fd) {}
    int _fd;
};

}  // namespace engine
