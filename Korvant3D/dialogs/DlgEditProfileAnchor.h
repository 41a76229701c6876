// "Edit Anchor Point" on a point of an extrusion profile, in the plane.
#pragma once

#include "Korvant3D/animation/AnchorBaseData.h"
#include "Korvant3D/dialogs/DlgEditAnchorKind.h"

class KORVANT_3D_API DlgEditProfileAnchor : public DlgEditAnchorKind<AnchorData_Profile> {
public:
    static constexpr int templateId = 5086;

    DlgEditProfileAnchor(QWidget* parent, AnchorData_Profile& anchor)
        : DlgEditAnchorKind(templateId, parent, false, true, anchor) {}
};
