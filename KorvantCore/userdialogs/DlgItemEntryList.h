// A drop-down list or a list box: its caption holds the entries, each ended by the separator,
// and it keeps the number of the selected entry, counted from 1.
#pragma once

#include "KorvantCore/userdialogs/DialogItem.h"

class DlgItemEntryList : public DialogItem {
public:
    DlgItemEntryList(NwDialog& dialog, const DialogItemRecord& record);

    std::int32_t selectedIndex() const { return selectedIndex_; }

    // The selected entry's text; empty without one.
    std::optional<std::string> value() const override;
    // The entries are the list; an own caption is not offered.
    std::optional<bool> setCaption(const std::u16string& caption) override;
    std::optional<bool> setEntries(const std::vector<std::string>& rows) override;
    // False below 1; beyond the last entry the first is selected.
    std::optional<bool> setIndex(std::int32_t index) override;
    std::optional<std::int32_t> index() const override;

    void showValue(UserDialogView& view) override;
    void storeControlValue(const UserDialogView& view) override;
    std::int32_t defaultHeight(const UserDialogLayout& layout) const override;

protected:
    DlgItemEntryList(NwDialog& dialog, const DlgItemEntryList& from, int mode);
    std::unique_ptr<DialogItem> makeCopy(NwDialog& dialog, int mode) const override;
    void writeTypeData(ObjFileWriter& writer) const override;

private:
    // Selects the stored entry in the control; the first when the control has no such entry.
    void showSelection(UserDialogView& view);

    std::int32_t selectedIndex_;
};
