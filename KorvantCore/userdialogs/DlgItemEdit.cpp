#include "KorvantCore/userdialogs/DlgItemEdit.h"

#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/userdialogs/DialogItemRecord.h"
#include "KorvantCore/userdialogs/DialogItemTypes.h"
#include "KorvantCore/userdialogs/NwDialog.h"
#include "KorvantCore/userdialogs/UserDialogView.h"
#include "KorvantCore/util/NameCompare.h"

#include <iterator>

namespace {

// The names of edit types 1 to 13, each the character set its box takes.
constexpr const char* editTypeNames[] = {
    "All Characters",
    "Letters and Digits",
    "Letters",
    "Unsigned Decimal",
    "Signed Decimal",
    "Hexadecimal",
    "Octal",
    "Binary",
    "Floating Point",
    "Time",
    "Date and Time",
    "Date",
    "Non-negative Floating Point",
};

} // namespace

std::int32_t DlgItemEdit::editTypeByName(const char* name) {
    for (std::size_t i = 0; i < std::size(editTypeNames); ++i)
        if (name && compareNamesNoCase(name, editTypeNames[i]) == 0)
            return static_cast<std::int32_t>(i) + 1;
    return 0;
}

const char* DlgItemEdit::editTypeName(std::int32_t editType) {
    if (editType < 1 || editType > static_cast<std::int32_t>(std::size(editTypeNames)))
        return nullptr;
    return editTypeNames[editType - 1];
}

DlgItemEdit::DlgItemEdit(NwDialog& dialog, const DialogItemRecord& record)
    : DialogItem(dialog, record, false), editType_(record.editType), masking_(record.masking) {}

DlgItemEdit::DlgItemEdit(NwDialog& dialog, const DlgItemEdit& from, int mode)
    : DialogItem(dialog, from, mode), editType_(from.editType_), masking_(from.masking_) {}

std::unique_ptr<DialogItem> DlgItemEdit::makeCopy(NwDialog& dialog, int mode) const {
    return std::unique_ptr<DialogItem>(new DlgItemEdit(dialog, *this, mode));
}

std::optional<std::string> DlgItemEdit::value() const {
    if (const UserDialogView* view = openView())
        return DialogItemTypes::utf8(view->text(controlId()));
    return DialogItemTypes::utf8(caption());
}

std::optional<bool> DlgItemEdit::setCaption(const std::u16string& caption) {
    setCaptionOnly(caption);
    if (UserDialogView* view = openView())
        view->setText(controlId(), caption);
    shownText_ = caption;
    return true;
}

std::optional<bool> DlgItemEdit::setEditType(std::int32_t editType) {
    if (editType == editType_ || editType < 1 || editType > lastEditType)
        return false;
    editType_ = editType;
    return true;
}

std::optional<bool> DlgItemEdit::setMasking(bool masking) {
    if (masking == masking_)
        return false;
    masking_ = masking;
    // The control takes masking only when it is made.
    if (openView() && !dialog().has(NwDialog::editModeFlag))
        dialog().rebuildControl(*this);
    return true;
}

void DlgItemEdit::showValue(UserDialogView& view) {
    if (editType_ < 1 || editType_ > lastEditType)
        editType_ = 1;
    view.setText(controlId(), caption());
    shownText_ = caption();
}

void DlgItemEdit::storeControlValue(const UserDialogView& view) {
    setCaptionOnly(view.text(controlId()));
}

bool DlgItemEdit::actionChangesValue(UserDialogView& view) {
    std::u16string text = view.text(controlId());
    if (text == shownText_)
        return false;
    shownText_ = std::move(text);
    return true;
}

bool DlgItemEdit::updateFromOrigin() {
    if (const auto* from = dynamic_cast<const DlgItemEdit*>(origin())) {
        editType_ = from->editType_;
        masking_ = from->masking_;
    }
    return DialogItem::updateFromOrigin();
}

void DlgItemEdit::writeTypeData(ObjFileWriter& writer) const {
    if (inherited())
        return;
    writer.writeKeyword("infoEditType");
    writer.writeSpacedInt(editType_);
    writer.writeKeyword("editMasking");
    writer.writeBool(masking_);
}
