/*
 * Routes the events of a station's dialog to the page helpers that move settings between the
 * dialog and the station's carrier. install registers one shared handler for seven block classes,
 * each with a factory for its own dialog type. The handler finds the carrier behind the block,
 * offers the event to the exit and importer helpers and to the source's own pages, and only then
 * switches on the code. An apply writes the pages into the carrier and falls through into a fill,
 * so both codes end with the dialog reread from the carrier. Nothing is stored here between
 * events.
 */
#include "KorvantCore/carriers/ui/MatCarrierDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NW_Store.h"
#include "KorvantCore/blocks/NwIOBuffer.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/blocks/ui/SourceAttributesPage.h"
#include "KorvantCore/broker/StationImporterTables.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/MatCarrierMembers.h"
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/carriers/ui/DrainTypeStatisticsPage.h"
#include "KorvantCore/carriers/ui/StationAttributesPage.h"
#include "KorvantCore/carriers/ui/StationControlsPage.h"
#include "KorvantCore/carriers/ui/StationEnergyPage.h"
#include "KorvantCore/carriers/ui/StationEnergyWindows.h"
#include "KorvantCore/carriers/ui/StationExitPage.h"
#include "KorvantCore/carriers/ui/StationFailuresPage.h"
#include "KorvantCore/carriers/ui/StationImporterPages.h"
#include "KorvantCore/carriers/ui/StationLocks.h"
#include "KorvantCore/carriers/ui/StationSetUpPage.h"
#include "KorvantCore/carriers/ui/StationShiftPage.h"
#include "KorvantCore/carriers/ui/StationStatisticsPage.h"
#include "KorvantCore/carriers/ui/StationTimesPage.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/objectdialogs/CBufferDialog.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/CDrainDialog.h"
#include "KorvantUI/objectdialogs/CEnergyStateTransitionDialog.h"
#include "KorvantUI/objectdialogs/CEnergyStatisticDialog.h"
#include "KorvantUI/objectdialogs/CIOBufferDialog.h"
#include "KorvantUI/objectdialogs/CMachineDialog.h"
#include "KorvantUI/objectdialogs/CNwSourceDialog.h"
#include "KorvantUI/objectdialogs/CNw_StoreDialog.h"
#include "KorvantUI/objectdialogs/CPlaceDialog.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"
#include "KorvantUI/objectdialogs/pages/CExitBehavior.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"
#include "KorvantUI/objectdialogs/pages/CSetup.h"
#include "KorvantUI/objectdialogs/pages/CSourceAttr.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"
#include "KorvantUI/objectdialogs/pages/CTypeStat.h"

namespace {

// Two casts lead from the object to its carrier. Null comes back when the object is no Node, when
// the node has no carrier, or when that carrier is not a MatCarrier; the handler then ignores the
// event.
MatCarrier* carrierOf(NwObj& station) {
    auto* node = dynamic_cast<Node*>(&station);
    return node ? dynamic_cast<MatCarrier*>(node->getCarrier()) : nullptr;
}

// A source's own page and its creation table beside the station's pages.
void sourceDialogEvent(NwSource& source, int code, CNwSourceDialog& dialog) {
    // Either page pointer may be null, so each use below tests it.
    CSourceAttr* attributes = dialog.GetSourceAttrPage();
    CResStat* statistics = dialog.GetResStatPage();
    // An apply runs this block and then the fill below it, so -2 stores and redisplays, while -3
    // only redisplays.
    if (code == MatCarrierDialog::actionApply) {
        if (attributes)
            SourceAttributesPage::apply(source, *attributes);
        if (statistics)
            source.takeGenerationTableChoice(statistics->creationTable.GetCheckBox(),
                                             statistics->creationTable.GetChangeFlag());
        // Called after both the attributes and the table choice are stored, so one call covers a
        // change to either.
        source.replanIfNeeded();
    }
    // Other codes stop here. Without this test a menu command such as 114 would refill the pages
    // and overwrite what the user has typed but not yet applied.
    if (code != MatCarrierDialog::actionApply && code != MatCarrierDialog::actionFill)
        return;
    if (attributes)
        SourceAttributesPage::fill(source, *attributes);
    if (statistics) {
        // The box shows whether a table exists now, and its inherit state comes from the ownership
        // bit, so the two can differ.
        statistics->creationTable.WriteChBox(source.generationTable() != nullptr,
                                             source.owns(SourceBase::ownGenerationTable));
        statistics->showCreationTable();
    }
}

// An entrance control that sets the processing or set-up time after the station's actions
// comes too late for the unit that entered: the user is told once the dialog is applied.
void warnOfLateEntranceControl(MatCarrier& carrier) {
    const PathVar* entrance = carrier.control(MatCarrier::Control::entry);
    // Without an entrance control, or with an empty path, there is nothing to check.
    if (!entrance || entrance->isVoid())
        return;
    Node& node = carrier.node();
    // The path is resolved from the node's frame or folder; one that leads to no method is passed
    // over without a message.
    if (const MethodCore* method = entrance->resolveMethod(node.getFrameOrFolder(), &node))
        carrier.checkEntranceControlTimes(*method);
}

// The member whose units the View menu's command lists.
std::int32_t unitListMember(int code) {
    // The default stands for actionExitBlocking, as the handler passes in only the three list
    // codes. A further list needs a case of its own here, or it would show the exit blocking list.
    switch (code) {
    case MatCarrierDialog::actionContents:
        return MatCarrierMember::contentsList;
    case MatCarrierDialog::actionForwardBlocking:
        return MatCarrierMember::fwBlockList;
    default:
        return MatCarrierMember::exitBlockList;
    }
}

// One instance per dialog class gives install plain functions of the same signature to register.
// The dialog is returned as a raw pointer and is not freed here.
template <class Dialog> CVantrixDialog* createDialog(NwObj& station) {
    return new Dialog(station.getObjLink());
}

} // namespace

// Handles one event for any of the registered station types. Order matters: the exit and importer
// helpers run first, and the importer's may consume the event; the source's pages follow, then the
// switch.
void MatCarrierDialog::onDialogEvent(NwObj& station, int code, CVantrixDialog* dialog) {
    MatCarrier* carrier = carrierOf(station);
    // A dynamic_cast of null gives null, so this also covers a call made while no dialog is open.
    auto* block = dynamic_cast<BlockDialog*>(dialog);
    if (!carrier || !block)
        return;
    // The block types differ in the pages they have, so each of these pointers is tested before it
    // is used.
    CTimes* times = block->GetTimesPage();
    CFailuresList* failures = block->GetFailuresListPage();
    CResStat* statistics = block->GetResStatPage();
    CSetup* setUp = block->GetSetupPage();
    CEnergy* energy = block->GetEnergyPage();
    CControls* controls = block->GetControlsPage();
    CTypeStat* typeStatistics = block->GetTypeStatPage();
    // The exit strategy's page sees every event first.
    CExitBehavior* exit = block->GetExitBehaviorPage();
    // A carrier may have no exit strategy; the strategy's helper is then skipped, while the
    // importer's below still gets the page.
    if (MatCarrierSelection* strategy = carrier->exitStrategy(); exit && strategy)
        StationExitPage::onDialogEvent(*strategy, code, *exit);
    if (exit)
        StationImporterPages::onExitPageEvent(carrier->node(), code, *exit);
    // True means the code was dealt with, so neither the source's pages nor the switch sees it.
    if (StationImporterPages::onAction(carrier->node(), code, *block))
        return;
    auto* source = dynamic_cast<NwSource*>(&station);
    auto* sourceDialog = dynamic_cast<CNwSourceDialog*>(dialog);
    // The source's settings are taken before the station's pages are applied, and for an apply its
    // pages are also refilled before then.
    if (source && sourceDialog)
        sourceDialogEvent(*source, code, *sourceDialog);
    switch (code) {
    case actionApply:
        StationAttributesPage::apply(*carrier, *block);
        StationFailuresPage::applyFailed(*carrier, *block);
        StationLocks::apply(*carrier, *block);
        if (failures)
            StationFailuresPage::apply(*carrier, *failures);
        if (energy)
            StationEnergyPage::apply(*carrier, *energy);
        if (setUp)
            StationSetUpPage::apply(*carrier, *setUp);
        if (times)
            StationTimesPage::apply(*carrier, *times);
        if (controls) {
            StationShiftPage::apply(*carrier, *controls);
            StationControlsPage::apply(*carrier, *controls);
        }
        if (statistics)
            StationStatisticsPage::apply(*carrier, *statistics);
        StationImporterPages::apply(carrier->node(), *block);
        if (typeStatistics)
            DrainTypeStatisticsPage::apply(*carrier, *typeStatistics);
        // The check reads the entrance control from the carrier, not from the page. It has to
        // follow StationControlsPage::apply, or it would test the control that was set before this
        // apply.
        warnOfLateEntranceControl(*carrier);
        // The pages show what the station took.
        [[fallthrough]];
    // Reached directly with -3 and from the apply above. The reread also undoes refused input: a
    // capacity typed as "abc" is rejected by the apply, and the fill puts the carrier's number
    // back into the field.
    case actionFill:
        StationAttributesPage::fill(*carrier, *block);
        StationFailuresPage::showFailed(*carrier, *block);
        StationLocks::fill(*carrier, *block);
        if (failures)
            StationFailuresPage::fill(*carrier, *failures);
        if (energy)
            StationEnergyPage::fill(*carrier, *energy);
        if (setUp)
            StationSetUpPage::fill(*carrier, *setUp);
        if (times)
            StationTimesPage::fill(*carrier, *times);
        if (controls) {
            StationShiftPage::fill(*carrier, *controls);
            StationControlsPage::fill(*carrier, *controls);
        }
        if (statistics)
            StationStatisticsPage::fill(*carrier, *statistics);
        StationImporterPages::fill(carrier->node(), *block);
        if (typeStatistics)
            DrainTypeStatisticsPage::fill(*carrier, *typeStatistics);
        return;
    // The three list commands go straight to the failures page without passing through the apply
    // branch, so what is typed on other pages stays pending.
    case CFailuresList::actionEdit:
        if (failures)
            StationFailuresPage::editSelected(*carrier, *failures);
        return;
    case CFailuresList::actionNew:
        if (failures)
            StationFailuresPage::addFailure(*carrier, *failures);
        return;
    case CFailuresList::actionDelete:
        if (failures)
            StationFailuresPage::deleteSelected(*carrier, *failures);
        return;
    case CTypeStat::actionDetailedTable:
        if (typeStatistics)
            DrainTypeStatisticsPage::showDetailedTable(*carrier);
        return;
    // The energy windows are tracked per station by StationEnergyWindows: what is opened here is
    // dropped again when the window's own closing code arrives.
    case CResStat::actionEnergyStatistics:
        StationEnergyWindows::openStatistics(*carrier, station);
        return;
    case CEnergyStatisticDialog::actionClosed:
        StationEnergyWindows::forgetStatistics(station);
        return;
    case CEnergy::actionStateTransition:
        StationEnergyWindows::openTransitions(*carrier, station);
        return;
    // The transitions window ends with one of two codes: OK takes its values into the carrier,
    // Cancel only forgets the window.
    case CEnergyStateTransitionDialog::actionOk:
        StationEnergyWindows::applyTransitions(*carrier, station);
        return;
    case CEnergyStateTransitionDialog::actionCancel:
        StationEnergyWindows::forgetTransitions(station);
        return;
    // Closing the station's dialog takes its energy windows along.
    case ObjectDialogs::actionClose:
        StationEnergyWindows::closeAll(station);
        return;
    case actionContents:
    case actionForwardBlocking:
    case actionExitBlocking:
        carrier->showUnitTable(unitListMember(code));
        return;
    // The code is passed on unchanged, as it also selects which of the three tables is shown.
    case StationImporterTables::exportersEvent:
    case StationImporterTables::importedServicesEvent:
    case StationImporterTables::unavailableServicesEvent:
        StationImporterTables::show(carrier->node(), code);
        return;
    default:
        return;
    }
}

// Each entry gives the block class, the dialog factory and the shared handler. A further station
// type needs an entry here and a dialog derived from BlockDialog, since onDialogEvent returns
// early for any other dialog.
void MatCarrierDialog::install() {
    ObjectDialogs::registerClass(
        {Place::Class(), createDialog<CPlaceDialog>, onDialogEvent, false});
    ObjectDialogs::registerClass(
        {Machine::Class(), createDialog<CMachineDialog>, onDialogEvent, false});
    ObjectDialogs::registerClass(
        {Drain::Class(), createDialog<CDrainDialog>, onDialogEvent, false});
    ObjectDialogs::registerClass(
        {Buffer::Class(), createDialog<CBufferDialog>, onDialogEvent, false});
    // The pairing matters: the source's own pages are served only when the block is an NwSource
    // and its dialog a CNwSourceDialog.
    ObjectDialogs::registerClass(
        {NwSource::Class(), createDialog<CNwSourceDialog>, onDialogEvent, false});
    ObjectDialogs::registerClass(
        {NwIOBuffer::Class(), createDialog<CIOBufferDialog>, onDialogEvent, false});
    ObjectDialogs::registerClass(
        {NW_Store::Class(), createDialog<CNw_StoreDialog>, onDialogEvent, false});
}
