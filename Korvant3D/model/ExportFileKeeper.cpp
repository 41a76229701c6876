#include "Korvant3D/model/ExportFileKeeper.h"

#include "Korvant3D/model/JtSceneStream.h"
#include "Korvant3D/model/ModelStorage3D.h"
#include "platform/storage/CompoundFile.h"
#include "platform/storage/CompoundStorage.h"
#include "platform/storage/CompoundStream.h"

#include <memory>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

bool isThreeDStream(const std::string& name) {
    return name == ModelStorage3D::streamName || name == JtSceneStream::streamName;
}

bool copyStream(const CompoundStorage& from, CompoundStorage& to, const std::string& name) {
    StorageStatus status;
    std::unique_ptr<CompoundStream> source = from.openStream(name, status);
    std::unique_ptr<CompoundStream> target = source ? to.createStream(name, status) : nullptr;
    if (!target)
        return false;
    std::string bytes(static_cast<std::size_t>(source->size()), '\0');
    return source->read(bytes.data(), bytes.size()) == bytes.size() && !source->failed() &&
           target->write(bytes.data(), bytes.size());
}

// Every element below `from` into `to`; at the top the 3D part's streams stay behind.
bool copyElements(const CompoundStorage& from, CompoundStorage& to, bool top) {
    for (const CompoundStorage::Entry& entry : from.entries()) {
        if (!entry.isStorage) {
            if (!(top && isThreeDStream(entry.name)) && !copyStream(from, to, entry.name))
                return false;
            continue;
        }
        StorageStatus status;
        std::optional<CompoundStorage> source = from.openStorage(entry.name, status);
        std::optional<CompoundStorage> target =
            source ? to.createStorage(entry.name, status) : std::nullopt;
        if (!target || !copyElements(*source, *target, false))
            return false;
    }
    return true;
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
    target->setClassId(source->classId());
    CompoundStorage targetRoot = target->root();
    return copyElements(source->root(), targetRoot, true) && target->commit();
}

bool isWritableCompoundFile(const fs::path& path) {
    if (!CompoundFile::isCompoundFile(path))
        return false;
    StorageStatus status;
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
    fs::remove(backup, error);
    fs::rename(path, backup, error);
    if (error)
        return false;
    if (copyIntoNewFile(backup, path))
        return true;
    fs::remove(path, error);
    fs::rename(backup, path, error);
    return false;
}
