// What the definition dialog of a dialog with elements changes: its settings and its elements.
#include "KorvantCore/userdialogs/UserDialog.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>

namespace {

constexpr std::uint32_t elementNameTakenMessage = 8322;
constexpr UserDialog::Own editableCallbackOwners[] = {
    UserDialog::ownOpenCallback, UserDialog::ownApplyCallback, UserDialog::ownCancelCallback};

} // namespace

UserDialog::DefinitionSettings UserDialog::definitionSettings() const {
    DefinitionSettings settings;
    settings.own = flags_ & ownAll;
    settings.x = dialogX_;
    settings.y = dialogY_;
    settings.showStandardButtons = showsStandardButtons();
    for (int which = onOpen; which <= onCancel; ++which)
        settings.callbacks[which] = callbacks_[which].getPath().value_or("");
    return settings;
}

void UserDialog::applyDefinitionSettings(const DefinitionSettings& settings) {
    const std::uint32_t editable = ownX | ownY | ownShowStandardButtons | ownOpenCallback |
                                   ownApplyCallback | ownCancelCallback;
    // A dialog without origin owns everything.
    const std::uint32_t own = originDialog() ? settings.own & editable : editable;
    flags_ = (flags_ & ~editable) | own;
    if (own & ownX)
        dialogX_ = static_cast<std::int16_t>(std::clamp(settings.x, -32768, 32767));
    if (own & ownY)
        dialogY_ = static_cast<std::int16_t>(std::clamp(settings.y, -32768, 32767));
    if (own & ownShowStandardButtons)
        showStandardButtons_ = settings.showStandardButtons ? 1 : 0;
    for (int which = onOpen; which <= onCancel; ++which) {
        if (!(own & editableCallbackOwners[which]))
            continue;
        const std::string& path = settings.callbacks[which];
        if (path.empty())
            callbacks_[which].clear();
        else if (path != callbacks_[which].getPath().value_or(""))
            callbacks_[which].assignText(path.c_str());
    }
    if (UserDialog* from = originDialog())
        takeSettingsFrom(*from, ~own & editable);
    passOn();
}

bool UserDialog::elementNameTaken(const std::string& name) const {
    if (std::any_of(elements_.begin(), elements_.end(), [&](const auto& element) {
            return compareNamesNoCase(element->name().c_str(), name.c_str()) == 0;
        }))
        return true;
    const std::vector<UserDialog*> derived = derivedDialogs();
    return std::any_of(derived.begin(), derived.end(),
                       [&](const UserDialog* dialog) { return dialog->elementNameTaken(name); });
}

bool UserDialog::editElement(DialogElement& element, const ElementEdit& edit) {
    if (element.inherited() || indexOf(element) == elements_.size())
        return false;
    if (edit.name != element.name() && (edit.name.empty() || elementNameTaken(edit.name))) {
        showMessageId(elementNameTakenMessage, buttonsOk, iconError);
        return false;
    }
    // The controls of an open window follow the elements' kinds.
    if (edit.kind != element.kind())
        closeWindow();
    element.setName(edit.name);
    element.setKind(edit.kind);
    element.setText(edit.text);
    element.setPosition(edit.x, edit.y);
    if (edit.callback.empty())
        element.ownCallback().clear();
    else if (edit.callback != element.callback().getPath().value_or(""))
        element.ownCallback().assignText(edit.callback.c_str());
    synchronise();
    return true;
}

std::size_t UserDialog::indexOf(const DialogElement& element) const {
    auto it = std::find_if(elements_.begin(), elements_.end(),
                           [&](const auto& mine) { return mine.get() == &element; });
    return static_cast<std::size_t>(it - elements_.begin());
}

void UserDialog::sortElementsByPosition() {
    if (window_)
        return;
    std::stable_sort(elements_.begin(), elements_.end(), [](const auto& a, const auto& b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
}
