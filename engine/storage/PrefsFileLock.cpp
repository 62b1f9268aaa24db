#include "engine/storage/PrefsFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <utility>

namespace engine {

namespace {

using FileId = std::pair<unsigned long long, unsigned long long>;  // device, inode

// The database files this process holds. A store here never opens and closes a second
// descriptor of a file another store here has open: closing any descriptor of a file drops
// every POSIX lock the process holds on it, SQLite's own included.
std::mutex gHeldMutex;
std::set<FileId> gHeld;

std::string ProcessName(const std::string& pid) {
    return pid.empty() ? "another running game" : "another running game (process " + pid + ")";
}

// The holder writes its process id into the lock file beside the name, so a refusal can name it.
std::string HolderOf(int fd) {
    char text[32] = {};
    ssize_t got = pread(fd, text, sizeof(text) - 1, 0);
    std::string pid = got > 0 ? std::string(text, static_cast<size_t>(got)) : std::string();
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return ProcessName(pid);
}

// Through another name there is no lock file to read: the kernel's list of locks names the
// process holding the file ("1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF").
std::string HolderOf(const FileId& id) {
    char device[64];
    std::snprintf(device, sizeof(device), "%02x:%02x:%llu", major(id.first), minor(id.first),
                  id.second);
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, advisory, mode, pid, where;
        if (fields >> number >> kind >> advisory >> mode >> pid >> where && kind == "FLOCK" &&
            where == device)
            return ProcessName(pid);
    }
    return ProcessName("");
}

// Without the id the lock holds all the same; only a refusal names no process.
bool WriteHolder(int fd) {
    const std::string pid = std::to_string(getpid()) + "\n";
    return ftruncate(fd, 0) == 0 &&
           pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
}

bool Held(const FileId& id) {
    std::lock_guard lock(gHeldMutex);
    return gHeld.count(id) > 0;
}

PrefsFileLock::Result TakeName(const std::string& databasePath, int& out, std::string& detail) {
    const std::string path = databasePath + ".lock";
    // Never removed: a lock file deleted while another process waits on it would
    // let two processes each hold a lock on a different file of one name.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        detail = "cannot make the lock file '" + path + "': " + std::strerror(errno);
        return PrefsFileLock::Result::Unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        detail = error == EWOULDBLOCK ? HolderOf(fd)
                                      : "cannot lock '" + path + "': " + std::strerror(error);
        close(fd);
        return error == EWOULDBLOCK ? PrefsFileLock::Result::InUse
                                    : PrefsFileLock::Result::Unavailable;
    }
    WriteHolder(fd);
    out = fd;
    return PrefsFileLock::Result::Held;
}

// A file that cannot be written is still locked: a lock needs only a descriptor.
PrefsFileLock::Result TakeFile(const std::string& path, int& out, FileId& id, std::string& detail) {
    struct stat named {};
    if (stat(path.c_str(), &named) == 0 && Held({named.st_dev, named.st_ino})) {
        detail = ProcessName(std::to_string(getpid()));
        return PrefsFileLock::Result::InUse;
    }
    // Non-blocking, so that a FIFO at the path cannot hold the game at its open.
    const int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
    if (fd < 0) fd = open(path.c_str(), O_RDONLY | flags);
    struct stat file {};
    if (fd < 0 || fstat(fd, &file) != 0 || !S_ISREG(file.st_mode)) {
        detail = "cannot lock '" + path +
                 "': " + (fd < 0 ? std::strerror(errno) : "it is not a regular file");
        if (fd >= 0) close(fd);
        return PrefsFileLock::Result::Unavailable;
    }
    id = {file.st_dev, file.st_ino};
    // Made in the moment since the look above, by another store here: only a race gets here.
    if (Held(id)) {
        detail = ProcessName(std::to_string(getpid()));
        close(fd);
        return PrefsFileLock::Result::InUse;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        detail = error == EWOULDBLOCK ? HolderOf(id)
                                      : "cannot lock '" + path + "': " + std::strerror(error);
        close(fd);
        return error == EWOULDBLOCK ? PrefsFileLock::Result::InUse
                                    : PrefsFileLock::Result::Unavailable;
    }
    std::lock_guard lock(gHeldMutex);
    gHeld.insert(id);
    out = fd;
    return PrefsFileLock::Result::Held;
}

}  // namespace

PrefsFileLock::PrefsFileLock(int nameFd, int fileFd, unsigned long long device,
                             unsigned long long inode)
    : _nameFd(nameFd), _fileFd(fileFd), _device(device), _inode(inode) {}

PrefsFileLock::Result PrefsFileLock::Take(const std::string& databasePath,
                                          std::unique_ptr<PrefsFileLock>& out,
                                          std::string& detail) {
    int nameFd = -1;
    const Result name = TakeName(databasePath, nameFd, detail);
    if (name == Result::InUse) return name;
    std::string fileDetail;
    int fileFd = -1;
    FileId id{0, 0};
    const Result file = TakeFile(databasePath, fileFd, id, fileDetail);
    if (file == Result::InUse) {
        if (nameFd >= 0) close(nameFd);
        detail = fileDetail;
        return file;
    }
    if (name == Result::Unavailable && file == Result::Unavailable) {
        detail += "; " + fileDetail;
        return Result::Unavailable;
    }
    out.reset(new PrefsFileLock(nameFd, fileFd, id.first, id.second));
    return Result::Held;
}

PrefsFileLock::Result PrefsFileLock::Cover(const std::string& databasePath, std::string& detail) {
    int fileFd = -1;
    FileId id{0, 0};
    const Result file = TakeFile(databasePath, fileFd, id, detail);
    if (file != Result::Held) return file;
    // The old descriptor is of the file set aside, which no database handle has open now.
    const int nameFd = _nameFd;
    _nameFd = -1;
    Release();
    _nameFd = nameFd;
    _fileFd = fileFd;
    _device = id.first;
    _inode = id.second;
    return file;
}

void PrefsFileLock::Release() {
    if (_fileFd >= 0) {
        close(_fileFd);
        std::lock_guard lock(gHeldMutex);
        gHeld.erase({_device, _inode});
    }
    if (_nameFd >= 0) close(_nameFd);
    _fileFd = _nameFd = -1;
}

PrefsFileLock::~PrefsFileLock() {
    Release();
}

}  // namespace engine
