#pragma once

#include <cstddef>
#include <string>

namespace Metriva {

// One storage or cache file, opened owner-only, with the lock on its first byte that keeps
// other writers (other processes and other threads alike) out while it is held.
struct LockedFile {
    int descriptor = -1;
    bool hardFailure = false; // the open (not for a missing file), a write or the close failed
    bool locked = false;
    bool failed = false;
    std::string errorText;

    LockedFile() = default;
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;
    ~LockedFile() { close(); }

    // An existing file for reading only by this holder: no writer or other consumer can take
    // it meanwhile, and it is gone from the folder once opened. A file held elsewhere or
    // already taken gives false with failed unset.
    bool openExclusive(const std::string& path);
    bool openForAppend(const std::string& path);
    bool openForUpdate(const std::string& path);
    bool lock();
    void unlock();
    void close();
    void truncate();
    // 0 at the end of the file or after a failure.
    std::size_t read(char* buffer, std::size_t count);
    bool write(const char* bytes, std::size_t count);
    // Also true when the file does not exist.
    static bool deleteFile(const std::string& path);

private:
    bool openLocked(const std::string& path, int flags);
    void setFailure(const char* format, int errorNumber);
};

} // namespace Metriva
