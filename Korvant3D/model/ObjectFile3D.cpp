/*
 * Writes an object, or the marked part of the model, to an object file, and brings the content of
 * such files back into the model. Both ways pass through a temporary root, and since path lookups
 * depend on the global currentRoot, that pointer is switched and restored around each step.
 * loadObject3D leaves its first object in currentSpec's pendingLoadedObject; rename, merge and
 * adopt calls work on it until finishObjectLoad3D deletes it and empties the clipboard.
 */
#include "Korvant3D/model/ObjectFile3D.h"

#include "Korvant3D/model/Clipboard.h"
#include "Korvant3D/model/ExportFileKeeper.h"
#include "Korvant3D/model/GenObjLinkList.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/GraphicOf.h"
#include "Korvant3D/model/JtSceneStream.h"
#include "Korvant3D/model/LegacyClassMap.h"
#include "Korvant3D/model/LoadDepthStep.h"
#include "Korvant3D/model/ModelStorage3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/ObjectBlockProgress.h"
#include "Korvant3D/model/ObjectClipboard.h"
#include "Korvant3D/model/ObjectStreamBlock.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "KorvantCore/startup/AES_Password.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/PathVar.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// saveObject3D clears this flag on the whole tree before marking, because a leftover mark would
// end the upward walk in markObjectsToSave too early.
constexpr GraphObject::StateFlag marked = GraphObject::createdWithObject;

// The object alone: what it derives from outside the copy becomes its own.
void copyObjectAlone(GraphObject* object, RootObject& temporaryRoot) {
    const std::string name = object->getName();
    GraphObject* copy = object->duplicate(&temporaryRoot, 4, 0);
    NwObjFolder3D::adoptObject(&temporaryRoot, copy, name.c_str());
    GraphObject::visitChildren(
        &temporaryRoot,
        [copy](GraphObject* o) {
            // An origin inside the copy is kept, since it is written along with it; only links
            // leading out of the copy are cut.
            if (o->hasRealOrigin() && !NwObjFolder3D::isWithin(o->originLink(), copy))
                GraphObject::changeOrigin(o, nullptr, false);
            return true;
        },
        false);
}

// The marked part of the model under its root's name; an origin in the model is written as
// the copy's path followed by the origin's path in the model, so that a load finds it in the
// file first and in the model next.
void copyMarkedModel(GraphObject* previousRoot, RootObject& temporaryRoot) {
    const std::string name = previousRoot->getName();
    GraphObject* copy = previousRoot->duplicate(&temporaryRoot, 6, 0);
    NwObjFolder3D::adoptObject(&temporaryRoot, copy, name.c_str());
    const std::string copyPath = copy->getPath();
    // The origins lie in the model, so their paths are taken with the model's root as the current
    // one. The copy's own path is taken before the switch.
    currentRoot = previousRoot;
    GraphObject::visitChildren(
        copy,
        [&copyPath](GraphObject* o) {
            if (o->hasRealOrigin())
                o->setPendingOriginPath(copyPath + o->originLink()->getPath());
            return true;
        },
        false);
    currentRoot = &temporaryRoot;
}

// Each object below the top (itself included) whose origin path waits: derived from the object
// the lookup finds, else left waiting.
void resolveWaitingOrigins(
    GraphObject* top, const std::function<GraphObject*(GraphObject&, const std::string&)>& lookup) {
    GraphObject::visitChildren(
        top,
        [&lookup](GraphObject* o) {
            // An object that is its own origin link has no origin yet. One that already derives
            // from another object is passed over, as is one without a waiting path.
            if (o->originLink() != o || o->pendingOriginPath().empty())
                return true;
            GraphObject* found = lookup(*o, o->pendingOriginPath());
            // A lookup that finds nothing leaves the path in place, so a later call with another
            // lookup can try again. An object is not made to derive from itself.
            if (found && found != o)
                o->setOrigin(found);
            return true;
        },
        true);
}

void reinheritBelow(GraphObject* top) {
    GraphObject::visitChildren(
        top,
        [](GraphObject* o) {
            GraphObject::reinheritAttributes(o, false);
            return true;
        },
        true);
}

// An object file's part read into a temporary root, which is returned; the current root set
// aside meanwhile and current again afterwards. Null, with nothing changed, when the part
// cannot be read. A basic object's file is read without looking for classes of older texts.
RootObject* readIntoTemporaryRoot(const fs::path& path, bool prescan = true) {
    if (!currentRoot || !currentSpec)
        return nullptr;
    ObjFileReader reader(ModelStorage3D::magic);
    if (ModelStorage3D::open3DStream(reader, path) != ModelStorage3D::readable)
        return nullptr;
    // Without the prescan the map is emptied, so entries of an earlier load cannot affect this
    // one.
    if (!prescan)
        LegacyClassMap::clear();
    else if (!ModelStorage3D::prescanLegacyClasses(path, true))
        return nullptr;
    ObjectStreamBlock::clearReadErrors();
    // The model's root is out of reach while the part is read; the reading leaves the new root in
    // currentRoot, where it is picked up below.
    GraphObject* previousRoot = std::exchange(currentRoot, nullptr);
    bool read = false;
    {
        const LoadDepthStep loading;
        read = ModelStorage3D::read3DPart(reader, path, true);
    }
    reader.close();
    auto* temporaryRoot = static_cast<RootObject*>(currentRoot);
    if (read) {
        // Origins inside the file first; the names read are set.
        const std::int32_t mode = std::exchange(engineMode, engineModePostProcessingRead);
        // currentRoot is still the temporary root here, so these paths are searched in the file's
        // objects and not in the model.
        resolveWaitingOrigins(temporaryRoot, [](GraphObject&, const std::string& originPath) {
            return currentRoot->findByPath(originPath.c_str());
        });
        ObjectStreamBlock::applyPendingNameAttributes();
        engineMode = mode;
    }
    // The model's root is current again before the failure branch deletes what was read, so both
    // outcomes return with the same root as before.
    currentRoot = previousRoot;
    if (!read) {
        delete temporaryRoot;
        deleteQueuedObjects();
        return nullptr;
    }
    return temporaryRoot;
}

// An object the merge took into the model may still derive from one left in the pending
// object, whose deletion would take the heir with it: it derives from the model's object of
// the same path and class instead, or from none, showing what it showed.
void keepHeirsOutside(GraphObject* pending) {
    GraphObject::visitChildren(
        pending,
        [pending](GraphObject* o) {
            const std::string path = o->getRelativePath(pending);
            GraphObject* counterpart = currentRoot->findByPath(path.c_str());
            // The pending object lies in the model's tree itself, so the lookup may hit one of its
            // own descendants; that one is about to go and cannot serve as an origin.
            if (counterpart && (NwObjFolder3D::isWithin(counterpart, pending) ||
                                counterpart->getMetaClass() != o->getMetaClass()))
                counterpart = nullptr;
            // Runs backwards because changeOrigin takes heirs off the list, and is capped by the
            // current count in case several leave at once: after index 4, with only 3 heirs left,
            // it goes on at min(3, 2) = 2.
            for (int i = o->heirCount() - 1; i >= 0; i = std::min(i - 1, o->heirCount() - 1))
                if (GraphObject* heir = o->heir(i); !NwObjFolder3D::isWithin(heir, pending))
                    GraphObject::changeOrigin(heir, counterpart, false);
            return true;
        },
        true);
}

// The object takes a name free in its folder, so that another can take its own.
void giveNameUp(GraphObject* object) {
    // An object whose parent is no folder keeps its name.
    if (auto* folder = NwObjFolder3D::isFolder(object->parent())
                           ? static_cast<NwObjFolder3D*>(object->parent())
                           : nullptr)
        object->setUniqueName(std::string(folder->makeUniqueChildName(object->getName())).c_str());
}

GraphObject* pendingObject() {
    return currentSpec ? currentSpec->pendingLoadedObject : nullptr;
}

} // namespace

bool ObjectFile3D::saveObject3D(const fs::path& path, bool exportMode, GraphObject* object) {
    if (!currentRoot || !object)
        return false;
    // Comes before the writer opens the file, and a failure here ends the save with the file not
    // opened for writing.
    if (exportMode && !ExportFileKeeper::keepOtherContent(path))
        return false;
    ObjFileWriter writer(ModelStorage3D::magic);
    writer.setVersionText(versionTextOf(ModelStorage3D::dataVersion));
    writer.setCommonVersion(ModelStorage3D::dataVersion);
    if (!writer.open(path, ModelStorage3D::streamName))
        return false;
    ObjectBlockProgress::start(static_cast<std::uint64_t>(GraphObject::liveObjectCount()));
    // Only the model copy depends on marks; an export copies the object directly and leaves the
    // flags alone.
    if (!exportMode) {
        GraphObject::visitChildren(
            currentRoot,
            [](GraphObject* o) {
                o->setFlag(marked, false);
                return true;
            },
            true);
        markObjectsToSave(object);
    }
    GraphObject* previousRoot = currentRoot;
    RootObject* temporaryRoot = RootObject::createRoot(true);
    if (exportMode)
        copyObjectAlone(object, *temporaryRoot);
    else
        copyMarkedModel(previousRoot, *temporaryRoot);
    std::string scene;
    // The scene is encoded before any text is written: if that fails, the model text is left out,
    // the writer is still closed and the result is false.
    const bool sceneEncoded = JtSceneStream::encode(*temporaryRoot, AES_Password(), scene);
    if (sceneEncoded) {
        temporaryRoot->writeToStream(writer);
        writer.writeKeyword("EndOfModel");
        writer.writeRaw("\n", 1);
    }
    // The copies go while the temporary root is still set aside from the model; from the next line
    // on the model's root is current again.
    delete temporaryRoot;
    currentRoot = previousRoot;
    const bool textWritten = writer.close();
    // The scene is stored only after the writer has closed the same file, and not at all if
    // encoding or closing failed.
    return sceneEncoded && textWritten && JtSceneStream::store(path, scene, true);
}

// The recursion ends because origins are followed only while unmarked and the walk up stops at the
// first marked parent or at the root.
void ObjectFile3D::markObjectsToSave(GraphObject* object) {
    if (!object)
        return;
    object->setFlag(marked, true);
    GraphObject* parent = object->parent();
    // An instance inside a frame or object needs only its class, not the parents.
    if (!(object->hasRealOrigin() && parent && !NwObjFolder3D::isFolder(parent)))
        for (GraphObject* p = parent; p && p != currentRoot && !p->hasFlag(marked);
             p = p->parent()) {
            // A library is marked through the recursion, thus with everything below it; a plain
            // folder gets only its own mark. For a box in a subfolder of a library, the subfolder
            // is just marked, while the library brings all its classes.
            if (NwObjFolder3D::isFolder(p) && VantrixAPI3D::isLibrary(p->coreObject()))
                markObjectsToSave(p);
            p->setFlag(marked, true);
        }
    if (object->hasRealOrigin() && !object->originLink()->hasFlag(marked))
        markObjectsToSave(object->originLink());
    // Children are visited even if marked already: a mark set on the way up from another object
    // says nothing about the rest below it.
    for (GraphObject* child = object->firstChild(); child; child = child->nextSibling())
        markObjectsToSave(child);
}

bool ObjectFile3D::loadObject3D(const fs::path& path) {
    RootObject* temporaryRoot = readIntoTemporaryRoot(path);
    if (!temporaryRoot)
        return false;
    GraphObject* loaded = temporaryRoot->firstChild();
    currentSpec->pendingLoadedObject = loaded;
    if (loaded) {
        // What the file does not hold, the model may: the path after the loaded object's name.
        const std::string prefix = std::string(loaded->getPath()) + ".";
        // Undoes what copyMarkedModel put in front: for ".Model.Lib.Box" and the prefix ".Model."
        // the search in the model is for ".Lib.Box", the prefix's last dot being kept. Other paths
        // stay waiting.
        resolveWaitingOrigins(loaded, [&prefix](GraphObject&, const std::string& originPath) {
            return originPath.starts_with(prefix)
                       ? currentRoot->findByPath(originPath.substr(prefix.size() - 1).c_str())
                       : nullptr;
        });
    }
    // The objects are moved out before the temporary root is deleted, so the pending pointer stays
    // valid.
    NwObjFolder3D::adoptAllFrom(temporaryRoot, currentRoot);
    delete temporaryRoot;
    currentRoot->repairGraphicsTree();
    if (loaded)
        reinheritBelow(loaded);
    deleteQueuedObjects();
    OptViewList::requestFullRedraw();
    return true;
}

bool ObjectFile3D::loadBasicObject3D(const fs::path& path, NwObj* object, NwObj* target,
                                     const char* name) {
    // Checked before the file is read, so a target without a 3D object costs no load.
    GraphObject* target3D = graphicOf(target);
    if (!target3D)
        return false;
    RootObject* temporaryRoot = readIntoTemporaryRoot(path, false);
    if (!temporaryRoot)
        return false;
    GraphObject* loaded = temporaryRoot->firstChild();
    // First equal to last means exactly one object. An empty file and one with several both make
    // the target count as the loaded object.
    if (loaded && loaded == temporaryRoot->lastChild())
        GraphObject::visitHeirs(
            loaded,
            [](GraphObject* o) {
                o->updateViewVisibility();
                o->applyGraphicGroupVisibility();
                o->applyContentVisibility();
                return true;
            },
            true);
    else
        loaded = target3D;
    NwObjFolder3D::adoptAllFrom(temporaryRoot, target3D);
    delete temporaryRoot;
    loaded->repairGraphicsTree();
    reinheritBelow(target3D);
    deleteQueuedObjects();
    if (name)
        loaded->setName(name);
    // Tested after the move, since only then can the target be the parent. When the target itself
    // stands for the loaded object, the second branch binds it.
    if (loaded->parent() == target3D)
        loaded->linkCoreObject(object, false);
    else
        target3D->linkCoreObject(target, false);
    GraphObject::visitChildren(
        loaded,
        [](GraphObject* o) {
            o->updateTransformation();
            return true;
        },
        true);
    OptViewList::requestFullRedraw();
    return true;
}

GraphObject* ObjectFile3D::loadGraphicsFile3D(const fs::path& path, bool) {
    RootObject* temporaryRoot = readIntoTemporaryRoot(path);
    if (!temporaryRoot)
        return nullptr;
    GraphObject* loaded = temporaryRoot->firstChild();
    // Refuses an empty file, several objects and a folder. What is refused stays in the temporary
    // root and is not moved into the model.
    if (!loaded || loaded != temporaryRoot->lastChild() || NwObjFolder3D::isFolder(loaded))
        loaded = nullptr;
    else
        NwObjFolder3D::adoptObject(currentRoot, loaded, nullptr);
    delete temporaryRoot;
    if (loaded) {
        loaded->repairGraphicsTree();
        currentRoot->repairGraphicsTree();
        reinheritBelow(loaded);
        loaded->reworkImportedDescendants();
    }
    deleteQueuedObjects();
    return loaded;
}

void ObjectFile3D::renameLoadedObject3D(const char* relativePath, const char* name) {
    GraphObject* pending = pendingObject();
    if (!pending || !relativePath)
        return;
    // The lookup gets a full path: the pending object's own path with ".A.B" appended.
    const std::string path = std::string(pending->getPath()) + relativePath;
    if (GraphObject* found = pending->findByPath(path.c_str()))
        found->setName(name);
}

void ObjectFile3D::mergeLoadedObject3D(const char* source, const char* destination, bool replace,
                                       bool takeLoaded) {
    GraphObject* pending = pendingObject();
    if (!pending || !source || !destination || !currentRoot)
        return;
    // Here the path is relative to the pending object, so a leading dot is dropped: ".A.B" is
    // searched as "A.B".
    GraphObject* found = pending->findByPath(source[0] == '.' ? source + 1 : source);
    const std::string target = destination;
    const std::size_t lastDot = target.rfind('.');
    std::string parentPath = lastDot == std::string::npos ? "" : target.substr(0, lastDot);
    // The destination is split at its last dot: ".Models.Box" gives the parent ".Models" and the
    // name "Box". Both ".Box" and "Box" leave no parent path, which then means the root.
    if (parentPath.empty())
        parentPath = ".";
    GraphObject* parent = currentRoot->findByPath(parentPath.c_str());
    if (!found || found == pending || !parent)
        return;
    const std::string name = lastDot == std::string::npos ? target : target.substr(lastDot + 1);
    // Without replacing, the loaded object is moved under the wanted name and no object of the
    // model is deleted.
    if (!replace) {
        NwObjFolder3D::adoptObject(parent, found, name.c_str());
        return;
    }
    GraphObject* existing = currentRoot->findByPath(destination);
    // Replacing needs an object at the destination; if there is none, nothing is moved.
    if (!existing || existing == found)
        return;
    const bool sameClass = existing->getMetaClass() == found->getMetaClass();
    // The one that goes first gives its name up, under which the other is found.
    GraphObject* going = takeLoaded ? existing : found;
    GraphObject* staying = takeLoaded ? found : existing;
    giveNameUp(going);
    if (takeLoaded)
        NwObjFolder3D::adoptObject(parent, found, name.c_str());
    // Has to come before the deletion, which would take remaining heirs along.
    if (sameClass)
        GraphObject::rebaseHeirs(going, staying);
    going->deleteObject();
}

void ObjectFile3D::adoptLoadedObjects3D() {
    GraphObject* pending = pendingObject();
    if (!pending || !currentRoot)
        return;
    NwObj* coreRoot = currentRoot->coreObject();
    // A root that has lost its core object finds it again by its path; if that fails too, the
    // merge goes on without the link.
    if (!coreRoot)
        coreRoot = PathVar::findObjectByPath(currentRoot->getPath());
    if (coreRoot)
        currentRoot->linkCoreObject(coreRoot, true);
    if (NwObjFolder3D::isFolder(pending) && NwObjFolder3D::isFolder(currentRoot))
        static_cast<NwObjFolder3D*>(currentRoot)->mergeFolder(static_cast<NwObjFolder3D*>(pending));
    reinheritBelow(currentRoot);
}

void ObjectFile3D::finishObjectLoad3D(bool keep) {
    if (GraphObject* pending = pendingObject()) {
        reinheritBelow(pending);
        if (keep && NwObjFolder3D::isFolder(pending) &&
            static_cast<NwObjFolder3D*>(pending)->containsNonFolderObject()) {
            // The leaves are gathered first because the loop below moves and deletes objects,
            // which would disturb a running visit.
            std::vector<GraphObject*> leaves;
            static_cast<NwObjFolder3D*>(pending)->visitLeafObjects(
                [&leaves](GraphObject* leaf) { leaves.push_back(leaf); });
            for (auto leaf = leaves.rbegin(); leaf != leaves.rend(); ++leaf) {
                const std::string path = (*leaf)->getRelativePath(pending);
                GraphObject* existing = currentRoot->findByPath(path.c_str());
                // A leaf is skipped if the model has nothing at its path, if the lookup hit the
                // pending tree itself, or if the object found contains the leaf, whose deletion
                // would take the leaf too. Skipped leaves stay below the pending object and go
                // with it.
                if (!existing || NwObjFolder3D::isWithin(existing, pending) ||
                    NwObjFolder3D::isWithin(*leaf, existing))
                    continue;
                // Parent and core object are read, and the heirs handed over, while the old object
                // still exists; afterwards the leaf moves into the vacated place.
                GraphObject* parent = existing->parent();
                NwObj* coreObject = existing->coreObject();
                GraphObject::rebaseHeirs(existing, *leaf);
                existing->deleteObject();
                NwObjFolder3D::adoptObject(parent, *leaf, nullptr);
                // The core object keeps a 3D object: the one that took the place.
                if (coreObject)
                    (*leaf)->linkCoreObject(coreObject, false);
            }
        }
        // Needed with and without `keep`, as earlier merges may have left heirs in the model that
        // derive from pending objects.
        keepHeirsOutside(pending);
        pending->deleteObject();
        currentSpec->pendingLoadedObject = nullptr;
    }
    if (Clipboard* clipboard = ObjectClipboard::clipboardOf(currentRoot))
        clipboard->clear();
}
