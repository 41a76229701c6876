/*
 * Moves a cycle's settings between the NwCycle and the Attributes page of its window. The handler
 * registered by install answers two codes: apply writes the page into the cycle and then fills the
 * page again, fill just writes the cycle into the page. Applying keeps a fixed order of stations,
 * switches and active state, because new stations can switch the cycle off. No state is held here
 * between events.
 */
#include "KorvantCore/blocks/ui/NwCycleDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/NwCycle.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/objectdialogs/CNwCycleDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwCycleAttributes.h"

#include <string>

namespace {

constexpr int actionApply = -2;
constexpr int actionFill = ObjectDialogs::actionFill;

CVantrixDialog* createCycleDialog(NwObj& object) {
    return new CNwCycleDialog(object.getObjLink());
}

void fill(const NwCycle& cycle, CNwCycleAttributes& page) {
    page.active.WriteChBox(cycle.isActive(), cycle.isSet(NwCycle::ownActive));
    DialogFields::writeBoxPathVar(page.firstStation, cycle.isSet(NwCycle::ownFirstPath),
                                  cycle.firstStationPath());
    DialogFields::writeBoxPathVar(page.lastStation, cycle.isSet(NwCycle::ownLastPath),
                                  cycle.lastStationPath());
    page.emptyCycleAllowed.WriteChBox(cycle.emptyCycleAllowed(),
                                      cycle.isSet(NwCycle::ownEmptyAllowed));
    page.entryOnCycle.WriteChBox(cycle.entranceOnlyOnCycle(),
                                 cycle.isSet(NwCycle::ownEntryOnCycle));
}

// Both ends or neither: a cycle with one end cannot run.
void applyStations(NwCycle& cycle, CNwCycleAttributes& page) {
    PathVar first;
    PathVar last;
    DialogFields::readBoxPathVarAlways(page.firstStation, first);
    DialogFields::readBoxPathVarAlways(page.lastStation, last);
    // True when exactly one end is filled in; returning then leaves both stations as the cycle has
    // them. Two empty fields pass and reach setStations as two null pointers, each still with its
    // field's change flag.
    if (first.isVoid() != last.isVoid()) {
        showMessageText(nullptr, NwCycle::missingStationMessage);
        return;
    }
    std::string error;
    if (!cycle.setStations(true, first.isVoid() ? nullptr : &first,
                           page.firstStation.GetChangeFlag(), true, last.isVoid() ? nullptr : &last,
                           page.lastStation.GetChangeFlag(), error))
        showMessageText(error.c_str(), 0);
}

void apply(NwCycle& cycle, CNwCycleAttributes& page) {
    // Taken before applyStations, which can change the active state; the comparison further down
    // needs the old value.
    const bool wasActive = cycle.isActive();
    applyStations(cycle, page);
    bool checked = false;
    bool own = false;
    page.emptyCycleAllowed.ReadChBox(checked, own);
    cycle.setEmptyCycleAllowed(checked, own);
    page.entryOnCycle.ReadChBox(checked, own);
    cycle.setEntranceOnlyOnCycle(checked, own);
    // A section the new stations refused switched the cycle off already.
    if (cycle.isActive() != wasActive)
        return;
    // The active box comes last, so chooseActive runs with the new stations and switches already
    // in place. A refusal comes back in the object as an error with its text and number.
    page.active.ReadChBox(checked, own);
    TransientObject refusal;
    cycle.chooseActive(checked, own, &refusal);
    if (refusal.getKind() == TransientObject::kindError)
        showMessageText(refusal.getErrorText(), refusal.getErrorNumber());
}

} // namespace

void NwCycleDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* cycle = dynamic_cast<NwCycle*>(&object);
    auto* cycleDialog = dynamic_cast<CNwCycleDialog*>(dialog);
    CNwCycleAttributes* page = cycleDialog ? cycleDialog->GetNwCycleAttributePage() : nullptr;
    // Other objects, other windows and a page whose controls are not created yet are left alone.
    if (!cycle || !page || !page->isCreated())
        return;
    if (code == actionApply)
        apply(*cycle, *page);
    if (code == actionApply || code == actionFill)
        fill(*cycle, *page);
}

void NwCycleDialog::install() {
    ObjectDialogs::registerClass({NwCycle::Class(), createCycleDialog, onDialogEvent, false});
}
