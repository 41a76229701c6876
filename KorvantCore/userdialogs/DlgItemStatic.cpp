/*
 * Gives static texts and push buttons their default sizes: a text is as wide as its caption, a
 * button takes the layout's standard size, or one computed from the layout units when that size is
 * not positive.
 */
#include "KorvantCore/userdialogs/DlgItemStatic.h"

#include "KorvantCore/userdialogs/UserDialogLayout.h"

DlgItemStatic::DlgItemStatic(NwDialog& dialog, const DialogItemRecord& record)
    : DialogItem(dialog, record, false) {}

DlgItemStatic::DlgItemStatic(NwDialog& dialog, const DlgItemStatic& from, int mode)
    : DialogItem(dialog, from, mode) {}

std::unique_ptr<DialogItem> DlgItemStatic::makeCopy(NwDialog& dialog, int mode) const {
    return std::unique_ptr<DialogItem>(new DlgItemStatic(dialog, *this, mode));
}

std::int32_t DlgItemStatic::defaultWidth(const UserDialogLayout& layout,
                                         std::int32_t captionWidth) const {
    if (type() == typeStatic)
        return captionWidth;
    // Adding 0.5 before the cast rounds to the nearest pixel: unitX 1.75 gives 87.5, then 88.
    return layout.standardButton.width > 0 ? layout.standardButton.width
                                           : static_cast<std::int32_t>(layout.unitX * 50 + 0.5);
}

std::int32_t DlgItemStatic::defaultHeight(const UserDialogLayout& layout) const {
    if (type() == typeStatic)
        return layout.defaultHeight;
    return layout.standardButton.height > 0 ? layout.standardButton.height
                                            : static_cast<std::int32_t>(layout.unitY * 14 + 0.5);
}
