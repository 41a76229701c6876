#include "platform/crash/SignalSafeText.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool writeAll(int descriptor, const char* text, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(descriptor, text, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        text += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

SignalSafeText& SignalSafeText::append(const char* text) {
    for (; text && *text && size_ < capacity; ++text)
        text_[size_++] = *text;
    text_[size_] = '\0';
    return *this;
}

SignalSafeText& SignalSafeText::appendHex(std::uintptr_t value) {
    char digits[2 * sizeof value + 3];
    char* at = digits + sizeof digits - 1;
    *at = '\0';
    do {
        *--at = "0123456789abcdef"[value & 0xF];
        value >>= 4;
    } while (value != 0);
    *--at = 'x';
    *--at = '0';
    return append(at);
}

void SignalSafeText::writeToStandardError() const {
    writeAll(STDERR_FILENO, text_, size_);
}

bool SignalSafeText::writeToFile(const char* path) const {
    int descriptor = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    bool written = writeAll(descriptor, text_, size_);
    return ::close(descriptor) == 0 && written;
}
