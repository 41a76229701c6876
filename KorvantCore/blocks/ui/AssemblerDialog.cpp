/*
 * Connects the assembly station's dialog to the station. Installing registers the creating
 * function and the event handler for the station's class. Each event first goes to onPageEvent,
 * which serves the attribute page and the table windows; unless that claims it, MatCarrierDialog
 * handles it as well. Filling, applying and closing are therefore served by both.
 */
#include "KorvantCore/blocks/ui/AssemblerDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/NwAssembler.h"
#include "KorvantCore/blocks/ui/AssemblerAttributesPage.h"
#include "KorvantCore/blocks/ui/AssemblyTableWindows.h"
#include "KorvantCore/carriers/ui/MatCarrierDialog.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/objectdialogs/CNwAssemblerDialog.h"
#include "KorvantUI/objectdialogs/pages/CAssemblerAttr.h"

namespace {

CVantrixDialog* createAssemblerDialog(NwObj& station) {
    return new CNwAssemblerDialog(station.getObjLink());
}

// Null if the dialog is missing or of another class, has no attribute page, or has one that isn't
// created yet. The page events check for this before they use the page.
CAssemblerAttr* attributesPageOf(CVantrixDialog* dialog) {
    auto* assemblerDialog = dynamic_cast<CNwAssemblerDialog*>(dialog);
    CAssemblerAttr* page = assemblerDialog ? assemblerDialog->GetAssemblerAttrPage() : nullptr;
    return page && page->isCreated() ? page : nullptr;
}

// Without a selection, index -1, this gives 0, which is below the first mode.
std::int32_t chosenPartListMode(CAssemblerAttr& page) {
    return static_cast<std::int32_t>(page.partList.GetCurSel()) + 1;
}

// The page's own events; false for the station's.
bool onPageEvent(NwAssembler& station, int code, CAssemblerAttr* page) {
    // Returning false doesn't mean nothing was done: the fill, apply and close cases do their part
    // and still pass the event on. Returning true ends the handling.
    switch (code) {
    case MatCarrierDialog::actionFill:
        if (page)
            AssemblerAttributesPage::fill(station, *page);
        return false;
    case MatCarrierDialog::actionApply:
        if (page) {
            AssemblerAttributesPage::apply(station, *page);
            // Filled again from the station, so that a refused entry gives way to the value the
            // station kept.
            AssemblerAttributesPage::fill(station, *page);
        }
        return false;
    case ObjectDialogs::actionClose:
        // Closing drops the copy without assigning it, so table edits that weren't applied are
        // lost. It needs no page.
        AssemblyTableWindows::dropEditCopy(station);
        return false;
    case AssemblerDialog::actionPartsToBeDeleted:
        AssemblyTableWindows::showPartsToBeDeleted(station);
        return true;
    case CAssemblerAttr::actionOpenTable:
        // The mode and the change flag come from the page as it stands, applied or not. Without a
        // page nothing opens, yet the event still counts as handled.
        if (page)
            AssemblyTableWindows::showEditCopy(station, chosenPartListMode(*page),
                                               page->partList.GetChangeFlag());
        return true;
    case AssemblerDialog::actionWaitingTimes:
        AssemblyTableWindows::showWaitingTimes(station);
        return true;
    case CAssemblerAttr::actionTableInherit:
        if (page)
            AssemblyTableWindows::followOwnership(station, page->partList.GetChangeFlag());
        return true;
    case CAssemblerAttr::actionPartListMode:
        if (page) {
            // Button and table window follow the newly chosen mode at once, while the station
            // itself keeps its mode until the page is applied.
            AssemblerAttributesPage::showTableButton(*page);
            AssemblyTableWindows::setUpForMode(station, chosenPartListMode(*page));
        }
        return true;
    default:
        return false;
    }
}

} // namespace

void AssemblerDialog::onDialogEvent(NwObj& station, int code, CVantrixDialog* dialog) {
    // An object that is no assembly station skips the page events and goes straight to the general
    // handler.
    auto* assembler = dynamic_cast<NwAssembler*>(&station);
    if (assembler && onPageEvent(*assembler, code, attributesPageOf(dialog)))
        return;
    MatCarrierDialog::onDialogEvent(station, code, dialog);
}

void AssemblerDialog::install() {
    ObjectDialogs::registerClass(
        {NwAssembler::Class(), createAssemblerDialog, onDialogEvent, false});
}
