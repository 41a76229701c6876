// "Edit Anchor Point" on a robot-arm or crossing point in space.
#pragma once

#include "Korvant3D/animation/AnchorBaseData.h"
#include "Korvant3D/dialogs/DlgEditAnchorKind.h"

class KORVANT_3D_API DlgEditCoordinate : public DlgEditAnchorKind<AnchorData_Coordinate> {
public:
    static constexpr int templateId = 5093;

    DlgEditCoordinate(QWidget* parent, AnchorData_Coordinate& anchor)
        : DlgEditAnchorKind(templateId, parent, false, false, anchor) {}
};
