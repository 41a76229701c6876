#include "platform/sharedmemory/SharedMemoryBlock.h"

#include "platform/sharedmemory/SharedObjectName.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

SharedMemoryBlock::~SharedMemoryBlock() {
    close();
}

bool SharedMemoryBlock::fail() {
    error_ = errno;
    return false;
}

bool SharedMemoryBlock::open(const std::string& name) {
    close();
    const std::string object = SharedObjectName::ofBlock(name);
    if (object.empty()) {
        error_ = ENOENT;
        return false;
    }
    descriptor_ = ::shm_open(object.c_str(), O_RDWR | O_CLOEXEC, 0);
    return descriptor_ >= 0 || fail();
}

bool SharedMemoryBlock::map() {
    if (descriptor_ < 0) {
        error_ = EBADF;
        return false;
    }
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0)
        return fail();
    if (status.st_size <= 0) {
        error_ = EINVAL;
        return false;
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    void* view = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor_, 0);
    if (view == MAP_FAILED)
        return fail();
    view_ = static_cast<std::uint8_t*>(view);
    size_ = size;
    return true;
}

bool SharedMemoryBlock::create(const std::string& name, std::size_t size) {
    close();
    const std::string object = SharedObjectName::ofBlock(name);
    if (object.empty() || size == 0) {
        error_ = EINVAL;
        return false;
    }
    descriptor_ = ::shm_open(object.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor_ < 0)
        return fail();
    createdName_ = object;
    if (::ftruncate(descriptor_, static_cast<off_t>(size)) != 0) {
        fail();
        const int code = error_;
        close();
        error_ = code;
        return false;
    }
    return map();
}

void SharedMemoryBlock::close() {
    if (view_)
        ::munmap(view_, size_);
    view_ = nullptr;
    size_ = 0;
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
    if (!createdName_.empty())
        ::shm_unlink(createdName_.c_str());
    createdName_.clear();
}

std::string SharedMemoryBlock::errorText(int code) {
    return std::strerror(code);
}
