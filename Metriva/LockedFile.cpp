#include "LockedFile.h"

#include "MetrivaLog.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace Metriva {
namespace {

constexpr mode_t ownerOnlyFile = 0600;
constexpr int truncateAttempts = 5;
constexpr auto truncateRetryDelay = std::chrono::milliseconds(100);

// Locks of the open file description: they also keep out another thread of this process.
bool lockFirstByte(int descriptor, short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 1;
    return ::fcntl(descriptor, F_OFD_SETLK, &range) == 0;
}

} // namespace

void LockedFile::setFailure(const char* format, int errorNumber) {
    failed = true;
    char text[256];
    std::snprintf(text, sizeof text, format, std::strerror(errorNumber));
    errorText = text;
}

bool LockedFile::openExclusive(const std::string& path) {
    close();
    const int opened = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (opened < 0) {
        const int errorNumber = errno;
        logWarn("*Open of file failed");
        setFailure("Atomic open failed: %s", errorNumber);
        return false;
    }
    struct stat status {};
    // A file that another holder took first (and so removed) is no longer ours to read.
    if (!lockFirstByte(opened, F_WRLCK) || ::fstat(opened, &status) != 0 || status.st_nlink == 0) {
        logWarn("Atomic open failed due to file locked");
        ::close(opened);
        return false;
    }
    ::unlink(path.c_str());
    descriptor = opened;
    locked = true;
    return true;
}

bool LockedFile::openForAppend(const std::string& path) {
    return openLocked(path, O_WRONLY | O_CREAT | O_APPEND);
}

bool LockedFile::openForUpdate(const std::string& path) {
    return openLocked(path, O_RDWR | O_CREAT | O_APPEND);
}

bool LockedFile::openLocked(const std::string& path, int flags) {
    close();
    const int opened = ::open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW, ownerOnlyFile);
    if (opened < 0) {
        const int errorNumber = errno;
        if (errorNumber != ENOENT)
            hardFailure = true;
        errno = errorNumber;
        logDebug("*Cannot open file %s", path.c_str());
        setFailure("Open failed: %s", errorNumber);
        return false;
    }
    descriptor = opened;
    if (!lock()) {
        ::close(descriptor);
        descriptor = -1;
        return false;
    }
    return true;
}

bool LockedFile::lock() {
    if (::lseek(descriptor, 0, SEEK_SET) < 0 || !lockFirstByte(descriptor, F_WRLCK)) {
        logWarn("*Lock of file failed");
        return false;
    }
    locked = true;
    return true;
}

void LockedFile::unlock() {
    if (!locked)
        return;
    locked = false;
    ::lseek(descriptor, 0, SEEK_SET);
    lockFirstByte(descriptor, F_UNLCK);
}

void LockedFile::close() {
    if (descriptor < 0)
        return;
    unlock();
    if (::close(descriptor) != 0) {
        hardFailure = true;
        setFailure("Close error: %s", errno);
    }
    descriptor = -1;
}

void LockedFile::truncate() {
    ::lseek(descriptor, 0, SEEK_SET);
    for (int attempt = 0; attempt < truncateAttempts; ++attempt) {
        if (::ftruncate(descriptor, 0) == 0)
            return;
        std::this_thread::sleep_for(truncateRetryDelay);
    }
}

std::size_t LockedFile::read(char* buffer, std::size_t count) {
    ssize_t got = 0;
    do
        got = ::read(descriptor, buffer, count);
    while (got < 0 && errno == EINTR);
    if (got < 0) {
        const int errorNumber = errno;
        logWarn("*Read from file failed");
        setFailure("Read error: %s", errorNumber);
        return 0;
    }
    return static_cast<std::size_t>(got);
}

bool LockedFile::write(const char* bytes, std::size_t count) {
    std::size_t written = 0;
    while (written < count) {
        const ssize_t put = ::write(descriptor, bytes + written, count - written);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0) {
            const int errorNumber = errno;
            logWarn("*Write to file failed");
            hardFailure = true;
            setFailure("Write error: %s", errorNumber);
            return false;
        }
        if (put == 0) {
            logWarn("Not all data written");
            return false;
        }
        written += static_cast<std::size_t>(put);
    }
    return true;
}

bool LockedFile::deleteFile(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
        return true;
    logWarn("*Error deleting file %s", path.c_str());
    return false;
}

} // namespace Metriva
