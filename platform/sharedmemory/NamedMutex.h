// A mutex shared between processes under a name: a robust process-shared mutex in a small
// shared-memory object of its own. A holder that ends without releasing it leaves it abandoned:
// the next wait takes it and says so.
#pragma once

#include "platform/PlatformExport.h"

#include <string>

struct NamedMutexRecord;

class KORVANT_PLATFORM_API NamedMutex {
public:
    enum class Wait { acquired, abandoned, timedOut, failed };

    NamedMutex() = default;
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // Opens the mutex of the name; false with the system's error code when there is none or
    // the object under the name holds no mutex.
    bool open(const std::string& name);
    // Makes a new mutex under the name, not held; its maker removes the name on close.
    bool create(const std::string& name);
    void close();
    bool isOpen() const { return record_ != nullptr; }
    int error() const { return error_; }

    // Waits up to the time for the mutex. Abandoned: held now, left by a holder that ended;
    // its guarded data may be half written.
    Wait wait(int milliseconds);
    void release();

private:
    bool mapRecord(int descriptor, bool fresh);

    NamedMutexRecord* record_ = nullptr;
    int error_ = 0;
    std::string createdName_;
};
