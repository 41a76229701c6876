/*
 * Draws a connector as a coloured tube between its two ends, with a cone in the middle when it is
 * directed. rebuild() takes width, colour and direction from the core, has buildTube make the
 * geometry from the edge's points, and hands the result to the connector as its default graphic.
 */
#include "Korvant3D/objects/VisualConnectorPath.h"

#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "platform/jt/JtShape.h"

#include <cmath>
#include <cstdint>

namespace {

DCoordinate3d difference(const DCoordinate3d& a, const DCoordinate3d& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

double length(const DCoordinate3d& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

JtAggPrimSet::Point primitivePoint(const DCoordinate3d& p) {
    return {p.x, p.y, p.z};
}

} // namespace

VisualConnectorPath::VisualConnectorPath(Connector3D& connector)
    : VisualEdge(connector.endA(), connector.endB(), 1.0, 0), connector_(&connector) {
    // Runs last, as it needs the edge's points and the connector set by the initialisers.
    rebuild();
}

JtRef<JtAggPrimSet> VisualConnectorPath::buildTube(const DCoordinate3d& a, const DCoordinate3d& b,
                                                   int width, std::uint32_t color, bool directed) {
    JtRef<JtAggPrimSet> tube(new JtAggPrimSet);
    const DCoordinate3d d = difference(b, a);
    const double size = length(d);
    // Width 0 still gives a radius of 0.03, and width 1 gives 0.04.
    const double radius = width * 0.01 + 0.03;
    tube->addSphere(primitivePoint(a), radius, primitiveDefaultColor);
    // When both ends coincide, one sphere is drawn and the cylinder, which would have no
    // direction, is left out.
    if (size > 0) {
        tube->addCylinder(primitivePoint(a), primitivePoint(b), radius, primitiveDefaultColor);
        tube->addSphere(primitivePoint(b), radius, primitiveDefaultColor);
    }
    const double arrow = arrowLength(width);
    // A head of 0.4 needs a line longer than 0.6. On a line from x = 0 to x = 2 it runs from 0.8
    // to 1.2.
    if (directed && size > 1.5 * arrow) {
        // The head is centred on the middle of the line.
        const DCoordinate3d along{d.x * arrow / size, d.y * arrow / size, d.z * arrow / size};
        const DCoordinate3d start{(a.x + b.x - along.x) / 2, (a.y + b.y - along.y) / 2,
                                  (a.z + b.z - along.z) / 2};
        tube->addCone(primitivePoint(start),
                      primitivePoint({start.x + along.x, start.y + along.y, start.z + along.z}),
                      arrow / 2, 0, primitiveDefaultColor);
    }
    setNodeColor(*tube, color);
    return tube;
}

void VisualConnectorPath::rebuild() {
    Connector3D* drawn = connector();
    if (!drawn)
        return;
    NwObj* core = drawn->coreObject();
    // A connector without its own core object is drawn with the look of its origin's.
    if (!core && drawn->hasRealOrigin())
        core = drawn->originLink()->coreObject();
    // These values stand when no core object is found: a thin, undirected line in colour 0.
    std::int32_t width = 1;
    std::uint32_t color = 0;
    bool directed = false;
    if (core) {
        VantrixAPI* api = VantrixAPI::Vantrix();
        api->getArcWidthAndColor(core, width, color);
        directed = api->isArcDirected(core);
    }
    // A negative width means no line, so the earlier drawing is removed too.
    if (width < 0) {
        drawn->clearDefaultGraphic();
        return;
    }
    const JtRef<JtAggPrimSet> tube =
        buildTube(edgePoints()[0], edgePoints()[1], width, color, directed);
    // Each drawing replaces the last, so that a connector redrawn shows one line.
    drawn->replaceDefaultGraphic(*tube);
}
