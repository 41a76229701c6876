/*
 * Fits the shared anchor grid dialog to spline anchors. One row shows three lengths and a segment
 * time, and both ways of changing anchors are handed to common functions that take this dialog as
 * their parent widget.
 */
#include "Korvant3D/dialogs/DlgEditAnimationSpline.h"

#include "Korvant3D/dialogs/AnchorDialogs.h"
#include "Korvant3D/dialogs/AnchorEditorLayouts.h"

DlgEditAnimationSpline::DlgEditAnimationSpline(QWidget* parent, Owner& owner)
    : DlgEditAnchors(templateId, QStringLiteral("Path Anchor Points"), parent, owner, false) {
    registerAnchorEditorLayout(templateId);
}

std::vector<AnchorsGridControl::Column> DlgEditAnimationSpline::columns() const {
    using Grid = AnchorsGridControl;
    return {{Grid::titleWithUnit(5875), 40},
            {Grid::titleWithUnit(5876), 40},
            {Grid::titleWithUnit(5877), 40},
            {Grid::title(5874), 50}};
}

// The texts stand in the order of columns(): three lengths under the titles with a unit, then the
// time. A column added there needs its text here.
QStringList DlgEditAnimationSpline::cells(const AnchorData_Spline& anchor) const {
    using Grid = AnchorsGridControl;
    return {Grid::lengthText(anchor.x), Grid::lengthText(anchor.y), Grid::lengthText(anchor.z),
            Grid::timeText(anchor.segmentTime)};
}

bool DlgEditAnimationSpline::editAnchor(AnchorData_Spline& anchor) {
    return editSplineAnchor(this, anchor);
}

bool DlgEditAnimationSpline::addOffset(const std::vector<AnchorData_Spline*>& anchors) {
    return addOffsetToSplineAnchors(this, anchors);
}
