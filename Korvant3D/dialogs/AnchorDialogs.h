// What the path and profile editors call for one anchor and for their selected anchors: each
// runs its dialog modally on anchors that stay the editor's.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <vector>

class AnchorData_Coordinate;
class AnchorData_Lines;
class AnchorData_Profile;
class AnchorData_Spline;
class QWidget;

// Whether the anchor changed, whichever button ended the dialog.
KORVANT_3D_API bool editLinesAnchor(QWidget* parent, AnchorData_Lines& anchor);
KORVANT_3D_API bool editSplineAnchor(QWidget* parent, AnchorData_Spline& anchor);
KORVANT_3D_API bool editCoordinateAnchor(QWidget* parent, AnchorData_Coordinate& anchor);
KORVANT_3D_API bool editProfileAnchor(QWidget* parent, AnchorData_Profile& anchor);

// On OK each anchor moves by the offset (lines anchors also turn by the angle) and the answer is
// true, for no anchors too; otherwise nothing changes and the answer is false.
KORVANT_3D_API bool addOffsetToLinesAnchors(QWidget* parent,
                                            const std::vector<AnchorData_Lines*>& anchors);
KORVANT_3D_API bool addOffsetToSplineAnchors(QWidget* parent,
                                             const std::vector<AnchorData_Spline*>& anchors);
KORVANT_3D_API bool
addOffsetToCoordinateAnchors(QWidget* parent, const std::vector<AnchorData_Coordinate*>& anchors);
KORVANT_3D_API bool addOffsetToProfileAnchors(QWidget* parent,
                                              const std::vector<AnchorData_Profile*>& anchors);
