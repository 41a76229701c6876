// What a flow control shows on its dialog's pages, what it takes from them, and how a page
// follows the kind the user picks.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/FlowCtrl.h"
#include "KorvantCore/carriers/MUAttributeList.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/blocks/RecordingFlowCtrlPage.h"

#include <gtest/gtest.h>

#include <string>

namespace flow_ctrl_dialog_test {

// These names live inside the namespace so that an unqualified exit in the tests finds this
// constant before the C library function of the same name.
constexpr FlowCtrl::Side entry = FlowCtrl::entrySide;
constexpr FlowCtrl::Side exit = FlowCtrl::exitSide;
using Group = FlowCtrlPage::Group;

// Gives each test a flow control with three connected successors and a pair of recording pages.
// GoogleTest builds a new fixture object per test, so nothing shown or applied in one test reaches
// the next. A test plays the user by writing page fields and then sending the matching dialog
// event to the flow control.
class FlowCtrlDialogEventsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        flow = add<FlowCtrl>("Flow");
        // The count of three matters to several tests: three rows of shares, sequence numbers up
        // to 3, and the uniform draw "1, 4" that is offered for three successors.
        for (int i = 1; i <= 3; ++i)
            connect(flow, add<Drain>(("Drain" + std::to_string(i)).c_str()));
    }

    FlowCtrl* flow = nullptr;
    // Serves the dialog of flow alone. Tests that open the dialog of a derived flow control give
    // it pages of its own, so that the two dialogs don't overwrite each other's fields.
    RecordingFlowCtrlPages pages;
};

// The two sides get different kinds on purpose, so a fill that mixed up the pages would fail here.
// By property shows the property group and leaves blocking free; waiting order does neither.
TEST_F(FlowCtrlDialogEventsTest, FillingShowsEachSidesKindPropertyBlockingAndPreview) {
    flow->setKind(entry, FlowStrategy::inWaitingOrder);
    flow->setKind(exit, FlowStrategy::byProperty);
    flow->setSelectionProperty(exit, 5, true);
    flow->onDialogEvent(FlowCtrl::dialogFill, pages);

    EXPECT_EQ(pages.entry.kind, FlowStrategy::inWaitingOrder);
    EXPECT_EQ(pages.exit.kind, FlowStrategy::byProperty);
    EXPECT_EQ(pages.exit.property, 5);
    EXPECT_TRUE(pages.exit.shownGroups[Group::property]);
    EXPECT_FALSE(pages.entry.shownGroups[Group::property]);
    EXPECT_FALSE(pages.entry.blockingEnabled) << "waiting order never blocks";
    EXPECT_TRUE(pages.exit.blockingEnabled);
    // The preview is compared with the flow control's own text, so a change of wording doesn't
    // break this test. The check after it makes sure that a text was really shown.
    EXPECT_EQ(pages.exit.preview, flow->previewText(exit));
    EXPECT_TRUE(pages.exit.preview.has_value());
}

// Reads a cell as text, column before row; row 0 holds the column headings. A cell without text
// gives an empty string, because a std::string must not be built from a null pointer. The result
// is a copy, made before the local cell is destroyed.
std::string cellText(List& list, std::int32_t column, std::int32_t row) {
    TransientObject cell;
    list.getCell(column, row, cell);
    const char* text = cell.getString();
    return text ? text : "";
}

// Writes a text cell. The overload after it writes a number, and the type of the last argument
// picks between them, so a successor has to be passed as 3 and not as "3" to arrive as an integer.
void setCell(List& list, std::int32_t column, std::int32_t row, const char* text) {
    TransientObject cell;
    cell.setString(text);
    list.setCell(column, row, cell, false);
}

void setCell(List& list, std::int32_t column, std::int32_t row, std::int32_t number) {
    TransientObject cell;
    cell.setInteger(number);
    list.setCell(column, row, cell, false);
}

// The path of a value list: fill the pages, open the editor with the list button, type into its
// cells, apply. The shares become the strategy's percentages only through apply, which reads the
// editor while it is still open.
TEST_F(FlowCtrlDialogEventsTest, SharesEditedInTheEntryListEditorBecomeTheEntrysPercentages) {
    flow->setKind(entry, FlowStrategy::percentage);
    flow->onDialogEvent(FlowCtrl::dialogFill, pages);
    flow->onDialogEvent(FlowCtrl::entryListButton, pages);
    List* editor = flow->valueListEditor(entry);
    ASSERT_NE(editor, nullptr);
    EXPECT_STREQ(editor->name(), "EntryList");
    EXPECT_EQ(editor->cellFormatType(1, 1), ldtReal);
    EXPECT_STREQ(editor->comment(), "Percentage of the distribution of the MUs.");
    flow->onDialogEvent(FlowCtrl::entryListButton, pages);
    EXPECT_EQ(flow->valueListEditor(entry), editor) << "a second click shows the same editor";
    // Rows 1 to 3 get 1, 1 and 2. They add up to neither 1 nor 100, and the strategy is expected
    // to hold them just as typed, without scaling.
    for (int row = 1; row <= 3; ++row)
        setCell(*editor, 1, row, row == 3 ? 2 : 1);
    flow->onDialogEvent(FlowCtrl::dialogApply, pages);
    EXPECT_EQ(flow->strategy(entry).percentages(), (std::vector<double>{1, 1, 2}));
}

// The kinds that look up a table use one attribute table editor for the flow control instead of a
// value list per side. For unit names the columns are name and successor; the attribute value kind
// puts a value column between them.
TEST_F(FlowCtrlDialogEventsTest, NamesAndSuccessorsEditedInTheAttributeTableReachTheExitOnApply) {
    flow->setKind(exit, FlowStrategy::byUnitName);
    flow->onDialogEvent(FlowCtrl::dialogFill, pages);
    flow->onDialogEvent(FlowCtrl::exitListButton, pages);
    // The same list button opens a different editor depending on the kind, so the value list of
    // this side has to stay absent.
    EXPECT_EQ(flow->valueListEditor(exit), nullptr);
    List* editor = flow->attributeTableEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_STREQ(editor->name(), "AttributeList");
    EXPECT_EQ(cellText(*editor, 1, 0), "Name");
    EXPECT_EQ(cellText(*editor, 2, 0), "Successor");
    setCell(*editor, 1, 1, "Part");
    setCell(*editor, 2, 1, 3);
    flow->onDialogEvent(FlowCtrl::dialogApply, pages);
    const MUAttributeList* rows = flow->attributeTable();
    ASSERT_NE(rows, nullptr);
    // Just the one row filled in becomes an entry. Editor rows count from 1 and table entries from
    // 0, so row 1 is found at index 0.
    ASSERT_EQ(rows->count(), 1);
    EXPECT_STREQ(rows->at(0).name.getText(), "Part");
    EXPECT_EQ(rows->at(0).successor, 3);

    // Closing deletes the editor, so the local editor pointer must not be used after this event.
    flow->onDialogEvent(FlowCtrl::dialogClose, pages);
    EXPECT_EQ(flow->attributeTableEditor(), nullptr);
}

// A derived flow control may look at the list it inherits but not change it. The edit mode is 0
// while the inherit button is down and becomes 2 when it is released, on the editor that is
// already open, without closing it.
TEST_F(FlowCtrlDialogEventsTest, AnInheritedListEditorIsReadOnlyUntilItsInheritButtonIsReleased) {
    auto* origin = add<FlowCtrl>("Origin");
    origin->setKind(exit, FlowStrategy::sequence);
    auto* derived = static_cast<FlowCtrl*>(origin->cloneObject(NwObj::modeDeriveClass));
    place(derived, "Derived");
    RecordingFlowCtrlPages derivedPages;
    derived->onDialogEvent(FlowCtrl::dialogFill, derivedPages);
    ASSERT_TRUE(derivedPages.exit.inherit);
    derived->onDialogEvent(FlowCtrl::exitListButton, derivedPages);
    List* editor = derived->valueListEditor(exit);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->editMode(), 0);
    // The page field alone changes nothing in the editor; the event that follows makes the flow
    // control read the button again.
    derivedPages.exit.inherit = false;
    derived->onDialogEvent(FlowCtrl::exitInheritChanged, derivedPages);
    EXPECT_EQ(editor->editMode(), 2);
    derived->onDialogEvent(FlowCtrl::dialogClose, derivedPages);
}

// Only the exit has a kind with a table here, so the entry page also proves that the button is
// decided per side.
TEST_F(FlowCtrlDialogEventsTest, FillingShowsTheListButtonForTheKindsWithTables) {
    flow->setKind(exit, FlowStrategy::percentage);
    flow->onDialogEvent(FlowCtrl::dialogFill, pages);
    EXPECT_TRUE(pages.exit.shownGroups[Group::valueList]);
    EXPECT_FALSE(pages.exit.inherit) << "a flow control without origin owns its shares";
    EXPECT_FALSE(pages.entry.shownGroups[Group::valueList]);
}

// Apply takes everything from the page fields, so it works without a kind picked event before it.
// By property allows blocking, which is why the checked box is accepted and no message appears.
TEST_F(FlowCtrlDialogEventsTest, ApplyingAChangedKindPropertyAndBlockingChangesTheFlowControl) {
    flow->onDialogEvent(FlowCtrl::dialogFill, pages);
    pages.exit.kind = FlowStrategy::byProperty;
    pages.exit.property = 6;
    pages.exit.blocking = true;
    pages.exit.blockingTouched = true;
    pages.entry.kind = FlowStrategy::sequence;
    flow->onDialogEvent(FlowCtrl::dialogApply, pages);

    EXPECT_EQ(flow->strategy(exit).kind(), FlowStrategy::byProperty);
    EXPECT_EQ(flow->strategy(exit).property(), 6);
    EXPECT_TRUE(flow->strategy(exit).blocking());
    EXPECT_EQ(flow->strategy(entry).kind(), FlowStrategy::sequence);
    // Applying the sequence kind makes the entry the owner of its sequence, although no list
    // editor was opened for it.
    EXPECT_TRUE(flow->strategy(entry).owns(FlowStrategy::ownSequence));
    EXPECT_TRUE(pages.exit.messages.empty());
}

// No kind picked event is sent after the kind changes, so the page still has blocking checked when
// apply runs. That event would have unchecked the box first, and apply would have had nothing to
// refuse.
TEST_F(FlowCtrlDialogEventsTest,
       ApplyingABlockingTheKindForbidsShowsTheMessageAndKeepsTheForcedValue) {
    flow->onDialogEvent(FlowCtrl::dialogFill, pages);
    pages.exit.kind = FlowStrategy::firstFree;
    pages.exit.blocking = true;
    flow->onDialogEvent(FlowCtrl::dialogApply, pages);
    EXPECT_FALSE(flow->strategy(exit).blocking());
    // The size is asserted, not just expected, because the next check reads the first message.
    ASSERT_EQ(pages.exit.messages.size(), 1u);
    EXPECT_EQ(pages.exit.messages[0], FlowCtrl::invalidBlockingText);
}

// Blocking on the page goes from unchecked to forced on and locked, then back to unchecked and
// free. The state from before the forced one has to be remembered across the first pick for the
// second to restore it.
TEST_F(FlowCtrlDialogEventsTest, PickingAllSuccessorsForcesBlockingAndPickingBackRestoresIt) {
    flow->onDialogEvent(FlowCtrl::dialogFill, pages);
    // The box must start free and unchecked; otherwise the forced check would be no visible change
    // and the return to unchecked would prove nothing.
    ASSERT_TRUE(pages.exit.blockingEnabled);
    ASSERT_FALSE(pages.exit.blocking);

    pages.exit.kind = FlowStrategy::allSuccessors;
    flow->onDialogEvent(FlowCtrl::exitKindPicked, pages);
    EXPECT_FALSE(pages.exit.blockingEnabled);
    EXPECT_TRUE(pages.exit.blocking);

    pages.exit.kind = FlowStrategy::cyclic;
    flow->onDialogEvent(FlowCtrl::exitKindPicked, pages);
    EXPECT_TRUE(pages.exit.blockingEnabled);
    EXPECT_FALSE(pages.exit.blocking) << "the state before the forced one";
    EXPECT_EQ(flow->strategy(exit).kind(), FlowStrategy::cyclic) << "picking alone applies nothing";
}

// The mirror of the previous case, on the other side: blocking starts checked, first free forces
// it off and locks it, and cyclic brings the check back. It is set before the fill so that the
// page starts from it.
TEST_F(FlowCtrlDialogEventsTest, PickingFirstFreeOnTheEntryUnchecksAndDisablesItsBlocking) {
    flow->setBlocking(entry, true, true);
    flow->onDialogEvent(FlowCtrl::dialogFill, pages);
    ASSERT_TRUE(pages.entry.blocking);
    pages.entry.kind = FlowStrategy::firstFree;
    flow->onDialogEvent(FlowCtrl::entryKindPicked, pages);
    EXPECT_FALSE(pages.entry.blockingEnabled);
    EXPECT_FALSE(pages.entry.blocking);
    pages.entry.kind = FlowStrategy::cyclic;
    flow->onDialogEvent(FlowCtrl::entryKindPicked, pages);
    EXPECT_TRUE(pages.entry.blocking);
}

// A method kind proposes blocking but doesn't force it: the box is checked and stays enabled,
// unlike with all successors. Moving on to cyclic takes the proposal back.
TEST_F(FlowCtrlDialogEventsTest, AFreshSwitchToAMethodKindChecksBlockingUntilAFreeKindIsPicked) {
    flow->onDialogEvent(FlowCtrl::dialogFill, pages);
    pages.exit.kind = FlowStrategy::byMethod;
    flow->onDialogEvent(FlowCtrl::exitKindPicked, pages);
    EXPECT_TRUE(pages.exit.blocking);
    EXPECT_TRUE(pages.exit.blockingEnabled);
    EXPECT_TRUE(pages.exit.shownGroups[Group::method]);
    pages.exit.kind = FlowStrategy::cyclic;
    flow->onDialogEvent(FlowCtrl::exitKindPicked, pages);
    EXPECT_FALSE(pages.exit.blocking);
}

// The path makes a round trip. Apply strips the blanks and the tab around it, the next fill shows
// the stripped form, and a field of nothing but blanks counts as empty and removes the path.
TEST_F(FlowCtrlDialogEventsTest, AMethodPathIsShownAndTakenBackTrimmedAndAnEmptyFieldClearsIt) {
    pages.exit.kind = FlowStrategy::byMethod;
    pages.exit.method = "  .Models.Choose \t";
    flow->onDialogEvent(FlowCtrl::dialogApply, pages);
    ASSERT_NE(flow->strategy(exit).method(), nullptr);
    EXPECT_EQ(flow->strategy(exit).method()->getPath(), ".Models.Choose");

    // New pages, so that the path checked next can only come from the flow control and not from
    // the text typed before.
    RecordingFlowCtrlPages shown;
    flow->onDialogEvent(FlowCtrl::dialogFill, shown);
    EXPECT_EQ(shown.exit.method, ".Models.Choose");

    shown.exit.method = "   ";
    flow->onDialogEvent(FlowCtrl::dialogApply, shown);
    const PathVar* cleared = flow->strategy(exit).method();
    // A cleared path may be either no path object or a void one; callers of method() have to allow
    // for both.
    EXPECT_TRUE(!cleared || cleared->isVoid());
}

// One case of opening an editor for a kind and then picking another kind; kept says whether an
// editor still exists after the pick.
struct EditorAfterKindChange {
    FlowCtrl::Side side;
    std::int32_t openedFor;
    std::int32_t picked;
    bool kept;
};

// An editor is deleted when the picked kind needs a different list: shares against sequence
// numbers, or a name table against an attribute value table. It survives when the kind stays the
// same or when the new kind has no list of its own, as with cyclic or by method, so picking back
// from there loses no input.
constexpr EditorAfterKindChange editorsAfterKindChanges[] = {
    {exit, FlowStrategy::percentage, FlowStrategy::sequence, false},
    {exit, FlowStrategy::sequence, FlowStrategy::percentage, false},
    {entry, FlowStrategy::percentage, FlowStrategy::sequence, false},
    {exit, FlowStrategy::percentage, FlowStrategy::percentage, true},
    {exit, FlowStrategy::sequence, FlowStrategy::cyclic, true},
    {exit, FlowStrategy::byUnitName, FlowStrategy::byAttributeValue, false},
    {exit, FlowStrategy::byAttributeValue, FlowStrategy::byUnitName, false},
    {exit, FlowStrategy::byAttributeValue, FlowStrategy::byAttributeValue, true},
    {exit, FlowStrategy::byUnitName, FlowStrategy::byMethod, true},
};

// All cases run on the same flow control and pages. Each sets its kind and fills first, which puts
// the page back on that kind, and closes the dialog at the end, so that no editor is left over for
// the next case.
TEST_F(FlowCtrlDialogEventsTest, AnOpenEditorThatNoLongerFitsThePickedKindIsDeleted) {
    for (const EditorAfterKindChange& change : editorsAfterKindChanges) {
        SCOPED_TRACE(testing::Message() << "side " << change.side << ", editor of kind "
                                        << change.openedFor << ", kind " << change.picked);
        flow->setKind(change.side, change.openedFor);
        flow->onDialogEvent(FlowCtrl::dialogFill, pages);
        const bool onEntry = change.side == entry;
        RecordingFlowCtrlPage& page = onEntry ? pages.entry : pages.exit;
        flow->onDialogEvent(onEntry ? FlowCtrl::entryListButton : FlowCtrl::exitListButton, pages);
        // Asks the flow control anew at each call instead of keeping a List pointer, since the
        // pick may delete the editor and leave such a pointer dangling.
        const auto editor = [&] {
            const bool table = change.openedFor == FlowStrategy::byAttributeValue ||
                               change.openedFor == FlowStrategy::byUnitName;
            return table ? flow->attributeTableEditor() : flow->valueListEditor(change.side);
        };
        ASSERT_NE(editor(), nullptr);
        page.kind = change.picked;
        flow->onDialogEvent(onEntry ? FlowCtrl::entryKindPicked : FlowCtrl::exitKindPicked, pages);
        EXPECT_EQ(editor() != nullptr, change.kept);
        flow->onDialogEvent(FlowCtrl::dialogClose, pages);
    }
}

// Shares of 0.5, 0.3 and 0.2 are open in the editor when the user picks sequence. The pick deletes
// that editor, so apply finds no list of shares that it could take for sequence numbers, and 3, 2,
// 1 stay. Both lists are set beforehand to show that neither is touched.
TEST_F(FlowCtrlDialogEventsTest, ASequenceAppliedAfterTheSharesEditorWasOpenKeepsItsNumbers) {
    const FlowStrategy::Sequence numbers{3, 2, 1};
    flow->setSequence(exit, &numbers, true);
    const FlowStrategy::Percentages shares{0.5, 0.3, 0.2};
    flow->setPercentages(exit, &shares, true);
    flow->setKind(exit, FlowStrategy::percentage);
    flow->onDialogEvent(FlowCtrl::dialogFill, pages);
    flow->onDialogEvent(FlowCtrl::exitListButton, pages);
    pages.exit.kind = FlowStrategy::sequence;
    flow->onDialogEvent(FlowCtrl::exitKindPicked, pages);
    flow->onDialogEvent(FlowCtrl::dialogApply, pages);
    EXPECT_EQ(flow->strategy(exit).kind(), FlowStrategy::sequence);
    EXPECT_EQ(flow->strategy(exit).sequenceNumbers(), numbers);
    EXPECT_EQ(flow->strategy(exit).percentages(), shares) << "the shares stay as they were";
}

// Which of the exit page's two table controls a kind is expected to show.
struct AttributeControlsShown {
    std::int32_t kind;
    bool attributeKind;
    bool defaultSuccessor;
};

// Attribute values need a data type and a fallback successor, unit names are text and need just
// the fallback, and cyclic uses no table. Cyclic comes last, so it has to hide what the kinds
// before it showed on the same pages.
constexpr AttributeControlsShown attributeControlsByKind[] = {
    {FlowStrategy::byAttributeValue, true, true},
    {FlowStrategy::byUnitName, false, true},
    {FlowStrategy::cyclic, false, false},
};

TEST_F(FlowCtrlDialogEventsTest, TheExitShowsItsAttributeKindAndDefaultSuccessorForTheTableKinds) {
    flow->setAttributeValueKind(ldtReal);
    flow->setDefaultSuccessor(2);
    for (const AttributeControlsShown& shown : attributeControlsByKind) {
        SCOPED_TRACE(testing::Message() << "exit kind " << shown.kind);
        flow->setKind(exit, shown.kind);
        flow->onDialogEvent(FlowCtrl::dialogFill, pages);
        // The two values are filled in for every kind, including those that hide the controls, so
        // a later pick of a table kind finds them on the page.
        EXPECT_EQ(pages.exit.attributeKind, ldtReal);
        EXPECT_EQ(pages.exit.defaultSuccessor, 2);
        EXPECT_EQ(pages.exit.shownGroups[Group::attributeKind], shown.attributeKind);
        EXPECT_EQ(pages.exit.shownGroups[Group::defaultSuccessor], shown.defaultSuccessor);
        // A count of zero asks for more than a hidden group: the entry page must have no record of
        // this group at all.
        EXPECT_EQ(pages.entry.shownGroups.count(Group::defaultSuccessor), 0u);
    }
}

// Picking another attribute kind changes the value column of the open table from boolean to string
// in place. The test goes on using the same editor pointer, so this event must not replace the
// editor as a change of kind does.
TEST_F(FlowCtrlDialogEventsTest, TheValueColumnOfAnOpenTableFollowsTheAttributeKindPicked) {
    flow->setKind(exit, FlowStrategy::byAttributeValue);
    flow->onDialogEvent(FlowCtrl::dialogFill, pages);
    flow->onDialogEvent(FlowCtrl::exitListButton, pages);
    List* editor = flow->attributeTableEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->cellFormatType(2, 1), ldtBoolean);
    pages.exit.attributeKind = ldtString;
    flow->onDialogEvent(FlowCtrl::attributeKindPicked, pages);
    EXPECT_EQ(editor->cellFormatType(2, 1), ldtString);
    EXPECT_EQ(editor->cellFormatType(3, 1), ldtInteger) << "the successors stay numbers";

    // The value is typed after the column has become a string column, so that "red" fits its
    // format. Apply then takes the attribute kind, the rows and the default successor together.
    setCell(*editor, 1, 1, "Colour");
    setCell(*editor, 2, 1, "red");
    setCell(*editor, 3, 1, 2);
    pages.exit.defaultSuccessor = 3;
    flow->onDialogEvent(FlowCtrl::dialogApply, pages);
    EXPECT_EQ(flow->attributeValueKind(), ldtString);
    EXPECT_EQ(flow->defaultSuccessor(), 3);
    const MUAttributeList* rows = flow->attributeTable();
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->count(), 1);
    EXPECT_STREQ(rows->at(0).value->getString(), "red");
    EXPECT_EQ(rows->at(0).successor, 2);
    flow->onDialogEvent(FlowCtrl::dialogClose, pages);
}

// Inheriting again drops the derived flow control's own table and default successor. The default
// goes from its own 3 to the origin's 2, and then to 1 when the origin changes, which shows that
// the values are followed and not copied once at apply.
TEST_F(FlowCtrlDialogEventsTest, ADerivedFlowControlAppliedAsInheritedFollowsItsOriginsTable) {
    auto* origin = add<FlowCtrl>("Origin");
    origin->setKind(exit, FlowStrategy::byUnitName);
    origin->setDefaultSuccessor(2);
    auto* derived = static_cast<FlowCtrl*>(origin->cloneObject(NwObj::modeDeriveClass));
    place(derived, "Derived");
    MUAttributeList own;
    TransientObject name;
    name.setString("Part");
    own.append("Part", name, 3);
    derived->setAttributeTable(own);
    derived->setDefaultSuccessor(3);
    // Compares addresses: the derived flow control must start with a table object of its own, or
    // the later check for a shared one would pass without apply doing anything.
    ASSERT_NE(derived->attributeTable(), origin->attributeTable());

    RecordingFlowCtrlPages derivedPages;
    derived->onDialogEvent(FlowCtrl::dialogFill, derivedPages);
    ASSERT_FALSE(derivedPages.exit.inherit);
    // The table and the default successor have separate switches, so both have to be set for both
    // to be inherited.
    derivedPages.exit.inherit = true;
    derivedPages.exit.defaultSuccessorIsOwn = false;
    derived->onDialogEvent(FlowCtrl::dialogApply, derivedPages);
    EXPECT_EQ(derived->attributeTable(), origin->attributeTable());
    EXPECT_FALSE(derived->ownsSetting(FlowCtrl::ownAttributeTable));
    EXPECT_EQ(derived->defaultSuccessor(), 2);
    EXPECT_FALSE(derived->ownsSetting(FlowCtrl::ownDefaultSuccessor));

    MUAttributeList changed;
    changed.append("Part", name, 1);
    origin->setAttributeTable(changed);
    origin->setDefaultSuccessor(1);
    // The table is asked for again, because the origin has been given a new one since the last
    // check.
    ASSERT_NE(derived->attributeTable(), nullptr);
    ASSERT_EQ(derived->attributeTable()->count(), 1);
    EXPECT_EQ(derived->attributeTable()->at(0).successor, 1) << "it follows from now on";
    EXPECT_EQ(derived->defaultSuccessor(), 1);
}

// A second fill refreshes the open editor and keeps the same object, so pointers to it stay valid.
// The new sequence has two numbers for three successors, and reading the editor back must give
// exactly those two, with no entry for the third.
TEST_F(FlowCtrlDialogEventsTest, FillingAgainShowsTheSequenceChangedMeanwhileInTheOpenEditor) {
    flow->setKind(exit, FlowStrategy::sequence);
    flow->onDialogEvent(FlowCtrl::dialogFill, pages);
    flow->onDialogEvent(FlowCtrl::exitListButton, pages);
    List* editor = flow->valueListEditor(exit);
    ASSERT_NE(editor, nullptr);
    const FlowStrategy::Sequence numbers{3, 1};
    flow->setSequence(exit, &numbers, true);
    flow->onDialogEvent(FlowCtrl::dialogFill, pages);
    ASSERT_EQ(flow->valueListEditor(exit), editor);
    EXPECT_EQ(FlowCtrl::toSequence(*editor), numbers);
    flow->onDialogEvent(FlowCtrl::dialogClose, pages);
}

// The parameters come back as the text "60, 120" that went in, not formatted as times, so what the
// page shows can be applied again.
TEST_F(FlowCtrlDialogEventsTest, FillingShowsTheDistributionWithItsTimesAsPlainNumbers) {
    flow->setKind(exit, FlowStrategy::byDistribution);
    ASSERT_EQ(flow->strategy(exit).distribution().setKindAndParameters(2, "60, 120"), 0);
    flow->onDialogEvent(FlowCtrl::dialogFill, pages);
    EXPECT_EQ(pages.exit.distributionKind, 2);
    EXPECT_EQ(pages.exit.distributionParameters, "60, 120");
    EXPECT_TRUE(pages.exit.shownGroups[Group::distribution]);
}

// One case of picking the distribution kind: the kind before, the distribution the page shows, and
// the parameters expected after the pick.
struct UniformOffer {
    const char* name;
    std::int32_t currentKind;
    std::int32_t shownDistribution;
    std::string parameters;
};

// The offer replaces the typed parameters only when the kind was not by distribution yet and the
// page shows distribution 2. With either condition missing, the user's text stays.
const UniformOffer uniformOffers[] = {
    {"fresh_uniform", FlowStrategy::cyclic, 2, "1, 4"},
    {"other_distribution", FlowStrategy::cyclic, 1, "typed"},
    {"already_by_distribution", FlowStrategy::byDistribution, 2, "typed"},
};

// For three successors the offer is "1, 4": from 1 up to but not including 4, which gives each
// successor a stretch of length one, such as 2 up to 3 for the second.
TEST_F(FlowCtrlDialogEventsTest, PickingADistributionOffersAUniformDrawOfOnePerSuccessor) {
    for (const UniformOffer& offer : uniformOffers) {
        SCOPED_TRACE(offer.name);
        flow->setKind(exit, offer.currentKind);
        flow->onDialogEvent(FlowCtrl::dialogFill, pages);
        // These fields are written after the fill, which would overwrite them with the flow
        // control's own values.
        pages.exit.distributionKind = offer.shownDistribution;
        pages.exit.distributionParameters = "typed";
        pages.exit.kind = FlowStrategy::byDistribution;
        flow->onDialogEvent(FlowCtrl::exitKindPicked, pages);
        EXPECT_EQ(pages.exit.distributionParameters, offer.parameters);
    }
}

// Takes a distribution from the page to the draw, then switches a derived flow control from
// inheriting it to owning one and back. Equal generator addresses mean that it is inherited,
// different ones that the derived flow control has its own.
TEST_F(FlowCtrlDialogEventsTest, AnAppliedDistributionIsDrawnAndFollowedByDerivedFlowControls) {
    // Derived before the distribution is applied, so the derived flow control can only have it by
    // following its origin, not from a copy made at cloning.
    auto* derived = static_cast<FlowCtrl*>(flow->cloneObject(NwObj::modeDeriveClass));
    place(derived, "Derived");
    flow->onDialogEvent(FlowCtrl::dialogFill, pages);
    pages.exit.kind = FlowStrategy::byDistribution;
    flow->onDialogEvent(FlowCtrl::exitKindPicked, pages);
    pages.exit.distributionKind = 2;
    pages.exit.distributionParameters = "1, 4";
    flow->onDialogEvent(FlowCtrl::dialogApply, pages);

    const DistributedTime& applied = flow->strategy(exit).distribution();
    EXPECT_TRUE(applied.ownsGenerator());
    EXPECT_EQ(applied.getGenerator()->kindNumber(), 2);
    // The bounds hold for any value drawn from "1, 4", so the test depends on no particular random
    // number.
    EXPECT_GE(applied.getValue(), 1);
    EXPECT_LT(applied.getValue(), 4);
    // Kept as a reference, so the checks after the later applies see the current state of the
    // derived distribution and not a snapshot.
    const DistributedTime& followed = derived->strategy(exit).distribution();
    EXPECT_EQ(followed.getGenerator(), applied.getGenerator());
    EXPECT_GE(followed.getValue(), 1) << "drawn with the derived flow control's stream";

    RecordingFlowCtrlPages derivedPages;
    derived->onDialogEvent(FlowCtrl::dialogFill, derivedPages);
    EXPECT_FALSE(derivedPages.exit.distributionIsOwn);
    derivedPages.exit.distributionIsOwn = true;
    derivedPages.exit.distributionParameters = "2, 3";
    derived->onDialogEvent(FlowCtrl::dialogApply, derivedPages);
    EXPECT_TRUE(followed.ownsGenerator());
    EXPECT_NE(followed.getGenerator(), applied.getGenerator());
    // The typed "2, 3" stays on the page, but with the own switch off it no longer counts, and the
    // generator of the origin is used again.
    derivedPages.exit.distributionIsOwn = false;
    derived->onDialogEvent(FlowCtrl::dialogApply, derivedPages);
    EXPECT_EQ(followed.getGenerator(), applied.getGenerator()) << "inherited again";
}

// Applying without a change must not disturb a running model. An unchanged table keeps its
// address, and the exit's cursor stays at 2 instead of starting over.
TEST_F(FlowCtrlDialogEventsTest, ApplyingTheSameAttributeTableAgainKeepsTheExitsPlace) {
    flow->setKind(exit, FlowStrategy::byUnitName);
    MUAttributeList rows;
    TransientObject name;
    name.setString("Part");
    rows.append("Part", name, 2);
    flow->setAttributeTable(rows);
    const MUAttributeList* shown = flow->attributeTable();
    // Set after the table, right before the dialog events, so that nothing but filling and
    // applying could move it.
    flow->strategy(exit).setCursor(2);
    flow->onDialogEvent(FlowCtrl::dialogFill, pages);
    flow->onDialogEvent(FlowCtrl::dialogApply, pages);
    EXPECT_EQ(flow->attributeTable(), shown);
    EXPECT_EQ(flow->strategy(exit).cursor(), 2);
}

} // namespace flow_ctrl_dialog_test
