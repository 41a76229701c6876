/*
 * Extends a check button with a group number and keeps the checks in a group consistent. group()
 * finds the members by scanning this button's own list of siblings on each call, so no membership
 * list has to be maintained. Changes made by code pass through applyGroupRule, while a user's
 * click is handled in actionChangesValue, which clears the other controls directly.
 */
#include "KorvantCore/userdialogs/DlgItemRadio.h"

#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/userdialogs/DialogItemRecord.h"
#include "KorvantCore/userdialogs/NwDialog.h"
#include "KorvantCore/userdialogs/UserDialogView.h"

DlgItemRadio::DlgItemRadio(NwDialog& dialog, const DialogItemRecord& record)
    : DlgItemCheck(dialog, record), groupId_(record.groupId) {}

DlgItemRadio::DlgItemRadio(NwDialog& dialog, const DlgItemRadio& from, int mode)
    : DlgItemCheck(dialog, from, mode), groupId_(from.groupId_) {}

std::unique_ptr<DialogItem> DlgItemRadio::makeCopy(NwDialog& dialog, int mode) const {
    return std::unique_ptr<DialogItem>(new DlgItemRadio(dialog, *this, mode));
}

std::optional<std::string> DlgItemRadio::value() const {
    return std::string(*check() ? "True" : "False");
}

std::optional<bool> DlgItemRadio::setCheck(bool checked) {
    // The state is set first because the group rule reads it. Unchecking B, the checked one of A,
    // B and C, makes the rule check A; unchecking A itself turns A on again.
    showState(checked);
    applyGroupRule();
    return true;
}

std::optional<bool> DlgItemRadio::setGroupId(std::int32_t groupId) {
    groupId_ = groupId;
    return true;
}

std::vector<DlgItemRadio*> DlgItemRadio::group() const {
    std::vector<DlgItemRadio*> found;
    DialogItem* parent = dialog().parentOf(*this);
    // A button without a parent item belongs to the dialog's top-level list. Buttons nested in
    // other containers are not searched, so equal numbers there form separate groups.
    DialogItem::Children& list = parent ? *parent->children() : dialog().items();
    for (const auto& item : list)
        if (item->type() == typeRadio)
            if (auto* radio = static_cast<DlgItemRadio*>(item.get()); radio->groupId_ == groupId_)
                found.push_back(radio);
    return found;
}

void DlgItemRadio::applyGroupRule() {
    const std::vector<DlgItemRadio*> members = group();
    if (checked()) {
        // Uses showState rather than setCheck, which would run this rule again for each member.
        for (DlgItemRadio* other : members)
            if (other != this && other->checked())
                other->showState(false);
        return;
    }
    for (DlgItemRadio* other : members)
        if (other->checked())
            return;
    // The list holds at least this button, so front() exists.
    members.front()->showState(true);
}

void DlgItemRadio::showValue(UserDialogView& view) {
    DlgItemCheck::showValue(view);
    // Showing an unchecked button leaves the group alone and cannot turn its first button on.
    if (checked())
        applyGroupRule();
}

bool DlgItemRadio::actionChangesValue(UserDialogView& view) {
    if (!DlgItemCheck::actionChangesValue(view))
        return false;
    // The group's other buttons go off as the user checks one.
    if (view.checked(controlId()))
        for (DlgItemRadio* other : group())
            if (other != this && other->controlId()) {
                view.setChecked(other->controlId(), false);
                // Records the cleared state as the shown one too, in step with the control.
                other->setShownChecked(false);
            }
    return true;
}

bool DlgItemRadio::updateFromOrigin() {
    if (const auto* from = dynamic_cast<const DlgItemRadio*>(origin()))
        groupId_ = from->groupId_;
    return DlgItemCheck::updateFromOrigin();
}

void DlgItemRadio::writeTypeData(ObjFileWriter& writer) const {
    if (!inherited()) {
        writer.writeKeyword("infoGroup");
        writer.writeSpacedInt(groupId_);
    }
    DlgItemCheck::writeTypeData(writer);
}
