/*
 * Sets an existing compound file aside as a backup and rebuilds it at the old path without the 3D
 * streams. Each failing step ends the work, and a failed copy is undone by moving the backup back.
 */
#include "Korvant3D/model/ExportFileKeeper.h"

#include "Korvant3D/model/JtSceneStream.h"
#include "Korvant3D/model/ModelStorage3D.h"
#include "platform/storage/CompoundCopy.h"
#include "platform/storage/CompoundFile.h"
#include "platform/storage/CompoundStorage.h"

#include <memory>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

bool isThreeDStream(const std::string& name) {
    return name == ModelStorage3D::streamName || name == JtSceneStream::streamName;
}

bool copyIntoNewFile(const fs::path& backup, const fs::path& path) {
    StorageStatus status;
    std::unique_ptr<CompoundFile> source =
        CompoundFile::open(backup, CompoundFile::Mode::read, status);
    if (!source)
        return false;
    std::unique_ptr<CompoundFile> target =
        CompoundFile::open(path, CompoundFile::Mode::create, status);
    if (!target)
        return false;
    // The class identifier belongs to the file and not to its elements, so it is copied
    // separately.
    target->setClassId(source->classId());
    CompoundStorage targetRoot = target->root();
    // The 3D part's streams are what the export writes anew.
    return copyCompoundElements(source->root(), targetRoot,
                                [](const CompoundStorage::Entry& entry) {
                                    // A storage that bears one of the two names is still copied.
                                    return !entry.isStorage && isThreeDStream(entry.name);
                                }) &&
           target->commit();
}

bool isWritableCompoundFile(const fs::path& path) {
    if (!CompoundFile::isCompoundFile(path))
        return false;
    StorageStatus status;
    // The file opened for this test is closed again on return, before it is renamed.
    return CompoundFile::open(path, CompoundFile::Mode::readWrite, status) != nullptr;
}

} // namespace

fs::path ExportFileKeeper::backupPath(const fs::path& path) {
    fs::path backup = path;
    backup += backupSuffix;
    return backup;
}

bool ExportFileKeeper::keepOtherContent(const fs::path& path) {
    std::error_code error;
    if (!fs::exists(path, error) || !isWritableCompoundFile(path))
        return true;
    const fs::path backup = backupPath(path);
    // An older backup makes way first. Its removal may fail unnoticed, as the rename overwrites
    // the error and decides.
    fs::remove(backup, error);
    fs::rename(path, backup, error);
    if (error)
        return false;
    if (copyIntoNewFile(backup, path))
        return true;
    // copyIntoNewFile has released both files by now, so the partial one can be removed and the
    // backup renamed.
    fs::remove(path, error);
    fs::rename(backup, path, error);
    return false;
}
