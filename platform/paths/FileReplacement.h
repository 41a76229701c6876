// A file written beside its target, under the target's name + ".~tmp~", and put in the target's
// place by one rename once it is complete and on the disk: a write that fails or breaks off
// leaves the old file as it was, and nobody ever reads half a file. A symbolic link is followed,
// so the file it names is replaced and the link stays a link. The new file takes the old one's
// permissions. A backup is a second name for the old file (a hard link, or a copy where the file
// system has none) made before the rename, so that the target's name never goes missing.
// A device or a pipe is no file to replace: it is written directly, and commit leaves it be.
#pragma once

#include "platform/PlatformExport.h"

#include <filesystem>
#include <system_error>

class KORVANT_PLATFORM_API FileReplacement {
public:
    static constexpr const char* temporarySuffix = ".~tmp~";

    // The steps of commit, in their order.
    enum class Step { synced, modeKept, backupKept, replaced };
    // Told of each step as it is done (tests watch the order; null by default).
    using StepObserver = void (*)(Step step);
    static void setStepObserver(StepObserver observer);

    // Whether a new file can take the path's place: there is none yet, or a regular one. A
    // device or a pipe is no file to replace; it takes what is written as it comes.
    static bool canReplace(const std::filesystem::path& target);

    // A temporary left by an earlier write that failed is removed. A target that cannot be
    // replaced is its own temporary.
    explicit FileReplacement(const std::filesystem::path& target);
    // Drops a temporary that was not committed.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // The file that is replaced: the target with its symbolic links followed.
    const std::filesystem::path& target() const { return target_; }
    // Where the caller writes the new file.
    const std::filesystem::path& temporary() const { return temporary_; }
    // Puts the written temporary in the target's place. With a backup path an old file is kept
    // under it, replacing an older backup. False when a step fails, with error() telling why:
    // the old file and its backup are then as they were and the temporary is dropped.
    bool commit(const std::filesystem::path& backup = {});
    const std::error_code& error() const { return error_; }

private:
    bool keepBackup(const std::filesystem::path& backup);
    bool fail(std::error_code error);
    void discard();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::error_code error_;
    bool committed_ = false;
    bool direct_ = false;
};
