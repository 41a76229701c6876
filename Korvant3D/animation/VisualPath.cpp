/*
 * Keeps links to handle objects and, when rebuild runs, draws a polyline with drop lines for them.
 * Subclasses supply the points through linePoints and markerPoints; rebuild maps these with
 * drawnPoint and fills one line object, made on demand under the handle parent. Objects can be
 * deleted elsewhere, which leaves their links null, so lookups are checked before use. UpdateLock
 * makes rebuild return at once during changes of several steps; releasing it draws nothing, so the
 * holder has to call rebuild afterwards.
 */
#include "Korvant3D/animation/VisualPath.h"

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/KvGroup.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtString.h"

#include <cmath>

VisualPath::VisualPath(int kind, std::uint32_t colour) : colour_(colour), kind_(kind) {}

VisualPath::~VisualPath() {
    // Held so that a rebuild triggered while the objects go returns at once instead of drawing a
    // path half taken down.
    const UpdateLock lock(*this);
    for (int i = handleCount() - 1; i >= 0; --i)
        if (GraphObject* object = handle(i))
            object->deleteObject();
    if (GraphObject* line = lineObject())
        line->deleteObject();
}

GraphObject* VisualPath::handle(int index) const {
    if (index < 0 || index >= handleCount())
        return nullptr;
    return handles_[static_cast<std::size_t>(index)]->object();
}

int VisualPath::handleIndex(const GraphObject* object) const {
    // A handle deleted elsewhere reads as null, so a null object would otherwise match it in the
    // loop.
    if (!object)
        return -1;
    for (int i = 0; i < handleCount(); ++i)
        if (handle(i) == object)
            return i;
    return -1;
}

bool VisualPath::removePoint(int index) {
    if (index < 0 || index >= handleCount())
        return false;
    // The link goes but the handle object itself is not deleted here. It goes before the redraw,
    // which may take its parent from the handle that is now first.
    removeHandleLink(index);
    rebuild();
    return true;
}

GraphObject* VisualPath::getHandleParent() const {
    const GraphObject* first = handle(0);
    return first ? first->parent() : nullptr;
}

void VisualPath::appendHandle(GraphObject* handle) {
    handles_.push_back(std::make_unique<GenObjLink<GraphObject>>(handle));
}

// Does no range check: the index must lie in 0 to handleCount() - 1, as removePoint ensures.
void VisualPath::removeHandleLink(int index) {
    handles_.erase(handles_.begin() + index);
}

DCoordinate3d VisualPath::drawnPoint(const std::vector<double>& point) const {
    return pointOfEntry(point);
}

GraphObject* VisualPath::createLineObject(GraphObject* parent) {
    return GraphObject::createGraphObject(parent, nullptr, 4);
}

void VisualPath::rebuild() {
    if (isUpdateLocked())
        return;
    GraphObject* parent = getHandleParent();
    if (!parent)
        return;
    PolylinePoints drawn;
    for (const std::vector<double>& point : linePoints()) {
        const DCoordinate3d at = drawnPoint(point);
        drawn.push_back({at.x, at.y, at.z});
    }
    GraphObject* line = lineObject();
    if (!line) {
        line = createLineObject(parent);
        // The path deletes it; copies of the parent leave it out.
        line->setFlag(GraphObject::notCopiedWithParent, true);
        if (KvObject* node = line->sceneNode())
            node->setPickable(false);
        GraphObject::setParentAndName(parent, line, lineObjectName);
        lineObject_ = std::make_unique<GenObjLink<GraphObject>>(line);
    }
    line->replaceDefaultGraphic(*createPolyline(drawn, colour_));
    // The last raised point first, as the lines are gathered.
    std::vector<JtRef<JtNode>> drops;
    const PolylinePoints markers = markerPoints();
    // Marker heights 0, 2 and -1 give a drop for -1, then one for 2; a height of 1e-7 is within
    // the tolerance and gets none.
    for (auto point = markers.rbegin(); point != markers.rend(); ++point)
        if (const DCoordinate3d at = drawnPoint(*point); std::abs(at.z) > groundTolerance)
            drops.emplace_back(createDropLine(at, colour_));
    // A single drop goes in directly and several go in under one group, so importGraphicNode runs
    // at most once per rebuild.
    if (drops.size() == 1) {
        line->importGraphicNode(*drops.front(), JtString());
    } else if (drops.size() > 1) {
        JtRef<JtGroup> group(new JtGroup);
        for (const JtRef<JtNode>& drop : drops)
            group->appendChild(drop);
        line->importGraphicNode(*group, JtString());
    }
}
