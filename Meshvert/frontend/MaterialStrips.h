// A toolkit tri-strip set carrying a material of its own, for the faces of one material.
#pragma once

#include <array>

class MshkTriStripSet;

namespace meshvert {

struct MaterialInfo {
    // Where the material's tri-strip set stands in its list.
    int index = 0;
    // Red, green, blue and alpha.
    std::array<float, 4> ambient{};
    std::array<float, 4> diffuse{};
    std::array<float, 4> specular{};
    std::array<float, 4> emissive{};
    float shininess = 0.0f;
};

// Normal binding per vertex, the given colour binding, no texture; the material's shininess is
// taken as given above 1, else as a fraction of 127. One reference for the caller; null when
// the toolkit makes none.
MshkTriStripSet* makeMaterialStrips(const MaterialInfo& info, int colourBinding);

} // namespace meshvert
