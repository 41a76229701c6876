// A group box or a tab page: a container whose children are placed relative to it. A tab page
// has no control of its own: it is an entry of its tab control, whose caption it names.
#pragma once

#include "KorvantCore/userdialogs/DialogItem.h"

class DlgItemGroup : public DialogItem {
public:
    DlgItemGroup(NwDialog& dialog, const DialogItemRecord& record);

    bool accepts(std::uint8_t type) const override;
    // A tab page's caption is its tab control's entry.
    std::optional<bool> setCaption(const std::u16string& caption) override;
    std::int32_t defaultWidth(const UserDialogLayout& layout,
                              std::int32_t captionWidth) const override;
    std::int32_t defaultHeight(const UserDialogLayout& layout) const override;

protected:
    DlgItemGroup(NwDialog& dialog, const DlgItemGroup& from, int mode);
    std::unique_ptr<DialogItem> makeCopy(NwDialog& dialog, int mode) const override;
};
