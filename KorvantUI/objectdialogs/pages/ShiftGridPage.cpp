/*
 * Extends the attribute grid page so that finishing an edit in a data column starts the owner's
 * action for it, and so that cells can be marked as faulty. The background colour is the only
 * record of a fault: markFaulty writes it and isFaulty compares it.
 */
#include "KorvantUI/objectdialogs/pages/ShiftGridPage.h"

#include <utility>

ShiftGridPage::ShiftGridPage(int templateId, const char16_t* title, int columns, int inheritAction,
                             std::vector<int> editActions)
    : AttrExplGridPage(templateId, columns, inheritAction), inheritAction_(inheritAction),
      editActions_(std::move(editActions)) {
    setWindowTitle(QString::fromUtf16(title));
}

bool ShiftGridPage::OnInitDialog() {
    if (!AttrExplGridPage::OnInitDialog())
        return false;
    inherit.setVisible(inheritAction_ != 0);
    return true;
}

int ShiftGridPage::OnGridNotify(GridNotification& notification) {
    const int column = notification.col;
    if (notification.hdr.code != GridNotify::EndLabelEdit || column < 1 ||
        column > static_cast<int>(editActions_.size()))
        return 0;
    // Column 1 uses entry 0, and so on; column 0 never gets this far. An entry of 0 starts
    // nothing.
    if (const int action = editActions_[static_cast<std::size_t>(column - 1)])
        invokeOwnerAttribute(this, action, false);
    return 0;
}

// Unmarking sets the inherit colour, not the one the cell had before.
void ShiftGridPage::markFaulty(int row, int column, bool faulty) {
    grid.SetItemBkColour(row, column, faulty ? faultyColour : kGridInheritColour);
    grid.RedrawCell(row, column);
}

bool ShiftGridPage::isFaulty(int row, int column) {
    return grid.GetItemBkColour(row, column) == faultyColour;
}
