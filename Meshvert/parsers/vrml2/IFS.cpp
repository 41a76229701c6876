/*
 * Moves collected faces in place, vertices and normals through separate matrix helpers.
 */
#include "Meshvert/parsers/vrml2/IFS.h"

namespace meshvert {

void IFS::moveByMatrix(const Matrix4f& m) {
    for (FACET& facet : facets) {
        movePoints(facet.vertices, m);
        turnDirections(facet.normals, m);
    }
}

} // namespace meshvert
