/*
 * Supplies fixed starting materials as plain values: each public method passes its colours,
 * transparency and shininess to one helper, which fills in the rest the same way for all of them.
 * Nothing is shared or kept between calls, so a caller may change the material it gets without
 * affecting the next one.
 */
#include "Korvant3D/dialogs/PrimitiveMaterials.h"

#include <cstdint>

namespace {

// Red, green and blue from 0 to 255 as a colour word.
constexpr std::uint32_t rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    // Red sits in the lowest byte, so rgb(255, 204, 0) gives 0x00CCFF. Nothing is masked: a part
    // above 255 would spill into the next colour.
    return red | (green << 8) | (blue << 16);
}

MaterialParameters made(std::uint32_t diffuse, std::uint32_t ambient, std::uint32_t specular,
                        double transparency, double shininess) {
    MaterialParameters material;
    material.diffuse = diffuse;
    material.ambient = ambient;
    material.specular = specular;
    // Black emission and the vertex colour override below hold for every material made here; only
    // the five arguments differ.
    material.emissive = rgb(0, 0, 0);
    material.transparency = transparency;
    material.shininess = shininess;
    material.overrideVertexColors = true;
    return material;
}

} // namespace

MaterialParameters PrimitiveMaterials::fenceProfile() {
    return made(rgb(255, 204, 0), rgb(0, 0, 0), rgb(2, 2, 2), 0, 0.03);
}

MaterialParameters PrimitiveMaterials::fenceMesh() {
    return made(rgb(84, 84, 84), rgb(51, 51, 51), rgb(104, 104, 104), 0, 0.11);
}

MaterialParameters PrimitiveMaterials::pane() {
    return made(rgb(66, 109, 247), rgb(30, 51, 117), rgb(104, 104, 104), 0.75, 0.29);
}

MaterialParameters PrimitiveMaterials::board() {
    return made(rgb(0, 64, 128), rgb(51, 51, 51), rgb(0, 64, 128), 0, 0.11);
}

MaterialParameters PrimitiveMaterials::rackPost() {
    return made(rgb(128, 128, 128), rgb(51, 51, 51), rgb(245, 245, 220), 0, 0.11);
}

MaterialParameters PrimitiveMaterials::stairsTread() {
    return made(rgb(125, 125, 140), rgb(51, 51, 51), rgb(118, 118, 128), 0, 0.08);
}

MaterialParameters PrimitiveMaterials::factoryWall() {
    return made(rgb(160, 160, 164), rgb(0, 0, 0), rgb(0, 0, 0), 0, 0);
}

MaterialParameters PrimitiveMaterials::barredArea() {
    return made(rgb(192, 32, 0), rgb(0, 0, 0), rgb(0, 0, 0), 0, 0);
}
