/*
 * Manages tab pages as child items and keeps the number of the current one. The control's entries
 * are the children's captions in child order, so a position in the control is also a position in
 * the child list. Changes to pages or selection are stored first and then shown if the dialog is
 * open. The stored number counts from 1, and 0 stands for a page out of range, which index() and
 * showSelection treat as the first.
 */
#include "KorvantCore/userdialogs/DlgItemTab.h"

#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/userdialogs/DialogItemRecord.h"
#include "KorvantCore/userdialogs/DialogItemTypes.h"
#include "KorvantCore/userdialogs/NwDialog.h"
#include "KorvantCore/userdialogs/UserDialogLayout.h"
#include "KorvantCore/userdialogs/UserDialogView.h"

#include <algorithm>

DlgItemTab::DlgItemTab(NwDialog& dialog, const DialogItemRecord& record)
    : DialogItem(
          dialog,
          [&] {
              // A tab control is always sensitive.
              DialogItemRecord sensitive = record;
              // The base constructor needs the changed record before this class's body runs, and
              // the given one is const, so a copy is altered.
              sensitive.sensitive = true;
              return sensitive;
          }(),
          true),
      currentPage_(record.selection) {}

DlgItemTab::DlgItemTab(NwDialog& dialog, const DlgItemTab& from, int mode)
    : DialogItem(dialog, from, mode), currentPage_(from.currentPage_) {}

std::unique_ptr<DialogItem> DlgItemTab::makeCopy(NwDialog& dialog, int mode) const {
    return std::unique_ptr<DialogItem>(new DlgItemTab(dialog, *this, mode));
}

bool DlgItemTab::accepts(std::uint8_t type) const {
    return type == typeTabPage;
}

std::optional<std::string> DlgItemTab::value() const {
    // Without pages an open control gives 0 - 1 = -1 and a closed one gives 0; the range check
    // turns both into empty text. The result is the page's name, not its caption.
    const std::int32_t page = openView() ? *index() - 1 : std::max(currentPage_ - 1, 0);
    if (page < 0 || page >= pageCount())
        return std::string();
    return (*children())[page]->name();
}

std::optional<bool> DlgItemTab::setCaption(const std::u16string&) {
    return std::nullopt;
}

std::optional<bool> DlgItemTab::setEntries(const std::vector<std::string>& rows) {
    if (rows.empty())
        return false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows beyond the present pages create new ones, named after the row and placed under this
        // item's path. With two pages and three rows, the first two get new captions but keep
        // their names, and the third is made. Pages beyond the last row are not removed.
        if (static_cast<std::int32_t>(i) >= pageCount()) {
            DialogItemRecord page;
            page.type = typeTabPage;
            page.name = rows[i];
            page.path = fullPath();
            page.caption = DialogItemTypes::wide(rows[i]);
            children()->push_back(DialogItem::make(dialog(), page));
        }
        (*children())[i]->setCaption(DialogItemTypes::wide(rows[i]));
    }
    const std::int32_t at = *index();
    currentPage_ = at > pageCount() ? 0 : at;
    // Checked against the rows as well, since surplus pages still count: with four pages, page 4
    // current and two rows, page 1 becomes current.
    if (static_cast<std::int32_t>(rows.size()) < currentPage_)
        currentPage_ = 1;
    if (UserDialogView* view = openView())
        showValue(*view);
    return true;
}

std::optional<bool> DlgItemTab::setIndex(std::int32_t index) {
    if (index < 1)
        return false;
    // With three pages, index 7 is stored as 0 and still returns true; the first page is then
    // shown.
    currentPage_ = index > pageCount() ? 0 : index;
    // The control's selection is set before the dialog shows the page, because index() reads it
    // from the open control.
    if (UserDialogView* view = openView(); view && showSelection(*view))
        dialog().showCurrentPage(*this);
    return true;
}

std::optional<std::int32_t> DlgItemTab::index() const {
    if (pageCount() == 0)
        return 0;
    if (const UserDialogView* view = openView())
        return std::max(view->selection(controlId()) + 1, 1);
    return std::max(currentPage_, 1);
}

void DlgItemTab::showValue(UserDialogView& view) {
    std::vector<std::u16string> names;
    for (const auto& page : *children())
        names.push_back(page->caption());
    view.setEntries(controlId(), names);
    showSelection(view);
}

bool DlgItemTab::showSelection(UserDialogView& view) {
    if (view.setSelection(controlId(), std::max(currentPage_ - 1, 0)))
        return true;
    // The control refused the position, so the first page becomes current, or none when there are
    // no pages.
    currentPage_ = pageCount() > 0 ? 1 : 0;
    if (currentPage_)
        view.setSelection(controlId(), 0);
    return true;
}

void DlgItemTab::storeControlValue(const UserDialogView& view) {
    const std::int32_t page = view.selection(controlId()) + 1;
    // A position without a matching child, including no selection at all, is stored as 0.
    currentPage_ = page >= 1 && page <= pageCount() ? page : 0;
}

std::int32_t DlgItemTab::defaultWidth(const UserDialogLayout& layout, std::int32_t) const {
    return layout.defaultWidth * 3;
}

std::int32_t DlgItemTab::defaultHeight(const UserDialogLayout& layout) const {
    return static_cast<std::int32_t>(layout.rowHeight * 10);
}

void DlgItemTab::writeTypeData(ObjFileWriter& writer) const {
    writer.writeKeyword("ValueInt");
    writer.writeSpacedInt(currentPage_);
}
