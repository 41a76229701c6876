// A table printed as a table: column groups side by side on consecutive pages, blocks of rows
// as the page height allows, the list's print switches deciding numbers and widths.
#include "KorvantCore/lists/ListPrintout.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/startup/DocumentationPrinter.h"
#include "tests/KorvantCore/lists/PlanTableTest.h"
#include "tests/KorvantCore/startup/RecordingPrintSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

class ListPrintoutTest : public PlanTableTest {
protected:
    void SetUp() override {
        PlanTableTest::SetUp();
        for (const char* member :
             {"PrintRowNumber", "PrintColumnNumber", "PrintDataType", "GenerateColumnWidth",
              "RepeatRowIndex", "RepeatColumnIndex", "PrintInternalLists"}) {
            ASSERT_EQ(Call(member).assignFlag(table, false), 0u) << member;
        }
    }
    void switchOn(const char* member) { ASSERT_EQ(Call(member).assignFlag(table, true), 0u); }
    // Prints the table alone on a page of 400 × 300 pixels at 72 dots per inch: 330 pixels
    // between the margins, lines of 10 pixels and a gap of 2.
    void printTable() {
        placed.clear();
        pagesStarted = 0;
        ASSERT_EQ(printer.beginPrintJob(
                      std::make_unique<RecordingPrintSurface>(400, 300, 72, placed, pagesStarted)),
                  1);
        ListPrintout(printer).print(table);
        printer.endPrintJob();
    }
    // The texts of each page, in the order drawn, footers included.
    std::map<int, std::vector<std::string>> pages() const {
        std::map<int, std::vector<std::string>> found;
        for (const auto& item : placed) {
            found[item.page].push_back(BaseDLL::toUtf8String(item.text));
        }
        return found;
    }
    static bool holds(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    DocumentationPrinter printer;
    std::vector<RecordingPrintSurface::Placed> placed;
    int pagesStarted = 0;
};

TEST_F(ListPrintoutTest, AWideTablePrintsItsColumnGroupsOnConsecutivePagesNumberedByGroup) {
    switchOn("PrintRowNumber");
    switchOn("PrintColumnNumber");
    // Ten characters are 58 pixels: after the row numbers' 29 five columns fit, the sixth not.
    for (std::int32_t column = 1; column <= 6; ++column) {
        table.format()->setColumnWidth(column, 10);
        for (std::int32_t row = 1; row <= 2; ++row) {
            put(column, row, column * 10 + row);
        }
    }
    printTable();
    const auto found = pages();
    ASSERT_EQ(found.size(), 2u);
    const std::vector<std::string>& first = found.at(1);
    const std::vector<std::string>& second = found.at(2);
    EXPECT_EQ(first.back(), "-1.1-");
    EXPECT_EQ(second.back(), "-1.2-");
    for (std::int32_t column = 1; column <= 5; ++column) {
        EXPECT_TRUE(holds(first, std::to_string(column * 10 + 2))) << column;
        EXPECT_FALSE(holds(second, std::to_string(column * 10 + 2))) << column;
    }
    EXPECT_TRUE(holds(second, "61"));
    EXPECT_TRUE(holds(second, "62"));
    EXPECT_FALSE(holds(first, "61"));
    // Each page has its column numbers, its row numbers and the cells at the stops.
    EXPECT_EQ(std::vector<std::string>(second.begin(), second.end() - 1),
              (std::vector<std::string>{"6", "1", "61", "2", "62"}));
}

TEST_F(ListPrintoutTest, RowsBeyondThePageFollowOnTheNextWithTheirColumnNumbersAgain) {
    switchOn("PrintRowNumber");
    switchOn("PrintColumnNumber");
    for (std::int32_t row = 1; row <= 30; ++row) {
        put(1, row, 100 + row);
    }
    printTable();
    const auto found = pages();
    ASSERT_EQ(found.size(), 2u);
    // 18 lines fit between the margins: the column numbers and 17 rows.
    EXPECT_EQ(found.at(1).front(), "1");
    EXPECT_TRUE(holds(found.at(1), "117"));
    EXPECT_FALSE(holds(found.at(1), "118"));
    EXPECT_EQ(found.at(1).back(), "-1-");
    EXPECT_EQ(found.at(2).front(), "1") << "the column numbers again";
    EXPECT_EQ(found.at(2)[1], "18");
    EXPECT_TRUE(holds(found.at(2), "130"));
    EXPECT_EQ(found.at(2).back(), "-2-");
}

TEST_F(ListPrintoutTest, ATextWiderThanItsColumnIsCutAtItsEndOrWithDisplayWidthsAtItsStart) {
    table.format()->setColumnWidth(1, 4);
    put(1, 1, 123456789);
    printTable();
    EXPECT_EQ(pages().at(1).front(), "123");
    switchOn("GenerateColumnWidth");
    printTable();
    EXPECT_EQ(pages().at(1).front(), "6789") << "one character more, the last ones kept";
}

TEST_F(ListPrintoutTest, RowNamesStandInFrontOfEveryGroupAndTheHeaderRowAboveItsRows) {
    table.format()->setFlags(table.format()->flags() | ListFormat::rowIndexFlag |
                             ListFormat::columnIndexFlag);
    switchOn("RepeatRowIndex");
    switchOn("RepeatColumnIndex");
    for (std::int32_t column = 0; column <= 6; ++column) {
        table.format()->setColumnWidth(column, 10);
    }
    for (std::int32_t column = 1; column <= 6; ++column) {
        name(column, 0, ("Col " + std::to_string(column)).c_str());
        put(column, 1, column * 10 + 1);
    }
    name(0, 1, "First");
    printTable();
    const auto found = pages();
    ASSERT_EQ(found.size(), 2u);
    // The row names' column and four columns fill the first group; the names stand again
    // before the other two.
    EXPECT_EQ(found.at(1), (std::vector<std::string>{"Col 1", "Col 2", "Col 3", "Col 4", "First",
                                                     "11", "21", "31", "41", "-1.1-"}));
    EXPECT_EQ(found.at(2),
              (std::vector<std::string>{"Col 5", "Col 6", "First", "51", "61", "-1.2-"}));
}

TEST_F(ListPrintoutTest, TheMethodPrintListPrintsThroughThePrintDialogAndAnswersWhetherItDid) {
    put(1, 1, 42);
    bool confirmed = true;
    DocumentationPrinter::setSurfaceChooser([&]() -> std::unique_ptr<PrintSurface> {
        if (!confirmed) {
            return nullptr;
        }
        return std::make_unique<RecordingPrintSurface>(400, 300, 72, placed, pagesStarted);
    });
    EXPECT_EQ(read("printList"), "true");
    EXPECT_TRUE(holds(pages()[1], "42"));
    confirmed = false;
    placed.clear();
    EXPECT_EQ(read("druckeListe"), "false");
    EXPECT_TRUE(placed.empty());
    confirmed = true;
    // A printer named by model code needs access to the computer, which no method grants here.
    EXPECT_EQ(answer(Call("printList").text("Office"), table), "error 9679");
    EXPECT_TRUE(placed.empty());
    DocumentationPrinter::setSurfaceChooser(nullptr);
}

TEST_F(ListPrintoutTest, ShowPrintDialogPrintsOnThePrinterTheDialogChooses) {
    put(1, 1, 42);
    bool confirmed = true;
    DocumentationPrinter::setSurfaceChooser([&]() -> std::unique_ptr<PrintSurface> {
        if (!confirmed) {
            return nullptr;
        }
        return std::make_unique<RecordingPrintSurface>(400, 300, 72, placed, pagesStarted);
    });
    EXPECT_EQ(read("showPrintDialog"), "true");
    EXPECT_TRUE(holds(pages()[1], "42"));
    confirmed = false;
    placed.clear();
    EXPECT_EQ(read("zeigeDruckDialog"), "false") << "cancelled";
    EXPECT_TRUE(placed.empty());
    DocumentationPrinter::setSurfaceChooser(nullptr);
}

} // namespace
