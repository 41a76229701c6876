/*
 * Shows a model table as rows and tracks which row is selected. Only the path to the table is
 * kept: table() resolves it on each call, so no table pointer is held between calls. showValue
 * copies headings and cells as text into the view and then restores the selection. While the
 * control is open its selection answers index(); otherwise the stored row does, which
 * storeControlValue refreshes from the control.
 */
#include "KorvantCore/userdialogs/DlgItemListCtrl.h"

#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/userdialogs/DialogItemRecord.h"
#include "KorvantCore/userdialogs/DialogItemTypes.h"
#include "KorvantCore/userdialogs/NwDialog.h"
#include "KorvantCore/userdialogs/UserDialogLayout.h"
#include "KorvantCore/userdialogs/UserDialogView.h"

#include <algorithm>

namespace {

// Text of a cell as displayed: a void cell gives empty text, other kinds are printed. Row 0 holds
// the column headings.
std::u16string cellText(const Table& table, std::int32_t column, std::int32_t row) {
    TransientObject cell;
    table.getCell(column, row, cell);
    std::string text;
    if (cell.getKind() != TransientObject::kindVoid)
        cell.printOn(text);
    return DialogItemTypes::wide(text);
}

} // namespace

DlgItemListCtrl::DlgItemListCtrl(NwDialog& dialog, const DialogItemRecord& record)
    : DialogItem(dialog, record, false), tablePath_(record.tablePath),
      selectedRow_(record.selection) {}

DlgItemListCtrl::DlgItemListCtrl(NwDialog& dialog, const DlgItemListCtrl& from, int mode)
    : DialogItem(dialog, from, mode), tablePath_(from.tablePath_), selectedRow_(from.selectedRow_) {
}

std::unique_ptr<DialogItem> DlgItemListCtrl::makeCopy(NwDialog& dialog, int mode) const {
    return std::unique_ptr<DialogItem>(new DlgItemListCtrl(dialog, *this, mode));
}

void DlgItemListCtrl::setTable(const TransientObject& value) {
    if (value.getKind() == TransientObject::kindString ||
        value.getKind() == TransientObject::kindObject ||
        value.getKind() == TransientObject::kindPathVar)
        tablePath_.assignValue(value);
    else
        tablePath_.clear();
    if (UserDialogView* view = openView())
        showValue(*view);
}

Table* DlgItemListCtrl::table() const {
    // The path is resolved from the dialog's frame or folder, so the same relative path can name
    // different tables in different dialogs.
    NwObj* named = tablePath_.resolveObject(dialog().getFrameOrFolder());
    if (!named)
        return nullptr;
    TransientObject object;
    object.setObject(named);
    return object.getTable();
}

std::optional<std::string> DlgItemListCtrl::value() const {
    const Table* shown = table();
    const std::int32_t row = *index();
    if (!shown || row < 1)
        return std::string();
    TransientObject cell;
    shown->getCell(1, row, cell);
    // Only a string cell supplies a value; a number in the first column is displayed but gives
    // empty text here.
    const char* text = cell.getKind() == TransientObject::kindString ? cell.getString() : nullptr;
    return std::string(text ? text : "");
}

std::optional<bool> DlgItemListCtrl::setIndex(std::int32_t index) {
    const Table* shown = table();
    if (index < 1 || !shown)
        return false;
    // With four used rows, index 3 is kept and index 9 becomes 1. A table without used rows also
    // stores 1.
    selectedRow_ = index <= shown->lastUsedRow() ? index : 1;
    if (UserDialogView* view = openView())
        showSelection(*view);
    return true;
}

std::optional<std::int32_t> DlgItemListCtrl::index() const {
    // Not raised to 1: a control without a selection, -1, gives 0, for which value() returns empty
    // text.
    if (const UserDialogView* view = openView())
        return view->selection(controlId()) + 1;
    return selectedRow_;
}

void DlgItemListCtrl::showValue(UserDialogView& view) {
    std::vector<std::u16string> headings;
    std::vector<std::vector<std::u16string>> rows;
    // Without a table both lists stay empty, and passing them on still replaces what the control
    // showed before.
    if (const Table* shown = table()) {
        const std::int32_t columns = shown->lastUsedColumn();
        for (std::int32_t column = 1; column <= columns; ++column)
            headings.push_back(cellText(*shown, column, 0));
        for (std::int32_t row = 1; row <= shown->lastUsedRow(); ++row) {
            std::vector<std::u16string>& cells = rows.emplace_back();
            // Each row gets as many cells as there are headings, so the cells line up with their
            // columns.
            for (std::int32_t column = 1; column <= columns; ++column)
                cells.push_back(cellText(*shown, column, row));
        }
    }
    view.setRows(controlId(), headings, rows);
    showSelection(view);
}

void DlgItemListCtrl::showSelection(UserDialogView& view) {
    // Rows count from 1 here and from 0 in the control: row 3 selects position 2, and a stored 0
    // selects the first row.
    view.setSelection(controlId(), std::max(selectedRow_ - 1, 0));
}

void DlgItemListCtrl::storeControlValue(const UserDialogView& view) {
    selectedRow_ = view.selection(controlId()) + 1;
}

bool DlgItemListCtrl::updateFromOrigin() {
    // Only the path follows the origin; the selected row stays this item's own.
    if (const auto* from = dynamic_cast<const DlgItemListCtrl*>(origin()))
        tablePath_ = from->tablePath_;
    return DialogItem::updateFromOrigin();
}

std::int32_t DlgItemListCtrl::defaultHeight(const UserDialogLayout& layout) const {
    return static_cast<std::int32_t>(layout.rowHeight * 5);
}

void DlgItemListCtrl::writeTypeData(ObjFileWriter& writer) const {
    // A void path is left out entirely, while the row number is written in either case.
    if (!tablePath_.isVoid()) {
        writer.writeKeyword("ValuePath");
        PathVar::writeTo(&tablePath_, writer);
    }
    writer.writeKeyword("ValueInt");
    writer.writeSpacedInt(selectedRow_);
}
