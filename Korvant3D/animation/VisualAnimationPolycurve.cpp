#include "Korvant3D/animation/VisualAnimationPolycurve.h"

#include "Korvant3D/animation/PolycurveEditingState.h"
#include "Korvant3D/model/Attribute.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/GraphObject.h"
#include "KorvantCore/api/ModelSettings3D.h"
#include "KorvantCore/graphics/PolyCurveDefaultsWindow.h"
#include "KorvantCore/graphics/PolycurveData.h"

namespace {

// Moves closer than this are no moves.
constexpr double leastSquaredMove = 1e-12;

} // namespace

VisualAnimationPolycurve::VisualAnimationPolycurve(int kind, std::uint32_t colour, const char* name,
                                                   AttrIndexedAnimations* attribute)
    : VisualAnimationPath(kind, colour, name, attribute, {0, 0, 0, 0, unsetTime}) {
    if (const PolylinePoints* list = anchors())
        segmentsFromAnchors(*list, segments_, durations_);
    commitPoints();
}

const PolylinePoints* VisualAnimationPolycurve::points() const {
    if (!anchors())
        return nullptr;
    points_.clear();
    editor_.absolutePoints(points_);
    return &points_;
}

PolylinePoints VisualAnimationPolycurve::linePoints() const {
    PolylinePoints drawn;
    if (!anchors())
        return drawn;
    if (pointerShown_)
        editor_.previewPoints(pointer_, PolycurveEditor::heldKeys(),
                              ModelSettings3D{}.curvePrecision, drawn);
    else
        editor_.displayPoints(drawn, ModelSettings3D{}.curvePrecision);
    return drawn;
}

void VisualAnimationPolycurve::showPointer(const DCoordinate3d& pointer) {
    pointer_ = pointer;
    pointerShown_ = true;
    rebuild();
}

void VisualAnimationPolycurve::stopShowingPointer() {
    if (!pointerShown_)
        return;
    pointerShown_ = false;
    rebuild();
}

int VisualAnimationPolycurve::appendPoint(const DCoordinate3d& pointer) {
    if (!anchors())
        return -1;
    const int before = editor_.pointCount();
    const int count = editor_.addPoint(pointer, PolycurveEditor::heldKeys());
    PolyCurveDefaultsWindow::prepareFields(PolycurveEditingState::current().dialogPhase(), count,
                                           count == 2 && segments_.back().isArc());
    return count == before ? -1 : count - 1;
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
    if (index < 0 || index >= static_cast<int>(segments_.size()))
        return;
    const DCoordinate3d at = editor_.pointAt(index);
    DCoordinate3d delta{position.x - at.x, position.y - at.y, position.z - at.z};
    if (delta.x * delta.x + delta.y * delta.y + delta.z * delta.z < leastSquaredMove)
        return;
    PolycurveData curve(segments_);
    curve.movePoint(index, delta, false);
    segments_ = curve.segments();
}

bool VisualAnimationPolycurve::handlesMoved(std::span<GraphObject* const> objects) {
    bool moved = false;
    {
        const UpdateLock lock(*this);
        for (GraphObject* object : objects) {
            const int index = handleIndex(object);
            const auto* position = index >= 0
                                       ? dynamic_cast<const Attribute_Coordinate*>(
                                             object->attribute(GraphObject::positionAttribute))
                                       : nullptr;
            if (!position || index >= static_cast<int>(segments_.size()))
                continue;
            const std::vector<PolycurveSegment> before = segments_;
            setPoint(index, position->value());
            moved = moved || segments_ != before;
        }
    }
    // A move the curve refused, or one that shifted other ends, shows where the ends are.
    {
        const WritingHandle writing(*this);
        resyncPositions();
    }
    if (!moved)
        return false;
    announceChange();
    rebuild();
    return true;
}

void VisualAnimationPolycurve::removeDataPoint(int index) {
    if (index < 0 || index >= static_cast<int>(segments_.size()))
        return;
    PolycurveData curve(segments_);
    const int before = curve.count();
    curve.removePoint(index);
    // The start stays: its handle comes back.
    if (curve.count() == before) {
        resyncPositions();
        return;
    }
    segments_ = curve.segments();
    PolycurveEditingState::current().state =
        segments_.size() < 2 ? PolycurveEditingState::empty : PolycurveEditingState::line;
    // The joined segment keeps the duration of the first of the two.
    const std::size_t gone = index + 1 < before ? index + 1 : index;
    if (gone < durations_.size())
        durations_.erase(durations_.begin() + static_cast<std::ptrdiff_t>(gone));
    announceChange();
}

void VisualAnimationPolycurve::writeBack() {
    PolylinePoints list;
    anchorsFromSegments(segments_, durations_, list);
    storePoints(list);
}

int VisualAnimationPolycurve::endEditing() {
    writeBack();
    return VisualAttributes::endEditing();
}

void VisualAnimationPolycurve::announceChange() {
    writeBack();
    VisualAttributes::announceChange();
}
