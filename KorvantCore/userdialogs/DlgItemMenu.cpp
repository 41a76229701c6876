/*
 * Holds a menu and its entries as a tree: a menu accepts just further menus as children, and its
 * default size is zero in both directions, so it adds nothing to the layout.
 */
#include "KorvantCore/userdialogs/DlgItemMenu.h"

DlgItemMenu::DlgItemMenu(NwDialog& dialog, const DialogItemRecord& record)
    : DialogItem(dialog, record, true) {}

DlgItemMenu::DlgItemMenu(NwDialog& dialog, const DlgItemMenu& from, int mode)
    : DialogItem(dialog, from, mode) {}

std::unique_ptr<DialogItem> DlgItemMenu::makeCopy(NwDialog& dialog, int mode) const {
    return std::unique_ptr<DialogItem>(new DlgItemMenu(dialog, *this, mode));
}

bool DlgItemMenu::accepts(std::uint8_t type) const {
    return type == typeMenu;
}

std::int32_t DlgItemMenu::defaultWidth(const UserDialogLayout&, std::int32_t) const {
    return 0;
}

std::int32_t DlgItemMenu::defaultHeight(const UserDialogLayout&) const {
    return 0;
}
