// The worker's dialog through the core: its pages in order with the exporter's Controls page
// without its shift calendar, the worker's and its exporter's values filled and applied own or
// inherited from the worker class, the refused values with their messages, the table through
// which its services are edited, and its statistics shown only while collected.
#include "KorvantCore/transport/ui/WorkerDialog.h"

#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/framework/CVantrixPropertySheet.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"
#include "KorvantUI/objectdialogs/CNwWorkerDialog.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/pages/CExporterControls.h"
#include "KorvantUI/objectdialogs/pages/CNwWorkerAttr.h"
#include "KorvantUI/objectdialogs/pages/CWorkerStatistics.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/ui/DialogDriving.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTabBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using DialogDriving::apply;
using DialogDriving::retype;

// Every test here works on the same small model: one worker class named "Worker", placed at the
// root. A test opens a dialog on that class or on a worker derived from it, works the page's
// controls, applies, and then reads the model objects instead of the page to see what was taken.
class WorkerDialogTest : public ModelTest {
protected:
    // The base fixture runs first because the worker class is adopted into its root. A failed
    // assertion in SetUp keeps the test body from running, so the tests use workerClass without
    // checking it.
    void SetUp() override {
        ModelTest::SetUp();
        workerClass = new NwWorker(nullptr, NwObj::modeNewClass);
        workerClass->setName("Worker", 4);
        ASSERT_TRUE(root->adopt(workerClass, false));
    }
    // The dialogs show objects of the model, so they are closed while the base fixture still
    // stands. With the order turned round they would be closed after its teardown.
    void TearDown() override {
        dialogs.closeAll();
        ModelTest::TearDown();
    }

    CNwWorkerDialog* open(NwObj& object) { return dialogs.open<CNwWorkerDialog>(object); }
    // Clones the class in derive mode, so the clone takes its values from workerClass until it
    // gets its own. Root adopts it, and the test only borrows the pointer. The adoption is checked
    // with EXPECT because gtest's fatal assertions can only be used in functions that return void.
    NwWorker* derivedWorker() {
        auto* worker = static_cast<NwWorker*>(workerClass->cloneObject(NwObj::modeDerive));
        worker->setName("Turner", 4);
        EXPECT_TRUE(root->adopt(worker, false));
        return worker;
    }
    static CNwWorkerAttr& attributesOf(CNwWorkerDialog& dialog) {
        CNwWorkerAttr* page = dialog.GetNwWorkerAttrPage();
        EXPECT_NE(page, nullptr);
        return *page;
    }

    // Set anew by SetUp for each test and handed to root, so no test deletes it.
    NwWorker* workerClass = nullptr;
    OpenedDialogs dialogs;
};

// The titles are read from the tab bar itself, so the test sees the pages in the order in which
// the user does.
TEST_F(WorkerDialogTest, ADoubleClickOpensTheWorkersPagesWithoutTheShiftCalendarRow) {
    CNwWorkerDialog* dialog = open(*workerClass);
    ASSERT_NE(dialog, nullptr);
    QTabBar* tabs = dialog->getPropSheet().findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    std::vector<std::string> titles;
    for (int index = 0; index < tabs->count(); ++index)
        titles.push_back(tabs->tabText(index).toStdString());
    // Comparing whole vectors checks names, order and number at once: a page added, dropped or
    // moved fails here.
    EXPECT_EQ(titles, (std::vector<std::string>{"Attributes", "Failures", "Controls", "Statistics",
                                                "User-defined"}));
    EXPECT_NE(dialog->GetCustomAttrPage(), nullptr);
    CExporterControls* controls = dialog->GetExporterControlsPage();
    ASSERT_NE(controls, nullptr);
    // The row consists of a field and a caption with an id of its own, and both must be hidden.
    // The order row is checked as still shown, so a page whose rows were all hidden would not
    // pass.
    EXPECT_FALSE(PageRows::isShown(*controls, CExporterControls::shiftCalendarId));
    EXPECT_FALSE(PageRows::isShown(*controls, 3021)) << "nor its caption";
    EXPECT_TRUE(PageRows::isShown(*controls, CExporterControls::orderId));
}

TEST_F(WorkerDialogTest, TheWorkersValuesAreShownAndTakenAsItsOwn) {
    WorkerExporter& exporter = workerClass->exporter();
    // Speed and shift name are set before the dialog opens, because the fields are expected to
    // show them right after opening. The setter answers 0 when it takes the value.
    ASSERT_EQ(exporter.setSpeed(2), 0u);
    exporter.setShiftName("Early");
    CNwWorkerDialog* dialog = open(*workerClass);
    ASSERT_NE(dialog, nullptr);
    CNwWorkerAttr& page = attributesOf(*dialog);
    // The test has not touched priority, efficiency and capacity, so 0, 100 and 1 are the values a
    // new worker class starts with.
    EXPECT_EQ(page.priority.GetEditFieldUtf8(), "0");
    EXPECT_EQ(page.efficiency.GetEditFieldUtf8(), "100");
    EXPECT_EQ(page.shift.GetEditFieldUtf8(), "Early");
    EXPECT_EQ(page.capacity.GetEditFieldUtf8(), "1");
    // The unit's text only has to be there, so the test does not depend on which speed unit is in
    // use.
    ASSERT_NE(page.label(CNwWorkerAttr::speedUnitId), nullptr);
    EXPECT_FALSE(page.label(CNwWorkerAttr::speedUnitId)->text().isEmpty());
    ASSERT_NE(page.label(CNwWorkerAttr::serviceId), nullptr);
    EXPECT_EQ(page.label(CNwWorkerAttr::serviceId)->text(), "-") << "it serves nothing now";
    EXPECT_STREQ(page.broker.field().getObjFilter(), "NwBroker");

    retype(page.priority, "3");
    retype(page.efficiency, "80");
    // Three blanks replace "Early". After the apply the exporter must have no shift name at all,
    // not a name made of blanks.
    retype(page.shift, "   ");
    retype(page.capacity, "4");
    apply(*dialog);
    EXPECT_EQ(exporter.priority(), 3);
    EXPECT_DOUBLE_EQ(exporter.efficiency(), 80);
    EXPECT_FALSE(exporter.shiftName().has_value()) << "a name of blanks is none";
    EXPECT_EQ(workerClass->capacity(), 4);
    // The speed field was filled with 2 and never retyped. An apply that wrote back a rounded or
    // converted text could change the value, and this line would show it.
    EXPECT_DOUBLE_EQ(exporter.speed(), 2) << "the speed shown unchanged stays";
}

// Each refused value shows its message; the efficiency and the speed then hold the least value.
TEST_F(WorkerDialogTest, RefusedValuesShowTheirMessages) {
    // One row for each refused entry. The capacity's message contains the object's name, so it
    // depends on the name "Worker" given in SetUp.
    const struct {
        const char* what;
        int field;
        const char* typed;
        const char* message;
    } cases[] = {
        {"efficiency", CNwWorkerAttr::efficiencyId, "0", "Non-positive values are not allowed."},
        {"capacity", CNwWorkerAttr::capacityId, "0", "The capacity of 'Worker' must be positive."},
    };
    // Both turns work on the same workerClass, so the checks after the loop see what the two
    // refusals together have left behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CNwWorkerDialog* dialog = open(*workerClass);
        ASSERT_NE(dialog, nullptr);
        CNwWorkerAttr& page = attributesOf(*dialog);
        // Any id other than the efficiency's selects the capacity field, so a case for a third
        // field needs this choice extended.
        EditChCtrl& field =
            c.field == CNwWorkerAttr::efficiencyId ? page.efficiency : page.capacity;
        retype(field, c.typed);
        // The recorder is made after the typing and just before the apply, so its output holds
        // what the apply reports and nothing from opening the dialog.
        ConsoleRecorder console;
        apply(*dialog);
        EXPECT_NE(console.output.find(c.message), std::string::npos) << console.output;
    }
    // The two refusals end differently: the efficiency is replaced by the least value, while the
    // capacity keeps its old 1. The second turn applied the dialog once more, so the least value
    // must also outlast an apply in which the efficiency was not retyped.
    EXPECT_DOUBLE_EQ(workerClass->exporter().efficiency(), WorkerDialog::leastValue);
    EXPECT_EQ(workerClass->capacity(), 1) << "the refused capacity leaves the places";
}

// Goes through both directions on one open dialog: typing makes a value the worker's own, clearing
// the field's change flag gives it back to the class. Speed and priority take this way, and the
// efficiency stays untouched for comparison.
TEST_F(WorkerDialogTest, ADerivedWorkerFollowsItsClassUntilChangedAndAgainWhenSetBack) {
    NwWorker* worker = derivedWorker();
    CNwWorkerDialog* dialog = open(*worker);
    ASSERT_NE(dialog, nullptr);
    CNwWorkerAttr& page = attributesOf(*dialog);
    // The worker's own settings follow the class; the exporter's come along as its own.
    for (ChangeCtrl* field : std::vector<ChangeCtrl*>{&page.efficiency, &page.speed, &page.shift})
        EXPECT_FALSE(field->GetChangeFlag()) << field->controlId();

    // Only typing happens here and no flag is set by hand. That the exporter owns both values
    // after the apply shows that a changed field counts as own.
    retype(page.speed, "3");
    retype(page.priority, "5");
    apply(*dialog);
    WorkerExporter& exporter = worker->exporter();
    EXPECT_TRUE(exporter.ownsSpeed());
    EXPECT_TRUE(exporter.ownsValue(ResExporter::ownPriority));
    EXPECT_EQ(exporter.priority(), 5);
    // The class moves to 4 after the worker has taken its own speed. If the worker still followed
    // the class it would now read 4 as well.
    ASSERT_EQ(workerClass->exporter().setSpeed(4), 0u);
    EXPECT_NE(exporter.speed(), 4) << "its own speed stays";

    // Only the flags are cleared and no value is typed. The speed must then be 4, which the class
    // received after the worker was derived, so it is read from the class and not restored from an
    // earlier state. The priority falls from 5 back to the class's 0.
    page.speed.SetChangeFlag(false);
    page.priority.SetChangeFlag(false);
    apply(*dialog);
    EXPECT_FALSE(exporter.ownsSpeed());
    EXPECT_DOUBLE_EQ(exporter.speed(), 4) << "the class's speed again";
    EXPECT_FALSE(exporter.ownsValue(ResExporter::ownPriority));
    EXPECT_EQ(exporter.priority(), 0);
    // The efficiency went through two applies without being changed. Had either stored it as the
    // worker's own, the class's new 50 would not arrive here.
    ASSERT_EQ(workerClass->exporter().setEfficiency(50), 0u);
    EXPECT_DOUBLE_EQ(exporter.efficiency(), 50) << "an untouched value follows the class";
}

TEST_F(WorkerDialogTest, TheServicesAreEditedInATableThatApplyTakesAndClosingDrops) {
    CNwWorkerDialog* dialog = open(*workerClass);
    ASSERT_NE(dialog, nullptr);
    CNwWorkerAttr& page = attributesOf(*dialog);
    ASSERT_NE(page.servicesButton(), nullptr);
    page.servicesButton()->click();
    // The table is looked up by the worker it belongs to. The list exists from the click on the
    // button until the dialog is closed, so the pointer must not be used after that.
    List* table = WorkerDialog::servicesTable(*workerClass);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->name(), nullptr);
    EXPECT_EQ(std::string(table->name()), ".Worker.exp.services");
    EXPECT_EQ(table->editMode(), List::editableEditMode);
    TransientObject turning;
    turning.setString("Turning");
    // Cells are addressed by column and then row, so this fills the first cell of the first row.
    // The exporter is read only after the apply, which carries the table's content over.
    ASSERT_TRUE(table->setCell(1, 1, turning, false));
    apply(*dialog);
    ASSERT_EQ(workerClass->exporter().services().size(), 1u);
    EXPECT_STREQ(workerClass->exporter().services()[0].text(), "Turning");
    ObjectDialogs::invoke(*workerClass, ObjectDialogs::actionClose);
    // Asks for the table again, since the earlier pointer now refers to a deleted list.
    EXPECT_EQ(WorkerDialog::servicesTable(*workerClass), nullptr) << "closing deletes the table";
}

// The services' toggle opens the table again in the new state: read-only while inherited.
TEST_F(WorkerDialogTest, TheServicesToggleReopensTheTableInItsNewState) {
    NwWorker* worker = derivedWorker();
    CNwWorkerDialog* dialog = open(*worker);
    ASSERT_NE(dialog, nullptr);
    CNwWorkerAttr& page = attributesOf(*dialog);
    // The flag is already set on a worker that has only just been derived, so its services count
    // as its own and the table opens editable.
    ASSERT_TRUE(page.servicesInherit.GetChangeFlag());
    page.servicesButton()->click();
    ASSERT_NE(WorkerDialog::servicesTable(*worker), nullptr);
    EXPECT_EQ(WorkerDialog::servicesTable(*worker)->editMode(), List::editableEditMode);
    // The click alone swaps the table, before any apply, which is why the list is looked up again
    // afterwards. The exporter's ownership is checked only after the apply.
    page.servicesInherit.click();
    List* table = WorkerDialog::servicesTable(*worker);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->editMode(), List::readOnlyEditMode);
    apply(*dialog);
    EXPECT_FALSE(worker->exporter().ownsValue(ResExporter::ownServices));
}

// A control path that names an empty method gives the method the control's parameters.
TEST_F(WorkerDialogTest, AnOrderControlNamingAnEmptyMethodGetsTheControlsParameters) {
    // The method is adopted by root under the name "Ordered", so the bare name typed into the
    // control can be resolved from there.
    auto* method = new Method(nullptr, NwObj::modeNewClass);
    method->setName("Ordered", 4);
    ASSERT_TRUE(root->adopt(method, false));
    CNwWorkerDialog* dialog = open(*workerClass);
    ASSERT_NE(dialog, nullptr);
    CExporterControls* controls = dialog->GetExporterControlsPage();
    ASSERT_NE(controls, nullptr);
    retype(controls->order, "Ordered");
    apply(*dialog);
    EXPECT_EQ(workerClass->exporter().orderControl().getPath().value_or(""), "Ordered");
    // The method is reached through the stored path and not through the local pointer, so the
    // check covers both that the path resolves and that the method it leads to was filled in.
    MethodCore* core = workerClass->exporter().orderControl().resolveMethod(root, workerClass);
    ASSERT_NE(core, nullptr);
    // Number and order both matter: first an object, then an integer. The method's source is
    // printed on failure, so that a wrong parameter list can be read at once.
    EXPECT_EQ(core->parameterCount(), 2) << core->source();
    EXPECT_EQ(core->parameterKind(0), TransientObject::kindObject);
    EXPECT_EQ(core->parameterKind(1), TransientObject::kindInteger);
}

TEST_F(WorkerDialogTest, TheStatisticsRowsShowOnlyWhileTheExporterCollectsThem) {
    CNwWorkerDialog* dialog = open(*workerClass);
    ASSERT_NE(dialog, nullptr);
    CWorkerStatistics* page = dialog->GetWorkerStatisticsPage();
    ASSERT_NE(page, nullptr);
    // A new worker class collects no statistics, so the box starts clear and the rows start
    // hidden. One value row and one heading stand for the rest here, and the full set is checked
    // after the apply.
    EXPECT_FALSE(page->statistics.GetCheckBox());
    EXPECT_FALSE(page->isShown(CWorkerStatistics::working));
    EXPECT_FALSE(page->isShown(CWorkerStatistics::workerTitleId));
    page->statistics.checkBox().click();
    apply(*dialog);
    EXPECT_NE(workerClass->exporter().statistics(), nullptr);
    // Goes through the page's own list of rows, so a row added there is covered without a change
    // here. Each value is checked together with its caption, since they have separate ids.
    for (const CWorkerStatistics::Row& row : CWorkerStatistics::rows()) {
        EXPECT_TRUE(page->isShown(row.value)) << row.value;
        EXPECT_TRUE(page->isShown(row.captionId)) << row.captionId;
    }
    for (int heading : {CWorkerStatistics::servicesTitleId, CWorkerStatistics::exporterTitleId,
                        CWorkerStatistics::workerTitleId})
        EXPECT_TRUE(page->isShown(heading)) << heading;
    ASSERT_NE(page->value(CWorkerStatistics::working), nullptr);
    // No simulation has run in this test, so the working share is zero, written with two decimals.
    EXPECT_EQ(page->value(CWorkerStatistics::working)->text(), "0.00%");
}

} // namespace
