#include "platform/paths/FileReplacement.h"

#include "platform/paths/FileSync.h"

#include <cerrno>

namespace fs = std::filesystem;

namespace {

// As many links as the system follows in one path.
constexpr int deepestLinkChain = 40;

FileReplacement::StepObserver stepObserver = nullptr;

void tell(FileReplacement::Step step) {
    if (stepObserver)
        stepObserver(step);
}

// The file a chain of symbolic links ends at, which need not exist yet.
fs::path followLinks(fs::path path, std::error_code& error) {
    for (int depth = 0; depth < deepestLinkChain; ++depth) {
        fs::file_status status = fs::symlink_status(path, error);
        if (status.type() == fs::file_type::not_found) {
            error.clear();
            return path;
        }
        if (error || status.type() != fs::file_type::symlink)
            return error ? fs::path() : path;
        fs::path next = fs::read_symlink(path, error);
        if (error)
            return {};
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return {};
}

std::error_code lastSystemError() {
    return {errno ? errno : EIO, std::generic_category()};
}

fs::path withSuffix(const fs::path& path, const char* suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

} // namespace

void FileReplacement::setStepObserver(StepObserver observer) {
    stepObserver = observer;
}

bool FileReplacement::canReplace(const fs::path& target) {
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    return error || !fs::exists(status) || fs::is_regular_file(status);
}

FileReplacement::FileReplacement(const fs::path& target) {
    target_ = followLinks(target, error_);
    if (error_)
        target_ = target;
    // Nothing is made or removed beside a device, which often lies in the system's own folder.
    // A folder is left to the rename, which refuses to put a file in its place.
    std::error_code ignored;
    direct_ = !canReplace(target_) && !fs::is_directory(target_, ignored);
    if (direct_) {
        temporary_ = target_;
        return;
    }
    temporary_ = withSuffix(target_, temporarySuffix);
    fs::remove(temporary_, ignored);
}

FileReplacement::~FileReplacement() {
    if (!committed_)
        discard();
}

void FileReplacement::discard() {
    if (direct_)
        return;
    std::error_code ignored;
    fs::remove(temporary_, ignored);
}

bool FileReplacement::fail(std::error_code error) {
    error_ = error;
    discard();
    return false;
}

bool FileReplacement::commit(const fs::path& backup) {
    if (error_)
        return fail(error_);
    // What was written went to the device as it came; the writer saw any refusal.
    if (direct_)
        return true;
    errno = 0;
    if (!FileSync::syncFile(temporary_))
        return fail(lastSystemError());
    tell(Step::synced);

    std::error_code error;
    fs::file_status old = fs::status(target_, error);
    bool replacing = !error && fs::exists(old);
    if (replacing) {
        fs::permissions(temporary_, old.permissions(), error);
        if (error)
            return fail(error);
    }
    tell(Step::modeKept);

    if (replacing && !backup.empty() && !keepBackup(backup))
        return fail(error_);
    tell(Step::backupKept);

    fs::rename(temporary_, target_, error);
    if (error)
        return fail(error);
    committed_ = true;
    tell(Step::replaced);
    // The folder's new entry goes to the disk as well; where it cannot be synced, the system
    // writes it in its own time and the file is in place all the same.
    FileSync::syncFolder(target_.parent_path());
    return true;
}

bool FileReplacement::keepBackup(const fs::path& backup) {
    // The second name is made under a name of its own and then renamed over the older backup,
    // so that there is a backup at every moment.
    fs::path fresh = withSuffix(backup, temporarySuffix);
    std::error_code error;
    fs::remove(fresh, error);
    fs::create_hard_link(target_, fresh, error);
    if (error) {
        error.clear();
        fs::copy_file(target_, fresh, error);
    }
    if (!error)
        fs::rename(fresh, backup, error);
    if (!error)
        return true;
    error_ = error;
    std::error_code ignored;
    fs::remove(fresh, ignored);
    return false;
}
