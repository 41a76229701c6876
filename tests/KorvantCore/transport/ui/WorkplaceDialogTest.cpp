// The workplace's dialog through the core: its pages, the station, stays switch, services and
// times filled and applied with their inheritance, the refused station change of an occupied
// workplace, the table through which its services are edited while the dialog is open, and the
// control paths of its carrier.
#include "KorvantCore/transport/ui/WorkplaceDialog.h"

#include "KorvantBase/PhysTime.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/framework/CVantrixPropertySheet.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboEditChCtrl.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/EditPushChCtrl.h"
#include "KorvantUI/objectdialogs/CNwWorkplaceDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwWorkplaceAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwWorkplaceCtrl.h"
#include "KorvantUI/objectdialogs/pages/CWorkplaceTimes.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/ui/DialogDriving.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QTabBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using DialogDriving::apply;
using DialogDriving::retype;

// The tests build a small model, open a workplace's dialog on it, work the controls as a user
// would and then read the NwWorkplace back. What is typed or clicked is checked on the object
// after apply(), while the table of services is a separate object that takes edits before that.
// For inheritance, derivedWorkplace() supplies a class and a workplace following it, and the tests
// change either side to see which value wins. Dialogs are opened through the shared OpenedDialogs
// member, which has to be emptied before the model is taken down.
class WorkplaceDialogTest : public ModelTest {
protected:
    void TearDown() override {
        // Dialogs are closed while the objects they were opened on are still there; the base
        // class's TearDown must come second.
        dialogs.closeAll();
        ModelTest::TearDown();
    }

    // The template argument names the dialog class the test expects; callers check the result for
    // null before using it.
    CNwWorkplaceDialog* open(NwObj& object) { return dialogs.open<CNwWorkplaceDialog>(object); }
    // Only the text is put into the path here. Which node it means is settled by the receiver, as
    // when assignToStation() turns "Lathe" into the place of that name.
    static PathVar pathTo(const char* text) {
        PathVar path;
        path.assignText(text);
        return path;
    }
    // A workplace class in the root and a workplace following it in the frame.
    NwWorkplace* derivedWorkplace() {
        workplaceClass = new NwWorkplace(nullptr, NwObj::modeNewClass);
        workplaceClass->setName("WorkplaceClass", 4);
        // EXPECT and not ASSERT: a fatal assertion leaves the function by a plain return, which
        // does not compile where a pointer has to be returned.
        EXPECT_TRUE(root->adopt(workplaceClass, false));
        // The derive mode ties the copy to the class: a value set on the class later also shows in
        // the workplace, as long as the workplace has none of its own.
        auto* workplace = static_cast<NwWorkplace*>(workplaceClass->cloneObject(NwObj::modeDerive));
        place(workplace, "Workplace");
        return workplace;
    }
    static CNwWorkplaceAttr& attributesOf(CNwWorkplaceDialog& dialog) {
        CNwWorkplaceAttr* page = dialog.GetNwWorkplaceAttrPage();
        EXPECT_NE(page, nullptr);
        return *page;
    }

    // Set by derivedWorkplace() and null in tests that do not call it. The root has adopted the
    // class, so the fixture does not delete it.
    NwWorkplace* workplaceClass = nullptr;
    OpenedDialogs dialogs;
};

TEST_F(WorkplaceDialogTest, ADoubleClickOpensTheWorkplacesPagesInTheirOrder) {
    auto* workplace = add<NwWorkplace>("Workplace");
    CNwWorkplaceDialog* dialog = open(*workplace);
    ASSERT_NE(dialog, nullptr);
    QTabBar* tabs = dialog->getPropSheet().findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    std::vector<std::string> titles;
    for (int index = 0; index < tabs->count(); ++index)
        titles.push_back(tabs->tabText(index).toStdString());
    // Comparing the whole vector checks the number and the order of the tabs at once: an extra,
    // lost or moved page fails here.
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Attributes", "Times", "Controls", "User-defined"}));
    EXPECT_FALSE(dialog->isFailedVisible()) << "a workplace neither fails nor works in shifts";
    EXPECT_NE(dialog->GetCustomAttrPage(), nullptr);
    EXPECT_NE(dialog->GetWorkplaceTimesPage(), nullptr);
    EXPECT_NE(dialog->GetWorkplaceControlsPage(), nullptr);
}

// The station field names stations: nodes with importers; a transporter's destination may name
// any node whose carrier holds units.
TEST_F(WorkplaceDialogTest, TheTypeFiltersOfStationsAcceptNodesWithImportersOrUnitCarriers) {
    auto* lathe = add<Place>("Lathe");
    add<NwWorkplace>("Workplace");
    // Each row looks a path up from the frame and expects the node itself or null. A Place passes
    // both filters and a workplace neither; the row with "!" turns the first one round, so the
    // same Lathe that ":Importer" accepts is rejected.
    const struct {
        const char* path;
        const char* filter;
        NwObj* expected;
    } cases[] = {
        {"Lathe", ":Importer", lathe},       {"Lathe", ":MatCarrier", lathe},
        {"Workplace", ":Importer", nullptr}, {"Workplace", ":MatCarrier", nullptr},
        {"Lathe", "!:Importer", nullptr},    {"Lathe", ":Table;:3D", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NwObj::matchesTypeFilter(frame, c.path, c.filter), c.expected)
            << c.path << " / " << c.filter;
}

TEST_F(WorkplaceDialogTest, TheStationAndTheStaysSwitchAreShownAndTaken) {
    auto* lathe = add<Place>("Lathe");
    auto* mill = add<Place>("Mill");
    auto* workplace = add<NwWorkplace>("Workplace");
    // The station is assigned on the object and not through the dialog, so the page has a known
    // value to show when it opens.
    ASSERT_EQ(workplace->assignToStation(pathTo("Lathe")), 0u);
    ASSERT_EQ(workplace->station(), lathe);
    CNwWorkplaceDialog* dialog = open(*workplace);
    ASSERT_NE(dialog, nullptr);
    CNwWorkplaceAttr& page = attributesOf(*dialog);
    EXPECT_EQ(page.station.field().text().toStdString(), "Lathe");
    EXPECT_STREQ(page.station.field().getObjFilter(), ":Importer");
    EXPECT_FALSE(page.workerStays.GetCheckBox());
    DialogDriving::expectPathsCheckedFrom(page.station, frame, "Mill");

    retype(page.station, "Mill");
    // One click suffices because the box was found unchecked above; it turns the switch on.
    page.workerStays.checkBox().click();
    apply(*dialog);
    EXPECT_EQ(workplace->station(), mill);
    // The resolved node and the stored path are checked separately. With value_or a missing path
    // compares as empty text and fails the check, instead of an empty optional being read.
    EXPECT_EQ(workplace->stationPath().getPath().value_or(""), "Mill");
    EXPECT_TRUE(workplace->workerStaysHere());
}

// An occupied workplace keeps its station: the refusal names the workplace, and the other
// values of the page are taken all the same.
TEST_F(WorkplaceDialogTest, AnOccupiedWorkplaceRefusesAnotherStationAndTakesTheRest) {
    auto* lathe = add<Place>("Lathe");
    add<Place>("Mill");
    auto* workplace = add<NwWorkplace>("Workplace");
    ASSERT_EQ(workplace->assignToStation(pathTo("Lathe")), 0u);
    auto* worker = new NwWorker(nullptr, NwObj::modeNewClass);
    worker->setName("Worker", 4);
    ASSERT_TRUE(root->adopt(worker, false));
    // From here on the workplace is occupied. The station had to be assigned before this, so that
    // there is a station to keep when the dialog asks for another.
    workplace->setAssignedWorker(worker);
    CNwWorkplaceDialog* dialog = open(*workplace);
    ASSERT_NE(dialog, nullptr);
    CNwWorkplaceAttr& page = attributesOf(*dialog);
    retype(page.station, "Mill");
    page.workerStays.checkBox().click();
    // Set up before apply(), because the refusal is written to the console while the values are
    // being taken.
    ConsoleRecorder console;
    apply(*dialog);
    EXPECT_EQ(workplace->station(), lathe);
    EXPECT_EQ(workplace->stationPath().getPath().value_or(""), "Lathe");
    EXPECT_EQ(page.station.field().text().toStdString(), "Lathe") << "the page shows it again";
    EXPECT_NE(console.output.find("Cannot change the station because the workplace 'Workplace' "
                                  "is occupied."),
              std::string::npos)
        << console.output;
    EXPECT_TRUE(workplace->workerStaysHere());
    // Released again so that the workplace no longer refers to the worker when the teardown
    // begins.
    workplace->setAssignedWorker(nullptr);
}

TEST_F(WorkplaceDialogTest, InheritedValuesFollowTheClassUntilChangedAndAgainWhenSetBack) {
    NwWorkplace* workplace = derivedWorkplace();
    add<Place>("Lathe");
    // Set on the class only: the box below shows true although the workplace has no value of its
    // own, which the cleared change flag tells.
    workplaceClass->setWorkerStaysHere(true);
    CNwWorkplaceDialog* dialog = open(*workplace);
    ASSERT_NE(dialog, nullptr);
    CNwWorkplaceAttr& page = attributesOf(*dialog);
    EXPECT_FALSE(page.station.GetChangeFlag());
    EXPECT_FALSE(page.workerStays.GetChangeFlag());
    EXPECT_FALSE(page.servicesInherit.GetChangeFlag());
    EXPECT_TRUE(page.workerStays.GetCheckBox()) << "the class's value";

    // Applied unchanged, nothing becomes the workplace's own.
    apply(*dialog);
    for (NwWorkplace::OwnValue value :
         {NwWorkplace::ownStation, NwWorkplace::ownStays, NwWorkplace::ownServices})
        EXPECT_FALSE(workplace->ownsValue(value)) << value;

    retype(page.station, "Lathe");
    // The inherited value is true, so the click makes it false and thus different from the
    // class's. The test sets no change flag here: editing the control has to be enough to make the
    // value the workplace's own.
    page.workerStays.checkBox().click();
    apply(*dialog);
    EXPECT_TRUE(workplace->ownsValue(NwWorkplace::ownStation));
    EXPECT_TRUE(workplace->ownsValue(NwWorkplace::ownStays));
    EXPECT_FALSE(workplace->workerStaysHere());
    // The class has been true since the start; setting it again checks that a write to the class
    // does not overwrite the false held by the workplace.
    workplaceClass->setWorkerStaysHere(true);
    EXPECT_FALSE(workplace->workerStaysHere()) << "its own value stays";

    // Clearing the flag is how the page gives a value back: the next apply() drops the workplace's
    // own value, and the class's shows through again.
    page.station.SetChangeFlag(false);
    page.workerStays.SetChangeFlag(false);
    apply(*dialog);
    EXPECT_FALSE(workplace->ownsValue(NwWorkplace::ownStation));
    EXPECT_FALSE(workplace->ownsValue(NwWorkplace::ownStays));
    EXPECT_TRUE(workplace->workerStaysHere());
    EXPECT_TRUE(workplace->stationPath().isVoid()) << "the class's empty path";
    // The true seen above could also be a copy taken when the value was given back. Only a further
    // change of the class tells a live link from such a copy.
    workplaceClass->setWorkerStaysHere(false);
    EXPECT_FALSE(workplace->workerStaysHere()) << "and follows the class again";
}

TEST_F(WorkplaceDialogTest, TheServicesAreEditedInATableThatApplyTakesAndClosingDrops) {
    auto* workplace = add<NwWorkplace>("Workplace");
    NameList services;
    services.append("Turning");
    workplace->setSupportedServices(services);
    CNwWorkplaceDialog* dialog = open(*workplace);
    ASSERT_NE(dialog, nullptr);
    CNwWorkplaceAttr& page = attributesOf(*dialog);
    ASSERT_NE(page.servicesButton(), nullptr);
    page.servicesButton()->click();
    // The table is looked up by its workplace, not taken from the page, so the same call can show
    // later that it has gone.
    List* table = WorkplaceDialog::servicesTable(*workplace);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->name(), nullptr);
    EXPECT_STREQ(table->name(), ".Model.Workplace.supportedServices");
    EXPECT_EQ(table->editMode(), List::editableEditMode);
    TransientObject cell;
    // Cells count from 1, whereas the list of names counts from 0: the entry written to cell (1,
    // 2) below is read back as at(1).
    table->getCell(1, 1, cell);
    EXPECT_STREQ(cell.getString(), "Turning");
    page.servicesButton()->click();
    EXPECT_EQ(WorkplaceDialog::servicesTable(*workplace), table) << "one table per workplace";

    TransientObject milling;
    milling.setString("Milling");
    ASSERT_TRUE(table->setCell(1, 2, milling, false));
    apply(*dialog);
    // Fatal, because at(1) on the next line needs a second entry.
    ASSERT_EQ(workplace->supportedServices().count(), 2);
    EXPECT_STREQ(workplace->supportedServices().at(1).getText(), "Milling");

    // Closing goes through the core's own action and not through the fixture. The pointer in table
    // must not be used after it, so the table is looked up anew.
    ObjectDialogs::invoke(*workplace, ObjectDialogs::actionClose);
    EXPECT_EQ(WorkplaceDialog::servicesTable(*workplace), nullptr) << "closing deletes the table";
}

TEST_F(WorkplaceDialogTest, InheritedServicesAreReadOnlyAndSetBackTakeTheClasssAgain) {
    NwWorkplace* workplace = derivedWorkplace();
    NameList classServices;
    classServices.append("Turning");
    workplaceClass->setSupportedServices(classServices);
    NameList own;
    own.append("Milling");
    // Giving the workplace its own list before the dialog opens makes the inherit toggle start in
    // the changed state, so that a single click sets it back.
    workplace->setSupportedServices(own);
    CNwWorkplaceDialog* dialog = open(*workplace);
    ASSERT_NE(dialog, nullptr);
    CNwWorkplaceAttr& page = attributesOf(*dialog);
    EXPECT_TRUE(page.servicesInherit.GetChangeFlag());
    page.servicesButton()->click();
    List* table = WorkplaceDialog::servicesTable(*workplace);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->editMode(), List::editableEditMode);
    // The edit mode follows the toggle at once, before anything is applied; the workplace's list
    // is checked only after apply().
    page.servicesInherit.click();
    EXPECT_EQ(table->editMode(), List::readOnlyEditMode) << "the toggle makes it read-only";
    apply(*dialog);
    EXPECT_FALSE(workplace->ownsValue(NwWorkplace::ownServices));
    ASSERT_EQ(workplace->supportedServices().count(), 1);
    EXPECT_STREQ(workplace->supportedServices().at(0).getText(), "Turning");
    TransientObject cell;
    // Read through the pointer obtained before apply(): the open table is filled again, from
    // "Milling" to "Turning", and not replaced by another one.
    table->getCell(1, 1, cell);
    EXPECT_STREQ(cell.getString(), "Turning") << "the table shows the class's services again";
}

TEST_F(WorkplaceDialogTest, TheTimesAreShownAndTakenOwnOrInherited) {
    NwWorkplace* workplace = derivedWorkplace();
    DistributedTime three;
    three.setConstant(3);
    workplaceClass->setLoadTime(three, true);
    // The class's time is handed on by an explicit call, made before the dialog opens and reads
    // the workplace's times.
    workplaceClass->propagateToDerivatives();
    CNwWorkplaceDialog* dialog = open(*workplace);
    ASSERT_NE(dialog, nullptr);
    CWorkplaceTimes* times = dialog->GetWorkplaceTimesPage();
    ASSERT_NE(times, nullptr);
    EXPECT_FALSE(times->loadingTime.GetChangeFlag());
    EXPECT_EQ(times->loadingTime.list().currentText(), "Constant");
    // The text is parsed back into a time, so the check holds for 3 seconds however the field
    // formats them.
    EXPECT_EQ(PhysTime(times->loadingTime.field().text().toLatin1().constData()), 3.0);

    // Minutes and seconds: 1 * 60 + 30 gives the 90 expected below. The loading time is left alone
    // to show that applying one time does not make the other the workplace's own.
    retype(times->unloadingTime, "1:30");
    apply(*dialog);
    EXPECT_TRUE(workplace->unloadTime().ownsGenerator());
    ASSERT_TRUE(workplace->unloadTime().isConstant());
    double unloading = 0;
    // The cast is needed because unloadTime() gives a const reference and drawConstant() is not a
    // const method.
    ASSERT_TRUE(const_cast<DistributedTime&>(workplace->unloadTime()).drawConstant(unloading));
    EXPECT_DOUBLE_EQ(unloading, 90);
    EXPECT_FALSE(workplace->loadTime().ownsGenerator()) << "the untouched time stays inherited";

    // The hint line shows the syntax of the distribution of the field in focus.
    auto* hint =
        qobject_cast<QLabel*>(DialogTemplates::findControl(*times, CWorkplaceTimes::hintId));
    ASSERT_NE(hint, nullptr);
    times->loadingTime.list().setCurrentIndex(0);
    // The focus event is made by hand, so the test does not depend on the window being active.
    // sendEvent() delivers it before returning and does not take ownership, so it may live on the
    // stack and the hint can be read right after.
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(&times->loadingTime.field(), &focus);
    EXPECT_EQ(hint->text().toStdString(), "DDD:HH:MM:SS.XXXX");
}

// The entrance and exit methods are run by an object's carrier: a workplace without one shows
// the fields greyed, and nothing pretends to take them.
TEST_F(WorkplaceDialogTest, TheControlPathsOfAWorkplaceWithoutCarrierAreGreyed) {
    auto* workplace = add<NwWorkplace>("Workplace");
    // The precondition of the whole test: the fields are expected to be greyed only because there
    // is no carrier.
    ASSERT_EQ(workplace->getCarrier(), nullptr);
    CNwWorkplaceDialog* dialog = open(*workplace);
    ASSERT_NE(dialog, nullptr);
    CNwWorkplaceCtrl* controls = dialog->GetWorkplaceControlsPage();
    ASSERT_NE(controls, nullptr);
    for (int id : {CNwWorkplaceCtrl::entranceId, CNwWorkplaceCtrl::exitId}) {
        EditPushChCtrl* field = controls->path(id);
        ASSERT_NE(field, nullptr) << id;
        EXPECT_FALSE(field->isEnabled()) << id;
    }
    // The method type is set on each field even while it is disabled, and the two fields carry
    // different ones.
    EXPECT_EQ(controls->path(CNwWorkplaceCtrl::entranceId)->field().getMethodType(),
              CNwWorkplaceCtrl::entranceMethodType);
    EXPECT_EQ(controls->path(CNwWorkplaceCtrl::exitId)->field().getMethodType(),
              CNwWorkplaceCtrl::exitMethodType);
    // No value is compared afterwards: the step is there to see apply() go through with both path
    // fields disabled.
    apply(*dialog);
}

} // namespace
