#include "KorvantCore/startup/ModelOpen.h"

#include "KorvantCore/api/ProductVersion.h"
#include "KorvantCore/api/View3DStarter.h"
#include "KorvantCore/displays/NwSankey.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/events/RandomStreamPool.h"
#include "KorvantCore/graphics/IconEditorPalette.h"
#include "KorvantCore/links/DorhavenModelActions.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/ClassLibraryCatalog.h"
#include "KorvantCore/objects/Favorites.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/OutdatedLibraries.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/AES_Password.h"
#include "KorvantCore/startup/AfterModelLoadAction.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/CoreStartUp.h"
#include "KorvantCore/startup/FileDataSource.h"
#include "KorvantCore/startup/HiddenMessageWindow.h"
#include "KorvantCore/startup/KeyWatchdog.h"
#include "KorvantCore/startup/ModelClose.h"
#include "KorvantCore/startup/ModelSave.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjectFile.h"
#include "KorvantCore/startup/OpenErrorReport.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "KorvantCore/startup/SigningValue.h"
#include "KorvantCore/startup/StartPageWindow.h"
#include "KorvantCore/startup/WinState.h"
#include "KorvantCore/transport/RouteNetwork.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/FileTypeDialog.h"
#include "KorvantCore/util/LoadProtocol.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ProgressTextScope.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/storage/CompoundFile.h"
#include "platform/storage/CompoundStorage.h"
#include "platform/storage/CompoundStream.h"

#include <cstring>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

// Versions as major × 256 + minor.
constexpr int currentVersion = ObjFileWriter::formatMajorVersion * 256 + ProductVersion::minor;
constexpr int oldestReadMajor = 7;
constexpr int programPatchLevel = ProductVersion::patch;

// Version notices and questions; false when the file is not to be read.
bool checkVersion(const ObjFileReader& reader, bool quiet, OpenErrorReport& report) {
    const int major = reader.majorVersion();
    const int minor = reader.minorVersion();
    const int patch = reader.patchLevel();
    const int version = major * 256 + minor;
    if (!ModelOpen::versionReadable(reader, oldestReadMajor, report))
        return false;
    if (version == currentVersion) {
        if (patch > programPatchLevel && !quiet) {
            std::string newer = std::to_string(ProductVersion::major) + "." +
                                std::to_string(ProductVersion::minor) + "." + std::to_string(patch);
            ResMessage::loadUtf8With2(ModelOpen::newerPatchMessage,
                                      MsgArg::fromString(newer.c_str()),
                                      MsgArg::fromString(ProductVersion::release))
                .showBoxUtf8(buttonsOk, iconInformation);
        }
        return true;
    }
    if (!quiet && CoreStartUp::warnOldRelease(major, minor, iconQuestion) != answerOk)
        return false;
    return true;
}

// "Exceptions" and "desiredPatch" before the model's top block; false when the user would
// rather not read a model that asks for a newer patch.
bool readLeadingKeys(ObjFileReader& reader, bool ask) {
    for (;;) {
        std::string_view keyword = reader.peekKeyword();
        if (keyword == "Exceptions") {
            reader.consumeKeyword();
            const char* text = reader.readString();
            ModelState::exceptionsText() = text ? text : "";
        } else if (keyword == "desiredPatch") {
            reader.consumeKeyword();
            int patch = reader.readInt();
            bool current = reader.majorVersion() * 256 + reader.minorVersion() == currentVersion;
            if (ask && patch > programPatchLevel && current) {
                std::string wanted = "14.0." + std::to_string(patch);
                if (ResMessage::loadUtf8With1(ModelOpen::updateRecommendedQuestion,
                                              MsgArg::fromString(wanted.c_str()))
                        .showBoxUtf8(buttonsYesNo | answerYesWithoutBoxes, iconQuestion) !=
                    answerYes)
                    return false;
            }
        } else {
            return true;
        }
    }
}

// The blocks after the top object; the ones this version keeps no state for are skipped with
// a note. Reading runs to the end, so that the stream's status is final. False when the text
// ends inside one of the window state, the random streams and the methods' state: what
// followed them is missing.
bool readRemainingBlocks(ObjFileReader& reader) {
    IconEditorPalette::global().readFrom(reader);
    bool whole = reader.readOptionalBlock("WinState", [&] { WinState::read(reader); });
    whole = reader.readOptionalBlock("RandStreams", [&] {
        RandomStreamPool::global().readFrom(reader);
    }) && whole;
    whole = reader.readOptionalBlock("Interpreter", [&] {
        Interpreter::readState(reader, false);
    }) && whole;
    Favorites::ofModel().readFrom(reader);
    RouteNetwork::shared().readBarredAreas(reader);
    for (std::string_view keyword = reader.peekKeyword(); !keyword.empty();
         keyword = reader.peekKeyword()) {
        if (keyword == "}")
            reader.consumeKeyword();
        else
            reader.skipKeyword();
    }
    return whole;
}

// Every object finds its references and finishes what the file left to it, in fixed phases.
void resolveObjects(Palete& palette) {
    // Paths and object numbers read into values become links first: the objects' own
    // relocation may already follow them.
    PathVar::relocatePending();
    palette.relocate();
    palette.afterLoad(0);
    palette.registerWithOrigin();
    palette.propagateToDerivatives();
    ObjectFile::propagateWithinFrames(*palette.rootFolder());
    palette.afterLoad(1);
    palette.connectObservers();
}

// The model may reach the computer only when it asks to and was saved so by the user, is
// trusted by the option "TrustModels", or lies in the program's own folder; otherwise the user
// is asked. Only the answer lets the interpreter reach the computer.
void askTrust(const fs::path& path, bool digestMatched) {
    bool permit = !PredestSettings::inEffect().prohibitAccess;
    if (permit && !digestMatched && !CommandLineOptions::values().trustModels &&
        !ModelOpen::isInProgramFolder(path)) {
        permit = false;
        showMessage(ResMessage::loadUtf8(ModelOpen::foreignModelMessage).formatWide(), buttonsOk,
                    iconWarning, ModelOpen::permitAccessCheckBox, &permit);
    }
    PredestSettings::setProhibitAccess(!permit);
}

void queueAutoexecMethods(NwObjFolder& root) {
    root.visitWith([](NwObj* object) {
        if (object->isKindOf(Method::Class()) && object->getName() &&
            compareNamesNoCase(object->getName(), "autoexec") == 0)
            Interpreter::queueCall(static_cast<Method*>(object)->core(), object);
        return true;
    });
}

// A read that failed half-way leaves no part of the model behind.
void discardModel() {
    AfterModelLoadAction::discardAll();
    Palete::clearModel();
    Palete::setModelState(Palete::modelEmpty);
    ModelState::clearPath();
    ObjFileReader::savedObjects().release();
    Palete::resumeTreeUpdates();
}

// The stream gives the model the key it decrypts with before the model is read; a load that
// fails keeps the keys the closed model left, so that no later model is saved under a key that
// belongs to no model.
class ModelKeysUntilLoaded {
public:
    ModelKeysUntilLoaded()
        : password_(ModelState::password()), lastModelPassword_(ModelState::lastModelPassword()) {}
    ModelKeysUntilLoaded(const ModelKeysUntilLoaded&) = delete;
    ModelKeysUntilLoaded& operator=(const ModelKeysUntilLoaded&) = delete;
    ~ModelKeysUntilLoaded() {
        if (loaded_)
            return;
        ModelState::password() = password_;
        ModelState::lastModelPassword() = lastModelPassword_;
    }
    void loaded() { loaded_ = true; }

private:
    AES_Password password_;
    AES_Password lastModelPassword_;
    bool loaded_ = false;
};

// The 3D engine keeps a file's 3D part in the stream "Tolvane_3D"; older saves of the core
// copied it as a storage of that name.
bool hasStored3DPart(const CompoundStorage& root) {
    StorageStatus status;
    return root.openStream("Tolvane_3D", status) || root.openStorage("Tolvane_3D", status);
}

// A model saved with its 3D view started starts its 3D side again with the engine that runs:
// the engine makes the model's 3D root and reads the file's 3D part; without a readable one it
// binds what it made to the model.
void start3DAsRecorded(const fs::path& path, bool quiet) {
    if (!WinState::started3D())
        return;
    ModelState::BusyScope busy;
    View3DStarter::start(path.u16string().c_str(), false, quiet, false);
}

// "Load model: " with the path and the file's version, for a model that has been read.
void writeLoadLine(const fs::path& path, const ObjFileReader& reader) {
    std::string line =
        "Load model: " + path.string() + "  -  V" + std::to_string(reader.majorVersion() - 4) +
        "." + std::to_string(reader.minorVersion()) + "." + std::to_string(reader.patchLevel()) +
        "." + std::to_string(reader.buildNumber());
    consoleWriteLine(line.c_str(), consoleInfo);
}

} // namespace

bool ModelOpen::loadModel(const fs::path& path, std::string* errorText, ObjectFile* objectFile,
                          bool quiet, OpenErrorReport::Failure* failure) {
    if (ModelClose::closePending())
        ModelClose::finishCloseModel();
    if (Palete::modelState() != Palete::modelEmpty || !Palete::modelPalette())
        return false;
    std::error_code error;
    if (path.empty() || fs::is_directory(path, error)) {
        if (!path.empty())
            fs::current_path(path, error);
        FileTypeDialog dialog(FileTypeDialog::Mode::open, ModelSave::modelFilesFilter);
        if (!dialog.doModal())
            return false;
        return loadModel(dialog.path(), errorText, objectFile, quiet, failure);
    }
    OpenErrorReport report(errorText, failure);
    ModelKeysUntilLoaded keys;
    const CommandLineOptions::Values& options = CommandLineOptions::values();
    quiet = quiet || report.wantsText() || CommandLineOptions::noMessageBox() ||
            !options.startController.empty() || !options.startMethodTextFile.empty();

    // Nothing the file says lets it reach the computer before its own settings are read.
    PredestSettings::setProhibitAccess(true);
    SigningValue::Value signing = SigningValue::load().value;
    ObjFileReader reader("Tolvane");
    int status = reader.stream().openForReading(
        path, "CoreData", SigningValue::isNone(signing) ? nullptr : &signing, true);
    if (status == CompressedStream::notAStorage) {
        reader.stream().releaseStorage();
        status = FileDataSource::open(reader.stream(), path);
    }
    if (!report.openStatus(status, path, reader.stream()))
        return false;
    if (reader.start() != 0)
        return report.fail(
            ResMessage::loadUtf8With1(notAModelMessage, OpenErrorReport::pathArgument(path)));
    if (!checkVersion(reader, quiet, report))
        return false;
    if (reader.majorVersion() < 18 && options.trustModels)
        PredestSettings::setProhibitAccess(false);

    if (!readLeadingKeys(reader, !report.wantsText()))
        return false;
    std::string_view keyword = reader.peekKeyword();
    if (keyword == "macro") {
        if (!objectFile)
            return report.fail(ResMessage::loadUtf8With1(containsObjectMessage,
                                                         OpenErrorReport::pathArgument(path)));
        if (ResMessage::loadUtf8With1(loadObjectQuestion, OpenErrorReport::pathArgument(path))
                .showBoxUtf8(buttonsYesNo, iconQuestion) == answerYes) {
            objectFile->path = path;
            objectFile->has3DData = has3DStorage(path);
        }
        return false;
    }
    if (keyword != "palete")
        return report.fail(
            ResMessage::loadUtf8With1(notAModelMessage, OpenErrorReport::pathArgument(path)));
    reader.consumeKeyword();

    ModelState::BusyScope busy;
    // The bar follows the file as the reader takes it in.
    ProgressTextScope progress(openingModelText);
    // Reading and resolving note what they cannot use; no other text of the load belongs there.
    std::optional<LoadProtocol::Load> protocol(std::in_place, !report.wantsText());
    ObjectSeed::seedCounter = 10;
    ObjFileReader::savedObjects().release();
    Palete::setModelState(Palete::modelLoading);
    ModelState::setLoadVersion(reader.fileVersion());
    Palete::suspendTreeUpdates();
    Palete& palette = *Palete::modelPalette();
    palette.readFrom(reader);
    // Nothing but the closing brace tells that the model's block is whole: a text that breaks
    // off inside it would leave a model missing its end.
    const bool modelBlockClosed = !reader.textEnded();
    const bool blocksWhole = readRemainingBlocks(reader);
    if (!modelBlockClosed || !blocksWhole ||
        reader.formatError() != ObjFileReader::FormatError::none ||
        reader.status() != CompressedStream::ended) {
        reader.close();
        progress.close();
        discardModel();
        return report.fail(ResMessage::loadUtf8(cannotReadMessage));
    }
    keys.loaded();
    // Only a model that was read says so: a batch log must not take a failed read for a load.
    writeLoadLine(path, reader);
    resolveObjects(palette);
    Interpreter::finishStateLoad();
    NwSankey::redisplayAfterLoad();
    protocol.reset();
    progress.close();
    askTrust(path, reader.trusted());
    reader.close();

    fs::path absolute = fs::absolute(path, error);
    ModelState::setPath(error ? path : absolute, true);
    fs::current_path(ModelState::path().parent_path(), error);
    Palete::setModelState(Palete::modelLoaded);
    KeyWatchdog::modelArrived();
    StartPageWindow::closeForModel();
    DorhavenModelActions::updateModelFromDorhaven(ModelState::path());
    AfterModelLoadAction::runAll();
    if (!ClassLibraryCatalog::instance().isScanning())
        OutdatedLibraries::checkOutdatedLibraries();
    start3DAsRecorded(ModelState::path(), quiet);
    WinState::restoreWinState();
    ObjFileReader::savedObjects().release();
    Palete::resumeTreeUpdates();
    Palete::refreshAll();
    queueAutoexecMethods(*palette.rootFolder());
    std::string comparisonFile = std::move(CommandLineOptions::values().comparisonFile);
    CommandLineOptions::values().comparisonFile.clear();
    if (!comparisonFile.empty())
        HiddenMessageWindow::post(HiddenMessageWindow::compareModels,
                                  CommandLineOptions::fromStartFolder(comparisonFile).string());
    // After the comparison: a method text asked for beside it must not be dropped.
    if (!options.startMethodTextFile.empty())
        HiddenMessageWindow::post(HiddenMessageWindow::runStartMethodText);
    return true;
}

bool ModelOpen::versionReadable(const ObjFileReader& reader, int oldestMajor,
                                OpenErrorReport& report) {
    const int major = reader.majorVersion();
    const int minor = reader.minorVersion();
    if (major * 256 + minor > currentVersion) {
        std::string text = std::to_string(major - 4) + "." + std::to_string(minor);
        return report.fail(
            ResMessage::loadUtf8With1(newerVersionMessage, MsgArg::fromString(text.c_str())));
    }
    if (major < oldestMajor)
        return report.fail(ResMessage::loadUtf8With2(tooOldMessage, MsgArg::fromInt(major),
                                                     MsgArg::fromInt(minor)));
    return true;
}

bool ModelOpen::has3DStorage(const fs::path& path) {
    StorageStatus status;
    auto file = CompoundFile::open(path, CompoundFile::Mode::read, status);
    return file && hasStored3DPart(file->root());
}

bool ModelOpen::isInProgramFolder(const fs::path& path) {
    return isInFolder(path, CoreStartUp::coreFolder());
}

bool ModelOpen::isInFolder(const fs::path& path, const fs::path& folder) {
    fs::path normalFolder = fs::absolute(folder).lexically_normal();
    fs::path file = fs::absolute(path).lexically_normal();
    for (const fs::path& part : fs::absolute(path))
        if (part == "..")
            return false;
    auto inFolder = normalFolder.begin();
    auto inFile = file.begin();
    for (; inFolder != normalFolder.end(); ++inFolder, ++inFile) {
        if (inFolder->empty())
            continue; // the trailing separator of a folder
        if (inFile == file.end() ||
            compareNamesNoCase(inFolder->string().c_str(), inFile->string().c_str()) != 0)
            return false;
    }
    return true;
}
