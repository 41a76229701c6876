// A coding's dialog opened by a double click: its attribute and operator pages show the
// coding's parameters, Apply and OK store what was typed, Cancel leaves the coding as it was,
// and a text that is no valid value keeps the old one.
#include "KorvantCore/optimizer/ui/GaCodingDialog.h"

#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/optimizer/NwRangeAllocChromoCoding.h"
#include "KorvantCore/optimizer/NwSelectChromoCoding.h"
#include "KorvantCore/optimizer/NwSequenceChromoCoding.h"
#include "KorvantCore/optimizer/NwSetAllocChromoCoding.h"
#include "KorvantCore/optimizer/RangeAllocChromoCoding.h"
#include "KorvantCore/optimizer/SelectionChromosomeCoding.h"
#include "KorvantCore/optimizer/SequenceChromosomeCoding.h"
#include "KorvantCore/optimizer/SetAllocChromoCoding.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/GaRangeAllocDlg.h"
#include "KorvantUI/objectdialogs/GaSelectionDlg.h"
#include "KorvantUI/objectdialogs/GaSequenceDlg.h"
#include "KorvantUI/objectdialogs/GaSetAllocDlg.h"
#include "KorvantUI/objectdialogs/pages/GaAllocationOperators.h"
#include "KorvantUI/objectdialogs/pages/GaRangeAllocAttributes.h"
#include "KorvantUI/objectdialogs/pages/GaSelectionAttributes.h"
#include "KorvantUI/objectdialogs/pages/GaSelectionOperators.h"
#include "KorvantUI/objectdialogs/pages/GaSequenceAttributes.h"
#include "KorvantUI/objectdialogs/pages/GaSequenceOperators.h"
#include "KorvantUI/objectdialogs/pages/GaSetAllocAttributes.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the way between a coding's parameters and the fields of its dialog, in both directions. A
// test sets values on the coding with its setters, opens the dialog by a double click, reads or
// changes the controls, runs Apply by its action or presses a button, and reads the coding again
// for the result. openDialog notes the object in opened, so that TearDown closes its dialog while
// the model still exists. The controls belong to the dialog, so references to pages and fields
// hold until it closes.
class GaCodingDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        tableWindows = std::make_unique<TableWindowsShown>();
    }
    // An object can stand in opened more than once, or its dialog may have been closed by a button
    // or by the test, so close is also called when there is nothing left to close.
    void TearDown() override {
        for (NwObj* object : opened)
            ObjectDialogs::close(*object);
        tableWindows.reset();
        ModelTest::TearDown();
    }
    // As the user opens it: a double click on the object.
    template <class Dialog> Dialog& openDialog(NwObj& of) {
        // The command goes through the object itself, so the path from the double click to the
        // dialog is covered too; ObjectDialogs then finds the dialog by its object.
        ObjCommand doubleClick;
        doubleClick.kind = ObjCommand::doubleClick;
        of.executeCommand(doubleClick);
        // Noted before the dialog's type is checked, so a dialog of the wrong class is closed in
        // TearDown as well.
        opened.push_back(&of);
        auto* dialog = dynamic_cast<Dialog*>(ObjectDialogs::dialogOf(of));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    static void click(QWidget& dialog, int id) {
        // A missing control ends click and not the calling test, as ASSERT returns from the
        // function it stands in.
        auto* button = qobject_cast<QAbstractButton*>(DialogTemplates::findControl(dialog, id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
        // Objects marked with deleteLater wait for the event loop, which does not run here. Their
        // events are sent by hand, so whatever the click left for deletion is gone when the test
        // looks again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static std::string text(EditChCtrl& field) { return field.GetEditFieldUtf8(); }
    // The texts come in list order, so a comparison covers the order as well as the names.
    static QStringList entries(ComboChCtrl& list) {
        QStringList texts;
        for (int i = 0; i < list.list().count(); ++i)
            texts << list.list().itemText(i);
        return texts;
    }
    // The entry chosen as the user picks it.
    static void choose(ComboChCtrl& list, const QString& entry) {
        // By default findText matches the whole text and its case, so "Date" finds Date and not
        // DateTime. A missing entry gives -1, which the check stops before SetCurSel.
        const int at = list.list().findText(entry);
        ASSERT_GE(at, 0) << entry.toStdString();
        list.SetCurSel(at);
    }

    std::unique_ptr<TableWindowsShown> tableWindows;
    // Objects in the order they were opened, with repeats; nothing here deletes them.
    std::vector<NwObj*> opened;
};

TEST_F(GaCodingDialogTest, ASequenceCodingShowsItsParametersAndApplyStoresThem) {
    auto* node = add<NwSequenceChromoCoding>("Sequence");
    // The node hands out its coding as the general type, and the cast relies on a sequence node
    // carrying a SequenceChromosomeCoding. The first argument of setCount picks the count: 0 is
    // the samples and 3 the mutation correction, as the fields below show.
    auto& coding = static_cast<SequenceChromosomeCoding&>(*node->coding());
    coding.setInitRate(25);
    coding.setCount(0, 7);
    coding.setCount(3, 2);
    coding.setInversionProb(0.3);
    coding.setMutationDelta(0.05);
    auto& dialog = openDialog<GaSequenceDlg>(*node);
    GaSequenceAttributes& attributes = *dialog.GetGaSequenceAttributesPage();
    GaSequenceOperators& operators = *dialog.GetGaSequenceOperatorsPage();
    EXPECT_EQ(text(attributes.initialRate), "25");
    EXPECT_EQ(text(attributes.samples), "7");
    EXPECT_EQ(text(attributes.mutationCorrection), "2");
    // Not set above, so this is the coding's default, while 0.3 and 0.05 come from the setters.
    EXPECT_EQ(text(operators.crossoverStart), "0.8");
    EXPECT_EQ(text(operators.inversionStart), "0.3");
    EXPECT_EQ(text(operators.mutationDelta), "0.05");

    // Two fields on each page are changed, so one Apply has to collect both pages. A negative
    // delta is a valid value, unlike a negative rate or count.
    attributes.initialRate.SetEditField(u"40");
    attributes.crossoverTrials.SetEditField(u"12");
    operators.crossoverDelta.SetEditField(u"-0.01");
    operators.mutationStart.SetEditField(u"0.25");
    ObjectDialogs::invoke(*node, GaCodingDialog::actionApply);
    EXPECT_DOUBLE_EQ(coding.initRate(), 40);
    EXPECT_EQ(coding.numOfCrossOverTrials(), 12);
    EXPECT_DOUBLE_EQ(coding.operatorParameters().crossOverDelta, -0.01);
    EXPECT_DOUBLE_EQ(coding.operatorParameters().mutationProb, 0.25);
    EXPECT_EQ(coding.numOfGAsamples(), 7) << "an untouched field keeps its value";
}

TEST_F(GaCodingDialogTest, ATextThatIsNoValidValueKeepsTheOldOne) {
    auto* node = add<NwSequenceChromoCoding>("Sequence");
    auto& coding = static_cast<SequenceChromosomeCoding&>(*node->coding());
    coding.setInitRate(25);
    coding.setCount(2, 9);
    auto& dialog = openDialog<GaSequenceDlg>(*node);
    GaSequenceAttributes& attributes = *dialog.GetGaSequenceAttributesPage();
    // Each row types one bad text. For the rate these are a number too high, one too low, a word
    // and an empty text; for the trials a negative count, a number far past the range of a 32-bit
    // integer, and a word. The fields are held by reference, so the rows are good while the dialog
    // is open.
    const struct {
        EditChCtrl& field;
        const char16_t* typed;
    } cases[] = {
        {attributes.initialRate, u"250"},   {attributes.initialRate, u"-1"},
        {attributes.initialRate, u"many"},  {attributes.initialRate, u""},
        {attributes.mutationTrials, u"-3"}, {attributes.mutationTrials, u"1e30"},
        {attributes.mutationTrials, u"x"},
    };
    for (const auto& row : cases) {
        row.field.SetEditField(row.typed);
        ObjectDialogs::invoke(*node, GaCodingDialog::actionApply);
        // Both values are checked on each row, so a bad text in one field must not disturb the
        // other either.
        EXPECT_DOUBLE_EQ(coding.initRate(), 25);
        EXPECT_EQ(coding.numOfMutationTrials(), 9);
        // Both fields get their valid texts back, so the next row's Apply meets one bad text and
        // not a leftover of the row before.
        attributes.initialRate.SetEditField(u"25");
        attributes.mutationTrials.SetEditField(u"9");
    }
}

TEST_F(GaCodingDialogTest, EachCodingOpensItsOwnDialogFilledFromTheCoding) {
    auto* selection = add<NwSelectChromoCoding>("Selection");
    auto& selected = static_cast<SelectionChromosomeCoding&>(*selection->coding());
    selected.setSelection(4);
    selected.setCrossOverProb(0.6);
    // This dialog stays open while the next two are opened. The actions further down name their
    // node, so each has to reach its own dialog among the three.
    auto& selectionDialog = openDialog<GaSelectionDlg>(*selection);
    EXPECT_EQ(text(selectionDialog.GetGaSelectionAttributesPage()->quantity), "4");
    EXPECT_EQ(text(selectionDialog.GetGaSelectionOperatorsPage()->crossoverStart), "0.6");

    auto* range = add<NwRangeAllocChromoCoding>("Range");
    auto& ranged = static_cast<RangeAllocChromoCoding&>(*range->coding());
    ranged.setDefaultMinimum(-2);
    ranged.setDefaultMaximum(8.5);
    ranged.setDefaultInterval(0.5);
    auto& rangeDialog = openDialog<GaRangeAllocDlg>(*range);
    GaRangeAllocAttributes& rangePage = *rangeDialog.GetGaRangeAllocAttributesPage();
    // Numbers are shown in their short form: -2 without a decimal point, 8.5 and 0.5 with a single
    // digit after it.
    EXPECT_EQ(text(rangePage.minimum), "-2");
    EXPECT_EQ(text(rangePage.maximum), "8.5");
    EXPECT_EQ(text(rangePage.interval), "0.5");
    EXPECT_EQ(text(rangeDialog.GetGaAllocationOperatorsPage()->mutationStart), "0.1");

    auto* set = add<NwSetAllocChromoCoding>("Set");
    // The rate belongs to the general coding type, so no cast is needed here.
    set->coding()->setInitRate(10);
    auto& setDialog = openDialog<GaSetAllocDlg>(*set);
    EXPECT_EQ(text(setDialog.GetGaSetAllocAttributesPage()->initialRate), "10");
    EXPECT_EQ(text(setDialog.GetGaAllocationOperatorsPage()->crossoverStart), "0.8");

    // One field on each of the range dialog's two pages is changed; the minimum is left alone and
    // must still be -2 after Apply.
    rangePage.maximum.SetEditField(u"12");
    rangeDialog.GetGaAllocationOperatorsPage()->crossoverDelta.SetEditField(u"0.02");
    ObjectDialogs::invoke(*range, GaCodingDialog::actionApply);
    EXPECT_DOUBLE_EQ(ranged.defaultMaximum(), 12);
    EXPECT_DOUBLE_EQ(ranged.operatorParameters().crossOverDelta, 0.02);
    EXPECT_DOUBLE_EQ(ranged.defaultMinimum(), -2);

    selectionDialog.GetGaSelectionAttributesPage()->quantity.SetEditField(u"6");
    ObjectDialogs::invoke(*selection, GaCodingDialog::actionApply);
    EXPECT_EQ(selected.selection(), 6);
}

TEST_F(GaCodingDialogTest, TheListsOfferTheCodingsChoicesAndApplyStoresTheChosenEntry) {
    auto* node = add<NwSequenceChromoCoding>("Sequence");
    auto& coding = static_cast<SequenceChromosomeCoding&>(*node->coding());
    coding.setDataType(ldtTime);
    coding.setMutation(true);
    // An operator of 1 selects the second entry, "Fixed number of mutations", and that choice also
    // brings up the plan control checked below.
    coding.setMutationOperator(1);
    auto& dialog = openDialog<GaSequenceDlg>(*node);
    GaSequenceAttributes& attributes = *dialog.GetGaSequenceAttributesPage();
    GaSequenceOperators& operators = *dialog.GetGaSequenceOperatorsPage();
    const QStringList types = entries(attributes.dataType);
    // Asserted before the entries are compared, as front and back need a list that is not empty.
    ASSERT_EQ(types.size(), 17);
    EXPECT_EQ(types.front(), "Boolean");
    EXPECT_EQ(types.back(), "DateTime");
    EXPECT_EQ(attributes.dataType.list().currentText(), "Time");
    EXPECT_EQ(entries(operators.crossoverKind), (QStringList{"OX", "PMX"}));
    EXPECT_EQ(operators.crossoverKind.GetCurSel(), 0);
    EXPECT_EQ(entries(operators.inversionKind), (QStringList{"Mutation", "Inversion"}));
    // Position and stored value run opposite ways here: mutation true is entry 0, "Mutation", and
    // false is entry 1, "Inversion".
    EXPECT_EQ(operators.inversionKind.GetCurSel(), 0);
    EXPECT_EQ(entries(operators.mutationType),
              (QStringList{"Random mutations", "Fixed number of mutations"}));
    EXPECT_EQ(operators.mutationType.GetCurSel(), 1);
    EXPECT_TRUE(operators.isShown(GaSequenceOperators::planId)) << "a fixed number: its plan";

    // Apply turns the entries into the coding's values: PMX is entry 1 and is stored as operator
    // 1, "Random mutations" is entry 0 and replaces the 1 set at the start, and "Inversion" clears
    // the mutation flag.
    choose(attributes.dataType, "Real");
    choose(operators.crossoverKind, "PMX");
    choose(operators.inversionKind, "Inversion");
    choose(operators.mutationType, "Random mutations");
    ObjectDialogs::invoke(*node, GaCodingDialog::actionApply);
    EXPECT_EQ(coding.geneDataType(), ldtReal);
    EXPECT_EQ(coding.operatorParameters().crossOverOperator, 1);
    EXPECT_FALSE(coding.operatorParameters().mutation) << "inversion";
    EXPECT_EQ(coding.mutationOperator(), 0);

    // A range is drawn over numbers, times and dates only.
    auto* range = add<NwRangeAllocChromoCoding>("Range");
    auto& rangeDialog = openDialog<GaRangeAllocDlg>(*range);
    ComboChCtrl& rangeTypes = rangeDialog.GetGaRangeAllocAttributesPage()->dataType;
    EXPECT_EQ(entries(rangeTypes),
              (QStringList{"Integer", "Real", "Length", "Weight", "Speed", "Acceleration", "Money",
                           "Time", "Date", "DateTime"}));
    EXPECT_EQ(rangeTypes.list().currentText(), "Integer");
    // DateTime is entry 9 here but entry 16 in the sequence coding's list of 17, so a position
    // cannot stand for a type by itself. The chosen entry has to come out as ldtDate whatever its
    // place.
    choose(rangeTypes, "Date");
    ObjectDialogs::invoke(*range, GaCodingDialog::actionApply);
    EXPECT_EQ(range->coding()->geneDataType(), ldtDate);
}

TEST_F(GaCodingDialogTest, ASelectionsSecondListChoosesBetweenMutationAndInversionFields) {
    auto* node = add<NwSelectChromoCoding>("Selection");
    ChromosomeCoding& coding = *node->coding();
    coding.setMutation(true);
    // Both probabilities are set though one kind is in use: the coding keeps the two pairs side by
    // side, and the dialog fills the hidden fields as well as those on show.
    coding.setMutationProb(0.15);
    coding.setInversionProb(0.35);
    auto& dialog = openDialog<GaSelectionDlg>(*node);
    GaSelectionOperators& operators = *dialog.GetGaSelectionOperatorsPage();
    EXPECT_EQ(operators.secondKind.list().currentText(), "Mutation");
    EXPECT_TRUE(operators.isShown(GaSelectionOperators::firstEntryStartId));
    EXPECT_FALSE(operators.isShown(GaSelectionOperators::secondStartId));
    EXPECT_EQ(text(operators.firstEntryStart), "0.15");
    EXPECT_EQ(text(operators.secondStart), "0.35");

    choose(operators.secondKind, "Inversion");
    operators.secondDelta.SetEditField(u"0.02");
    ObjectDialogs::invoke(*node, GaCodingDialog::actionApply);
    EXPECT_FALSE(coding.operatorParameters().mutation);
    EXPECT_DOUBLE_EQ(coding.operatorParameters().inversionDelta, 0.02);
    EXPECT_DOUBLE_EQ(coding.operatorParameters().mutationDelta, 0) << "the other pair unchanged";
    // Fill reads the coding again, which by now says inversion, so the fields on show must be the
    // second pair.
    ObjectDialogs::invoke(*node, GaCodingDialog::actionFill);
    EXPECT_TRUE(operators.isShown(GaSelectionOperators::secondStartId));
}

TEST_F(GaCodingDialogTest, ApplyMakesOnlyTheChangedFieldsADerivedCodingsOwn) {
    auto* origin = add<NwSequenceChromoCoding>("Sequence");
    origin->setClass(true);
    // With modeDerive the new coding takes its parameters from the origin until it gets values of
    // its own, and its own flags tell which ones it has.
    auto* derived = static_cast<NwSequenceChromoCoding*>(origin->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    auto& originCoding = static_cast<SequenceChromosomeCoding&>(*origin->coding());
    auto& derivedCoding = static_cast<SequenceChromosomeCoding&>(*derived->coding());
    auto& dialog = openDialog<GaSequenceDlg>(*derived);
    // One field is changed, yet Apply covers the whole dialog. If it also wrote back the unchanged
    // fields, they would become the derived coding's own values and stop following the origin.
    dialog.GetGaSequenceAttributesPage()->crossoverTrials.SetEditField(u"13");
    ObjectDialogs::invoke(*derived, GaCodingDialog::actionApply);
    EXPECT_EQ(derivedCoding.numOfCrossOverTrials(), 13);
    // A cleared bit means that the rate is still the origin's.
    EXPECT_EQ(derivedCoding.ownFlags() & ChromosomeCoding::ownInitRate, 0u);

    // Changing the origin after Apply tells inherited values from copied ones: the rate and the
    // samples follow to 55 and 11, while count 1, the crossover trials, becomes 3 at the origin
    // and stays 13 in the derived coding.
    originCoding.setInitRate(55);
    originCoding.setCount(0, 11);
    originCoding.setCount(1, 3);
    EXPECT_DOUBLE_EQ(derivedCoding.initRate(), 55) << "still inherited";
    EXPECT_EQ(derivedCoding.numOfGAsamples(), 11) << "still inherited";
    EXPECT_EQ(derivedCoding.numOfCrossOverTrials(), 13) << "its own now";
}

TEST_F(GaCodingDialogTest, TheButtonsOpenTheMutationPlanAndTheDefaultSet) {
    auto* sequence = add<NwSequenceChromoCoding>("Sequence");
    // The action invoked below belongs to a page of this dialog, so the dialog is opened first
    // although the test does not keep it.
    openDialog<GaSequenceDlg>(*sequence);
    // Taken before the action runs, so that the editor found afterwards is known to hold this very
    // table and not a copy.
    const Table* plan = static_cast<SequenceChromosomeCoding&>(*sequence->coding()).mutationPlan();
    ASSERT_NE(plan, nullptr);
    ObjectDialogs::invoke(*sequence, GaSequenceOperators::actionOpenPlan);
    EXPECT_NE(ListEditor::findForList(plan), nullptr);
    EXPECT_EQ(plan->editMode(), List::editableEditMode);

    auto* set = add<NwSetAllocChromoCoding>("Set");
    set->setClass(true);
    auto* derived = static_cast<NwSetAllocChromoCoding*>(set->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    openDialog<GaSetAllocDlg>(*derived);
    // A derived coding without a set of its own hands out the origin's table, as the comparison of
    // the two pointers below proves. The button therefore opens a table of another node, which is
    // why it must come up read-only, unlike the sequence coding's own plan above.
    const Table* inherited = static_cast<SetAllocChromoCoding&>(*derived->coding()).defaultSet();
    ASSERT_NE(inherited, nullptr);
    ObjectDialogs::invoke(*derived, GaSetAllocAttributes::actionOpenDefaultSet);
    EXPECT_NE(ListEditor::findForList(inherited), nullptr);
    ASSERT_EQ(inherited, static_cast<SetAllocChromoCoding&>(*set->coding()).defaultSet());
    EXPECT_EQ(inherited->editMode(), List::readOnlyEditMode) << "the origin's own set";
}

TEST_F(GaCodingDialogTest, ApplyAndOkWriteTheFieldsAndCancelLeavesTheCodingAsItWas) {
    auto* node = add<NwSetAllocChromoCoding>("Set");
    ChromosomeCoding& coding = *node->coding();
    // The rows build on each other: Apply stores 21 and leaves the dialog open, Cancel drops the
    // 22 so that the 21 of the row before remains, and OK stores 23 and closes. In another order
    // the value expected after Cancel would change.
    const struct {
        int button;
        const char16_t* typed;
        double stored;
        bool stillOpen;
    } cases[] = {
        {CDefaultButtons::applyId, u"21", 21, true},
        {CDefaultButtons::cancelId, u"22", 21, false},
        {CDefaultButtons::okId, u"23", 23, false},
    };
    for (const auto& row : cases) {
        // Each row opens a new dialog, filled from the coding as the row before left it.
        auto& dialog = openDialog<GaSetAllocDlg>(*node);
        dialog.GetGaSetAllocAttributesPage()->initialRate.SetEditField(row.typed);
        click(dialog, row.button);
        // The dialog may no longer exist after the click, so from here on the node and the coding
        // are asked and the dialog reference is left alone.
        EXPECT_DOUBLE_EQ(coding.initRate(), row.stored) << row.button;
        EXPECT_EQ(ObjectDialogs::dialogOf(*node) != nullptr, row.stillOpen) << row.button;
        // Apply leaves its dialog open; closing it here makes the next double click open a fresh
        // one.
        ObjectDialogs::close(*node);
    }
}

} // namespace
