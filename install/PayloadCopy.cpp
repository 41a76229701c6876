#include "install/PayloadCopy.h"

#include "install/InstallTexts.h"
#include "platform/paths/FileReplacement.h"
#include "platform/paths/PathContainment.h"
#include "platform/ui/MessageBoxWindow.h"

#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::u16string reasonOf(const std::error_code& error) {
    return fs::path(error.message()).u16string();
}

// "Copying %s failed.\n%s." with the name and the reason.
std::u16string copyFailedText(const std::u16string& name, std::u16string_view reason) {
    std::u16string text(InstallTexts::copyFailed);
    const std::size_t first = text.find(u"%s");
    text.replace(first, 2, name);
    text.replace(text.find(u"%s", first + name.size()), 2, reason);
    return text;
}

} // namespace

void PayloadCopy::copy(const fs::path& payload, const fs::path& installation) {
    installation_ = installation;
    // Folders are made only below the installation: a folder that went would otherwise come
    // back holding nothing but the pack's files.
    std::error_code error;
    while (!fs::is_directory(installation, error))
        if (!retryAfter(installation, InstallTexts::noInstallation))
            return;
    copyFolder(payload, installation);
}

void PayloadCopy::copyFolder(const fs::path& source, const fs::path& destination) {
    // A folder that cannot be listed, even part of the way, would leave its files out unseen.
    std::error_code error;
    std::vector<fs::directory_entry> entries;
    for (;;) {
        entries.clear();
        for (fs::directory_iterator it(source, error), end; !error && it != end;
             it.increment(error))
            entries.push_back(*it);
        if (!error)
            break;
        if (!retryAfter(source.filename().empty() ? source : source.filename(),
                        InstallTexts::notListed))
            return;
    }
    for (const fs::directory_entry& entry : entries) {
        const fs::path name = entry.path().filename();
        const fs::file_type type = entry.symlink_status(error).type();
        if (type == fs::file_type::directory) {
            copyFolder(entry.path(), destination / name);
        } else if (type == fs::file_type::regular) {
            if (name != programName)
                copyFile(entry.path(), destination / name);
        } else {
            const std::u16string_view reason = type == fs::file_type::symlink
                                                   ? InstallTexts::symbolicLink
                                                   : InstallTexts::notRegular;
            while (retryAfter(name, reason)) {
            }
        }
        if (aborted_)
            break;
    }
    if (progress_)
        progress_->folderDone();
}

void PayloadCopy::copyFile(const fs::path& source, const fs::path& destination) {
    if (progress_)
        progress_->fileStarted();
    for (;;) {
        const std::u16string reason = tryCopy(source, destination);
        if (reason.empty())
            break;
        if (!retryAfter(source.filename(), reason))
            return;
    }
    std::error_code ignored;
    fs::remove(source, ignored);
}

std::u16string PayloadCopy::tryCopy(const fs::path& source, const fs::path& destination) {
    // An installed link to somewhere else would carry the new file out of the installation.
    if (!PathContainment::liesWithin(destination, installation_))
        return std::u16string(InstallTexts::leadsOut);
    std::error_code error;
    if (fs::exists(fs::symlink_status(destination, error))) {
        // As a read-only mark is cleared: the new file takes the old one's permissions.
        fs::permissions(destination, fs::perms::owner_write, fs::perm_options::add, error);
    } else {
        // Folders new with this service pack are made as their first file comes.
        makeFoldersBelowInstallation(destination.parent_path());
    }
    if (!FileReplacement::canReplace(destination))
        return std::u16string(InstallTexts::notRegular);
    FileReplacement replacement(destination);
    error.clear();
    fs::copy_file(source, replacement.temporary(), fs::copy_options::overwrite_existing, error);
    if (error)
        return reasonOf(error);
    if (!replacement.commit())
        return reasonOf(replacement.error());
    return {};
}

void PayloadCopy::makeFoldersBelowInstallation(const fs::path& folder) const {
    // The installation itself is never made: one that went leaves the copy failing.
    std::error_code error;
    if (!fs::is_directory(installation_, error))
        return;
    fs::path made = installation_;
    for (const fs::path& part : folder.lexically_relative(installation_)) {
        made /= part;
        fs::create_directory(made, error);
    }
}

bool PayloadCopy::retryAfter(const fs::path& entry, std::u16string_view reason) {
    const int answer =
        questions_.ask(copyFailedText(entry.u16string(), reason),
                       MessageBoxWindow::abortRetryIgnore | MessageBoxWindow::iconStop);
    if (answer == MessageBoxWindow::idRetry)
        return true;
    failed_ = true;
    // A box that could not be shown answers neither; the walk cannot go on unasked.
    aborted_ = answer != MessageBoxWindow::idIgnore;
    return false;
}
