// The statistics report on a model that ran: a source feeds a place "P1" working 30 s on each
// part, then a buffer and a drain; a second source feeds a drain of its own. The page shows the
// tables of each object's kind with one row per object, cells formatted by their column, a
// frame's statistics objects under the frame's labels, and the built-in writes the page to a
// file.
#include "KorvantCore/reports/StatisticsReport.h"

#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/reports/StatTableLayouts.h"
#include "KorvantCore/reports/StatTableWriter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/transport/RepairServiceModel.h"
#include "tests/support/FileText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace statistics_report_test {

using namespace StatTableLayouts;

// The table of that element id: its DIV up to its end; empty when the page has none.
std::string tableOf(const std::string& page, const std::string& id) {
    // The quotes on both sides make the id match as a whole, so "D_D0" does not find "D_DD0". The
    // result starts at the id attribute, not at the DIV's own tag. Without an end mark the length
    // exceeds the page and substr stops at the page's end.
    const std::size_t start = page.find("id=\"" + id + "\">");
    if (start == std::string::npos)
        return {};
    const std::size_t end = page.find("<!-- table -->", start);
    return page.substr(start, end - start);
}

// Labels in page order, repeated ones kept. Only rows that open exactly like this count: header
// rows are left out, and so is a drain's name in its detail table, whose cell carries a rowspan
// before the closing bracket.
std::vector<std::string> rowLabels(const std::string& table) {
    std::vector<std::string> labels;
    const std::string opening = "<TR><TD class=RIdx>";
    for (std::size_t at = table.find(opening); at != std::string::npos;
         at = table.find(opening, at + 1)) {
        const std::size_t start = at + opening.size();
        labels.push_back(table.substr(start, table.find("</TD>", start) - start));
    }
    return labels;
}

// The value cells of the first row of that label, each with its class.
std::vector<std::string> rowCells(const std::string& table, const std::string& label) {
    // The label is compared up to its "</TD>", so "P1" does not match "P1 (Model)". It must be
    // given as it stands in the page, that is, already escaped.
    const std::size_t at = table.find("<TR><TD class=RIdx>" + label + "</TD>");
    if (at == std::string::npos)
        return {};
    const std::size_t end = table.find("</TD></TR>\n", at);
    // The row is cut before its last "</TD></TR>", so the last cell needs no end of its own to be
    // found.
    std::string row = table.substr(at, end - at);
    std::vector<std::string> cells;
    const std::string opening = "</TD><TD class=";
    // A cell's text runs from behind its opening to the next opening, and so begins with the
    // class. In "<TR><TD class=RIdx>P1</TD><TD class=NumP>50.00%" the opening of 15 characters
    // stands at 21; if the next one is at 47, the cell has 47 - 21 - 15 = 11 characters:
    // "NumP>50.00%".
    for (std::size_t cell = row.find(opening); cell != std::string::npos;) {
        const std::size_t next = row.find(opening, cell + 1);
        cells.push_back(row.substr(cell + opening.size(), next == std::string::npos
                                                              ? std::string::npos
                                                              : next - cell - opening.size()));
        cell = next;
    }
    return cells;
}

class StatisticsReportTest : public ModelTest {
protected:
    // The base's SetUp has to come first, because the frame and the part that the objects below
    // use belong to it. Tests run the model themselves, so attributes can still be added before
    // the run.
    void SetUp() override {
        ModelTest::SetUp();
        source = add<NwSource>("Source");
        p1 = add<Place>("P1");
        buffer = add<Buffer>("Buffer");
        drain = add<Drain>("Drain");
        connect(source, p1);
        connect(p1, buffer);
        connect(buffer, drain);
        source->path().assignObject(part);
        source->setNumber(-1);
        // The cast is unchecked and relies on a place having a single carrier. The 30 s are what
        // the 50.00% expected of P1 in several tests rest on.
        static_cast<SingleCarrier&>(*p1->getCarrier()).procTime().setConstant(30);
        // The second line is independent of P1 and gives the tests a second drain, with a count of
        // its own.
        auto* clock = add<NwSource>("Clock");
        sink = add<Drain>("Sink");
        connect(clock, sink);
        clock->path().assignObject(part);
        clock->setNumber(-1);
    }

    // Each call makes a new report, so pages don't share objects. Taking the vector by value lets
    // a test pass a braced list.
    std::string pageOf(std::vector<NwObj*> objects) {
        StatisticsReport report;
        report.addObjects(objects);
        return report.generate();
    }
    // A user-defined attribute of the object holding the value.
    static void setAttribute(NwIcon& object, const char* name, std::uint32_t type,
                             const TransientObject& value) {
        // A failed assertion in here leaves only this helper; the test goes on with the failure
        // recorded.
        std::unique_ptr<FreeAttr> record = object.newAttribute(name, type);
        ASSERT_TRUE(record);
        // The object takes over the record. It is inserted at the end, which is why the value is
        // then set on the last attribute, at count - 1, and not through the moved pointer.
        object.insertAttribute(std::move(record), -1);
        ASSERT_TRUE(
            object.userAttributes().at(object.userAttributes().count() - 1).setValue(value));
    }
    // The frame's "StatisticsObject" table naming the objects by their paths, with labels.
    void nameStatisticsObjects(std::vector<std::pair<NwObj*, const char*>> objects) {
        std::unique_ptr<FreeAttr> record =
            frame->newAttribute("StatisticsObject", FreeAttr::typeTable);
        ASSERT_TRUE(record);
        frame->insertAttribute(std::move(record), -1);
        TransientObject value;
        // The cells are written straight into the list that getValue hands out and never set back.
        // That works only because it is the attribute's own table and not a copy.
        frame->userAttributes().at(frame->userAttributes().count() - 1).getValue(value, frame);
        List* table = value.getList();
        ASSERT_TRUE(table);
        std::int32_t row = 1;
        // Column 1 holds the path and column 0 the label, with rows from 1; the row is advanced
        // only after both cells are written. {p1, ""} and {buffer, "Store"} fill row 1 with
        // ".Model.P1" and an empty label, and row 2 with the buffer's path and "Store".
        for (auto [object, label] : objects) {
            TransientObject path;
            path.setString(object->getPath().value_or("").c_str());
            table->setCell(1, row, path, false);
            TransientObject text;
            text.setString(label);
            table->setCell(0, row++, text, false);
        }
    }

    // Set anew for each test by SetUp. A test that deletes one of the objects clears its pointer.
    NwSource* source = nullptr;
    Place* p1 = nullptr;
    Buffer* buffer = nullptr;
    Drain* drain = nullptr;
    Drain* sink = nullptr;
};

// Each case lists tables in which the object must have exactly one row and others in which it must
// have none. A table missing from the page passes as "none", since tableOf then gives an empty
// text without labels.
TEST_F(StatisticsReportTest, EachObjectHasRowsInTheTablesOfItsKind) {
    run(3600);
    const std::string page = pageOf({p1, buffer, drain, source});
    struct Case {
        const char* label;
        std::vector<const char*> withRow;
        std::vector<const char*> without;
    };
    // Shared by the place, the buffer and the source; the drain is checked only for the first of
    // them, next to its own two tables.
    const std::vector<const char*> stationTables = {
        "R_V0", "R_M0", "R_A0", "R_R0", "R_W0", "R_B0", "R_Pw0", "R_Stp0", "R_S0", "R_P0", "R_L0"};
    const Case cases[] = {
        {"P1", stationTables, {"D_C0", "D_A0", "MR_M0", "T_T0", "C_V0", "F_V0", "B_W0"}},
        {"Buffer", stationTables, {"D_C0", "D_A0", "P_I0"}},
        {"Drain", {"R_V0", "D_C0", "D_A0"}, {"MR_M0", "P_K0", "E_C0"}},
        {"Source", stationTables, {"D_C0", "D_A0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (const char* id : c.withRow) {
            const std::vector<std::string> labels = rowLabels(tableOf(page, id));
            EXPECT_EQ(std::count(labels.begin(), labels.end(), c.label), 1) << id;
        }
        for (const char* id : c.without) {
            const std::vector<std::string> labels = rowLabels(tableOf(page, id));
            EXPECT_EQ(std::count(labels.begin(), labels.end(), c.label), 0) << id;
        }
    }
    EXPECT_NE(page.find("<DIV id=\"View_Res_Stat\">"), std::string::npos);
    EXPECT_NE(page.find("<DIV id=\"View_Res_Drain\">"), std::string::npos);
    // The id is left open at its end, so a view whose name merely begins with "View_Prod" would be
    // found too.
    EXPECT_EQ(page.find("<DIV id=\"View_Prod"), std::string::npos) << "no unit was given";
    EXPECT_EQ(page.find("id=\"T_T0\""), std::string::npos) << "written only with rows";
    EXPECT_NE(page.find("<OPTION value=\"#View_Res_Stat\" selected"), std::string::npos);
    // This text stands in the page when there is nothing to choose from, as the tests of an empty
    // report and of a frame without statistics objects show.
    EXPECT_EQ(page.find(loadResourceStringUtf8(8196)), std::string::npos);
}

TEST_F(StatisticsReportTest, CellsShowPortionsTimesAndTheBarOfTheStates) {
    run(3600);
    const std::string page = pageOf({p1});
    const std::vector<std::string> working = rowCells(tableOf(page, "R_A0"), "P1");
    ASSERT_EQ(working.size(), 5u);
    EXPECT_EQ(working[0], "NumP>50.00%") << "59 parts of 30 s and one at work in an hour";
    // Only the class is fixed here; the value is left open.
    EXPECT_EQ(working[1].substr(0, 5), "NumP>");
    const std::vector<std::string> states = rowCells(tableOf(page, "R_V0"), "P1");
    // Nine values and, as the last cell, the bar that draws them.
    ASSERT_EQ(states.size(), 10u);
    EXPECT_EQ(states[0], "NumP>50.00%");
    const std::string& bar = states[9];
    EXPECT_EQ(bar.rfind("NumPFett><DIV class=\"portionsbar resources\"", 0), 0u) << bar;
    // The working portion of 50.00% becomes a segment 50px wide.
    EXPECT_NE(bar.find("<SPAN class=\"portion resources working\" style=\"width:50px;"
                       "background-color:#00F500;height:8px;font-size:2px\"></SPAN>"),
              std::string::npos)
        << bar;
    EXPECT_NE(bar.find("</DIV>\n<!-- bargraphics -->"), std::string::npos);
}

TEST_F(StatisticsReportTest, ACellIsFormattedByItsColumnAndAStatisticNotAnsweredIsADash) {
    // User-defined attributes named like statistics supply known values here: P1 gets a length and
    // an overlong text, the frame a portion that is no number. They are set before the run and
    // read after it.
    TransientObject distance;
    distance.setNumber(TransientObject::kindLength, 1500);
    setAttribute(*p1, "StatTraveledDistance", FreeAttr::typeLength, distance);
    TransientObject longText;
    longText.setString(std::string(100, 'x').c_str());
    setAttribute(*p1, "StatMediationtime", FreeAttr::typeString, longText);
    TransientObject notANumber;
    notANumber.setString("half");
    setAttribute(*frame, "StatWorkingPortion", FreeAttr::typeString, notANumber);
    run(600);
    StatCellRow cells;
    StatisticsReport::readCells(*p1, cells, nullptr);
    struct Case {
        int id;
        std::string text;
    };
    const Case cases[] = {
        {2, "50.00%"},    {211, PredestSettings::formatLength(1500)}, {160, std::string(79, 'x')},
        {145, "-&nbsp;"}, // a battery's: a place has none
        {153, "-&nbsp;"}, // a broker's
    };
    for (const Case& c : cases)
        EXPECT_EQ(cells[c.id], c.text) << c.id;
    EXPECT_NE(std::string(cells[211]).find(' '), std::string::npos) << "a number and its unit";
    // The same row is filled again on purpose. Cell 2 still holds P1's 50.00%, so the dash below
    // also shows that reading an object overwrites what an earlier one left.
    StatisticsReport::readCells(*frame, cells, nullptr);
    EXPECT_STREQ(cells[2], "-&nbsp;") << "a portion that is no number";
    EXPECT_STREQ(cells[57], "-&nbsp;") << "a frame counts no entries";
}

TEST_F(StatisticsReportTest, ObjectsDeletedSinceTheyWereAddedDropOut) {
    run(600);
    StatisticsReport report;
    std::vector<NwObj*> objects = {p1, buffer};
    report.addObjects(objects);
    // The deletion falls between adding and generating, so the report must notice by itself that
    // one of its objects is gone.
    buffer->deleteObject();
    buffer = nullptr;
    const std::string page = report.generate();
    // Counted after generate, when the deleted object has dropped out: of the two added, P1
    // remains, and its row is the only one in the table.
    EXPECT_EQ(report.objectCount(), 1u);
    EXPECT_EQ(report.labels(), std::vector<std::string>{"P1"});
    EXPECT_EQ(rowLabels(tableOf(page, "R_V0")), std::vector<std::string>{"P1"});
}

TEST_F(StatisticsReportTest, EveryDrainHasTablesOfItsPartTypesAfterTheTypesOfAll) {
    run(3600);
    // P1 stands between the drains, yet the tables further down are numbered 0 and 1: the index
    // counts drains, not the objects given.
    const std::string page = pageOf({drain, p1, sink});
    const std::string types = tableOf(page, "D_A0");
    EXPECT_EQ(rowLabels(types), (std::vector<std::string>{"Drain", "Sink"}));
    EXPECT_NE(types.find("<TD class=CIdx title=\"typeStatistics\">Part</TD></TR>\n"),
              std::string::npos)
        << types;
    const std::vector<std::string> drainCounts = rowCells(types, "Drain");
    ASSERT_EQ(drainCounts.size(), 2u) << "all types, then the one part type";
    // The prefixes "NumP>" and "NumPFett>" have 5 and 9 characters. What follows is the count, and
    // since the drain received one part type only, its count equals that of all types.
    EXPECT_EQ(drainCounts[0].substr(5), drainCounts[1].substr(9)) << "one type holds all";
    EXPECT_EQ(drainCounts[1].rfind("NumPFett>", 0), 0u);
    EXPECT_GT(std::stoi(drainCounts[0].substr(5)), 50);
    EXPECT_EQ(rowLabels(tableOf(page, "D_C0")), (std::vector<std::string>{"Drain", "Sink"}));
    const std::size_t first = page.find("id=\"D_D0\"");
    const std::size_t firstTimes = page.find("id=\"D_DD0\"");
    const std::size_t second = page.find("id=\"D_D1\"");
    const std::size_t secondTimes = page.find("id=\"D_DD1\"");
    // Checking the last position is enough. A missing earlier table gives npos, the largest value,
    // and then the chain of comparisons below fails.
    ASSERT_NE(secondTimes, std::string::npos);
    // Both tables of one drain come before those of the next, instead of first one kind for all
    // drains and then the other.
    EXPECT_TRUE(first < firstTimes && firstTimes < second && second < secondTimes);
    const std::string detail = tableOf(page, "D_D0");
    EXPECT_NE(detail.find("<TR><TD class=RIdx rowspan=2>Drain</TD><TD class=CIdx colspan=7>"),
              std::string::npos)
        << detail;
    EXPECT_NE(detail.find("</TR>\n<TD class=CIdx title=\"typeStatistics\">"), std::string::npos)
        << "the second header row opens no row";
    // The drain's name is in the header, so the rows carry the part types.
    EXPECT_EQ(rowLabels(detail), std::vector<std::string>{"Part"});
    EXPECT_EQ(rowCells(detail, "Part").size(), 21u);
    EXPECT_EQ(rowCells(tableOf(page, "D_DD1"), "Part").size(), 11u);
}

TEST_F(StatisticsReportTest, AFrameContributesItsStatisticsObjectsUnderItsLabels) {
    run(600);
    // Without its table the frame contributes nothing, not even a row of its own, and the page is
    // that of an empty report.
    const std::string without = pageOf({frame});
    EXPECT_EQ(without.find("<DIV id=\"View_Res\">"), std::string::npos);
    EXPECT_NE(without.find(loadResourceStringUtf8(8196)), std::string::npos);
    nameStatisticsObjects({{p1, ""}, {buffer, "Store"}});
    StatisticsReport report;
    std::vector<NwObj*> objects = {frame};
    report.addObjects(objects);
    // The empty label of P1 is replaced by the object's name, while "Store" stands for the buffer.
    // Both get the frame's name in brackets.
    EXPECT_EQ(report.labels(), (std::vector<std::string>{"P1 (Model)", "Store (Model)"}));
    EXPECT_EQ(rowLabels(tableOf(report.generate(), "R_V0")), report.labels());
}

TEST_F(StatisticsReportTest, AReportWithoutObjectsShowsTheFormAndNoView) {
    const std::string page = pageOf({});
    EXPECT_EQ(page.rfind("<HTML>\n<HEAD>\n", 0), 0u);
    EXPECT_NE(page.find("<TITLE>StatisticsReport</TITLE>"), std::string::npos);
    // The closing tag right behind the text shows that no view follows it in the selection.
    EXPECT_NE(page.find(std::string(loadResourceStringUtf8(8196)) + "</SELECT>"),
              std::string::npos);
    EXPECT_NE(page.find("<TR><TH align=left>" + std::string(loadResourceStringUtf8(9339)) +
                        "</TH> <td bgcolor=EBF0F5 align=right></TD></TR>\n"),
              std::string::npos)
        << "no simulation time";
    // Left open after the prefix, so that no view of whatever name gets through.
    EXPECT_EQ(page.find("<DIV id=\"View_"), std::string::npos);
    EXPECT_TRUE(page.ends_with("\n</BODY>\n</HTML>"));
}

TEST_F(StatisticsReportTest, TheBuiltInWritesThePageToTheFile) {
    run(600);
    const std::string file = (files / "report.html").string();
    const std::vector<std::string> lines =
        runText("var t: table[object]\nt.create\nt[1, 1] := .Model.P1\nt[1, 2] := .Model.Drain\n"
                "showStatisticsReport(t, \"" +
                file + "\")\n");
    // The script prints nothing when it succeeds; an error would appear as a line.
    EXPECT_EQ(lines, std::vector<std::string>{});
    const std::string text = fileText(file);
    // The three bytes of the UTF-8 mark come first, and the page's single line feeds have become
    // CR LF.
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF<HTML>\r\n<HEAD>\r\n", 0), 0u) << "UTF-8 with its mark";
    // The generated page ends at "</HTML>" without a line end; the file gets one after it.
    EXPECT_TRUE(text.ends_with("</BODY>\r\n</HTML>\r\n"));
    EXPECT_NE(text.find("<TR><TD class=RIdx>P1</TD>"), std::string::npos);
    EXPECT_NE(text.find("id=\"D_D0\""), std::string::npos);
    EXPECT_EQ(StatisticsReport::current(), nullptr) << "the built-in's report is its own";
}

TEST_F(StatisticsReportTest, TheBuiltInReportsItsArgumentErrorsAndAFailedWrite) {
    // A valid beginning of a script, so that in the cases using it only the second argument can be
    // at fault.
    const std::string objects = "var t: table[object]\nt.create\nt[1, 1] := .Model.P1\n";
    struct Case {
        std::string source;
        std::string error;
    };
    const Case cases[] = {
        {"showStatisticsReport(3)\n",
         "Incompatible types in showStatisticsReport, argument 1: list expected."},
        {objects + "showStatisticsReport(t, 2)\n",
         "Incompatible types in showStatisticsReport, argument 2: string expected."},
        {objects + "showStatisticsReport(t, \"" + (files / "none" / "r.html").string() + "\")\n",
         "Error in showStatisticsReport: No such file or directory"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = runText(c.source);
        // Asserted before back() is used, which needs at least one line.
        ASSERT_FALSE(lines.empty()) << c.source;
        EXPECT_EQ(lines.back(), "error: " + c.error) << c.source;
    }
}

TEST_F(StatisticsReportTest, AWriterWritesItsHeaderBeforeItsFirstRowAndEndsOnClose) {
    StatTableWriter writer(0, 0);
    // The state counts rows, not text: the opening DIV is written before the first row without the
    // writer leaving "empty".
    EXPECT_EQ(writer.state(), StatTableWriter::empty);
    // The second member picks the bold class NumPFett; without it the cell is a plain NumP.
    const StatCell cells[] = {{"1<2"}, {"-&nbsp;", true}};
    writer.addRow("a&b", cells);
    writer.close();
    EXPECT_EQ(writer.state(), StatTableWriter::rowsWritten);
    const std::string& text = writer.text();
    EXPECT_EQ(text.rfind("\n<DIV style=\"page-break-before:auto\" id=\"R_V0\">\n<H5>", 0), 0u);
    EXPECT_NE(text.find("<TD class=CIdx title=\"StatWorkingPortion\">"), std::string::npos);
    // The label and the first value are escaped, "a&b" to "a&amp;b" and "1<2" to "1&lt;2", but the
    // dash passes through unchanged, as its "&nbsp;" is already markup.
    EXPECT_NE(text.find("</TD></TR>\n<TR><TD class=RIdx>a&amp;b</TD><TD class=NumP>1&lt;2"
                        "</TD><TD class=NumPFett>-&nbsp;</TD></TR>\n"),
              std::string::npos)
        << text;
    EXPECT_TRUE(text.ends_with("</TABLE><BR><BR>\n</DIV>\n<!-- table -->"));
}

TEST_F(StatisticsReportTest, TheSameObjectGivenTwiceHasTwoRows) {
    run(600);
    // The report does not merge repeated objects; each mention gets its row, in the order given.
    EXPECT_EQ(rowLabels(tableOf(pageOf({p1, p1}), "R_A0")), (std::vector<std::string>{"P1", "P1"}));
}

// Tooltips name the statistics as the model's member names go; a per-drain table's id carries
// the drain's index.
TEST_F(StatisticsReportTest, HeaderTooltipsFollowTheLanguageOfMemberNames) {
    // A case names the kind of table, the language of the member names and one tooltip its header
    // must hold. Where a column adds two statistics, its tooltip joins both names with "+".
    struct Case {
        int kind;
        std::int32_t language;
        const char* title;
    };
    const Case cases[] = {
        {R_M, memberEnglish, "title=\"StatRelativeOccupationIR\""},
        {R_M, memberGerman, "title=\"StatRelativeBelegungUB\""},
        {F_D, memberGerman, "title=\"StatWegstrecke\""},
        {F_V, memberEnglish, "title=\"statTspUnplannedPortion\""},
        {I_I, memberEnglish, "title=\"StatWaitingSetupExpPortion+StatWaitingResPortion\""},
        {I_I, memberGerman, "title=\"StatWarteRüstExpAnteil+StatWarteResAnteil\""},
        {E_C, memberGerman, "title=\"StatExporterEinsatzbereitAnteil\""},
    };
    // The language is a global that other tests read too. The loop uses only EXPECT, which doesn't
    // leave the test, so the restoring line is reached even after a failure.
    const std::int32_t before = modelLanguage;
    for (const Case& c : cases) {
        modelLanguage = c.language;
        // The writer is made after the language is set. It needs no row: writeHeader puts the
        // header out directly.
        StatTableWriter writer(c.kind, 0);
        writer.writeHeader();
        EXPECT_NE(writer.text().find(c.title), std::string::npos) << c.title;
    }
    modelLanguage = before;
    StatTableWriter fourth(D_D, 3);
    // Neither a header nor a row was written, so the id is there from construction on.
    EXPECT_NE(fourth.text().find("id=\"D_D3\""), std::string::npos);
}

// The repair-service model's objects: the transporter's tables under its class path and number,
// the broker's with a row per service, the exporter node's and the failing machine's importer's.
class StatisticsReportServicesTest : public RepairServiceModelTest {
protected:
    // Needs a model that has run, since vehicle() gives the transporter only then; the tests check
    // it before calling this. The objects cover four kinds: a transporter, a broker, an exporter
    // and a machine with an importer.
    std::string page() {
        StatisticsReport report;
        std::vector<NwObj*> objects = {vehicle(), broker, fitter, machine};
        report.addObjects(objects);
        return report.generate();
    }
};

TEST_F(StatisticsReportServicesTest, TransportersBrokersExportersAndImportersHaveTheirTables) {
    run(100);
    ASSERT_TRUE(vehicle());
    const std::string text = page();
    // A transporter is labelled by its class's path and its own number, not by its name: a path X
    // and the number 1 give "X:1".
    const std::string vehicleLabel =
        transporter->getPath().value_or("") + ":" + std::to_string(vehicle()->number());
    struct Case {
        std::string label;
        std::vector<const char*> withRow;
        std::vector<const char*> without;
    };
    const Case cases[] = {
        {vehicleLabel, {"F_V0", "F_R0", "F_P0", "F_S0", "F_D0", "F_B0"}, {"B_W0", "E_C0", "I_I0"}},
        {"Broker", {"B_W0"}, {"F_V0", "E_C0", "R_V0"}},
        {"Fitter", {"E_C0", "E_S0"}, {"B_W0", "F_V0"}},
        {"M1", {"R_V0", "I_I0", "I_E0", "I_R0", "I_BE0"}, {"E_C0", "B_W0", "F_V0"}},
    };
    // As with the stations, "none" also covers a table that the page doesn't have.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (const char* id : c.withRow) {
            const std::vector<std::string> labels = rowLabels(tableOf(text, id));
            EXPECT_EQ(std::count(labels.begin(), labels.end(), c.label), 1) << id;
        }
        for (const char* id : c.without) {
            const std::vector<std::string> labels = rowLabels(tableOf(text, id));
            EXPECT_EQ(std::count(labels.begin(), labels.end(), c.label), 0) << id;
        }
    }
    for (const char* view : {"View_Fahr_Einsatz", "View_Fahr_Batterie", "View_Dienst_Exp",
                             "View_Dienst_Imp", "View_Dienst_Brok"})
        EXPECT_NE(text.find(std::string("<DIV id=\"") + view + "\">"), std::string::npos) << view;
    EXPECT_EQ(text.find("id=\"W_D0\""), std::string::npos) << "no worker exporter";
}

// The importer's total delay adds the waiting for resources to that for set-up resources: a
// part for "M2" comes at 12 s, while "M1", failed at 10 s, holds the fitter until 20 s, and M2's
// processing importer asks for that fitter: M2 waits 8 s of the 100.
TEST_F(StatisticsReportServicesTest, AnImportersTotalDelayAddsItsWaitingPortions) {
    // The idle machine, M2, gets a line of its own: a source before it and a drain behind it.
    auto* parts = add<NwSource>("Parts");
    auto* out = add<Drain>("Out");
    connect(parts, idle);
    connect(idle, out);
    parts->path().assignObject(part);
    parts->start().setConstant(12);
    // An interval far beyond the 100 s of the run, so that the part at 12 s is the only one and M2
    // waits just once.
    parts->interval().setConstant(1000);
    // Work starts when the fitter is free at 20 s and ends at 25 s, well within the run, so it
    // doesn't touch the waiting time.
    static_cast<SingleCarrier&>(*idle->getCarrier()).procTime().setConstant(5);
    idle->setImporterSwitch(Node::importerActive, true);
    ImpPlace& importer = *idle->importers()->processingImporter();
    // One alternative asking for one unit of "Repair", the service that the fitter offers, so M2
    // can't go to work without it.
    ServiceAlternative need;
    need.addService("Repair", 1);
    importer.setServiceSets({need}, true);
    importer.setBrokerPath("Broker", true);
    run(100);
    StatisticsReport report;
    std::vector<NwObj*> objects = {idle};
    report.addObjects(objects);
    const std::vector<std::string> row = rowCells(tableOf(report.generate(), "I_I0"), "M2");
    ASSERT_EQ(row.size(), 4u);
    // From 12 s to 20 s is 8 s, and 8 of 100 are 8.00%.
    EXPECT_EQ(row[0], "NumP>8.00%");
    StatCellRow cells;
    StatisticsReport::readCells(*idle, cells, nullptr);
    // The parts of the total are shown next to it and must agree with the cells read directly from
    // the object, the first of them in bold.
    EXPECT_EQ(row[1], std::string("NumPFett>") + cells[86]);
    EXPECT_EQ(row[3], std::string("NumP>") + cells[78]);
}

// The fitter repaired the machine 10 s of the 100; the vehicle's distance is its member's; the
// broker's one service has a row in both service tables with the service's six figures each.
TEST_F(StatisticsReportServicesTest, TheirCellsHoldTheirStatistics) {
    run(100);
    ASSERT_TRUE(vehicle());
    const std::string text = page();
    const std::vector<std::string> times = rowCells(tableOf(text, "E_S0"), "Fitter");
    ASSERT_EQ(times.size(), 8u);
    // M1 failed at 10 s and was repaired until 20 s: 10 of 100 s. The ">" before the value
    // matters, because "10.00%" also ends with "0.00%" and would pass the check of the working
    // portion.
    EXPECT_TRUE(times[2].ends_with(">10.00%")) << times[2] << " repairing";
    EXPECT_TRUE(times[0].ends_with(">0.00%")) << times[0] << " working";
    const std::string vehicleLabel =
        transporter->getPath().value_or("") + ":" + std::to_string(vehicle()->number());
    const std::vector<std::string> distance = rowCells(tableOf(text, "F_D0"), vehicleLabel);
    ASSERT_FALSE(distance.empty());
    // The distance is asked of the vehicle through its member, and the cell must be that number
    // formatted as a length. It has to be above 0, or a vehicle that never moved would pass.
    const double metres = Request("StatTraveledDistance").call(*vehicle()).numericValue();
    EXPECT_GT(metres, 0);
    EXPECT_TRUE(distance[0].ends_with(">" + PredestSettings::formatLength(metres))) << distance[0];
    // In both tables the rows are labelled by the service and not by the broker.
    for (const char* id : {"B_SM0", "B_SW0"}) {
        SCOPED_TRACE(id);
        const std::string services = tableOf(text, id);
        EXPECT_EQ(rowLabels(services), std::vector<std::string>{"Repair"});
        EXPECT_EQ(rowCells(services, "Repair").size(), 6u);
    }
    const std::vector<std::string> importer = rowCells(tableOf(text, "I_I0"), "M1");
    ASSERT_EQ(importer.size(), 4u);
    EXPECT_EQ(importer[0], "NumP>0.00%") << "the fitter was free when the machine failed";
}

} // namespace statistics_report_test
