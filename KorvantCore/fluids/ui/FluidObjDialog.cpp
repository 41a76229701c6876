/*
 * Holds the dialog work that the fluid objects share, for the object-specific dialogs to call from
 * their own event handlers. onAction is asked first and handles the contents table and the failure
 * buttons; apply and fill then move the locks, the failures and the set-up time, and fill adds the
 * state shares. The shift calendar is kept apart, since its field lies on a page that only the
 * calling dialog knows. The small helpers give those dialogs one way to write numbers, compare
 * paths and show refusals.
 */
#include "KorvantCore/fluids/ui/FluidObjDialog.h"

#include "KorvantCore/carriers/ui/StationFailuresPage.h"
#include "KorvantCore/carriers/ui/StationShiftPage.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/ui/DistributedTimeField.h"
#include "KorvantCore/fluids/NwFluidObj.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditInterface.h"
#include "KorvantUI/objectdialogs/BlockDialog.h"
#include "KorvantUI/objectdialogs/pages/CFluidStat.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"

#include <QLabel>

#include <memory>
#include <string>

namespace {

// Ties a lock's check box to the object through member pointers, so that fill and apply run over
// the same rows and cannot get out of step.
struct FluidLock {
    CheckChCtrl* (CVtxd_KV_MatFlowDlg::*box)() const;
    // The bit in localFlags() that marks the lock as the object's own, also passed to
    // followOriginLocks to inherit it again.
    std::uint32_t own;
    bool (NwFluidObj::*locked)() const;
    std::uint32_t (NwFluidObj::*set)(bool);
};

constexpr FluidLock fluidLocks[] = {
    {&CVtxd_KV_MatFlowDlg::entranceLocked, NwFluidObj::ownEntranceLock,
     &NwFluidObj::isEntranceLocked, &NwFluidObj::setEntranceLock},
    {&CVtxd_KV_MatFlowDlg::exitLocked, NwFluidObj::ownExitLock, &NwFluidObj::isExitLocked,
     &NwFluidObj::setExitLock},
};

// The rows of the statistics page and the members that answer their shares.
constexpr struct {
    // The label on the page; the text beside it is a member name that is looked up on the object
    // at run time, so a misspelt one shows up only as a row that is not written.
    CFluidStat::Value row;
    const char* member;
} shareRows[] = {
    {CFluidStat::working, "StatWorkingPortion"},
    {CFluidStat::settingUp, "StatSetupPortion"},
    {CFluidStat::waiting, "StatWaitingPortion"},
    {CFluidStat::blocked, "StatBlockingPortion"},
    {CFluidStat::poweringUpDown, "StatPoweringUpDownPortion"},
    {CFluidStat::failed, "StatFailPortion"},
    {CFluidStat::stopped, "StatStoppedPortion"},
    {CFluidStat::paused, "StatPausingPortion"},
    {CFluidStat::unplanned, "StatUnplannedPortion"},
    {CFluidStat::relEmpty, "StatRelativeEmptyPortion"},
    {CFluidStat::relFull, "StatRelativeFullPortion"},
};

// The set-up time offers every kind but those that depend on a place.
constexpr auto setupTimeKinds = DistributedTimeField::allButPlaceDependent;

// Reads into a copy and hands it over with the ownership. Without an origin the time is the
// object's own, whatever the field reports.
void applySetupTime(NwFluidObj& object, CTimes& page) {
    DistributedTime wanted;
    bool own = false;
    DistributedTimeField::read(object.setupTime(), page.setupTime, setupTimeKinds, &object, wanted,
                               own);
    object.setSetupTime(wanted, own || !object.origin());
}

// Null when there is no origin, which tells the shift page that there is no link to compare with
// or inherit from.
const ShiftManager* originShiftLink(NwFluidObj& object) {
    return object.origin() ? object.originShiftLink() : nullptr;
}

} // namespace

// Two things must hold: the access itself succeeds, and the result is not an error value. After a
// false return, value may hold that error and must not be used.
bool FluidObjDialog::readMember(NwObj& object, const char* member, TransientObject& value) {
    ZYQ_TableString name(member);
    MemberAccess request;
    request.result = &value;
    request.name = name.getEntry();
    return object.accessMember(request) && value.getKind() != TransientObject::kindError;
}

// Accepts a null field so that callers can pass the result of a page lookup straight in.
void FluidObjDialog::writeNumber(EditChCtrl* field, double value, bool own) {
    if (!field)
        return;
    field->WriteBoxNumber(value);
    field->SetChangeFlag(own);
}

// The text is filled in either case. A path held as the object's own and typed again unchanged
// gives false; the same path while inherited gives true, as does any path when none is held.
bool FluidObjDialog::typedPath(EditInterface& field, const PathVar* held, bool heldOwn,
                               std::string& text) {
    field.ReadBoxTrimmedString(text);
    PathVar typed;
    typed.assignText(text.c_str());
    // Compares parsed paths and not their spelling. The null test must come before the
    // dereference.
    return !heldOwn || !held || !(*held == typed);
}

void FluidObjDialog::showRefusal(std::uint32_t message, const NwObj* named) {
    if (message == 0)
        return;
    if (!named) {
        ResMessage::loadUtf8(message).showErrorUtf8();
        return;
    }
    // The path may be missing, in which case the message gets an empty name. The string is kept in
    // a variable because the argument is made from its c_str().
    const std::string where = named->getPath().value_or(std::string());
    ResMessage::loadUtf8With1(message, MsgArg::fromString(where.c_str())).showErrorUtf8();
}

void FluidObjDialog::fill(NwFluidObj& object, BlockDialog& dialog) {
    // A lock shows as own when its bit is set or there is no origin. Dialogs without the box are
    // skipped.
    for (const FluidLock& lock : fluidLocks)
        if (CheckChCtrl* box = (dialog.*lock.box)())
            box->WriteChBox((object.*lock.locked)(),
                            (object.localFlags() & lock.own) || !object.origin());
    StationFailuresPage::fillOwn(object.failures(), object, dialog, dialog.GetFailuresListPage());
    if (CTimes* times = dialog.GetTimesPage())
        DistributedTimeField::write(object.setupTime(), times->setupTime, setupTimeKinds);
    if (CFluidStat* statistics = dialog.GetFluidStatPage())
        fillStateShares(object, *statistics);
}

void FluidObjDialog::apply(NwFluidObj& object, BlockDialog& dialog) {
    for (const FluidLock& lock : fluidLocks)
        if (CheckChCtrl* box = (dialog.*lock.box)()) {
            bool locked = false;
            bool own = false;
            box->ReadChBox(locked, own);
            // Inheriting needs both a cleared own state and an origin; otherwise the box's state
            // is set on the object itself.
            if (!own && object.origin())
                object.followOriginLocks(lock.own);
            else
                (object.*lock.set)(locked);
        }
    StationFailuresPage::applyOwn(object.failures(), object, dialog, dialog.GetFailuresListPage());
    if (CTimes* times = dialog.GetTimesPage())
        applySetupTime(object, *times);
}

// The result tells the caller whether to stop. Codes other than the contents go to the failures
// page, whose answer is returned as it is.
bool FluidObjDialog::onAction(NwFluidObj& object, int code, BlockDialog& dialog) {
    if (code == actionContents) {
        showContents(object, object.currentMaterial());
        return true;
    }
    return StationFailuresPage::onOwnAction(object.failures(), object, code,
                                            dialog.GetFailuresListPage());
}

void FluidObjDialog::showContents(const NwObj& object, const ZYQ_TableString& material) {
    // Owned here until it is complete, so an exception on the way frees it; release() then passes
    // it to the editor.
    auto table = std::make_unique<Table>(nullptr, List::copyMode);
    TransientObject name;
    name.setString(material.getText());
    table->setCell(1, 1, name, true);
    table->setName(object.getPath().value_or(std::string()).c_str());
    table->setEditMode(List::readOnlyEditMode);
    ListEditor::openAlone(*table.release());
}

void FluidObjDialog::fillShiftCalendar(NwFluidObj& object, EditInterface& field) {
    StationShiftPage::fill(object.shiftLink(), originShiftLink(object), field);
}

void FluidObjDialog::applyShiftCalendar(NwFluidObj& object, EditInterface& field) {
    StationShiftPage::apply(object.shiftLink(), originShiftLink(object), field);
}

// A fresh value is used for each row, so nothing is carried over from the one before. The label is
// tested first, which saves the member access for a row the page does not have. A share of 0.4 is
// written as 40 percent.
void FluidObjDialog::fillStateShares(NwObj& object, CFluidStat& page) {
    for (const auto& share : shareRows) {
        TransientObject value;
        if (QLabel* shown = page.value(share.row); shown && readMember(object, share.member, value))
            DialogFields::writeBoxPercent(*shown, value.numericValue() * 100);
    }
}
