/*
 * Fits the shared anchor grid dialog to bare points in space. Columns and cell texts both come
 * from the grid's own point helpers, so they stay matched, and edits go to common functions.
 */
#include "Korvant3D/dialogs/DlgEditCrossingPoints.h"

#include "Korvant3D/dialogs/AnchorDialogs.h"
#include "Korvant3D/dialogs/AnchorEditorLayouts.h"

DlgEditCrossingPoints::DlgEditCrossingPoints(QWidget* parent, Owner& owner)
    : DlgEditAnchors(templateId, QStringLiteral("Crossing Points"), parent, owner, false) {
    registerAnchorEditorLayout(templateId);
}

// The base applies first; refreshing earlier would show the rows as they were before the write.
void DlgEditCrossingPoints::OnApplyButton() {
    DlgBase::OnApplyButton();
    refreshGrid();
}

std::vector<AnchorsGridControl::Column> DlgEditCrossingPoints::columns() const {
    return AnchorsGridControl::pointColumns();
}

QStringList DlgEditCrossingPoints::cells(const AnchorData_Coordinate& anchor) const {
    return AnchorsGridControl::pointCells(anchor.position());
}

bool DlgEditCrossingPoints::editAnchor(AnchorData_Coordinate& anchor) {
    return editCoordinateAnchor(this, anchor);
}

bool DlgEditCrossingPoints::addOffset(const std::vector<AnchorData_Coordinate*>& anchors) {
    return addOffsetToCoordinateAnchors(this, anchors);
}
