// The worker pool's dialog through the core: its pages, the settings filled and applied, and
// the table through which its creation table is edited while the dialog is open.
#include "KorvantCore/transport/ui/WorkerPoolDialog.h"

#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/ShiftManager.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/transport/WorkerCreationDataEntry.h"
#include "KorvantCore/transport/ui/VehicleDialog.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/framework/CVantrixPropertySheet.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/DialogMenus.h"
#include "KorvantUI/framework/EditPushChCtrl.h"
#include "KorvantUI/framework/ObjectCommands.h"
#include "KorvantUI/objectdialogs/CNwWorkerPoolDialog.h"
#include "KorvantUI/objectdialogs/CVehicleDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwWorkerPoolAttributes.h"
#include "KorvantUI/objectdialogs/pages/CNwWorkerPoolStatistics.h"
#include "KorvantUI/objectdialogs/pages/CNwWorkplaceCtrl.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/broker/AvailabilityListener.h"
#include "tests/KorvantCore/objects/ui/DialogDriving.h"

#include <QComboBox>
#include <QTabBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace {

using DialogDriving::apply;

// Unlike a worker, a pool needs some model around it: tests that fill or run a creation table
// first call addWorkerClass, because the table's entries name that class by its path. Each test
// adds its own pool and opens the dialog on it.
class WorkerPoolDialogTest : public ModelTest {
protected:
    // Closes the dialogs before the base fixture takes down the model whose objects they show.
    void TearDown() override {
        dialogs.closeAll();
        ModelTest::TearDown();
    }

    CNwWorkerPoolDialog* open(NwObj& object) { return dialogs.open<CNwWorkerPoolDialog>(object); }
    // A failed assertion in here returns from this helper only, and the calling test goes on.
    // Callers therefore check the editor table for null before they use it.
    static void pressCreationTable(CNwWorkerPoolDialog& dialog) {
        CNwWorkerPoolAttributes* page = dialog.GetNwWorkerPoolAttributePage();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->creationTableButton(), nullptr);
        page->creationTableButton()->click();
    }
    // One worker whose services stand in the service columns of the bits.
    static WorkerCreationDataEntry entryWithServices(std::uint32_t columns) {
        WorkerCreationDataEntry entry;
        // This is the path at which addWorkerClass puts its worker.
        entry.templateWorker.assignText(".MUs.Worker");
        // Tests that run the model rely on this amount and expect two assigned workers from a
        // single entry.
        entry.amountOfWorkers = 2;
        // Bit n stands for column n + 6 of the table, so 0x3 means columns 6 and 7, and bit 28
        // means column 34. Services are added from the lowest bit up, which gives Service0 and
        // Service1 for 0x3.
        for (std::uint32_t bit = 0; bit < 32; ++bit)
            if (columns & (1u << bit))
                entry.addService(("Service" + std::to_string(bit)).c_str());
        // The mask says in which columns the services stand, and the service list holds only their
        // names. One set bit belongs to each added service, so the two must be kept in step.
        entry.usedServices = columns;
        return entry;
    }
    // Has to run before the model does when a pool's creation table uses entryWithServices, since
    // the entry's template path leads to this worker.
    void addWorkerClass() {
        auto* worker = new NwWorker(nullptr, NwObj::modeDerive);
        worker->setName("Worker", 4);
        ASSERT_TRUE(folder(root, "MUs")->adopt(worker, false));
    }

    OpenedDialogs dialogs;
};

TEST(WorkerPoolDialogColumns, TheEmptyServiceColumnLiesThreeBeyondTheLastFromColumnSevenOn) {
    // The result is the last used column plus 3, held between 10 and 36. Column 7 gives 10 and
    // column 8 gives 11, while anything below 7 stays at 10. Column 33 just reaches 36, and 34
    // would give 37 but is held at 36.
    const struct {
        std::int32_t lastUsed;
        std::int32_t shown;
    } cases[] = {{0, 10}, {2, 10}, {6, 10}, {7, 10}, {8, 11}, {33, 36}, {34, 36}, {36, 36}};
    for (const auto& c : cases)
        EXPECT_EQ(WorkerPoolDialog::emptyServiceColumn(c.lastUsed), c.shown) << c.lastUsed;
}

TEST(TransportDialogMenus, TheViewMenusOfferTheWorkerTablesAndTheRoute) {
    // The moving unit's "&Position" table, which a transporter offers too.
    constexpr int unitPositionAction = 116;
    const struct {
        int templateId;
        std::vector<int> actions;
    } cases[] = {
        {CNwWorkerPoolDialog::templateId,
         {WorkerPoolDialog::actionWorkingWorkers, WorkerPoolDialog::actionAssignedWorkers}},
        {CVehicleDialog::templateId, {VehicleDialog::actionShowRoute, unitPositionAction}},
    };
    // Works on the menu layouts alone, found through the template's id, so no dialog and no model
    // is needed.
    for (const auto& c : cases) {
        const DialogMenuLayout* menu =
            DialogMenus::find(DialogMenus::menuForTemplate(c.templateId));
        ASSERT_NE(menu, nullptr) << c.templateId;
        // Gathers the actions of all popups of the menu into one list. Items whose command has no
        // row in ObjectCommands are passed over.
        std::vector<int> actions;
        for (const DialogMenuPopup& popup : menu->popups)
            for (const DialogMenuItem& item : popup.items)
                if (const ObjectCommands::Row* row = ObjectCommands::find(item.command))
                    actions.push_back(row->action);
        // Each expected action only has to be present. Further entries, their order and the popup
        // they stand in are left open.
        for (int action : c.actions)
            EXPECT_NE(std::find(actions.begin(), actions.end(), action), actions.end())
                << c.templateId << " " << action;
    }
}

// The broker, shift calendar and parts buffer fields name objects from the pool's frame: a
// path from there is valid, one that names nothing shows invalid.
TEST_F(WorkerPoolDialogTest, ThePoolsPathFieldsAreCheckedFromItsFrame) {
    auto* pool = add<NwWorkerPool>("Pool");
    // Gives the fields a second object in the same frame to name, besides the pool whose dialog is
    // open.
    add<NwWorkerPool>("Other");
    CNwWorkerPoolDialog* dialog = open(*pool);
    ASSERT_NE(dialog, nullptr);
    CNwWorkerPoolAttributes* page = dialog->GetNwWorkerPoolAttributePage();
    ASSERT_NE(page, nullptr);
    for (EditPushChCtrl* field : {&page->broker, &page->shiftCalendar, &page->partsBuffer}) {
        SCOPED_TRACE(field->controlId());
        DialogDriving::expectPathsCheckedFrom(*field, frame, "Other");
    }
}

TEST_F(WorkerPoolDialogTest, ADoubleClickOpensThePoolsPagesAndFillsThem) {
    auto* pool = add<NwWorkerPool>("Pool");
    // The broker path is given as text, and this test adds no object of that name. The field has
    // to show the text as it was set.
    PathVar broker;
    broker.assignText("Broker");
    ASSERT_EQ(pool->setBrokerPath(broker), 0u);
    pool->setTravelMode(NwWorkerPool::footpaths);
    CNwWorkerPoolDialog* dialog = open(*pool);
    ASSERT_NE(dialog, nullptr);
    QTabBar* tabs = dialog->getPropSheet().findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    std::vector<std::string> titles;
    for (int index = 0; index < tabs->count(); ++index)
        titles.push_back(tabs->tabText(index).toStdString());
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Attributes", "Statistics", "Controls", "User-defined"}));
    CNwWorkerPoolAttributes* page = dialog->GetNwWorkerPoolAttributePage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->broker.field().text().toStdString(), "Broker");
    // The selection index is compared directly with the travel mode, so the entries of the combo
    // box must stand in the order of the mode's values. Reordering either one alone would select
    // the wrong mode.
    EXPECT_EQ(page->travelMode.GetCurSel(), NwWorkerPool::footpaths);
    EXPECT_TRUE(page->jobOrdersInPoolOnly.GetCheckBox());

    // The switch starts set, as checked just above, so one click clears it. The pool is read again
    // only after the apply.
    page->jobOrdersInPoolOnly.checkBox().click();
    page->travelMode.SetCurSel(NwWorkerPool::footpathsAndBeaming);
    apply(*dialog);
    EXPECT_FALSE(pool->getJobOrdersInPoolOnly());
    EXPECT_EQ(pool->travelMode(), NwWorkerPool::footpathsAndBeaming);
}

TEST_F(WorkerPoolDialogTest, TheCreationTableEditorShowsTheEmptyServiceColumnsAfterTheLast) {
    addWorkerClass();
    auto* pool = add<NwWorkerPool>("Pool");
    // In the first case the last used column is 7, and 7 + 3 = 10. In the second it is 34, where
    // the sum 37 is held at 36.
    const struct {
        std::uint32_t columns;
        std::int32_t shownUpTo;
    } cases[] = {
        {0x3, 10},      // services in columns 6 and 7
        {1u << 28, 36}, // a service in column 34
    };
    // Each turn sets a new creation table, opens the editor and closes it again at the end, so the
    // next turn starts without an editor table left from this one.
    for (const auto& c : cases) {
        pool->setCreationTable({entryWithServices(c.columns)});
        CNwWorkerPoolDialog* dialog = open(*pool);
        ASSERT_NE(dialog, nullptr);
        pressCreationTable(*dialog);
        List* table = WorkerPoolDialog::editorTable(*pool);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->columnCount(), c.shownUpTo) << c.columns;
        EXPECT_EQ(table->editMode(), List::editableEditMode);
        TransientObject amount;
        // Column 2 of the first row is the amount of workers, 2 from entryWithServices. Row 0
        // holds the column titles, so data starts at row 1.
        table->getCell(2, 1, amount);
        EXPECT_EQ(amount.numericValue(), 2);
        TransientObject title;
        table->getCell(1, 0, title);
        EXPECT_STREQ(title.getString(), "Worker");
        for (std::int32_t column : {4, 5}) {
            table->getCell(column, 0, title);
            // A title that was never set may come back as null, which EXPECT_STREQ treats as
            // different from an empty string. Both mean an untitled column here, so null is turned
            // into "" first.
            EXPECT_STREQ(title.getString() ? title.getString() : "", "") << column;
        }
        ObjectDialogs::invoke(*pool, ObjectDialogs::actionClose);
        EXPECT_EQ(WorkerPoolDialog::editorTable(*pool), nullptr) << "closing deletes the table";
    }
}

TEST_F(WorkerPoolDialogTest, TheEditedCreationTableIsTakenOnApply) {
    addWorkerClass();
    auto* pool = add<NwWorkerPool>("Pool");
    pool->setCreationTable({entryWithServices(0x1)});
    CNwWorkerPoolDialog* dialog = open(*pool);
    ASSERT_NE(dialog, nullptr);
    pressCreationTable(*dialog);
    List* table = WorkerPoolDialog::editorTable(*pool);
    ASSERT_NE(table, nullptr);
    TransientObject five;
    // The entry starts with 2 workers, so a 5 in the pool can only come from the edited cell.
    five.setInteger(5);
    ASSERT_TRUE(table->setCell(2, 1, five, false));
    apply(*dialog);
    ASSERT_EQ(pool->creationTable().size(), 1u);
    EXPECT_EQ(pool->creationTable()[0].amountOfWorkers, 5);
    // The editor also shows empty service columns after the used one. The count staying at 1 shows
    // that the apply does not turn them into services.
    EXPECT_EQ(pool->creationTable()[0].services.size(), 1u);
}

// Class and pool are given different tables, so that the amount alone tells which one is in force:
// 2 for the class's, 7 for the pool's own.
TEST_F(WorkerPoolDialogTest, TheInheritButtonSetMakesThePoolShareItsOriginsTableAgain) {
    addWorkerClass();
    auto* poolClass = new NwWorkerPool(nullptr, NwObj::modeNewClass);
    poolClass->setName("PoolClass", 9);
    ASSERT_TRUE(root->adopt(poolClass, false));
    poolClass->setCreationTable({entryWithServices(0x1)});
    auto* pool = static_cast<NwWorkerPool*>(poolClass->cloneObject(NwObj::modeDerive));
    place(pool, "Pool");
    WorkerCreationDataEntry own = entryWithServices(0x3);
    own.amountOfWorkers = 7;
    pool->setCreationTable({own});
    // Makes sure the pool really has its own table before the dialog opens. Otherwise the later
    // check for inheritance would pass without the button doing anything.
    ASSERT_TRUE(pool->ownsValue(NwWorkerPool::ownCreationTable));

    CNwWorkerPoolDialog* dialog = open(*pool);
    ASSERT_NE(dialog, nullptr);
    CNwWorkerPoolAttributes* page = dialog->GetNwWorkerPoolAttributePage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->creationTableInherit.GetChangeFlag());
    // Clearing the flag stands for choosing to inherit. The pool's own table with 7 workers is
    // given up only by the apply.
    page->creationTableInherit.SetChangeFlag(false);
    apply(*dialog);
    EXPECT_FALSE(pool->ownsValue(NwWorkerPool::ownCreationTable));
    ASSERT_EQ(pool->creationTable().size(), 1u);
    EXPECT_EQ(pool->creationTable()[0].amountOfWorkers, 2);
    WorkerCreationDataEntry changed = entryWithServices(0x1);
    changed.amountOfWorkers = 4;
    poolClass->setCreationTable({changed});
    // The class's table is changed after the apply. A pool that had merely copied the table would
    // still show 2, so the 4 proves that it reads its origin's table.
    EXPECT_EQ(pool->creationTable()[0].amountOfWorkers, 4) << "and follows its class";
}

TEST_F(WorkerPoolDialogTest, TheHeadersShiftStateGoesToEveryWorker) {
    addWorkerClass();
    auto* pool = add<NwWorkerPool>("Pool");
    pool->setCreationTable({entryWithServices(0x1)});
    run(1);
    // The run creates the workers, two from the single entry. The count is asserted because the
    // checks below loop over this list, and with an empty one they would pass without testing
    // anything.
    ASSERT_EQ(pool->assignedWorkers().size(), 2u);
    CNwWorkerPoolDialog* dialog = open(*pool);
    ASSERT_NE(dialog, nullptr);
    QComboBox* states = dialog->shiftState();
    ASSERT_NE(states, nullptr);
    ASSERT_EQ(states->count(), 3);
    EXPECT_EQ(states->currentIndex(), 0) << "the pool is in no pause";
    // Index 0 means no pause, 1 a pause and 2 an unplanned pause, which sets both states. The
    // order of the cases matters: going from 2 to 1 must take back the unplanned state and keep
    // the pause, going from 1 to 2 must add it again, and 0 must clear both.
    const struct {
        int chosen;
        bool paused;
        bool unplanned;
    } cases[] = {{2, true, true}, {1, true, false}, {2, true, true}, {0, false, false}};
    for (const auto& c : cases) {
        // Choosing an entry stands for the user's selection, and the apply then hands it to the
        // workers. Their exporters' shift links are read, not the pool's own state.
        states->setCurrentIndex(c.chosen);
        apply(*dialog);
        for (NwWorker* worker : pool->assignedWorkers()) {
            EXPECT_EQ(worker->exporter().shiftLink().inPause(), c.paused) << c.chosen;
            EXPECT_EQ(worker->exporter().shiftLink().inUnplanned(), c.unplanned) << c.chosen;
        }
    }
}

// Applied, the dialog tells the observers of every worker's availability of "Get job orders in
// the pool only" once, whether the switch changed or not.
TEST_F(WorkerPoolDialogTest, TheJobOrdersSwitchIsToldToEveryWorkersObserversOnApply) {
    addWorkerClass();
    auto* pool = add<NwWorkerPool>("Pool");
    pool->setCreationTable({entryWithServices(0x1)});
    run(1);
    ASSERT_EQ(pool->assignedWorkers().size(), 2u);
    // The test owns the observers while the workers refer to them, so they have to be taken off
    // the workers before this vector goes out of scope.
    std::vector<std::unique_ptr<AvailabilityListener>> observers;
    for (NwWorker* worker : pool->assignedWorkers()) {
        observers.push_back(std::make_unique<AvailabilityListener>(controller));
        ASSERT_TRUE(observers.back()->watch(*worker));
    }
    CNwWorkerPoolDialog* dialog = open(*pool);
    ASSERT_NE(dialog, nullptr);
    CNwWorkerPoolAttributes* page = dialog->GetNwWorkerPoolAttributePage();
    ASSERT_NE(page, nullptr);
    // The switch starts set. The turns leave it, clear it, leave it cleared and set it again, so
    // both values are applied once with a click and once without.
    const struct {
        bool click;
        bool inPoolOnly;
    } cases[] = {{false, true}, {true, false}, {false, false}, {true, true}};
    // Counts the applies, which is also the number of messages each observer must have by then.
    // After the third apply, made without a click, that is 3: an apply that skipped an unchanged
    // switch would leave 2, and one that told twice would give more.
    std::size_t applied = 0;
    for (const auto& c : cases) {
        if (c.click)
            page->jobOrdersInPoolOnly.checkBox().click();
        apply(*dialog);
        ++applied;
        EXPECT_EQ(pool->getJobOrdersInPoolOnly(), c.inPoolOnly) << applied;
        for (const auto& observer : observers)
            EXPECT_EQ(observer->told.size(), applied) << "apply " << applied;
    }
    // Pairs observers and workers by position, which relies on the pool listing its workers in the
    // same order as when they were watched. The dialog and the model are torn down after this body
    // ends, when the observers are already destroyed, so none may still be registered then.
    for (std::size_t i = 0; i < observers.size(); ++i)
        pool->assignedWorkers()[i]->removeObserver(observers[i].get(), 0);
}

// The pool's Controls page is the workplaces' one: the methods its carrier runs when a worker
// enters and when one leaves.
TEST_F(WorkerPoolDialogTest, TheControlsPageShowsAndTakesTheEntranceAndExitMethods) {
    auto* pool = add<NwWorkerPool>("Pool");
    // The entrance and exit methods are stored at the pool's carrier and not at the pool, so the
    // test sets and reads them there. The cast relies on the pool's carrier being a MatCarrier.
    auto& carrier = static_cast<MatCarrier&>(*pool->getCarrier());
    PathVar entrance;
    entrance.assignText("Entering");
    // Set before the dialog opens, because the entrance field is expected to show it right after
    // opening.
    carrier.setControl(MatCarrier::Control::entry, &entrance, true);
    CNwWorkerPoolDialog* dialog = open(*pool);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->GetCustomAttrPage(), nullptr);
    CNwWorkplaceCtrl* controls = dialog->GetWorkplaceControlsPage();
    ASSERT_NE(controls, nullptr);
    EditPushChCtrl* entranceField = controls->path(CNwWorkplaceCtrl::entranceId);
    EditPushChCtrl* exitField = controls->path(CNwWorkplaceCtrl::exitId);
    ASSERT_NE(entranceField, nullptr);
    ASSERT_NE(exitField, nullptr);
    EXPECT_EQ(entranceField->field().text().toStdString(), "Entering");
    // Only the exit is typed, so one field tests the way from model to page and the other the way
    // back. This test adds no method called "Leaving", so the path is taken as text.
    DialogDriving::retype(*exitField, "Leaving");
    apply(*dialog);
    const PathVar* exit = carrier.control(MatCarrier::Control::exit);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->getPath().value_or(""), "Leaving");
}

} // namespace
