// A radio button: a check state within its group, the radio buttons of the same group number
// in the same list. Checking one unchecks the others; a group shown without a checked button
// checks its first.
#pragma once

#include "KorvantCore/userdialogs/DlgItemCheck.h"

#include <vector>

class KORVANT_CORE_API DlgItemRadio : public DlgItemCheck {
public:
    DlgItemRadio(NwDialog& dialog, const DialogItemRecord& record);

    std::int32_t groupId() const { return groupId_; }
    // "True" or "False".
    std::optional<std::string> value() const override;
    std::optional<bool> setCheck(bool checked) override;
    std::optional<bool> setGroupId(std::int32_t groupId) override;

    void showValue(UserDialogView& view) override;
    bool actionChangesValue(UserDialogView& view) override;
    bool updateFromOrigin() override;

protected:
    DlgItemRadio(NwDialog& dialog, const DlgItemRadio& from, int mode);
    std::unique_ptr<DialogItem> makeCopy(NwDialog& dialog, int mode) const override;
    void writeTypeData(ObjFileWriter& writer) const override;

private:
    // The other radio buttons of the group, in list order, this one included.
    std::vector<DlgItemRadio*> group() const;
    void applyGroupRule();

    std::int32_t groupId_;
};
