// The graphic sequences page of a worker: the sequences shown and written back or taken from the
// class again, names of groups that are gone dropped, and the commands that add, insert, delete
// and move entries, with the buttons that allow them.
#include "Korvant3D/pages/CPropPageGraphicSequences.h"

#include "Korvant3D/model/AttrStringArray.h"
#include "Korvant3D/objects/Worker.h"
#include "Korvant3D/pages/GraphicGroupPrompts.h"
#include "Korvant3D/pages/GraphicSequenceGridCtrl.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvObject.h"
#include "tests/Korvant3D/pages/PageFixture.h"

#include <QPushButton>

#include <optional>

namespace {

using Q = CPropPageGraphicSequences;
using Names = std::vector<std::string>;

// What the user picks in the next name dialog; none is Cancel. The prompts asked are kept.
std::optional<std::string> nextChoice;
// The answering function below is a free function and cannot reach the fixture, so its state lives
// outside the class. SetUp empties the prompts, but the choice stays from one test to the next, so
// a test sets it before it runs a command that asks.
std::vector<std::uint32_t> promptsAsked;

// The names on offer are ignored and the choice is not used up, so it is returned for each prompt
// until a test changes it.
std::optional<std::string> answer(const Names&, std::uint32_t prompt) {
    promptsAsked.push_back(prompt);
    return nextChoice;
}

// The worker is created from a type that owns both sequences and has the groups they name. It
// starts with no sequences of its own, which lets the tests tell inherited values from owned ones.
class CPropPageGraphicSequencesTest : public PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        GraphicGroupPrompts::setChooseName(&answer);
        promptsAsked.clear();
        type = GraphObject::create<Worker>(root, nullptr, 4);
        // Each name used in the sequences needs its group here, because activating the page drops
        // names without one.
        for (const char16_t* name : {u"default", u"Walk1", u"Walk2", u"Carry"})
            getOrCreateGraphicGroup(*type->sceneNode(), JtString(name));
        sequence(type, Q::walking).set({"Walk1", "Walk2", "Walk1"});
        sequence(type, Q::carrying).set({"Carry"});
        worker = GraphObject::create<Worker>(root, type, 0);
    }
    void TearDown() override {
        // The replaced prompt is global, so it is taken out again before the next test.
        GraphicGroupPrompts::setChooseName(nullptr);
        PageFixture::TearDown();
    }
    // The cast is unchecked: the attribute index listed for this sequence must belong to a string
    // array.
    static AttrStringArray& sequence(GraphObject* of, int which) {
        return static_cast<AttrStringArray&>(
            *of->attribute(Q::sequenceIds[static_cast<std::size_t>(which)].attributeIndex));
    }
    // The states come in the order of the button enumeration: add, insert before, delete, up,
    // down. The expected lists in the tests rely on that order.
    static std::vector<bool> enabled(Q& page, int which) {
        std::vector<bool> states;
        for (int button = Q::addButton; button <= Q::downButton; ++button)
            states.push_back(page.button(which, static_cast<Q::Button>(button))->isEnabled());
        return states;
    }
    // The old selection is cleared once, then each row is added without clearing, so {0, 2} leaves
    // both rows selected. The Rows flag extends the one index to its whole row.
    static void select(GraphicSequenceGridCtrl& grid, std::initializer_list<int> rows) {
        grid.clearSelection();
        for (int row : rows)
            grid.selectionModel()->select(grid.model()->index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    GraphObject* type = nullptr;
    GraphObject* worker = nullptr;
};

TEST_F(CPropPageGraphicSequencesTest, TheSequencesAreShownAndWrittenOwnOrInherited) {
    Q page(hostOf(worker));
    setUp(page);
    EXPECT_EQ(page.grid(Q::walking)->sequence(), (Names{"Walk1", "Walk2", "Walk1"}));
    EXPECT_EQ(page.grid(Q::walking)->item(2, 0)->text(), "Walk1");
    EXPECT_FALSE(page.group(Q::walking).GetChangeFlag());
    // The group's change flag decides what a commit does. Set, the grid's names become the
    // worker's own; clear, the worker takes the type's sequence, whatever the grid holds.
    page.grid(Q::carrying)->setSequence({"Walk2"});
    page.group(Q::carrying).SetChangeFlag(true);
    page.CommitValues();
    EXPECT_FALSE(sequence(worker, Q::walking).hasFlag(Attribute::owned));
    EXPECT_TRUE(sequence(worker, Q::carrying).hasFlag(Attribute::owned));
    EXPECT_EQ(sequence(worker, Q::carrying).value(), Names{"Walk2"});
    EXPECT_EQ(sequence(type, Q::carrying).value(), Names{"Carry"});

    // Loading sets the flag again because the worker now owns the sequence. Clearing it and
    // committing must bring back the shared value and not merely an equal copy.
    page.LoadValues();
    EXPECT_TRUE(page.group(Q::carrying).GetChangeFlag());
    page.group(Q::carrying).SetChangeFlag(false);
    page.CommitValues();
    EXPECT_TRUE(sequence(worker, Q::carrying).sharesValueWith(sequence(type, Q::carrying)));
}

TEST_F(CPropPageGraphicSequencesTest, AGroupThatIsGoneLeavesTheSequencesWhenThePageShows) {
    Q page(hostOf(type));
    setUp(page);
    ASSERT_TRUE(page.group(Q::walking).GetChangeFlag());
    KvObject& node = *type->sceneNode();
    node.removeChild(findGraphicGroup(node, JtString(u"Walk1")));
    // Both flags are cleared by hand, so one that is set after activation can only come from names
    // being dropped. Both places of "Walk1" go, and {Walk1, Walk2, Walk1} becomes {Walk2}.
    page.group(Q::walking).SetChangeFlag(false);
    page.group(Q::carrying).SetChangeFlag(false);
    page.OnPageActivated();
    EXPECT_EQ(page.grid(Q::walking)->sequence(), Names{"Walk2"});
    EXPECT_TRUE(page.group(Q::walking).GetChangeFlag()) << "the sequence became the worker's";
    EXPECT_FALSE(page.group(Q::carrying).GetChangeFlag()) << "nothing dropped there";
}

TEST_F(CPropPageGraphicSequencesTest, TheButtonsFollowTheSelection) {
    Q page(hostOf(worker));
    setUp(page);
    GraphicSequenceGridCtrl& grid = *page.grid(Q::walking);
    using States = std::vector<bool>;
    EXPECT_EQ(enabled(page, Q::walking), (States{true, false, false, false, false}));
    struct Case {
        std::initializer_list<int> rows;
        States states; // add, insert before, delete, up, down
    };
    // Inserting and moving need exactly one selected entry. The first cannot go up, the last
    // cannot go down, and with two selected only add and delete remain.
    const Case cases[] = {
        {{0}, {true, true, true, false, true}},
        {{1}, {true, true, true, true, true}},
        {{2}, {true, true, true, true, false}},
        {{0, 2}, {true, false, true, false, false}},
    };
    for (const Case& c : cases) {
        select(grid, c.rows);
        EXPECT_EQ(enabled(page, Q::walking), c.states) << *c.rows.begin();
    }
    // This works on the selection left by the last case, rows 0 and 2, so that case has to stay
    // last in the table.
    page.onDelete(Q::walking);
    EXPECT_EQ(grid.sequence(), Names{"Walk2"}) << "both selected entries go";
    EXPECT_TRUE(page.group(Q::walking).GetChangeFlag());
    grid.setSequence({});
    page.updateButtons(Q::walking);
    EXPECT_EQ(enabled(page, Q::walking), (States{true, false, false, false, false}));
}

TEST_F(CPropPageGraphicSequencesTest, EntriesAreAddedInsertedAndMovedAndAGroupMayComeTwice) {
    Q page(hostOf(worker));
    setUp(page);
    GraphicSequenceGridCtrl& grid = *page.grid(Q::carrying);
    // Adding puts the name at the end and selects it, even though the same group is already there.
    // The steps that follow build on that selection.
    nextChoice = "Carry";
    page.button(Q::carrying, Q::addButton)->click();
    EXPECT_EQ(grid.sequence(), (Names{"Carry", "Carry"}));
    EXPECT_EQ(grid.selectedEntries(), std::vector<int>{1});
    EXPECT_TRUE(page.group(Q::carrying).GetChangeFlag());

    nextChoice = "Walk2";
    // Row 1 is still selected, so the new entry takes its place and pushes the second "Carry" to
    // row 2.
    page.button(Q::carrying, Q::insertButton)->click();
    EXPECT_EQ(grid.sequence(), (Names{"Carry", "Walk2", "Carry"}));
    EXPECT_EQ(grid.selectedEntries(), std::vector<int>{1});
    EXPECT_EQ(promptsAsked, (std::vector<std::uint32_t>{Q::addPrompt, Q::insertPrompt}));

    // The selection moves along with the entry, so repeated clicks carry the same one: "Walk2"
    // goes from row 1 to 0, then down through 1 to 2.
    page.button(Q::carrying, Q::upButton)->click();
    EXPECT_EQ(grid.sequence(), (Names{"Walk2", "Carry", "Carry"}));
    EXPECT_EQ(grid.selectedEntries(), std::vector<int>{0});
    page.button(Q::carrying, Q::downButton)->click();
    page.button(Q::carrying, Q::downButton)->click();
    EXPECT_EQ(grid.sequence(), (Names{"Carry", "Carry", "Walk2"}));
    EXPECT_EQ(grid.selectedEntries(), std::vector<int>{2});
}

TEST_F(CPropPageGraphicSequencesTest, CancelInTheNameDialogChangesNothing) {
    Q page(hostOf(worker));
    setUp(page);
    // Inserting needs a selected entry. The two prompts counted at the end show that both commands
    // did ask and were stopped by the cancel.
    select(*page.grid(Q::walking), {1});
    nextChoice.reset();
    page.onAdd(Q::walking);
    page.onInsertBefore(Q::walking);
    EXPECT_EQ(page.grid(Q::walking)->sequence(), (Names{"Walk1", "Walk2", "Walk1"}));
    EXPECT_FALSE(page.group(Q::walking).GetChangeFlag());
    EXPECT_EQ(promptsAsked.size(), 2u);
}

} // namespace
