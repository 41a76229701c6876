/*
 * Keeps a list's entries and selection both while the dialog is open and while it is closed. The
 * entries live in the caption as one text, and the selection is a stored number that an open
 * control overrides when index() is asked. Setters change the stored state first and then push it
 * to an open control; storeControlValue brings the control's selection back. The control counts
 * from 0, the stored number from 1.
 */
#include "KorvantCore/userdialogs/DlgItemEntryList.h"

#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/userdialogs/DialogItemRecord.h"
#include "KorvantCore/userdialogs/DialogItemTypes.h"
#include "KorvantCore/userdialogs/UserDialogLayout.h"
#include "KorvantCore/userdialogs/UserDialogView.h"

#include <algorithm>

DlgItemEntryList::DlgItemEntryList(NwDialog& dialog, const DialogItemRecord& record)
    : DialogItem(dialog, record, false), selectedIndex_(record.selection) {}

DlgItemEntryList::DlgItemEntryList(NwDialog& dialog, const DlgItemEntryList& from, int mode)
    : DialogItem(dialog, from, mode), selectedIndex_(from.selectedIndex_) {}

std::unique_ptr<DialogItem> DlgItemEntryList::makeCopy(NwDialog& dialog, int mode) const {
    // The copying constructor is protected, out of reach of std::make_unique, hence the plain new.
    return std::unique_ptr<DialogItem>(new DlgItemEntryList(dialog, *this, mode));
}

std::optional<std::string> DlgItemEntryList::value() const {
    const std::vector<std::u16string> all = entries();
    const std::int32_t at = *index();
    if (all.empty() || at < 1 || at > static_cast<std::int32_t>(all.size()))
        return std::string();
    return DialogItemTypes::utf8(all[at - 1]);
}

std::optional<bool> DlgItemEntryList::setCaption(const std::u16string&) {
    return std::nullopt;
}

std::optional<bool> DlgItemEntryList::setEntries(const std::vector<std::string>& rows) {
    std::u16string caption;
    for (const std::string& row : rows) {
        caption += DialogItemTypes::wide(row);
        caption += entrySeparator;
    }
    // Read before the caption is replaced, since index() depends on the old caption. With entry 3
    // selected, two new rows give 3 > 2 and so entry 1; five new rows keep 3.
    const std::int32_t kept = *index();
    setCaptionOnly(std::move(caption));
    selectedIndex_ = kept > static_cast<std::int32_t>(rows.size()) ? 1 : kept;
    if (UserDialogView* view = openView())
        showValue(*view);
    return true;
}

std::optional<bool> DlgItemEntryList::setIndex(std::int32_t index) {
    if (index < 1)
        return false;
    const auto count = static_cast<std::int32_t>(entries().size());
    selectedIndex_ = index <= count ? index : 1;
    if (UserDialogView* view = openView())
        showSelection(*view);
    return true;
}

std::optional<std::int32_t> DlgItemEntryList::index() const {
    if (caption().empty())
        return 0;
    // A control without a selection reports -1 here as 0 raised to 1, so a list with entries has
    // an index of at least 1.
    if (const UserDialogView* view = openView())
        return std::max(view->selection(controlId()) + 1, 1);
    return std::max(selectedIndex_, 1);
}

void DlgItemEntryList::showValue(UserDialogView& view) {
    // The entries go in first, because the selection is a position among them.
    view.setEntries(controlId(), entries());
    showSelection(view);
}

void DlgItemEntryList::showSelection(UserDialogView& view) {
    if (!view.setSelection(controlId(), std::max(selectedIndex_ - 1, 0))) {
        selectedIndex_ = 1;
        view.setSelection(controlId(), 0);
    }
}

void DlgItemEntryList::storeControlValue(const UserDialogView& view) {
    // May store 0 when nothing is selected; index() and showSelection() both treat that as the
    // first entry.
    selectedIndex_ = view.selection(controlId()) + 1;
}

std::int32_t DlgItemEntryList::defaultHeight(const UserDialogLayout& layout) const {
    if (type() == typeListBox)
        return static_cast<std::int32_t>(layout.rowHeight * 5);
    // A drop-down list's window holds its dropped-down part.
    return static_cast<std::int32_t>(layout.maxY);
}

void DlgItemEntryList::writeTypeData(ObjFileWriter& writer) const {
    writer.writeKeyword("ValueInt");
    writer.writeSpacedInt(selectedIndex_);
}
