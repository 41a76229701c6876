// The anchors of a lines animation path: position, the turn on the way and the segment time.
#pragma once

#include "Korvant3D/dialogs/DlgEditAnchors.h"

class KORVANT_3D_API DlgEditAnimationLines
    : public DlgEditAnchors<AnchorData_Lines, PolylinePoints> {
public:
    static constexpr int templateId = 5082;

    DlgEditAnimationLines(QWidget* parent, Owner& owner);

protected:
    std::vector<AnchorsGridControl::Column> columns() const override;
    QStringList cells(const AnchorData_Lines& anchor) const override;
    bool editAnchor(AnchorData_Lines& anchor) override;
    bool addOffset(const std::vector<AnchorData_Lines*>& anchors) override;
    int headerLines() const override { return 3; }
};
