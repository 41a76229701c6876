#include "platform/registry/RegistryFile.h"

#include "platform/paths/UserFolders.h"
#include "platform/registry/RegistryText.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace {

std::string systemError() {
    return std::generic_category().message(errno);
}

bool writeAll(int descriptor, const std::string& text) {
    const char* next = text.data();
    std::size_t left = text.size();
    while (left) {
        ssize_t written = ::write(descriptor, next, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

bool readAll(int descriptor, std::string& text) {
    char chunk[4096];
    for (;;) {
        ssize_t got = ::read(descriptor, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        text.append(chunk, static_cast<std::size_t>(got));
    }
}

const char* const noFolder =
    "the settings have no folder: none of KORVANT_CONFIG_DIR, XDG_CONFIG_HOME and HOME is set";

} // namespace

std::filesystem::path RegistryFile::folder() {
    std::filesystem::path config = UserFolders::config();
    return config.empty() ? config : config / "registry";
}

RegistryFile::Lock::Lock() {
    std::filesystem::path where = folder();
    if (where.empty()) {
        error_ = noFolder;
        return;
    }
    std::error_code fault;
    std::filesystem::create_directories(where, fault);
    if (!fault)
        std::filesystem::permissions(where, std::filesystem::perms::owner_all, fault);
    if (fault) {
        error_ = where.string() + ": " + fault.message();
        return;
    }
    descriptor_ = ::open(where.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int locked = -1;
    while (descriptor_ >= 0 && (locked = ::flock(descriptor_, LOCK_EX)) < 0 && errno == EINTR) {
    }
    if (locked < 0) {
        error_ = where.string() + ": cannot be locked: " + systemError();
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = -1;
    }
}

RegistryFile::Lock::~Lock() {
    if (descriptor_ >= 0)
        ::close(descriptor_); // closing releases the lock
}

bool RegistryFile::Lock::held(std::string& error) const {
    error = error_;
    return descriptor_ >= 0;
}

RegistryFile::RegistryFile(std::string_view rootName) {
    std::filesystem::path where = folder();
    if (!where.empty())
        path_ = where / (std::string(rootName) + ".txt");
}

RegistryFile::Status RegistryFile::load(RegistryNode& root, std::string& error) const {
    if (path_.empty()) {
        error = noFolder;
        return Status::failed;
    }
    int descriptor = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0 && errno == ENOENT)
        return Status::ok;
    std::string text;
    bool read = descriptor >= 0 && readAll(descriptor, text);
    if (!read)
        error = path_.string() + ": cannot be read: " + systemError();
    if (descriptor >= 0)
        ::close(descriptor);
    if (!read)
        return Status::failed;
    std::string reason;
    if (RegistryText::parse(text, root, reason))
        return Status::ok;
    error = path_.string() + ": " + reason;
    return Status::corrupt;
}

RegistryFile::Status RegistryFile::save(const RegistryNode& root, std::string& error) const {
    if (path_.empty()) {
        error = noFolder;
        return Status::failed;
    }
    // A temporary file beside the real one, made readable by the owner only, then renamed
    // over it.
    std::string temporary = path_.string() + ".XXXXXX";
    int descriptor = ::mkstemp(temporary.data());
    bool saved = descriptor >= 0 && writeAll(descriptor, RegistryText::format(root)) &&
                 ::fsync(descriptor) == 0;
    if (descriptor >= 0 && ::close(descriptor) != 0)
        saved = false;
    if (saved && ::rename(temporary.c_str(), path_.c_str()) == 0)
        return Status::ok;
    error = path_.string() + ": cannot be written: " + systemError();
    if (descriptor >= 0)
        ::unlink(temporary.c_str());
    return Status::failed;
}
