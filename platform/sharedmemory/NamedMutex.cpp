#include "platform/sharedmemory/NamedMutex.h"

#include "platform/sharedmemory/SharedObjectName.h"

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

struct NamedMutexRecord {
    static constexpr std::uint32_t expectedMark = 0x4B564D58; // "KVMX"
    std::uint32_t mark;
    pthread_mutex_t mutex;
};

NamedMutex::~NamedMutex() {
    close();
}

bool NamedMutex::mapRecord(int descriptor, bool fresh) {
    struct stat status {};
    if (!fresh && (::fstat(descriptor, &status) != 0 ||
                   static_cast<std::size_t>(status.st_size) < sizeof(NamedMutexRecord))) {
        error_ = EINVAL;
        ::close(descriptor);
        return false;
    }
    void* view = ::mmap(nullptr, sizeof(NamedMutexRecord), PROT_READ | PROT_WRITE, MAP_SHARED,
                        descriptor, 0);
    error_ = view == MAP_FAILED ? errno : 0;
    ::close(descriptor);
    if (view == MAP_FAILED)
        return false;
    auto* record = static_cast<NamedMutexRecord*>(view);
    if (fresh) {
        pthread_mutexattr_t attributes;
        pthread_mutexattr_init(&attributes);
        pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
        pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
        pthread_mutex_init(&record->mutex, &attributes);
        pthread_mutexattr_destroy(&attributes);
        record->mark = NamedMutexRecord::expectedMark;
    } else if (record->mark != NamedMutexRecord::expectedMark) {
        ::munmap(view, sizeof(NamedMutexRecord));
        error_ = EINVAL;
        return false;
    }
    record_ = record;
    return true;
}

bool NamedMutex::open(const std::string& name) {
    close();
    const std::string object = SharedObjectName::ofMutex(name);
    if (object.empty()) {
        error_ = ENOENT;
        return false;
    }
    const int descriptor = ::shm_open(object.c_str(), O_RDWR | O_CLOEXEC, 0);
    if (descriptor < 0) {
        error_ = errno;
        return false;
    }
    return mapRecord(descriptor, false);
}

bool NamedMutex::create(const std::string& name) {
    close();
    const std::string object = SharedObjectName::ofMutex(name);
    if (object.empty()) {
        error_ = EINVAL;
        return false;
    }
    const int descriptor = ::shm_open(object.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        error_ = errno;
        return false;
    }
    if (::ftruncate(descriptor, sizeof(NamedMutexRecord)) != 0) {
        error_ = errno;
        ::close(descriptor);
        ::shm_unlink(object.c_str());
        return false;
    }
    createdName_ = object;
    if (mapRecord(descriptor, true))
        return true;
    ::shm_unlink(object.c_str());
    createdName_.clear();
    return false;
}

void NamedMutex::close() {
    if (record_)
        ::munmap(record_, sizeof(NamedMutexRecord));
    record_ = nullptr;
    if (!createdName_.empty())
        ::shm_unlink(createdName_.c_str());
    createdName_.clear();
}

NamedMutex::Wait NamedMutex::wait(int milliseconds) {
    if (!record_)
        return Wait::failed;
    timespec until{};
    ::clock_gettime(CLOCK_REALTIME, &until);
    until.tv_sec += milliseconds / 1000;
    until.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000L;
    if (until.tv_nsec >= 1000000000L) {
        until.tv_sec += 1;
        until.tv_nsec -= 1000000000L;
    }
    switch (const int code = pthread_mutex_timedlock(&record_->mutex, &until)) {
    case 0:
        return Wait::acquired;
    case EOWNERDEAD:
        // Held now; marked consistent so that it stays usable after this holder releases it.
        pthread_mutex_consistent(&record_->mutex);
        return Wait::abandoned;
    case ETIMEDOUT:
        return Wait::timedOut;
    default:
        error_ = code;
        return Wait::failed;
    }
}

void NamedMutex::release() {
    if (record_)
        pthread_mutex_unlock(&record_->mutex);
}
