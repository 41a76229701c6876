// The values of built-in shader parameters that follow from matrices, light values and image
// extents alone, as the render context computes them for the uniform setters.
#pragma once

#include "Glavern/GlavernExport.h"
#include "Glavern/tables/ShaderSemantics.h"
#include "platform/jt/JtSquareMatrix.h"

#include <array>
#include <cstdint>

namespace DaRIR {

using Matrix4f = JtSquareMatrix<float, 4>;
using Vec4f = std::array<float, 4>;
using Vec3f = std::array<float, 3>;

// The inverse of a view or model matrix. A singular matrix comes back unchanged; an element
// that is not finite raises "Jt::Math::isFinite(temp)" (code 1).
GLAVERN_API Matrix4f invertedMatrix(const Matrix4f& matrix);
// A transform's double-precision matrix element by element in single precision.
GLAVERN_API Matrix4f singlePrecision(const JtSquareMatrix<double, 4>& matrix);

// A light colour scaled by the light's intensity, alpha included.
GLAVERN_API Vec4f lightColorTimesIntensity(const Vec4f& color, float intensity);
// A spot cut-off angle in degrees as radians, and the cosine of those radians; computed in
// double precision.
GLAVERN_API float spotCutoffRadians(float degrees);
GLAVERN_API float spotCosCutoff(float degrees);
// A direction (or the auxiliary vector) as a four-vector with w = 0.
GLAVERN_API Vec4f directionVector(const Vec3f& direction);
// A light's position or direction moved into eye space as a row vector: unchanged for a view
// light, through the model and then the view matrix for a model light, through the view matrix
// for a world light.
GLAVERN_API Vec4f lightVectorToEye(const Vec4f& vector, LightList list, const Matrix4f& model,
                                   const Matrix4f& view);

// (width, height, depth, 1) and (1/width, 1/height, 1/depth, 1) of a texture image; an extent
// of 0 gives an infinite reciprocal.
GLAVERN_API Vec4f textureSize(std::uint16_t width, std::uint16_t height, std::uint16_t depth);
GLAVERN_API Vec4f textureSizeReciprocal(std::uint16_t width, std::uint16_t height,
                                        std::uint16_t depth);

} // namespace DaRIR
