// Moves the service pack's tree into the installation folder: each file is copied over the
// installed one, then removed from the pack, so that the pack empties as it is installed. The
// installer's own program stays. A file is written beside its place and renamed into it, so
// that an installed file is either the old or the new one, never half of either. An entry the
// pack may not hold (a symbolic link, a device) or whose place leads out of the installation
// folder is refused like a copy that fails: the user aborts, retries or ignores it.
#pragma once

#include "install/CopyProgress.h"
#include "install/InstallQuestions.h"

#include <filesystem>
#include <string_view>

class PayloadCopy {
public:
    // The installer's own file, which the copy leaves in the pack.
    static constexpr const char* programName = "install";

    // The progress may be null.
    PayloadCopy(InstallQuestions& questions, CopyProgress* progress)
        : questions_(questions), progress_(progress) {}

    void copy(const std::filesystem::path& payload, const std::filesystem::path& installation);

    // A file was left behind: the user ignored its failure or aborted.
    bool failed() const { return failed_; }
    bool aborted() const { return aborted_; }

private:
    void copyFolder(const std::filesystem::path& source, const std::filesystem::path& destination);
    void copyFile(const std::filesystem::path& source, const std::filesystem::path& destination);
    // Empty on success, else the reason.
    std::u16string tryCopy(const std::filesystem::path& source,
                           const std::filesystem::path& destination);
    void makeFoldersBelowInstallation(const std::filesystem::path& folder) const;
    // Shows the failure; true when the user retries.
    bool retryAfter(const std::filesystem::path& entry, std::u16string_view reason);

    InstallQuestions& questions_;
    CopyProgress* progress_;
    std::filesystem::path installation_;
    bool failed_ = false;
    bool aborted_ = false;
};
