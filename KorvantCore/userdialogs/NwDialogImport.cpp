// A user-defined dialog takes over the definition of a dialog with elements: its settings, its
// callback, and one item per element.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/userdialogs/DialogItemRecord.h"
#include "KorvantCore/userdialogs/NwDialog.h"
#include "KorvantCore/userdialogs/UserDialog.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <string>

namespace {

// Shown when an element's name, or the name of its label, already belongs to an item of the
// dialog's own. An inherited item of that name is passed over without a message.
constexpr std::uint32_t importNameTakenMessage = 8322;
// Columns between an input's label and its edit box.
constexpr std::int16_t importLabelColumns = 24;
// The widths, in characters, of the boxes an element becomes.
constexpr std::int16_t importBoxColumns = 24;
constexpr std::int16_t importButtonColumns = 12;
constexpr const char* importLabelSuffix = "Txt";
// Added after the first suffix when that name is in use too: an input Size gets the label SizeTxt,
// or else SizeTxtxxx123456789xxx.
constexpr const char* importTakenLabelSuffix = "xxx123456789xxx";

std::u16string importedCaption(const std::string& text) {
    return BaseDLL::toUnicodeString(text.c_str());
}

} // namespace

// Compares without regard to case and looks at the top level only. The pointer stays owned by
// items_; null means the name is free there.
DialogItem* NwDialog::topLevelItem(std::string_view name) {
    auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& item) {
        return compareNamesNoCase(item->name().c_str(), std::string(name).c_str()) == 0;
    });
    return it == items_.end() ? nullptr : it->get();
}

// Existing items stay, so a second import of the same source finds its names taken and skips them.
// The window is closed before settings and items change under it.
void NwDialog::importFrom(UserDialog& source) {
    closeWindow();
    // The settings now count as the dialog's own. Of the earlier flags only the modal one
    // survives.
    flags_ = ownAll |
             (source.showsStandardButtons() ? std::uint32_t{showStandardButtonsFlag} : 0u) |
             (source.behavior() == UserDialog::opensUserDialog ? std::uint32_t{lockedFlag} : 0u) |
             (flags_ & openModalFlag);
    dialogX_ = source.dialogX();
    dialogY_ = source.dialogY();
    // Cleared first, so a source callback that does not resolve leaves the dialog with none.
    callback_.clear();
    if (NwObj* method =
            source.callback(UserDialog::onApply).resolveObject(source.getFrameOrFolder()))
        callback_.assignObject(method);
    openArgument_ = "Open";
    applyArgument_ = "Apply";
    closeArgument_ = "Close";
    for (const auto& element : source.elements()) {
        const std::string& name = element->name();
        if (name.empty())
            continue;
        if (DialogItem* taken = topLevelItem(name)) {
            if (!taken->inherited())
                showMessageId(importNameTakenMessage, buttonsOk, iconError);
            continue;
        }
        DialogItemRecord record;
        record.type = static_cast<std::uint8_t>(element->kind());
        record.name = name;
        record.x = element->x();
        record.y = element->y();
        record.argument = element->callback().getPath().value_or("");
        record.caption = importedCaption(element->text());
        switch (element->kind()) {
        case DialogElement::input:
            // The box makes room for its label: an element at column 10 puts the label at 10 and
            // the box at 34.
            record.x = static_cast<std::int16_t>(element->x() + importLabelColumns);
            record.width = importBoxColumns;
            record.caption = importedCaption(element->valueText().empty() ? element->text()
                                                                          : element->valueText());
            record.editType = 1;
            break;
        case DialogElement::dropDownList:
            record.width = importBoxColumns;
            record.selection = element->valueIndex();
            break;
        case DialogElement::button:
            record.width = importButtonColumns;
            break;
        default:
            break;
        }
        // Only an input needs a second item, and only if its box could be made.
        if (!createItem(record) || element->kind() != DialogElement::input)
            continue;
        DialogItemRecord label;
        label.type = DialogItem::typeStatic;
        label.x = element->x();
        label.y = element->y();
        label.caption = importedCaption(element->text());
        label.name = name + importLabelSuffix;
        if (topLevelItem(label.name))
            label.name += importTakenLabelSuffix;
        if (DialogItem* taken = topLevelItem(label.name)) {
            if (!taken->inherited())
                showMessageId(importNameTakenMessage, buttonsOk, iconError);
            continue;
        }
        createItem(label);
    }
    // Once, after the loop, so the derivatives take over the finished set of items.
    passOnToDerivatives();
}
