// Queries of an attribute explorer over the places of a small model: which places each table of
// conditions selects, and what a wrong table or value reports.
#include "KorvantCore/attributes/QueryVisitor.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/Console.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/util/ErrorBoxesApart.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;
using Lines = std::vector<std::string>;

// One row of a query table: the cells of columns 1 to 6.
struct QueryRow {
    const char* opening;
    const char* attribute;
    const char* condition;
    const char* value;
    const char* closing;
    const char* junction;
};

class QueryVisitorTest : public ModelTest {
protected:
    ErrorBoxesApart boxesApart; // its error boxes show however soon after an earlier test's
    void SetUp() override {
        ModelTest::SetUp();
        setConsoleFilter(consoleMessage); // the box's line alone, not the print and info lines
        frame->setName("Explorer", 4);
        const int sizes[] = {1, 2, 2};
        for (int i = 0; i < 3; ++i) {
            std::string name = "P" + std::to_string(i + 1);
            Place* place = add<Place>(name.c_str());
            attribute(place, "size", "integer");
            attribute(place, "share", "real");
            attribute(place, "partner", "object");
            NwObjRequest size("size");
            ASSERT_TRUE(size.integer(sizes[i]).assign(*place));
            NwObjRequest share("share");
            ASSERT_TRUE(share.real(i == 0 ? 0.5 + 1e-9 : 0.75).assign(*place));
            places.push_back(place);
        }
    }
    static void attribute(NwObj* object, const char* name, const char* type) {
        NwObjRequest request("createAttr");
        request.text(name).text(type);
        ASSERT_TRUE(request.call(*object));
        ASSERT_EQ(request.error(), 0u) << name;
    }
    static void fill(Table& table, const std::vector<QueryRow>& rows) {
        std::int32_t number = 1;
        for (const QueryRow& row : rows) {
            const char* cells[] = {row.opening, row.attribute, row.condition,
                                   row.value,   row.closing,   row.junction};
            for (std::int32_t column = 1; column <= 6; ++column) {
                if (!cells[column - 1])
                    continue;
                TransientObject text;
                text.setString(cells[column - 1]);
                table.setCell(column, number, text, false);
            }
            ++number;
        }
    }
    // The names of the places the query collects, visited in order.
    static Names selected(QueryVisitor& visitor, const std::vector<Place*>& tested) {
        for (Place* place : tested)
            visitor.visit(*place);
        Names names;
        for (ObjLink* link : visitor.collected())
            names.push_back(static_cast<NwObj*>(link->getOLObject())->getName());
        return names;
    }
    Lines consoleLines() const {
        Lines lines;
        std::istringstream written(console.output);
        for (std::string line; std::getline(written, line);)
            if (!line.empty())
                lines.push_back(line);
        return lines;
    }

    std::vector<Place*> places;
};

TEST_F(QueryVisitorTest, ConditionsSelectThePlacesForWhichTheyHold) {
    struct Case {
        const char* what;
        std::vector<QueryRow> rows;
        Names expected;
    };
    const Case cases[] = {
        {"and binds before or",
         {{"", "size", "=", "1", "", "or"},
          {"", "size", "=", "2", "", "and"},
          {"", "Name", "~=", "p3", "", ""}},
         {"P1", "P3"}},
        {"parentheses group the or",
         {{"(", "size", "=", "1", "", "or"},
          {"", "size", "=", "2", ")", "and"},
          {"", "Name", "~=", "p3", "", ""}},
         {"P3"}},
        {"an unclosed parenthesis closes at the end",
         {{"((", "size", "=", "1", "", "OR"}, {"", "size", "=", "2", "", ""}},
         {"P1", "P2", "P3"}},
        {"&& joins by and",
         {{"", "size", "=", "2", "", "&&"}, {"", "Name", "=", "P2", "", ""}},
         {"P2"}},
        {"| joins by or",
         {{"", "Name", "=", "P1", "", "||"}, {"", "Name", "=", "P2", "", ""}},
         {"P1", "P2"}},
        {"= on a name counts the letter case", {{"", "Name", "=", "p3", "", ""}}, {}},
        {"== holds within the tolerance", {{"", "share", "==", "0.5", "", ""}}, {"P1"}},
        {"= is exact", {{"", "share", "=", "0.5", "", ""}}, {}},
        {"/= needs comparable values", {{"", "size", "/=", "1", "", ""}}, {"P2", "P3"}},
        {"<=", {{"", "size", "<=", "1", "", ""}}, {"P1"}},
        {">", {{"", "size", ">", "1", "", ""}}, {"P2", "P3"}},
        {"= void on a void attribute", {{"", "partner", "=", "VOID", "", ""}}, {"P1", "P2", "P3"}},
        {"/= void on a void attribute", {{"", "partner", "/=", "VOID", "", ""}}, {}},
        {"< on a number with a text", {{"", "size", "<", "abc", "", ""}}, {}},
        {"Exists", {{"", "size", "exists", nullptr, "", ""}}, {"P1", "P2", "P3"}},
        {"Exists on an attribute no place has", {{"", "weight", "Exists", "", "", ""}}, {}},
        {"Expr ignores the letter case", {{"", "Name", "EXPR", "^p3", "", ""}}, {"P3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        console.output.clear();
        Table table(nullptr, List::copyMode);
        fill(table, c.rows);
        QueryVisitor visitor(table, *frame);
        EXPECT_TRUE(visitor.usable());
        EXPECT_EQ(selected(visitor, places), c.expected);
        EXPECT_EQ(consoleLines(), Lines{}) << "nothing is reported";
    }
}

TEST_F(QueryVisitorTest, AWrongTableReportsItsFirstErrorOnceAndIsNotWalked) {
    struct Case {
        const char* what;
        std::vector<QueryRow> rows;
        std::string report;
    };
    const Case cases[] = {
        {"one closing too many",
         {{"", "size", "=", "1", "))", "or"}, {"", "size", "=", "2", "", ""}},
         "Invalid query in 'Explorer' in row 1: Too many closing parentheses."},
        {"an unknown comparison",
         {{"", "size", "=>", "1", "", "and"}, {"", "size", "===", "2", "", ""}},
         "Invalid query in 'Explorer' in row 1: Invalid comparison operator."},
        {"a comparison with more behind it",
         {{"", "size", "Exists!", "1", "", ""}},
         "Invalid query in 'Explorer' in row 1: Invalid comparison operator."},
        {"no attribute",
         {{"", "size", "=", "1", "", "and"}, {"", "", "=", "2", "", ""}},
         "Invalid query in 'Explorer' in row 2: Attribute name is missing."},
        {"no junction",
         {{"", "size", "=", "1", "", "but"}, {"", "size", "=", "2", "", ""}},
         "Invalid query in 'Explorer' in row 1: Invalid logical operator."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        console.output.clear();
        Table table(nullptr, List::copyMode);
        fill(table, c.rows);
        QueryVisitor visitor(table, *frame);
        EXPECT_FALSE(visitor.usable());
        Lines lines = consoleLines();
        ASSERT_EQ(lines.size(), 1u) << console.output;
        EXPECT_NE(lines[0].find(c.report), std::string::npos) << lines[0];
    }
}

TEST_F(QueryVisitorTest, ExtraClosingParenthesesOnTheLastRowAreIgnored) {
    Table table(nullptr, List::copyMode);
    fill(table, {{"(", "size", "=", "1", "", "or"}, {"", "size", "=", "2", ")))", ""}});
    QueryVisitor visitor(table, *frame);
    EXPECT_TRUE(visitor.usable());
    EXPECT_EQ(selected(visitor, places), (Names{"P1", "P2", "P3"}));
    EXPECT_EQ(consoleLines(), Lines{});
}

TEST_F(QueryVisitorTest, AnEmptyTableIsNotWalked) {
    Table table(nullptr, List::copyMode);
    QueryVisitor visitor(table, *frame);
    EXPECT_FALSE(visitor.usable());
    EXPECT_EQ(consoleLines(), Lines{});
}

TEST_F(QueryVisitorTest, AnInvalidExpressionWritesOneConsoleLinePerObjectAndSelectsNone) {
    Table table(nullptr, List::copyMode);
    fill(table, {{"", "Name", "Expr", "(", "", ""}});
    QueryVisitor visitor(table, *frame);
    EXPECT_TRUE(visitor.usable());
    EXPECT_EQ(selected(visitor, places), Names{});
    Lines lines = consoleLines();
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& line : lines)
        EXPECT_NE(line.find("Error in regular expression."), std::string::npos) << line;
}

TEST_F(QueryVisitorTest, AnObjectValueIsAPathFromTheExplorer) {
    NwObjRequest partner("partner");
    ASSERT_TRUE(partner.object(places[2]).assign(*places[0]));
    Table table(nullptr, List::copyMode);
    fill(table, {{"", "partner", "=", "P3", "", ""}});
    QueryVisitor visitor(table, *frame);
    EXPECT_EQ(selected(visitor, places), Names{"P1"});
}

} // namespace

namespace {

// Each group level costs a stack frame in building, evaluating and deleting: a cell or a long
// table with openings beyond the deepest nesting is reported, not parsed into a crash.
TEST_F(QueryVisitorTest, GroupsNestedTooDeeplyAreReportedAndNotWalked) {
    const std::string deepest(QueryVisitor::deepestNesting, '(');
    const std::string deeper(200000, '(');
    struct Case {
        const char* what;
        std::vector<QueryRow> rows;
        bool usable;
        std::int32_t reportedRow;
    };
    const Case cases[] = {
        {"one cell at the deepest nesting", {{deepest.c_str(), "size", "=", "1", "", ""}}, true, 0},
        {"one cell far beyond it", {{deeper.c_str(), "size", "=", "1", "", ""}}, false, 1},
        {"a long table opening a group on each row",
         std::vector<QueryRow>(60000, QueryRow{"(", "size", "=", "1", "", "or"}), false,
         QueryVisitor::deepestNesting + 1},
        {"a long table without groups",
         std::vector<QueryRow>(60000, QueryRow{"", "size", "=", "1", "", "or"}), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        console.output.clear();
        Table table(nullptr, List::copyMode);
        fill(table, c.rows);
        QueryVisitor visitor(table, *frame);
        EXPECT_EQ(visitor.usable(), c.usable);
        if (c.usable) {
            EXPECT_EQ(selected(visitor, places), Names{"P1"});
            EXPECT_EQ(consoleLines(), Lines{});
            continue;
        }
        Lines lines = consoleLines();
        ASSERT_EQ(lines.size(), 1u) << console.output;
        const std::string report = "Invalid query in 'Explorer' in row " +
                                   std::to_string(c.reportedRow) +
                                   ": Parentheses nested too deeply.";
        EXPECT_NE(lines[0].find(report), std::string::npos) << lines[0];
    }
}

} // namespace
