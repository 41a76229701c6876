// The points of an extrusion profile in its plane, kept closed: the last point is always a copy of
// the first.
#pragma once

#include "Korvant3D/dialogs/DlgEditAnchors.h"

class KORVANT_3D_API DlgEditProfile
    : public DlgEditAnchors<AnchorData_Profile, std::vector<DCoordinate3d>> {
public:
    static constexpr int templateId = 5081;

    DlgEditProfile(QWidget* parent, Owner& owner);

protected:
    std::vector<AnchorsGridControl::Column> columns() const override;
    QStringList cells(const AnchorData_Profile& anchor) const override;
    bool editAnchor(AnchorData_Profile& anchor) override;
    bool addOffset(const std::vector<AnchorData_Profile*>& anchors) override;
};
