/*
 * Keeps a list of paths in memory in step with numbered profile values: load() fills it, and add()
 * and remove() change it and write it back at once.
 */
#include "Korvant14/RecentFileList.h"

#include "Korvant14/ProgramProfile.h"

namespace {

const QString section = QStringLiteral("Recent File List");

QString entryName(std::size_t index) {
    return QStringLiteral("File%1").arg(index + 1);
}

} // namespace

void RecentFileList::load() {
    files_.clear();
    // Missing and empty slots are skipped: with only File1 and File3 stored, they become positions
    // 0 and 1.
    for (std::size_t i = 0; i < size; ++i)
        if (std::optional<QString> file = ProgramProfile::readString(section, entryName(i));
            file && !file->isEmpty())
            files_.push_back(file->toStdU16String());
}

void RecentFileList::add(const std::u16string& path) {
    std::erase(files_, path);
    files_.insert(files_.begin(), path);
    if (files_.size() > size)
        files_.resize(size);
    save();
}

void RecentFileList::remove(const std::u16string& path) {
    std::erase(files_, path);
    save();
}

void RecentFileList::save() const {
    // All slots are gone through, not just the used ones: a slot past the end is deleted, or a
    // removed path would come back with the next load().
    for (std::size_t i = 0; i < size; ++i) {
        if (i < files_.size())
            ProgramProfile::writeString(section, entryName(i),
                                        QString::fromStdU16String(files_[i]));
        else
            ProgramProfile::removeValue(section, entryName(i));
    }
}
