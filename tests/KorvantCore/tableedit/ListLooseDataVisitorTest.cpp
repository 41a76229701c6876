// New fixed dimensions of a table whose derived tables hold data of their own: which question
// the loss asks, and the format dialog keeping every cell when the answer is No (message boxes
// off).
#include "KorvantCore/tableedit/ListLooseDataVisitor.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/tableedit/ListFormatFields.h"
#include "tests/KorvantCore/lists/CellText.h"
#include "tests/KorvantCore/tableedit/TableEditorFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A node whose carrier is a table, as table objects hold theirs.
class TableNode : public Node {
public:
    TableNode(TableNode* origin, int mode) : Node(origin, mode) {}
    // The new node has this one as its origin. The caller gets a plain pointer, and derive below
    // still has to register it.
    NwObj* cloneObject(int mode) override { return new TableNode(this, mode); }

    TableNode* derive() {
        // The unchecked cast holds because cloneObject above creates a TableNode in every mode.
        auto* derived = static_cast<TableNode*>(cloneObject(modeDerive));
        derived->registerWithOrigin();
        return derived;
    }
    // To be called once a carrier is set, and that carrier has to be a List: neither is checked
    // here.
    List& table() const { return *static_cast<List*>(getCarrier()); }
};

class ListLooseDataVisitorTest : public TableEditorTest {
protected:
    // Leaves the origin with two rows and the derived table with five of its own, while both share
    // one format. Limits of one, three and five rows then give three different answers.
    void SetUp() override {
        TableEditorTest::SetUp();
        origin = std::make_unique<TableNode>(nullptr, NwObj::modeNewClass);
        auto carrier = std::make_unique<Table>(nullptr, List::copyMode);
        // The owner is set while the local pointer still holds the table; after the move below it
        // is empty.
        carrier->setOwner(origin.get());
        origin->setCarrier(std::move(carrier));
        origin->table().setDataType(ldtString);
        fill(origin->table(), 2);
        derived = origin->derive();
        // Without contents of its own the derived table would not have data apart from the
        // origin's. The format is left inherited on purpose of the tests, which depend on it.
        derived->table().makeOwn(List::contentsPart);
        fill(derived->table(), 5);
    }
    void TearDown() override {
        TableEditorTest::TearDown();
        // The fixture does not keep a plain pointer to the derived node beyond the life of its
        // origin.
        derived = nullptr;
        origin.reset();
    }

    // Fills column 1 alone, so a limit of one column loses nothing.
    static void fill(List& table, std::int32_t rows) {
        for (std::int32_t row = 1; row <= rows; ++row) {
            TransientObject value;
            value.setString("data");
            table.setCell(1, row, value, false);
        }
    }

    std::unique_ptr<TableNode> origin;
    TableNode* derived = nullptr;
};

TEST_F(ListLooseDataVisitorTest, AsksForTheListItselfFirstThenForTheListsTakingItsFormat) {
    // The precondition of the cases: a new dimension reaches the derived table through the shared
    // format.
    ASSERT_EQ(derived->table().format(), origin->table().format());
    struct Case {
        std::int32_t columns;
        std::int32_t rows;
        std::uint32_t question;
    };
    // One row cuts the origin's own second row, so the question is about the list itself, although
    // the derived table would lose data too. Three rows hold the origin's two but not the derived
    // five. Five rows hold both, and the 0 for the columns counts as no loss.
    const Case cases[] = {{-1, 1, ListLooseDataVisitor::lossInListMessage},
                          {-1, 3, ListLooseDataVisitor::lossInDerivedMessage},
                          {0, 5, 0},
                          {1, -1, 0}};
    // A fresh visitor for each case, so that a loss found earlier does not carry over.
    for (const Case& test : cases) {
        ListLooseDataVisitor visitor(test.columns, test.rows);
        visitor.visit(origin->table());
        EXPECT_EQ(visitor.question(), test.question) << test.columns << " x " << test.rows;
        EXPECT_EQ(visitor.lossFound(), test.question != 0);
    }
}

TEST_F(ListLooseDataVisitorTest, ADerivedListWithAFormatOfItsOwnKeepsItsData) {
    // The same limit of three rows asks a question in the test above; with a separate format it no
    // longer concerns the derived table.
    derived->table().makeOwn(List::formatPart);
    ASSERT_NE(derived->table().format(), origin->table().format());
    ListLooseDataVisitor visitor(-1, 3);
    visitor.visit(origin->table());
    EXPECT_FALSE(visitor.lossFound());
}

TEST_F(ListLooseDataVisitorTest, NoToTheDerivedListsLossKeepsTheirCells) {
    ListEditor& editor = openEditor(origin->table());
    editor.setSelection({1, 1, 5, 5}, ListEditor::allMarked);
    ListFormatFields fields = editor.fillFormat();
    // Rows 4 and 5 of the derived table would be cut, while the origin with its two rows would
    // lose nothing.
    fields.rows = "3";
    // The result is true even though the new dimension is turned down, so it does not tell whether
    // the rows were changed.
    ASSERT_TRUE(editor.applyFormat(fields));
    EXPECT_NE(console.output.find("Data outside of the new list dimension in lists that inherit "
                                  "their format from this list will be lost."),
              std::string::npos)
        << console.output;
    // Still -1, no fixed number of rows: the format was left as it was, and so the derived table
    // keeps its fifth row.
    EXPECT_EQ(origin->table().format()->maxRow(), -1);
    EXPECT_EQ(cellText(derived->table(), 1, 5), "data");
}

} // namespace
