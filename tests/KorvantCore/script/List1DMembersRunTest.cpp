// Members of one-column lists that take the entries of another list or make nested lists,
// called from methods, with the texts of their refusals.
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/script/ListRunFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using List1DMembersRunTest = ListRunTest;

// One method body, and the text its run must give: the returned value, or "error: " and the
// refusal.
struct Program {
    const char* body;
    const char* result;
    std::vector<std::string> entries; // of L afterwards
};

// L is given to itself in most cases, so the entries to insert have to be fixed before the list
// grows: insertList(2, L) on 10, 20, 30 puts all three between 10 and 20. Position 9 lies behind
// the end and appends, while 0 is refused. Each refusal leaves the entries as they were; with
// MaxDim 4, not even the one entry that would fit goes in.
TEST_F(List1DMembersRunTest, AnotherListsEntriesGoInFromMethods) {
    const Program cases[] = {
        {"L.appendList(L)\nreturn L.Dim", "6", {"10", "20", "30", "10", "20", "30"}},
        {"L.insertList(2, L)\nreturn L.read(2)", "10", {"10", "10", "20", "30", "20", "30"}},
        {"L.einfügeListe(9, L)\nreturn L.Dim", "6", {"10", "20", "30", "10", "20", "30"}},
        {"L.insertList(0, L)\nreturn 1",
         "error: Invalid value in .L, argument 1.",
         {"10", "20", "30"}},
        {"L.appendList(5)\nreturn 1",
         "error: The last parameter in .L must specify a list.",
         {"10", "20", "30"}},
        {"L.MaxDim := 4\nL.appendList(L)\nreturn 1",
         "error: The list .L is full.",
         {"10", "20", "30"}},
        {"L.appendList(S)\nreturn 1",
         "error: Wrong data type for column 1 in .L: string passed, integer expected.",
         {"10", "20", "30"}},
    };
    for (const Program& c : cases) {
        SCOPED_TRACE(c.body);
        list->deleteAll();
        // One case changes MaxDim, so the dimensions are set again before every case.
        list->setDimensions(1, -1);
        for (std::int32_t entry : {10, 20, 30})
            put(*list, 1, list->lastUsedRow() + 1, entry);
        EXPECT_EQ(result(c.body), c.result);
        EXPECT_EQ(entries(), c.entries);
    }
}

// A pushed list keeps its order with its first entry on top: the pops give 10 and then 20, so 10 *
// 10 + 20 is 120.
TEST_F(List1DMembersRunTest, AStackTakesAListOnTopAndMakesNestedLists) {
    stack->setDataType(ldtInteger);
    EXPECT_EQ(result("S.push(1)\nS.pushList(L)\nreturn S.pop * 10 + "
                     "S.pop"),
              "120");
    stack->deleteAll();
    stack->setDataType(ldtQueue);
    EXPECT_EQ(result("S.createNestedList\nS.erzeugeSubListe(\"Jobs\")\n"
                     "return S.Dim"),
              "2");
    TransientObject cell;
    stack->getCell(1, 1, cell);
    ASSERT_EQ(cell.getKind(), TransientObject::kindListVar);
    EXPECT_STREQ(static_cast<const ListVar*>(cell.getPointer())->name(), "Jobs");
    // The newest nested list lies on top in row 1, so the one created first, without a name, has
    // moved to row 2 and bears a name made from the list type.
    stack->getCell(1, 2, cell);
    ASSERT_EQ(cell.getKind(), TransientObject::kindListVar);
    EXPECT_STREQ(static_cast<const ListVar*>(cell.getPointer())->name(), "queue1");
    // The entries of L are integers, which cannot hold a nested list.
    EXPECT_EQ(result("return L.createNestedList(1)"),
              "error: List element in .L is not of the type list.");
}

} // namespace
