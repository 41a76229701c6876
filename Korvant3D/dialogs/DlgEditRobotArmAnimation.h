// The points of a robot-arm animation path. The list is not measured and may become empty, and its
// editing buttons stay enabled.
#pragma once

#include "Korvant3D/dialogs/DlgEditAnchors.h"

class KORVANT_3D_API DlgEditRobotArmAnimation
    : public DlgEditAnchors<AnchorData_Coordinate, std::vector<DCoordinate3d>> {
public:
    static constexpr int templateId = 5148;

    DlgEditRobotArmAnimation(QWidget* parent, Owner& owner);

protected:
    std::vector<AnchorsGridControl::Column> columns() const override;
    QStringList cells(const AnchorData_Coordinate& anchor) const override;
    bool editAnchor(AnchorData_Coordinate& anchor) override;
    bool addOffset(const std::vector<AnchorData_Coordinate*>& anchors) override;
};
