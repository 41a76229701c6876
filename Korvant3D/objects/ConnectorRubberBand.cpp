/*
 * Draws the line of a connector in progress as one helper object beside the start object. The
 * first rebuild() that finds a start object with a parent creates the helper, and later calls only
 * exchange its graphic.
 */
#include "Korvant3D/objects/ConnectorRubberBand.h"

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/objects/VisualConnectorPath.h"
#include "Korvant3D/scene/KvObject.h"
#include "platform/jt/JtShape.h"

#include <algorithm>

ConnectorRubberBand::ConnectorRubberBand(const ConnectorEnd& start, const ConnectorEnd& looseEnd,
                                         std::int32_t width, std::uint32_t color)
    : VisualEdge(start, looseEnd, std::max(width, 0), color) {
    rebuild();
}

ConnectorRubberBand::~ConnectorRubberBand() {
    // The helper may have been deleted already, for instance with its frame; the link then reads
    // null and there is nothing to delete.
    if (GraphObject* line = lineObject())
        line->deleteObject();
}

void ConnectorRubberBand::rebuild() {
    GraphObject* start = fromEnd().object();
    GraphObject* parent = start ? start->parent() : nullptr;
    if (!parent)
        return;
    GraphObject* line = lineObject();
    if (!line) {
        line = GraphObject::createGraphObject(parent, nullptr, 4);
        line->setFlag(GraphObject::notCopiedWithParent, true);
        if (KvObject* node = line->sceneNode())
            node->setPickable(false);
        GraphObject::setParentAndName(parent, line, lineObjectName);
        // Holding the helper by a link lets a later rebuild() notice its deletion and create a new
        // one.
        line_ = std::make_unique<GenObjLink<GraphObject>>(line);
    }
    // The ends lie in the frame of the start object's parent, where the line stands.
    line->replaceDefaultGraphic(*VisualConnectorPath::buildTube(
        edgePoints()[0], edgePoints()[1], static_cast<int>(lineWidth()), color(), false));
}
