#include "platform/paths/TemporaryFiles.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

std::string TemporaryFiles::newGuid() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    std::array<unsigned char, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        const std::uint64_t value = generator();
        for (std::size_t j = 0; j < 8; ++j)
            bytes[i + j] = static_cast<unsigned char>(value >> (8 * j));
    }
    // A random GUID: version 4, variant 1.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

namespace {

// The descriptor as a stream, or closed with errno kept when it cannot become one.
TemporaryFiles::OpenFile adopt(int descriptor, fs::path path) {
    if (std::FILE* file = ::fdopen(descriptor, "wb"))
        return {std::move(path), TemporaryFiles::File(file)};
    const int openError = errno;
    ::close(descriptor);
    errno = openError;
    return {};
}

} // namespace

fs::path TemporaryFiles::createUnique(std::string_view prefix, std::string_view extension) {
    return createOpen(prefix, extension).path;
}

TemporaryFiles::OpenFile TemporaryFiles::createOpen(std::string_view prefix,
                                                    std::string_view extension) {
    std::error_code error;
    const fs::path folder = fs::temp_directory_path(error);
    if (error)
        return {};
    for (int attempt = 0; attempt < 8; ++attempt) {
        fs::path path = folder / (std::string(prefix) + newGuid() + std::string(extension));
        // Made here and only here, so no file of another is ever taken or followed.
        const int descriptor =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor < 0) {
            if (errno != EEXIST)
                return {};
            continue;
        }
        OpenFile opened = adopt(descriptor, path);
        if (!opened.file) {
            const int openError = errno;
            fs::remove(path, error);
            errno = openError;
        }
        return opened;
    }
    return {};
}

TemporaryFiles::OpenFile TemporaryFiles::openOwn(std::string_view name) {
    std::error_code error;
    const fs::path folder = fs::temp_directory_path(error);
    if (error)
        return {};
    fs::path path = folder / std::string(name);
    // Not truncated before it is known to be the user's own; never waiting on a pipe put there.
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return {};
    struct stat status {};
    int refusal = 0;
    if (::fstat(descriptor, &status) != 0)
        refusal = errno;
    else if (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid() || status.st_nlink != 1)
        refusal = EPERM;
    else if (::ftruncate(descriptor, 0) != 0)
        refusal = errno;
    if (refusal == 0)
        return adopt(descriptor, std::move(path));
    ::close(descriptor);
    errno = refusal;
    return {};
}
