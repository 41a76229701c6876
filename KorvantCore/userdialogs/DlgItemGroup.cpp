/*
 * Lets a container take children by a type mask and gives it its default size. A group box handles
 * its caption like other items, while a tab page stores it and has the parent tab control show all
 * its entries again.
 */
#include "KorvantCore/userdialogs/DlgItemGroup.h"

#include "KorvantCore/userdialogs/DialogItemTypes.h"
#include "KorvantCore/userdialogs/NwDialog.h"
#include "KorvantCore/userdialogs/UserDialogLayout.h"
#include "KorvantCore/userdialogs/UserDialogView.h"

DlgItemGroup::DlgItemGroup(NwDialog& dialog, const DialogItemRecord& record)
    : DialogItem(dialog, record, true) {}

DlgItemGroup::DlgItemGroup(NwDialog& dialog, const DlgItemGroup& from, int mode)
    : DialogItem(dialog, from, mode) {}

std::unique_ptr<DialogItem> DlgItemGroup::makeCopy(NwDialog& dialog, int mode) const {
    return std::unique_ptr<DialogItem>(new DlgItemGroup(dialog, *this, mode));
}

bool DlgItemGroup::accepts(std::uint8_t type) const {
    // The mask has one bit per item type: type 3 is accepted when bit 3, value 8, is set.
    return (DialogItemTypes::of(this->type())->takes >> type) & 1;
}

std::optional<bool> DlgItemGroup::setCaption(const std::u16string& caption) {
    if (type() != typeTabPage)
        return DialogItem::setCaption(caption);
    // Compared before the store below overwrites the old caption; an unchanged caption causes no
    // redraw.
    const bool changed = caption != this->caption();
    setCaptionOnly(caption);
    DialogItem* tab = dialog().parentOf(*this);
    if (changed && tab && tab->controlId() && dialog().view())
        tab->showValue(*dialog().view());
    return true;
}

std::int32_t DlgItemGroup::defaultWidth(const UserDialogLayout& layout, std::int32_t) const {
    return type() == typeTabPage ? layout.defaultWidth * 3 : layout.defaultWidth;
}

std::int32_t DlgItemGroup::defaultHeight(const UserDialogLayout& layout) const {
    return static_cast<std::int32_t>(layout.rowHeight * (type() == typeTabPage ? 10 : 5));
}
