/*
 * Keeps a path's handles in the scene and the points of its attribute in step, in both directions:
 * moved handles write through setPoint, and changed data moves, makes or removes handles in
 * resyncPositions. A handle and its point share one index. The point list comes from the derived
 * class through points() and may be null. Methods that redraw close their own UpdateLock scope
 * before they call rebuild. Editing runs from the constructor to endEditing, and the committed
 * last index marks how far discardAddedPoints goes back.
 */
#include "Korvant3D/animation/VisualAttributes.h"

#include "Korvant3D/animation/PathTool.h"
#include "Korvant3D/model/Attribute.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"

#include <cctype>
#include <cstring>

namespace {

// One handle is made at a time in the whole engine: a copy that would make another is dropped.
bool creatingHandle = false;

// By path kind; kinds without a label describe themselves or not at all.
const char* kindLabel(int kind) {
    // Kinds that share a label are the lines, spline and polycurve forms of one animation list, as
    // animationPathKind computes them. A kind without a case here makes describe return false.
    switch (kind) {
    case 1:
    case 8:
    case 11:
        return "Self Animation";
    case 2:
    case 9:
    case 12:
        return "MU Animation";
    case 3:
    case 10:
    case 13:
        return "Camera Animation";
    case 5:
        return "Extrusion Profile";
    case 6:
        return "Shanks Extrusion Profile";
    case 7:
        return "Plate Extrusion Profile";
    default:
        return nullptr;
    }
}

// Null when the object has no position attribute or one of another type; the callers then leave
// the object alone.
Attribute_Coordinate* positionOf(GraphObject& object) {
    return dynamic_cast<Attribute_Coordinate*>(object.attribute(GraphObject::positionAttribute));
}

} // namespace

// The points cannot be counted here, because points() is still pure virtual while this constructor
// runs. The committed index therefore stays -1 until commitPoints is called, as the spline's
// constructor does.
VisualAttributes::VisualAttributes(int kind, std::uint32_t colour, const char* name,
                                   Attribute* attribute)
    : VisualPath(kind, colour), name_(name ? name : ""), attribute_(attribute) {
    // Editing works on the object's own value; the inherited one is kept to compare with when
    // editing ends.
    if (attribute_ && !attribute_->hasFlag(Attribute::owned)) {
        // The copy is taken before makeOwn, while the owned flag is still clear: endEditing
        // inherits again only when the copy lacks that flag.
        savedInherited_ = attribute_->clone(0, nullptr);
        attribute_->makeOwn(false);
    }
}

VisualAttributes::~VisualAttributes() {
    const UpdateLock lock(*this);
    // The handles go with the path without taking their points along.
    for (int i = handleCount() - 1; i >= 0; --i)
        if (auto* tool = dynamic_cast<PathTool*>(handle(i)))
            tool->setVisualPath(nullptr);
    if (auto* tool = dynamic_cast<PathTool*>(lineObject()))
        tool->setVisualPath(nullptr);
}

GraphObject* VisualAttributes::createLineObject(GraphObject* parent) {
    JtRef<JtNode> shape;
    if (kind() >= 5 && kind() <= 7)
        shape = createSideMarker();
    else if (kind() == 16)
        shape = createPointerCone();
    else
        shape = createDirectionMarker();
    PathTool* line = PathTool::createPathTool(parent, shape.get(), nullptr);
    line->setVisualPath(this);
    line->updateTransformation();
    return line;
}

int VisualAttributes::pointCount() const {
    const PolylinePoints* list = points();
    return list ? static_cast<int>(list->size()) : 0;
}

bool VisualAttributes::removePoint(int index) {
    GraphObject* object = handle(index);
    if (!object)
        return false;
    {
        const UpdateLock lock(*this);
        // The link is cut first and the tool forgets the path next, so when deleteObject runs
        // neither side refers to the other.
        removeHandleLink(index);
        if (auto* tool = dynamic_cast<PathTool*>(object))
            tool->setVisualPath(nullptr);
        object->deleteObject();
        removeDataPoint(index);
    }
    rebuild();
    return true;
}

GraphObject* VisualAttributes::getTarget() const {
    return attribute_ ? attribute_->owner() : nullptr;
}

PolylinePoints VisualAttributes::linePoints() const {
    const PolylinePoints* list = points();
    return list ? *list : PolylinePoints();
}

PolylinePoints VisualAttributes::markerPoints() const {
    return linePoints();
}

void VisualAttributes::insertPoint(const DCoordinate3d& position) {
    // The data grows first, since createHandle reads the entry at this index to place the handle.
    // A negative index means that nothing was stored, so no handle is made and nothing is
    // announced.
    const int index = appendPoint(position);
    if (index < 0)
        return;
    createHandle(index, nullptr);
    announceChange();
    rebuild();
}

bool VisualAttributes::handlesMoved(std::span<GraphObject* const> objects) {
    bool changed = false;
    {
        const UpdateLock lock(*this);
        for (GraphObject* object : objects) {
            // The objects may belong to other paths; those have a negative index here and are
            // skipped, so one set of moved objects can be offered to several paths.
            const int index = handleIndex(object);
            // Fetched again for each object, because setPoint may replace the list behind the
            // pointer.
            const PolylinePoints* list = points();
            if (index < 0 || !list || index >= static_cast<int>(list->size()))
                continue;
            const Attribute_Coordinate* position = positionOf(*object);
            if (!position)
                continue;
            const DCoordinate3d at = position->value();
            // A handle that already stands on its point leaves the attribute untouched, so a move
            // without effect is neither announced nor redrawn.
            if (at == pointOfEntry((*list)[static_cast<std::size_t>(index)]))
                continue;
            setPoint(index, at);
            changed = true;
        }
    }
    if (!changed)
        return false;
    announceChange();
    rebuild();
    return true;
}

bool VisualAttributes::describe(std::string& text) const {
    const char* label = kindLabel(kind());
    if (!label)
        return false;
    text += label;
    text += " \"" + name_ + "\"";
    return true;
}

// Only the data goes here; the handles of the dropped points are left to resyncPositions. With a
// committed last index of 0 and four points, entries 3, 2 and 1 go and the start remains. With -1
// every point goes.
void VisualAttributes::discardAddedPoints() {
    {
        const UpdateLock lock(*this);
        for (int i = pointCount() - 1; i > committedLastIndex_; --i)
            removeDataPoint(i);
    }
    announceChange();
}

int VisualAttributes::endEditing() {
    // An attribute that was the object's own when editing began has no saved copy, so it stays its
    // own even when its value is unchanged.
    if (savedInherited_ && attribute_ && !savedInherited_->hasFlag(Attribute::owned) &&
        attribute_->isSameKindAndValue(*savedInherited_)) {
        // Unchanged: the class's value again, as the inherit commands give it back.
        attribute_->reinherit(true, 0);
    }
    // Without the copy, a second call no longer inherits and only commits the points.
    savedInherited_.reset();
    commitPoints();
    return std::max(committedLastIndex_, 0);
}

void VisualAttributes::commitPoints() {
    committedLastIndex_ = pointCount() - 1;
}

void VisualAttributes::announceChange() {
    if (attribute_)
        attribute_->notifyAfterChange(nullptr);
}

std::string VisualAttributes::handleName(const char* prototypeName, int oneBasedIndex) {
    std::string name = prototypeName && *prototypeName ? prototypeName : "Pathtool";
    // "Pathtool_12" loses "2", "1" and "_", and index 3 then gives "Pathtool_3", so copies of
    // copies do not pile up numbers. A name of digits such as "123" keeps its "1" and becomes
    // "1_3".
    while (name.size() > 1 &&
           (std::isdigit(static_cast<unsigned char>(name.back())) || name.back() == '_'))
        name.pop_back();
    return name + "_" + std::to_string(oneBasedIndex);
}

void VisualAttributes::createHandle(int index, GraphObject* prototype) {
    if (creatingHandle)
        return;
    GraphObject* parent = getHandleParent();
    if (!parent && prototype)
        parent = prototype->parent();
    if (!parent)
        return;
    // Without a prototype the first handle serves as the model; a path that has no handle yet gets
    // none this way.
    if (!prototype)
        prototype = handle(0);
    if (!prototype)
        return;
    creatingHandle = true;
    // A path tool's copy takes this path along; another object's is told so here.
    GraphObject* made = prototype->duplicate(prototype->parent(), 4, 0);
    creatingHandle = false;
    if (!made)
        return;
    if (auto* tool = dynamic_cast<PathTool*>(made))
        tool->setVisualPath(this);
    GraphObject::setParentAndName(parent, made,
                                  handleName(prototype->getName(), index + 1).c_str());
    appendHandle(made);
    {
        const UpdateLock lock(*this);
        const WritingHandle writing(*this);
        const PolylinePoints* list = points();
        // createHandles asks for index 0 even when there are no points; that handle keeps the
        // position it was copied with.
        if (list && index >= 0 && index < static_cast<int>(list->size()))
            placeHandle(*made, (*list)[static_cast<std::size_t>(index)]);
        if (KvObject* node = made->sceneNode()) {
            NodeMaterialRecord material;
            material.diffuse = colour();
            material.specular = 0;
            material.transparency = 0;
            setStateMaterial(*node, material);
        }
    }
    rebuild();
}

void VisualAttributes::placeHandle(GraphObject& handle, const std::vector<double>& point) {
    moveHandleTo(handle, pointOfEntry(point));
    // In an entry of eight values, 4 to 6 are the axis of the turn and 3 is its angle. A shorter
    // entry, such as the four values the spline stores, has its time at 3 and must not be read as
    // a turn.
    if (point.size() != 8)
        return;
    if (auto* rotation =
            dynamic_cast<Attribute_Rotation*>(handle.attribute(GraphObject::rotationAttribute))) {
        const AxisRotation turn{{point[4], point[5], point[6]}, point[3]};
        if (!(rotation->value() == turn))
            rotation->set(turn);
    }
}

void VisualAttributes::moveHandleTo(GraphObject& handle, const DCoordinate3d& position) {
    if (Attribute_Coordinate* attribute = positionOf(handle);
        attribute && !(attribute->value() == position))
        attribute->set(position);
}

void VisualAttributes::createHandles(GraphObject* prototype) {
    const int count = pointCount();
    {
        const UpdateLock lock(*this);
        // If this first handle cannot be made, handle(0) stays null and the calls in the loop
        // return without making one.
        createHandle(0, prototype);
        for (int i = 1; i < count; ++i)
            createHandle(i, handle(0));
    }
    rebuild();
}

// Handles that exist take only their position here; attributeChanged calls resyncOrientations
// afterwards for the turns. A handle made here gets its turn in createHandle.
void VisualAttributes::resyncPositions() {
    {
        const UpdateLock lock(*this);
        const WritingHandle writing(*this);
        // With five handles and three points, handles 4 and 3 go, the last one first, so the lower
        // indexes keep their meaning.
        for (int i = handleCount() - 1; i >= pointCount(); --i)
            removePoint(i);
        const PolylinePoints* list = points();
        for (int i = 0; list && i < static_cast<int>(list->size()); ++i) {
            if (GraphObject* object = handle(i))
                moveHandleTo(*object, pointOfEntry((*list)[static_cast<std::size_t>(i)]));
            else
                createHandle(i, nullptr);
        }
    }
    rebuild();
}

std::string VisualAttributes::handleTooltip(const GraphObject* object) const {
    std::string text;
    if (describe(text))
        text += "\n";
    text += "Anchor Point " + std::to_string(handleIndex(object) + 1) + "\n";
    if (const GraphObject* target = getTarget())
        text += target->getPath();
    return text;
}
