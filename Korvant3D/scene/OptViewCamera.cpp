// The cameras of a view: the perspective camera at eye and angles, the planning camera above its
// centre, and what places them (fitting, moving, turning, camera matrices, a carrying object).
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/CameraAttachment.h"
#include "Korvant3D/scene/KvPath.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/VectorArithmetic.h"
#include "platform/jt/JtOrthographicPinholeCamera.h"
#include "platform/jt/JtPerspectivePinholeCamera.h"
#include "platform/jt/JtViewpoint.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace VectorArithmetic;
using CameraGeometry::rotateByAngles;
using CameraGeometry::rotateByInverseAngles;
using CameraGeometry::viewDirectionFor;

namespace {

// The viewpoint takes single precision, so digits are lost here: 16777217 becomes 16777216. The
// view's own fields stay in double, and moves add up there rather than in the viewpoint.
JtViewpoint::Vec3 floats(const DCoordinate3d& v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

// A flat box passes, since equal limits count on each axis. One axis with its maximum below its
// minimum is enough to fail, which is how a box that nothing was added to is told apart.
bool hasVolume(const JtBBox& box) {
    return box.max[0] >= box.min[0] && box.max[1] >= box.min[1] && box.max[2] >= box.min[2];
}

} // namespace

// While an object carries the camera, eye_ and angles_ may still change, but they are not shown.
// detachCamera calls this again to bring them into view.
void OptView::applyCamera() {
    if (!cameraAttachment_)
        setPerspectiveViewpointAt(eye_, angles_);
}

// With all angles zero the camera looks along -z with +y up. An eye at (0, 0, 10) then gets the
// target (0, 0, 9), one unit ahead.
void OptView::setPerspectiveViewpointAt(const DCoordinate3d& eye, const DCoordinate3d& angles) {
    setPerspectiveViewpoint(eye, plus(eye, rotateByAngles({0, 0, -1}, angles)),
                            rotateByAngles({0, 1, 0}, angles));
}

void OptView::setPerspectiveViewpoint(const DCoordinate3d& eye, const DCoordinate3d& target,
                                      const DCoordinate3d& up) {
    JtViewpoint* viewpoint = perspectiveCamera_ ? perspectiveCamera_->viewpoint() : nullptr;
    if (!viewpoint)
        return;
    requestRedraw();
    // This reference holds the viewpoint while it is handed back to the camera it came from.
    const JtRef<JtViewpoint> kept(viewpoint);
    viewpoint->setLookFrom(floats(eye));
    viewpoint->setLookAt(floats(target));
    viewpoint->setUpVec(floats(up));
    perspectiveCamera_->setViewpoint(kept);
    // A window without a size yet gets aspect 1, which avoids a division by zero; 800 by 400 gives
    // 2.
    const float aspect =
        width_ > 0 && height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f;
    perspectiveCamera_->setPerspective(0, static_cast<float>(CameraGeometry::fieldOfViewDegrees),
                                       aspect);
}

// Looks straight down from height distance at a point one unit below, with +y up in the picture.
// The fields are not touched, so a carrying object can supply another centre.
void OptView::setPlanningViewpoint(const DCoordinate2d& centre, double distance) {
    JtViewpoint* viewpoint = planningCamera_ ? planningCamera_->viewpoint() : nullptr;
    if (!viewpoint)
        return;
    requestRedraw();
    const JtRef<JtViewpoint> kept(viewpoint);
    viewpoint->setLookFrom(floats({centre.x, centre.y, distance}));
    viewpoint->setLookAt(floats({centre.x, centre.y, distance - 1}));
    viewpoint->setUpVec({0, 1, 0});
    planningCamera_->setViewpoint(kept);
    const float aspect =
        width_ > 0 && height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f;
    // The distance is also the zoom: at 100 the extent passed is 50. The absolute value keeps the
    // extent from turning negative.
    planningCamera_->setOrthographic(0, static_cast<float>(0.5 * std::abs(distance)), aspect);
}

void OptView::fitBox(const JtBBox& box) {
    // An empty box would put the camera nowhere.
    if (box.isEmpty())
        return;
    if (projection_ == planning) {
        const double size = CameraGeometry::fitSize(box.max[0] - box.min[0],
                                                    box.max[1] - box.min[1], width_, height_);
        planningCentre_ = {(box.min[0] + box.max[0]) / 2, (box.min[1] + box.max[1]) / 2};
        // Adding the top of the box puts the camera above it. With a fitted size of 10 and a top
        // at 3 the distance is 23, unless the least distance is larger.
        planningDistance_ = std::max(CameraGeometry::leastPlanningDistance, 2 * size + box.max[2]);
        // The new centre and distance are kept even while an object carries the camera;
        // detachCamera shows them later.
        if (!cameraAttachment_)
            setPlanningViewpoint(planningCentre_, planningDistance_);
        planningPixelSize_ = -1.0;
        return;
    }
    // The box as the camera sees it, turned into the camera's space.
    JtBBox seen;
    // All eight corners are needed, because after turning any of them can be the outermost along
    // an axis.
    for (int corner = 0; corner < 8; ++corner) {
        const DCoordinate3d p =
            rotateByInverseAngles(CameraGeometry::boxCorner(box, corner), angles_);
        seen.extend({p.x, p.y, p.z});
    }
    const DCoordinate3d centre{(seen.min[0] + seen.max[0]) / 2, (seen.min[1] + seen.max[1]) / 2,
                               (seen.min[2] + seen.max[2]) / 2};
    const double size = CameraGeometry::fitSize(seen.max[0] - seen.min[0],
                                                seen.max[1] - seen.min[1], width_, height_);
    // The near face of the box fills the field of view.
    const double distance =
        0.5 * size / std::tan(CameraGeometry::halfFieldOfView) + (seen.max[2] - centre.z);
    // The centre is still in camera space, so it is turned back to world space before the eye
    // steps back from it along the view direction. The distance counts from the centre, hence the
    // added half depth: for size 10, a half-angle tangent of 0.5 and depth 4 it is 10 + 2 = 12.
    eye_ = minus(rotateByAngles(centre, angles_), viewDirectionFor(angles_, distance));
    applyCamera();
    perspectivePixelSize_ = -1.0;
}

// An empty list fits the whole scene, but a list in which no path yields a box leaves the camera
// where it is.
void OptView::fitPaths(const std::vector<const KvPath*>& paths) {
    if (paths.empty()) {
        fitBox(cameraSceneBox());
        return;
    }
    JtBBox united;
    for (const KvPath* path : paths) {
        if (!path || path->length() == 0)
            continue;
        // A path of one node stands for the whole object and takes the object's own box; a longer
        // path takes the box of its last node.
        const bool wholeObject = path->length() == 1;
        const GraphObject* object = path->graphObject();
        if (wholeObject && !object)
            continue;
        const JtBBox box = wholeObject ? object->getBoundingBox(false) : path->last()->bBox();
        // A minimum still at the largest double means that nothing was added to the box. It has no
        // place to transform, so it must not reach the union.
        if (box.min[0] == std::numeric_limits<double>::max())
            continue;
        // Each box is in its own coordinates, so it goes through its path's matrix before it
        // widens the united box.
        GraphObject::transformBox(getPathMatrix(*path, object_, wholeObject, false), united, box);
    }
    if (hasVolume(united))
        fitBox(united);
}

void OptView::moveEye(const DCoordinate3d& delta) {
    eye_ = plus(eye_, delta);
    applyCamera();
}

void OptView::orbit(const DCoordinate3d& delta, const DCoordinate3d& pivot) {
    if (delta.x == 0 && delta.y == 0 && delta.z == 0)
        return;
    // The camera turns about the pivot: its offset from the pivot turns with it.
    const DCoordinate3d offset =
        rotateByInverseAngles(minus(getViewRay(0.5, 0.5).origin, pivot), angles_);
    angles_ = plus(angles_, delta);
    eye_ = plus(rotateByAngles(offset, angles_), pivot);
    applyCamera();
}

// Describes the view's own perspective placement, even while an object carries the camera or the
// planning projection is on.
Matrix4d OptView::getCameraMatrix() const {
    return CameraGeometry::cameraMatrixFor(eye_, angles_);
}

void OptView::setCameraMatrix(const Matrix4d& matrix) {
    if (CameraGeometry::placementOfCameraMatrix(matrix, eye_, angles_))
        applyCamera();
}

// A null object only detaches. The old attachment goes first, so there is at most one at a time.
void OptView::attachCamera(GraphObject* object) {
    detachCamera();
    if (!object)
        return;
    cameraAttachment_ = std::make_unique<CameraAttachment>(*object);
    updateCameraFromAttachment();
    requestRedraw();
}

void OptView::detachCamera() {
    if (!cameraAttachment_)
        return;
    // Must come before applyCamera, which does nothing as long as an attachment exists.
    cameraAttachment_.reset();
    if (projection_ == planning)
        setPlanningViewpoint(planningCentre_, planningDistance_);
    else
        applyCamera();
}

// Writes to the viewpoint only, never to eye_, angles_ or the planning centre, so the view's own
// placement survives the ride and returns on detaching.
void OptView::updateCameraFromAttachment() {
    if (!cameraAttachment_)
        return;
    Matrix4d matrix;
    if (!cameraAttachment_->cameraMatrix(object_, matrix)) {
        // The carried object is gone, and its carrier with it.
        detachCamera();
        return;
    }
    if (projection_ == planning) {
        // Row 3 of the matrix holds the translation. Only x and y follow the carrier; height and
        // zoom stay with planningDistance_.
        setPlanningViewpoint({matrix(3, 0), matrix(3, 1)}, planningDistance_);
        return;
    }
    DCoordinate3d eye;
    DCoordinate3d angles;
    if (CameraGeometry::placementOfCameraMatrix(matrix, eye, angles))
        setPerspectiveViewpointAt(eye, angles);
}

JtBBox OptView::cameraSceneBox() const {
    return getSceneBox();
}
