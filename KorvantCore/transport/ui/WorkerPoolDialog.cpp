/*
 * Moves values between a worker pool and its open dialog. onDialogEvent is the entry: a fill
 * writes the pool's state into the pages, while an apply reads the pages back, updates the pool's
 * derivatives and falls through to a fill, so the pages end up showing what the pool now holds. On
 * the attributes page a value is own or inherited, and a pool without an origin counts as owning
 * its values. The creation table is edited in a separate list, kept per pool from the first
 * opening of the editor until the close event.
 */
#include "KorvantCore/transport/ui/WorkerPoolDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/carriers/ui/StationShiftPage.h"
#include "KorvantCore/elements/ShiftManager.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/objects/ui/PathFieldContext.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/transport/WorkerCreationTable.h"
#include "KorvantCore/transport/ui/WorkplaceControlsPage.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"
#include "KorvantUI/objectdialogs/CNwWorkerPoolDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwWorkerPoolAttributes.h"
#include "KorvantUI/objectdialogs/pages/CNwWorkerPoolStatistics.h"
#include "KorvantUI/objectdialogs/pages/CNwWorkplaceCtrl.h"

#include <QComboBox>
#include <QLabel>
#include <QString>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

using Pool = NwWorkerPool;
using PoolPage = CNwWorkerPoolAttributes;

// The travel modes in the order of their values; their names belong to the language resources,
// which this system does not take over.
constexpr const char16_t* travelModeNames[] = {u"Free movement", u"Footpaths",
                                               u"Footpaths with beaming"};
// The header's shift states in the order of the pool's choice; the names belong to the language
// resources as well.
constexpr const char16_t* shiftStateNames[] = {u"None", u"Paused", u"Unplanned"};
// The editor's columns are this many characters wide.
constexpr std::int32_t editorColumnWidth = 12;

// At most one editor table per pool, while its dialog is open.
std::map<const Pool*, std::unique_ptr<List>>& poolEditorTables() {
    // Keyed by the pool's address, so the entry has to go when the dialog closes: a later pool at
    // the same address would otherwise find the old table.
    static std::map<const Pool*, std::unique_ptr<List>> tables;
    return tables;
}

void fillEditorTable(const Pool& pool, List& table) {
    WorkerCreationTable::fill(table, pool.creationTable(), WorkerCreationTable::currentLayout,
                              const_cast<Pool*>(&pool));
    // A cell with an object path that points to nothing marks the empty service column. With 9 as
    // the last used column it goes to column 12, with 5 to column 10. This comes after the fill,
    // since lastUsedColumn depends on what the fill wrote.
    TransientObject emptyPath;
    emptyPath.setObjectPath(nullptr);
    table.setCell(WorkerPoolDialog::emptyServiceColumn(table.lastUsedColumn()), 1, emptyPath,
                  false);
}

void showPoolPath(Pool& pool, EditPushChCtrl& field, const PathVar& path, bool own) {
    PathFieldContext::linkToFrame(pool, field);
    DialogFields::writeBoxPathVar(field, own, path.isVoid() ? nullptr : &path);
}

void fillPoolAttributes(Pool& pool, PoolPage& page) {
    // A pool without an origin has nothing to inherit from, so its fields show as own whatever
    // ownsValue says.
    const bool root = !pool.origin();
    page.creationTableInherit.SetChangeFlag(root || pool.ownsValue(Pool::ownCreationTable));
    showPoolPath(pool, page.broker, pool.brokerPath(), root || pool.ownsValue(Pool::ownBrokerPath));
    showPoolPath(pool, page.partsBuffer, pool.partsBuffer(),
                 root || pool.ownsValue(Pool::ownPartsBuffer));
    page.jobOrdersInPoolOnly.WriteChBox(pool.getJobOrdersInPoolOnly(),
                                        root || pool.ownsValue(Pool::ownJobOrdersInPool));
    page.remoteWork.WriteChBox(pool.workersCanWorkRemotely(),
                               root || pool.ownsValue(Pool::ownRemoteWork));
    // A fill runs again after an apply, so the list is emptied first; otherwise the names would
    // pile up. A name's position is the mode's value, which lets the mode serve directly as the
    // selection: mode 1 selects Footpaths.
    page.travelMode.ResetContent();
    for (const char16_t* name : travelModeNames)
        page.travelMode.AddString(name);
    page.travelMode.SetCurSel(pool.travelMode());
    page.travelMode.SetChangeFlag(root || pool.ownsValue(Pool::ownTravelMode));
    if (auto* carrier = dynamic_cast<MatCarrier*>(pool.getCarrier())) {
        PathFieldContext::linkToFrame(pool, page.shiftCalendar);
        StationShiftPage::fill(*carrier, page.shiftCalendar);
    }
}

void setPoolText(CNwWorkerPoolStatistics& page, int id, const QString& text) {
    if (QLabel* shown = page.value(id))
        shown->setText(text);
}

void setPoolPercent(CNwWorkerPoolStatistics& page, int id, double percent) {
    if (QLabel* shown = page.value(id))
        DialogFields::writeBoxPercent(*shown, percent);
}

// Percentages are written while the carrier's statistics are on, the average distance in either
// case. Without a carrier the switch shows off.
void fillPoolStatistics(Pool& pool, CNwWorkerPoolStatistics& page) {
    auto* carrier = dynamic_cast<MatCarrier*>(pool.getCarrier());
    const bool on = carrier && carrier->statisticsOn();
    if (CheckChCtrl* statistics = page.check(CNwWorkerPoolStatistics::statisticsId))
        statistics->WriteChBox(on, carrier && carrier->owns(MatCarrier::ownStatistics));
    page.SetStatValuesVisible(on);
    if (on) {
        EventCtl* controller = carrier->eventController();
        const double now = controller ? controller->absoluteTime() : 0;
        const StationStatistics copy = carrier->statistics()->closedAt(now);
        // The span runs from the statistics' start to now. It stays 0 without a controller or when
        // no time has passed, which guards the division below. Started at 200 and read at 1000 it
        // is 800, so a pause of 200 gives 200 * 100 / 800 = 25 percent.
        const double span = controller && now > copy.start() ? now - copy.start() : 0;
        auto percent = [&](StationStatistics::Kind kind) {
            return span > 0 ? copy.period(kind).time * 100 / span : 0.0;
        };
        setPoolPercent(page, CNwWorkerPoolStatistics::pausedId, percent(StationStatistics::pause));
        setPoolPercent(page, CNwWorkerPoolStatistics::unplannedId,
                       percent(StationStatistics::unplanned));
    }
    TransientObject distance;
    distance.setLength(pool.averageTraveledDistance());
    char text[64];
    distance.printWithUnit(text, sizeof text, nullptr);
    setPoolText(page, CNwWorkerPoolStatistics::averageTraveledDistanceId, QString::fromUtf8(text));
}

// The header shows the pool's own shift state.
void fillPoolShiftState(const Pool& pool, QComboBox& states) {
    if (states.count() == 0)
        for (const char16_t* name : shiftStateNames)
            states.addItem(QString::fromUtf16(name));
    const ShiftManager* link = pool.shiftLink();
    // Unplanned is tested before pause, so a shift link reporting both shows Unplanned. No link,
    // or neither state, shows None. The enum's value becomes the index, so shiftStateNames must
    // keep the enum's order.
    const auto state = !link                 ? Pool::WorkerShiftState::none
                       : link->inUnplanned() ? Pool::WorkerShiftState::unplanned
                       : link->inPause()     ? Pool::WorkerShiftState::paused
                                             : Pool::WorkerShiftState::none;
    states.setCurrentIndex(static_cast<int>(state));
}

void fillPoolDialog(Pool& pool, CNwWorkerPoolDialog& dialog) {
    if (PoolPage* attributes = dialog.GetNwWorkerPoolAttributePage())
        fillPoolAttributes(pool, *attributes);
    if (CNwWorkerPoolStatistics* statistics = dialog.GetNwWorkerPoolStatisticsPage())
        fillPoolStatistics(pool, *statistics);
    // There is a list here once the editor has been opened. After an apply this replaces the typed
    // rows with the creation table the pool now holds.
    if (List* table = WorkerPoolDialog::editorTable(pool)) {
        fillEditorTable(pool, *table);
        // An editor showing it reloads its current cell and lays out the columns there are.
        ListEditor::relayoutEditorsOf(*table);
        ListEditor::refreshEditorsOf(*table);
    }
    if (QComboBox* states = dialog.shiftState())
        fillPoolShiftState(pool, *states);
    auto* carrier = dynamic_cast<MatCarrier*>(pool.getCarrier());
    if (CNwWorkplaceCtrl* controls = dialog.GetWorkplaceControlsPage())
        WorkplaceControlsPage::fill(carrier, *controls);
}

void showBrokerPathRefusal(const Pool& pool, std::uint32_t message) {
    if (message != 0)
        showMessageText(pool.brokerPathLockedReason().c_str(), message);
}

// Carries a check box and its inherit state into the pool through the setter passed in. A box set
// to inherit makes the pool follow its origin; without an origin the box counts as own. The setter
// is skipped if the same value is already own, but not when an inherited value becomes own:
// inherited true and an own box with true are equal, yet the value must still be stored.
void applyPoolSwitch(Pool& pool, CheckChCtrl& box, Pool::OwnValue value, bool current,
                     void (Pool::*set)(bool)) {
    bool on = false;
    bool own = false;
    box.ReadChBox(on, own);
    if (!own && pool.origin()) {
        pool.followOrigin(value);
        return;
    }
    if (on != current || !pool.ownsValue(value))
        (pool.*set)(on);
}

// The observers of every worker's availability hear of the switch whatever it did; a new value
// has told them already.
void applyJobOrdersSwitch(Pool& pool, CheckChCtrl& box) {
    // Read first, to tell afterwards whether the value really changed. Going back to the origin
    // can change it too, so the pool's values are compared and not the box.
    const bool before = pool.getJobOrdersInPoolOnly();
    applyPoolSwitch(pool, box, Pool::ownJobOrdersInPool, before, &Pool::setGetJobOrdersInPoolOnly);
    if (pool.getJobOrdersInPoolOnly() == before)
        pool.notifyWorkerObservers();
}

void applyCreationTable(Pool& pool, PoolPage& page) {
    const bool own = page.creationTableInherit.GetChangeFlag() || !pool.origin();
    if (!own) {
        pool.followOrigin(Pool::ownCreationTable);
        return;
    }
    // An open editor table is the source of the new value and is read even if nothing in it was
    // edited. Without one the rows cannot have been changed here, so at most an inherited table
    // has to become own, by storing the table now in force.
    if (List* table = WorkerPoolDialog::editorTable(pool))
        pool.setCreationTable(
            WorkerCreationTable::read(*table, WorkerCreationTable::editorLayout, &pool));
    else if (!pool.ownsValue(Pool::ownCreationTable))
        pool.setCreationTable(pool.creationTable());
}

void applyPoolAttributes(Pool& pool, PoolPage& page) {
    const bool root = !pool.origin();
    // Both ways of changing the broker return a message number, so going back to the origin's path
    // can be refused just as a typed path can.
    if (page.broker.GetChangeFlag() || root) {
        PathVar broker;
        DialogFields::readBoxPathVarAlways(page.broker, broker);
        showBrokerPathRefusal(pool, pool.setBrokerPath(broker));
    } else {
        showBrokerPathRefusal(pool, pool.followOrigin(Pool::ownBrokerPath));
    }
    if (page.partsBuffer.GetChangeFlag() || root) {
        PathVar partsBuffer;
        DialogFields::readBoxPathVarAlways(page.partsBuffer, partsBuffer);
        pool.setPartsBuffer(partsBuffer);
    } else {
        pool.followOrigin(Pool::ownPartsBuffer);
    }
    applyJobOrdersSwitch(pool, page.jobOrdersInPoolOnly);
    applyPoolSwitch(pool, page.remoteWork, Pool::ownRemoteWork, pool.workersCanWorkRemotely(),
                    &Pool::setWorkersCanWorkRemotely);
    // A negative index means nothing is selected, and an own mode then stays as it is. Otherwise
    // the setter runs for a different mode or for one not own yet: mode 1 inherited and 1 chosen
    // as own still has to be stored.
    const long mode = page.travelMode.GetCurSel();
    if (!page.travelMode.GetChangeFlag() && !root)
        pool.followOrigin(Pool::ownTravelMode);
    else if (mode >= 0 && (mode != pool.travelMode() || !pool.ownsValue(Pool::ownTravelMode)))
        pool.setTravelMode(static_cast<std::uint8_t>(mode));
    applyCreationTable(pool, page);
    if (auto* carrier = dynamic_cast<MatCarrier*>(pool.getCarrier()))
        StationShiftPage::apply(*carrier, page.shiftCalendar);
}

void applyPoolStatistics(Pool& pool, CNwWorkerPoolStatistics& page) {
    auto* carrier = dynamic_cast<MatCarrier*>(pool.getCarrier());
    CheckChCtrl* statistics = page.check(CNwWorkerPoolStatistics::statisticsId);
    if (!carrier || !statistics)
        return;
    bool on = false;
    bool own = false;
    statistics->ReadChBox(on, own);
    carrier->setStatistics(on, own);
}

void applyPoolDialog(Pool& pool, CNwWorkerPoolDialog& dialog) {
    if (PoolPage* attributes = dialog.GetNwWorkerPoolAttributePage())
        applyPoolAttributes(pool, *attributes);
    if (CNwWorkerPoolStatistics* statistics = dialog.GetNwWorkerPoolStatisticsPage())
        applyPoolStatistics(pool, *statistics);
    auto* carrier = dynamic_cast<MatCarrier*>(pool.getCarrier());
    if (CNwWorkplaceCtrl* controls = dialog.GetWorkplaceControlsPage())
        WorkplaceControlsPage::apply(carrier, *controls);
    // The state chosen in the header goes to every worker.
    QComboBox* states = dialog.shiftState();
    // The index is checked before it becomes a state: no header box or no selection gives -1, and
    // the three names allow 0 to 2.
    const int chosen = states ? states->currentIndex() : -1;
    if (chosen >= 0 && chosen < static_cast<int>(std::size(shiftStateNames)))
        pool.setWorkersShiftState(static_cast<Pool::WorkerShiftState>(chosen));
}

// A temporary table of the pool's workers, named by the pool's path and a member's name, in a
// window of its own.
void showWorkerTable(Pool& pool, int code) {
    auto table = std::make_unique<Table>(nullptr, List::copyMode);
    const std::optional<std::string> path = pool.getPath();
    std::string name = path.value_or(std::string());
    if (code == WorkerPoolDialog::actionAssignedWorkers) {
        pool.fillAssignedWorkersTable(*table);
        table->setColumnWidth(1, 35);
        name += ".getAssignedWorkersTable";
    } else {
        pool.fillWorkingWorkersTable(*table);
        name += ".WorkingWorkers";
    }
    table->setName(name.c_str());
    table->setEditMode(List::readOnlyEditMode);
    // The window goes on showing the table after this call, so ownership is released here; the
    // unique_ptr would otherwise destroy it on return. Name and read-only mode are set before the
    // window opens.
    ListEditor::openAlone(*table.release());
}

CVantrixDialog* createPoolDialog(NwObj& pool) {
    return new CNwWorkerPoolDialog(pool.getObjLink());
}

} // namespace

// The two branches meet without a jump: 6 gives 10, 7 gives 10, 8 gives 11. From 33 on the result
// stays at 36, so 35 gives 36 and not 38.
std::int32_t WorkerPoolDialog::emptyServiceColumn(std::int32_t lastUsedColumn) {
    return lastUsedColumn >= 7 ? std::min(lastUsedColumn + 3, 36) : 10;
}

List* WorkerPoolDialog::editorTable(const NwWorkerPool& pool) {
    const auto found = poolEditorTables().find(&pool);
    return found == poolEditorTables().end() ? nullptr : found->second.get();
}

void WorkerPoolDialog::openCreationTableEditor(NwWorkerPool& pool, bool inherited) {
    // operator[] adds an empty entry for a pool that has none, and the reference lets the new
    // table be stored in place. An existing table keeps its rows, including edits not applied yet;
    // just its edit mode is set again.
    std::unique_ptr<List>& table = poolEditorTables()[&pool];
    if (!table) {
        table = std::make_unique<Table>(nullptr, List::copyMode);
        fillEditorTable(pool, *table);
        TransientObject noTitle;
        noTitle.setString("");
        for (std::int32_t column : {4, 5})
            table->setCell(column, 0, noTitle, false);
        for (std::int32_t column = 1; column <= table->columnCount(); ++column)
            table->setColumnWidth(column, editorColumnWidth);
    }
    table->setEditMode(inherited ? List::readOnlyEditMode : List::editableEditMode);
    ListEditor::open(*table);
}

void WorkerPoolDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    // Events for an object that is not a worker pool are ignored. The dialog may be null or of
    // another class, and the cases below then work without its pages.
    auto* pool = dynamic_cast<NwWorkerPool*>(&object);
    if (!pool)
        return;
    auto* poolDialog = dynamic_cast<CNwWorkerPoolDialog*>(dialog);
    PoolPage* attributes = poolDialog ? poolDialog->GetNwWorkerPoolAttributePage() : nullptr;
    switch (code) {
    case actionCreationTable:
        openCreationTableEditor(*pool,
                                attributes && !attributes->creationTableInherit.GetChangeFlag());
        return;
    case actionCreationTableInherit:
        if (List* table = editorTable(*pool); table && attributes)
            table->setEditMode(attributes->creationTableInherit.GetChangeFlag()
                                   ? List::editableEditMode
                                   : List::readOnlyEditMode);
        return;
    case actionWorkingWorkers:
    case actionAssignedWorkers:
        showWorkerTable(*pool, code);
        return;
    case actionClose:
        if (const auto found = poolEditorTables().find(pool); found != poolEditorTables().end()) {
            // The editors are told before the entry is erased, because erasing destroys the list
            // they show.
            ListEditor::listDeleted(*found->second);
            poolEditorTables().erase(found);
        }
        return;
    case actionApply:
        if (poolDialog)
            applyPoolDialog(*pool, *poolDialog);
        // Comes after the pages were applied, so that the derivatives are updated from the new
        // values.
        pool->propagateToDerivatives();
        [[fallthrough]];
    case actionFill:
        if (poolDialog)
            fillPoolDialog(*pool, *poolDialog);
        return;
    default:
        return;
    }
}

void WorkerPoolDialog::install() {
    ObjectDialogs::registerClass({NwWorkerPool::Class(), createPoolDialog, onDialogEvent, false});
}
