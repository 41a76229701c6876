// The vector, rotation and transform operations that the whole 3D engine shares. Transforms are
// 4 × 4 matrices used with row vectors (a point p lands at p × M, translation in the last row);
// a rotation follows the right-hand rule, and turning a matrix multiplies it from the right by
// the rotation. Angles are radians. Mirror flags: bit 0 mirrors x, bit 1 y, bit 2 z.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/AxisRotation.h"
#include "Korvant3D/scene/DCoordinate2d.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "KorvantCore/util/ZYQ_ScalarVector.h"
#include "platform/jt/JtSquareMatrix.h"

#include <array>
#include <optional>

class ObjFileReader;
class ObjFileWriter;

using Matrix4d = JtSquareMatrix<double, 4>;
using Matrix3d = JtSquareMatrix<double, 3>;

inline constexpr int mirrorX = 1;
inline constexpr int mirrorY = 2;
inline constexpr int mirrorZ = 4;

// Keyword text. A vector is written as "{ x y z } ", a coordinate as "{ x y } ", a rotation as
// "{ angle } " when its axis is exactly the default, else as "{ angle { x y z }  } ". The readers
// take the same text; they answer false, leaving the value as it was, for text that is not of
// that form or holds a value that is not finite (NaN, infinity).
KORVANT_3D_API void writeVector(ObjFileWriter& writer, const DCoordinate3d& vector);
KORVANT_3D_API bool readVector(ObjFileReader& reader, DCoordinate3d& vector);
KORVANT_3D_API void writeCoordinate(ObjFileWriter& writer, const DCoordinate2d& coordinate);
KORVANT_3D_API bool readCoordinate(ObjFileReader& reader, DCoordinate2d& coordinate);
KORVANT_3D_API void writeRotation(ObjFileWriter& writer, const AxisRotation& rotation);
KORVANT_3D_API bool readRotation(ObjFileReader& reader, AxisRotation& rotation);

// Real vectors: x, y, z with length and capacity 3; the same into a given vector (whose capacity
// is raised to 3 when smaller); angle, x, y, z of a rotation.
KORVANT_3D_API ZYQ_DoubleVector vectorToReals(const DCoordinate3d& vector);
KORVANT_3D_API void copyVectorToReals(const DCoordinate3d& vector, ZYQ_DoubleVector& reals);
KORVANT_3D_API void rotationToReals(const AxisRotation& rotation, ZYQ_DoubleVector& reals);

// The vector turned about the normalised axis by the angle; a zero axis turns nothing.
KORVANT_3D_API DCoordinate3d rotateVectorAboutAxis(const DCoordinate3d& vector,
                                                   const DCoordinate3d& axis, double angle);
// Radians in [0, pi]; 0 when either vector is shorter than 1e-6.
KORVANT_3D_API double angleBetweenVectors(const DCoordinate3d& a, const DCoordinate3d& b);
// Each component of magnitude 1e-6 or more becomes its reciprocal; smaller ones stay.
KORVANT_3D_API void invertScale(DCoordinate3d& scale);
// (a, b, c, d, e, f) mapping a point of the box to u = a x + d, v = b y + e, w = c z + f, for the
// target (sx, ox, sy, oy, sz, oz): the box's maximum goes to sx ox, sy (1 - oy), sz (1 - oz) and
// one box size less to one scale less.
KORVANT_3D_API std::array<double, 6> makeBoxMapping(const DCoordinate3d& minimum,
                                                    const DCoordinate3d& maximum,
                                                    const std::array<double, 6>& target);

// matrix := matrix × the rotation by the angle about the normalised axis; a zero axis turns
// nothing.
KORVANT_3D_API void rotateMatrix(Matrix4d& matrix, const DCoordinate3d& axis, double angle);
KORVANT_3D_API Matrix4d makeTranslation(const DCoordinate3d& translation);
// Turned about the fixed x axis by angles.x first, then about y and z, then moved.
KORVANT_3D_API Matrix4d makeEulerTransform(const DCoordinate3d& translation,
                                           const DCoordinate3d& angles);
KORVANT_3D_API Matrix4d makeEulerTransformAboutPivot(const DCoordinate3d& translation,
                                                     const DCoordinate3d& pivot,
                                                     const DCoordinate3d& angles);
// Mirrored, turned, moved.
KORVANT_3D_API Matrix4d makeAxisAngleTransform(const DCoordinate3d& translation, int mirror,
                                               const DCoordinate3d& axis, double angle);
// Mirrored, scaled, turned, moved.
KORVANT_3D_API Matrix4d makeScaledAxisAngleTransform(const DCoordinate3d& translation,
                                                     const AxisRotation& rotation,
                                                     const DCoordinate3d& scale, int mirror);
// Turned about the axis through the pivot, then moved.
KORVANT_3D_API Matrix4d makePivotRotation(const DCoordinate3d& translation,
                                          const DCoordinate3d& pivot, const DCoordinate3d& axis,
                                          double angle);
// matrix := matrix × translation(offset).
KORVANT_3D_API void appendTranslation(Matrix4d& matrix, const DCoordinate3d& offset);
KORVANT_3D_API void transposeMatrix(Matrix4d& matrix);
// a × b.
KORVANT_3D_API Matrix4d multiplyMatrices(const Matrix4d& a, const Matrix4d& b);
// The matrix times the column vector.
KORVANT_3D_API DCoordinate3d applyRotation3(const Matrix3d& matrix, const DCoordinate3d& vector);

// b × a⁻¹ and a⁻¹ × b; none when a is singular.
KORVANT_3D_API std::optional<Matrix4d> relativeTransformRight(const Matrix4d& a, const Matrix4d& b);
KORVANT_3D_API std::optional<Matrix4d> relativeTransform(const Matrix4d& a, const Matrix4d& b);

// Splits the matrix into its translation (written first), the signed scale (row lengths of the
// upper 3 × 3 part; all positive for a right-handed matrix, else all negative when the product of
// the reference scale's components is 0 or more, else signed as the reference) into `scale`, and
// the rotation diag(1 / scale) × the matrix without translation. `translation` and `scale` may
// be one vector: the translation is then the sign reference. False, the rotation left as it was
// (translation and scale are written all the same), when the upper part is singular or not
// finite.
KORVANT_3D_API bool decomposeMatrix(const Matrix4d& matrix, DCoordinate3d& translation,
                                    Matrix4d& rotation, DCoordinate3d& scale);
// The same with the scale as magnitudes and the mirror flags from its signs; the reference is
// the given scale (0 taken as 1) negated where the mirror flags are set.
KORVANT_3D_API bool decomposeMatrixWithFlags(const Matrix4d& matrix, DCoordinate3d& translation,
                                             Matrix4d& rotation, DCoordinate3d& scale, int& mirror);
// The signed scale as decomposeMatrix finds it, also stored into the reference.
KORVANT_3D_API DCoordinate3d getMatrixScale(const Matrix4d& matrix, DCoordinate3d& reference);
// Axis and angle of a rotation matrix, the angle in [-pi, pi] and axes near the z axis pointing
// down. The identity gives angle 0 and keeps the axis; false, nothing written, for a matrix
// that is no pure rotation.
KORVANT_3D_API bool getMatrixAxisAngle(const Matrix4d& rotation, DCoordinate3d& axis,
                                       double& angle);
// The same for the rotation part of any transform.
KORVANT_3D_API bool getMatrixAxisAngleOf(const Matrix4d& matrix, DCoordinate3d& axis,
                                         double& angle);
// The Euler angles that makeEulerTransform turns by (x first), from the rotation part; in gimbal
// lock the z angle is 0. False, nothing written, when the matrix is singular.
KORVANT_3D_API bool getMatrixEulerAngles(const Matrix4d& matrix, DCoordinate3d& angles);
// The transform 1 - value of the way from a to b: a itself for value 1, b for value 0 (with the
// scale's magnitudes, so b's mirroring is lost). None when a or b is singular.
KORVANT_3D_API std::optional<Matrix4d> interpolateTransform(const Matrix4d& a, const Matrix4d& b,
                                                            double value);
// The matrix's rotation followed by `rotation`, its scale times the factors, its translation
// plus the offset (and the translation of `rotation`). False, the matrix unchanged, when it is
// singular.
KORVANT_3D_API bool applyTransformChange(Matrix4d& matrix, const DCoordinate3d& offset,
                                         const Matrix4d& rotation, const DCoordinate3d& factors);
