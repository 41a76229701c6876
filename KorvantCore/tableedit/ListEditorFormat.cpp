// The table editor's format dialogs.
#include "KorvantCore/lists/List.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/tableedit/ListEditorDialogs.h"

#include <cstdint>

// Print set-up

void ListEditor::openPrintFormat() {
    if (printFormat_) {
        printFormat_->raise();
        return;
    }
    ListEditorDialogs* dialogs = ListEditorDialogs::installed();
    if (dialogs && list_)
        printFormat_ = dialogs->openPrintFormat(getObjLink(), list_->printFlags());
}

// Drops the dialog pointer first, so the next open makes a new dialog instead of raising a closed
// one. Only the bits in printDialogFlags come from checked; the list's other print flags keep
// their values.
void ListEditor::applyPrintFormat(std::uint8_t checked) {
    printFormat_ = nullptr;
    if (list_)
        list_->setPrintFlags(static_cast<std::uint8_t>((list_->printFlags() & ~printDialogFlags) |
                                                       (checked & printDialogFlags)));
}

// Text-file format

namespace {

// The separator sits in the lowest two bits of the display flags, so it passes to and from the
// dialog without a shift.
constexpr std::uint8_t separatorBits = 0x03;

} // namespace

void ListEditor::openFileFormat() {
    if (fileFormat_) {
        fileFormat_->raise();
        return;
    }
    ListEditorDialogs* dialogs = ListEditorDialogs::installed();
    if (dialogs && list_)
        fileFormat_ =
            dialogs->openFileFormat(getObjLink(), {list_->displayFlags() & separatorBits,
                                                   list_->decimalComma(), list_->timeFormat()});
}

void ListEditor::applyFileFormat(const ListEditorDialogs::FileFields& fields) {
    fileFormat_ = nullptr;
    if (!list_)
        return;
    // Cut to two bits so that a larger value cannot spill into the neighbouring display flags: 5
    // would be stored as 1.
    const auto separator = static_cast<std::uint8_t>(fields.separator & separatorBits);
    list_->setDisplayFlags(
        static_cast<std::uint8_t>((list_->displayFlags() & ~separatorBits) | separator));
    list_->setDecimalComma(fields.decimalComma);
    list_->setTimeFormat(fields.timeFormat);
}
