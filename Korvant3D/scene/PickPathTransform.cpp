#include "Korvant3D/scene/PickPathTransform.h"

#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/objects/Sensor3D.h"
#include "Korvant3D/scene/KvGroup.h"
#include "Korvant3D/scene/KvPath.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/VectorArithmetic.h"

#include <cmath>

using namespace VectorArithmetic;

namespace {

constexpr double sameMatrixTolerance = 1e-6;
constexpr double sameAngleTolerance = 1e-6;

bool matricesEqual(const Matrix4d& a, const Matrix4d& b, double tolerance) {
    for (std::size_t r = 0; r < 4; ++r)
        for (std::size_t c = 0; c < 4; ++c)
            if (std::abs(a(r, c) - b(r, c)) > tolerance)
                return false;
    return true;
}

// Changing it changes its frame's own structure, not a class's.
bool editableInItsFrame(const GraphObject& object) {
    const GraphObject* parent = object.parent();
    return !object.hasRealOrigin() || !parent || parent->isKindOf(NwObjFolder3D::myClass);
}

void commitObject(GraphObject& object, JtNode& node, const Matrix4d& current, bool notify) {
    DCoordinate3d position;
    DCoordinate3d scale{1, 1, 1};
    Matrix4d rotation;
    int mirror = 0;
    if (const auto* mirrorSetting =
            dynamic_cast<const Attribute_Int*>(object.attribute(GraphObject::mirrorAttribute)))
        mirror = mirrorSetting->value();
    const int keptMirror = mirror;
    AxisRotation turn;
    auto* rotationSetting =
        dynamic_cast<Attribute_Rotation*>(object.attribute(GraphObject::rotationAttribute));
    auto* positionSetting =
        dynamic_cast<Attribute_Coordinate*>(object.attribute(GraphObject::positionAttribute));
    clearSelectionTransform(node);
    if (!decomposeMatrixWithFlags(current, position, rotation, scale, mirror) ||
        !getMatrixAxisAngle(rotation, turn.axis, turn.angle))
        return;
    mirror = keptMirror;
    if (rotationSetting) {
        const AxisRotation stored = rotationSetting->value();
        // The stored axis is kept where the new one is the same line.
        if (isZero(plus(turn.axis, stored.axis))) {
            turn.axis = stored.axis;
            turn.angle = -turn.angle;
        } else if (isZero(minus(turn.axis, stored.axis))) {
            turn.axis = stored.axis;
        }
        if (std::abs(turn.angle - stored.angle) >= sameAngleTolerance ||
            !isZero(minus(turn.axis, stored.axis))) {
            if (notify)
                rotationSetting->set(turn);
            else
                rotationSetting->setQuietly(turn);
        }
    }
    if (positionSetting && !isZero(minus(position, positionSetting->value()))) {
        if (notify)
            positionSetting->set(position);
        else
            positionSetting->setQuietly(position);
    }
    // Quiet settings reach the scene all the same.
    object.updateTransformation();
    OptViewList::requestRedraw();
}

} // namespace

bool PickPathTransform::mayMove(const KvPath& path) {
    const GraphObject* object = path.graphObject();
    if (path.length() == 0 || !object || object->isKindOf(Sensor3D::myClass))
        return false;
    if (object->isKindOf(Connector3D::myClass))
        return editableInItsFrame(*object);
    if (object->isKindOf(MovableObject::myClass) && path.length() == 1)
        return editableInItsFrame(*object);
    return true;
}

bool PickPathTransform::mayTurnAboutPoint(const KvPath& path) {
    const GraphObject* object = path.graphObject();
    if (path.length() == 0 || !object || object->isKindOf(Connector3D::myClass) ||
        object->isKindOf(Sensor3D::myClass) || object->isKindOf(MovableObject::myClass))
        return false;
    return path.length() <= 3 || path.node(path.length() - 2)->isA(KvGroup::classType());
}

void PickPathTransform::moveBy(const KvPath& path, const DCoordinate3d& displacement,
                               const GraphObject* shown) {
    if (!mayMove(path))
        return;
    JtNode& node = *path.last();
    Matrix4d current = getPlacementWithSelection(node);
    Matrix4d above = getPathMatrix(path, shown, false, true);
    DCoordinate3d local = displacement;
    if (!above.isIdentity() && above.invert()) {
        local = {displacement.x * above(0, 0) + displacement.y * above(1, 0) +
                     displacement.z * above(2, 0),
                 displacement.x * above(0, 1) + displacement.y * above(1, 1) +
                     displacement.z * above(2, 1),
                 displacement.x * above(0, 2) + displacement.y * above(1, 2) +
                     displacement.z * above(2, 2)};
    }
    appendTranslation(current, local);
    // Repeated small moves never leave finer translations than a tenth of a millimetre.
    for (std::size_t column = 0; column < 3; ++column)
        current(3, column) = roundedToFourDecimals(current(3, column));
    setSelectionTransform(node, current);
}

void PickPathTransform::turnBy(const KvPath& path, const DCoordinate3d& axis, double angle,
                               const DCoordinate3d& centre) {
    if (!mayMove(path))
        return;
    JtNode& node = *path.last();
    Matrix4d current = getPlacementWithSelection(node);
    // What may not turn about the centre turns about its own origin.
    const DCoordinate3d pivot = mayTurnAboutPoint(path)
                                    ? centre
                                    : DCoordinate3d{current(3, 0), current(3, 1), current(3, 2)};
    setSelectionTransform(node,
                          multiplyMatrices(current, makePivotRotation({}, pivot, axis, angle)));
}

bool PickPathTransform::revert(const KvPath& path) {
    JtNode* node = path.last();
    if (!node)
        return false;
    const bool changed = !matricesEqual(getPlacementWithSelection(*node), getNodeTransform(*node),
                                        sameMatrixTolerance);
    clearSelectionTransform(*node);
    return changed;
}

void PickPathTransform::commit(const KvPath& path, bool notify) {
    JtNode* node = path.last();
    GraphObject* object = path.graphObject();
    if (!node || !object || !mayMove(path))
        return;
    const Matrix4d current = getPlacementWithSelection(*node);
    if (matricesEqual(current, getNodeTransform(*node), sameMatrixTolerance)) {
        clearSelectionTransform(*node);
        return;
    }
    if (path.length() == 1) {
        commitObject(*object, *node, current, notify);
        return;
    }
    clearSelectionTransform(*node);
    setNodeTransform(*node, current);
    object->notifyGraphicPathChanged(path);
    OptViewList::requestRedraw();
}
