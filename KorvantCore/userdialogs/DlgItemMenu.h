// A menu of the dialog window's menu bar, or an entry of the menu around it: its caption is
// the entry's text ("-": a separator), and choosing an entry without a sub-menu sends its
// callback argument.
#pragma once

#include "KorvantCore/userdialogs/DialogItem.h"

class DlgItemMenu : public DialogItem {
public:
    DlgItemMenu(NwDialog& dialog, const DialogItemRecord& record);

    bool accepts(std::uint8_t type) const override;
    // A menu takes no room among the controls.
    std::int32_t defaultWidth(const UserDialogLayout& layout,
                              std::int32_t captionWidth) const override;
    std::int32_t defaultHeight(const UserDialogLayout& layout) const override;

protected:
    DlgItemMenu(NwDialog& dialog, const DlgItemMenu& from, int mode);
    std::unique_ptr<DialogItem> makeCopy(NwDialog& dialog, int mode) const override;
};
