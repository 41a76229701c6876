// The sub-pages of a machine's importer page through the core: filled from the station's
// processing, set-up and failure importers, applied back to them, and Cancel keeping what was
// applied.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/broker/ExpResource.h"
#include "KorvantCore/broker/ImpDisrupt.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImpTransport.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/NwExporter.h"
#include "KorvantCore/broker/ServicesEditTable.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CMachineDialog.h"
#include "KorvantUI/objectdialogs/pages/CExitBehavior.h"
#include "KorvantUI/objectdialogs/pages/CFailImp.h"
#include "KorvantUI/objectdialogs/pages/CSetupImporter.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/ui/DialogDriving.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/ScopedSetting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Works on one machine whose importers hold the resource settings and whose dialog has a sub-page
// for each. The tests set values on the importers before opening the dialog, or edit the fields
// and press Apply, and compare both sides. The dialog is opened through the machine's double-click
// command and its buttons are found by id, so the path is the one a user takes. Further tests
// cover a derived station, the services tables, which need shell services for their editor
// windows, and a lathe in the middle of an import.
class StationImporterPagesTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        machine = add<Machine>("Machine");
    }
    // Widgets given to deleteLater are destroyed only when their deferred-delete event is handled.
    // No event loop runs between tests, so the events are flushed here, while the machine and the
    // model still exist.
    void TearDown() override {
        ObjectDialogs::close(*machine);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }

    // Looks up whatever dialog the command opened; the result is null if there is none or it is of
    // another type, so callers assert on it.
    CMachineDialog* open() {
        ObjCommand doubleClick;
        doubleClick.kind = ObjCommand::doubleClick;
        machine->executeCommand(doubleClick);
        return dynamic_cast<CMachineDialog*>(ObjectDialogs::dialogOf(*machine));
    }
    // A button that is not found ends only this helper; the id in the message tells which one it
    // was.
    static void click(QWidget& dialog, int buttonId) {
        auto* button =
            qobject_cast<QAbstractButton*>(DialogTemplates::findControl(dialog, buttonId));
        ASSERT_NE(button, nullptr) << buttonId;
        button->click();
    }
    // The selection makes the first key replace the old text; without it the new text would be
    // added to it.
    static void retype(EditChCtrl& field, const char* text) {
        field.field().selectAll();
        QTest::keyClicks(&field.field(), text);
    }
    ImporterCollection& importers() { return *machine->importers(); }

    Machine* machine = nullptr;
};

TEST_F(StationImporterPagesTest, ThePagesShowTheStationsImporters) {
    ASSERT_NE(machine->importers(), nullptr);
    // These settings are made before the dialog opens, because the pages are filled from the
    // importers at that point. They differ between the importers: priority 3 for processing, while
    // the failure importer stays at 0.
    importers().processingImporter()->setPriority(3, true);
    importers().failureImporter()->setInterruptible(true, true);
    importers().failureImporter()->setReleaseAll(false, true);
    machine->setImporterSwitch(Node::failureImporterActive, true);
    CMachineDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    CImporter* processing = dialog->GetImporterPage();
    CSetupImporter* setUp = dialog->GetSetupImpPage();
    CFailImp* failure = dialog->GetFailImpPage();
    ASSERT_NE(processing, nullptr);
    ASSERT_NE(setUp, nullptr);
    ASSERT_NE(failure, nullptr);

    EXPECT_FALSE(processing->active.GetCheckBox());
    EXPECT_EQ(processing->priority.GetEditFieldUtf8(), "3");
    EXPECT_TRUE(processing->releaseAll.GetCheckBox());
    EXPECT_FALSE(processing->interruptible.GetCheckBox());
    // A new station's set-up shares the processing importer: the set-up page shows it too.
    EXPECT_TRUE(processing->commonResources.GetCheckBox());
    // Both pages show the shared state, but only one of them may edit each part: the
    // common-resources box is locked on the processing page, the priority and the controls on the
    // set-up page.
    EXPECT_TRUE(setUp->commonResources.GetCheckBox());
    EXPECT_EQ(setUp->priority.GetEditFieldUtf8(), "3");
    EXPECT_FALSE(processing->commonResources.checkBox().isEnabled());
    EXPECT_TRUE(processing->priority.field().isEnabled());
    EXPECT_FALSE(setUp->priority.field().isEnabled()) << "the processing page edits it";
    // Member pointers let one loop check the same three fields on both pages through their common
    // base.
    for (EditChCtrl ImporterPage::*control :
         {&ImporterPage::requestControl, &ImporterPage::receiveControl,
          &ImporterPage::releaseControl}) {
        EXPECT_TRUE((processing->*control).field().isEnabled());
        EXPECT_FALSE((setUp->*control).field().isEnabled()) << "the processing page edits it";
    }
    EXPECT_FALSE(setUp->active.checkBox().isEnabled());

    EXPECT_TRUE(failure->active.GetCheckBox());
    // The failure importer is not shared, so the 3 given to the processing importer must not
    // appear here.
    EXPECT_EQ(failure->priority.GetEditFieldUtf8(), "0");
    EXPECT_TRUE(failure->interruptible.GetCheckBox());
    EXPECT_FALSE(failure->releaseAll.GetCheckBox());
}

TEST_F(StationImporterPagesTest, ApplyTakesThePagesValuesAndCancelKeepsThem) {
    CMachineDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    CImporter* processing = dialog->GetImporterPage();
    CFailImp* failure = dialog->GetFailImpPage();
    ASSERT_NE(processing, nullptr);
    ASSERT_NE(failure, nullptr);

    // The box starts unchecked on a new machine, so this click switches the importer on.
    processing->active.checkBox().click();
    retype(processing->priority, "7");
    failure->interruptible.checkBox().click();
    failure->releaseAll.checkBox().click();
    retype(failure->broker, ".Models.Broker");
    click(*dialog, CDefaultButtons::applyId);

    ImpPlace& place = *importers().processingImporter();
    ImpDisrupt& repair = *importers().failureImporter();
    // The switches are bits of one number; each test masks out a single bit. The failure bit must
    // stay clear because its box was not touched.
    EXPECT_TRUE(machine->importerSwitches() & Node::importerActive);
    EXPECT_TRUE(machine->importerSwitches() & Node::setupImporterActive)
        << "the set-up importer it serves switches along";
    EXPECT_FALSE(machine->importerSwitches() & Node::failureImporterActive);
    EXPECT_EQ(place.priority(), 7);
    EXPECT_TRUE(repair.hasFlag(ResImporter::interruptible));
    EXPECT_FALSE(repair.hasFlag(ResImporter::releaseAllServ));
    EXPECT_EQ(repair.brokerPath().getPath().value_or(""), ".Models.Broker");
    // The dialog is still open after Apply and its page has been filled again from the importer.
    EXPECT_EQ(processing->priority.GetEditFieldUtf8(), "7") << "the page shows what was taken";

    // These edits are never applied. The priority must stay at the applied 7 instead of becoming
    // 9, and the interruptible flag must stay set although its box was clicked a second time.
    retype(processing->priority, "9");
    failure->interruptible.checkBox().click();
    click(*dialog, CDefaultButtons::cancelId);
    EXPECT_EQ(place.priority(), 7);
    EXPECT_TRUE(repair.hasFlag(ResImporter::interruptible));
}

// The request, receive and release controls show the importers' methods and take the paths
// typed there, blanks around them dropped; a field left alone leaves its control as it is.
TEST_F(StationImporterPagesTest, TheControlFieldsShowAndApplyTheImportersControlMethods) {
    // This control is set on the importer directly and its field is never typed into, which lets
    // the end of the test show that Apply leaves it alone.
    PathVar kept;
    kept.assignText(".Models.OnRelease");
    importers().failureImporter()->setControl(ResImporter::releaseControl, kept, true);
    CMachineDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    CImporter* processing = dialog->GetImporterPage();
    CFailImp* failure = dialog->GetFailImpPage();
    ASSERT_NE(processing, nullptr);
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->releaseControl.GetEditFieldUtf8(), ".Models.OnRelease");
    // The change flag is on because the importer has a release control of its own.
    EXPECT_TRUE(failure->releaseControl.GetChangeFlag());
    EXPECT_EQ(processing->requestControl.GetEditFieldUtf8(), "");

    // Each row ties a field to the importer and control it must reach. The first text has a blank
    // at either end and the expected path has none; the second has no blanks and must arrive
    // unchanged.
    const struct {
        EditChCtrl& field;
        const char* typed;
        ResImporter& importer;
        ResImporter::Control control;
        const char* applied;
    } cases[] = {
        {processing->requestControl, " .Models.OnRequest ", *importers().processingImporter(),
         ResImporter::requestControl, ".Models.OnRequest"},
        {failure->receiveControl, ".Models.OnReceive", *importers().failureImporter(),
         ResImporter::receiveControl, ".Models.OnReceive"},
    };
    // Both fields are filled before the single Apply, so one press has to carry over the changes
    // of two pages.
    for (const auto& c : cases)
        retype(c.field, c.typed);
    ConsoleRecorder console;
    click(*dialog, CDefaultButtons::applyId);
    // Neither path may cause a message, although this test creates no methods under those names.
    EXPECT_EQ(console.output, "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(c.importer.control(c.control).getPath().value_or(""), c.applied);
        // The path alone is not enough; the importer must also be marked as having its own control
        // instead of an inherited one.
        EXPECT_TRUE(c.importer.hasFlag(ResImporter::ownControlBit(c.control)));
        EXPECT_EQ(c.field.GetEditFieldUtf8(), c.applied) << "the page shows what was taken";
    }
    // Compared as an optional, so a control that lost its path fails here as well.
    EXPECT_EQ(importers().failureImporter()->control(ResImporter::releaseControl).getPath(),
              std::optional<std::string>(".Models.OnRelease"));
}

// A derived station's fields set back to inherited make the priority, the broker and the
// control follow the class station's importer again; the class keeps its own.
TEST_F(StationImporterPagesTest, FieldsSetBackToInheritedFollowTheClassStationAgain) {
    // The derived station is made before any values are set, so later changes to the class reach
    // it only through inheritance.
    auto* derived = static_cast<Machine*>(machine->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    constexpr ResImporter::Control request = ResImporter::requestControl;
    ImpPlace& classImporter = *importers().processingImporter();
    ImpPlace& importer = *derived->importers()->processingImporter();
    PathVar path;
    path.assignText(".Models.ClassRequest");
    classImporter.setControl(request, path, true);
    classImporter.setPriority(4, true);
    classImporter.setBrokerPath(".Models.ClassBroker", true);
    // Own values that differ from the class's, such as priority 9 against 4, make it visible
    // whether a field later follows the class or keeps what it had.
    path.assignText(".Models.OwnRequest");
    importer.setControl(request, path, true);
    importer.setPriority(9, true);
    importer.setBrokerPath(".Models.OwnBroker", true);
    // The fixture's open() works on the class machine only, so the command is sent to the derived
    // one here.
    ObjCommand doubleClick;
    doubleClick.kind = ObjCommand::doubleClick;
    derived->executeCommand(doubleClick);
    auto* dialog = dynamic_cast<CMachineDialog*>(ObjectDialogs::dialogOf(*derived));
    ASSERT_NE(dialog, nullptr);
    CImporter* page = dialog->GetImporterPage();
    ASSERT_NE(page, nullptr);
    const auto controlOf = [&](const ResImporter& each) {
        return each.control(request).getPath().value_or("");
    };
    const auto brokerOf = [](const ResImporter& each) {
        return each.brokerPath().getPath().value_or("");
    };

    // Only the flag is cleared and the text is left as it is. Apply has to take the cleared flag
    // as a return to inheritance and not store the text still in the field.
    for (EditChCtrl* field : {&page->requestControl, &page->priority, &page->broker}) {
        EXPECT_TRUE(field->GetChangeFlag());
        field->SetChangeFlag(false);
    }
    click(*dialog, CDefaultButtons::applyId);
    // With the three own bits gone, the importer no longer claims a value of its own for these
    // settings.
    for (ResImporter::Flag own : {ResImporter::ownControlBit(request), ResImporter::ownPriority,
                                  ResImporter::ownBrokerPath})
        EXPECT_FALSE(importer.hasFlag(own)) << own;
    // The class importer is checked too: if Apply had written the derived station's values
    // upwards, its priority would now be 9 instead of 4.
    for (const ImpPlace* each : {&importer, &classImporter}) {
        EXPECT_EQ(controlOf(*each), ".Models.ClassRequest");
        EXPECT_EQ(each->priority(), 4);
        EXPECT_EQ(brokerOf(*each), ".Models.ClassBroker");
    }
    EXPECT_EQ(page->requestControl.GetEditFieldUtf8(), ".Models.ClassRequest")
        << "the page shows the class's";
    EXPECT_EQ(page->priority.GetEditFieldUtf8(), "4");
    EXPECT_EQ(page->broker.GetEditFieldUtf8(), ".Models.ClassBroker");

    // Equal values could also come from a one-time copy. Changing the class afterwards and finding
    // 5 on the derived importer shows that the link itself is back.
    path.assignText(".Models.NewClassRequest");
    classImporter.setControl(request, path, true);
    classImporter.setPriority(5, true);
    classImporter.setBrokerPath(".Models.NewClassBroker", true);
    EXPECT_EQ(controlOf(importer), ".Models.NewClassRequest");
    EXPECT_EQ(importer.priority(), 5);
    EXPECT_EQ(brokerOf(importer), ".Models.NewClassBroker");
    // The fixture's teardown closes only the class machine's dialog, so this one has to be closed
    // here.
    ObjectDialogs::close(*derived);
}

TEST_F(StationImporterPagesTest, TheSetUpPageSwitchesCommonResourcesOnlyOnceTheUserAgrees) {
    CMachineDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    CSetupImporter* setUp = dialog->GetSetupImpPage();
    ASSERT_NE(setUp, nullptr);
    EXPECT_TRUE(setUp->commonResources.checkBox().isEnabled());
    // Until now the set-up importer and the processing importer were one object. Clearing the box
    // must separate them, which the comparison of the two pointers below confirms.
    setUp->commonResources.checkBox().click();
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_FALSE(importers().processingImporter()->hasCommonResources());
    EXPECT_NE(importers().setUpImporter(), importers().processingImporter());
    EXPECT_TRUE(setUp->priority.field().isEnabled()) << "the set-up importer is its own now";

    // Switching back on asks first; without message boxes the question is declined.
    setUp->commonResources.checkBox().click();
    ConsoleRecorder console;
    click(*dialog, CDefaultButtons::applyId);
    ASSERT_FALSE(console.lines().empty());
    // A reverse search that starts at position 0 can match only there, so a result of 0 means the
    // line begins with this text.
    EXPECT_EQ(console.lines().front().rfind("When you activate 'Common resources'", 0), 0u)
        << console.lines().front();
    // A declined question must leave the importers separate and also take back the click on the
    // page; otherwise the box would disagree with the station.
    EXPECT_FALSE(importers().processingImporter()->hasCommonResources());
    EXPECT_FALSE(setUp->commonResources.GetCheckBox()) << "the page shows what was kept";
}

TEST_F(StationImporterPagesTest, ServicesAreEditedInATableThatApplyTakesAndClosingDrops) {
    ImpPlace& place = *importers().processingImporter();
    ResImporter::Alternatives sets;
    // One set with a single service goes in first, so the table has a filled row to show and a
    // free second row to edit.
    sets.emplace_back(std::nullopt).addService("Worker", 2);
    place.setServiceSets(sets, true);
    // The third argument is the option's current value, read before the new one is set.
    ScopedSetting boxes(CommandLineOptions::setNoMessageBox, false,
                        CommandLineOptions::noMessageBox());
    EditorShell shell;
    // The previous services are remembered because the replacement is a local object. They must be
    // back in place before the shell is destroyed at the end of the test.
    IFrameWindowViewers* services = DialogIF::shellServices();
    DialogIF::setShellServices(&shell);
    CMachineDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    CImporter* processing = dialog->GetImporterPage();
    ASSERT_NE(processing, nullptr);
    ASSERT_NE(processing->servicesButton(), nullptr);
    processing->servicesButton()->click();
    List* table = ServicesEditTable::find(place);
    ASSERT_NE(table, nullptr) << "the Services button opens the table";
    ASSERT_NE(table->name(), nullptr);
    // The table's name is the machine's path with a fixed ending, which shows whose services are
    // being edited.
    EXPECT_EQ(std::string(table->name()), *machine->getPath() + ".imp.services");
    TransientObject cell;
    // Cells are addressed by column, then row: column 1 holds the service's name and column 2 its
    // count.
    table->getCell(1, 1, cell);
    EXPECT_STREQ(cell.getString(), "Worker");
    processing->servicesButton()->click();
    EXPECT_EQ(ServicesEditTable::find(place), table) << "one table an importer";

    // The same cell object is used for both writes: first the name in column 1 of row 2, then the
    // number 5 in column 2 of that row.
    cell.setString("Crane");
    table->setCell(1, 2, cell, false);
    cell.setInteger(5);
    table->setCell(2, 2, cell, false);
    click(*dialog, CDefaultButtons::applyId);
    ASSERT_EQ(place.alternatives().size(), 1u);
    // The untouched first row keeps Worker with 2, and the new row joins the same set instead of
    // starting another.
    EXPECT_EQ(place.alternatives()[0].services(),
              (std::vector<ImporterService>{{"Worker", 2}, {"Crane", 5}}));

    click(*dialog, CDefaultButtons::cancelId);
    EXPECT_EQ(ObjectDialogs::dialogOf(*machine), nullptr);
    EXPECT_EQ(ServicesEditTable::find(place), nullptr) << "closing the dialog drops the table";
    // The editor windows are closed and their deferred deletion is carried out while the test's
    // shell still exists; only then are the earlier services put back.
    ListEditor::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DialogIF::setShellServices(services);
}

TEST_F(StationImporterPagesTest, TheExitPageEditsTheTransportImportersServices) {
    // The transport importer is added first, since the reference below needs one to refer to and
    // the Exit page edits its services.
    importers().addTransportImporter(nullptr, ResImporter::newWay);
    ImpTransport& transport = *importers().transportImporter();
    ScopedSetting boxes(CommandLineOptions::setNoMessageBox, false,
                        CommandLineOptions::noMessageBox());
    EditorShell shell;
    IFrameWindowViewers* services = DialogIF::shellServices();
    DialogIF::setShellServices(&shell);
    CMachineDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    CExitBehavior* exit = dialog->GetExitBehaviorPage();
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->servicesInherit.GetChangeFlag()) << "the new importer's services are own";
    QAbstractButton* button = exit->button(CExitBehavior::servicesId);
    ASSERT_NE(button, nullptr);
    button->click();
    List* table = ServicesEditTable::find(transport);
    ASSERT_NE(table, nullptr);
    // The mode goes with the inherit flag checked above: the services are the importer's own, so
    // the table opens for editing.
    EXPECT_EQ(table->editMode(), 2) << "editable while own";
    TransientObject cell;
    cell.setString("Forklift");
    // Only the name is entered. The count column is left alone, and the service is expected to
    // arrive with a count of 1.
    table->setCell(1, 2, cell, false);
    click(*dialog, CDefaultButtons::applyId);
    ASSERT_FALSE(transport.alternatives().empty());
    // The last set is compared, so the check does not depend on how many sets come before it.
    EXPECT_EQ(transport.alternatives().back().services(),
              (std::vector<ImporterService>{{"Forklift", 1}}));
    click(*dialog, CDefaultButtons::cancelId);
    EXPECT_EQ(ServicesEditTable::find(transport), nullptr);
    ListEditor::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DialogIF::setShellServices(services);
}

// A lathe that holds the crane it imports, derived from a class lathe that imports a welder.
class ImportingLathePagesTest : public ModelTest {
protected:
    // Builds an import that is still going on when the test starts. The lathe needs the crane,
    // which is offered through the broker, and a source and a drain give it parts to process.
    // Processing takes 10 and the run stops at 5, so the crane is still held.
    void SetUp() override {
        ModelTest::SetUp();
        add<NwBroker>("Broker");
        // A second broker that really exists, so the later change to it can be refused only
        // because of the running import.
        add<NwBroker>("Other");
        auto* crane = add<NwExporter>("Crane");
        crane->exporter()->setServices({"Crane"});
        crane->exporter()->setBrokerPath("Broker");
        auto* lathes = add<Place>("Lathes");
        lathes->setImporterSwitch(Node::importerActive, true);
        // The class needs a welder and the derived lathe a crane. Going back to inheritance would
        // thus change the services, and a refusal can be told from a change that made no
        // difference.
        lathes->importers()->processingImporter()->setServiceSets(needing("Welder"), true);
        lathe = static_cast<Place*>(lathes->cloneObject(NwObj::modeDerive));
        place(lathe, "Lathe");
        connect(addSource("Source", 100, 1), lathe);
        connect(lathe, add<Drain>("Drain"));
        static_cast<SingleCarrier*>(lathe->getCarrier())->procTime().setConstant(10);
        importer().setServiceSets(needing("Crane"), true);
        importer().setBrokerPath("Broker", true);
        run(5);
        // Both refusals depend on this state. A fatal failure in SetUp keeps the test body from
        // running at all.
        ASSERT_TRUE(importer().holdsExporters());
    }
    void TearDown() override {
        dialogs.closeAll();
        ModelTest::TearDown();
    }

    // Gives one alternative that asks for a single unit of the named service.
    static ResImporter::Alternatives needing(const char* service) {
        ResImporter::Alternatives sets(1);
        sets[0].addService(service, 1);
        return sets;
    }
    ImpPlace& importer() { return *lathe->importers()->processingImporter(); }
    CImporter* openPage() {
        auto* dialog = dialogs.open<BlockDialog>(*lathe);
        return dialog ? dialog->GetImporterPage() : nullptr;
    }
    // OK on the lathe's dialog; the first message it showed.
    std::string clickOk() {
        // The dialog has to be open, as the pointer is dereferenced at once.
        auto* ok = qobject_cast<QAbstractButton*>(
            DialogTemplates::findControl(*ObjectDialogs::dialogOf(*lathe), CDefaultButtons::okId));
        // Assertions that return cannot be used in a function with a result, so a missing button
        // is reported as text that no expected message matches.
        if (!ok)
            return "no OK button";
        ConsoleRecorder console;
        ok->click();
        const std::vector<std::string> lines = console.lines();
        // A silent OK also gets a text of its own, which then appears in the failed comparison.
        return lines.empty() ? "no message" : lines.front();
    }

    Place* lathe = nullptr;
    OpenedDialogs dialogs;
};

TEST_F(ImportingLathePagesTest, OkKeepsTheBrokerAndTheServicesOfTheImportAndSaysWhy) {
    CImporter* page = openPage();
    ASSERT_NE(page, nullptr);
    DialogDriving::retype(page->broker, "Other");
    // The expected text is built with the importer's own path, so it does not depend on where the
    // fixture places the lathe.
    EXPECT_EQ(clickOk(), "The broker path cannot be changed because '" + importer().importerPath() +
                             "' is currently importing services.");
    EXPECT_EQ(importer().brokerPath().getPath().value_or(""), "Broker");
    EXPECT_EQ(ObjectDialogs::dialogOf(*lathe), nullptr) << "OK closes after the message";

    // OK has closed the first dialog, so the page must be fetched again from a new one.
    page = openPage();
    ASSERT_NE(page, nullptr);
    // Clearing the flag asks for the class's services, which would replace the crane in use with
    // the welder.
    page->servicesInherit.SetChangeFlag(false);
    EXPECT_EQ(clickOk(), "Cannot change services; they are imported.");
    // Content and ownership are both checked: the set must still name the crane, and the importer
    // must still hold it as its own.
    EXPECT_TRUE(ServiceAlternative::sameSets(importer().alternatives(), needing("Crane")));
    EXPECT_TRUE(importer().hasFlag(ResImporter::ownAlternatives));
    EXPECT_EQ(ObjectDialogs::dialogOf(*lathe), nullptr);
}

} // namespace
