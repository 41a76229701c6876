// The anchors of a spline animation path: position and segment time; segment lengths follow the
// curve.
#pragma once

#include "Korvant3D/dialogs/DlgEditAnchors.h"

class KORVANT_3D_API DlgEditAnimationSpline
    : public DlgEditAnchors<AnchorData_Spline, PolylinePoints> {
public:
    static constexpr int templateId = 5090;

    DlgEditAnimationSpline(QWidget* parent, Owner& owner);

protected:
    std::vector<AnchorsGridControl::Column> columns() const override;
    QStringList cells(const AnchorData_Spline& anchor) const override;
    bool editAnchor(AnchorData_Spline& anchor) override;
    bool addOffset(const std::vector<AnchorData_Spline*>& anchors) override;
};
