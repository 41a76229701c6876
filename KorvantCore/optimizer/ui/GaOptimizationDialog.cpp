/*
 * Carries an optimization's settings into the five pages of its dialog and back, along with
 * whether a setting is the object's own or inherited from its origin. A control's change flag
 * stands for this: set means own, clear means inherited. onDialogEvent gathers the pages and
 * onAction passes on the action code, to fill, to apply or to one of the functions that open a
 * table. The task table is edited in a working copy, which apply takes over and close drops. The
 * recorded tables are opened for reading only.
 */
#include "KorvantCore/optimizer/ui/GaOptimizationDialog.h"

#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/optimizer/GaOptimization.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/objectdialogs/GaOptimizationDlg.h"
#include "KorvantUI/objectdialogs/pages/GaOptControls.h"
#include "KorvantUI/objectdialogs/pages/GaOptGoal.h"
#include "KorvantUI/objectdialogs/pages/GaOptRecording.h"
#include "KorvantUI/objectdialogs/pages/GaOptSelection.h"
#include "KorvantUI/objectdialogs/pages/GaOptSettings.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace {

using Choice = GaOptimization::Choice;
using Own = GaOptimization::Own;

// Holds references, so it can be built only once all five pages are known to exist. It is made for
// a single event and must not be kept beyond it.
struct Pages {
    GaOptSettings& settings;
    GaOptGoal& goal;
    GaOptSelection& selection;
    GaOptControls& controls;
    GaOptRecording& recording;
};

CVantrixDialog* createOptimizationDialog(NwObj& object) {
    return new GaOptimizationDlg(object.getObjLink());
}

// The flag is written after the text, so it ends as given here whatever setting the text does to
// the control.
void show(TextChCtrl& field, const QString& text, bool own) {
    field.SetEditField(reinterpret_cast<const char16_t*>(text.utf16()));
    field.SetChangeFlag(own);
}

// No target (a negative one) shows as an empty field.
QString targetText(double target) {
    return target < 0 ? QString() : QString::number(target, 'g', 15);
}

// The settings count choices from 1 and the list from 0, so value 1 selects index 0 and a value of
// 0 selects nothing. chosen adds the 1 back when reading.
void showChoice(ComboChCtrl& list, Choice which, std::int32_t value, bool own) {
    list.ResetContent();
    for (const char* name : GaOptimization::choiceNames(which))
        list.AddString(QString::fromUtf8(name).toStdU16String().c_str());
    list.SetCurSel(value - 1);
    list.SetChangeFlag(own);
}

// The value 1.. chosen; the old one while nothing is chosen.
std::int32_t chosen(ComboChCtrl& list, std::int32_t old) {
    const long index = list.GetCurSel();
    return index >= 0 ? static_cast<std::int32_t>(index + 1) : old;
}

// Surrounding blanks are ignored and the C locale applies, so "1.5" counts and "1,5" does not.
// "inf" and "nan" do convert, hence the finite test.
std::optional<double> typedNumber(EditChCtrl& field) {
    bool number = false;
    const double value =
        QString::fromStdU16String(field.GetEditField()).trimmed().toDouble(&number);
    if (!number || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The whole number typed, within the 32-bit range; the old value for a text that is none.
std::int32_t typedCount(EditChCtrl& field, std::int32_t old) {
    const std::optional<double> value = typedNumber(field);
    // Clamping comes before the cast, which would be undefined for a larger number: 5e9 becomes
    // 2147483647. A fraction is cut off, so 12.9 gives 12.
    return value ? static_cast<std::int32_t>(std::clamp(*value, -2147483648.0, 2147483647.0)) : old;
}

// An empty text or a negative number is no target (-1); a text that is no number keeps it.
double typedTarget(EditChCtrl& field, double old) {
    // Tested apart from the conversion, because an empty field and an unreadable one both fail
    // there but mean different things: the first clears the target, the second keeps it.
    if (QString::fromStdU16String(field.GetEditField()).trimmed().isEmpty())
        return -1.0;
    const std::optional<double> value = typedNumber(field);
    if (!value)
        return old;
    // Zero is a real target and stays 0, whereas -3 is stored as -1, the same mark an empty field
    // gets; targetText shows both as empty.
    return *value < 0 ? -1.0 : *value;
}

// A pointer to member names the field without needing a page, so one constant table serves fill,
// apply and enableInheritButtons. A control added to the table is covered by all three.
struct ControlField {
    EditPushChCtrl GaOptControls::*field;
    GaOptimization::Control which;
    Own own;
};
constexpr ControlField controlFields[] = {
    {&GaOptControls::generationChange, GaOptimization::generationChange,
     GaOptimization::ownGenerationControl},
    {&GaOptControls::termination, GaOptimization::termination,
     GaOptimization::ownTerminationControl},
    {&GaOptControls::errorHandling, GaOptimization::error, GaOptimization::ownErrorControl},
    {&GaOptControls::evaluation, GaOptimization::evaluation, GaOptimization::ownEvaluationControl},
};

// Switching between own and inherited makes sense only with an origin, so the flag windows are
// enabled just for a derived optimization.
void enableInheritButtons(const Pages& pages, bool derived) {
    // The controls have different classes; the casts to the common base give the braced list the
    // single element type it needs.
    for (ChangeCtrl* control :
         {static_cast<ChangeCtrl*>(&pages.settings.generationLevel),
          static_cast<ChangeCtrl*>(&pages.settings.generations), &pages.settings.taskTable,
          static_cast<ChangeCtrl*>(&pages.goal.direction),
          static_cast<ChangeCtrl*>(&pages.goal.fitness),
          static_cast<ChangeCtrl*>(&pages.goal.averageFitness),
          static_cast<ChangeCtrl*>(&pages.selection.fitnessReference),
          static_cast<ChangeCtrl*>(&pages.selection.parentSelection),
          static_cast<ChangeCtrl*>(&pages.selection.offspringSelection),
          static_cast<ChangeCtrl*>(&pages.selection.cloneBest),
          static_cast<ChangeCtrl*>(&pages.recording.number)})
        control->SetEnableChangeFlagWindow(derived);
    for (const ControlField& row : controlFields)
        (pages.controls.*row.field).SetEnableChangeFlagWindow(derived);
}

void fill(GaOptimization& optimization, const Pages& pages) {
    const bool derived = optimization.originOptimization() != nullptr;
    // Without an origin each value counts as the object's own, whatever its stored flags say, so
    // the controls are shown with their change flag set.
    const std::uint32_t ownFlags = derived ? optimization.ownFlags() : GaOptimization::ownAll;
    const auto own = [ownFlags](std::uint32_t flag) { return (ownFlags & flag) != 0; };
    const GaOptimization::Settings& settings = optimization.settings();

    pages.settings.taskTable.SetChangeFlag(own(GaOptimization::ownTaskTable));
    show(pages.settings.generations, QString::number(settings.generations),
         own(GaOptimization::ownGenerations));
    show(pages.settings.generationLevel, QString::number(settings.generationSize),
         own(GaOptimization::ownGenerationSize));

    // A yes-or-no setting is shown as choice 1 or 2, with true as 2; apply compares with 2 to get
    // it back.
    showChoice(pages.goal.direction, Choice::direction, settings.maximise ? 2 : 1,
               own(GaOptimization::ownDirection));
    show(pages.goal.fitness, targetText(settings.fitnessTarget),
         own(GaOptimization::ownFitnessTarget));
    show(pages.goal.averageFitness, targetText(settings.averageTarget),
         own(GaOptimization::ownAverageTarget));
    showChoice(pages.selection.fitnessReference, Choice::fitnessReference,
               settings.relativeFitness ? 2 : 1, own(GaOptimization::ownFitnessReference));

    showChoice(pages.selection.parentSelection, Choice::parentSelection, settings.parentSelection,
               own(GaOptimization::ownParentSelection));
    showChoice(pages.selection.offspringSelection, Choice::offspringSelection,
               settings.offspringSelection, own(GaOptimization::ownOffspringSelection));
    pages.selection.cloneBest.WriteChBox(settings.cloneBest, own(GaOptimization::ownCloneBest));

    for (const ControlField& row : controlFields) {
        // A control without a path object, or one whose path has no value, is shown as an empty
        // field.
        const PathVar* path = optimization.control(row.which);
        show(pages.controls.*row.field,
             QString::fromStdString(path ? path->getPath().value_or(std::string()) : ""),
             own(row.own));
    }

    show(pages.recording.number, QString::number(settings.bestSolutions),
         own(GaOptimization::ownBestSolutions));
    pages.recording.recordEvolution()->setChecked(optimization.recordsEvolution());
    pages.recording.evolutionButton()->setEnabled(optimization.recordsEvolution());
    enableInheritButtons(pages, derived);
}

// Passes each control through takes, which sorts its flag into one of two masks and says whether
// to read the control. The masks are written back after the values, then the task table follows,
// and derived optimizations are told last.
void apply(GaOptimization& optimization, const Pages& pages) {
    const bool derived = optimization.originOptimization() != nullptr;
    GaOptimization::Settings& settings = optimization.settings();
    std::uint32_t own = 0;
    std::uint32_t inherited = 0;
    // Whether the control's value is to be taken: not inherited, or no origin to inherit from.
    const auto takes = [&](const ChangeCtrl& control, std::uint32_t flag) {
        // The change flag matters only with an origin; without one the value is taken in any case.
        // An inherited control has its flag noted but its text is not read, so the setting stays
        // untouched.
        const bool mine = !derived || control.GetChangeFlag();
        (mine ? own : inherited) |= flag;
        return mine;
    };

    if (takes(pages.settings.generations, GaOptimization::ownGenerations))
        settings.generations = typedCount(pages.settings.generations, settings.generations);
    // At least one individual is kept: 0 or -4 typed here is stored as 1, and a text that is no
    // number falls back to the old size before the limit is applied.
    if (takes(pages.settings.generationLevel, GaOptimization::ownGenerationSize))
        settings.generationSize =
            std::max(typedCount(pages.settings.generationLevel, settings.generationSize), 1);
    // With nothing selected, chosen returns the old choice, so the direction does not flip.
    if (takes(pages.goal.direction, GaOptimization::ownDirection))
        settings.maximise = chosen(pages.goal.direction, settings.maximise ? 2 : 1) == 2;
    if (takes(pages.goal.fitness, GaOptimization::ownFitnessTarget))
        settings.fitnessTarget = typedTarget(pages.goal.fitness, settings.fitnessTarget);
    if (takes(pages.goal.averageFitness, GaOptimization::ownAverageTarget))
        settings.averageTarget = typedTarget(pages.goal.averageFitness, settings.averageTarget);
    if (takes(pages.selection.fitnessReference, GaOptimization::ownFitnessReference))
        settings.relativeFitness =
            chosen(pages.selection.fitnessReference, settings.relativeFitness ? 2 : 1) == 2;
    if (takes(pages.selection.parentSelection, GaOptimization::ownParentSelection))
        settings.parentSelection =
            chosen(pages.selection.parentSelection, settings.parentSelection);
    if (takes(pages.selection.offspringSelection, GaOptimization::ownOffspringSelection))
        settings.offspringSelection =
            chosen(pages.selection.offspringSelection, settings.offspringSelection);
    if (takes(pages.selection.cloneBest, GaOptimization::ownCloneBest))
        settings.cloneBest = pages.selection.cloneBest.GetCheckBox();
    // Has a lower limit of 1 as well, so typing 0 stores 1.
    if (takes(pages.recording.number, GaOptimization::ownBestSolutions))
        settings.bestSolutions =
            std::max(typedCount(pages.recording.number, settings.bestSolutions), 1);
    // The path is handed over as typed, in UTF-8; an emptied field passes an empty text.
    for (const ControlField& row : controlFields) {
        EditPushChCtrl& field = pages.controls.*row.field;
        if (takes(field, row.own))
            optimization.setControl(row.which, field.GetEditFieldUtf8().c_str());
    }
    // Two calls, because one sets flags and the other clears them. The task table's flag is in
    // neither mask, as its state goes to applyTaskTableCopy below.
    optimization.setOwn(own, true);
    optimization.setOwn(inherited, false);

    // A cell still being edited is not yet in the copy, so the edit is committed before the copy
    // is applied. The editor is then closed, since it shows that copy.
    if (ListEditor* editor = ListEditor::findForList(optimization.taskTableCopy())) {
        editor->commitEdit();
        ListEditor::discard(editor);
    }
    // The argument says whether the table is inherited, the opposite of the change flag.
    optimization.applyTaskTableCopy(!pages.settings.taskTable.GetChangeFlag());
    optimization.setRecordEvolution(pages.recording.recordEvolution()->isChecked());
    // Reads the state back from the optimization instead of the check box, so the button follows
    // what was actually stored.
    pages.recording.evolutionButton()->setEnabled(optimization.recordsEvolution());
    // Has to stay last: derived optimizations should see the new values, flags and task table
    // together.
    optimization.propagateToDerivatives();
}

// The working copy of the task table in the table editor: editable while the table is the
// object's own; read-only while it is inherited, and nothing without origin then.
void openTaskTable(GaOptimization& optimization, const Pages& pages) {
    const bool inherited = !pages.settings.taskTable.GetChangeFlag();
    // An own table needs a working copy before it can be edited; for an inherited one none is made
    // here.
    if (!inherited)
        optimization.makeTaskTableCopy();
    Table* copy = optimization.taskTableCopy();
    if (!copy || (inherited && !optimization.originOptimization()))
        return;
    copy->setOwner(&optimization);
    copy->setEditMode(inherited ? List::readOnlyEditMode : List::editableEditMode);
    ListEditor::open(*copy);
}

// Runs after the flag has been switched, so the flag gives the new state while an open editor
// still shows the table of the old one. The copy is made even if no editor is open.
void taskInheritChanged(GaOptimization& optimization, const Pages& pages) {
    const bool inherited = !pages.settings.taskTable.GetChangeFlag();
    if (!inherited)
        optimization.makeTaskTableCopy();
    const GaOptimization* origin = optimization.originOptimization();
    // Now inherited means the working copy was on display; now own means it was the origin's
    // table. With neither at hand there is no editor to replace.
    const List* shownSoFar = inherited ? optimization.taskTableCopy()
                             : origin  ? origin->taskTable()
                                       : nullptr;
    ListEditor* editor = shownSoFar ? ListEditor::findForList(shownSoFar) : nullptr;
    if (!editor)
        return;
    // The pending edit is committed before the editor goes; openTaskTable then opens a new one
    // with the edit mode that fits the new state.
    editor->commitEdit();
    ListEditor::discard(editor);
    openTaskTable(optimization, pages);
}

// Looks up the table for a button of the recording page; a code that belongs to none of them is
// ignored.
void openRecorded(GaOptimization& optimization, int code) {
    Table* table = nullptr;
    switch (code) {
    case GaOptRecording::openAdults:
        table = optimization.adults();
        break;
    case GaOptRecording::openChildren:
        table = optimization.children();
        break;
    case GaOptRecording::openFamilies:
        table = optimization.families();
        break;
    case GaOptRecording::openBestSolutions:
        table = optimization.bestSolutions();
        break;
    case GaOptRecording::openStatistics:
        table = optimization.statistic();
        break;
    case GaOptRecording::openEvolution:
        table = &optimization.evolutionTable();
        break;
    default:
        return;
    }
    // The tables fetched by pointer may be null, in which case the button does nothing; the
    // evolution table is returned by reference and cannot be.
    if (!table)
        return;
    table->setOwner(&optimization);
    table->setEditMode(List::readOnlyEditMode);
    ListEditor::open(*table);
}

// The working copy goes with the dialog; what it held was applied or is dropped.
void close(GaOptimization& optimization) {
    // Unlike apply, this does not commit a pending edit, so it is lost with the editor. The editor
    // has to go before the copy it displays is dropped.
    if (ListEditor* editor = ListEditor::findForList(optimization.taskTableCopy()))
        ListEditor::discard(editor);
    optimization.dropTaskTableCopy();
}

void onAction(GaOptimization& optimization, int code, const Pages& pages) {
    switch (code) {
    case GaOptimizationDialog::actionFill:
        fill(optimization, pages);
        break;
    case GaOptimizationDialog::actionApply:
        apply(optimization, pages);
        break;
    case GaOptSettings::openTaskTable:
        openTaskTable(optimization, pages);
        break;
    case GaOptSettings::taskInheritChanged:
        taskInheritChanged(optimization, pages);
        break;
    default:
        // The recording page's codes share one number space with the actions above, so whatever is
        // left goes there, and unknown codes end without effect.
        openRecorded(optimization, code);
        break;
    }
}

} // namespace

void GaOptimizationDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* optimization = dynamic_cast<GaOptimization*>(&object);
    auto* optimizationDialog = dynamic_cast<GaOptimizationDlg*>(dialog);
    if (!optimization)
        return;
    // Comes before the test for the dialog, because dropping the working copy needs no pages and
    // must happen even if the dialog pointer is null.
    if (code == ObjectDialogs::actionClose) {
        close(*optimization);
        return;
    }
    if (!optimizationDialog)
        return;
    GaOptSettings* settings = optimizationDialog->GetGaOptSettingsPage();
    GaOptGoal* goal = optimizationDialog->GetGaOptGoalPage();
    GaOptSelection* selection = optimizationDialog->GetGaOptSelectionPage();
    GaOptControls* controls = optimizationDialog->GetGaOptControlsPage();
    GaOptRecording* recording = optimizationDialog->GetGaOptRecordingPage();
    // All pages have to exist and be created, even for an action that uses only one, because Pages
    // binds a reference to each and fill and apply touch all five.
    if (!settings || !goal || !selection || !controls || !recording || !settings->isCreated() ||
        !goal->isCreated() || !selection->isCreated() || !controls->isCreated() ||
        !recording->isCreated())
        return;
    onAction(*optimization, code, {*settings, *goal, *selection, *controls, *recording});
}

void GaOptimizationDialog::install() {
    ObjectDialogs::registerClass(
        {GaOptimization::Class(), createOptimizationDialog, onDialogEvent, false});
}
