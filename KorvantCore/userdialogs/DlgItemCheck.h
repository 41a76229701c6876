// A check box: checked or not. It remembers the state it last showed, so that a click sends
// its callback argument only when the state changed.
#pragma once

#include "KorvantCore/userdialogs/DialogItem.h"

class KORVANT_CORE_API DlgItemCheck : public DialogItem {
public:
    DlgItemCheck(NwDialog& dialog, const DialogItemRecord& record);

    bool checked() const { return checked_; }
    // "true" or "false".
    std::optional<std::string> value() const override;
    std::optional<bool> setCheck(bool checked) override;
    std::optional<bool> check() const override;

    void showValue(UserDialogView& view) override;
    void storeControlValue(const UserDialogView& view) override;
    bool actionChangesValue(UserDialogView& view) override;
    std::int32_t defaultWidth(const UserDialogLayout& layout,
                              std::int32_t captionWidth) const override;

protected:
    DlgItemCheck(NwDialog& dialog, const DlgItemCheck& from, int mode);
    std::unique_ptr<DialogItem> makeCopy(NwDialog& dialog, int mode) const override;
    void writeTypeData(ObjFileWriter& writer) const override;
    // Stores the state and shows it in an open control.
    void showState(bool checked);
    void setShownChecked(bool checked) { shownChecked_ = checked; }

private:
    bool checked_;
    bool shownChecked_ = false;
};
