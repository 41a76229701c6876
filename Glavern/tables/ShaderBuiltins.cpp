/*
 * Computes values for built-in shader parameters from function arguments alone, without GL calls
 * or stored state. Matrices, light values and texture extents are handled by small, largely
 * independent functions, and a matrix element that is not finite is the one input rejected with an
 * exception here.
 */
#include "Glavern/tables/ShaderBuiltins.h"

#include "platform/jt/JtStdException.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace DaRIR {

Matrix4f invertedMatrix(const Matrix4f& matrix) {
    // The check comes before the elimination, so a NaN or infinity is reported as an error and not
    // taken for a singular matrix.
    if (!std::ranges::all_of(matrix.elements(), [](float value) { return std::isfinite(value); }))
        throw Jt::makeStdException(applyGLSLParameterSignature, "Jt::Math::isFinite(temp)", 1);
    Matrix4f inverse = matrix;
    // A singular matrix is set as it is: the shader gets a defined value rather than the
    // remains of an interrupted elimination.
    if (!inverse.invert())
        return matrix;
    return inverse;
}

Matrix4f singlePrecision(const JtSquareMatrix<double, 4>& matrix) {
    Matrix4f result;
    for (std::size_t i = 0; i < 16; ++i)
        result[i] = static_cast<float>(matrix[i]);
    return result;
}

Vec4f lightColorTimesIntensity(const Vec4f& color, float intensity) {
    Vec4f scaled;
    std::ranges::transform(color, scaled.begin(), [intensity](float c) { return c * intensity; });
    return scaled;
}

float spotCutoffRadians(float degrees) {
    return static_cast<float>(double{degrees} * std::numbers::pi / 180.0);
}

// Works from the degrees in double precision and not from the rounded result of spotCutoffRadians,
// which saves one float rounding; 60 degrees gives 0.5.
float spotCosCutoff(float degrees) {
    return static_cast<float>(std::cos(double{degrees} * std::numbers::pi / 180.0));
}

Vec4f directionVector(const Vec3f& direction) {
    return {direction[0], direction[1], direction[2], 0};
}

Vec4f lightVectorToEye(const Vec4f& vector, LightList list, const Matrix4f& model,
                       const Matrix4f& view) {
    switch (list) {
    case LightList::Model:
        // Model first, then view: the row vector meets the matrices from left to right, and
        // swapping them would in general give another result.
        return view.multVecLeft(model.multVecLeft(vector));
    case LightList::World:
        return view.multVecLeft(vector);
    default:
        return vector;
    }
}

Vec4f textureSize(std::uint16_t width, std::uint16_t height, std::uint16_t depth) {
    return {static_cast<float>(width), static_cast<float>(height), static_cast<float>(depth), 1};
}

Vec4f textureSizeReciprocal(std::uint16_t width, std::uint16_t height, std::uint16_t depth) {
    const Vec4f size = textureSize(width, height, depth);
    // IEEE division: an extent of 0 gives an infinite component, as the shader expects.
    return {1.0f / size[0], 1.0f / size[1], 1.0f / size[2], 1};
}

} // namespace DaRIR
