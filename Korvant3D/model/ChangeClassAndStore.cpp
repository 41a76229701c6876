/*
 * Converts an object and its heirs in two passes. In the first, visit makes a replacement for one
 * object after another, copies settings and graphics, moves children over and notes in a
 * Conversion what is needed once the old object is gone. Then run deletes the old starting object,
 * and place and putInOrder give the replacements their name, parent, core object and sibling
 * position. The passes share records_, with the starting object first, and replacements_, where an
 * heir finds the replacement of its origin. Both only grow, so each run needs a new instance.
 */
#include "Korvant3D/model/ChangeClassAndStore.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/StateSettings.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/Chart.h"
#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/objects/CrossingObject.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/objects/Interface3D.h"
#include "Korvant3D/objects/Robot.h"
#include "Korvant3D/objects/Sensor3D.h"
#include "Korvant3D/objects/Store.h"
#include "Korvant3D/objects/Worker.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvPath.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "Korvant3D/scene/StateDisplay.h"

#include <algorithm>
#include <utility>

namespace {

// The obstacle kinds a worker heeds: an extrusion object is one along its path (4), a plain
// object one of its box (3); kind 2 (none) is kept.
constexpr int noObstacle = 2;
constexpr int boxObstacle = 3;
constexpr int pathObstacle = 4;

// How each target class makes the object of a class (its default setup) and the object of an
// heir (everything from its origin).
struct TargetClass {
    const XQHRuntimeClass* record;
    GraphObject* (*createClass)();
    GraphObject* (*createHeir)(GraphObject* origin);
};

template <class Class> GraphObject* heirOf(GraphObject* origin) {
    return GraphObject::create<Class>(nullptr, origin, 0);
}

// The default graphic is cleared because takeOverGraphics copies nothing when the old object has
// no graphics of its own and the replacement no origin; the default would then remain as if it had
// been taken over.
GraphObject* plainStationaryClass() {
    GraphObject* object = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
    object->clearDefaultGraphic();
    return object;
}

const TargetClass targetClasses[] = {
    {&Chart::myClass,
     [] { return static_cast<GraphObject*>(Chart::createInstance(nullptr, nullptr, 4)); },
     heirOf<Chart>},
    {&CrossingObject::myClass,
     [] {
         return static_cast<GraphObject*>(CrossingObject::createCrossingClassFromScratch(nullptr));
     },
     heirOf<CrossingObject>},
    {&ExtrusionObject::myClass,
     [] {
         return static_cast<GraphObject*>(
             ExtrusionObject::createExtrusionClassFromScratch(nullptr));
     },
     heirOf<ExtrusionObject>},
    {&StationaryObject::myClass, plainStationaryClass, heirOf<StationaryObject>},
    {&Store::myClass,
     [] { return static_cast<GraphObject*>(Store::createStoreObject(nullptr, nullptr, 4)); },
     heirOf<Store>},
    {&Robot::myClass, [] { return static_cast<GraphObject*>(Robot::createRobotClass(nullptr)); },
     heirOf<Robot>},
    {&Worker::myClass,
     [] { return static_cast<GraphObject*>(Worker::createClassFromScratch(nullptr)); },
     heirOf<Worker>},
};

// Compares the addresses of the class records, so a class derived from a target is not itself a
// target.
const TargetClass* findTarget(const XQHRuntimeClass& record) {
    const auto* found =
        std::find_if(std::begin(targetClasses), std::end(targetClasses),
                     [&record](const TargetClass& t) { return t.record == &record; });
    return found == std::end(targetClasses) ? nullptr : found;
}

// Null when the object lacks the attribute or holds one of another kind, so callers test the
// result before use.
template <class Kind> Kind* settingOf(GraphObject& object, int index) {
    return dynamic_cast<Kind*>(object.attribute(index));
}

// The attribute is applied once more, as if it had just been set.
void reapply(Attribute* attribute) {
    if (!attribute)
        return;
    attribute->notifyBeforeChange();
    attribute->notifyAfterChange(nullptr);
}

// Sets the value only when it differs, which spares a needless change; an object without the
// setting is passed over.
void switchAutoGraphics(GraphObject& object, bool on) {
    auto* auto3D = settingOf<Attribute_Bool>(object, GraphObject::autoGraphicsActiveAttribute);
    if (auto3D && auto3D->value() != on)
        auto3D->set(on);
}

bool autoGraphicsOn(GraphObject& object) {
    const auto* auto3D =
        settingOf<Attribute_Bool>(object, GraphObject::autoGraphicsActiveAttribute);
    return auto3D && auto3D->value();
}

// An owned obstacle setting of `from` becomes `to`; with `from` negative every kind but none.
void convertObstacle(GraphObject& object, int from, int to) {
    auto* obstacle = settingOf<Attribute_Int>(object, StationaryObject::obstacleForWorkerAttribute);
    if (!obstacle || !obstacle->hasFlag(Attribute::owned))
        return;
    const int kind = obstacle->value();
    if (from < 0 ? kind != noObstacle && kind != to : kind == from)
        obstacle->set(to);
}

// The object and all below it leave the selections of the views.
void deselectEverywhere(GraphObject* object) {
    GraphObject::visitChildren(
        object,
        [](GraphObject* o) {
            KvPath path;
            if (KvObject* node = o->sceneNode())
                path.append(JtRef<JtNode>(node));
            if (path.length() > 0)
                for (OptView* view : OptViewList::views())
                    view->deselect(path, true);
            o->deselect();
            return true;
        },
        true);
}

} // namespace

// What visit learns about an old object and place needs after its deletion. The old pointer serves
// only to delete the first object and must not be followed afterwards. An instance number of 0
// means there is none to register.
struct ChangeClassAndStore::Conversion {
    NwObj* coreObject = nullptr;
    GraphObject* old = nullptr;
    GraphObject* replacement = nullptr;
    std::unique_ptr<GenObjLink<GraphObject>> parent;
    // The child before the old object in its parent's order.
    std::unique_ptr<GenObjLink<GraphObject>> preceding;
    std::string name;
    bool nameInherited = false;
    int instanceNumber = 0;
};

ChangeClassAndStore::ChangeClassAndStore(const XQHRuntimeClass& target) : target_(target) {}

ChangeClassAndStore::~ChangeClassAndStore() = default;

bool ChangeClassAndStore::isTarget(const XQHRuntimeClass& target) {
    return findTarget(target) != nullptr;
}

GraphObject* ChangeClassAndStore::run(GraphObject* object) {
    if (!object || !isTarget(target_))
        return nullptr;
    // Asked now, because the old object no longer exists when the selection is passed on.
    const bool selected = object->isSelected();
    walkHeirsPreOrder(object);
    if (records_.empty())
        return nullptr;
    // The lookup goes by the old sibling's address, so it has to happen before the deletion. A
    // preceding sibling that was not converted keeps its link.
    for (Conversion& record : records_)
        if (GraphObject* preceding = record.preceding->object())
            if (GraphObject* const* replacement = replacements_.find(preceding))
                record.preceding = std::make_unique<GenObjLink<GraphObject>>(*replacement);
    // Its heirs, the old objects of the other records, go with it.
    records_.front().old->deleteObject();
    // Index 0 is the starting object, which place treats differently from its heirs in name,
    // instance number and origin path.
    for (std::size_t i = 0; i < records_.size(); ++i)
        place(records_[i], i == 0);
    putInOrder();
    GraphObject* replacement = records_.front().replacement;
    if (selected) {
        replacement->select();
        for (OptView* view : OptViewList::views())
            view->selectObject(replacement);
    }
    return replacement;
}

// An heir finds its origin in replacements_ only if the origin was visited earlier. The starting
// object finds none, even if it has an origin, and is therefore made by createClass as a class of
// its own.
bool ChangeClassAndStore::visit(GraphObject* old) {
    GraphObject* const* originReplacement =
        old->hasRealOrigin() ? replacements_.find(old->originLink()) : nullptr;
    GraphObject* replacement = createReplacement(originReplacement ? *originReplacement : nullptr);
    if (!replacement)
        return false;
    // Comes before adaptToTarget, which overrides some of the copied values for the target class.
    replacement->copyAttributeValuesQuietly(*old);
    // Parent, preceding sibling and name are noted while the old object still stands in its place;
    // the replacement gets them in place and putInOrder.
    Conversion record;
    record.coreObject = old->coreObject();
    record.old = old;
    record.replacement = replacement;
    record.parent = std::make_unique<GenObjLink<GraphObject>>(old->parent());
    record.preceding = std::make_unique<GenObjLink<GraphObject>>(old->prevSibling());
    record.name = old->getName();
    record.nameInherited = !old->hasOwnName();
    adaptToTarget(*old, *replacement, record);
    // A copied state setting with a type other than 0 needs a state group in the scene node. The
    // quiet copy may have left none, so it is built here and the states applied to it.
    if (auto* states =
            settingOf<Attr<StateSettings>>(*replacement, GraphObject::stateSettingsAttribute);
        states && states->value().type != 0 && !getStateGroup(*replacement->sceneNode())) {
        rebuildStateDisplay(*replacement->sceneNode());
        replacement->reapplyStates();
    }
    moveChildren(*old, *replacement);
    records_.push_back(std::move(record));
    replacements_.set(old, replacement);
    return true;
}

GraphObject* ChangeClassAndStore::createReplacement(GraphObject* origin) const {
    const TargetClass* target = findTarget(target_);
    if (!target)
        return nullptr;
    return origin ? target->createHeir(origin) : target->createClass();
}

// The steps depend on each other: settings first, then freezing what the old object generated,
// then copying the graphics, and last the target's own generation.
void ChangeClassAndStore::adaptToTarget(GraphObject& old, GraphObject& replacement,
                                        Conversion& record) const {
    const bool generatesGraphics =
        &target_ == &ExtrusionObject::myClass || &target_ == &CrossingObject::myClass;
    if (generatesGraphics) {
        // Switched on before the path is reapplied, so that the notifications find the setting
        // active.
        switchAutoGraphics(replacement, true);
        // The graphics are made along the path (the paths) anew.
        reapply(replacement.attribute(&target_ == &ExtrusionObject::myClass
                                          ? ExtrusionObject::extSegmentsAttribute
                                          : CrossingObject::extPathsAttribute));
        if (&target_ == &ExtrusionObject::myClass)
            convertObstacle(replacement, -1, pathObstacle);
    } else if (&target_ == &Worker::myClass) {
        // Only noted here; place registers the number once the replacement has its parent.
        if (old.isKindOf(MovableObject::myClass))
            record.instanceNumber = static_cast<MovableObject&>(old).instanceNumber();
    } else if (&target_ == &StationaryObject::myClass) {
        convertObstacle(replacement, pathObstacle, boxObstacle);
    } else if (&target_ == &Robot::myClass) {
        // An heir takes the rotation of its origin again, while a class is set to the default
        // rotation.
        if (replacement.hasRealOrigin()) {
            if (Attribute* rotation = replacement.attribute(GraphObject::rotationAttribute))
                rotation->reinherit(true, 0);
        } else if (auto* rotation =
                       settingOf<Attribute_Rotation>(replacement, GraphObject::rotationAttribute)) {
            rotation->set(AxisRotation{});
        }
    }
    // A target that does not make its own graphics keeps what the old object made as its own.
    if (!generatesGraphics && (autoGraphicsOn(replacement) || autoGraphicsOn(old))) {
        // Must come before takeOverGraphics, which copies from the old object only if it has
        // graphics of its own.
        old.freezeGeneratedGraphics();
        switchAutoGraphics(replacement, false);
    }
    takeOverGraphics(old, replacement);
    if (generatesGraphics)
        replacement.applyAutoGraphicsSetting();
}

// The old object's own graphics win; otherwise those of the replacement's origin are used. With
// neither, the replacement keeps what it was created with.
void ChangeClassAndStore::takeOverGraphics(GraphObject& old, GraphObject& replacement) const {
    if (old.hasOwnGraphics())
        replacement.copyGraphicsFrom(old, false);
    else if (GraphObject* origin = replacement.getOrigin())
        replacement.copyGraphicsFrom(*origin, true);
}

void ChangeClassAndStore::moveChildren(GraphObject& old, GraphObject& replacement) const {
    const bool takesSensors = &target_ == &ExtrusionObject::myClass;
    for (GraphObject* child = old.firstChild(); child;) {
        // Fetched before the child moves, since afterwards its sibling link belongs to the new
        // parent's list.
        GraphObject* next = child->nextSibling();
        // Done while the child still hangs under the old object, before its place in the scene
        // changes.
        deselectEverywhere(child);
        if (child->isKindOf(MovableObject::myClass)) {
            child->setParent(&replacement);
        } else if (child->isKindOf(Sensor3D::myClass)) {
            // Sensors move only to an extrusion object. For other targets they stay behind with
            // the old object, as connectors and interfaces do for every target.
            if (takesSensors)
                child->setParent(&replacement);
        } else if (!child->isKindOf(Connector3D::myClass) &&
                   !child->isKindOf(Interface3D::myClass)) {
            // Kept in a string of its own, so the name passed on does not depend on the child's
            // storage while it is being reparented.
            const std::string name = child->getName();
            GraphObject::setParentAndName(&replacement, child, name.c_str());
        }
        child = next;
    }
}

// Runs after the old object is deleted, so its name and core object are free to be taken over. The
// first replacement gets its name as text even if the old one was inherited, because it was made
// without an origin.
void ChangeClassAndStore::place(Conversion& record, bool first) const {
    GraphObject* replacement = record.replacement;
    GraphObject* parent = record.parent->object();
    const bool heir = !first;
    if (heir && record.nameInherited)
        replacement->setName(nullptr);
    else
        replacement->setName(record.name.c_str());
    if (parent)
        replacement->setParent(parent);
    if (heir && record.instanceNumber > 0 && replacement->isKindOf(MovableObject::myClass))
        static_cast<MovableObject*>(replacement)->registerInstance(record.instanceNumber);
    // The parent has just been set, so attached placement settings are applied again to take
    // effect there.
    for (const int index : {GraphObject::positionAttribute, GraphObject::rotationAttribute,
                            GraphObject::mirrorAttribute, GraphObject::scaleAttribute})
        if (Attribute* placement = replacement->attribute(index);
            placement && placement->hasFlag(Attribute::attached))
            reapply(placement);
    if (record.coreObject)
        replacement->linkCoreObject(record.coreObject, true);
    // Parenting or linking may have left another name, so the noted one is compared and given once
    // more.
    if (record.name != replacement->getName())
        replacement->setName(record.nameInherited ? nullptr : record.name.c_str());
    if (heir)
        replacement->setPendingOriginPath({});
}

void ChangeClassAndStore::putInOrder() const {
    // An object whose preceding sibling was converted too follows it once that one stands in
    // its own place.
    std::vector<const Conversion*> waiting;
    waiting.reserve(records_.size());
    for (const Conversion& record : records_)
        waiting.push_back(&record);
    while (!waiting.empty()) {
        // Ready means that the preceding sibling is not itself still waiting. For converted
        // siblings A, B and C in a row, A goes first, then B behind it, then C. An object with no
        // preceding sibling is ready at once.
        const auto ready = [&waiting](const Conversion* record) {
            GraphObject* preceding = record->preceding->object();
            return std::none_of(waiting.begin(), waiting.end(), [preceding](const Conversion* o) {
                return o->replacement == preceding;
            });
        };
        const auto next = std::find_if(waiting.begin(), waiting.end(), ready);
        // If the remaining ones wait for each other, none is ready; they stay where they are and
        // the loop ends.
        if (next == waiting.end())
            break;
        (*next)->replacement->moveAfterSibling((*next)->preceding->object());
        waiting.erase(next);
    }
}
