/*
 * Saves and loads the 3D part of a model file, which consists of a keyword text and a scene stored
 * beside it. A save encodes the scene in memory, writes the text and stores the scene last. A load
 * runs open3DStream, prescanLegacyClasses and read3DPart in that order, then the passes that link
 * and repair the new tree. The versions and the finding of the last open are static state that the
 * later steps consult, so open3DStream must come first for each file.
 */
#include "Korvant3D/model/ModelStorage3D.h"

#include "Korvant3D/model/AttrStringArray.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/GenObjLinkList.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/JtSceneStream.h"
#include "Korvant3D/model/LegacyClassMap.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/ObjectBlockProgress.h"
#include "Korvant3D/model/ObjectStreamBlock.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeNames.h"
#include "KorvantCore/startup/AES_Password.h"
#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/MessageBox.h"
#include "platform/storage/CompoundFile.h"
#include "platform/storage/CompoundStorage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

ModelStorage3D::Version ModelStorage3D::fileVersion_{};
ModelStorage3D::Version ModelStorage3D::fileCommonVersion_{};
ModelStorage3D::Found ModelStorage3D::found_ = ModelStorage3D::Found::absent;

namespace {

// The grid's node belongs to no object and stays.
constexpr std::string_view gridNodeName = "S3dGrid";

// Top-level blocks of older texts that hold nothing this version keeps.
constexpr std::array<std::string_view, 2> skippedTopLevelBlocks{"Textures", "DirLights"};

// Major and minor only.
bool newerThan(const ModelStorage3D::Version& version, const ModelStorage3D::Version& than) {
    return std::pair(version[0], version[1]) > std::pair(than[0], than[1]);
}

// Older saves of the core copied a 3D part as a storage of the stream's name; the new stream
// takes its place.
void removeStorageOfStreamName(const std::filesystem::path& path) {
    if (!CompoundFile::isCompoundFile(path))
        return;
    StorageStatus status;
    std::unique_ptr<CompoundFile> file =
        CompoundFile::open(path, CompoundFile::Mode::readWrite, status);
    // Opening the name as a storage is the test for the old form. When that fails, the file is
    // left as it is.
    if (!file || !file->root().openStorage(ModelStorage3D::streamName, status))
        return;
    CompoundStorage root = file->root();
    if (root.remove(ModelStorage3D::streamName))
        file->commit();
}

// A folder "Heap" without moving units is made again when one is needed.
void dropEmptyHeap(RootObject& root) {
    GraphObject* heap = root.findChild(NwObjFolder3D::heapFolderName);
    // The first child is enough to tell whether units still wait here; a folder that holds one
    // must survive the save.
    if (heap && !heap->firstChild())
        heap->deleteObject();
}

// Generated graphics are made again from their objects' settings.
void emptyGeneratedGraphics(GraphObject& root) {
    GraphObject::visitChildren(
        &root,
        [](GraphObject* object) {
            object->visitGeneratedGroups([](KvGraphic& group) { group.removeAllChildren(); });
            return true;
        },
        false);
}

// The units waiting in "Heap" are not shown, whatever an older model stored for the folder.
void hideHeap(RootObject& root) {
    GraphObject* heap = root.findChild(NwObjFolder3D::heapFolderName);
    if (!heap)
        return;
    // The attributes are looked up by name and checked for their type, so a folder that lacks one,
    // or holds another type under that name, is passed over.
    if (auto* showContent =
            dynamic_cast<Attribute_Bool*>(heap->attribute(GraphObject::showContentAttribute)))
        showContent->set(false);
    if (auto* visible =
            dynamic_cast<AttrStringArray*>(heap->attribute(GraphObject::visibleGraphicsAttribute)))
        visible->set({});
}

void showInvalidData() {
    showMessageUtf8(JtSceneStream::invalidDataMessage, buttonsOk, iconError);
}

} // namespace

bool ModelStorage3D::saveModel3D(const std::filesystem::path& path, const AES_Password& password) {
    // Without a root the file is not touched at all, which is why this test precedes the removal
    // of the old storage.
    if (!currentRoot)
        return false;
    removeStorageOfStreamName(path);
    ObjFileWriter writer(magic);
    writer.setVersionText(versionTextOf(dataVersion));
    writer.setCommonVersion(dataVersion);
    // An empty password is passed as a null key, so the text is then written without one.
    if (!writer.open(path, streamName, nullptr, password.isEmpty() ? nullptr : &password))
        return false;
    // This comes before the scene is encoded and the objects are written, so that both streams
    // describe the same tree without the empty folder.
    if (currentRoot->isMemberOf(RootObject::myClass))
        dropEmptyHeap(static_cast<RootObject&>(*currentRoot));
    ObjectBlockProgress::start(static_cast<std::uint64_t>(GraphObject::liveObjectCount()));
    std::string scene;
    const bool sceneEncoded = JtSceneStream::encode(*currentRoot, password, scene);
    if (sceneEncoded) {
        currentRoot->writeToStream(writer);
        writer.writeKeyword("EndOfModel");
        writer.writeRaw("\n", 1);
    }
    // The writer is closed even when the scene could not be encoded. The scene is stored
    // afterwards, once the text's writer has finished with the same file, and not at all if either
    // earlier step failed.
    const bool textWritten = writer.close();
    return sceneEncoded && textWritten && JtSceneStream::store(path, scene, false);
}

int ModelStorage3D::open3DStream(ObjFileReader& reader, const std::filesystem::path& path) {
    // Damage is the assumption until a more exact finding replaces it, so a return that sets
    // nothing else, such as a header that does not start properly, reports damage.
    found_ = Found::damaged;
    const int status = reader.stream().openForReading(path, streamName, nullptr);
    if (status == CompressedStream::entryMissing || status == CompressedStream::notAStorage) {
        found_ = Found::absent;
        return openFailed;
    }
    // Both cases leave the stored part alone, but they return differently: a newer cipher gives
    // notLoadable here, while a refused password falls through to openFailed below. Callers that
    // must tell a refused password from damage need lastFound.
    if (status == CompressedStream::newerEncryption || status == CompressedStream::passwordRefused)
        found_ = Found::kept;
    if (status == CompressedStream::newerEncryption)
        return notLoadable;
    if (status != CompressedStream::opened || reader.start() != 0)
        return openFailed;
    fileVersion_ = {reader.majorVersion(), reader.minorVersion(), reader.patchLevel(),
                    reader.buildNumber()};
    fileCommonVersion_ = reader.commonVersion();
    if (fileVersion_ >= firstCoreFormatVersion)
        reader.setPackedVersion(coreFormatPackedVersion);
    // Either version being newer is enough to refuse the part, and the finding tells the caller
    // that it is intact.
    if (newerThan(fileCommonVersion_, dataVersion) || newerThan(fileVersion_, dataVersion)) {
        found_ = Found::kept;
        return notLoadable;
    }
    if (std::pair(fileCommonVersion_[0], fileCommonVersion_[1]) <
        std::pair(oldestCommonVersion[0], oldestCommonVersion[1])) {
        found_ = Found::tooOld;
        showMessageUtf8(tooOldMessage, buttonsOk, iconError);
        return notLoadable;
    }
    found_ = Found::readable;
    return readable;
}

bool ModelStorage3D::prescanLegacyClasses(const std::filesystem::path& path, bool forObjectFile) {
    // The map is emptied before the version is tested, so that classes found in an earlier file
    // cannot be applied to this one.
    LegacyClassMap::clear();
    if (!(fileCommonVersion_ < LegacyClassMap::firstStoredClassVersion))
        return true;
    // The reader reads on from the body; the scan takes the text from its own stream.
    CompressedStream stream;
    if (stream.openForReading(path, streamName, nullptr) != CompressedStream::opened)
        return false;
    std::string text;
    std::array<std::uint8_t, 1 << 16> chunk{};
    // Each chunk is appended before the status is looked at, because the chunk that finishes the
    // stream can still carry text.
    while (const std::size_t length = stream.inflateChunk(chunk.data(), chunk.size())) {
        text.append(reinterpret_cast<const char*>(chunk.data()), length);
        if (stream.status() != CompressedStream::busy)
            break;
    }
    // A stream that stops in any state but "ended" was not read whole, and a scan of part of the
    // text could miss classes.
    if (stream.status() != CompressedStream::ended)
        return false;
    LegacyClassMap::prescanLegacyClasses(text, fileCommonVersion_, forObjectFile);
    return true;
}

bool ModelStorage3D::loadModel3D(const std::filesystem::path& path) {
    ObjFileReader reader(magic);
    const int opened = open3DStream(reader, path);
    if (opened != readable) {
        if (found_ == Found::damaged)
            showInvalidData();
        return false;
    }
    if (!prescanLegacyClasses(path, false)) {
        showInvalidData();
        return false;
    }
    ObjectStreamBlock::clearReadErrors();
    // Nothing returns between here and the matching decrement, so the depth is restored after a
    // failed read as well.
    ++loadDepth;
    const bool read = read3DPart(reader, path, false);
    if (read) {
        auto* root = static_cast<RootObject*>(currentRoot);
        // The passes build on one another: origins and inherited settings are settled by
        // finishLoaded3DPart before the graphics tree is repaired, and the core is linked with the
        // whole tree before that tree is repaired in turn.
        root->runPassAfterModelLoad();
        finishLoaded3DPart();
        root->repairGraphicsTree();
        if (NwObj* coreRoot = root->coreObject()) {
            root->linkCoreObject(coreRoot, true);
            root->repairTree();
            ExtrusionObject::convertLegacySensors(*root, fileCommonVersion_);
        }
        hideHeap(*root);
    }
    // What the read queued for deletion goes, whether the read succeeded or not.
    deleteQueuedObjects();
    // The bound at 0 keeps the depth from going negative if it was changed in the meantime.
    loadDepth = std::max(loadDepth - 1, 0);
    reader.close();
    return read;
}

bool ModelStorage3D::read3DPart(ObjFileReader& reader, const std::filesystem::path& path,
                                bool mergeMode) {
    // This has to be fetched before the old root is deleted, as it is what binds the new root to
    // the same model.
    NwObj* coreRoot = currentRoot && !mergeMode ? currentRoot->coreObject() : nullptr;
    // The exchange clears currentRoot before the destructor runs, so code called from there does
    // not find a root that is half gone.
    if (!mergeMode)
        delete std::exchange(currentRoot, nullptr);
    RootObject* root = RootObject::createRoot(mergeMode);
    // The new root stands for the same model: the core's root folder is bound again after the
    // read, with the whole tree.
    if (coreRoot)
        root->linkCoreObject(coreRoot, false);
    // Object files are written without a password.
    const AES_Password& key = mergeMode ? AES_Password() : ModelState::password();
    // The scene is read before the text, because the objects that the text describes are read into
    // it. A failure here ends the read with the new root already in place.
    if (JtSceneStream::read(path, fileVersion_, fileCommonVersion_, key) == JtSceneStream::failed)
        return false;
    if (readKeywordBody(reader))
        return true;
    showInvalidData();
    return false;
}

bool ModelStorage3D::readKeywordBody(ObjFileReader& reader) {
    for (;;) {
        const std::string_view keyword = reader.peekKeyword();
        // No keyword at all means the text ended before the body was closed, which is a failure; a
        // closing brace straight away is a valid body without objects.
        if (keyword.empty())
            return false;
        if (keyword == "}") {
            reader.consumeKeyword();
            return true;
        }
        // The keyword has just been peeked at, so after the break the root's own reading still
        // finds it.
        if (std::find(skippedTopLevelBlocks.begin(), skippedTopLevelBlocks.end(), keyword) ==
            skippedTopLevelBlocks.end())
            break;
        reader.skipValue();
    }
    engineMode = engineModeReading3DText;
    const int result = currentRoot->readFromStream(reader);
    // The mode is set back before the result is judged, so that none of the returns below leaves
    // the engine in reading mode.
    engineMode = engineModeNormal;
    emptyGeneratedGraphics(*currentRoot);
    // Only the whole text, its check sum included, is a model: what follows the end is the
    // frame's line ends.
    if (result != ObjectStreamBlock::endOfModel || !std::string_view(reader.peekKeyword()).empty())
        return false;
    if (reader.formatError() != ObjFileReader::FormatError::none ||
        reader.status() != CompressedStream::ended)
        return false;
    if (fileCommonVersion_ < firstCleanSceneVersion)
        if (KvObject* node = currentRoot->sceneNode())
            removeStrayObjectNodes(*node);
    return true;
}

// Works in two steps, first collecting the nodes and then detaching them, so that the scene is not
// changed while it is being walked.
void ModelStorage3D::removeStrayObjectNodes(KvObject& below) {
    std::vector<JtRef<JtNode>> strays;
    visitSceneTree(
        below,
        [&below, &strays](JtNode& node) {
            // A use count equal to the number of parents means that nothing but its groups holds
            // the node. One with a further holder is still wanted somewhere and stays.
            if (&node == &below || !node.isA(KvObject::classType()) ||
                static_cast<const KvObject&>(node).getGraphObject() ||
                node.useCount() != node.numParents())
                return true;
            const std::string name = getJtNodeNameUtf8(node);
            if (name != gridNodeName && name != NwObjFolder3D::heapFolderName)
                strays.emplace_back(&node);
            return true;
        },
        true);
    for (const JtRef<JtNode>& stray : strays)
        while (const int parents = stray->numParents()) {
            // A node can sit in several groups, so it is taken out of the last one until none is
            // left: with three parents the indices are 2, 1 and 0. The reference in the list keeps
            // the node alive when its last group lets go.
            stray->parent(parents - 1)->removeChild(stray.get());
            if (stray->numParents() == parents)
                break; // a group that keeps the node would hold this loop for ever
        }
}

void ModelStorage3D::finishLoaded3DPart() {
    // The former mode is remembered and put back at the end, so this pass can run within another
    // mode.
    const std::int32_t mode = std::exchange(engineMode, engineModePostProcessingRead);
    // Origins are resolved for the root and then below its children before names are applied and
    // attributes inherited, since inheriting needs the origin to be known.
    currentRoot->resolveOrigin();
    for (GraphObject* child = currentRoot->firstChild(); child; child = child->nextSibling())
        ObjectStreamBlock::resolveOriginsBelow(*child);
    ObjectStreamBlock::applyPendingNameAttributes();
    for (GraphObject* child = currentRoot->firstChild(); child; child = child->nextSibling())
        GraphObject::visitChildren(
            child,
            [](GraphObject* object) {
                GraphObject::reinheritAttributes(object, false);
                return true;
            },
            true);
    engineMode = mode;
}

void ModelStorage3D::takeMUPathsIntoOwnFrames(NwObjFolder3D& root) {
    const GraphObject* heap = root.findChild(NwObjFolder3D::heapFolderName);
    root.visitLeafObjects([heap](GraphObject* object) {
        // When there is no such folder, heap is null and excludes nothing. Objects with a real
        // origin are passed over here because the conversion of that origin reaches them.
        if (object != heap && !object->hasRealOrigin())
            GraphObject::convertMUPathFrames(object);
    });
}
