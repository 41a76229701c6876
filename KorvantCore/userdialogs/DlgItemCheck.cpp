#include "KorvantCore/userdialogs/DlgItemCheck.h"

#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/userdialogs/DialogItemRecord.h"
#include "KorvantCore/userdialogs/UserDialogLayout.h"
#include "KorvantCore/userdialogs/UserDialogView.h"

DlgItemCheck::DlgItemCheck(NwDialog& dialog, const DialogItemRecord& record)
    : DialogItem(dialog, record, false), checked_(record.checked) {}

DlgItemCheck::DlgItemCheck(NwDialog& dialog, const DlgItemCheck& from, int mode)
    : DialogItem(dialog, from, mode), checked_(from.checked_) {}

std::unique_ptr<DialogItem> DlgItemCheck::makeCopy(NwDialog& dialog, int mode) const {
    return std::unique_ptr<DialogItem>(new DlgItemCheck(dialog, *this, mode));
}

std::optional<std::string> DlgItemCheck::value() const {
    return std::string(*check() ? "true" : "false");
}

std::optional<bool> DlgItemCheck::setCheck(bool checked) {
    showState(checked);
    return true;
}

std::optional<bool> DlgItemCheck::check() const {
    if (const UserDialogView* view = openView())
        return view->checked(controlId());
    return checked_;
}

void DlgItemCheck::showState(bool checked) {
    checked_ = checked;
    if (UserDialogView* view = openView()) {
        view->setChecked(controlId(), checked_);
        shownChecked_ = checked_;
    }
}

void DlgItemCheck::showValue(UserDialogView& view) {
    view.setChecked(controlId(), checked_);
    shownChecked_ = checked_;
}

void DlgItemCheck::storeControlValue(const UserDialogView& view) {
    checked_ = view.checked(controlId());
}

bool DlgItemCheck::actionChangesValue(UserDialogView& view) {
    const bool now = view.checked(controlId());
    if (now == shownChecked_)
        return false;
    shownChecked_ = now;
    return true;
}

std::int32_t DlgItemCheck::defaultWidth(const UserDialogLayout& layout,
                                        std::int32_t captionWidth) const {
    return captionWidth + 2 * static_cast<std::int32_t>(layout.marginX);
}

void DlgItemCheck::writeTypeData(ObjFileWriter& writer) const {
    writer.writeKeyword("ValueActive");
    writer.writeBool(checked_);
}
