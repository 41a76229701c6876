// An optimisation's dialog: its pages in order show the settings with their own states, Apply
// sets them here or lets a derived object follow its origin again, and the buttons open the
// task table and the recorded tables.
#include "KorvantCore/optimizer/ui/GaOptimizationDialog.h"

#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/optimizer/GaOptimization.h"
#include "KorvantCore/optimizer/NwSequenceChromoCoding.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/GaOptimizationDlg.h"
#include "KorvantUI/objectdialogs/pages/GaOptControls.h"
#include "KorvantUI/objectdialogs/pages/GaOptGoal.h"
#include "KorvantUI/objectdialogs/pages/GaOptRecording.h"
#include "KorvantUI/objectdialogs/pages/GaOptSelection.h"
#include "KorvantUI/objectdialogs/pages/GaOptSettings.h"
#include "KorvantUI/tooldialogs/CObjectSelection.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"
#include "tests/support/QtTestSupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QListWidget>
#include <QTabBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Starts each test with a class object "GA" that has no origin of its own. Dialogs open through
// the object's command and are noted in `opened`, so that TearDown() can take them down while the
// objects they show still exist.
class GaOptimizationDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        tableWindows = std::make_unique<TableWindowsShown>();
        optimization = add<GaOptimization>("GA");
        optimization->setClass(true);
    }
    void TearDown() override {
        // Dialogs go first, then the table windows, then the model that holds the objects. An
        // object opened several times stands here several times, and its dialog may be closed
        // already, so close() is also called for objects without one.
        for (NwObj* object : opened)
            ObjectDialogs::close(*object);
        tableWindows.reset();
        ModelTest::TearDown();
    }
    // As the user opens it: a double click on the object.
    GaOptimizationDlg& openDialog(GaOptimization& of) {
        ObjCommand doubleClick;
        doubleClick.kind = ObjCommand::doubleClick;
        of.executeCommand(doubleClick);
        opened.push_back(&of);
        auto* dialog = dynamic_cast<GaOptimizationDlg*>(ObjectDialogs::dialogOf(of));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // The derived object starts by inheriting: it shares the origin's task table, and its settings
    // follow the origin until Apply makes them its own.
    GaOptimization& derive() {
        auto* derived = static_cast<GaOptimization*>(optimization->cloneObject(NwObj::modeDerive));
        place(derived, "Derived");
        return *derived;
    }
    // An id that is missing or belongs to something other than a button fails here. The ASSERT
    // leaves just this helper; the calling test carries on after it.
    static void click(QWidget& page, int id) {
        auto* button = qobject_cast<QAbstractButton*>(DialogTemplates::findControl(page, id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }
    static std::string text(TextChCtrl& field) { return field.GetEditFieldUtf8(); }
    // A control that is not set and one without a path both read as "", so the comparisons need no
    // null check.
    static std::string pathOf(const PathVar* control) {
        return control ? control->getPath().value_or("") : "";
    }
    // A coding object entered into the first row of the table, as a method stores it.
    void enterTask(Table& table) {
        TransientObject cell;
        // The counter gives every sequence its own name in the model: the first call adds
        // "Sequence1", the next "Sequence2".
        const std::string name = "Sequence" + std::to_string(++tasks);
        cell.setObject(add<NwSequenceChromoCoding>(name.c_str()));
        TransientObject error;
        ASSERT_TRUE(table.putCell(error, 1, 1, cell));
    }

    std::unique_ptr<TableWindowsShown> tableWindows;
    GaOptimization* optimization = nullptr;
    // Not owned; the model keeps the objects, this list just remembers whose dialogs to close.
    std::vector<NwObj*> opened;
    int tasks = 0;
};

TEST_F(GaOptimizationDialogTest, ThePagesFollowInOrderWithTheirTitles) {
    GaOptimizationDlg& dialog = openDialog(*optimization);
    const char* titles[] = {"Settings", "Goal",      "Selection",
                            "Controls", "Recording", "User-defined"};
    const QTabBar& bar = *dialog.GetTabControl();
    // Has to stop the test on a mismatch: the loop below runs to the bar's count and would read
    // past the end of `titles` if there were more tabs.
    ASSERT_EQ(bar.count(), static_cast<int>(std::size(titles)));
    for (int index = 0; index < bar.count(); ++index)
        EXPECT_EQ(bar.tabText(index).toStdString(), titles[index]);
    EXPECT_EQ(dialog.windowTitle().toStdString(), optimization->getPath().value_or(""));

    // Rendering into an image runs the painting of the dialog and its visible page without needing
    // a screen. A dialog of empty size would give a null image.
    QImage shown(dialog.size(), QImage::Format_ARGB32);
    shown.fill(Qt::white);
    dialog.render(&shown);
    EXPECT_FALSE(shown.isNull());
}

TEST_F(GaOptimizationDialogTest, TheFillShowsTheSettingsAndApplyStoresWhatWasChanged) {
    // The reference is held for the whole test, so the checks after each Apply read the object's
    // current settings through it.
    GaOptimization::Settings& settings = optimization->settings();
    settings.maximise = true;
    settings.generations = 7;
    settings.fitnessTarget = 2.5;
    // Settings count the kinds from 1 and the list box from 0, so 3 is shown as index 2 below. The
    // way back is the same: index 1 chosen for the parent selection is stored as 2.
    settings.offspringSelection = 3;
    optimization->setControl(GaOptimization::termination, ".Model.Finish");
    GaOptimizationDlg& dialog = openDialog(*optimization);
    GaOptSettings& page = *dialog.GetGaOptSettingsPage();
    GaOptGoal& goal = *dialog.GetGaOptGoalPage();
    GaOptSelection& selection = *dialog.GetGaOptSelectionPage();
    GaOptControls& controls = *dialog.GetGaOptControlsPage();
    GaOptRecording& recording = *dialog.GetGaOptRecordingPage();
    EXPECT_EQ(text(page.generations), "7");
    EXPECT_EQ(text(page.generationLevel), "100");
    // The direction is a two-entry list standing for a bool: index 1 is maximise, and choosing
    // index 0 below stores false.
    EXPECT_EQ(goal.direction.GetCurSel(), 1);
    EXPECT_EQ(goal.direction.GetCount(), 2);
    EXPECT_EQ(text(goal.fitness), "2.5");
    EXPECT_EQ(text(goal.averageFitness), "") << "no target";
    EXPECT_EQ(selection.offspringSelection.GetCount(), 4);
    EXPECT_EQ(selection.offspringSelection.GetCurSel(), 2);
    EXPECT_EQ(selection.fitnessReference.GetCurSel(), 0);
    EXPECT_TRUE(selection.cloneBest.GetCheckBox());
    EXPECT_EQ(selection.cloneBest.GetCheckBoxName().toStdString(), "Clone best solution");
    EXPECT_EQ(text(controls.termination), ".Model.Finish");
    EXPECT_EQ(text(controls.evaluation), "");
    EXPECT_EQ(text(recording.number), "5");
    EXPECT_FALSE(recording.recordEvolution()->isChecked());
    // The button follows what the object records, not the state of the check box; it becomes
    // enabled once Apply has stored the ticked box.
    EXPECT_FALSE(recording.evolutionButton()->isEnabled()) << "nothing recorded";
    // With no origin there is nothing to inherit, so the flag beside the field cannot be switched.
    // For a derived object it can.
    EXPECT_FALSE(page.taskTable.GetChangeFlagWindowEnabled()) << "no origin";

    page.generations.SetEditField(u"12");
    // These entries cover the edges too: 0 as generation size and as number of best solutions are
    // both raised to 1, and an emptied fitness field is stored as -1.0, the value for no target.
    page.generationLevel.SetEditField(u"0");
    goal.direction.SetCurSel(0);
    goal.fitness.SetEditField(u"");
    goal.averageFitness.SetEditField(u"0.75");
    selection.parentSelection.SetCurSel(1);
    selection.fitnessReference.SetCurSel(1);
    selection.cloneBest.SetCheckBox(false);
    controls.evaluation.SetEditField(u".Model.Evaluate");
    recording.number.SetEditField(u"0");
    recording.recordEvolution()->setChecked(true);
    ObjectDialogs::invoke(*optimization, GaOptimizationDialog::actionApply);
    EXPECT_EQ(settings.generations, 12);
    EXPECT_EQ(settings.generationSize, 1) << "below 1 becomes 1";
    EXPECT_FALSE(settings.maximise);
    EXPECT_EQ(settings.fitnessTarget, -1.0) << "an empty field is no target";
    EXPECT_EQ(settings.averageTarget, 0.75);
    EXPECT_EQ(settings.parentSelection, 2);
    EXPECT_TRUE(settings.relativeFitness);
    EXPECT_FALSE(settings.cloneBest);
    EXPECT_EQ(settings.bestSolutions, 1);
    EXPECT_EQ(pathOf(optimization->control(GaOptimization::evaluation)), ".Model.Evaluate");
    // This field was not touched, so Apply has to write back the path it was filled with.
    EXPECT_EQ(pathOf(optimization->control(GaOptimization::termination)), ".Model.Finish");
    EXPECT_TRUE(optimization->recordsEvolution());
    EXPECT_TRUE(recording.evolutionButton()->isEnabled());
    // An object without origin owns every setting after Apply, including those whose fields were
    // left alone.
    EXPECT_EQ(optimization->ownFlags(), std::uint32_t{GaOptimization::ownAll});

    // A negative target and a text that is no number.
    goal.fitness.SetEditField(u"-3");
    // An empty text has a meaning for a target but none for a count, so the generations stay at 12
    // while the -3 above ends as -1.0, like an empty target.
    page.generations.SetEditField(u"");
    ObjectDialogs::invoke(*optimization, GaOptimizationDialog::actionApply);
    EXPECT_EQ(settings.fitnessTarget, -1.0);
    EXPECT_EQ(settings.generations, 12) << "kept";

    // Switched off, the recorded evolution goes.
    optimization->evolutionTable();
    // The evolutionTable() call above asks for the table first; otherwise evolution() might be
    // null from the start and the last check would show nothing.
    recording.recordEvolution()->setChecked(false);
    ObjectDialogs::invoke(*optimization, GaOptimizationDialog::actionApply);
    EXPECT_FALSE(optimization->recordsEvolution());
    EXPECT_EQ(optimization->evolution(), nullptr);
}

// The rows build on one another, since all work on the same object: Apply stores 21, Cancel
// discards 22 and so still finds 21, OK stores 23. Changing their order changes the expected
// values.
TEST_F(GaOptimizationDialogTest, ApplyAndOkWriteTheFieldsAndCancelLeavesTheObjectAsItWas) {
    GaOptimization::Settings& settings = optimization->settings();
    const struct {
        int button;
        const char16_t* typed;
        std::int32_t stored;
        bool stillOpen;
    } cases[] = {
        {CDefaultButtons::applyId, u"21", 21, true},
        {CDefaultButtons::cancelId, u"22", 21, false},
        {CDefaultButtons::okId, u"23", 23, false},
    };
    for (const auto& row : cases) {
        GaOptimizationDlg& dialog = openDialog(*optimization);
        dialog.GetGaOptSettingsPage()->generations.SetEditField(row.typed);
        click(dialog, row.button);
        // deleteLater() just posts an event, and no event loop runs here to deliver it. Sending it
        // by hand lets a dialog closed that way be destroyed before dialogOf() is asked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(settings.generations, row.stored) << row.button;
        EXPECT_EQ(ObjectDialogs::dialogOf(*optimization) != nullptr, row.stillOpen) << row.button;
        // Needed after the Apply row, whose dialog is still open; the next row then starts with a
        // freshly filled one.
        ObjectDialogs::close(*optimization);
    }
}

TEST_F(GaOptimizationDialogTest, ADerivedObjectShowsWhatItInheritsAndFollowsItsOriginAgain) {
    optimization->settings().generations = 20;
    optimization->setControl(GaOptimization::error, ".Model.OnError");
    GaOptimization& derived = derive();
    ASSERT_EQ(derived.taskTable(), optimization->taskTable()) << "shared";
    GaOptimizationDlg& dialog = openDialog(derived);
    GaOptSettings& page = *dialog.GetGaOptSettingsPage();
    EXPECT_EQ(text(page.generations), "20");
    // A cleared change flag means the value comes from the origin; a set one means it is the
    // object's own.
    EXPECT_FALSE(page.generations.GetChangeFlag()) << "inherited";
    EXPECT_FALSE(page.taskTable.GetChangeFlag());
    EXPECT_TRUE(page.taskTable.GetChangeFlagWindowEnabled());
    EXPECT_EQ(text(dialog.GetGaOptControlsPage()->errorHandling), ".Model.OnError");
    EXPECT_FALSE(dialog.GetGaOptControlsPage()->errorHandling.GetChangeFlag());

    // Set here, the value is the derived object's own; the origin's changes no longer reach it.
    page.generations.SetEditField(u"3");
    // The flag tells Apply whose value counts. Further down, clearing it without typing anything
    // is enough to turn the 3 back into the origin's value.
    page.generations.SetChangeFlag(true);
    ObjectDialogs::invoke(derived, GaOptimizationDialog::actionApply);
    EXPECT_EQ(derived.settings().generations, 3);
    EXPECT_NE(derived.ownFlags() & GaOptimization::ownGenerations, 0u);
    // Ownership is kept per setting: making the generations own leaves the error control and the
    // task table inherited.
    EXPECT_EQ(derived.ownFlags() & GaOptimization::ownErrorControl, 0u);
    EXPECT_EQ(derived.taskTable(), optimization->taskTable()) << "still shared";
    optimization->settings().generations = 30;
    // Hands the origin's settings on to its derivatives, so the 3 below shows that an own value
    // withstands it.
    optimization->propagateToDerivatives();
    EXPECT_EQ(derived.settings().generations, 3);

    // Inherited again, it takes the origin's value at once.
    page.generations.SetChangeFlag(false);
    ObjectDialogs::invoke(derived, GaOptimizationDialog::actionApply);
    // 30 and not the 20 shown at first: Apply reads the origin's present value, with no further
    // propagation.
    EXPECT_EQ(derived.settings().generations, 30);
    EXPECT_EQ(derived.ownFlags() & GaOptimization::ownGenerations, 0u);
}

TEST_F(GaOptimizationDialogTest, TheTaskTableIsEditedOnACopyThatApplyMakesTheObjectsOwn) {
    GaOptimization& derived = derive();
    Table* origins = optimization->taskTable();
    GaOptimizationDlg& dialog = openDialog(derived);
    GaOptSettings& page = *dialog.GetGaOptSettingsPage();

    // Inherited and nothing copied yet: nothing opens.
    click(page, GaOptSettings::taskId);
    // The button does not fall back to the origin's table, which could otherwise be changed from a
    // derived object's dialog.
    EXPECT_EQ(ListEditor::openCount(), 0u);

    // Made own, the inherit button's click brings a working copy, editable.
    page.taskTable.inheritButton().click();
    // One click on the inherit button both sets the flag and makes the copy, before any Apply. The
    // object's own table stays the shared one until then.
    ASSERT_TRUE(page.taskTable.GetChangeFlag());
    ASSERT_NE(derived.taskTableCopy(), nullptr);
    click(page, GaOptSettings::taskId);
    Table* copy = derived.taskTableCopy();
    ASSERT_NE(ListEditor::findForList(copy), nullptr);
    EXPECT_NE(copy, origins);
    EXPECT_EQ(copy->editMode(), List::editableEditMode);
    enterTask(*copy);
    EXPECT_EQ(origins->lastUsedRow(), 0) << "the origin's table is untouched";

    ObjectDialogs::invoke(derived, GaOptimizationDialog::actionApply);
    // Apply hands over the very same Table, so the pointer stays valid and is compared by
    // identity. The copy slot is empty afterwards, ready for another edit.
    EXPECT_EQ(derived.taskTable(), copy) << "the edited copy is the object's table now";
    EXPECT_NE(derived.ownFlags() & GaOptimization::ownTaskTable, 0u);
    EXPECT_EQ(derived.taskTableCopy(), nullptr);
    // The table lives on, yet its editor is closed: the window belonged to the working copy.
    EXPECT_EQ(ListEditor::findForList(copy), nullptr) << "its editor went with it";

    // Inherited again, the own table goes and the origin's is shared.
    page.taskTable.SetChangeFlag(false);
    // From here on `copy` must not be used, because Apply drops the own table it points to.
    ObjectDialogs::invoke(derived, GaOptimizationDialog::actionApply);
    EXPECT_EQ(derived.taskTable(), origins);
    EXPECT_EQ(derived.ownFlags() & GaOptimization::ownTaskTable, 0u);
}

TEST_F(GaOptimizationDialogTest, TheTaskTableEditedForAnObjectWithoutOriginIsKept) {
    GaOptimizationDlg& dialog = openDialog(*optimization);
    // Without an origin the task button makes the working copy itself; no click on the inherit
    // button comes first.
    click(*dialog.GetGaOptSettingsPage(), GaOptSettings::taskId);
    Table* copy = optimization->taskTableCopy();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(ListEditor::findForList(copy), nullptr);
    enterTask(*copy);
    ObjectDialogs::invoke(*optimization, GaOptimizationDialog::actionApply);
    ASSERT_NE(optimization->taskTable(), nullptr);
    // The row entered by enterTask() has to arrive in the object's table, even though no change
    // flag was set by hand.
    EXPECT_EQ(optimization->taskTable()->lastUsedRow(), 1) << "the edit is not lost";
}

TEST_F(GaOptimizationDialogTest, ClosingWithoutApplyDropsTheEditedCopy) {
    Table* before = optimization->taskTable();
    GaOptimizationDlg& dialog = openDialog(*optimization);
    click(*dialog.GetGaOptSettingsPage(), GaOptSettings::taskId);
    Table* copy = optimization->taskTableCopy();
    ASSERT_NE(copy, nullptr);
    enterTask(*copy);
    // Closes without applying. Copy and editor both go, so `copy` is not touched after this.
    optimization->closeDialogApplying(false);
    EXPECT_EQ(ObjectDialogs::dialogOf(*optimization), nullptr);
    EXPECT_EQ(optimization->taskTableCopy(), nullptr);
    EXPECT_EQ(ListEditor::openCount(), 0u) << "the copy's editor went with it";
    EXPECT_EQ(optimization->taskTable(), before);
    // The same pointer alone would not do: the row went into the copy, and the original must still
    // have no used row.
    EXPECT_EQ(before->lastUsedRow(), 0);
}

TEST_F(GaOptimizationDialogTest, TheInheritButtonReopensTheTableShownSoFar) {
    GaOptimization& derived = derive();
    Table* origins = optimization->taskTable();
    // The origin's table is opened directly, so that the inherit button has a shown window to
    // replace.
    ASSERT_NE(ListEditor::open(*origins), nullptr);
    GaOptimizationDlg& dialog = openDialog(derived);
    GaOptSettings& page = *dialog.GetGaOptSettingsPage();

    // Made own: the origin's table gives way to the editable working copy.
    page.taskTable.inheritButton().click();
    Table* copy = derived.taskTableCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ListEditor::findForList(origins), nullptr);
    ASSERT_NE(ListEditor::findForList(copy), nullptr);
    EXPECT_EQ(copy->editMode(), List::editableEditMode);

    // Inherited again: the copy shows once more, read-only.
    page.taskTable.inheritButton().click();
    // Nothing was applied between the two clicks, so the working copy still exists and just
    // changes its edit mode.
    ASSERT_FALSE(page.taskTable.GetChangeFlag());
    EXPECT_NE(ListEditor::findForList(copy), nullptr);
    EXPECT_EQ(copy->editMode(), List::readOnlyEditMode);
    // Switching back does not bring the origin's window up again beside the copy's.
    EXPECT_EQ(ListEditor::openCount(), 1u);
}

TEST_F(GaOptimizationDialogTest, EachRecordingButtonOpensItsTableReadOnly) {
    GaOptimizationDlg& dialog = openDialog(*optimization);
    GaOptRecording& recording = *dialog.GetGaOptRecordingPage();
    // Pairs each button with the getter of its table, so one loop can check them all.
    const struct {
        int id;
        Table* (GaOptimization::*table)() const;
    } buttons[] = {
        {GaOptRecording::adultsId, &GaOptimization::adults},
        {GaOptRecording::childrenId, &GaOptimization::children},
        {GaOptRecording::familiesId, &GaOptimization::families},
        {GaOptRecording::bestSolutionsId, &GaOptimization::bestSolutions},
        {GaOptRecording::statisticsId, &GaOptimization::statistic},
    };
    for (const auto& row : buttons) {
        click(recording, row.id);
        // Asked after the click, so that a table made by opening it is found as well.
        Table* table = (optimization->*row.table)();
        ASSERT_NE(table, nullptr) << row.id;
        EXPECT_NE(ListEditor::findForList(table), nullptr) << row.id;
        EXPECT_EQ(table->editMode(), List::readOnlyEditMode) << row.id;
    }
    // The windows stay open side by side; opening one does not replace another.
    EXPECT_EQ(ListEditor::openCount(), std::size(buttons));

    // The check box beside "Evolution" sends nothing; the Evolution table is made when opened.
    recording.recordEvolution()->click();
    EXPECT_EQ(ListEditor::openCount(), std::size(buttons));
    EXPECT_EQ(optimization->evolution(), nullptr);
    // Sent as a command, because the click on the box was not applied and the button is therefore
    // still disabled.
    ObjectDialogs::invoke(*optimization, GaOptRecording::openEvolution);
    ASSERT_NE(optimization->evolution(), nullptr);
    EXPECT_NE(ListEditor::findForList(optimization->evolution()), nullptr);
}

// The browse of a method path selects a method from the optimisation's place; the path
// chosen, absolute with the leading "*", becomes the field's own value.
TEST_F(GaOptimizationDialogTest, TheBrowseOfAMethodPathSelectsAMethodIntoTheField) {
    add<Method>("Finish");
    GaOptimizationDlg& dialog = openDialog(*optimization);
    GaOptControls& controls = *dialog.GetGaOptControlsPage();
    QStringList listed;
    std::string startedAt;
    // Set up before OnBrowse(), which brings up the selection; the lambda then acts as the user.
    // What it reads goes into the captured variables and is compared after the window has closed.
    whenShownAs<CObjectSelection>([&](CObjectSelection& selection) {
        startedAt = selection.currentPath();
        for (int row = 0; row < selection.objectsList().count(); ++row)
            listed << selection.objectsList().item(row)->text();
        const QList<QListWidgetItem*> finish =
            selection.objectsList().findItems(QStringLiteral("Finish"), Qt::MatchExactly);
        ASSERT_EQ(finish.size(), 1);
        selection.objectsList().setCurrentItem(finish.front());
        static_cast<QCheckBox*>(selection.control(CObjectSelection::absoluteId))->setChecked(true);
        // Comes last, since OK takes over the item and the absolute mark as they stand at that
        // moment.
        selection.button(CObjectSelection::okId)->click();
    });
    controls.termination.field().OnBrowse();
    const std::string place = optimization->getLocation()->getPath().value_or("?");
    EXPECT_EQ(startedAt, place);
    EXPECT_TRUE(listed.contains(QStringLiteral("Finish"))) << listed.join(',').toStdString();
    EXPECT_FALSE(listed.contains(QStringLiteral("GA"))) << "methods only";
    // The dot is added just where the place does not end in one: ".Model" gives "*.Model.Finish",
    // while "." gives "*.Finish".
    EXPECT_EQ(text(controls.termination),
              "*" + place + (place.ends_with('.') ? "" : ".") + "Finish");
    // The browsed path counts as a change made here, so the field's flag is set without a separate
    // step.
    EXPECT_TRUE(controls.termination.GetChangeFlag());
}

} // namespace
