/*
 * Turns pointer and handle input into changes of a polycurve and redraws the line. While the tool
 * draws, the shown pointer decides whether the rubber band or the finished curve is drawn. Single
 * moves and joins go through a PolycurveData built from the editor's segments, and its result is
 * written back to the editor. Dragged handles instead go through the visual path's own point
 * setter, and afterwards the handles are placed on the ends the curve reached.
 */
#include "Korvant3D/animation/PolycurvePath.h"

#include "Korvant3D/animation/PolycurveEditingState.h"
#include "Korvant3D/animation/PolycurveEditor.h"
#include "Korvant3D/animation/VisualAttributes.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/GraphObject.h"
#include "KorvantCore/api/ModelSettings3D.h"
#include "KorvantCore/graphics/PolyCurveDefaultsWindow.h"
#include "KorvantCore/graphics/PolycurveData.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

// Moves closer than this are no moves.
constexpr double leastSquaredMove = 1e-12;

} // namespace

void PolycurvePath::showPointer(const DCoordinate3d& pointer) {
    pointer_ = pointer;
    pointerShown_ = true;
    visualPath().rebuild();
}

void PolycurvePath::stopShowingPointer() {
    if (!pointerShown_)
        return;
    pointerShown_ = false;
    visualPath().rebuild();
}

PolylinePoints PolycurvePath::drawnPoints(const PolycurveEditor& editor) const {
    PolylinePoints drawn;
    const double precision = ModelSettings3D{}.curvePrecision;
    if (pointerShown_)
        editor.previewPoints(pointer_, PolycurveEditor::heldKeys(), precision, drawn);
    else
        editor.displayPoints(drawn, precision);
    return drawn;
}

// The count before and after the click tells whether a segment was added: going from 2 to 3
// returns index 2, staying at 2 returns -1. The dialog fields are prepared in both cases.
int PolycurvePath::click(PolycurveEditor& editor, const DCoordinate3d& pointer) {
    const int before = editor.pointCount();
    const int count = editor.addPoint(pointer, PolycurveEditor::heldKeys());
    PolyCurveDefaultsWindow::prepareFields(PolycurveEditingState::current().dialogPhase(), count,
                                           count == 2 && editor.segments().back().isArc());
    return count == before ? -1 : count - 1;
}

// The position is absolute but the curve takes an offset, so the difference from the current end
// is passed on. An index out of range or a move shorter than 1e-6 leaves the segments untouched.
void PolycurvePath::moveEnd(PolycurveEditor& editor, int index, const DCoordinate3d& position) {
    if (index < 0 || index >= editor.pointCount())
        return;
    const DCoordinate3d at = editor.pointAt(index);
    DCoordinate3d delta{position.x - at.x, position.y - at.y, position.z - at.z};
    if (delta.x * delta.x + delta.y * delta.y + delta.z * delta.z < leastSquaredMove)
        return;
    PolycurveData curve(editor.segments());
    curve.movePoint(index, delta, false);
    editor.segments() = curve.segments();
}

bool PolycurvePath::join(PolycurveEditor& editor, int index) {
    std::vector<PolycurveSegment>& segments = editor.segments();
    if (index < 0 || index >= editor.pointCount())
        return false;
    PolycurveData curve(segments);
    // The count has to be taken before the removal, as it is the only sign that the curve refused
    // it, and the index of the lost duration depends on it.
    const int before = curve.count();
    curve.removePoint(index);
    if (curve.count() == before)
        return false;
    segments = curve.segments();
    PolycurveEditingState::current().state =
        segments.size() < 2 ? PolycurveEditingState::empty : PolycurveEditingState::line;
    // The joined segment keeps the duration of the first of the two.
    const std::size_t gone = index + 1 < before ? index + 1 : index;
    // With four segments, joining at 1 erases duration 2 and joining at the last index 3 erases
    // duration 3. A missing or shorter list of durations loses nothing.
    if (std::vector<double>* durations = editor.durations(); durations && gone < durations->size())
        durations->erase(durations->begin() + static_cast<std::ptrdiff_t>(gone));
    return true;
}

bool PolycurvePath::takeMovedHandles(PolycurveEditor& editor,
                                     std::span<GraphObject* const> objects) {
    VisualAttributes& path = visualPath();
    std::vector<std::pair<int, DCoordinate3d>> moves;
    for (GraphObject* object : objects) {
        const int index = path.handleIndex(object);
        const auto* position = index >= 0 ? dynamic_cast<const Attribute_Coordinate*>(
                                                object->attribute(GraphObject::positionAttribute))
                                          : nullptr;
        if (position && index < editor.pointCount())
            moves.emplace_back(index, position->value());
    }
    // Moving one end can shift the ends behind it, so the lower indices go first. Each end is read
    // again in the loop, and a handle left behind by an earlier move then counts as moved too.
    std::sort(moves.begin(), moves.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    bool moved = false;
    {
        const VisualPath::UpdateLock lock(path);
        for (const auto& [index, position] : moves) {
            const DCoordinate3d at = editor.pointAt(index);
            const double dx = position.x - at.x, dy = position.y - at.y, dz = position.z - at.z;
            if (dx * dx + dy * dy + dz * dz < leastSquaredMove)
                continue;
            path.setPoint(index, position);
            moved = true;
        }
    }
    // A move the curve refused, or one that shifted other ends, shows where the ends are.
    {
        const VisualAttributes::WritingHandle writing(path);
        // This also runs when no move was large enough, so a handle a tiny distance off returns to
        // its end.
        path.resyncPositions();
    }
    if (!moved)
        return false;
    path.announceChange();
    path.rebuild();
    return true;
}
