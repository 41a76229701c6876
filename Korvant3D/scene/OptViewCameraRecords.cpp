// A view's camera as a record (the main camera a model keeps of each window, camera marks) and
// back.
#include "Korvant3D/model/AngleUnits.h"
#include "Korvant3D/model/CameraData.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/VectorArithmetic.h"
#include "platform/jt/JtLightSet.h"

#include <algorithm>

using namespace VectorArithmetic;

namespace {

// Layout of windowMode: the low four bits hold the window state, the next four the projection, and
// bit 8 the shadows. A maximised planning window with shadows is 2 + 16 + 256 = 274.
constexpr std::int32_t windowStateBits = 0x0F;
constexpr std::int32_t minimisedState = 1;
constexpr std::int32_t maximisedState = 2;
constexpr std::int32_t planningProjectionBits = 1 << 4;
constexpr std::int32_t projectionBits = 0xF0;
constexpr std::int32_t shadowsBit = 1 << 8;

} // namespace

void OptView::makeCameraData(CameraData& record) const {
    // The caller's window state is kept, while old projection and shadow bits are dropped, so a
    // reused record cannot carry them over. Perspective is stored as zero projection bits.
    record.windowMode &= windowStateBits;
    if (projection_ == planning) {
        // The record holds the view transformation, not the camera's place, hence the signs:
        // centre (5, 7) at distance 20 becomes (-5, -7, -20).
        record.position = {-planningCentre_.x, -planningCentre_.y, -planningDistance_};
        record.rotation = {};
        record.windowMode |= planningProjectionBits;
    } else {
        // The view transformation: the world turned by the opposite angles about the eye, the
        // eye then at the origin.
        const DCoordinate3d opposite = scaled(angles_, -1);
        record.position = CameraGeometry::rotateByAngles(scaled(eye_, -1), opposite);
        record.rotation = opposite;
    }
    record.name = "MainCamera";
    GraphObject* top = object_ ? object_->root() : nullptr;
    // The path is relative to the root. It stays empty when the view shows the root itself or
    // nothing.
    record.scenePath = object_ && object_ != top ? object_->getRelativePath(top) : "";
}

void OptView::makeMainCameraData(CameraData& record, const FramePlacement& frame) const {
    makeCameraData(record);
    record.windowTop = frame.top;
    record.windowLeft = frame.left;
    record.windowBottom = frame.bottom;
    record.windowRight = frame.right;
    record.zOrder = frame.zOrder;
    // Only the state bits are replaced, so the projection set by makeCameraData stays. Minimised
    // wins if both flags are set.
    record.windowMode &= ~windowStateBits;
    record.windowMode |= frame.minimised ? minimisedState : frame.maximised ? maximisedState : 0;
    if (sunLight_ && sunLight_->isShadowCaster())
        record.windowMode |= shadowsBit;
}

// Undoes makeCameraData by inverting the recorded transformation: position (0, 0, -10) without
// rotation puts the eye at (0, 0, 10). The current projection decides which fields are filled, so
// it must be set beforehand.
void OptView::placeCameraFrom(const CameraData& record) {
    Matrix4d placement = makeEulerTransform(record.position, record.rotation);
    // Values that give no placement leave the camera where it is.
    if (!placement.invert())
        return;
    const DCoordinate3d placed{placement(3, 0), placement(3, 1), placement(3, 2)};
    if (projection_ == planning) {
        planningCentre_ = {placed.x, placed.y};
        planningDistance_ = std::max(CameraGeometry::leastPlanningDistance, placed.z);
        planningPixelSize_ = -1.0;
        if (!cameraAttachment_)
            setPlanningViewpoint(planningCentre_, planningDistance_);
        return;
    }
    eye_ = placed;
    angles_ = scaled(record.rotation, -1);
    perspectivePixelSize_ = -1.0;
    applyCamera();
}

void OptView::applyCameraData(const CameraData& record) {
    // The whole group of four bits is compared, so any value other than the planning one means
    // perspective.
    const bool planned = (record.windowMode & projectionBits) == planningProjectionBits;
    setProjection(planned ? planning : perspective);
    placeCameraFrom(record);
    // A planning record leaves the sun's shadows as they are.
    if (!planned && sunLight_) {
        sunLight_->setShadowCaster((record.windowMode & shadowsBit) != 0);
        requestRedraw();
    }
}

void OptView::leavePlanningViewForCamera() {
    // Comes before the projection check because a perspective view can be carried too, and a
    // carried camera would not show the placement that callers set next.
    detachCamera();
    if (projection_ != planning)
        return;
    // A frame's views take the projection from its options.
    if (object_ && object_->isKindOf(Network3D::myClass)) {
        auto* frame = static_cast<Network3D*>(object_);
        // The option is cleared in the frame as well, so that its stored options and the
        // projection of this view agree.
        frame->setViewOption(NetworkViewOptions::planningView, false);
        applyDisplayOptions(frame->viewOptions().word);
    } else {
        setProjection(perspective);
    }
}

void OptView::selectCameraMark(const CameraData& mark) {
    leavePlanningViewForCamera();
    // If the path finds no object, the view keeps the one it shows and the camera is still placed.
    if (GraphObject* top = object_ ? object_->root() : nullptr)
        if (GraphObject* marked = top->findByPath(mark.scenePath.c_str());
            marked && marked != object_)
            showObject(marked);
    // Placed last, so the mark's placement stands whatever showing another object does to the
    // camera.
    placeCameraFrom(mark);
}

void OptView::configureView(const DCoordinate3d& eye, const DCoordinate3d& anglesInDegrees,
                            GraphObject* object) {
    leavePlanningViewForCamera();
    if (object && object != object_)
        showObject(object);
    eye_ = eye;
    // angles_ is in radians, so an angle of 180 degrees is stored as about 3.14159.
    angles_ = scaled(anglesInDegrees, radiansPerDegree);
    perspectivePixelSize_ = -1.0;
    applyCamera();
}
