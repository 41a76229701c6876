// A static text or a push button: a caption and, for a button, a callback argument sent when
// it is clicked; neither holds a value.
#pragma once

#include "KorvantCore/userdialogs/DialogItem.h"

class DlgItemStatic : public DialogItem {
public:
    DlgItemStatic(NwDialog& dialog, const DialogItemRecord& record);

    std::int32_t defaultWidth(const UserDialogLayout& layout,
                              std::int32_t captionWidth) const override;
    std::int32_t defaultHeight(const UserDialogLayout& layout) const override;

protected:
    DlgItemStatic(NwDialog& dialog, const DlgItemStatic& from, int mode);
    std::unique_ptr<DialogItem> makeCopy(NwDialog& dialog, int mode) const override;
};
