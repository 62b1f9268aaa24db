#include "engine/storage/PrefsFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// The holder writes its process id into the lock file, so a refusal can name it.
std::string HolderOf(int fd) {
    char text[32] = {};
    ssize_t got = pread(fd, text, sizeof(text) - 1, 0);
    std::string pid = got > 0 ? std::string(text, static_cast<size_t>(got)) : std::string();
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid.empty() ? "another running game" : "another running game (process " + pid + ")";
}

// Without the id the lock holds all the same; only a refusal names no process.
bool WriteHolder(int fd) {
    const std::string pid = std::to_string(getpid()) + "\n";
    return ftruncate(fd, 0) == 0 &&
           pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
}

}  // namespace

PrefsFileLock::Result PrefsFileLock::Take(const std::string& databasePath,
                                          std::unique_ptr<PrefsFileLock>& out,
                                          std::string& detail) {
    const std::string path = databasePath + ".lock";
    // Never removed: a lock file deleted while another process waits on it would
    // let two processes each hold a lock on a different file of one name.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        detail = "cannot make the lock file '" + path + "': " + std::strerror(errno);
        return Result::Unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            detail = HolderOf(fd);
            close(fd);
            return Result::InUse;
        }
        detail = "cannot lock '" + path + "': " + std::strerror(error);
        close(fd);
        return Result::Unavailable;
    }
    WriteHolder(fd);
    out.reset(new PrefsFileLock(fd));
    return Result::Held;
}

PrefsFileLock::~PrefsFileLock() {
    close(_fd);
}

}  // namespace engine
