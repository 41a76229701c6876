// A trigger's dialog: its pages show the trigger's settings with their own states, applying
// them sets the trigger (a derived one keeps sharing what it did not change), its buttons open
// the trigger's tables, and the triggered objects' button follows the sources that register.
#include "KorvantCore/infoflow/ui/NwTriggerDialog.h"

#include "KorvantCore/infoflow/NwTrigger.h"
#include "KorvantCore/infoflow/TimeSequence.h"
#include "KorvantCore/infoflow/Trigger.h"
#include "KorvantCore/infoflow/TriggerEditor.h"
#include "KorvantCore/infoflow/ui/TimeSequencePages.h"
#include "KorvantCore/infoflow/ui/TriggerGraphView.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/objectdialogs/CNwTriggerDialog.h"
#include "KorvantUI/objectdialogs/pages/CTriggerActions.h"
#include "KorvantUI/objectdialogs/pages/CTriggerRepresentation.h"
#include "KorvantUI/objectdialogs/pages/CTriggerTimes.h"
#include "KorvantUI/objectdialogs/pages/CTriggerValues.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/tableedit/TableEditorFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Setting = Trigger::TableSetting;

// Checks a trigger's dialog against the Trigger that its node carries. The tests prepare that
// trigger directly, open the dialog, edit controls on its pages and send the dialog's actions
// through ObjectDialogs, then read the trigger, its tables and the open editors. Values can be
// inherited from an origin, so several checks look at ownership and at table identity and not only
// at contents. Teardown closes dialogs first, then leftover list editors, and runs the deferred
// deletes before the model goes.
class NwTriggerDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        node = add<NwTrigger>("Trig");
        node->setClass(true);
    }
    void TearDown() override {
        for (NwObj* object : opened)
            ObjectDialogs::close(*object);
        ListEditor::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    CNwTriggerDialog& openDialog(NwTrigger& of) {
        EXPECT_TRUE(of.openDialog(false));
        opened.push_back(&of);
        auto* dialog = dynamic_cast<CNwTriggerDialog*>(ObjectDialogs::dialogOf(of));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // The copy stays linked to node: a value set on the node's trigger later on still shows
    // through until the copy owns that setting.
    NwTrigger& derive() {
        auto* derived = static_cast<NwTrigger*>(node->cloneObject(NwObj::modeDerive));
        place(derived, "Derived");
        return *derived;
    }

    NwTrigger* node = nullptr;
    std::vector<NwObj*> opened;
};

TEST_F(NwTriggerDialogTest, ThePagesShowTheSettingsAndApplyWhatTheUserChanged) {
    Trigger& trigger = node->trigger();
    trigger.setPeriodic(true);
    trigger.setPeriodLength(30);
    CNwTriggerDialog& dialog = openDialog(*node);
    CTriggerTimes& times = *dialog.GetTimesPage();
    EXPECT_TRUE(times.active.GetCheckBox());
    EXPECT_TRUE(times.periodic.GetCheckBox());
    // With entry 0 chosen, the reference is a time of its own, so the time field is shown and the
    // date field is hidden.
    EXPECT_EQ(times.absolute.GetCurSel(), 0);
    ASSERT_NE(times.referenceLabel(), nullptr);
    EXPECT_EQ(times.referenceLabel()->text().toStdString(), loadResourceStringUtf8(9130));
    EXPECT_FALSE(times.referenceTime.isHidden());
    EXPECT_TRUE(times.referenceDate.isHidden());
    EXPECT_FALSE(dialog.GetActionsPage()->objectsButton()->isEnabled()) << "no source registered";
    // Hidden and not merely disabled, unlike the objects button above.
    EXPECT_TRUE(dialog.GetValuesPage()->formula.isHidden()) << "no combination";

    times.periodic.SetCheckBox(false);
    // A colon separates a part that counts sixty: 1:00 becomes 1 * 60 + 0 = 60. A text without a
    // colon is taken as it is, so 20 and 5 below stay 20 and 5.
    times.periodLength.SetEditField(u"1:00");
    times.activeInterval.SetEditField(u"20");
    times.referenceTime.SetEditField(u"5");
    times.active.SetCheckBox(false);
    dialog.GetRepresentationPage()->timeUnit()->setCurrentIndex(1);
    ObjectDialogs::invoke(*node, NwTriggerDialog::actionApply);
    EXPECT_FALSE(trigger.isPeriodic());
    EXPECT_EQ(trigger.periodLength(), 60);
    EXPECT_EQ(trigger.activeInterval(), 20);
    // The reference time is kept by the value table, so it is read there and not from the trigger.
    EXPECT_EQ(trigger.valueTable()->referenceTime(), 5);
    EXPECT_FALSE(trigger.isActive());
    EXPECT_EQ(trigger.timeUnit(), 1);

    // A text that is no time is said and keeps the old value.
    times.periodLength.SetEditField(u"soon");
    {
        // Records this one Apply only. Comparing the full list of lines shows that the message is
        // given exactly once, with nothing else beside it.
        ConsoleRecorder console;
        ObjectDialogs::invoke(*node, NwTriggerDialog::actionApply);
        EXPECT_EQ(console.lines(), std::vector<std::string>{loadResourceStringUtf8(
                                       TimeSequencePages::invalidTimeMessage)});
    }
    // Still the 60 from the Apply before, so the unreadable text has not reset the length to zero.
    EXPECT_EQ(trigger.periodLength(), 60);

    QImage shown(dialog.size(), QImage::Format_ARGB32);
    shown.fill(Qt::white);
    // Runs the paint code of the dialog and its visible children without a screen. An image made
    // with an empty size would be null, so the check below also shows that the dialog has a real
    // size.
    dialog.render(&shown);
    EXPECT_FALSE(shown.isNull());
}

TEST_F(NwTriggerDialogTest, ADerivedTriggerAppliedUnchangedKeepsSharingItsOriginsTables) {
    Trigger& origins = node->trigger();
    // Table, formula and period are set before deriving, so the derived trigger has something to
    // share from the start.
    origins.insertTriggeredAttribute(*frame, "Mode");
    origins.setFormula("T1");
    origins.setPeriodLength(30);
    NwTrigger& derived = derive();
    Trigger& mine = derived.trigger();
    // Compares pointers: both triggers use the same table object, not two with equal rows.
    ASSERT_EQ(mine.triggeredAttributes(), origins.triggeredAttributes());
    CNwTriggerDialog& dialog = openDialog(derived);
    EXPECT_FALSE(dialog.GetTimesPage()->periodLength.GetChangeFlag()) << "inherited";
    EXPECT_TRUE(dialog.GetActionsPage()->attributes.GetChangeFlagWindowEnabled());
    ObjectDialogs::invoke(derived, NwTriggerDialog::actionApply);
    // Same pointer as before. Applying a dialog nobody edited must not turn inherited values into
    // copies, or later changes to the origin would stop arriving.
    EXPECT_EQ(mine.triggeredAttributes(), origins.triggeredAttributes());
    EXPECT_FALSE(mine.ownsTable(Setting::attributes));
    EXPECT_EQ(mine.formula(), "T1");
    EXPECT_EQ(mine.ownFlags() & Trigger::ownFormula, 0);
    // No dialog and no Apply is involved: the derived trigger gets 45 straight from its origin.
    origins.setPeriodLength(45);
    EXPECT_EQ(mine.periodLength(), 45) << "still inherited";

    // Own, the table is a copy the origin's changes no longer reach.
    dialog.GetActionsPage()->attributes.SetChangeFlag(true);
    // For the table the flag alone is enough to make it own. The period needs the flag for
    // ownership and the text for its new value, 10.
    dialog.GetTimesPage()->periodLength.SetChangeFlag(true);
    dialog.GetTimesPage()->periodLength.SetEditField(u"10");
    ObjectDialogs::invoke(derived, NwTriggerDialog::actionApply);
    EXPECT_TRUE(mine.ownsTable(Setting::attributes));
    // Needed before the comparison below, which a null pointer would pass as well.
    ASSERT_NE(mine.triggeredAttributes(), nullptr);
    EXPECT_NE(mine.triggeredAttributes(), origins.triggeredAttributes());
    // Now 50 at the origin, but the derived trigger owns its period and stays at 10.
    origins.setPeriodLength(50);
    EXPECT_EQ(mine.periodLength(), 10);
}

TEST_F(NwTriggerDialogTest, TheButtonsOpenTheTablesAndAnEmptyOneGoesWhenTheDialogCloses) {
    RecordingListWindows windows;
    // The recorder is a local object registered globally, so it has to be taken out again before
    // the test ends and destroys it.
    ListEditorWindows::install(&windows);
    // A static setting that outlives the test; it is put back to true once the dialog has closed.
    CommandLineOptions::setNoMessageBox(false);
    openDialog(*node);
    ObjectDialogs::invoke(*node, NwTriggerDialog::openValueTable);
    // This table is there from the beginning, while the one for triggered methods is created by
    // the action that opens it.
    EXPECT_NE(ListEditor::findForList(node->trigger().valueTable()), nullptr);
    ObjectDialogs::invoke(*node, NwTriggerDialog::openTriggeredMethods);
    Table* methods = node->trigger().triggeredMethods();
    ASSERT_NE(methods, nullptr) << "made on opening";
    EXPECT_NE(ListEditor::findForList(methods), nullptr);
    EXPECT_EQ(methods->editMode(), List::editableEditMode);
    ObjectDialogs::invoke(*node, ObjectDialogs::actionClose);
    CommandLineOptions::setNoMessageBox(true);
    EXPECT_EQ(ObjectDialogs::dialogOf(*node), nullptr);
    // The dialog takes the editors it opened with it, including the one on the value table, which
    // itself stays.
    EXPECT_EQ(ListEditor::findForList(node->trigger().valueTable()), nullptr);
    // No row was added, so closing removes the table again. The pointer in methods must not be
    // used from here on.
    EXPECT_EQ(node->trigger().triggeredMethods(), nullptr) << "left without rows";
    ListEditorWindows::install(nullptr);
}

TEST_F(NwTriggerDialogTest, TheRepresentationPageShowsTheGraphUntilTheDialogCloses) {
    CNwTriggerDialog& dialog = openDialog(*node);
    QWidget* area = dialog.GetRepresentationPage()->graphArea();
    ASSERT_NE(area, nullptr);
    TriggerGraphView* view = TriggerGraphView::in(*area);
    ASSERT_NE(view, nullptr);
    TriggerEditor* graph = TriggerEditor::find(node->trigger());
    ASSERT_NE(graph, nullptr);
    // Looked up both ways, by trigger and by view, to show that the graph in the page is the one
    // belonging to this trigger.
    EXPECT_EQ(TriggerEditor::shownIn(*view), graph);
    // A fixed size makes the sampled point certain to lie inside: 150 is the middle of 300, and 10
    // is near the top of 120.
    view->resize(300, 120);
    QImage painted(view->size(), QImage::Format_ARGB32);
    // Filled with black first, so a white pixel can only come from the graph's own painting.
    painted.fill(Qt::black);
    view->render(&painted);
    EXPECT_EQ(painted.pixelColor(150, 10), QColor(Qt::white)) << "the graph paints its area";
    ObjectDialogs::invoke(*node, ObjectDialogs::actionClose);
    // The editor lives only as long as the dialog that shows it; one left behind would still be
    // found for the trigger.
    EXPECT_EQ(TriggerEditor::find(node->trigger()), nullptr);
}

TEST_F(NwTriggerDialogTest, TheTriggeredObjectsButtonFollowsTheSourcesAndTheTimeUnitTheGraph) {
    CNwTriggerDialog& dialog = openDialog(*node);
    QAbstractButton& objects = *dialog.GetActionsPage()->objectsButton();
    // Registered at the trigger while the dialog is open. The button has to react by itself, with
    // no Apply and no reopening.
    node->trigger().registerTriggeredObject(*frame);
    EXPECT_TRUE(objects.isEnabled());
    EXPECT_FALSE(objects.isHidden());
    node->trigger().unregisterTriggeredObject(*frame);
    EXPECT_FALSE(objects.isEnabled());

    dialog.GetRepresentationPage()->timeUnit()->setCurrentIndex(3);
    // Picking a unit acts at once: timeUnitPicked alone sets it on the trigger, without
    // actionApply. The index in the box is the unit's number, here 3.
    ObjectDialogs::invoke(*node, NwTriggerDialog::timeUnitPicked);
    EXPECT_EQ(node->trigger().timeUnit(), 3);
}

} // namespace
