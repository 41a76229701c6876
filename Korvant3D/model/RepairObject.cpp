/*
 * Compares each object's origin link, or the origin path still pending from loading, with the
 * origin of its core object and repairs or removes what disagrees. The visit splits on whether a
 * core object exists: with one, the origin is checked or dropped; without one, a series of tests
 * decides whether the object may stay. Removal is only noted during the walk, in doomed_, and
 * carried out by run afterwards. The two counters add up over the life of the instance.
 */
#include "Korvant3D/model/RepairObject.h"

#include "Korvant3D/model/Attribute.h"
#include "Korvant3D/model/Clipboard.h"
#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/model/FlowObject.h"
#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/shell/PlaceholderMessage.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/objects/NwObj.h"

namespace {

// Counts the object itself as lying in the ancestor; a null object or ancestor gives false.
bool liesIn(const GraphObject* object, const GraphObject* ancestor) {
    if (!ancestor)
        return false;
    for (const GraphObject* o = object; o; o = o->parent())
        if (o == ancestor)
            return true;
    return false;
}

// Null unless the current root is a RootObject; the kind is tested before the cast.
const GraphObject* modelClipboard() {
    return currentRoot && currentRoot->isKindOf(RootObject::myClass)
               ? static_cast<const RootObject*>(currentRoot)->clipboard()
               : nullptr;
}

// The tree's top and the running model's unit folder stand without core objects of their own.
bool standsWithoutCore(const GraphObject& object) {
    const GraphObject* parent = object.parent();
    if (!parent)
        return true;
    // Being under the current root is not enough: the object must be the very child that the
    // lookup by heapFolderName returns.
    return parent == currentRoot && parent->isKindOf(NwObjFolder3D::myClass) &&
           static_cast<const NwObjFolder3D*>(parent)->findChild(NwObjFolder3D::heapFolderName) ==
               &object;
}

// Each setting the object owns while its origin holds the same value follows the origin again;
// the graphics stay the object's.
void reinheritEqualValues(GraphObject& object) {
    GraphObject* origin = object.getOrigin();
    if (!origin)
        return;
    // The same index must mean the same setting in both objects; the null tests cover a setting
    // that either side lacks.
    for (int i = 0; i < object.attributeCount(); ++i) {
        if (i == GraphObject::graphicSettingsAttribute)
            continue;
        Attribute* own = object.attribute(i);
        const Attribute* inherited = origin->attribute(i);
        if (own && inherited && own->hasFlag(Attribute::owned) &&
            own->isSameKindAndValue(*inherited))
            own->reinherit(true, 0);
    }
}

} // namespace

// Defined here, where GenObjLink is complete: the header only declares it, and destroying the
// unique_ptr entries of doomed_ needs the full type.
RepairObject::RepairObject() = default;
RepairObject::~RepairObject() = default;

void RepairObject::run(GraphObject* object) {
    if (!object)
        return;
    walkPostOrder(object);
    // Deleting one object can take another listed one with it, so each link is asked again for its
    // object just before use.
    for (const auto& link : doomed_)
        if (GraphObject* gone = link->object())
            gone->deleteObject();
    doomed_.clear();
}

bool RepairObject::visit(GraphObject* object) {
    if (NwObj* core = object->coreObject()) {
        if (core->origin())
            checkOriginAgainstCore(*object, *core);
        else
            dropOriginWithoutCoreOrigin(*object);
        return true;
    }
    return keepsWithoutCore(*object);
}

// A stored path takes precedence over the live link. When it equals the core origin's path nothing
// is done; only without one is the link compared, by core object or by path.
void RepairObject::checkOriginAgainstCore(GraphObject& object, NwObj& core) {
    const std::string originPath = core.origin()->getPath().value_or(std::string());
    const std::string stored = object.pendingOriginPath();
    GraphObject* current = object.hasRealOrigin() ? object.originLink() : nullptr;
    const bool inOrder = !stored.empty() ? stored == originPath
                                         : current && (current->coreObject() == core.origin() ||
                                                       originPath == current->getPath());
    if (inOrder)
        return;
    // An object cannot derive from itself, so finding the object at its own origin path counts as
    // finding nothing.
    GraphObject* found = object.root()->findByPath(originPath.c_str());
    if (!found || found == &object) {
        remove(object, removedObjectText, object.getPath());
        return;
    }
    const std::string oldText = !stored.empty() ? stored
                                : current       ? std::string(current->getPath())
                                                : std::string();
    // Quiet cases are neither counted nor logged, but the origin is changed all the same. With the
    // origin path "A.B", an old text of "A.B:0" is quiet.
    const bool quiet = liesIn(current, modelClipboard()) || oldText == originPath + ":0";
    if (!quiet) {
        ++repairs_;
        const std::string path = object.getPath();
        log(repairedOriginText,
            {std::to_string(repairs_).c_str(), oldText.c_str(), path.c_str(), originPath.c_str()});
    }
    GraphObject::changeOrigin(&object, found, false);
    // No old text means no earlier origin was known, so values equal to the new origin's would
    // otherwise stay marked as the object's own.
    if (oldText.empty())
        reinheritEqualValues(object);
}

void RepairObject::dropOriginWithoutCoreOrigin(GraphObject& object) {
    if (GraphObject* origin = object.hasRealOrigin() ? object.originLink() : nullptr) {
        // Counted even when the clipboard case below keeps it out of the log, so the numbers in
        // the log can have gaps.
        ++repairs_;
        if (!liesIn(origin, modelClipboard())) {
            const std::string originPath = origin->getPath();
            const std::string path = object.getPath();
            log(repairedOriginText,
                {std::to_string(repairs_).c_str(), originPath.c_str(), path.c_str(), ""});
        }
        GraphObject::changeOrigin(&object, nullptr, false);
        return;
    }
    if (object.pendingOriginPath().empty())
        return;
    ++repairs_;
    // Copied before the pending path is cleared below, as the log line needs it.
    const std::string stored = object.pendingOriginPath();
    const std::string path = object.getPath();
    log(repairedOriginText, {std::to_string(repairs_).c_str(), stored.c_str(), path.c_str(), ""});
    object.setOrigin(nullptr);
    object.setPendingOriginPath({});
}

// The order of the tests decides which log text is used. The first one also answers for an object
// without a parent, so the parent can be used below without a null test.
bool RepairObject::keepsWithoutCore(GraphObject& object) {
    if (standsWithoutCore(object))
        return true;
    const GraphObject* parent = object.parent();
    if (object.hasFlag(GraphObject::stateObject)) {
        remove(object, removedStateObjectText, object.getPath());
        return false;
    }
    if (object.isKindOf(MovableObject::myClass) && !parent->isKindOf(NwObjFolder3D::myClass)) {
        remove(object, removedUnitText, nullptr);
        return false;
    }
    // The bands a method drew belong to no core object and are drawn again by the method.
    if (object.isKindOf(FlowObject::myClass)) {
        discard(object);
        return false;
    }
    // The object currently being merged in is spared the folder rule only; the origin test below
    // still applies to it.
    const bool mergedObject = currentSpec && currentSpec->pendingLoadedObject == &object;
    if (object.isKindOf(NwObjFolder3D::myClass) && !mergedObject) {
        remove(object, removedObjectText, object.getPath());
        return false;
    }
    // An origin with a core object implies that this object should have had one too; one with no
    // origin, or with a coreless one, stays.
    if (object.hasRealOrigin() && object.originLink()->coreObject()) {
        remove(object, removedObjectText, object.getPath());
        return false;
    }
    return true;
}

// Logs at once, while the object still exists; the deletion itself comes after the walk.
void RepairObject::remove(GraphObject& object, unsigned text, const char* path) {
    log(text, {path});
    discard(object);
}

void RepairObject::discard(GraphObject& object) {
    ++removals_;
    doomed_.push_back(std::make_unique<GenObjLink<GraphObject>>(&object));
}

void RepairObject::log(unsigned text, std::initializer_list<const char*> values) const {
    const std::string line = PlaceholderMessage::fill(EngineStrings::utf8(text), values);
    VantrixAPI::Vantrix()->WriteToReadErrorLog(line.c_str());
}
