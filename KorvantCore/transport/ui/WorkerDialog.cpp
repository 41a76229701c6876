/*
 * Connects a worker's dialog to the worker and its exporter: events arrive in onDialogEvent, which
 * applies the pages, fills them again or opens the services table. Most appliers follow one
 * pattern: a cleared change flag follows the origin's value, otherwise the field's value is set
 * when it differs or was not the worker's own yet. The services are edited in a separate table,
 * kept per worker in a shared map until the dialog closes, and applying reads that table if it is
 * open. An apply passes the new values to derived objects and then refills the dialog from what
 * the worker now holds.
 */
#include "KorvantCore/transport/ui/WorkerDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/ServiceNameTable.h"
#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/ui/StationFailuresPage.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/objects/ui/PathFieldContext.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/ui/VehicleMemberRows.h"
#include "KorvantCore/units/ui/MatTokenDialog.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"
#include "KorvantUI/objectdialogs/CNwWorkerDialog.h"
#include "KorvantUI/objectdialogs/pages/CExporterControls.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CNwWorkerAttr.h"
#include "KorvantUI/objectdialogs/pages/CWorkerStatistics.h"

#include <QLabel>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Worker = NwWorker;
using WorkerPage = CNwWorkerAttr;

// At most one services table per worker, while its dialog is open.
std::map<const Worker*, std::unique_ptr<List>>& workerServicesTables() {
    // Keyed by the worker's address, so an entry has to go when the dialog closes; actionClose
    // sees to that. The map owns the tables, and erasing an entry destroys its table.
    static std::map<const Worker*, std::unique_ptr<List>> tables;
    return tables;
}

// Null both for a worker without origin and for one whose origin is not an NwWorker. Callers take
// null to mean that there is nothing to inherit, so a cleared flag then counts as own.
const WorkerExporter* workerOriginExporter(const Worker& worker) {
    const NwObj* origin = worker.origin();
    return origin && origin->isKindOf(NwWorker::Class())
               ? &static_cast<const NwWorker*>(origin)->exporter()
               : nullptr;
}

// A worker without origin holds every value itself.
bool ownsWorkerValue(const Worker& worker, ResExporter::OwnValue value) {
    // Covers the values that ResExporter flags. Speed, efficiency and shift name have their own
    // queries on WorkerExporter and need the origin test beside them.
    return !workerOriginExporter(worker) || worker.exporter().ownsValue(value);
}

void fillWorkerServices(const Worker& worker, List& table) {
    std::vector<const char*> names;
    for (const ExporterService& service : worker.exporter().services())
        names.push_back(service.text());
    ServiceNameTable::write(table, names);
}

void setWorkerText(QLabel* shown, const QString& text) {
    if (shown)
        shown->setText(text);
}

// The service served now: the first grant's, else the one the carried units go under.
QString workerServedService(const WorkerExporter& exporter) {
    const BrokerExporter* granted = exporter.record();
    if (granted && granted->hasGrants())
        return QString::fromUtf8(granted->grants().front().service.getText());
    if (!exporter.deliveryService().empty())
        return QString::fromStdString(exporter.deliveryService());
    // Neither a grant nor a delivery is under way, so a dash stands in the label.
    return QStringLiteral("-");
}

// The field is linked to the worker's frame before the path is written. A void path goes in as
// null, as a vehicle's missing control does.
void fillWorkerPath(Worker& worker, EditPushChCtrl& field, const PathVar& path, bool own) {
    PathFieldContext::linkToFrame(worker, field);
    DialogFields::writeBoxPathVar(field, own, path.isVoid() ? nullptr : &path);
}

void fillWorkerAttributes(Worker& worker, WorkerPage& page) {
    const WorkerExporter& exporter = worker.exporter();
    // Stands in for the origin test of ownsWorkerValue where the ownership is not a ResExporter
    // flag.
    const bool root = !workerOriginExporter(worker);
    page.priority.WriteBoxNumber(exporter.priority());
    page.priority.SetChangeFlag(ownsWorkerValue(worker, ResExporter::ownPriority));
    page.efficiency.WriteBoxNumber(exporter.efficiency());
    page.efficiency.SetChangeFlag(root || exporter.ownsEfficiency());
    page.speed.WriteChBoxSpeed(exporter.speed(), root || exporter.ownsSpeed());
    setWorkerText(page.label(WorkerPage::speedUnitId),
                  QString::fromUtf8(PredestSettings::speedUnitInEffect().name));
    page.shift.WriteBoxString(exporter.shiftName().value_or(std::string()).c_str());
    page.shift.SetChangeFlag(root || exporter.ownsShiftName());
    fillWorkerPath(worker, page.broker, exporter.brokerPath(),
                   ownsWorkerValue(worker, ResExporter::ownBrokerPath));
    page.capacity.WriteBoxNumber(worker.capacity());
    // Whether the capacity is own is known by the carrier, not by the exporter. A worker with an
    // origin whose carrier is not an ArrayCarrier therefore shows it as inherited.
    const auto* carrier = dynamic_cast<const ArrayCarrier*>(worker.getCarrier());
    page.capacity.SetChangeFlag(root || (carrier && carrier->holdsXDim()));
    // A set flag means that the services are the worker's own, in spite of the control's name;
    // onDialogEvent and applyWorkerServices read it in that sense.
    page.servicesInherit.SetChangeFlag(ownsWorkerValue(worker, ResExporter::ownServices));
    setWorkerText(page.label(WorkerPage::serviceId), workerServedService(exporter));
}

// A control without a path is handed over as null, with its own-or-inherited state still shown.
void fillWorkerControls(Worker& worker, CExporterControls& page) {
    const WorkerExporter& exporter = worker.exporter();
    const PathVar& order = exporter.orderControl();
    const PathVar& release = exporter.releaseControl();
    DialogFields::writeBoxPathVar(page.order, ownsWorkerValue(worker, ResExporter::ownOrderControl),
                                  order.isVoid() ? nullptr : &order);
    DialogFields::writeBoxPathVar(page.release,
                                  ownsWorkerValue(worker, ResExporter::ownReleaseControl),
                                  release.isVoid() ? nullptr : &release);
}

void fillWorkerStatistics(Worker& worker, CWorkerStatistics& page) {
    // Statistics count as on while the exporter holds a statistics object. The switch is written
    // before the early return, so it is right in both states.
    const bool on = worker.exporter().statistics() != nullptr;
    page.statistics.WriteChBox(on, ownsWorkerValue(worker, ResExporter::ownStatistics));
    page.SetStatValuesVisible(on);
    if (!on)
        return;
    struct Share {
        CWorkerStatistics::Value value;
        const char* member;
    };
    static const Share shares[] = {
        {CWorkerStatistics::working, "StatServicesWorkingPortion"},
        {CWorkerStatistics::settingUp, "StatServicesSetupPortion"},
        {CWorkerStatistics::repairing, "StatServicesRepairingPortion"},
        {CWorkerStatistics::transporting, "StatServicesTransportingPortion"},
        {CWorkerStatistics::enRouteToJob, "StatServicesEnRouteToJobPortion"},
        {CWorkerStatistics::waiting, "StatServicesWaitingPortion"},
        {CWorkerStatistics::servicesFailed, "StatServicesFailedPortion"},
        {CWorkerStatistics::operational, "StatExporterOperationalPortion"},
        {CWorkerStatistics::paused, "StatExporterPausedPortion"},
        {CWorkerStatistics::unplanned, "StatExporterUnplannedPortion"},
        {CWorkerStatistics::failed, "StatExporterFailedPortion"},
    };
    // Without an event controller the shares show 0 and their members are not read; otherwise a
    // member's 0.25 shows as 25 percent.
    const bool timed = worker.getEventCtl() != nullptr;
    for (const Share& share : shares)
        if (QLabel* shown = page.value(share.value))
            DialogFields::writeBoxPercent(
                *shown, timed ? VehicleMemberRows::number(worker, share.member) * 100 : 0);
    // The member brings the walk up to now first.
    TransientObject distance;
    // Read whether or not there is an event controller; the ownership that read answers has no use
    // here.
    VehicleMemberRows::read(worker, "StatTraveledDistance", distance);
    char text[64];
    distance.printWithUnit(text, sizeof text, nullptr);
    setWorkerText(page.value(CWorkerStatistics::traveledDistance), QString::fromUtf8(text));
}

void fillWorkerFailures(Worker& worker, CNwWorkerDialog& dialog) {
    CFailuresList* page = dialog.GetFailuresListPage();
    if (!page)
        return;
    FailureManager& failures = worker.exporter().failures();
    // The switch reads as own when the failures say so or when the worker has no origin at all.
    page->active.WriteChBox(failures.failureActive(),
                            failures.failureActiveOwn() || !worker.origin());
    StationFailuresPage::fillRows(failures, *page);
}

// Brings every page that exists, and the services table if it is open, to the worker's present
// values. It runs after an apply too, so a field whose value was refused goes back to what the
// worker kept.
void fillWorkerDialog(Worker& worker, CNwWorkerDialog& dialog) {
    if (WorkerPage* attributes = dialog.GetNwWorkerAttrPage())
        fillWorkerAttributes(worker, *attributes);
    fillWorkerFailures(worker, dialog);
    if (CExporterControls* controls = dialog.GetExporterControlsPage())
        fillWorkerControls(worker, *controls);
    if (CWorkerStatistics* statistics = dialog.GetWorkerStatisticsPage())
        fillWorkerStatistics(worker, *statistics);
    if (List* table = WorkerDialog::servicesTable(worker)) {
        // The table is overwritten from the exporter, so names typed into it survive only if they
        // were applied before this.
        fillWorkerServices(worker, *table);
        table->setEditMode(ownsWorkerValue(worker, ResExporter::ownServices)
                               ? List::editableEditMode
                               : List::readOnlyEditMode);
        // The open editors are told last, once both the contents and the edit mode of the table
        // are in place.
        ListEditor::relayoutEditorsOf(*table);
        ListEditor::refreshEditorsOf(*table);
    }
}

// The exporter's setters answer 0 for a value they took, and then nothing is shown.
void showWorkerRefusal(std::uint32_t message) {
    if (message != 0)
        showMessageId(message, buttonsOk, iconError);
}

// An inherited field takes the origin's value; a field of its own its value, when it differs
// from the worker's or was not the worker's own yet.
void applyWorkerPriority(Worker& worker, EditChCtrl& field) {
    WorkerExporter& exporter = worker.exporter();
    const WorkerExporter* origin = workerOriginExporter(worker);
    // The flag alone does not decide: without an origin there is nothing to follow, and the field
    // is applied as own.
    if (!field.GetChangeFlag() && origin) {
        exporter.followOrigin(ResExporter::ownPriority, *origin);
        return;
    }
    const int priority = field.ReadBoxInt();
    // The second test matters when the numbers agree. With an inherited priority of 5 and a field
    // marked as own that still says 5, the setter has to run so that the 5 becomes the worker's
    // and no longer follows the origin.
    if (priority != exporter.priority() || !exporter.ownsValue(ResExporter::ownPriority))
        exporter.setPriority(priority);
}

void applyWorkerCapacity(Worker& worker, EditChCtrl& field) {
    const int places = field.ReadBoxInt();
    // An unchanged number writes nothing, so the member's checks run only for a real change.
    if (places == worker.capacity())
        return;
    TransientObject value;
    value.setInteger(places);
    // Written through the member, not the exporter, since the capacity belongs to the carrier;
    // write shows a refusal itself.
    VehicleMemberRows::write(worker, "Capacity", value);
}

void applyWorkerSpeed(Worker& worker, EditChCtrl& field) {
    WorkerExporter& exporter = worker.exporter();
    if (!field.GetChangeFlag() && workerOriginExporter(worker)) {
        exporter.followOrigin(WorkerExporter::WorkerValue::speed);
        return;
    }
    double speed = 0;
    bool changed = false;
    field.ReadChBoxSpeed(speed, changed);
    // Written as a negated comparison so that a value that is not a number is caught as well as
    // one that is too small. A speed of 0 or -3 is raised to the least value without a message.
    if (!(speed >= WorkerDialog::leastValue))
        speed = WorkerDialog::leastValue;
    // The comparison uses the raised speed, so a worker that already holds the least value as its
    // own is not set again.
    if (speed != exporter.speed() || !exporter.ownsSpeed())
        showWorkerRefusal(exporter.setSpeed(speed));
}

void applyWorkerEfficiency(Worker& worker, EditChCtrl& field) {
    WorkerExporter& exporter = worker.exporter();
    if (!field.GetChangeFlag() && workerOriginExporter(worker)) {
        exporter.followOrigin(WorkerExporter::WorkerValue::efficiency);
        return;
    }
    double efficiency = field.ReadBoxDouble();
    // Zero, negative and not-a-number input all land here. The user gets a message, and the least
    // value is then applied in place of the input; applying does not stop.
    if (!(efficiency > 0)) {
        showMessageId(WorkerDialog::efficiencyNotPositiveMessage, buttonsOk, iconError);
        efficiency = WorkerDialog::leastValue;
    }
    if (efficiency != exporter.efficiency() || !exporter.ownsEfficiency())
        showWorkerRefusal(exporter.setEfficiency(efficiency));
}

void applyWorkerShift(Worker& worker, EditChCtrl& field) {
    WorkerExporter& exporter = worker.exporter();
    if (!field.GetChangeFlag() && workerOriginExporter(worker)) {
        exporter.followOrigin(WorkerExporter::WorkerValue::shiftName);
        return;
    }
    // A name of blanks only leaves the worker without shift.
    std::string name;
    field.ReadBoxTrimmedString(name);
    // No shift and an empty name compare as equal, so an empty field changes nothing unless the
    // name was inherited. In that case the empty name is set, and the worker holds "no shift" as
    // its own.
    if (name != exporter.shiftName().value_or(std::string()) || !exporter.ownsShiftName())
        exporter.setShiftName(name);
}

// This one refusal has a text built for the worker; the others are shown by their number alone.
void showWorkerBrokerRefusal(const Worker& worker, std::uint32_t message) {
    if (message == ResExporter::brokerPathInUseMessage)
        showMessageText(ResExporter::brokerPathInUseText(worker).c_str(), message);
    else
        showWorkerRefusal(message);
}

void applyWorkerBroker(Worker& worker, EditPushChCtrl& field) {
    WorkerExporter& exporter = worker.exporter();
    const WorkerExporter* origin = workerOriginExporter(worker);
    if (!field.GetChangeFlag() && origin) {
        exporter.followOrigin(ResExporter::ownBrokerPath, *origin);
        return;
    }
    PathVar typed;
    DialogFields::readBoxPathVarAlways(field, typed);
    // The paths are compared as PathVar values, but the exporter takes text. A field without a
    // path is passed on as an empty string.
    if (!(typed == exporter.brokerPath()) || !exporter.ownsValue(ResExporter::ownBrokerPath)) {
        const std::string text = typed.getPath().value_or(std::string());
        showWorkerBrokerRefusal(worker, exporter.setBrokerPath(text.c_str()));
    }
}

// Four cases: inheriting follows the origin; an open table replaces the services; without a table,
// inherited services become own unchanged; without a table, own services stay as they are.
void applyWorkerServices(Worker& worker, const WorkerPage& page) {
    WorkerExporter& exporter = worker.exporter();
    const WorkerExporter* origin = workerOriginExporter(worker);
    if (!page.servicesInherit.GetChangeFlag() && origin) {
        exporter.followOrigin(ResExporter::ownServices, *origin);
        return;
    }
    List* table = WorkerDialog::servicesTable(worker);
    // Starts as a copy of the services in effect, which is what gets stored when they turn from
    // inherited to own without the table being open.
    std::vector<ExporterService> services = exporter.services();
    if (table) {
        std::vector<std::string> names;
        TransientObject refusal;
        // One unreadable entry refuses the whole table: its message is shown and the exporter
        // keeps its services. The refill that follows an apply then writes those back into the
        // table.
        if (!ServiceNameTable::read(*table, names, refusal)) {
            showWorkerRefusal(refusal.getErrorNumber());
            return;
        }
        // The table stands for the complete list, so a row deleted there drops its service.
        services.clear();
        for (const std::string& name : names)
            services.emplace_back(name.c_str());
    } else if (exporter.ownsValue(ResExporter::ownServices)) {
        // The services are own already and there is no table to read, so nothing can have changed.
        return;
    }
    showWorkerRefusal(exporter.setServices(std::move(services)));
}

// Each step reports its own refusal and returns nothing, so one refused field does not keep the
// following ones from being applied.
void applyWorkerAttributes(Worker& worker, WorkerPage& page) {
    applyWorkerPriority(worker, page.priority);
    applyWorkerCapacity(worker, page.capacity);
    applyWorkerEfficiency(worker, page.efficiency);
    applyWorkerSpeed(worker, page.speed);
    applyWorkerShift(worker, page.shift);
    applyWorkerBroker(worker, page.broker);
    applyWorkerServices(worker, page);
}

// The skeletons of the order and the release control, in the model's language, each in the
// syntax of the method it goes into.
struct ControlSkeleton {
    const char* english;
    const char* german;
    const char* oldEnglish;
    const char* oldGerman;
};
// Declares the two parameters and no statements. Their order, the object before the integer, has
// to match the kinds that formatWorkerControl passes along.
constexpr ControlSkeleton orderSkeleton = {
    "param obj: object, -- Importer\n\ttype: integer -- Importer type (0=failure importer, "
    "1=setup importer, 2=processing importer, 3=transport importer)\n",
    "param obj: object, -- Importer\n typ: integer\t-- Importertyp (0=Störimporter, "
    "1=Rüstimporter, 2=Bearbeitungsimporter, 3=Transportimporter)\n",
    "(obj : object;  -- Importer\n type : integer) -- Importer type (0=failure importer, "
    "1=setup importer, 2=processing importer, 3=transport importer)\nis\ndo\nend;",
    "(obj : object;  -- Importer\n typ : integer) -- Importertyp (0=Störimporter, "
    "1=Rüstimporter, 2=Bearbeitungsimporter, 3=Transportimporter)\n\nis\ndo\nend;",
};
// Takes the same two parameters as the order skeleton, but its body also has a call that looks for
// a new importer, under the method name of the chosen language.
constexpr ControlSkeleton releaseSkeleton = {
    "param obj: object, -- Importer\n\ttype: integer -- Importer type (0=failure importer, "
    "1=setup importer, 2=processing importer, 3=transport importer)\n?.findNewImporter\n",
    "param obj: object,  -- Importer\n\ttyp: integer -- Importertyp (0=Störimporter, "
    "1=Rüstimporter, 2=Bearbeitungsimporter, 3=Transportimporter)\n?.sucheImporter\n",
    "(obj : object;  -- Importer\n type : integer) -- Importer type (0=failure importer, "
    "1=setup importer, 2=processing importer, 3=transport importer)\nis\ndo\n\t"
    "?.findNewImporter;\nend;",
    "(obj : object;  -- Importer\n typ : integer) -- Importertyp (0=Störimporter, "
    "1=Rüstimporter, 2=Bearbeitungsimporter, 3=Transportimporter)\n\nis\ndo\n\t"
    "?.sucheImporter;\nend;",
};

// A method the control now names takes the control's parameters, the importer's station and
// its kind: at once when it is empty, after the user agrees when it has others.
void formatWorkerControl(Worker& worker, const PathVar& control, bool order) {
    if (control.isVoid())
        return;
    // The name is resolved from the worker's frame or folder. A path that leads to no method is
    // left as typed, with nothing to format.
    MethodCore* core = control.resolveMethod(worker.getFrameOrFolder(), &worker);
    if (!core)
        return;
    const ControlSkeleton& skeleton = order ? orderSkeleton : releaseSkeleton;
    const bool german = Palete::modelLanguageCode() == Palete::germanLanguageCode;
    // Two choices pick one of four texts: the method's syntax, then the model's language. An
    // old-syntax method in a German model gets oldGerman, for example.
    const char* text = core->isOldSyntax() ? (german ? skeleton.oldGerman : skeleton.oldEnglish)
                                           : (german ? skeleton.german : skeleton.english);
    // These kinds describe the parameters of the skeleton text. The count 2 in the call is written
    // by hand, so a further parameter has to be added to the four texts, to this array and to the
    // count.
    static constexpr std::uint8_t kinds[] = {TransientObject::kindObject,
                                             TransientObject::kindInteger};
    core->formatSignature(text, 2, kinds, TransientObject::kindVoid, 0);
}

void applyWorkerControl(Worker& worker, EditChCtrl& field, ResExporter::OwnValue value) {
    WorkerExporter& exporter = worker.exporter();
    const WorkerExporter* origin = workerOriginExporter(worker);
    if (!field.GetChangeFlag() && origin) {
        exporter.followOrigin(value, *origin);
        return;
    }
    PathVar typed;
    DialogFields::readBoxPathVarAlways(field, typed);
    const bool order = value == ResExporter::ownOrderControl;
    const PathVar& held = order ? exporter.orderControl() : exporter.releaseControl();
    // Returning here also spares the method: an untouched control is not formatted again, so a
    // method with other parameters does not bring up the question at each apply.
    if (typed == held && exporter.ownsValue(value))
        return;
    if (order)
        exporter.setOrderControl(typed);
    else
        exporter.setReleaseControl(typed);
    // Runs after the control is set and works on the typed path. An inherited control has returned
    // above and leaves its method alone.
    formatWorkerControl(worker, typed, order);
}

// Switching between own and inherited counts as a change even when on and off stay the same. With
// inherited statistics on, marking the box as own and leaving it on still calls setStatistics,
// which makes the setting the worker's.
void applyWorkerStatistics(Worker& worker, CWorkerStatistics& page) {
    WorkerExporter& exporter = worker.exporter();
    const WorkerExporter* origin = workerOriginExporter(worker);
    bool on = false;
    bool own = false;
    page.statistics.ReadChBox(on, own);
    if (!own && origin)
        exporter.followOrigin(ResExporter::ownStatistics, *origin);
    else if (on != (exporter.statistics() != nullptr) ||
             !exporter.ownsValue(ResExporter::ownStatistics))
        exporter.setStatistics(on);
}

void applyWorkerFailures(Worker& worker, CNwWorkerDialog& dialog) {
    CFailuresList* page = dialog.GetFailuresListPage();
    if (!page)
        return;
    FailureManager& failures = worker.exporter().failures();
    bool active = false;
    bool own = false;
    page->active.ReadChBox(active, own);
    // Written only when the switch really changed, and through the member, so that a refusal is
    // shown by write.
    if (active != failures.failureActive()) {
        TransientObject value;
        value.setBoolean(active);
        VehicleMemberRows::write(worker, "FailureActive", value);
    }
    StationFailuresPage::applyRows(failures, *page);
}

// Pages the dialog does not have are skipped, and their values stay as they are. The caller
// refills the dialog afterwards, so nothing is written back to the fields here.
void applyWorkerDialog(Worker& worker, CNwWorkerDialog& dialog) {
    if (WorkerPage* attributes = dialog.GetNwWorkerAttrPage())
        applyWorkerAttributes(worker, *attributes);
    applyWorkerFailures(worker, dialog);
    if (CExporterControls* controls = dialog.GetExporterControlsPage()) {
        applyWorkerControl(worker, controls->order, ResExporter::ownOrderControl);
        applyWorkerControl(worker, controls->release, ResExporter::ownReleaseControl);
    }
    if (CWorkerStatistics* statistics = dialog.GetWorkerStatisticsPage())
        applyWorkerStatistics(worker, *statistics);
}

// The page's buttons; false for another action.
bool onWorkerFailuresAction(Worker& worker, int code, CNwWorkerDialog& dialog) {
    CFailuresList* page = dialog.GetFailuresListPage();
    if (!page)
        return false;
    FailureManager& failures = worker.exporter().failures();
    switch (code) {
    case CFailuresList::actionNew:
        StationFailuresPage::addFailure(failures, worker, *page);
        return true;
    case CFailuresList::actionEdit:
        StationFailuresPage::editSelected(failures, worker, *page);
        return true;
    case CFailuresList::actionDelete:
        StationFailuresPage::deleteSelected(failures, *page);
        return true;
    default:
        return false;
    }
}

// The dialog gets the worker's object link, not a pointer to the worker. Nothing here keeps or
// deletes the new dialog, so it belongs to the caller.
CVantrixDialog* createWorkerDialog(NwObj& worker) {
    return new CNwWorkerDialog(worker.getObjLink());
}

} // namespace

// Null while no table is open for the worker. Looking it up with find leaves the map unchanged,
// where the index operator would add an empty entry.
List* WorkerDialog::servicesTable(const NwWorker& worker) {
    const auto found = workerServicesTables().find(&worker);
    return found == workerServicesTables().end() ? nullptr : found->second.get();
}

void WorkerDialog::openServicesEditor(NwWorker& worker, bool inherited) {
    // The index operator adds an empty slot for a new worker, and the reference lets the table be
    // stored straight into it.
    std::unique_ptr<List>& table = workerServicesTables()[&worker];
    // Only a new table is filled and named. Opening the editor again keeps the table with the
    // names typed so far and changes just its edit mode.
    if (!table) {
        table = std::make_unique<Table>(nullptr, List::copyMode);
        fillWorkerServices(worker, *table);
        const bool german = Palete::modelLanguageCode() == Palete::germanLanguageCode;
        // A worker at ".Models.Frame.W" gets a table named ".Models.Frame.W.exp.services", or with
        // ".Exp.Dienste" at the end in a German model.
        const std::string name =
            worker.getPath().value_or(std::string()) + (german ? ".Exp.Dienste" : ".exp.services");
        table->setName(name.c_str());
    }
    table->setEditMode(inherited ? List::readOnlyEditMode : List::editableEditMode);
    ListEditor::open(*table);
}

void WorkerDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* worker = dynamic_cast<NwWorker*>(&object);
    if (!worker)
        return;
    // The moving unit's commands first.
    MatTokenDialog::onDialogEvent(object, code, dialog);
    // The dialog may be missing or of another type; the worker's own pages are then neither read
    // nor filled.
    auto* workerDialog = dynamic_cast<CNwWorkerDialog*>(dialog);
    WorkerPage* attributes = workerDialog ? workerDialog->GetNwWorkerAttrPage() : nullptr;
    // The box on the page comes before the worker's stored state, because the user may have
    // switched it without applying yet. The stored state decides only when there is no page.
    const bool inherited = attributes ? !attributes->servicesInherit.GetChangeFlag()
                                      : !ownsWorkerValue(*worker, ResExporter::ownServices);
    switch (code) {
    case actionServicesInherit:
        // An open table goes and comes back in the new state.
        if (const auto found = workerServicesTables().find(worker);
            found != workerServicesTables().end()) {
            // The editors are told before the erase, since erasing destroys the table they show.
            // openServicesEditor then makes a new one from the exporter's services, which drops
            // names that were not applied.
            ListEditor::listDeleted(*found->second);
            workerServicesTables().erase(found);
        }
        [[fallthrough]];
    case actionServices:
        openServicesEditor(*worker, inherited);
        return;
    // Names still in the table are discarded, as reading them is left to actionApply, and the
    // editors again have to hear of it before the table is destroyed.
    case actionClose:
        if (const auto found = workerServicesTables().find(worker);
            found != workerServicesTables().end()) {
            ListEditor::listDeleted(*found->second);
            workerServicesTables().erase(found);
        }
        return;
    case actionApply:
        if (workerDialog)
            applyWorkerDialog(*worker, *workerDialog);
        // Comes after the worker's values are set, so that derived objects get the new ones, and
        // before the refill. It runs even when there is no worker dialog to apply.
        worker->propagateToDerivatives();
        [[fallthrough]];
    case actionFill:
        if (workerDialog)
            fillWorkerDialog(*worker, *workerDialog);
        return;
    // Any remaining code is offered to the failures page. Its answer is not needed, since no other
    // handler follows.
    default:
        if (workerDialog)
            onWorkerFailuresAction(*worker, code, *workerDialog);
        return;
    }
}

// Registers the factory and the event handler for the worker's class, which is how a dialog and
// its events reach the functions above.
void WorkerDialog::install() {
    ObjectDialogs::registerClass({NwWorker::Class(), createWorkerDialog, onDialogEvent, false});
}
