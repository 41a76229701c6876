/*
 * Supplies the grid columns, cell texts and anchor editing for a list of profile points, while the
 * DlgEditAnchors base class runs the list itself.
 */
#include "Korvant3D/dialogs/DlgEditProfile.h"

#include "Korvant3D/dialogs/AnchorDialogs.h"
#include "Korvant3D/dialogs/AnchorEditorLayouts.h"

DlgEditProfile::DlgEditProfile(QWidget* parent, Owner& owner)
    : DlgEditAnchors(templateId, QStringLiteral("Profile Anchor Points"), parent, owner, false) {
    registerAnchorEditorLayout(templateId);
}

std::vector<AnchorsGridControl::Column> DlgEditProfile::columns() const {
    using Grid = AnchorsGridControl;
    return {{Grid::titleWithUnit(5875), 40}, {Grid::titleWithUnit(5876), 40}};
}

// Must return as many texts as columns() has entries, in the same order: x, then y. The profile is
// flat, so there is no z.
QStringList DlgEditProfile::cells(const AnchorData_Profile& anchor) const {
    using Grid = AnchorsGridControl;
    return {Grid::lengthText(anchor.x), Grid::lengthText(anchor.y)};
}

bool DlgEditProfile::editAnchor(AnchorData_Profile& anchor) {
    return editProfileAnchor(this, anchor);
}

bool DlgEditProfile::addOffset(const std::vector<AnchorData_Profile*>& anchors) {
    return addOffsetToProfileAnchors(this, anchors);
}
