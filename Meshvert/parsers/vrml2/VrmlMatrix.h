// The 4 x 4 float matrices of the VRML 2.0 reader: stored row by row and used with row vectors,
// so a point p becomes p x M, translations sit in the last row and A x B applies A first.
#pragma once

#include <array>
#include <vector>

namespace meshvert {

using Matrix4f = std::array<float, 16>;
using Vector3f = std::array<float, 3>;

Matrix4f identityMatrix();
Matrix4f translationMatrix(const Vector3f& offset);
Matrix4f scaleMatrix(const Vector3f& factors);
// The right-handed rotation by angle (radians) about the axis, which is made unit length first.
Matrix4f rotationMatrix(float x, float y, float z, float angle);
// A x B.
Matrix4f multiply(const Matrix4f& a, const Matrix4f& b);
// M := A x M.
void multiplyLeft(Matrix4f& m, const Matrix4f& a);
float determinant(const Matrix4f& m);
// The adjugate divided by the determinant; a determinant below 1e-8 in magnitude leaves the
// adjugate undivided.
Matrix4f inverse(const Matrix4f& m);
// The point (w = 1) times the matrix, divided by the resulting w.
Vector3f transformPoint(const Vector3f& point, const Matrix4f& m);
// The direction times the upper-left 3 x 3 of the matrix.
Vector3f transformDirection(const Vector3f& direction, const Matrix4f& m);
// Each xyz triple of the array as a point (w = 1) times the matrix, not divided by w.
void movePoints(std::vector<float>& xyz, const Matrix4f& m);
// Each xyz triple of the array as a direction times the upper-left 3 x 3, not renormalised.
void turnDirections(std::vector<float>& xyz, const Matrix4f& m);

Vector3f subtract(const Vector3f& a, const Vector3f& b);
Vector3f cross(const Vector3f& a, const Vector3f& b);

} // namespace meshvert
