// Searches, statistics and sorted insertions of lists called from methods: attributes of the
// objects that cells name, the ends of a range written into the caller's variables, and rows
// inserted in order.
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "tests/KorvantCore/script/ListRunFixture.h"

#include <gtest/gtest.h>

namespace {

using T = TransientObject;

struct SearchProgram {
    const char* body;
    const char* result;
};

class ListSearchRunTest : public ListRunTest {
protected:
    void SetUp() override {
        ListRunTest::SetUp();
        objects = carry<Table>("O", new Table(nullptr, List::copyMode));
        objects->setDataType(ldtObject);
        // Cells (1, 1) to (1, 3) name A, B and C; (2, 1) names D, which has no weight; (1, 4)
        // stays empty.
        const std::pair<const char*, std::int32_t> weighted[] = {{"A", 4}, {"B", 2}, {"C", 9}};
        std::int32_t row = 1;
        for (auto [name, weight] : weighted)
            place(*node(name, weight), 1, row++);
        auto* plain = new TestNode("D");
        root->adopt(plain, false);
        place(*plain, 2, 1);
    }

    TestNode* node(const char* name, std::int32_t weight) {
        auto* made = new TestNode(name);
        root->adopt(made, false);
        std::unique_ptr<FreeAttr> attribute = made->newAttribute("Weight", FreeAttr::typeInteger);
        T value;
        value.setInteger(weight);
        EXPECT_TRUE(attribute->setValue(value));
        made->insertAttribute(std::move(attribute), -1);
        return made;
    }

    void place(NwObj& object, std::int32_t column, std::int32_t row) {
        T value;
        value.setObjectPath(&object);
        ASSERT_TRUE(objects->setCell(column, row, value, false));
    }

    Table* objects = nullptr;
};

TEST_F(ListSearchRunTest, AttributesOfTheObjectsInCellsAreSearchedAndCounted) {
    const SearchProgram cases[] = {
        {"return O.sumAttr(\"Weight\")", "15"},
        {"return O.maxAttr(\"Weight\") * 10 + O.getCursorY", "93"},
        {"return O.minAttr({1, 1}..{1, 2}, \"Weight\") * 10 + O.getCursorY", "22"},
        {"return O.meanValueAttr(\"Weight\") * 3", "15"},
        // The deviation of 4 and 2 is the square root of 2.
        {"var s := O.standardDeviationAttr({1, 1}..{1, 2}, \"Weight\")\n"
         "if s > 1.4142 and s < 1.4143 then\nreturn 1\nend\nreturn 0",
         "1"},
        {"return O.sumAttr(\"Name\")", "0"},
        {"return O.sumAttr(5)",
         "error: Incompatible types in sumAttr, argument 1: string expected."},
        // The first hit, then the next, then no more; the cursor goes back to the start.
        {"if O.findAttr(\"Weight\", 9) then\nreturn O.getCursorY\nend\nreturn 0", "3"},
        {"if O.findAttr(\"Weight\", void) then\nif O.findAttr(\"Weight\", void) then\n"
         "return O.getCursorY\nend\nend\nreturn 0",
         "2"},
        {"O.find(void)\nif O.findAttr(\"Weight\", 7) then\nreturn 1\nend\nreturn O.getCursorY",
         "1"},
        {"if T.findAttr(\"Weight\", void) then\nreturn 1\nend\nreturn 0", "0"},
    };
    for (const SearchProgram& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(result(c.body), c.result);
    }
}

TEST_F(ListSearchRunTest, DetermineRangeAndInOrderFromMethods) {
    put(*table, 1, 10, 1);
    const SearchProgram cases[] = {
        {"var a, b, c, d: integer\nT.determineRange({2, void}..{2, void}, a, b, c, d)\n"
         "return a * 1000 + b * 100 + c * 10 + d",
         "2130"},
        {"var a, c, d: integer\nT.determineRange({1, 1}..{2, 2}, a, 5, c, d)\nreturn 1",
         "error: Expecting a local variable into which the function can write the result."},
    };
    for (const SearchProgram& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(result(c.body), c.result);
    }
    list->deleteAll();
    for (std::int32_t entry : {3, 5, 7})
        put(*list, 1, list->lastUsedRow() + 1, entry);
    EXPECT_EQ(result("L.inOrder(1, 5, \"up\")\nreturn L.Dim"), "4");
    EXPECT_EQ(entries(), (std::vector<std::string>{"3", "5", "5", "7"}));
}

} // namespace
