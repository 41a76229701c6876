#pragma once

#include "Meshvert/parsers/vrml2/CShapeTextureNode.h"
#include "Meshvert/parsers/vrml2/FACET.h"
#include "Meshvert/parsers/vrml2/MshkHold.h"
#include "Meshvert/parsers/vrml2/VrmlMatrix.h"
#include "platform/mshk/MshkAttribute.h"

#include <memory>
#include <vector>

namespace meshvert {

// The faces of one collected IndexedFaceSet, waiting to be written with the faces of the other
// face sets of their group.
struct IFS {
    std::vector<FACET> facets;
    bool hasMaterial = false;
    // The Material node's number in the parse's material table, -1 for none.
    int materialNumber = -1;
    MshkHold<MshkMaterial> material;
    // A textured face set is written as a part of its own, with this copy of its texture.
    std::unique_ptr<CShapeTextureNode> texture;
    // The colours go per vertex, else one per face.
    bool colorPerVertex = false;
    // Convex faces, written as triangle strips; else polygons.
    bool strips = true;

    // Moves every face by the matrix: vertices as row vectors (no division by w), normals by
    // its upper-left 3 x 3, not renormalised.
    void moveByMatrix(const Matrix4f& m);
};

} // namespace meshvert
