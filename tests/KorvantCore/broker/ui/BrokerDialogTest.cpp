// The broker's dialog through the core: its pages in order, its request controls filled and
// applied set here or followed from the broker class, a control method named given the
// parameters of its control, the statistics shown only while the broker collects them, and
// the tables its menu and its Statistics page open.
#include "KorvantCore/broker/ui/BrokerDialog.h"

#include "KorvantCore/broker/BrokerStatistics.h"
#include "KorvantCore/broker/BrokerTables.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/ResBroker.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/framework/CVantrixPropertySheet.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/DialogMenus.h"
#include "KorvantUI/framework/EditPushChCtrl.h"
#include "KorvantUI/objectdialogs/CNwBrokerDialog.h"
#include "KorvantUI/objectdialogs/pages/CBrokerControls.h"
#include "KorvantUI/objectdialogs/pages/CBrokerStatistics.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/ui/DialogDriving.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTabBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using DialogDriving::apply;
using DialogDriving::retype;

// GoogleTest builds this fixture anew for each test, so a switch or control set on brokerClass in
// one test does not reach the next. The tests drive a dialog and then look at the ResBroker behind
// it, which is where an apply has to arrive.
class BrokerDialogTest : public ModelTest {
protected:
    // The base fixture comes first, since the broker is adopted into its root. A fatal failure in
    // SetUp makes GoogleTest skip the test body, so the tests use brokerClass without a null
    // check.
    void SetUp() override {
        ModelTest::SetUp();
        brokerClass = new NwBroker(nullptr, NwObj::modeNewClass);
        brokerClass->setName("Broker", 4);
        ASSERT_TRUE(root->adopt(brokerClass, false));
    }
    // Dialogs and table windows are closed while the objects they were opened on still stand; only
    // then does the base fixture tear down. ListEditor counts its windows statically, so one left
    // open would still be counted in the next test.
    void TearDown() override {
        dialogs.closeAll();
        ListEditor::closeAll();
        ModelTest::TearDown();
    }

    // The result may be null, so a test asserts it before asking for a page.
    CNwBrokerDialog* open(NwObj& object) { return dialogs.open<CNwBrokerDialog>(object); }
    // The clone is derived, not copied: a value it does not own comes from brokerClass, which is
    // what the two tests of inherited values rest on.
    NwBroker* derivedBroker() {
        auto* broker = static_cast<NwBroker*>(brokerClass->cloneObject(NwObj::modeDerive));
        place(broker, "Crane");
        return broker;
    }
    // The method goes directly under root, so a control can name it by its bare name. The check is
    // an EXPECT because the ASSERT macros return without a value and do not compile in a function
    // that returns one.
    Method* method(const char* name) {
        auto* added = new Method(nullptr, NwObj::modeNewClass);
        added->setName(name, 4);
        EXPECT_TRUE(root->adopt(added, false));
        return added;
    }
    // A control without a path and one with an empty path both read as "" here, so a comparison
    // with "" cannot tell them apart.
    static std::string pathOf(const PathVar& control) { return control.getPath().value_or(""); }

    NwBroker* brokerClass = nullptr;
    OpenedDialogs dialogs;
};

TEST_F(BrokerDialogTest, ADoubleClickOpensTheBrokersPagesInOrder) {
    CNwBrokerDialog* dialog = open(*brokerClass);
    ASSERT_NE(dialog, nullptr);
    QTabBar* tabs = dialog->getPropSheet().findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    std::vector<std::string> titles;
    // The titles are read off the tab bar itself, and comparing the whole list checks number,
    // order and wording at once.
    for (int index = 0; index < tabs->count(); ++index)
        titles.push_back(tabs->tabText(index).toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"Controls", "Statistics", "User-defined"}));
    CBrokerStatistics* statistics = dialog->GetBrokerStatisticsPage();
    ASSERT_NE(statistics, nullptr);
    EXPECT_EQ(statistics->statistics.GetCheckBoxName(), "Broker statistics");
    CBrokerControls* controls = dialog->GetBrokerControlsPage();
    ASSERT_NE(controls, nullptr);
    // Empty text together with a set flag: the flag tells whose value it is, not whether there is
    // one.
    EXPECT_TRUE(controls->importRequest.GetEditFieldUtf8().empty());
    EXPECT_TRUE(controls->importRequest.GetChangeFlag()) << "a broker class sets its own";
    EXPECT_EQ(controls->importRequest.field().getMethodType(),
              CBrokerControls::importRequestMethodType);
    EXPECT_EQ(controls->exportRequest.field().getMethodType(),
              CBrokerControls::exportRequestMethodType);
}

// The View menu of the broker's dialogs holds the tables of its importers and services.
TEST_F(BrokerDialogTest, TheBrokersMenuOffersItsTables) {
    // No dialog is opened for this; the layout is found through the menu that belongs to the
    // dialog's template id.
    const DialogMenuLayout* layout =
        DialogMenus::find(DialogMenus::menuForTemplate(CNwBrokerDialog::templateId));
    ASSERT_NE(layout, nullptr);
    // The commands of all popups go into one list, so the test holds wherever in the menu a
    // command stands, and a missing one is reported by its number.
    std::vector<int> commands;
    for (const DialogMenuPopup& popup : layout->popups)
        for (const DialogMenuItem& item : popup.items)
            commands.push_back(item.command);
    for (int command : {3386, 3387, 3388})
        EXPECT_NE(std::find(commands.begin(), commands.end(), command), commands.end()) << command;
}

// Controls naming empty methods give each method the parameters of its control: the station
// and the importer's kind, the exporter.
TEST_F(BrokerDialogTest, AppliedControlsReachTheBrokerAndShapeTheirMethods) {
    // Both methods exist before the controls name them, so the apply finds something under these
    // names to shape.
    method("Requested");
    method("Offered");
    CNwBrokerDialog* dialog = open(*brokerClass);
    ASSERT_NE(dialog, nullptr);
    CBrokerControls& controls = *dialog->GetBrokerControlsPage();
    retype(controls.importRequest, "Requested");
    retype(controls.exportRequest, "Offered");
    apply(*dialog);
    ResBroker& broker = *brokerClass->resBroker();
    EXPECT_EQ(pathOf(broker.importRequestControl()), "Requested");
    EXPECT_EQ(pathOf(broker.exportRequestControl()), "Offered");
    EXPECT_TRUE(broker.ownsValue(ResBroker::ownImportControl));
    // The control keeps a path, so the method is looked up from root at this point, and its
    // parameters are read from the core that the lookup gives.
    MethodCore* requested = broker.importRequestControl().resolveMethod(root, brokerClass);
    ASSERT_NE(requested, nullptr);
    // A fatal check, since the next lines index parameters 0 and 1; the source is printed to show
    // what the apply made of the method.
    ASSERT_EQ(requested->parameterCount(), 2) << requested->source();
    EXPECT_EQ(requested->parameterKind(0), TransientObject::kindObject);
    EXPECT_EQ(requested->parameterKind(1), TransientObject::kindInteger);
    MethodCore* offered = broker.exportRequestControl().resolveMethod(root, brokerClass);
    ASSERT_NE(offered, nullptr);
    ASSERT_EQ(offered->parameterCount(), 1) << offered->source();
    EXPECT_EQ(offered->parameterKind(0), TransientObject::kindObject);
    EXPECT_EQ(controls.importRequest.GetEditFieldUtf8(), "Requested") << "filled anew";
}

// A derived broker shows the class's control as inherited; set there it is its own, left
// alone again it follows the class.
TEST_F(BrokerDialogTest, ADerivedBrokersControlFollowsItsClassWhileInherited) {
    // The class has its control before the derived broker's dialog opens, so the page is filled
    // with an inherited value from the start.
    PathVar classControl;
    classControl.assignText("ClassRequest");
    brokerClass->resBroker()->setImportRequestControl(classControl, true);
    NwBroker* derived = derivedBroker();
    CNwBrokerDialog* dialog = open(*derived);
    ASSERT_NE(dialog, nullptr);
    CBrokerControls& controls = *dialog->GetBrokerControlsPage();
    EXPECT_EQ(controls.importRequest.GetEditFieldUtf8(), "ClassRequest");
    EXPECT_FALSE(controls.importRequest.GetChangeFlag());

    retype(controls.importRequest, "OwnRequest");
    EXPECT_TRUE(controls.importRequest.GetChangeFlag()) << "typing makes it its own";
    apply(*dialog);
    ResBroker& broker = *derived->resBroker();
    EXPECT_EQ(pathOf(broker.importRequestControl()), "OwnRequest");
    EXPECT_TRUE(broker.ownsValue(ResBroker::ownImportControl));
    // The derived broker's own value must not be written through to the class.
    EXPECT_EQ(pathOf(brokerClass->resBroker()->importRequestControl()), "ClassRequest");

    // Just the flag is cleared, no text is retyped. The apply then gives up the own value:
    // OwnRequest is gone and the control reads ClassRequest again.
    controls.importRequest.SetChangeFlag(false);
    apply(*dialog);
    EXPECT_FALSE(broker.ownsValue(ResBroker::ownImportControl));
    EXPECT_EQ(pathOf(broker.importRequestControl()), "ClassRequest");
    // Neither the derived broker nor its dialog is touched between this change and the check, so
    // the new text can come from the class alone.
    classControl.assignText("Changed");
    brokerClass->resBroker()->setImportRequestControl(classControl, true);
    EXPECT_EQ(pathOf(broker.importRequestControl()), "Changed") << "follows the class";
}

// The values show only while the broker collects statistics; switched on in the dialog the
// broker gets a record and the page its counts.
TEST_F(BrokerDialogTest, TheStatisticsShowOnlyWhileTheBrokerCollectsThem) {
    CNwBrokerDialog* dialog = open(*brokerClass);
    ASSERT_NE(dialog, nullptr);
    CBrokerStatistics& page = *dialog->GetBrokerStatisticsPage();
    EXPECT_FALSE(page.statistics.GetCheckBox());
    // A row has two controls, caption and value, and both must be hidden. The loop runs over the
    // page's own table, so a row added there is tested without a change here.
    for (const CBrokerStatistics::Row& row : CBrokerStatistics::rows()) {
        EXPECT_FALSE(page.isShown(row.captionId)) << row.captionId;
        EXPECT_FALSE(page.isShown(row.value)) << row.value;
    }
    EXPECT_FALSE(page.isShown(CBrokerStatistics::serviceStatisticsId));
    EXPECT_FALSE(page.isShown(CBrokerStatistics::separatorId));

    // The dialog stays open over the apply, so the same page has to bring up its rows when the
    // switch goes on.
    page.statistics.checkBox().click();
    apply(*dialog);
    ASSERT_NE(brokerClass->resBroker()->statistics(), nullptr);
    EXPECT_TRUE(brokerClass->resBroker()->ownsValue(ResBroker::ownStatisticsSwitch));
    for (const CBrokerStatistics::Row& row : CBrokerStatistics::rows()) {
        EXPECT_TRUE(page.isShown(row.value)) << row.value;
        // Checked fatally because the label is dereferenced next. A record just made has counted
        // nothing, hence "0" in every row.
        ASSERT_NE(page.value(row.value), nullptr);
        EXPECT_EQ(page.value(row.value)->text().toStdString(), "0") << row.value;
    }
    EXPECT_TRUE(page.isShown(CBrokerStatistics::serviceStatisticsId));

    // A second click takes the switch back. statistics() is null again after the apply, so code
    // that uses the record has to ask for it anew and check it.
    page.statistics.checkBox().click();
    apply(*dialog);
    EXPECT_EQ(brokerClass->resBroker()->statistics(), nullptr);
    EXPECT_FALSE(page.isShown(CBrokerStatistics::openRequests));
}

// A derived broker follows the class's switch until it is set there.
TEST_F(BrokerDialogTest, ADerivedBrokerFollowsTheClassesStatisticsSwitch) {
    brokerClass->resBroker()->setStatisticsOn(true);
    NwBroker* derived = derivedBroker();
    CNwBrokerDialog* dialog = open(*derived);
    ASSERT_NE(dialog, nullptr);
    CBrokerStatistics& page = *dialog->GetBrokerStatisticsPage();
    EXPECT_TRUE(page.statistics.GetCheckBox());
    EXPECT_FALSE(page.statistics.GetChangeFlag());
    EXPECT_TRUE(page.isShown(CBrokerStatistics::openRequests));
    // An apply without any edit must leave the switch inherited. Were it stored as the broker's
    // own here, switching off the class below would no longer reach the derived broker.
    apply(*dialog);
    EXPECT_NE(derived->resBroker()->statistics(), nullptr);
    EXPECT_FALSE(derived->resBroker()->ownsValue(ResBroker::ownStatisticsSwitch));
    brokerClass->resBroker()->setStatisticsOn(false);
    EXPECT_EQ(derived->resBroker()->statistics(), nullptr) << "follows the class";
}

// "Service Statistics" and the menu's commands open their tables, each in a window of its own.
TEST_F(BrokerDialogTest, TheButtonAndTheMenuOpenTheBrokersTables) {
    // A named object lasts to the end of the test; an unnamed temporary would be gone before the
    // first window opens.
    const TableWindowsShown windows;
    // The button is hidden while no statistics are collected, so the switch goes on before the
    // dialog opens.
    brokerClass->resBroker()->setStatisticsOn(true);
    CNwBrokerDialog* dialog = open(*brokerClass);
    ASSERT_NE(dialog, nullptr);
    QAbstractButton* button =
        dialog->GetBrokerStatisticsPage()->button(CBrokerStatistics::serviceStatisticsId);
    ASSERT_NE(button, nullptr);
    std::size_t before = ListEditor::openCount();
    button->click();
    EXPECT_EQ(ListEditor::openCount(), before + 1);
    for (int command : {3386, 3387, 3388}) {
        // The count is taken again for each command, so each must open exactly one window more,
        // while the windows opened before it stay open.
        before = ListEditor::openCount();
        EXPECT_TRUE(dialog->OnCommand(command)) << command;
        EXPECT_EQ(ListEditor::openCount(), before + 1) << command;
    }
    before = ListEditor::openCount();
    // This table is opened by an event on the broker itself, without going through the dialog.
    ObjectDialogs::invoke(*brokerClass, BrokerTables::administeredExportersEvent);
    EXPECT_EQ(ListEditor::openCount(), before + 1);
}

} // namespace
