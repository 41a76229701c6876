/*
 * Fills a workplace's dialog from the workplace and applies it back, with the services edited in a
 * separate list. An apply takes the times first, then the attributes with the services, then the
 * controls; it resolves the station, updates the derivatives and falls through to a fill, so the
 * pages show what the workplace now holds. The services list is made when its editor is first
 * opened, found through a map keyed by the workplace, switched between editable and read-only with
 * the inherit state, and destroyed on close.
 */
#include "KorvantCore/transport/ui/WorkplaceDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/broker/ServiceNameTable.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/ui/DistributedTimeField.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/objects/ui/PathFieldContext.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "KorvantCore/transport/ui/WorkplaceControlsPage.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/framework/ComboEditChCtrl.h"
#include "KorvantUI/objectdialogs/CNwWorkplaceDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwWorkplaceAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwWorkplaceCtrl.h"
#include "KorvantUI/objectdialogs/pages/CWorkplaceTimes.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Workplace = NwWorkplace;
using WorkplacePage = CNwWorkplaceAttr;

// The kinds a workplace's times offer.
constexpr DistributedTimeField::Offer workplaceTimeOffer =
    DistributedTimeField::allButMatrixAndPlaceDependent;

// At most one services table per workplace, while its dialog is open.
std::map<const Workplace*, std::unique_ptr<List>>& workplaceServicesTables() {
    // The key is the workplace's address, so the close event has to erase the entry: a later
    // workplace at the same address would otherwise be shown the old list.
    static std::map<const Workplace*, std::unique_ptr<List>> tables;
    return tables;
}

void fillWorkplaceServices(const Workplace& workplace, List& table) {
    // The pointers borrow the texts of the workplace's names and are used within this call alone.
    std::vector<const char*> names;
    const NameList& services = workplace.supportedServices();
    for (std::int32_t i = 0; i < services.count(); ++i)
        names.push_back(services.at(i).getText());
    ServiceNameTable::write(table, names);
}

// A workplace without an origin has nothing to inherit from, so it counts as the owner even where
// ownsValue says no.
bool ownsWorkplaceValue(const Workplace& workplace, Workplace::OwnValue value) {
    return !workplace.origin() || workplace.ownsValue(value);
}

void fillWorkplaceAttributes(Workplace& workplace, WorkplacePage& page) {
    PathFieldContext::linkToFrame(workplace, page.station);
    const PathVar& station = workplace.stationPath();
    DialogFields::writeBoxPathVar(page.station,
                                  ownsWorkplaceValue(workplace, Workplace::ownStation),
                                  station.isVoid() ? nullptr : &station);
    page.workerStays.WriteChBox(workplace.workerStaysHere(),
                                ownsWorkplaceValue(workplace, Workplace::ownStays));
    page.servicesInherit.SetChangeFlag(ownsWorkplaceValue(workplace, Workplace::ownServices));
}

void fillWorkplaceDialog(Workplace& workplace, CNwWorkplaceDialog& dialog) {
    if (WorkplacePage* attributes = dialog.GetNwWorkplaceAttrPage())
        fillWorkplaceAttributes(workplace, *attributes);
    if (List* table = WorkplaceDialog::servicesTable(workplace)) {
        fillWorkplaceServices(workplace, *table);
        // An apply may just have turned inherited services into own ones or back, so the edit mode
        // is set again along with the rows.
        table->setEditMode(ownsWorkplaceValue(workplace, Workplace::ownServices)
                               ? List::editableEditMode
                               : List::readOnlyEditMode);
        ListEditor::relayoutEditorsOf(*table);
        ListEditor::refreshEditorsOf(*table);
    }
    if (CWorkplaceTimes* times = dialog.GetWorkplaceTimesPage()) {
        DistributedTimeField::write(workplace.loadTime(), times->loadingTime, workplaceTimeOffer);
        DistributedTimeField::write(workplace.unloadTime(), times->unloadingTime,
                                    workplaceTimeOffer);
    }
    auto* carrier = dynamic_cast<MatCarrier*>(workplace.getCarrier());
    if (CNwWorkplaceCtrl* controls = dialog.GetWorkplaceControlsPage())
        WorkplaceControlsPage::fill(carrier, *controls);
}

void showWorkplaceOccupied(const Workplace& workplace, std::uint32_t message) {
    if (message == 0)
        return;
    // The local string keeps the text behind c_str() alive until the message has been shown.
    const std::string name = workplace.getName();
    ResMessage::loadUtf8With1(message, MsgArg::fromString(name.c_str())).showErrorUtf8();
}

// A refused time keeps the workplace's; a corrected parameter is told and the time taken.
void applyWorkplaceTime(Workplace& workplace, ComboEditChCtrl& field, bool loading) {
    // The result of the read lands in wanted and own, so the workplace stays untouched until it is
    // accepted. On valueOutOfRange the fill that follows the apply puts the held time back into
    // the field.
    const DistributedTime& held = loading ? workplace.loadTime() : workplace.unloadTime();
    DistributedTime wanted;
    bool own = false;
    const int corrected =
        DistributedTimeField::read(held, field, workplaceTimeOffer, &workplace, wanted, own);
    if (corrected == DistributionMessages::valueOutOfRange)
        return;
    if (loading)
        workplace.setLoadTime(wanted, own);
    else
        workplace.setUnloadTime(wanted, own);
}

void applyWorkplaceServices(Workplace& workplace, const WorkplacePage& page) {
    if (!page.servicesInherit.GetChangeFlag() && workplace.origin()) {
        workplace.followOrigin(Workplace::ownServices);
        return;
    }
    List* table = WorkplaceDialog::servicesTable(workplace);
    if (!table) {
        // Without a list the names cannot have been edited here. If the page says own while the
        // workplace still inherits, the services in force are stored as its own; if they are own
        // already, nothing happens.
        if (!workplace.ownsValue(Workplace::ownServices))
            workplace.setSupportedServices(workplace.supportedServices());
        return;
    }
    std::vector<std::string> names;
    TransientObject refusal;
    // A list that cannot be read leaves the workplace's services and their ownership as they were,
    // since nothing has been set by this point; the reader's error is shown instead.
    if (!ServiceNameTable::read(*table, names, refusal)) {
        showMessageId(refusal.getErrorNumber(), buttonsOk, iconError);
        return;
    }
    NameList services;
    for (const std::string& name : names)
        services.append(name.c_str());
    workplace.setSupportedServices(services);
}

void applyWorkplaceAttributes(Workplace& workplace, WorkplacePage& page) {
    if (page.station.GetChangeFlag() || !workplace.origin()) {
        PathVar station;
        DialogFields::readBoxPathVarAlways(page.station, station);
        // Assigning is skipped when the same path is already own. An inherited path taken over
        // unchanged is still assigned, because the workplace does not own it yet. Assigning and
        // following the origin both return a message number, with 0 for no message.
        if (!(station == workplace.stationPath()) || !workplace.ownsValue(Workplace::ownStation))
            showWorkplaceOccupied(workplace, workplace.assignToStation(station));
    } else if (workplace.ownsValue(Workplace::ownStation)) {
        showWorkplaceOccupied(workplace, workplace.followOrigin(Workplace::ownStation));
    }
    bool stays = false;
    bool own = false;
    page.workerStays.ReadChBox(stays, own);
    // Without an origin the box counts as own. The setter then runs if the value differs or is not
    // own yet: inherited true and an own box with true still has to be stored.
    if (!own && workplace.origin())
        workplace.followOrigin(Workplace::ownStays);
    else if (stays != workplace.workerStaysHere() || !workplace.ownsValue(Workplace::ownStays))
        workplace.setWorkerStaysHere(stays);
    applyWorkplaceServices(workplace, page);
}

void applyWorkplaceDialog(Workplace& workplace, CNwWorkplaceDialog& dialog) {
    if (CWorkplaceTimes* times = dialog.GetWorkplaceTimesPage()) {
        applyWorkplaceTime(workplace, times->loadingTime, true);
        applyWorkplaceTime(workplace, times->unloadingTime, false);
    }
    if (WorkplacePage* attributes = dialog.GetNwWorkplaceAttrPage())
        applyWorkplaceAttributes(workplace, *attributes);
    auto* carrier = dynamic_cast<MatCarrier*>(workplace.getCarrier());
    if (CNwWorkplaceCtrl* controls = dialog.GetWorkplaceControlsPage())
        WorkplaceControlsPage::apply(carrier, *controls);
    // Both calls come after the pages: the station is resolved once its path has been applied, and
    // the derivatives are updated from the finished state.
    workplace.resolveStation();
    workplace.propagateToDerivatives();
}

CVantrixDialog* createWorkplaceDialog(NwObj& workplace) {
    return new CNwWorkplaceDialog(workplace.getObjLink());
}

} // namespace

List* WorkplaceDialog::servicesTable(const NwWorkplace& workplace) {
    const auto found = workplaceServicesTables().find(&workplace);
    return found == workplaceServicesTables().end() ? nullptr : found->second.get();
}

void WorkplaceDialog::openServicesEditor(NwWorkplace& workplace, bool inherited) {
    // The first call finds an empty entry, then makes, fills and names the list. Later calls keep
    // that list with the edits not applied yet and set just its edit mode anew.
    std::unique_ptr<List>& table = workplaceServicesTables()[&workplace];
    if (!table) {
        table = std::make_unique<Table>(nullptr, List::copyMode);
        fillWorkplaceServices(workplace, *table);
        const std::string name = workplace.getPath().value_or(std::string()) + ".supportedServices";
        table->setName(name.c_str());
    }
    table->setEditMode(inherited ? List::readOnlyEditMode : List::editableEditMode);
    ListEditor::open(*table);
}

void WorkplaceDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* workplace = dynamic_cast<NwWorkplace*>(&object);
    if (!workplace)
        return;
    auto* workplaceDialog = dynamic_cast<CNwWorkplaceDialog*>(dialog);
    WorkplacePage* attributes =
        workplaceDialog ? workplaceDialog->GetNwWorkplaceAttrPage() : nullptr;
    switch (code) {
    case actionServices:
        // With the page at hand its inherit state decides, even before it is applied; without the
        // page the workplace's own state does.
        openServicesEditor(*workplace,
                           attributes ? !attributes->servicesInherit.GetChangeFlag()
                                      : !ownsWorkplaceValue(*workplace, NwWorkplace::ownServices));
        return;
    case actionServicesInherit:
        if (List* table = servicesTable(*workplace); table && attributes)
            table->setEditMode(attributes->servicesInherit.GetChangeFlag()
                                   ? List::editableEditMode
                                   : List::readOnlyEditMode);
        return;
    case actionClose:
        if (const auto found = workplaceServicesTables().find(workplace);
            found != workplaceServicesTables().end()) {
            // The editors must hear of it while the list still exists, as erasing the entry
            // destroys it.
            ListEditor::listDeleted(*found->second);
            workplaceServicesTables().erase(found);
        }
        return;
    case actionApply:
        if (workplaceDialog)
            applyWorkplaceDialog(*workplace, *workplaceDialog);
        [[fallthrough]];
    case actionFill:
        if (workplaceDialog)
            fillWorkplaceDialog(*workplace, *workplaceDialog);
        return;
    default:
        return;
    }
}

void WorkplaceDialog::install() {
    ObjectDialogs::registerClass(
        {NwWorkplace::Class(), createWorkplaceDialog, onDialogEvent, false});
}
