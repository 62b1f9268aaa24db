// Holds a preferences file for one running game, so that a second game started
// on the same file, by its name or any other (a symbolic or a hard link), is
// refused instead of racing the first on its writes and on its last good copy.
// The locks are the kernel's: they end with the process, however it ends.
#pragma once

#include <memory>
#include <string>

namespace engine {

class PrefsFileLock {
public:
    enum class Result { Held, InUse, Unavailable };

    // Locks the database file itself, which every name of it shares, and a lock file beside
    // the name ("prefs.db.lock", which names the holder and covers the name while the file
    // behind it is replaced). Held: `out` holds them. InUse: another process (or another
    // store in this one) holds one; `detail` names it. Unavailable: neither can be had
    // (a folder that cannot be written and no file yet); `detail` says why.
    static Result Take(const std::string& databasePath, std::unique_ptr<PrefsFileLock>& out,
                       std::string& detail);

    // After the file at the path was replaced (a damaged one set aside), locks the new one.
    Result Cover(const std::string& databasePath, std::string& detail);

    ~PrefsFileLock();
    PrefsFileLock(const PrefsFileLock&) = delete;
    PrefsFileLock& operator=(const PrefsFileLock&) = delete;

private:
    PrefsFileLock(int nameFd, int fileFd, unsigned long long device, unsigned long long inode);
    void Release();

    int _nameFd;
    int _fileFd;
    unsigned long long _device;
    unsigned long long _inode;
};

}  // namespace engine
