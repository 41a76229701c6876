#pragma once

#include <vector>

namespace meshvert {

// One collected face, in copies of its own: xyz vertices and normals, rgb colours and the uv
// pairs of a textured face.
struct FACET {
    std::vector<float> vertices;
    std::vector<float> normals;
    std::vector<float> colors;
    std::vector<float> texCoords;
};

} // namespace meshvert
