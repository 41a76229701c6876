/*
 * Fits the DlgEditAnchors list to robot-arm path points by passing columns, cells and editing on
 * to the shared grid and anchor helpers.
 */
#include "Korvant3D/dialogs/DlgEditRobotArmAnimation.h"

#include "Korvant3D/dialogs/AnchorDialogs.h"
#include "Korvant3D/dialogs/AnchorEditorLayouts.h"

DlgEditRobotArmAnimation::DlgEditRobotArmAnimation(QWidget* parent, Owner& owner)
    : DlgEditAnchors(templateId, QStringLiteral("Path Anchor Points"), parent, owner, true) {
    registerAnchorEditorLayout(templateId);
}

std::vector<AnchorsGridControl::Column> DlgEditRobotArmAnimation::columns() const {
    return AnchorsGridControl::pointColumns();
}

// Goes together with pointColumns() in columns(); replacing one helper without the other would put
// texts under the wrong titles.
QStringList DlgEditRobotArmAnimation::cells(const AnchorData_Coordinate& anchor) const {
    return AnchorsGridControl::pointCells(anchor.position());
}

bool DlgEditRobotArmAnimation::editAnchor(AnchorData_Coordinate& anchor) {
    return editCoordinateAnchor(this, anchor);
}

bool DlgEditRobotArmAnimation::addOffset(const std::vector<AnchorData_Coordinate*>& anchors) {
    return addOffsetToCoordinateAnchors(this, anchors);
}
