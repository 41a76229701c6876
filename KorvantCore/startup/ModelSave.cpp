#include "KorvantCore/startup/ModelSave.h"

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/events/RandomStreamPool.h"
#include "KorvantCore/graphics/FramePreview.h"
#include "KorvantCore/graphics/IconEditorPalette.h"
#include "KorvantCore/links/DorhavenModelActions.h"
#include "KorvantCore/objects/Favorites.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/AccessObjectLinks.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/CoreStartUp.h"
#include "KorvantCore/startup/CrashHandler.h"
#include "KorvantCore/startup/ModelSavingHistory.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/SigningValue.h"
#include "KorvantCore/startup/WinState.h"
#include "KorvantCore/transport/RouteNetwork.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/FileTypeDialog.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ProgressTextScope.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/paths/FileReplacement.h"
#include "platform/storage/CompoundCopy.h"
#include "platform/storage/CompoundFile.h"
#include "platform/storage/CompoundStorage.h"
#include "platform/storage/CompoundStream.h"
#include "platform/storage/SummaryInformation.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Versions below this one are of an earlier release: a plain save asks before it writes over
// them.
constexpr std::int64_t firstCurrentVersion = 17999991;
// Targets whose names leave no room for a suffix keep their name as it is.
constexpr std::size_t longestPath = 266;

std::string lowered(const fs::path& path) {
    std::string text = fs::absolute(path).lexically_normal().string();
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool samePath(const fs::path& a, const fs::path& b) {
    return lowered(a) == lowered(b);
}

fs::path withSuffix(const fs::path& path, const char* suffix) {
    fs::path result = path;
    result += suffix;
    return result.native().size() < longestPath ? result : path;
}

struct CopyRule {
    bool keepOldPreview;
    bool keep3DData;

    // The old file's top-level elements that the new save writes itself, or leaves out.
    bool leavesOut(const std::string& name) const {
        if (name == ModelSave::coreDataStream || name == ModelSave::modelInfoStream ||
            name == "Bitmaps" || name == "COMMON" || name == SummaryInformation::streamName)
            return true;
        if (name == ModelSave::previewStream)
            return !keepOldPreview;
        // Copied even while the 3D engine runs: it replaces them when it writes the model's 3D
        // part, and a part it did not load stays as the old file had it.
        if (name == "Tolvane_3D" || name == "JT_Data")
            return !keep3DData;
        return false;
    }
};

// Elements an earlier save or another component put into the old file live on in the new one.
void copyOtherElements(const fs::path& oldPath, const fs::path& path, const CopyRule& rule) {
    StorageStatus status;
    std::unique_ptr<CompoundFile> old =
        CompoundFile::open(oldPath, CompoundFile::Mode::read, status);
    std::unique_ptr<CompoundFile> file =
        old ? CompoundFile::open(path, CompoundFile::Mode::create, status) : nullptr;
    if (file) {
        file->setClassId(CompressedStream::modelClassId);
        CompoundStorage target = file->root();
        if (copyCompoundElements(old->root(), target,
                                 [&rule](const CompoundStorage::Entry& entry) {
                                     return rule.leavesOut(entry.name);
                                 }) &&
            file->commit())
            return;
    }
    std::string line = oldPath.string() + ": its elements cannot be read or written";
    consoleWriteLine(line.c_str(), consoleMessage);
    ResMessage::loadUtf8With1(ModelSave::categoriesNotCopiedMessage,
                              MsgArg::fromString(path.string().c_str()))
        .showErrorUtf8();
}

bool writeStream(CompoundStorage root, const char* name, const void* bytes, std::size_t length) {
    StorageStatus status;
    std::unique_ptr<CompoundStream> stream = root.createStream(name, status);
    return stream && stream->write(bytes, length);
}

bool writeSummaryInformation(const fs::path& path) {
    const ModelState::DocumentProperties& properties = ModelState::documentProperties();
    SummaryInformation summary;
    summary.applicationName = ModelSave::programCaption;
    summary.title = properties.title;
    summary.subject = properties.subject;
    summary.author = properties.author;
    summary.keywords = properties.keywords;
    summary.comments = properties.comments;
    summary.lastAuthor = CoreStartUp::userName().value_or("unknown");
    summary.revision = properties.revision;
    std::vector<unsigned char> bytes = summary.encode();
    StorageStatus status;
    std::unique_ptr<CompoundFile> file =
        CompoundFile::open(path, CompoundFile::Mode::readWrite, status);
    return file && !bytes.empty() &&
           writeStream(file->root(), SummaryInformation::streamName, bytes.data(), bytes.size()) &&
           file->commit();
}

// The blocks of "CoreData" after its header line; false when the model's top object refused.
bool writeBody(ObjFileWriter& writer) {
    const AccessObjectLinks heldPlaces;
    const std::string& exceptions = ModelState::exceptionsText();
    if (!exceptions.empty()) {
        writer.writeKeyword("Exceptions");
        writer.writeString(exceptions.c_str());
    }
    Palete* palette = Palete::modelPalette();
    if (!palette || !palette->writeTo(writer))
        return false;
    IconEditorPalette::global().writeTo(writer);
    WinState::write(writer);
    RandomStreamPool::global().writeTo(writer);
    Interpreter::writeState(writer);
    Favorites::ofModel().writeTo(writer);
    RouteNetwork::shared().flushWalkCounters();
    RouteNetwork::shared().writeBarredAreas(writer);
    return true;
}

int showCannotWrite() {
    return ResMessage::loadUtf8(ModelSave::cannotWriteMessage).showErrorUtf8();
}

void showSystemError(const fs::path& path, const std::error_code& error) {
    std::string text = path.string() + ": " + error.message();
    showMessageUtf8(text.c_str(), buttonsOk, iconError);
}

bool isReadOnly(const fs::path& path) {
    std::error_code error;
    fs::file_status status = fs::status(path, error);
    return !error && fs::exists(status) &&
           (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

} // namespace

bool ModelSave::writeModelFile(const fs::path& path, bool savePreview, bool keep3DData,
                               bool keepOldPreview) {
    ModelState::BusyScope busy;
    // A crash during the save must not write an emergency copy of a half-written model.
    CrashHandler::CopyBlock noEmergencyCopy;
    CoreStartUp::useClassicLocale();
    if (ModelState::hasPath() && !samePath(ModelState::path(), path) &&
        CompoundFile::isCompoundFile(ModelState::path()))
        copyOtherElements(ModelState::path(), path, CopyRule{keepOldPreview, keep3DData});
    // A unit whose 3D graphic changed is offered the graphic's size before its size is saved.
    if (Vantrix3dAPI* engine = Vantrix3dAPI::startedForModel())
        engine->applyAllMUMeasurements();

    // The revision and the save counter count even when a later step fails.
    ++ModelState::documentProperties().revision;
    SigningValue::Value signing = SigningValue::load().value;
    bool digested = !PredestSettings::inEffect().prohibitAccess && !SigningValue::isNone(signing);
    const AES_Password& password = ModelState::password();
    ObjFileWriter writer("Tolvane");
    if (!writer.open(path, coreDataStream, digested ? &signing : nullptr,
                     password.isEmpty() ? nullptr : &password)) {
        ResMessage::loadUtf8(cannotCreateMessage).showErrorUtf8();
        return false;
    }
    ModelState::countSave();
    // Scaled first, so that the window opens with its range.
    writer.showProgressFor(
        static_cast<std::uint64_t>(std::max<std::int64_t>(NwObj::liveCount(), 0)));
    ProgressTextScope progress(savingModelText);
    bool bodyWritten = writeBody(writer);
    const bool closed = writer.close();
    progress.close();
    if (!closed || !bodyWritten || !writeSummaryInformation(path)) {
        showCannotWrite();
        return false;
    }
    Vantrix3dAPI* engine = Vantrix3dAPI::startedForModel();
    if (engine && !engine->saveModel(path.u16string().c_str(), password)) {
        consoleWriteLine("Error while saving 3D model.", consoleMessage);
        showCannotWrite();
        return false;
    }
    if (savePreview) {
        writePreviewImage(path);
        if (engine)
            engine->savePreview(path.u16string().c_str());
    }
    writeModelInfo(path);
    return true;
}

bool ModelSave::writeCopy(const fs::path& path) {
    FileReplacement file(path);
    return writeModelFile(file.temporary(), false, true, true) && file.commit();
}

bool ModelSave::saveModelAs(Target target, const fs::path& given) {
    if (target == Target::plain && ModelState::loadVersion() < firstCurrentVersion) {
        std::int64_t version = ModelState::loadVersion() + 9;
        int major = static_cast<int>(version / 1000000);
        int minor = static_cast<int>(version / 1000 - major * 1000);
        if (CoreStartUp::warnOldRelease(major, minor, iconWarning) != answerOk)
            return false;
    }
    fs::path path;
    bool savePreview = false;
    if (ModelState::hasPath() && target != Target::ask)
        path = target == Target::given ? given : ModelState::path();
    if (path.empty() || path.native().size() >= longestPath) {
        FileTypeDialog dialog(FileTypeDialog::Mode::save, modelFilesFilter, true);
        dialog.setProposal(ModelState::path());
        if (!dialog.doModal() || dialog.path().native().size() >= longestPath)
            return false;
        path = dialog.path();
        savePreview = dialog.preview();
    }

    if (withSuffix(path, FileReplacement::temporarySuffix) == path) {
        ResMessage::loadUtf8(cannotCreateMessage).showErrorUtf8();
        return false;
    }
    // A link to the model stays a link: the file it names is replaced, its backup beside it.
    FileReplacement file(path);
    fs::path backup = withSuffix(file.target(), backupSuffix);
    if (isReadOnly(path)) {
        ResMessage::loadUtf8With1(modelWriteProtectedMessage, MsgArg::fromString(path.c_str()))
            .showErrorUtf8();
        return false;
    }
    if (isReadOnly(backup)) {
        ResMessage::loadUtf8With1(backupWriteProtectedMessage, MsgArg::fromString(backup.c_str()))
            .showErrorUtf8();
        return false;
    }

    if (!writeModelFile(file.temporary(), savePreview, true, target == Target::plain))
        return false;
    // The row goes into the new file before it takes the name, so a failed save adds none.
    ModelSavingHistory::recordSave(file.temporary(), path);
    // Only a complete new file replaces the old one; the old one becomes the backup.
    bool keepBackup = !CommandLineOptions::values().noBackupFile &&
                      !isInTemporaryFolder(file.target()) && backup != file.target();
    if (!file.commit(keepBackup ? backup : fs::path())) {
        showSystemError(path, file.error());
        return false;
    }
    // A model kept in the product-data-management system takes its state along.
    if (ModelState::hasPath() && ModelState::path() != path)
        DorhavenModelActions::renameStateFile(ModelState::path(), path);
    ModelState::setPath(path, true);
    ModelState::setLoadVersion(ModelState::currentFileVersion);
    return true;
}

void ModelSave::writeModelInfo(const fs::path& path) {
    StorageStatus status;
    std::unique_ptr<CompoundFile> file =
        CompoundFile::open(path, CompoundFile::Mode::readWrite, status);
    if (file &&
        writeStream(file->root(), modelInfoStream, modelInfoText.data(), modelInfoText.size()))
        file->commit();
}

void ModelSave::writePreviewImage(const fs::path& path) {
    Network* frame = WinState::topmostFrame();
    if (!frame || !CompoundFile::isCompoundFile(path))
        return;
    const std::vector<unsigned char> png = FramePreview::png(*frame);
    StorageStatus status;
    std::unique_ptr<CompoundFile> file =
        CompoundFile::open(path, CompoundFile::Mode::readWrite, status);
    if (file && !png.empty() && writeStream(file->root(), previewStream, png.data(), png.size()))
        file->commit();
}

bool ModelSave::isInTemporaryFolder(const fs::path& path) {
    std::error_code error;
    fs::path folder = fs::temp_directory_path(error);
    if (error)
        return false;
    std::string prefix = lowered(folder / "");
    return lowered(path).rfind(prefix, 0) == 0;
}
