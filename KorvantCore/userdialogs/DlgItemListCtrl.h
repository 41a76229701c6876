// A list view: the rows of a table of the model, named by a path, with its column headings;
// it keeps the number of the selected row, counted from 1.
#pragma once

#include "KorvantCore/userdialogs/DialogItem.h"
#include "KorvantCore/util/PathVar.h"

class Table;
class TransientObject;

class KORVANT_CORE_API DlgItemListCtrl : public DialogItem {
public:
    DlgItemListCtrl(NwDialog& dialog, const DialogItemRecord& record);

    const PathVar& tablePath() const { return tablePath_; }
    // A text is parsed as a path, an object or the object a path value names is linked; any
    // other value leaves no table. The display follows.
    void setTable(const TransientObject& value);
    // The table the path names from the dialog's place, or null.
    Table* table() const;

    // The selected row's text in the first column; empty without a selected row or table.
    std::optional<std::string> value() const override;
    // False below 1 and without a table; beyond the last row the first is selected.
    std::optional<bool> setIndex(std::int32_t index) override;
    std::optional<std::int32_t> index() const override;

    void showValue(UserDialogView& view) override;
    void storeControlValue(const UserDialogView& view) override;
    bool updateFromOrigin() override;
    std::int32_t defaultHeight(const UserDialogLayout& layout) const override;

protected:
    DlgItemListCtrl(NwDialog& dialog, const DlgItemListCtrl& from, int mode);
    std::unique_ptr<DialogItem> makeCopy(NwDialog& dialog, int mode) const override;
    void writeTypeData(ObjFileWriter& writer) const override;

private:
    void showSelection(UserDialogView& view);

    PathVar tablePath_;
    std::int32_t selectedRow_;
};
