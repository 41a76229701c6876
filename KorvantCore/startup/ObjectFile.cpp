#include "KorvantCore/startup/ObjectFile.h"

#include "KorvantBase/PhysDate.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/View3DStarter.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/TraceRouteMethods.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/objects/UsedLibraryFolders.h"
#include "KorvantCore/reports/MergeReport.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/AfterModelLoadAction.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/FileDataSource.h"
#include "KorvantCore/startup/LibraryMerge.h"
#include "KorvantCore/startup/ModelOpen.h"
#include "KorvantCore/startup/ModelSave.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/OpenErrorReport.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/ReaderRegistries.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "KorvantCore/startup/SigningValue.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/FileTypeDialog.h"
#include "KorvantCore/util/LoadProtocol.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PasswordPrompt.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ProgressTextScope.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/paths/FileReplacement.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Versions as major × 256 + minor.
constexpr int newestObjectVersion = 18 * 256;
constexpr int oldestObjectVersion = 7 * 256;
constexpr const char* startUpMethodName = "autoexecLoadObj";

bool loadingFile = false;

// The objects marked since the count was last reset, each once.
std::uint64_t markedCount = 0;

bool isMarked(const NwObj& object) {
    return (object.marks() & NwObj::temporaryMarker) != 0;
}

void setMark(NwObj& object) {
    if (!isMarked(object))
        ++markedCount;
    object.setMarks(object.marks() | NwObj::temporaryMarker);
}

void clearMarks(NwObjFolder& root) {
    root.visitWith([](NwObj* object) {
        object->setMarks(object->marks() & ~NwObj::temporaryMarker);
        return true;
    });
}

NwObjFolder* asFolder(NwObj* object) {
    return object && object->isKindOf(NwObjFolder::Class()) ? static_cast<NwObjFolder*>(object)
                                                            : nullptr;
}

class LoadingScope {
public:
    LoadingScope() : previous_(loadingFile) { loadingFile = true; }
    ~LoadingScope() { loadingFile = previous_; }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    bool previous_;
};

} // namespace

namespace {

// The keys between "macro {" and the first object, each only when present. The file's dates
// count from its base year under its daylight rule; a file without a rule had no daylight
// saving, one without a base year counts from 1970.
struct HeaderKeys {
    int savedNumber = 0;
    int baseYear = 1970;
    PhysDate::DayLightRule dayLight{};
};

HeaderKeys readHeaderKeys(ObjFileReader& reader) {
    HeaderKeys keys;
    for (;;) {
        std::string_view keyword = reader.peekKeyword();
        if (keyword == "SavedObject") {
            reader.consumeKeyword();
            keys.savedNumber = static_cast<int>(reader.readHex());
        } else if (keyword == "dayLight") {
            reader.consumeKeyword();
            keys.dayLight = PredestSettings::readDayLight(reader);
        } else if (keyword == "baseYear") {
            reader.consumeKeyword();
            keys.baseYear = reader.readInt();
        } else if (keyword == "seedCnt") {
            reader.consumeKeyword();
            const auto counter = static_cast<std::uint32_t>(reader.readInt());
            ObjectSeed::seedCounter = std::max(ObjectSeed::seedCounter, counter);
        } else {
            return keys;
        }
    }
}

// The objects of the block up to its "}", each a class of the file's root folder; false when
// the text ends before the block does.
bool readObjects(ObjFileReader& reader, std::vector<NwObj*>& holding) {
    while (reader.nextBlockKeyword()) {
        NwObj* object = ReaderRegistries::readHeldObject(reader);
        if (!object) {
            reader.skipKeyword();
            continue;
        }
        object->setClass(true);
        holding.push_back(object);
    }
    return !reader.textEnded();
}

// The read objects find their references and finish what the file left to them, in the fixed
// phases of a model load.
void resolveObjects(const std::vector<NwObj*>& holding) {
    PathVar::relocatePending();
    for (NwObj* object : holding) {
        object->resetLinks();
        object->relocate();
    }
    for (NwObj* object : holding)
        object->afterLoad(0);
    for (NwObj* object : holding)
        object->registerWithOrigin();
    for (NwObj* object : holding)
        if (!object->origin())
            object->propagateToDerivatives();
    for (NwObj* object : holding)
        ObjectFile::propagateWithinFrames(*object);
    for (NwObj* object : holding)
        object->afterLoad(1);
    for (NwObj* object : holding)
        object->visitWith([](NwObj* read) {
            read->connectObservers(0);
            return true;
        });
}

void destroyAll(std::vector<NwObj*>& holding) {
    for (auto object = holding.rbegin(); object != holding.rend(); ++object)
        (*object)->destroyNow();
    holding.clear();
}

// A start-up method to call, with the version of its library that the model held before the
// load: "0" for a folder of that path without library record, none without such a folder.
struct StartUpCall {
    Method* method;
    std::optional<std::string> previousVersion;
};

// The folder, of the loaded tree, whose library the object belongs to; null outside libraries.
NwObjFolder* enclosingLibrary(NwObj& object) {
    for (NwObj* place = object.location(); place; place = place->location())
        if (NwObjFolder* folder = asFolder(place); folder && folder->libraryInfo())
            return folder;
    return nullptr;
}

std::optional<std::string> versionInModel(Method& method) {
    NwObjFolder* library = enclosingLibrary(method);
    if (!library)
        return std::nullopt;
    const std::string path = library->getPath().value_or("");
    NwObjFolder* held = asFolder(PathVar::findObjectByPath(path.c_str()));
    if (!held)
        return std::nullopt;
    return held->libraryInfo() ? held->libraryInfo()->version() : "0";
}

// The "autoexecLoadObj" methods among the loaded objects, taken before they merge.
std::vector<StartUpCall> startUpMethods(const std::vector<NwObj*>& holding) {
    std::vector<StartUpCall> calls;
    for (NwObj* top : holding)
        top->visitWith([&calls](NwObj* object) {
            if (object->isKindOf(Method::Class()) &&
                compareNamesNoCase(object->getName(), startUpMethodName) == 0) {
                auto* method = static_cast<Method*>(object);
                calls.push_back({method, versionInModel(*method)});
            }
            return true;
        });
    return calls;
}

// Each method runs for its object: first whether the file was merged as a library, second
// (when declared) the version of its library the model held before, as text, or as a boolean
// whether it held one.
void callStartUpMethods(const std::vector<StartUpCall>& calls, bool libraryMode) {
    for (const StartUpCall& call : calls) {
        MethodCore& core = call.method->core();
        Interpreter::Arguments arguments;
        if (core.parameterCount() >= 1) {
            arguments.push_back(TransientObject::allocate());
            arguments.back()->setBoolean(libraryMode);
        }
        if (core.parameterCount() >= 2) {
            arguments.push_back(TransientObject::allocate());
            if (core.parameterKind(1) == TransientObject::kindString)
                arguments.back()->setString(call.previousVersion.value_or("").c_str());
            else
                arguments.back()->setBoolean(call.previousVersion.has_value());
        }
        Interpreter::queueCallWithArgs(core, call.method, nullptr, std::move(arguments));
    }
}

const char* libraryName(const LibraryHeader& library) {
    return library.name ? library.name->c_str() : library.folder->getName();
}

// The model's version of a used library: its folder's, "0" for a folder that lost its library
// record; none when the model lacks it.
std::optional<std::string> modelVersion(const UsedLibraryRecord& used) {
    if (!used.folder)
        return std::nullopt;
    const LibraryInfo* info = used.folder->libraryInfo();
    return info ? info->version() : "0";
}

// The file's library against the model's: a model version that is the same or newer stops the
// load, unless the user wants the same version again.
bool acceptLibraryVersion(ObjectFile::LoadRecord& record, bool quiet, OpenErrorReport& report) {
    if (!record.library || !record.library->folder || !record.library->folder->libraryInfo())
        return true;
    const LibraryHeader& library = *record.library;
    const int order =
        LibraryInfo::compareVersions(library.folder->libraryInfo()->version(), library.version);
    if (order < 0)
        return true;
    const MsgArg name = MsgArg::fromString(libraryName(library));
    if (order > 0 || quiet) {
        if (!quiet || report.wantsText())
            report.fail(ResMessage::loadUtf8With1(order > 0 ? ObjectFile::newerLibraryMessage
                                                            : ObjectFile::sameLibraryQuestion,
                                                  name));
        return false;
    }
    if (ResMessage::loadUtf8With1(ObjectFile::sameLibraryQuestion, name)
            .showBoxUtf8(buttonsYesNo, iconQuestion) != answerYes)
        return false;
    record.replaceSameVersion = true;
    return true;
}

// Merged, the used libraries that the model holds in a newer version stay as they are; into a
// folder, the model's older ones are updated. The user sees which and may stop.
bool confirmLibraryUpdates(const ObjectFile::LoadRecord& record) {
    std::string list;
    std::size_t count = 0;
    for (const UsedLibraryRecord& used : record.usedLibraries) {
        const std::optional<std::string> version = modelVersion(used);
        if (!version)
            continue;
        const int order = LibraryInfo::compareVersions(*version, used.version);
        if (record.libraryMode && order > 0) {
            list.append(list.empty() ? "'" : ", '").append(used.name).append("'");
        } else if (!record.libraryMode && order < 0 &&
                   ++count <= ObjectFile::maxReportedLibraries) {
            list.append("\n").append(
                ResMessage::loadUtf8With3(
                    ObjectFile::outdatedLibraryLine, MsgArg::fromString(used.name.c_str()),
                    MsgArg::fromString(version->c_str()), MsgArg::fromString(used.version.c_str()))
                    .formatUtf8());
        }
    }
    if (count > ObjectFile::maxReportedLibraries)
        list.append("\n ...");
    if (list.empty())
        return true;
    return ResMessage::loadUtf8With1(record.libraryMode ? ObjectFile::keptLibrariesReport
                                                        : ObjectFile::outdatedLibrariesReport,
                                     MsgArg::fromString(list.c_str()))
               .showBoxUtf8(buttonsOkCancel | answerOkWithoutBoxes, iconInformation) == answerOk;
}

// The file's library, or the first library it uses, that needs the 3D view; null for none.
const char* libraryNeeding3D(const ObjectFile::LoadRecord& record) {
    if (record.library && record.library->requires3D)
        return libraryName(*record.library);
    for (const UsedLibraryRecord& used : record.usedLibraries)
        if (used.requires3D)
            return used.name.c_str();
    return nullptr;
}

// A library that needs the 3D view starts it unless the user declines, which stops the load;
// with nobody to ask, the load goes on. A 3D view that cannot start leaves the load in 2D.
bool start3DForLibraries(const ObjectFile::LoadRecord& record, bool quiet) {
    const char* library = libraryNeeding3D(record);
    if (!library || Vantrix3dAPI::startedForModel())
        return true;
    if (!quiet &&
        ResMessage::loadUtf8With1(ObjectFile::requires3DQuestion, MsgArg::fromString(library))
                .showBoxUtf8(buttonsYesNo | answerYesWithoutBoxes, iconQuestion) != answerYes)
        return false;
    // Not from the model's file: the 3D part is made from the model as it stands.
    View3DStarter::start(u"", false, quiet, false);
    return true;
}

} // namespace

void ObjectFile::propagateWithinFrames(NwObj& top) {
    top.visitWith([&top](NwObj* object) {
        const NwObj* location = object->location();
        if (object != &top && !object->origin() && object->derivativeCount() > 0 && location &&
            !location->isKindOf(NwObjFolder::Class()))
            object->propagateToDerivatives();
        return true;
    });
}

void ObjectFile::markNeededObjects(NwObj& object) {
    if (isMarked(object))
        return;
    std::vector<NwObj*> origins;
    object.visitWith([&origins](NwObj* inner) {
        setMark(*inner);
        if (inner->origin())
            origins.push_back(inner->origin());
        return true;
    });
    for (NwObj* owner = object.location(); owner && !isMarked(*owner); owner = owner->location())
        setMark(*owner);
    for (NwObj* origin : origins)
        markNeededObjects(*origin);
}

bool ObjectFile::writeObjectFile(NwObj& object, const fs::path& path, bool asLibrary,
                                 const AES_Password* key) {
    NwObjFolder* root = NwObjFolder::rootFolder();
    if (!root)
        return false;
    // A temporary left by a failed save is gone, or it would take its streams in with ours.
    FileReplacement file(path);
    clearMarks(*root);
    setMark(*root);
    markedCount = 0;
    markNeededObjects(object);
    NwObjFolder* library = asLibrary ? asFolder(&object) : nullptr;
    if (!LibraryHeaderStream::writeLibraryHeader(
            file.temporary(), library && library->libraryInfo() ? library : nullptr)) {
        clearMarks(*root);
        return false;
    }

    const SigningValue::Value signing = SigningValue::load().value;
    ObjFileWriter writer("Tolvane");
    if (!writer.open(file.temporary(), ModelSave::coreDataStream,
                     SigningValue::isNone(signing) ? nullptr : &signing, key)) {
        clearMarks(*root);
        return false;
    }
    writer.showProgressFor(markedCount);
    ProgressTextScope progress(savingObjectText);
    consoleWrite(("Saving Object " + path.string() + ": ").c_str(), consoleInfo);
    ModelState::countSave();
    ModelState::BusyScope busy;
    writer.beginBlock("macro");
    writer.writeKeyword("SavedObject");
    writer.writeSpacedHex(static_cast<std::uint32_t>(writer.objectNumber(&object)));
    if (PhysDate::isDayLightSaving())
        PredestSettings::writeDayLight(writer);
    writer.writeKeyword("baseYear");
    writer.writeSpacedInt(PhysDate::getBaseYear());
    writer.writeKeyword("seedCnt");
    writer.writeSpacedInt(static_cast<int>(ObjectSeed::seedCounter));
    NwObjFolder::setWritingMarkedChildren(true);
    bool written = true;
    for (std::int32_t i = 0; written && i < root->childCount(); ++i)
        if (NwObj* element = root->childAt(i); isMarked(*element))
            written = element->writeTo(writer);
    NwObjFolder::setWritingMarkedChildren(false);
    writer.endBlock();
    TraceRouteMethods::write(writer, isMarked);
    progress.close();
    written = writer.close() && written;
    clearMarks(*root);
    if (!written) {
        consoleWriteLine("", consoleInfo);
        return false;
    }
    // The object's 3D part goes into the same file; without it the file is not written.
    if (Vantrix3dAPI* engine = Vantrix3dAPI::startedForModel())
        if (GraphObject* shown = GraphObjectRecord::find(&object);
            shown && !engine->saveObject(shown, file.temporary().u16string().c_str())) {
            consoleWriteLine("", consoleInfo);
            return false;
        }
    if (!file.commit()) {
        consoleWriteLine("", consoleInfo);
        consoleWriteLine((path.string() + ": " + file.error().message()).c_str(), consoleInfo);
        return false;
    }
    consoleWriteLine(" OK", consoleInfo);
    return true;
}

bool ObjectFile::saveObjectAs(NwObj& object, bool asLibrary) {
    FileTypeDialog dialog(FileTypeDialog::Mode::save,
                          asLibrary ? libraryFilesFilter : objectFilesFilter, true);
    dialog.setProposal(object.getName());
    if (!dialog.doModal())
        return false;
    if (!writeObjectFile(object, dialog.path(), asLibrary))
        ResMessage::loadUtf8(ModelSave::cannotCreateMessage).showErrorUtf8();
    return true;
}

NwObj* ObjectFile::readObjectFile(const fs::path& path, std::vector<NwObj*>& holding, bool quiet,
                                  bool intoFolder, LoadRecord& record, std::string* errorText) {
    if (path.empty()) {
        FileTypeDialog dialog(FileTypeDialog::Mode::open, allObjectFilesFilter);
        if (!dialog.doModal())
            return nullptr;
        return readObjectFile(dialog.path(), holding, quiet, intoFolder, record, errorText);
    }
    if (!intoFolder)
        record.libraryMode = true;
    OpenErrorReport report(errorText);
    record.usedLibraries.clear();
    record.library = LibraryHeaderStream::readLibraryHeader(path, record.usedLibraries);
    if (!acceptLibraryVersion(record, quiet, report) ||
        (!quiet && !confirmLibraryUpdates(record)) || !start3DForLibraries(record, quiet))
        return nullptr;
    const SigningValue::Value signing = SigningValue::load().value;
    ObjFileReader reader("Tolvane");
    int status = reader.stream().openForReading(
        path, ModelSave::coreDataStream, SigningValue::isNone(signing) ? nullptr : &signing, false);
    if (status == CompressedStream::notAStorage) {
        reader.stream().releaseStorage();
        status = FileDataSource::open(reader.stream(), path);
    }
    if (status == CompressedStream::passwordRefused) {
        report.fail(ResMessage::loadUtf8(PasswordPrompt::incorrectPasswordMessage));
        return nullptr;
    }
    if (!report.openStatus(status, path, reader.stream()))
        return nullptr;
    if (reader.start() != 0) {
        report.fail(ResMessage::loadUtf8With1(ModelOpen::notAModelMessage,
                                              OpenErrorReport::pathArgument(path)));
        return nullptr;
    }
    std::string_view keyword = reader.peekKeyword();
    if (keyword == "Exceptions") {
        reader.skipValue();
        keyword = reader.peekKeyword();
    }
    if (keyword != "macro") {
        report.fail(
            ResMessage::loadUtf8With1(keyword == "palete" ? isAModelMessage : noObjectMessage,
                                      OpenErrorReport::pathArgument(path)));
        return nullptr;
    }
    const int version = reader.majorVersion() * 256 + reader.minorVersion();
    if (version < oldestObjectVersion) {
        report.fail(ResMessage::loadUtf8With2(ModelOpen::tooOldMessage,
                                              MsgArg::fromInt(reader.majorVersion()),
                                              MsgArg::fromInt(reader.minorVersion())));
        return nullptr;
    }
    if (version > newestObjectVersion) {
        const std::string text = reader.versionText();
        report.fail(ResMessage::loadUtf8With1(ModelOpen::newerVersionMessage,
                                              MsgArg::fromString(text.c_str())));
        return nullptr;
    }
    reader.consumeKeyword();

    // The bar follows the file as the reader takes it in; a run without boxes shows none.
    std::optional<ProgressTextScope> progress;
    if (!CommandLineOptions::noMessageBox())
        progress.emplace(record.library && record.library->name
                             ? std::u16string(ResMessage::loadWith1(
                                                  loadingLibraryText,
                                                  MsgArg::fromString(record.library->name->c_str()))
                                                  .formatWide())
                             : std::u16string(ResMessage::load(loadingObjectText).formatWide()));
    // Reading and resolving note what they cannot use; no other text of the load belongs there.
    std::optional<LoadProtocol::Load> protocol(std::in_place, !report.wantsText());
    const std::int64_t modelVersion = ModelState::loadVersion();
    const int modelState = Palete::modelState();
    ModelState::setLoadVersion(reader.fileVersion());
    ObjFileReader::savedObjects().release();
    Palete::setModelState(Palete::modelLoading);
    const HeaderKeys header = readHeaderKeys(reader);
    bool closed = false;
    bool stateWhole = false;
    {
        PhysDate::DiskCorrectionScope fileDates(header.baseYear, &header.dayLight);
        closed = readObjects(reader, holding);
        if (reader.peekKeyword() == std::string_view("muTraceRouteCB")) {
            reader.consumeKeyword();
            TraceRouteMethods::readLinked(reader);
        }
        // The chains of a saved state belong to the model that saved it, never to the one the
        // objects join.
        stateWhole =
            reader.readOptionalBlock("Interpreter", [&] { Interpreter::readState(reader, true); });
    }
    // The block is all the text holds; a text that breaks off or goes on is damaged.
    const bool damaged = !closed || !stateWhole || reader.peekKeyword()[0] != '\0' ||
                         reader.status() != CompressedStream::ended ||
                         reader.formatError() != ObjFileReader::FormatError::none;
    const bool trusted = reader.trusted() || CommandLineOptions::values().trustModels ||
                         ModelOpen::isInProgramFolder(path);
    reader.close();
    progress.reset();
    // What the read queued for the end of the load runs only for objects that are placed.
    auto finish = [&](NwObj* result) {
        ModelState::setLoadVersion(modelVersion);
        Palete::setModelState(modelState);
        ObjFileReader::savedObjects().release();
        if (result)
            AfterModelLoadAction::runAll();
        else
            AfterModelLoadAction::discardAll();
        return result;
    };
    if (damaged) {
        report.fail(ResMessage::loadUtf8(ModelOpen::cannotReadMessage));
        return finish(nullptr);
    }
    if (!report.wantsText() && !trusted &&
        ResMessage::loadUtf8(foreignObjectQuestion).showBoxUtf8(buttonsYesNo, iconWarning) !=
            answerYes)
        return finish(nullptr);

    record.part3D.read(path, ModelState::loadVersion(), quiet);
    resolveObjects(holding);
    protocol.reset();
    Object* saved = ObjFileReader::lookupSavedObject(header.savedNumber, true);
    auto* object = dynamic_cast<NwObj*>(saved);
    if (!object) {
        consoleWriteLine(
            ("Internal error: Could not find new pointer for " + std::to_string(header.savedNumber))
                .c_str(),
            consoleMessage);
        // A file that names no object it holds as the saved one is damaged, not empty.
        report.fail(ResMessage::loadUtf8(ModelOpen::cannotReadMessage));
    } else {
        record.part3D.link(holding);
    }
    return finish(object);
}

namespace {

// The model's libraries that the file uses under another path or name take the file's.
void adaptUsedLibraryFolders(const std::vector<UsedLibraryRecord>& used,
                             std::vector<NwObj*>& holding) {
    NwObjFolder* root = NwObjFolder::rootFolder();
    if (used.empty() || !root)
        return;
    std::vector<NwObjFolder*> libraries;
    root->visitFolders([&libraries](NwObjFolder* folder) {
        if (folder->libraryInfo())
            libraries.push_back(folder);
        return true;
    });
    for (NwObjFolder* library : libraries)
        UsedLibraryFolders::adaptUsedLibraryFolder(used, *library, holding);
}

} // namespace

NwObj* ObjectFile::loadObjectFile(const fs::path& path, const char* newName, NwObjFolder* target,
                                  bool quiet, LoadRecord& record, std::string* errorText) {
    LoadingScope scope;
    // The merge report of this load is its own: begun empty, shown when the load is done and
    // not quiet, dropped otherwise.
    MergeReport::reset();
    auto reported = [quiet, &record](NwObj* loaded, const NwObj* folder) {
        if (!loaded)
            record.part3D.abandon();
        if (loaded && !quiet)
            MergeReport::finish(folder);
        else
            MergeReport::reset();
        return loaded;
    };
    std::vector<NwObj*> holding;
    NwObj* saved = readObjectFile(path, holding, quiet, target != nullptr, record, errorText);
    if (!saved) {
        destroyAll(holding);
        return reported(nullptr, target);
    }
    if (newName) {
        const std::string loadedPath = saved->getPath().value_or("");
        saved->setName(newName, 4);
        record.part3D.renamed(loadedPath, newName);
    }
    adaptUsedLibraryFolders(record.usedLibraries, holding);
    const std::vector<StartUpCall> methods = startUpMethods(holding);

    if (target && !record.libraryMode) {
        for (NwObj* object : holding)
            if (target->findChild(object->getName())) {
                ResMessage message = ResMessage::loadUtf8With1(
                    nameExistsMessage, MsgArg::fromString(object->getName()));
                if (errorText)
                    *errorText = message.formatUtf8();
                else if (!quiet)
                    message.showErrorUtf8();
                destroyAll(holding);
                return reported(nullptr, target);
            }
        for (NwObj* object : holding) {
            const std::string loadedPath = object->getPath().value_or("");
            target->appendChild(object);
            record.part3D.placed(loadedPath, *object, false);
        }
        record.part3D.finish(holding, quiet);
        Palete::refreshAll();
        callStartUpMethods(methods, false);
        return reported(saved, target);
    }

    LibraryMerge merge(saved, record.replaceSameVersion, record.replaceSaved, record.part3D);
    if (!merge.nameFoldersApart(*NwObjFolder::rootFolder(), holding, quiet || errorText)) {
        destroyAll(holding);
        return reported(nullptr, target);
    }
    if (std::string error; !merge.check(holding, error)) {
        if (errorText)
            *errorText = error;
        else if (!quiet)
            showMessageUtf8(error.c_str(), buttonsOk, iconError);
        destroyAll(holding);
        return reported(nullptr, target);
    }
    // The 3D objects whose names are free go over as they stand, the core's objects of those
    // names following them; what clashes goes where the merge puts its object.
    record.part3D.adoptUnclashed();
    saved = merge.merge(*NwObjFolder::rootFolder(), holding);
    record.part3D.finish({saved}, quiet);
    Palete::refreshAll();
    // The merge reached into the whole model; its 3D data of an older version is checked as after
    // the model's own load.
    View3DStarter::check3DConsistency(NwObjFolder::rootFolder(), false);
    if (!quiet)
        merge.writeReport();
    callStartUpMethods(methods, true);
    // A library merge goes to the class library whatever folder was named.
    return reported(saved, nullptr);
}

bool ObjectFile::loadingObjectFile() {
    return loadingFile;
}
