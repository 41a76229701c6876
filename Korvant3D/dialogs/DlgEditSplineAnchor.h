// "Edit Anchor Point" on an anchor of a spline animation path and the segment it starts.
#pragma once

#include "Korvant3D/animation/AnchorBaseData.h"
#include "Korvant3D/dialogs/DlgEditAnchorKind.h"

class KORVANT_3D_API DlgEditSplineAnchor : public DlgEditAnchorKind<AnchorData_Spline> {
public:
    static constexpr int templateId = 5085;

    DlgEditSplineAnchor(QWidget* parent, AnchorData_Spline& anchor)
        : DlgEditAnchorKind(templateId, parent, true, false, anchor) {}
};
