// A list's first column shown in a list box, and the box's selection written back into it.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A table reached through its link is shown in a real list box, or takes the box's selection back.
// The link is taken in SetUp and given back in TearDown, while the table it belongs to is still
// alive.
class ListBoxFacadeTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        link = table.getObjLink();
    }
    void TearDown() override {
        link->forgetIt();
        ModelTest::TearDown();
    }

    std::vector<std::string> boxTexts() const {
        std::vector<std::string> texts;
        for (int i = 0; i < box.count(); ++i)
            texts.push_back(box.item(i)->text().toStdString());
        return texts;
    }

    // Reads a cell of the first column as text, with rows counted from 1. A cell without text
    // gives an empty string, and the result is a copy that does not depend on the local objects.
    std::string cellText(std::int32_t row) {
        List::CellText cell;
        cell.column = 1;
        cell.row = row;
        TransientObject value;
        table.getCellText(cell, false, value);
        return cell.text ? cell.text : "";
    }

    VantrixAPI& api = *VantrixAPI::Vantrix();
    Table table{nullptr, List::copyMode};
    QListWidget box;
    ObjLink* link = nullptr;
};

TEST_F(ListBoxFacadeTest, EveryRowOfTheFirstColumnBecomesAnEntry) {
    table.setColumnDataType(1, ldtString);
    table.setColumnDataType(2, ldtString);
    TransientObject cell;
    // Row 2 is left out on purpose. It still has to give an empty entry, so that entry i of the
    // box stands for row i + 1 of the list.
    for (const auto& [row, text] : {std::pair{1, "north"}, std::pair{3, "south"}}) {
        cell.setString(text);
        table.setCell(1, row, cell, false);
    }
    // This text sits in the second column of the very row that is empty in the first, where a
    // mix-up of columns would show.
    cell.setString("not shown");
    table.setCell(2, 2, cell, false);
    api.displayList(link, &box);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"north", "", "south"}));
}

TEST_F(ListBoxFacadeTest, TheSelectedPositionsCountedFromOneFillTheFirstRows) {
    table.setColumnDataType(1, ldtInteger);
    TransientObject cell;
    // Row 3 lies behind the two rows that the selection will fill, so 99 shows whether more than
    // those are touched.
    cell.setInteger(99);
    table.setCell(1, 3, cell, false);
    for (int i = 0; i < 7; ++i)
        box.addItem(QString::number(i));
    // Without multiple selection the second setSelected would undo the first.
    box.setSelectionMode(QAbstractItemView::MultiSelection);
    // Selected last first: the rows follow the box's order.
    box.item(5)->setSelected(true);
    box.item(2)->setSelected(true);
    // The entries at index 2 and 5 become the numbers 3 and 6, written into rows 1 and 2.
    api.getSelectedList(link, &box);
    EXPECT_EQ(cellText(1), "3");
    EXPECT_EQ(cellText(2), "6");
    EXPECT_EQ(cellText(3), "99") << "later rows are left as they are";
}

TEST_F(ListBoxFacadeTest, ALinkToNoListChangesNothing) {
    box.addItem("kept");
    // With a selected entry in the box, both directions would have something to do if the link
    // were not turned down: one would replace the entry, the other would write its position.
    box.item(0)->setSelected(true);
    ObjLink* empty = ObjLink::getTheEmptyObjLink();
    api.displayList(empty, &box);
    api.getSelectedList(empty, &box);
    api.displayList(nullptr, &box);
    empty->forgetIt();
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"kept"}));
}

} // namespace
