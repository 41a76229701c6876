/*
 * Gives a frame's interface its marker and ties that marker to its surroundings. The class object
 * gets a cone as its default graphic, a change of placement or look is passed on to the core so
 * that the connectors are redrawn, and a surrounding box takes in a single point of the marker.
 * The class holds no data of its own: attributes, graphic and core binding come from the base
 * class.
 */
#include "Korvant3D/objects/Interface3D.h"

#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "Korvant3D/scene/TopoMeshWriteLock.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "platform/jt/JtString.h"

#include <algorithm>
#include <numbers>

XQHRuntimeClass Interface3D::myClass{&GraphObject::myClass, 0, 0, "Interface", sizeof(Interface3D)};

namespace {

const MetaClassInitializer interfaceRecord(&Interface3D::myClass);

constexpr double markerRadius = 0.3;
constexpr double markerLength = 0.75;
constexpr std::uint32_t markerColor = 204; // red

// The settings that move or redraw the marker.
constexpr int placementAttributes[] = {
    GraphObject::visibleGraphicsAttribute, GraphObject::internalGraphicsAttribute,
    GraphObject::graphicSettingsAttribute, GraphObject::positionAttribute,
    GraphObject::showContentAttribute,     GraphObject::scaleAttribute,
    GraphObject::mirrorAttribute,          GraphObject::rotationAttribute,
};

} // namespace

Interface3D* Interface3D::createClassFromScratch(GraphObject* root) {
    Interface3D* created = createInstance(root, nullptr, 4);
    JtRef<JtTriStripSet> cone(new JtTriStripSet);
    {
        // The inner block ends the write lock once mantle and base disc are in the mesh, before
        // the node is turned, coloured and handed over.
        TopoMeshWriteLock lock(cone->mesh());
        addConeMantle(lock, markerRadius, 0, markerLength, 0);
        addDiscCap(lock, markerRadius, 0, false);
    }
    // Built along z, turned so that the tip points along y.
    Matrix4d turn;
    rotateMatrix(turn, {1, 0, 0}, -std::numbers::pi / 2);
    setNodeTransform(*cone, turn);
    setNodeColor(*cone, markerColor);
    created->replaceDefaultGraphic(*cone);
    return created;
}

void Interface3D::attributeChanged(Attribute* changed, const void* source) {
    // Attributes are compared by identity, not by value. Without a core object the redraw is
    // skipped, but the base class still gets the change.
    if (NwObj* core = coreObject();
        core && std::any_of(std::begin(placementAttributes), std::end(placementAttributes),
                            [&](int index) { return attribute(index) == changed; }))
        VantrixAPI::Vantrix()->redrawAdjacentConnectors(core);
    GraphObject::attributeChanged(changed, source);
}

void Interface3D::getBoundingBoxIn(const Matrix4& matrix, JtBBox& out) const {
    const JtBBox& box = getBoundingBox(false);
    if (box.isEmpty())
        return;
    // A box reaching from 0 to 0.75 along y adds only y = 0.375, transformed by the matrix.
    extendBoxByTransformedPoint(matrix, out,
                                {(box.min[0] + box.max[0]) / 2, (box.min[1] + box.max[1]) / 2,
                                 (box.min[2] + box.max[2]) / 2});
}
