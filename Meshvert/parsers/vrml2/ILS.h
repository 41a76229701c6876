#pragma once

#include "Meshvert/parsers/vrml2/VrmlMatrix.h"

#include <vector>

namespace meshvert {

// One collected polyline: xyz vertices, xyz normals (none so far) and rgb colours, one for the
// line or one per vertex.
struct LineRecord {
    std::vector<float> vertices;
    std::vector<float> normals;
    std::vector<float> colors;
};

// The polylines of one collected IndexedLineSet.
struct ILS {
    std::vector<LineRecord> records;

    // Moves every polyline by the matrix, as the faces of a face set move.
    void moveByMatrix(const Matrix4f& m);
};

} // namespace meshvert
