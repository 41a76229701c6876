// An edit box: its caption is the text; the edit type chooses the characters it takes and
// masking hides them. It remembers the text it last showed, so that leaving the box sends its
// callback argument only when the text changed.
#pragma once

#include "KorvantCore/userdialogs/DialogItem.h"

class KORVANT_CORE_API DlgItemEdit : public DialogItem {
public:
    static constexpr std::int32_t lastEditType = 14;

    DlgItemEdit(NwDialog& dialog, const DialogItemRecord& record);

    // The edit type of a name, letter case aside, from 1 to 13; 0 for none.
    static std::int32_t editTypeByName(const char* name);
    // The name of edit type 1 to 13; null for another.
    static const char* editTypeName(std::int32_t editType);

    std::optional<std::string> value() const override;
    std::optional<bool> setCaption(const std::u16string& caption) override;
    // False for the type it has or one outside 1 to 14.
    std::optional<bool> setEditType(std::int32_t editType) override;
    std::optional<std::int32_t> editType() const override { return editType_; }
    std::optional<bool> setMasking(bool masking) override;
    std::optional<bool> masking() const override { return masking_; }

    void showValue(UserDialogView& view) override;
    void storeControlValue(const UserDialogView& view) override;
    bool actionChangesValue(UserDialogView& view) override;
    bool updateFromOrigin() override;

protected:
    DlgItemEdit(NwDialog& dialog, const DlgItemEdit& from, int mode);
    std::unique_ptr<DialogItem> makeCopy(NwDialog& dialog, int mode) const override;
    void writeTypeData(ObjFileWriter& writer) const override;

private:
    std::u16string shownText_;
    std::int32_t editType_;
    bool masking_;
};
