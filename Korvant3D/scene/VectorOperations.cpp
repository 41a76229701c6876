/*
 * Builds, combines and takes apart 4 × 4 transforms, and reads and writes vectors and rotations as
 * blocks in braces. Matrices act on row vectors, so a factor on the right acts later, and the
 * translation lies in elements 12 to 14. The builders start from the identity and apply mirror and
 * scale, then the rotation, then the translation; another order would overwrite the scale or turn
 * the translation. Taking apart goes the other way: signedScale finds the scale, spansVolume
 * refuses singular matrices and rotationPart divides the scale out. The axis, Euler angle,
 * interpolation and change functions build on that.
 */
#include "Korvant3D/scene/VectorOperations.h"

#include "Korvant3D/scene/VectorArithmetic.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr std::string_view blockOpen = "{";
constexpr std::string_view blank = " ";
constexpr std::string_view blockEnd = " } ";
// Below this the normalised rows of a matrix span no volume: the matrix is singular.
constexpr double flatVolume = 1e-12;

using VectorArithmetic::dot;
using VectorArithmetic::isZero;
using VectorArithmetic::minus;
using VectorArithmetic::plus;
using VectorArithmetic::scaled;

// Divided by its length; none for a vector of length 0 or one not finite. hypot keeps very long
// and very short vectors from overflowing or vanishing on the way.
std::optional<DCoordinate3d> normalised(const DCoordinate3d& v) {
    // Unlike isZero there is no threshold: (1e-9, 0, 0) still has a direction here.
    const double length = VectorArithmetic::length(v);
    if (!(length > 0) || !std::isfinite(length))
        return std::nullopt;
    return scaled(v, 1 / length);
}

// Equals appending a translation as long as the last column is 0, 0, 0, 1. Steps already in the
// matrix do not affect the offset, but a rotation appended afterwards would turn it.
void addToTranslation(Matrix4d& matrix, const DCoordinate3d& offset) {
    matrix[12] += offset.x;
    matrix[13] += offset.y;
    matrix[14] += offset.z;
}

DCoordinate3d rowOf(const Matrix4d& matrix, std::size_t row) {
    return {matrix(row, 0), matrix(row, 1), matrix(row, 2)};
}

// The rotation for row vectors: the transpose of Rodrigues' matrix for column vectors.
Matrix4d rotationMatrix(const DCoordinate3d& axis, double angle) {
    // The axis may have any length; one without a direction gives the identity. A quarter turn
    // about z has c = 0, s = 1, t = 1 and the first row (0, 1, 0), so it takes the x axis to the y
    // axis.
    const std::optional<DCoordinate3d> unit = normalised(axis);
    if (!unit)
        return {};
    const auto [x, y, z] = *unit;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double t = 1 - c;
    return Matrix4d({c + t * x * x, t * x * y + s * z, t * x * z - s * y, 0, //
                     t * x * y - s * z, c + t * y * y, t * y * z + s * x, 0, //
                     t * x * z + s * y, t * y * z - s * x, c + t * z * z, 0, //
                     0, 0, 0, 1});
}

Matrix4d diagonal(const DCoordinate3d& d) {
    Matrix4d m;
    m(0, 0) = d.x;
    m(1, 1) = d.y;
    m(2, 2) = d.z;
    return m;
}

// Bits 0, 1 and 2 stand for x, y and z: 5 mirrors x and z. The elements are set, not multiplied,
// so this has to come before any scaling.
void mirrorDiagonal(Matrix4d& matrix, int mirror) {
    for (std::size_t axis = 0; axis < 3; ++axis)
        if (mirror & (1 << axis))
            matrix(axis, axis) = -1;
}

double determinant3(const DCoordinate3d& a, const DCoordinate3d& b, const DCoordinate3d& c) {
    return a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) +
           a.z * (b.x * c.y - b.y * c.x);
}

// The sign bit decides, so a reference of -0.0 counts as negative.
double signedLike(double magnitude, double reference) {
    return std::signbit(reference) ? -magnitude : magnitude;
}

// The row lengths of the upper 3 × 3 part, signed by its handedness and the reference.
DCoordinate3d signedScale(const Matrix4d& matrix, const DCoordinate3d& reference) {
    const DCoordinate3d x = rowOf(matrix, 0), y = rowOf(matrix, 1), z = rowOf(matrix, 2);
    const DCoordinate3d magnitude{std::hypot(x.x, x.y, x.z), std::hypot(y.x, y.y, y.z),
                                  std::hypot(z.x, z.y, z.z)};
    // A right-handed matrix gets positive scales whatever the reference says; two mirrored axes
    // are the same as a half turn and end up in the rotation.
    if (determinant3(x, y, z) > 0)
        return magnitude;
    // A mirrored matrix needs an odd number of negative scales. If the reference does not offer
    // one, all three become negative: diag(-2, 3, 4) with a reference of 0 gives (-2, -3, -4) and
    // leaves the half turn diag(1, -1, -1) as rotation. The reference (-1, 1, 1) gives (-2, 3, 4)
    // and no rotation.
    if (reference.x * reference.y * reference.z >= 0)
        return scaled(magnitude, -1);
    return {signedLike(magnitude.x, reference.x), signedLike(magnitude.y, reference.y),
            signedLike(magnitude.z, reference.z)};
}

// The upper 3 × 3 part spans a volume: rows of finite, nonzero length that, normalised, are not
// (nearly) in one plane.
bool spansVolume(const Matrix4d& matrix) {
    // Normalising first keeps small scales apart from flat matrices: diag(1e-5, 1e-5, 1e-5) has
    // the determinant 1e-15, but 1 once normalised.
    std::optional<DCoordinate3d> rows[3];
    for (std::size_t r = 0; r < 3; ++r)
        if (!(rows[r] = normalised(rowOf(matrix, r))))
            return false;
    return std::abs(determinant3(*rows[0], *rows[1], *rows[2])) > flatVolume;
}

// diag(1 / scale) × the matrix without its translation.
Matrix4d rotationPart(const Matrix4d& matrix, const DCoordinate3d& scale) {
    // The scale acts before the rotation, so each row carries one factor. Callers check
    // spansVolume first, because a row of length 0 would divide by zero here.
    Matrix4d rotation = matrix;
    rotation[12] = rotation[13] = rotation[14] = 0;
    const double factors[3] = {1 / scale.x, 1 / scale.y, 1 / scale.z};
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t c = 0; c < 4; ++c)
            rotation(r, c) *= factors[r];
    return rotation;
}

// About the fixed x axis first, then y, then z.
void rotateByEulerAngles(Matrix4d& matrix, const DCoordinate3d& angles) {
    rotateMatrix(matrix, {1, 0, 0}, angles.x);
    rotateMatrix(matrix, {0, 1, 0}, angles.y);
    rotateMatrix(matrix, {0, 0, 1}, angles.z);
}

// After the opening brace and the values: blanks, the closing brace, blanks.
bool readBlockEnd(ObjFileReader& reader) {
    reader.skipBlanks();
    const bool closed = reader.readChar() == '}';
    reader.skipBlanks();
    return closed;
}

// Each value after the blanks before it; false when one is not finite.
template <std::size_t N> bool readReals(ObjFileReader& reader, std::array<double, N>& values) {
    // Reads on after a value that is not finite, so that the reader still passes all N values.
    bool finite = true;
    for (double& value : values) {
        reader.skipBlanks();
        value = reader.readDouble();
        finite = finite && std::isfinite(value);
    }
    return finite;
}

} // namespace

void writeVector(ObjFileWriter& writer, const DCoordinate3d& vector) {
    writer.writeRaw(blockOpen.data(), blockOpen.size());
    writer.writeSpacedDouble(vector.x);
    writer.writeSpacedDouble(vector.y);
    writer.writeSpacedDouble(vector.z);
    writer.writeRaw(blockEnd.data(), blockEnd.size());
}

bool readVector(ObjFileReader& reader, DCoordinate3d& vector) {
    const bool opened = reader.readChar() == '{';
    std::array<double, 3> values{};
    const bool finite = readReals(reader, values);
    // readBlockEnd stands first so that it runs even after a failed start: the reader moves past
    // the block's end in either case. The vector changes only on success.
    if (!readBlockEnd(reader) || !opened || !finite)
        return false;
    vector = {values[0], values[1], values[2]};
    return true;
}

void writeCoordinate(ObjFileWriter& writer, const DCoordinate2d& coordinate) {
    writer.writeRaw(blockOpen.data(), blockOpen.size());
    writer.writeSpacedDouble(coordinate.x);
    writer.writeSpacedDouble(coordinate.y);
    writer.writeRaw(blockEnd.data(), blockEnd.size());
}

bool readCoordinate(ObjFileReader& reader, DCoordinate2d& coordinate) {
    const bool opened = reader.readChar() == '{';
    std::array<double, 2> values{};
    const bool finite = readReals(reader, values);
    if (!readBlockEnd(reader) || !opened || !finite)
        return false;
    coordinate = {values[0], values[1]};
    return true;
}

// The default axis is left out; readRotation then keeps the axis of a newly made AxisRotation.
void writeRotation(ObjFileWriter& writer, const AxisRotation& rotation) {
    writer.writeRaw(blockOpen.data(), blockOpen.size());
    writer.writeSpacedDouble(rotation.angle);
    if (rotation.axis != AxisRotation::defaultAxis) {
        writer.writeRaw(blank.data(), blank.size());
        writeVector(writer, rotation.axis);
    }
    writer.writeRaw(blockEnd.data(), blockEnd.size());
}

bool readRotation(ObjFileReader& reader, AxisRotation& rotation) {
    const bool opened = reader.readChar() == '{';
    AxisRotation read;
    std::array<double, 1> angle{};
    const bool finite = readReals(reader, angle);
    read.angle = angle[0];
    reader.skipBlanks();
    // A closing brace right after the angle means that no axis was written. Otherwise readVector
    // takes the inner block and the blanks behind it, so the next character should be the outer
    // brace.
    const bool axisRead = reader.peekByte() == '}' || readVector(reader, read.axis);
    const bool closed = reader.readChar() == '}';
    reader.skipBlanks();
    if (!opened || !finite || !axisRead || !closed)
        return false;
    rotation = read;
    return true;
}

ZYQ_DoubleVector vectorToReals(const DCoordinate3d& vector) {
    ZYQ_DoubleVector reals;
    copyVectorToReals(vector, reals);
    return reals;
}

void copyVectorToReals(const DCoordinate3d& vector, ZYQ_DoubleVector& reals) {
    reals.resize(3);
    reals[0] = vector.x;
    reals[1] = vector.y;
    reals[2] = vector.z;
}

// The angle comes first, then the axis; earlier contents are overwritten.
void rotationToReals(const AxisRotation& rotation, ZYQ_DoubleVector& reals) {
    reals.resize(4);
    reals[0] = rotation.angle;
    reals[1] = rotation.axis.x;
    reals[2] = rotation.axis.y;
    reals[3] = rotation.axis.z;
}

DCoordinate3d rotateVectorAboutAxis(const DCoordinate3d& vector, const DCoordinate3d& axis,
                                    double angle) {
    // The fourth component 0 marks a direction, which no translation moves. An axis without a
    // direction returns the vector unchanged.
    const Matrix4d::Row turned =
        rotationMatrix(axis, angle).multVecLeft({vector.x, vector.y, vector.z, 0});
    return {turned[0], turned[1], turned[2]};
}

double angleBetweenVectors(const DCoordinate3d& a, const DCoordinate3d& b) {
    if (isZero(a) || isZero(b))
        return 0;
    const DCoordinate3d unitA = scaled(a, 1 / std::sqrt(dot(a, a)));
    const DCoordinate3d unitB = scaled(b, 1 / std::sqrt(dot(b, b)));
    // Nearly opposite and nearly equal directions are settled before acos, which is inaccurate
    // close to -1 and 1. The result lies between 0 and pi and has no sign.
    const DCoordinate3d sum = plus(unitA, unitB);
    if (isZero(sum))
        return std::numbers::pi;
    const DCoordinate3d difference = minus(unitA, unitB);
    if (isZero(difference))
        return 0;
    return std::acos(std::clamp(dot(unitA, unitB), -1.0, 1.0));
}

// Components smaller than 1e-6 stay as they are, which avoids a division by zero: (2, 0, -4)
// becomes (0.5, 0, -0.25).
void invertScale(DCoordinate3d& scale) {
    for (double* component : {&scale.x, &scale.y, &scale.z})
        if (std::abs(*component) >= 1e-6)
            *component = 1 / *component;
}

std::array<double, 6> makeBoxMapping(const DCoordinate3d& minimum, const DCoordinate3d& maximum,
                                     const std::array<double, 6>& target) {
    // Multiplying by the inverted size divides by it, except across a flat side, where it
    // cannot.
    DCoordinate3d perSize = minus(maximum, minimum);
    invertScale(perSize);
    const auto [sx, ox, sy, oy, sz, oz] = target;
    // Three factors, then three offsets, for factor * p + offset. An x side from 2 to 6 with sx =
    // 1 and ox = 1 gives 0.25 and 1 - 6 * 0.25 = -0.5, so 2 maps to 0 and 6 to 1. For y and z the
    // offset counts the other way: 0 there does what 1 does for x.
    return {sx * perSize.x,
            sy * perSize.y,
            sz * perSize.z,
            sx * (ox - maximum.x * perSize.x),
            sy * (1 - oy - maximum.y * perSize.y),
            sz * (1 - oz - maximum.z * perSize.z)};
}

// Multiplied on the right, so the turn comes after everything in the matrix and also swings an
// existing translation about the origin.
void rotateMatrix(Matrix4d& matrix, const DCoordinate3d& axis, double angle) {
    matrix = matrix.mult(rotationMatrix(axis, angle));
}

Matrix4d makeTranslation(const DCoordinate3d& translation) {
    Matrix4d matrix;
    addToTranslation(matrix, translation);
    return matrix;
}

Matrix4d makeEulerTransform(const DCoordinate3d& translation, const DCoordinate3d& angles) {
    Matrix4d matrix;
    rotateByEulerAngles(matrix, angles);
    addToTranslation(matrix, translation);
    return matrix;
}

Matrix4d makeEulerTransformAboutPivot(const DCoordinate3d& translation, const DCoordinate3d& pivot,
                                      const DCoordinate3d& angles) {
    // The pivot goes to the origin, the turn leaves it there, and the last step brings it back
    // plus the translation: a pivot of (1, 0, 0) ends at (1, 0, 0) plus the translation for any
    // angles.
    Matrix4d matrix = makeTranslation(scaled(pivot, -1));
    rotateByEulerAngles(matrix, angles);
    addToTranslation(matrix, plus(translation, pivot));
    return matrix;
}

Matrix4d makeAxisAngleTransform(const DCoordinate3d& translation, int mirror,
                                const DCoordinate3d& axis, double angle) {
    Matrix4d matrix;
    mirrorDiagonal(matrix, mirror);
    rotateMatrix(matrix, axis, angle);
    addToTranslation(matrix, translation);
    return matrix;
}

Matrix4d makeScaledAxisAngleTransform(const DCoordinate3d& translation,
                                      const AxisRotation& rotation, const DCoordinate3d& scale,
                                      int mirror) {
    Matrix4d matrix;
    // The mirror sets the diagonal and the scale multiplies it: mirroring x with the scale (2, 3,
    // 4) gives (-2, 3, 4). Swapped, the -1 would replace the 2.
    mirrorDiagonal(matrix, mirror);
    matrix(0, 0) *= scale.x;
    matrix(1, 1) *= scale.y;
    matrix(2, 2) *= scale.z;
    rotateMatrix(matrix, rotation.axis, rotation.angle);
    addToTranslation(matrix, translation);
    return matrix;
}

Matrix4d makePivotRotation(const DCoordinate3d& translation, const DCoordinate3d& pivot,
                           const DCoordinate3d& axis, double angle) {
    Matrix4d matrix;
    appendTranslation(matrix, scaled(pivot, -1));
    rotateMatrix(matrix, axis, angle);
    appendTranslation(matrix, pivot);
    addToTranslation(matrix, translation);
    return matrix;
}

// The product of the matrix and a translation, without the full multiplication. Each row is
// weighted by its last element, so this also holds where the last column is not 0, 0, 0, 1.
void appendTranslation(Matrix4d& matrix, const DCoordinate3d& offset) {
    for (std::size_t r = 0; r < 4; ++r) {
        const double w = matrix(r, 3);
        matrix(r, 0) += w * offset.x;
        matrix(r, 1) += w * offset.y;
        matrix(r, 2) += w * offset.z;
    }
}

void transposeMatrix(Matrix4d& matrix) {
    for (std::size_t r = 0; r < 4; ++r)
        for (std::size_t c = r + 1; c < 4; ++c)
            std::swap(matrix(r, c), matrix(c, r));
}

// For a row vector a acts first, then b.
Matrix4d multiplyMatrices(const Matrix4d& a, const Matrix4d& b) {
    return a.mult(b);
}

// Here the vector is a column on the right of the matrix, unlike in the Matrix4d functions above;
// the same rotation has to be transposed between the two.
DCoordinate3d applyRotation3(const Matrix3d& matrix, const DCoordinate3d& vector) {
    const double v[3] = {vector.x, vector.y, vector.z};
    double result[3] = {};
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t c = 0; c < 3; ++c)
            result[r] += matrix(r, c) * v[c];
    return {result[0], result[1], result[2]};
}

// Solves X · a = b for X, whereas relativeTransform solves a · X = b. Both give none when a cannot
// be inverted.
std::optional<Matrix4d> relativeTransformRight(const Matrix4d& a, const Matrix4d& b) {
    Matrix4d inverse = a;
    if (!inverse.invert())
        return std::nullopt;
    return b.mult(inverse);
}

std::optional<Matrix4d> relativeTransform(const Matrix4d& a, const Matrix4d& b) {
    Matrix4d inverse = a;
    if (!inverse.invert())
        return std::nullopt;
    return inverse.mult(b);
}

// Splits the matrix into scale, then rotation, then translation. The scale passed in is the
// reference for the signs, so it must be set before the call. Translation and scale are written
// even when the result is false, the rotation only on success.
bool decomposeMatrix(const Matrix4d& matrix, DCoordinate3d& translation, Matrix4d& rotation,
                     DCoordinate3d& scale) {
    translation = {matrix[12], matrix[13], matrix[14]};
    scale = signedScale(matrix, scale);
    if (!spansVolume(matrix))
        return false;
    rotation = rotationPart(matrix, scale);
    return true;
}

bool decomposeMatrixWithFlags(const Matrix4d& matrix, DCoordinate3d& translation,
                              Matrix4d& rotation, DCoordinate3d& scale, int& mirror) {
    translation = {matrix[12], matrix[13], matrix[14]};
    DCoordinate3d reference = scale;
    double* components[3] = {&reference.x, &reference.y, &reference.z};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        // A zero would make the product of the reference 0 and so hide the mirror flags from
        // signedScale; 1 lets them count.
        if (*components[axis] == 0)
            *components[axis] = 1;
        if (mirror & (1 << axis))
            *components[axis] = -*components[axis];
    }
    const DCoordinate3d signedValue = signedScale(matrix, reference);
    scale = {std::abs(signedValue.x), std::abs(signedValue.y), std::abs(signedValue.z)};
    mirror = (std::signbit(signedValue.x) ? mirrorX : 0) |
             (std::signbit(signedValue.y) ? mirrorY : 0) |
             (std::signbit(signedValue.z) ? mirrorZ : 0);
    if (!spansVolume(matrix))
        return false;
    // Divided by the signed scale, not by the magnitudes handed out, so that the mirror stays in
    // the flags and the rotation is right-handed.
    rotation = rotationPart(matrix, signedValue);
    return true;
}

// The reference is both input and output, so passing the same variable again keeps the signs
// chosen before.
DCoordinate3d getMatrixScale(const Matrix4d& matrix, DCoordinate3d& reference) {
    reference = signedScale(matrix, reference);
    return reference;
}

// Goes by way of the quaternion of the rotation. The identity sets the angle and keeps the axis
// passed in; a false result leaves both untouched.
bool getMatrixAxisAngle(const Matrix4d& rotation, DCoordinate3d& axis, double& angle) {
    const auto m = [&rotation](std::size_t r, std::size_t c) { return rotation(r, c); };
    if (rotation.isIdentity()) {
        angle = 0;
        return true;
    }
    DCoordinate3d found = axis;
    double turn = 0;
    const double trace = m(0, 0) + m(1, 1) + m(2, 2);
    if (trace > 0) {
        if (!(trace + 1 <= 4))
            return false;
        // c is twice the cosine of half the angle. A quarter turn about z has the trace 1, so c =
        // sqrt(2) and turn = 2 * acos(0.7071) = pi / 2. Below 1e-6 the differences are too small
        // to give an axis, and the one passed in stays.
        const double c = std::sqrt(trace + 1);
        turn = 2 * std::acos(c / 2);
        if (std::abs(turn) >= 1e-6)
            found = scaled({m(1, 2) - m(2, 1), m(2, 0) - m(0, 2), m(0, 1) - m(1, 0)}, 0.5 / c);
    } else {
        // With a trace of 0 or less the largest diagonal element names the largest axis component,
        // which keeps the divisor l away from zero. For a half turn about x, diag(1, -1, -1), g is
        // 0, l is 1 + 2 + 1 = 4, and the turn is 2 * acos(0) = pi.
        const std::size_t g = m(2, 2) > m(0, 0) && m(2, 2) > m(1, 1) ? 2
                              : m(1, 1) > m(0, 0)                    ? 1
                                                                     : 0;
        // f and h follow g in cyclic order, which gives the difference the right sign for each
        // axis.
        const std::size_t f = (g + 1) % 3, h = (g + 2) % 3;
        const double difference = m(f, h) - m(h, f);
        double l = m(g, g) - (m(f, f) + m(h, h)) + 1;
        // Refuses what no rotation has: a negative l, a cosine beyond 1, and NaN.
        if (!(difference * difference <= 4 * l))
            return false;
        l = std::sqrt(l);
        turn = 2 * std::acos(0.5 * difference / l);
        if (std::abs(turn) >= 1e-6) {
            double components[3];
            components[g] = 0.5 * l;
            components[f] = (m(g, f) + m(f, g)) * 0.5 / l;
            components[h] = (m(g, h) + m(h, g)) * 0.5 / l;
            found = {components[0], components[1], components[2]};
        }
    }
    found = normalised(found).value_or(found);
    // An axis less than 45 degrees from +z is reversed together with its angle, which is the same
    // rotation: a quarter turn about (0, 0, 1) comes out as -pi / 2 about (0, 0, -1).
    if (found.z > 0 && found.z * found.z > found.x * found.x + found.y * found.y) {
        found = scaled(found, -1);
        turn = -turn;
    }
    // Brings the angle into -pi to pi: 3 * pi / 2 becomes -pi / 2.
    if (turn > std::numbers::pi)
        turn -= 2 * std::numbers::pi;
    else if (turn < -std::numbers::pi)
        turn += 2 * std::numbers::pi;
    axis = found;
    angle = turn;
    return true;
}

bool getMatrixAxisAngleOf(const Matrix4d& matrix, DCoordinate3d& axis, double& angle) {
    DCoordinate3d translationAndReference;
    Matrix4d rotation;
    // One variable takes both outputs: decomposeMatrix writes the translation and then reads it as
    // the reference, so for a mirrored matrix the signs of the translation take part in choosing
    // the rotation. Two variables could give another result.
    return decomposeMatrix(matrix, translationAndReference, rotation, translationAndReference) &&
           getMatrixAxisAngle(rotation, axis, angle);
}

bool getMatrixEulerAngles(const Matrix4d& matrix, DCoordinate3d& angles) {
    DCoordinate3d translationAndReference;
    Matrix4d r;
    if (!decomposeMatrix(matrix, translationAndReference, r, translationAndReference))
        return false;
    // The rows are unit length, but only up to rounding: asin takes nothing beyond [-1, 1].
    const double y = std::asin(std::clamp(r(0, 2), -1.0, 1.0));
    double x = 0, z = 0;
    // At a quarter turn about y the x and z turns share one axis and cannot be told apart, so z
    // stays 0 and x takes the whole turn.
    if (y >= std::numbers::pi / 2) {
        x = std::atan2(r(1, 0), r(1, 1));
    } else if (y > -std::numbers::pi / 2) {
        x = std::atan2(-r(1, 2), r(2, 2));
        z = std::atan2(-r(0, 1), r(0, 0));
    } else {
        x = -std::atan2(r(1, 0), r(1, 1));
    }
    // Up to here the values belong to the opposite turns: r(0, 2) is minus the sine of the y
    // angle. Negated, they fit rotateByEulerAngles.
    angles = {-x, -y, -z};
    return true;
}

std::optional<Matrix4d> interpolateTransform(const Matrix4d& a, const Matrix4d& b, double value) {
    // The value weighs a: 1 gives a, and smaller values move towards b. From the identity to a
    // translation of (10, 0, 0), 0.25 gives f = 0.75 and (7.5, 0, 0).
    const double f = 1 - value;
    const std::optional<Matrix4d> relative = relativeTransform(a, b);
    if (!relative)
        return std::nullopt;
    DCoordinate3d translation, scale;
    Matrix4d rotation;
    if (!decomposeMatrix(*relative, translation, rotation, scale))
        return std::nullopt;
    // A rotation part that is no pure rotation keeps no turn.
    AxisRotation turn;
    getMatrixAxisAngle(rotation, turn.axis, turn.angle);
    // Scales change by a constant ratio: a factor of 4 at f = 0.5 gives 2. The magnitudes are used
    // because pow of a negative base with a fractional exponent is NaN.
    Matrix4d step = diagonal({std::pow(std::abs(scale.x), f), std::pow(std::abs(scale.y), f),
                              std::pow(std::abs(scale.z), f)});
    rotateMatrix(step, turn.axis, turn.angle * f);
    addToTranslation(step, scaled(translation, f));
    return a.mult(step);
}

bool applyTransformChange(Matrix4d& matrix, const DCoordinate3d& offset, const Matrix4d& rotation,
                          const DCoordinate3d& factors) {
    DCoordinate3d translation, scale;
    Matrix4d own;
    if (!decomposeMatrix(matrix, translation, own, scale))
        return false;
    // The factors stand before the matrix's own rotation and so stretch along its own axes; a
    // scale of 2 with a factor of 3 becomes 6. The old translation is added after the product, so
    // the new rotation turns the object in place: at (5, 0, 0) it stays there but for the offset.
    Matrix4d changed = diagonal({scale.x * factors.x, scale.y * factors.y, scale.z * factors.z})
                           .mult(own.mult(rotation));
    addToTranslation(changed, plus(translation, offset));
    matrix = changed;
    return true;
}
