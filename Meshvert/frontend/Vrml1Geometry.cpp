/*
 * Keeps a tree walk's QvBuildContext current: takeStateNode records the coordinates, normals and
 * material in force, and multiplyNodeMatrix folds transform nodes into the matrix that points pass
 * through. A walk tries both on a child and handles the node itself when both return false. The
 * determinant and the facet normal serve later, when faces are cut into triangles.
 */
#include "Meshvert/frontend/Vrml1Geometry.h"

#include "Meshvert/frontend/QvBuildContext.h"
#include "Meshvert/parsers/vrml1/Matrix4f.h"
#include "Meshvert/parsers/vrml1/QvCoordinate3.h"
#include "Meshvert/parsers/vrml1/QvMaterial.h"
#include "Meshvert/parsers/vrml1/QvMatrixTransform.h"
#include "Meshvert/parsers/vrml1/QvNormal.h"
#include "Meshvert/parsers/vrml1/QvRotation.h"
#include "Meshvert/parsers/vrml1/QvScale.h"
#include "Meshvert/parsers/vrml1/QvTransform.h"
#include "Meshvert/parsers/vrml1/QvTranslation.h"

namespace meshvert {

float determinant3(const Matrix4f& m) {
    float result = 0.0f;
    // A zero entry skips its minor, so an overflowed minor cannot turn zero times infinity into
    // NaN. A diagonal of 2, 3, -1 gives 2 * (3 * -1) = -6; the negative sign marks a mirroring
    // matrix.
    if (m.at(0, 0) != 0.0f)
        result += m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1));
    if (m.at(0, 1) != 0.0f)
        result -= m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0));
    if (m.at(0, 2) != 0.0f)
        result += m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
    return result;
}

Vec3f facetNormal(const Vec3f& p0, const Vec3f& p1, const Vec3f& p2) {
    // The order of the points decides the side: (0,0,0), (2,0,0), (0,3,0) give the cross product
    // (0,0,6) and the normal (0,0,1).
    Vec3f normal = cross(p1 - p0, p2 - p0);
    normal.normalize();
    return normal;
}

namespace {

Matrix4f rotationOf(const std::array<float, 4>& rotation) {
    return Matrix4f::rotationMatrix({rotation[0], rotation[1], rotation[2]}, rotation[3]);
}

Matrix4f translationOf(const std::array<float, 3>& t) {
    return Matrix4f::translationMatrix(t[0], t[1], t[2]);
}

} // namespace

bool multiplyNodeMatrix(const QvNode& node, Matrix4f& transformation, TransformNodes which) {
    switch (node.type()) {
    case QvNodeType::MatrixTransform:
        transformation.multiplyLeft(
            Matrix4f(static_cast<const QvMatrixTransform&>(node).matrix.values));
        return true;
    case QvNodeType::Rotation:
        transformation.multiplyLeft(
            rotationOf(static_cast<const QvRotation&>(node).rotation.values));
        return true;
    case QvNodeType::Scale: {
        const auto& s = static_cast<const QvScale&>(node).scaleFactor.values;
        transformation.multiplyLeft(Matrix4f::scaleMatrix(s[0], s[1], s[2]));
        return true;
    }
    case QvNodeType::Translation:
        transformation.multiplyLeft(
            translationOf(static_cast<const QvTranslation&>(node).translation.values));
        return true;
    case QvNodeType::Transform: {
        if (which != TransformNodes::WithTransform)
            return false;
        const auto& transform = static_cast<const QvTransform&>(node);
        // The factor multiplied in last acts on points first, so the rotation precedes the
        // translation: half a turn about z with a translation of (5,0,0) takes (1,0,0) to
        // (-1,0,0), then to (4,0,0).
        transformation.multiplyLeft(translationOf(transform.translation.values));
        transformation.multiplyLeft(rotationOf(transform.rotation.values));
        return true;
    }
    default:
        return false;
    }
}

void takeFirstDiffuse(const QvMaterial& material, float* rgb) {
    // An empty list leaves the colour of an earlier material in force.
    if (material.diffuseColor.num() < 1)
        return;
    const auto diffuse = material.diffuseColor.value(0);
    rgb[0] = diffuse[0];
    rgb[1] = diffuse[1];
    rgb[2] = diffuse[2];
}

bool takeStateNode(const QvNode& node, QvBuildContext& state) {
    switch (node.type()) {
    case QvNodeType::Coordinate3:
        // The state holds plain pointers into the tree, so the tree must outlive it.
        state.coordinates = static_cast<const QvCoordinate3*>(&node);
        return true;
    case QvNodeType::Normal:
        state.normals = static_cast<const QvNormal*>(&node);
        return true;
    case QvNodeType::Material:
        state.material = static_cast<const QvMaterial*>(&node);
        takeFirstDiffuse(*state.material, state.colour.data());
        return true;
    default:
        return false;
    }
}

} // namespace meshvert
