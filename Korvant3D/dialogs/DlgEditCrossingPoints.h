// The crossing points of an extrusion in a grid: their values and a common offset are edited,
// points are neither added nor removed.
#pragma once

#include "Korvant3D/dialogs/DlgEditAnchors.h"

class KORVANT_3D_API DlgEditCrossingPoints
    : public DlgEditAnchors<AnchorData_Coordinate, std::vector<DCoordinate3d>> {
public:
    static constexpr int templateId = 5060;

    DlgEditCrossingPoints(QWidget* parent, Owner& owner);

    // Apply writes and keeps the rows chosen.
    void OnApplyButton() override;

protected:
    std::vector<AnchorsGridControl::Column> columns() const override;
    QStringList cells(const AnchorData_Coordinate& anchor) const override;
    bool editAnchor(AnchorData_Coordinate& anchor) override;
    bool addOffset(const std::vector<AnchorData_Coordinate*>& anchors) override;
};
