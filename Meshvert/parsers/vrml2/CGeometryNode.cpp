/*
 * Makes copies of a geometry node deep: each copy has its own clones of the four data nodes, so
 * releasing one node's leaves the other's in place.
 */
#include "Meshvert/parsers/vrml2/CGeometryNode.h"

namespace meshvert {

CGeometryNode::CGeometryNode(const CGeometryNode& other)
    : CInstanceableNode(other), textured_(other.textured_), coordinate_(cloneOf(other.coordinate_)),
      color_(cloneOf(other.color_)), normal_(cloneOf(other.normal_)),
      textureCoordinate_(cloneOf(other.textureCoordinate_)) {}

void CGeometryNode::releaseOwnedNodes() {
    coordinate_.reset();
    color_.reset();
    normal_.reset();
    textureCoordinate_.reset();
}

} // namespace meshvert
