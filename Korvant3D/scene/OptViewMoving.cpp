// Moving, turning and snapping in a view: the grid plane, snapping positions to the grid or to
// four decimals, the live moves and turns of the selection and writing them into the objects.
#include "Korvant3D/animation/PathTool.h"
#include "Korvant3D/animation/VisualAttributes.h"
#include "Korvant3D/animation/VisualAttributesList.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/objects/Sensor3D.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/PickPathTransform.h"
#include "Korvant3D/scene/VectorArithmetic.h"
#include "KorvantCore/api/VantrixAPI.h"

#include <cmath>
#include <limits>

using namespace VectorArithmetic;

namespace {

constexpr int structureLockedMessage = 8625;
constexpr int errorIcon = 16;
// Along a ray this close to the plane there is no point.
constexpr double leastRayAcrossPlane = 1e-15;
// This is compared with a squared length, so it drops moves shorter than 1e-6, the same length
// leastNormalMove gives unsquared.
constexpr double leastMove = 1e-12;
constexpr double leastNormalMove = 1e-6;

// Returns a reference so that snapToGrid can write through it. Any axis other than 0 or 1 means z,
// matching the default case of getGridPlaneNormal.
double& coordinate(DCoordinate3d& point, int axis) {
    return axis == 0 ? point.x : axis == 1 ? point.y : point.z;
}

} // namespace

DCoordinate3d OptView::getGridPlaneNormal() const {
    switch (grid_.gridPlaneAxis()) {
    case 0:
        return {1, 0, 0};
    case 1:
        return {0, 1, 0};
    default:
        // Only this normal points to the negative side. dragMoveAlongNormal counts an upward drag
        // of 10 pixels as -10, and the minus here turns that into a rise in z.
        return {0, 0, -1};
    }
}

// The last entry of the grid's lines sets the step. 0 means there is no step, and snapToGrid then
// only rounds.
double OptView::gridSpacing() const {
    const GridConfigurationData grid = gridSettings();
    return grid.lines.empty() ? 0 : grid.lines.back().interval;
}

bool OptView::gridSnapOn() const {
    return (gridSettings().flags & GridConfigurationData::snapToGrid) != 0;
}

// Here y counts from the bottom of the view, as in cursorPosition_, and is flipped for
// cursorOnPlane. On false there is no point to use, so callers give up the move.
bool OptView::getGridPlanePoint(int x, int y, DCoordinate3d& point) const {
    const ViewPlane plane = CameraGeometry::planeThrough(gridOrigin(), getGridPlaneNormal());
    // A view without size would make the divisions below divide by zero.
    if (width_ < 1 || height_ < 1)
        return false;
    const ViewRay ray =
        getViewRay(static_cast<double>(x) / width_, static_cast<double>(y) / height_);
    if (std::abs(dot(plane.normal, ray.direction)) <= leastRayAcrossPlane)
        return false;
    return cursorOnPlane(x, height_ - y, plane, point);
}

void OptView::roundPoint(DCoordinate3d& point, const DCoordinate3d& offset) {
    point = plus(point, offset);
    point = {roundedToFourDecimals(point.x), roundedToFourDecimals(point.y),
             roundedToFourDecimals(point.z)};
}

// With ontoPlane the point drops onto the grid plane and keeps its place within it, apart from
// rounding. Otherwise it goes to the nearest grid crossing within the plane and keeps its height
// across it.
void OptView::snapToGrid(DCoordinate3d& point, bool ontoPlane, const DCoordinate3d& origin) const {
    const int across = grid_.gridPlaneAxis();
    // A copy, because coordinate() needs a point it may change.
    DCoordinate3d from = origin;
    if (ontoPlane) {
        coordinate(point, across) = coordinate(from, across);
        roundPoint(point, {});
        return;
    }
    // Steps count from the origin, not from zero: with origin 0.5, step 2 and value 3.8, 3.3 / 2 =
    // 1.65 rounds to 2 and gives 4.5.
    const double step = gridSpacing();
    for (int axis = 0; axis < 3; ++axis) {
        double& value = coordinate(point, axis);
        // Without a grid step the position is only made exact.
        if (axis == across || step <= 0)
            value = roundedToFourDecimals(value);
        else
            value =
                coordinate(from, axis) + step * std::round((value - coordinate(from, axis)) / step);
    }
}

// On false the point is untouched, without the offset; snapPoint relies on this.
bool OptView::snapToGridIfShown(DCoordinate3d& point, const DCoordinate3d& offset) const {
    if (!gridVisible())
        return false;
    point = plus(point, offset);
    snapToGrid(point, false, gridOrigin());
    return true;
}

// The offset is added exactly once: by snapToGridIfShown when it snaps, else by roundPoint.
// Snapping needs both the snap setting and a visible grid.
void OptView::snapPoint(DCoordinate3d& point, const DCoordinate3d& offset) const {
    if (!gridSnapOn() || !snapToGridIfShown(point, offset))
        roundPoint(point, offset);
}

DCoordinate3d OptView::getPickedObjectOrigin() const {
    if (hoverPath_.length() == 0 || !object_)
        return {};
    const Matrix4d matrix = getPathMatrix(hoverPath_, object_, true, false);
    // Matrices here keep the translation in row 3.
    return {matrix(3, 0), matrix(3, 1), matrix(3, 2)};
}

void OptView::moveSelection(const DCoordinate3d& vector, bool dragged) {
    if (dot(vector, vector) < leastMove)
        return;
    // Pixels gathered by dragMoveAlongNormal are used up by a real move; the return above keeps
    // them for a move that was too small.
    normalMoveAccumulator_ = 0;
    for (int i = selection_.size() - 1; i >= 0; --i)
        PickPathTransform::moveBy(selection_.path(i), vector, object_);
    // A sensor never moves freely: the core moves it along its line by a move's x.
    if (!dragged && std::abs(vector.x) >= leastNormalMove)
        for (int i = selection_.size() - 1; i >= 0; --i) {
            GraphObject* object = selection_.path(i).graphObject();
            if (!object || !object->isKindOf(Sensor3D::myClass))
                continue;
            const auto* sensor = static_cast<const Sensor3D*>(object);
            if (NwObj* line = sensor->line())
                VantrixAPI::moveSensorBy(line, sensor->number(), vector.x);
        }
    OptViewList::requestRedraw();
}

// All paths turn about one common centre, the middle of the box around their origins, not the
// average: origins at x 0, 1 and 4 give 2. The centre is found before the first turn, since
// turning shifts the origins.
void OptView::rotateSelection(const DCoordinate3d& axis, double angle) {
    if (selection_.empty())
        return;
    JtBBox box;
    for (int i = 0; i < selection_.size(); ++i) {
        const KvPath& path = selection_.path(i);
        // Such a path does not influence the centre, but is still handed to turnBy below.
        if (!PickPathTransform::mayTurnAboutPoint(path))
            continue;
        const Matrix4d placed = getPlacementWithSelection(*path.last());
        box.extend({placed(3, 0), placed(3, 1), placed(3, 2)});
    }
    const DCoordinate3d centre =
        box.isEmpty() ? DCoordinate3d{}
                      : DCoordinate3d{(box.min[0] + box.max[0]) / 2, (box.min[1] + box.max[1]) / 2,
                                      (box.min[2] + box.max[2]) / 2};
    for (int i = selection_.size() - 1; i >= 0; --i)
        PickPathTransform::turnBy(selection_.path(i), axis, angle, centre);
    OptViewList::requestRedraw();
}

// Requests no redraw; that is left to the caller.
void OptView::revertSelectionMove() {
    for (int i = selection_.size() - 1; i >= 0; --i)
        PickPathTransform::revert(selection_.path(i));
}

void OptView::commitSelectionTransforms(bool notify) {
    if (selection_.empty())
        return;
    // One locked object takes back the move of the whole selection.
    if (selectionHasLockedObject()) {
        bool changed = false;
        // revert must stand before the ||, or the first path that changed would keep the rest from
        // being reverted.
        for (int i = selection_.size() - 1; i >= 0; --i)
            changed = PickPathTransform::revert(selection_.path(i)) || changed;
        // Every left button release commits, so a plain click on a locked object, which moved
        // nothing, must bring no message.
        if (changed)
            if (VantrixAPI* core = VantrixAPI::Vantrix())
                core->DisplayNwMessage(structureLockedMessage, 0, errorIcon);
        OptViewList::requestRedraw();
        return;
    }
    // A commit may change the selection's nodes: each path is taken from a copy.
    std::vector<KvPath> paths;
    selectionPaths(paths);
    // Handles moved together reach their paths once all of them stand in their new places.
    VisualAttributesList* visualPaths = VisualAttributesList::current();
    // Decided once, so that the begin and the flush below stay paired.
    const bool together = visualPaths && paths.size() > 1;
    if (together)
        visualPaths->beginDeferredMoves();
    for (auto path = paths.rbegin(); path != paths.rend(); ++path)
        PickPathTransform::commit(*path, notify);
    // A quiet commit tells no handle of its move: their paths are told here.
    if (visualPaths && !notify)
        for (const KvPath& path : paths)
            if (auto* handle = dynamic_cast<PathTool*>(path.graphObject());
                handle && handle->visualPath() && path.length() == 1)
                visualPaths->handleMoved(*handle->visualPath(), handle);
    if (together)
        visualPaths->flushDeferredMoves();
}

void OptView::dragMoveSelection(int x, int y) {
    DCoordinate3d point;
    if (!getGridPlanePoint(x, y, point))
        return;
    // The first point of a drag only records where the object was grabbed. Grabbed at x 3 with its
    // origin at 2, the offset is 1; a cursor at 7.2 then gives 6.2, which a step of 1 snaps to 6.
    if (!moveGrabValid_) {
        moveGrabOffset_ = minus(point, getPickedObjectOrigin());
        moveGrabValid_ = true;
        return;
    }
    snapPoint(point, scaled(moveGrabOffset_, -1));
    moveSelection(minus(point, getPickedObjectOrigin()), true);
}

void OptView::dragMoveAlongNormal(int pixels) {
    if (projection_ == planning)
        return;
    // At 4e-7 per pixel, two pixels make 8e-7 and wait; the third makes 1.2e-6 and moves. Pixels
    // in the opposite direction cancel out.
    normalMoveAccumulator_ += pixels;
    if (normalMoveAccumulator_ == 0)
        return;
    // Very close up a pixel is worth too little to move by: the pixels wait for more.
    const double amount = perspectivePixelSizeAt() * normalMoveAccumulator_;
    if (std::abs(amount) >= leastNormalMove)
        moveSelection(scaled(getGridPlaneNormal(), amount));
}

void OptView::alignSelectionToGrid(bool ontoPlane) {
    for (int i = selection_.size() - 1; i >= 0; --i) {
        const KvPath path = selection_.path(i);
        if (!PickPathTransform::mayMove(path))
            continue;
        GraphObject* object = path.graphObject();
        // An object picked as a whole is snapped through its position attribute, which is relative
        // to its parent.
        if (path.length() == 1) {
            auto* position = dynamic_cast<Attribute_Coordinate*>(
                object->attribute(GraphObject::positionAttribute));
            if (!position)
                continue;
            // The grid's origin in the frame the position is given in.
            DCoordinate3d origin = gridOrigin();
            GraphObject::Matrix4 back;
            // Under a parent shifted by 10 in x, a grid origin at 0 becomes -10. Without an
            // inverse matrix the origin stays as it is.
            if (object->parent() && object->parent() != object_ &&
                object->parent()->getInverseChainMatrix(true, object_, back))
                origin = {origin.x * back(0, 0) + origin.y * back(1, 0) + origin.z * back(2, 0) +
                              back(3, 0),
                          origin.x * back(0, 1) + origin.y * back(1, 1) + origin.z * back(2, 1) +
                              back(3, 1),
                          origin.x * back(0, 2) + origin.y * back(1, 2) + origin.z * back(2, 2) +
                              back(3, 2)};
            DCoordinate3d snapped = position->value();
            snapToGrid(snapped, ontoPlane, origin);
            // Set in the object itself, so no later commit is needed.
            position->set(snapped);
        } else if (path.length() > 2 && path.node(1)->type() == KvGraphic::classType() &&
                   path.node(path.length() - 2) == path.node(1)) {
            // For a node directly below the object's graphic only the translation row is replaced,
            // which keeps its turn and scale. No attribute changes here, so the object is notified
            // explicitly.
            JtNode& node = *path.last();
            Matrix4d placement = getNodeTransform(node);
            DCoordinate3d at{placement(3, 0), placement(3, 1), placement(3, 2)};
            snapToGrid(at, ontoPlane, gridOrigin());
            placement(3, 0) = at.x;
            placement(3, 1) = at.y;
            placement(3, 2) = at.z;
            setNodeTransform(node, placement);
            object->notifyGraphicPathChanged(path);
        }
        OptViewList::requestRedraw();
    }
}

void OptView::setFullScreen(bool on) {
    // Planning views cannot enter full screen, but may still leave it.
    if (on == fullScreen_ || (on && projection_ == planning))
        return;
    // Stored before the handler runs, so a handler calling back with the same value returns at
    // once.
    fullScreen_ = on;
    if (fullScreenHandler_)
        fullScreenHandler_(on);
    requestRedraw();
}
