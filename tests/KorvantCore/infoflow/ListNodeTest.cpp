// Lists placed in frames as objects: their carriers, their member lists, copies, their blocks in
// the model file, where their editor opens, and a generator that logs into a queue.
#include "KorvantCore/infoflow/ListNode.h"

#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/infoflow/Generator.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/infoflow/NwQueue.h"
#include "KorvantCore/infoflow/NwRandom.h"
#include "KorvantCore/infoflow/NwStack.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/ClassReplacement.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/tableedit/TableEditorFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Places the list objects in the model's frame and works on them the way a script would, through
// member requests for push and pop, or directly on the list that each object carries. The object
// owns its list, and this ownership is what the tests on copying, deriving, deleting and saving
// turn on. Entries are mostly small integers, so the order in which they come back identifies both
// the list and its kind.
class ListNodeTest : public ModelTest {
protected:
    // A new list holds strings.
    template <class Kind> Kind* addIntegers(const char* name) {
        auto* node = add<Kind>(name);
        node->list()->setDataType(ldtInteger);
        return node;
    }
    static void push(NwObj& node, std::int32_t value) {
        NwObjRequest request("push");
        ASSERT_TRUE(request.integer(value).call(node));
        ASSERT_EQ(request.error(), 0u) << request.errorText();
    }
    // The checks here do not end the function, since the fatal kind works only in functions that
    // return nothing. After a failed request the value returned has no meaning.
    static std::int32_t pop(NwObj& node) {
        NwObjRequest request("pop");
        EXPECT_TRUE(request.call(node));
        EXPECT_EQ(request.error(), 0u) << request.errorText();
        return request.result().getInteger();
    }
};

TEST_F(ListNodeTest, EachKindCarriesANewEmptyListOfItsKindThatItOwns) {
    struct Case {
        ListNode* node;
        const char* classKeyword;
    };
    // The queue, the stack and the random list are all built on the one-dimensional list; only the
    // table has the two-dimensional one.
    for (const Case& c :
         {Case{add<NwList2D>("Table"), "list_2d"}, Case{add<NwQueue>("Queue"), "list_1d"},
          Case{add<NwStack>("Stack"), "list_1d"}, Case{add<NwRandom>("Random"), "list_1d"}}) {
        SCOPED_TRACE(c.node->getName());
        ASSERT_NE(c.node->list(), nullptr);
        EXPECT_STREQ(c.node->list()->classKeyword(), c.classKeyword);
        // The list points back to its carrier, so both directions of the link must agree.
        EXPECT_EQ(c.node->list()->owner(), c.node);
        EXPECT_FALSE(c.node->isUnconnected()) << "no connectors needed";
    }
}

TEST_F(ListNodeTest, AQueueGivesItsFirstEntryAndAStackItsLast) {
    auto* queue = addIntegers<NwQueue>("Queue");
    auto* stack = addIntegers<NwStack>("Stack");
    // The same values go into both, so the different results come from the kind alone: the queue
    // gives the 1 pushed first, the stack the 3 pushed last.
    for (std::int32_t value : {1, 2, 3}) {
        push(*queue, value);
        push(*stack, value);
    }
    EXPECT_EQ(pop(*queue), 1);
    EXPECT_EQ(pop(*stack), 3);
}

// A method's table variable keeps the table of a table object that is deleted meanwhile: the
// method goes on writing and reading it, and the table goes when the variable lets go of it.
TEST_F(ListNodeTest, AMethodsTableVariableKeepsTheTableOfADeletedObject) {
    addIntegers<NwList2D>("T");
    // The object is deleted before the first write, so all three entries go into a table that only
    // the variable still holds. Row 2 then holds 20 and the table has 3 rows, which makes 23.
    EXPECT_EQ(runText("var t: table := .Model.T\n.Model.T.deleteObject\n"
                      "for var i := 1 to 3 loop\n\tt[1, i] := i * 10\nnext\n"
                      "print t[1, 2] + t.YDim\n"),
              std::vector<std::string>{"23"});
    EXPECT_EQ(frame->findChild("T"), nullptr);
}

TEST_F(ListNodeTest, TheMemberListLeavesOutNeighboursControlsAndStatistics) {
    auto* queue = add<NwQueue>("Queue");
    auto* table = add<NwList2D>("Table");
    // The casts give both pointers one type, which the braced list needs.
    for (ListNode* node : {static_cast<ListNode*>(queue), static_cast<ListNode*>(table)}) {
        SCOPED_TRACE(node->getName());
        const std::unique_ptr<MemberList> list = node->memberTable();
        for (const char* hidden : {"pred", "vg", "succ", "numSucc", "FailCtrl", "statistics"})
            EXPECT_EQ(list->findByName(hidden), nullptr) << hidden;
        EXPECT_NE(list->findByName("Name"), nullptr);
    }
    // The list is cut down only by what a list object has no use for; the methods of its own kind
    // stay.
    EXPECT_NE(queue->memberTable()->findByName("push"), nullptr);
}

TEST_F(ListNodeTest, ACopiedStackHasEntriesOfItsOwn) {
    auto* stack = addIntegers<NwStack>("Stack");
    for (std::int32_t value : {1, 2, 3})
        push(*stack, value);
    auto* copy = static_cast<NwStack*>(NwObj::cloneAndRepair(stack, NwObj::modeCopy));
    place(copy, "Copy");
    // Two entries are taken from the copy first. If the two shared their entries, the original
    // would give 1 afterwards.
    EXPECT_EQ(pop(*copy), 3);
    EXPECT_EQ(pop(*copy), 2);
    EXPECT_EQ(pop(*stack), 3) << "the original keeps its entries";
}

// A class library update replaces a list class by another and deletes the old one: the list
// objects derived from it, and those derived from them, show the new class's entries.
TEST_F(ListNodeTest, ListObjectsOfAReplacedClassShareTheNewClasssList) {
    auto check = [&](auto* before, auto* after) {
        SCOPED_TRACE(before->list()->classKeyword());
        std::int32_t number = 0;
        // The old class gets 1 in its first cell and the new class 2, so a single cell tells later
        // which list an object shows.
        for (ListNode* made : {static_cast<ListNode*>(before), static_cast<ListNode*>(after)}) {
            const std::string name =
                std::string(made->list()->classKeyword()) + "Class" + std::to_string(++number);
            made->setName(name.c_str(), static_cast<int>(name.size()));
            ASSERT_TRUE(root->adopt(made, false));
            made->list()->setDataType(ldtInteger);
            TransientObject entry;
            entry.setInteger(number);
            ASSERT_TRUE(made->list()->setCell(1, 1, entry, false));
        }
        auto* derived = static_cast<ListNode*>(NwObj::cloneAndRepair(before, NwObj::modeDerive));
        place(derived, (std::string("Derived") + before->list()->classKeyword()).c_str());
        // Derived from the derived object, so the replacement has to reach through two levels.
        auto* last = static_cast<ListNode*>(derived->cloneObject(NwObj::modeDerive));
        place(last, (std::string("Last") + before->list()->classKeyword()).c_str());
        ASSERT_TRUE(ClassReplacement::canReplace(*after, *before));
        // The takeover must come before the old class is destroyed, since the derived objects
        // still show the list of that class.
        ClassReplacement::takeOver(*after, *before);
        // Destroyed at once and not later, so that the reads below cannot be answered from the old
        // list.
        before->destroyNow();
        for (ListNode* node : {derived, last}) {
            TransientObject entry;
            node->list()->getCell(1, 1, entry);
            EXPECT_EQ(entry.getInteger(), 2) << node->getName();
        }
    };
    check(new NwList2D(nullptr, NwObj::modeDerive), new NwList2D(nullptr, NwObj::modeDerive));
    check(new NwQueue(nullptr, NwObj::modeDerive), new NwQueue(nullptr, NwObj::modeDerive));
}

TEST_F(ListNodeTest, AQueueSavedAndReadBackKeepsItsEntriesInOrder) {
    auto* queue = addIntegers<NwQueue>("Queue");
    for (std::int32_t value : {7, 8, 9})
        push(*queue, value);
    const std::string first = reload();
    EXPECT_NE(first.find("NwQueue {"), std::string::npos) << first;
    // The second reload reads and writes once more, and the entries popped below have therefore
    // passed through two saves.
    EXPECT_EQ(reload(), first);
    auto* read = dynamic_cast<NwQueue*>(frame->findChild("Queue"));
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->list(), nullptr);
    // The list read back must belong to the new object, not to the one it was saved from.
    EXPECT_EQ(read->list()->owner(), read);
    EXPECT_EQ(pop(*read), 7);
    EXPECT_EQ(pop(*read), 8);
    EXPECT_EQ(pop(*read), 9);
}

TEST_F(ListNodeTest, TheEditorOpensWhereThePositionStoredSaysWithTheKindsDefaultSize) {
    using Rect = NwObj::Rect;
    auto* queue = add<NwQueue>("Queue");
    auto* table = add<NwList2D>("Table");
    // Without a stored position there is no rectangle at all, not one at 0, 0.
    EXPECT_EQ(queue->editorRect(std::nullopt), std::nullopt) << "the editor places itself";
    struct Case {
        ListNode* node;
        NwObj::Pair position;
        std::optional<NwObj::Pair> size;
        std::optional<NwObj::Pair> client;
        Rect expected;
    };
    // The rectangle is left, top, right, bottom, so the first case gives a default size of 240 by
    // 430 for a queue, the second 550 by 400 for a table. Without a client extent the position is
    // used as stored. With one, a left of 5 or a top of -20 becomes 0, and 1100, 900, which lies
    // outside 1008 by 808, comes to 100, 100. The size stays the same when the position moves.
    for (const Case& c : {
             Case{queue, {100, 50}, std::nullopt, std::nullopt, Rect{100, 50, 340, 480}},
             Case{table, {100, 50}, std::nullopt, std::nullopt, Rect{100, 50, 650, 450}},
             Case{queue, {100, 50}, NwObj::Pair{300, 200}, std::nullopt, Rect{100, 50, 400, 250}},
             Case{queue, {5, 50}, std::nullopt, NwObj::Pair{1008, 808}, Rect{0, 50, 240, 480}},
             Case{queue, {100, -20}, std::nullopt, NwObj::Pair{1008, 808}, Rect{100, 0, 340, 430}},
             Case{queue,
                  {1100, 900},
                  std::nullopt,
                  NwObj::Pair{1008, 808},
                  Rect{100, 100, 340, 530}},
         }) {
        SCOPED_TRACE(c.position.first);
        c.node->setDialogPosition(c.position);
        // Set even when there is none, because the queue serves several cases and would keep the
        // 300 by 200 of an earlier one.
        c.node->setDialogSize(c.size);
        EXPECT_EQ(c.node->dialogPosition(), c.position);
        EXPECT_EQ(c.node->dialogSize(), c.size);
        EXPECT_EQ(c.node->editorRect(c.client), c.expected);
    }
}

TEST_F(ListNodeTest, OpeningTheObjectOpensItsListInTheEditorAtThatRectangle) {
    RecordingListWindows windows;
    windows.extent = NwObj::Pair{1008, 808};
    ListEditorWindows::install(&windows);
    CommandLineOptions::setNoMessageBox(false);
    auto* queue = add<NwQueue>("Queue");
    // Opened before any position is stored. The one set afterwards plays no part when the queue is
    // opened again, as its editor is already there.
    EXPECT_TRUE(queue->open());
    queue->setDialogPosition(NwObj::Pair{100, 50});
    auto* stack = add<NwStack>("Stack");
    stack->setDialogPosition(NwObj::Pair{1100, -20});
    EXPECT_TRUE(stack->open());
    EXPECT_TRUE(queue->open()) << "the open editor comes to the front";
    CommandLineOptions::setNoMessageBox(true);
    EXPECT_NE(ListEditor::findForList(queue->list()), nullptr);
    // The editors are closed while the recording windows are still installed. Those are a local
    // object, so they are taken out before an assertion can end the test.
    ListEditor::closeAll();
    ListEditorWindows::install(nullptr);
    // Three calls to open but two places: the second opening of the queue creates no new editor.
    ASSERT_EQ(windows.places.size(), 2u);
    EXPECT_EQ(windows.places[0], std::nullopt) << "nothing stored: the windows choose";
    // The left edge of 1100 comes back to 100, the top of -20 to 0, and the stack uses the same
    // 240 by 430 as a queue.
    EXPECT_EQ(windows.places[1], (NwObj::Rect{100, 0, 340, 430}));
}

// The log model: a generator pushes the time of each of its interval calls into a queue.
TEST_F(ListNodeTest, AGeneratorLogsEveryTenSecondsIntoAQueue) {
    auto* log = add<NwQueue>("Log");
    // A new list holds strings; as times the entries can be compared as numbers below.
    log->list()->setDataType(ldtTime);
    auto* stack = add<NwStack>("Stack");
    stack->list()->setDataType(ldtTime);
    add<Method>("Tick")->core().setSource(".Model.Log.push(EventController.SimTime)\n"
                                          ".Model.Stack.push(EventController.SimTime)\n");
    auto* generator = add<Generator>("Gen");
    for (auto [member, seconds] : {std::pair{"Start", 0}, {"Interval", 10}, {"Stop", 40}}) {
        NwObjRequest request(member);
        ASSERT_TRUE(request.integer(seconds).assign(*generator));
        ASSERT_EQ(request.error(), 0u) << member;
    }
    generator->setControl(true, "Tick");
    // The generator's events only queue the call of Tick, so the queue is run after each event,
    // while the clock still shows the time that the method is to log.
    run(100, [] {
        if (Interpreter::executionPending())
            Interpreter::runPending();
    });
    std::vector<double> entries;
    // Four pops empty the queue, and the check for Empty then shows that no fifth call was logged
    // at the stop time.
    for (int i = 0; i < 4; ++i) {
        NwObjRequest request("pop");
        ASSERT_TRUE(request.call(*log));
        ASSERT_EQ(request.error(), 0u) << request.errorText();
        entries.push_back(request.result().getNumber());
    }
    EXPECT_EQ(entries, (std::vector<double>{0, 10, 20, 30}));
    NwObjRequest empty("Empty");
    ASSERT_TRUE(empty.call(*log));
    EXPECT_TRUE(empty.result().getBoolean()) << "none at 40";
    NwObjRequest last("pop");
    // The stack received the same times and has not been popped yet, so its first pop gives the
    // last call.
    ASSERT_TRUE(last.call(*stack));
    EXPECT_EQ(last.result().getNumber(), 30);
}

// Cells naming objects link them: the station placed before the table, one placed after it in
// the file and the frame itself are linked again once the model is read, beside a column of
// texts, and the file written again is the one first written.
TEST_F(ListNodeTest, ATableWhoseCellsNameObjectsKeepsThemThroughASaveAndAnOpen) {
    add<Place>("Station");
    auto* table = add<NwList2D>("Table");
    add<Place>("Later");
    const char* const names[] = {"Station", "Later", nullptr}; // none: the frame
    // Looks the object up anew on each use, so after the reload it gives the objects of the model
    // just read.
    auto named = [this](const char* name) { return name ? frame->findChild(name) : frame; };
    List& cells = *table->list();
    cells.setColumnDataType(1, ldtObject);
    cells.setColumnDataType(2, ldtString);
    for (std::int32_t row = 1; row <= 3; ++row) {
        TransientObject value;
        value.setObjectPath(named(names[row - 1]));
        ASSERT_TRUE(cells.setCell(1, row, value, false));
        // The value is used again for the text beside the object. The third row has no name to
        // look up and gets "frame".
        value.setString(names[row - 1] ? names[row - 1] : "frame");
        ASSERT_TRUE(cells.setCell(2, row, value, false));
    }

    const std::string first = reload();
    EXPECT_EQ(reload(), first);
    auto* read = dynamic_cast<NwList2D*>(frame->findChild("Table"));
    ASSERT_NE(read, nullptr);
    List& readCells = *read->list();
    EXPECT_EQ(readCells.lastUsedColumn(), 2);
    EXPECT_EQ(readCells.lastUsedRow(), 3);
    for (std::int32_t row = 1; row <= 3; ++row) {
        const char* name = names[row - 1];
        TransientObject value;
        readCells.getCell(1, row, value);
        // The cell comes back as a path and not as a bare object, so it still has to be resolved.
        ASSERT_EQ(value.getKind(), TransientObject::kindPathVar) << row;
        NwObj* object = named(name);
        // Without this check a name that is not found would equal a path that leads nowhere, and
        // the comparison below would pass.
        ASSERT_NE(object, nullptr) << row;
        // No object to start from is given, so the path must lead to its target by itself.
        EXPECT_EQ(value.getPathVar()->resolveObject(nullptr), object) << row;
        readCells.getCell(2, row, value);
        ASSERT_EQ(value.getKind(), TransientObject::kindString) << row;
        EXPECT_STREQ(value.getString(), name ? name : "frame");
    }
}

} // namespace
