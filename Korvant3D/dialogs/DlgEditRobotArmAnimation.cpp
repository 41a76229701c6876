#include "Korvant3D/dialogs/DlgEditRobotArmAnimation.h"

#include "Korvant3D/dialogs/AnchorDialogs.h"
#include "Korvant3D/dialogs/AnchorEditorLayouts.h"

DlgEditRobotArmAnimation::DlgEditRobotArmAnimation(QWidget* parent, Owner& owner)
    : DlgEditAnchors(templateId, QStringLiteral("Path Anchor Points"), parent, owner, true) {
    registerAnchorEditorLayout(templateId);
}

std::vector<AnchorsGridControl::Column> DlgEditRobotArmAnimation::columns() const {
    using Grid = AnchorsGridControl;
    return {{Grid::titleWithUnit(5875), 40},
            {Grid::titleWithUnit(5876), 40},
            {Grid::titleWithUnit(5877), 40}};
}

QStringList DlgEditRobotArmAnimation::cells(const AnchorData_Coordinate& anchor) const {
    using Grid = AnchorsGridControl;
    return {Grid::lengthText(anchor.x), Grid::lengthText(anchor.y), Grid::lengthText(anchor.z)};
}

bool DlgEditRobotArmAnimation::editAnchor(AnchorData_Coordinate& anchor) {
    return editCoordinateAnchor(this, anchor);
}

bool DlgEditRobotArmAnimation::addOffset(const std::vector<AnchorData_Coordinate*>& anchors) {
    return addOffsetToCoordinateAnchors(this, anchors);
}
