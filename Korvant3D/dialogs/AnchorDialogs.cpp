/*
 * Runs the anchor dialogs for four kinds of anchor through two templates, one for editing a single
 * anchor and one for adding a common offset to several. The exported functions just choose the
 * dialog class or the rotation flag. Anchors are changed in place and the dialogs live no longer
 * than the call.
 */
#include "Korvant3D/dialogs/AnchorDialogs.h"

#include "Korvant3D/animation/AnchorBaseData.h"
#include "Korvant3D/dialogs/DlgEditCoordinate.h"
#include "Korvant3D/dialogs/DlgEditLinesAnchor.h"
#include "Korvant3D/dialogs/DlgEditPathAddOffset.h"
#include "Korvant3D/dialogs/DlgEditProfileAnchor.h"
#include "Korvant3D/dialogs/DlgEditSplineAnchor.h"

#include <QDialog>

#include <type_traits>

namespace {

// The result of DoModal is ignored on purpose: the dialog itself reports whether the anchor
// changed.
template <class Dialog, class Kind> bool runAnchorDialog(QWidget* parent, Kind& anchor) {
    Dialog dialog(parent, anchor);
    dialog.DoModal();
    return dialog.anchorChanged();
}

template <class Kind>
bool runAddOffset(QWidget* parent, const std::vector<Kind*>& anchors, bool withRotation) {
    // The flag reaches the dialog alone; whether the angle is applied depends on the anchor type
    // below.
    DlgEditPathAddOffset dialog(parent, withRotation);
    if (dialog.DoModal() != QDialog::Accepted)
        return false;
    const DCoordinate3d& offset = dialog.offset();
    for (Kind* anchor : anchors) {
        // A profile lies in its plane whatever the offset says.
        const double z = std::is_same_v<Kind, AnchorData_Profile> ? 0 : anchor->z + offset.z;
        // An offset of (0.5, 0, 1) takes an anchor at (1, 2, 3) to (1.5, 2, 4), or a profile
        // anchor to (1.5, 2, 0). A pointer listed twice would be moved twice.
        anchor->setPosition({anchor->x + offset.x, anchor->y + offset.y, z});
        if constexpr (std::is_same_v<Kind, AnchorData_Lines>)
            anchor->rotationAngle += dialog.angle();
    }
    return true;
}

} // namespace

bool editLinesAnchor(QWidget* parent, AnchorData_Lines& anchor) {
    return runAnchorDialog<DlgEditLinesAnchor>(parent, anchor);
}

bool editSplineAnchor(QWidget* parent, AnchorData_Spline& anchor) {
    return runAnchorDialog<DlgEditSplineAnchor>(parent, anchor);
}

bool editCoordinateAnchor(QWidget* parent, AnchorData_Coordinate& anchor) {
    return runAnchorDialog<DlgEditCoordinate>(parent, anchor);
}

bool editProfileAnchor(QWidget* parent, AnchorData_Profile& anchor) {
    return runAnchorDialog<DlgEditProfileAnchor>(parent, anchor);
}

bool addOffsetToLinesAnchors(QWidget* parent, const std::vector<AnchorData_Lines*>& anchors) {
    // Passes true because lines anchors are the kind whose rotationAngle runAddOffset changes.
    return runAddOffset(parent, anchors, true);
}

bool addOffsetToSplineAnchors(QWidget* parent, const std::vector<AnchorData_Spline*>& anchors) {
    return runAddOffset(parent, anchors, false);
}

bool addOffsetToCoordinateAnchors(QWidget* parent,
                                  const std::vector<AnchorData_Coordinate*>& anchors) {
    return runAddOffset(parent, anchors, false);
}

bool addOffsetToProfileAnchors(QWidget* parent, const std::vector<AnchorData_Profile*>& anchors) {
    return runAddOffset(parent, anchors, false);
}
