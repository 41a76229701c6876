/*
 * Fits the shared anchor editor to paths of straight lines, with eight columns for position,
 * rotation and segment time. The constructor registers the control layout for its template,
 * columns and cells describe the grid, and the two value dialogs are handed on to shared
 * functions. Those return whether the base should recompute and redraw.
 */
#include "Korvant3D/dialogs/DlgEditAnimationLines.h"

#include "Korvant3D/dialogs/AnchorDialogs.h"
#include "Korvant3D/dialogs/AnchorEditorLayouts.h"
#include "Korvant3D/model/AngleUnits.h"

DlgEditAnimationLines::DlgEditAnimationLines(QWidget* parent, Owner& owner)
    : DlgEditAnchors(templateId, QStringLiteral("Path Anchor Points"), parent, owner, false) {
    registerAnchorEditorLayout(templateId);
}

std::vector<AnchorsGridControl::Column> DlgEditAnimationLines::columns() const {
    using Grid = AnchorsGridControl;
    // Three header lines: the position over X, Y and Z; the rotation over the angle and the
    // axis, the axis over its X, Y and Z.
    const QString position = Grid::titleWithUnit(5869) + QStringLiteral("\n\n");
    // Each title ends up with exactly two line breaks, matching the three header lines: the X
    // column of the axis reads rotation, axis, X, while a level without text leaves its line
    // empty.
    const QString rotation = Grid::title(5870) + QStringLiteral("\n");
    const QString axis = rotation + Grid::title(5872) + QStringLiteral("\n");
    return {{position + Grid::title(5875), 40},
            {position + Grid::title(5876), 40},
            {position + Grid::title(5877), 40},
            {rotation + QStringLiteral("\n") + Grid::title(5871), 50},
            {axis + Grid::title(5875), 40},
            {axis + Grid::title(5876), 40},
            {axis + Grid::title(5877), 40},
            {QStringLiteral("\n\n") + Grid::title(5874), 50}};
}

QStringList DlgEditAnimationLines::cells(const AnchorData_Lines& anchor) const {
    using Grid = AnchorsGridControl;
    // The cells must keep the order of columns(), as they are matched by place. The angle is held
    // in radians and shown in degrees, so a quarter turn of about 1.5708 appears as 90.
    return {Grid::lengthText(anchor.x),
            Grid::lengthText(anchor.y),
            Grid::lengthText(anchor.z),
            Grid::numberText(anchor.rotationAngle * degreesPerRadian),
            Grid::numberText(anchor.rotationAxis.x),
            Grid::numberText(anchor.rotationAxis.y),
            Grid::numberText(anchor.rotationAxis.z),
            Grid::timeText(anchor.segmentTime)};
}

bool DlgEditAnimationLines::editAnchor(AnchorData_Lines& anchor) {
    return editLinesAnchor(this, anchor);
}

bool DlgEditAnimationLines::addOffset(const std::vector<AnchorData_Lines*>& anchors) {
    return addOffsetToLinesAnchors(this, anchors);
}
