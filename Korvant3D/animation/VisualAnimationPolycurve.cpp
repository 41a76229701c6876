/*
 * Edits go through the editor into the segments and durations held here, while the animation keeps
 * its old anchors until writeBack encodes the working copy. That happens on each announced change
 * and when editing ends. The points shown are derived from the segments, not read from the
 * anchors.
 */
#include "Korvant3D/animation/VisualAnimationPolycurve.h"

VisualAnimationPolycurve::VisualAnimationPolycurve(int kind, std::uint32_t colour, const char* name,
                                                   AttrIndexedAnimations* attribute)
    : VisualAnimationPath(kind, colour, name, attribute, {0, 0, 0, 0, unsetTime}) {
    if (const PolylinePoints* list = anchors())
        segmentsFromAnchors(*list, segments_, durations_);
    // Repeated because the base constructor committed before the segments were decoded and could
    // not reach this class's points().
    commitPoints();
}

const PolylinePoints* VisualAnimationPolycurve::points() const {
    if (!anchors())
        return nullptr;
    // The same member is refilled on every call, so an earlier result changes with it;
    // markerPoints therefore returns a copy.
    points_.clear();
    editor_.absolutePoints(points_);
    return &points_;
}

PolylinePoints VisualAnimationPolycurve::linePoints() const {
    return anchors() ? drawnPoints(editor_) : PolylinePoints();
}

int VisualAnimationPolycurve::appendPoint(const DCoordinate3d& pointer) {
    return anchors() ? click(editor_, pointer) : -1;
}

bool VisualAnimationPolycurve::removeLastPoint() {
    if (!editor_.removeLastPoint())
        return false;
    {
        const WritingHandle writing(*this);
        resyncPositions();
    }
    announceChange();
    return true;
}

PolylinePoints VisualAnimationPolycurve::markerPoints() const {
    const PolylinePoints* ends = points();
    return ends ? *ends : PolylinePoints();
}

void VisualAnimationPolycurve::setPoint(int index, const DCoordinate3d& position) {
    moveEnd(editor_, index, position);
}

bool VisualAnimationPolycurve::handlesMoved(std::span<GraphObject* const> objects) {
    return takeMovedHandles(editor_, objects);
}

void VisualAnimationPolycurve::removeDataPoint(int index) {
    // The start stays: its handle comes back.
    if (!join(editor_, index)) {
        resyncPositions();
        return;
    }
    announceChange();
}

void VisualAnimationPolycurve::writeBack() {
    PolylinePoints list;
    anchorsFromSegments(segments_, durations_, list);
    storePoints(list);
}

int VisualAnimationPolycurve::endEditing() {
    // Changes not yet announced exist only in the working copy and would otherwise miss the
    // animation.
    writeBack();
    return VisualAttributes::endEditing();
}

void VisualAnimationPolycurve::announceChange() {
    // Written first, so that whatever the base call triggers finds the new anchors in the
    // animation.
    writeBack();
    VisualAttributes::announceChange();
}
