// A tab control: its children are its pages, in the order its caption names them, and it keeps
// the number of the page shown, counted from 1 (0: none). Only the shown page's items are
// visible.
#pragma once

#include "KorvantCore/userdialogs/DialogItem.h"

class DlgItemTab : public DialogItem {
public:
    DlgItemTab(NwDialog& dialog, const DialogItemRecord& record);

    std::int32_t currentPage() const { return currentPage_; }
    bool accepts(std::uint8_t type) const override;
    // The shown page's name.
    std::optional<std::string> value() const override;
    std::optional<bool> setCaption(const std::u16string& caption) override;
    // Row i names page i: missing pages are made; pages beyond the list stay. False for an
    // empty list.
    std::optional<bool> setEntries(const std::vector<std::string>& rows) override;
    std::optional<bool> setIndex(std::int32_t index) override;
    std::optional<std::int32_t> index() const override;

    void showValue(UserDialogView& view) override;
    void storeControlValue(const UserDialogView& view) override;
    std::int32_t defaultWidth(const UserDialogLayout& layout,
                              std::int32_t captionWidth) const override;
    std::int32_t defaultHeight(const UserDialogLayout& layout) const override;
    // A new window starts on the first page.
    void startOnFirstPage() { currentPage_ = 0; }

protected:
    DlgItemTab(NwDialog& dialog, const DlgItemTab& from, int mode);
    std::unique_ptr<DialogItem> makeCopy(NwDialog& dialog, int mode) const override;
    void writeTypeData(ObjFileWriter& writer) const override;

private:
    std::int32_t pageCount() const { return static_cast<std::int32_t>(children()->size()); }
    // Selects the stored page; the first when the control has no such page.
    bool showSelection(UserDialogView& view);

    std::int32_t currentPage_;
};
