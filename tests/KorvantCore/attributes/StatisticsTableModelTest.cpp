// Statistics tables of a running model: a source makes a part every minute until 3550 s, a
// place "P1" works 30 s on each and a drain deletes it; the run ends at 3600 s, so P1 has
// worked 60 periods of 30 s, half of the time. A second source feeding a drain of its own keeps
// events coming until the end, so that the run's time reaches it.
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/attributes/StatisticCellFormat.h"
#include "KorvantCore/attributes/StatisticTableRules.h"
#include "KorvantCore/attributes/StatisticsTable.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/reports/HtmlTextBuffer.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/FileText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace statistics_table_model_test {

// The folder comes from the build as a macro. Only the working time case reads a file from it.
const std::string fixtures = KORVANT_TEST_FIXTURES;

// Builds a small line anew for each case and reads its statistics in two ways: through the member
// getHTMLCode, which answers finished text, or through appendStatisticsTable, which leaves a
// pending table whose cells can be read until finishPending writes it. The pending table and the
// switch for links are static and outlive a case, so TearDown resets both. Cases run the model
// first when they need figures; those about empty statistics leave the run out.
class StatisticsTableModelTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The frame's name shows up in row labels such as "P1 (Frame)" and in the paths that links
        // and messages carry, so the cases can count on it.
        frame->setName("Frame", 4);
        source = add<NwSource>("Source");
        p1 = add<Place>("P1");
        drain = add<Drain>("Drain");
        connect(source, p1);
        connect(p1, drain);
        source->path().assignObject(part);
        source->setNumber(-1);
        Request stop("Stop");
        // The last part comes at 3540 s and is finished at 3570 s. Without the stop another part
        // could arrive at 3600 s, when the run ends, and the count of 60 finished periods would
        // depend on the order of the last events.
        stop.number(3550, TransientObject::kindTime).assign(*source);
        // The cast is unchecked and relies on a Place having a SingleCarrier. The constant 30 s
        // gives the figures the cases expect: 60 x 30 s = 1800 s, shown as 30:00.0000, which is 50
        // percent of 3600 s.
        static_cast<SingleCarrier&>(*p1->getCarrier()).procTime().setConstant(30);
        // Neither object is kept as a member; cases that need the second drain look it up by its
        // name "Sink".
        auto* clock = add<NwSource>("Clock");
        auto* sink = add<Drain>("Sink");
        connect(clock, sink);
        clock->path().assignObject(part);
        clock->setNumber(-1);
    }
    // An object without a path gives the empty text, so the result can go straight into an
    // expected string.
    static std::string pathOf(const NwObj* object) { return object->getPath().value_or(""); }
    void TearDown() override {
        // Several cases switch links on and none switches them off again. Left on, the flag would
        // add links to the row headers that later cases compare without them.
        HtmlTextBuffer::setLinksEnabled(false);
        // A case that failed midway leaves no table naming the objects that go now.
        HtmlTextBuffer unread;
        StatisticsTable::finishPending(unread);
        ModelTest::TearDown();
    }

    // The kind of the member's answer and its text.
    struct Answer {
        std::uint8_t kind;
        std::string text;
    };
    // Calls the member as a model's method would, each argument passed as a text. Kind and text
    // are copied out, so nothing in the answer refers to the local request after the return.
    static Answer html(NwObj& object, std::initializer_list<const char*> arguments) {
        Request request("getHTMLCode");
        for (const char* argument : arguments)
            request.text(argument);
        const TransientObject& result = request.call(object);
        return {result.getKind(), textOf(result)};
    }
    // For cases that expect a text. A function that returns a value cannot use ASSERT, so a wrong
    // kind is recorded as a failure, with the error's text as its message, and that text is
    // returned.
    static std::string htmlText(NwObj& object, std::initializer_list<const char*> arguments) {
        Answer answer = html(object, arguments);
        EXPECT_EQ(answer.kind, TransientObject::kindString) << answer.text;
        return answer.text;
    }
    static std::string textOf(const TransientObject& value) {
        std::string text;
        value.printOn(text);
        return text;
    }
    // The frame's "StatisticsObject" table naming the objects by their paths.
    void nameStatisticsObjects(std::initializer_list<NwObj*> objects) {
        std::unique_ptr<FreeAttr> record =
            frame->newAttribute("StatisticsObject", FreeAttr::typeTable);
        // A failed ASSERT leaves this helper only; the calling case goes on from its next
        // statement.
        ASSERT_TRUE(record);
        frame->insertAttribute(std::move(record), -1);
        TransientObject value;
        // The attribute was inserted at the end, so it is the last one. A case that replaces the
        // table deletes at this same position.
        frame->userAttributes().at(frame->userAttributes().count() - 1).getValue(value, frame);
        List* table = value.getList();
        ASSERT_TRUE(table);
        // Cells are addressed by column, then row. Column 1 takes the paths from row 1 downwards,
        // and the order of the arguments becomes the order of the table's rows.
        std::int32_t row = 1;
        for (NwObj* object : objects) {
            TransientObject path;
            // The path is stored as text as it stands now, so an object has to have its final name
            // before it is listed here.
            path.setString(object->getPath().value_or("").c_str());
            table->setCell(1, row++, path, false);
        }
    }

    NwSource* source = nullptr;
    Place* p1 = nullptr;
    Drain* drain = nullptr;
};

TEST_F(StatisticsTableModelTest, TheWorkingTimeOfAStationIsOneFigureOfItsStatistics) {
    run(3600);
    // The whole answer is compared with a stored file, so a change to a single space or attribute
    // of the markup shows here and needs the stored file changed with it.
    EXPECT_EQ(htmlText(*p1, {"%WorkingTime"}),
              fileText(fixtures + "/statistics/working-time.html"));
}

TEST_F(StatisticsTableModelTest, TheTableHoldsTheStationsStatisticsCellByCell) {
    run(3600);
    HtmlTextBuffer html;
    StatisticsTable::Request request;
    // The call fills a table but does not write it: the cells can be read from the pending table
    // until finishPending turns it into text.
    ASSERT_TRUE(StatisticsTable::appendStatisticsTable(p1, html, {"%WorkingTime"}, request));
    StatisticsTable* table = StatisticsTable::pending();
    ASSERT_TRUE(table);
    const char* members[] = {"StatWorkingPortion", "StatWorkingCount", "StatWorkingTime",
                             "StatWorkingMu", "StatWorkingDelta"};
    std::int32_t column = 1;
    // The names stand in the order of the type's leaves, columns 1 to 5, and the object is row 1.
    // The expected values are read from the station's own members, so the case checks that both
    // agree, not particular numbers.
    for (const char* member : members) {
        SCOPED_TRACE(member);
        TransientObject cell;
        table->values().getCell(column++, 1, cell);
        Request read(member);
        EXPECT_EQ(textOf(cell), textOf(read.call(*p1)));
    }
    TransientObject header;
    // Row 0 holds the column headers. Column 3 is StatWorkingTime, which is headed "Sum".
    table->values().getCell(3, 0, header);
    EXPECT_EQ(textOf(header), "Sum");
    // Zero means that writing brought no error message. Finishing also gives the table up, so
    // nothing is pending afterwards.
    EXPECT_EQ(StatisticsTable::finishPending(html), 0u);
    EXPECT_FALSE(StatisticsTable::pending());
}

TEST_F(StatisticsTableModelTest, AFramesStatisticsObjectsAreRowsLabelledWithTheFrame) {
    // Connected to nothing, so no part ever reaches it.
    auto* p2 = add<Place>("P2");
    run(3600);
    nameStatisticsObjects({p1, p2});
    HtmlTextBuffer::setLinksEnabled(true);
    std::string text = htmlText(*frame, {"%WorkingTime"});
    // The first and the last occurrence are the same place when there is just one. That there is
    // one at all follows from the rows looked for below.
    EXPECT_EQ(text.find("<figure>"), text.rfind("<figure>")) << "one table";
    // Both rows link to the frame, not to the place they show, so one link serves both labels. The
    // bytes C2 A0 in the labels are a no-break space in UTF-8, which keeps a name and its frame on
    // one line.
    std::string link = "<a href=\"opendialog:" + pathOf(frame) + "\" target=\"_self\" title=\"" +
                       pathOf(frame) + "\">";
    // The place that never worked gathered statistics too: both rows stand.
    for (const char* label : {"P1\xC2\xA0(Frame)", "P2\xC2\xA0(Frame)"}) {
        SCOPED_TRACE(label);
        EXPECT_NE(text.find("<th class=\"statistics row index\">" + link + label + "</a></th>"),
                  std::string::npos)
            << text;
    }
}

TEST_F(StatisticsTableModelTest, ATypeNamedInEitherLanguageAndCaseSelectsItsTable) {
    run(3600);
    for (const char* name : {"%stati", "%STATES", "%Arbeitszeit"}) {
        SCOPED_TRACE(name);
        std::string text = htmlText(*p1, {name});
        // The character after the percent sign tells the German name from the two names of type 1.
        // The class is the English keyword in each case, even where the type was asked for in
        // German.
        EXPECT_NE(text.find(name[1] == 'A' ? "class=\"WorkingTime\"" : "class=\"States\""),
                  std::string::npos);
    }
}

TEST_F(StatisticsTableModelTest, AnUnknownTypeIsRefusedWithItsNameOnTheConsole) {
    run(3600);
    // Has to exist before the call, as it records what is printed during its life. The member's
    // answer is a general error; only the console names the wrong type, without its percent sign.
    ConsoleRecorder console;
    Answer answer = html(*p1, {"%Nope"});
    EXPECT_EQ(answer.kind, TransientObject::kindError);
    EXPECT_EQ(answer.text, "Invalid argument.");
    EXPECT_EQ(console.output, "HTML generation: invalid statistical type/mode name: \"Nope\"\n");
}

TEST_F(StatisticsTableModelTest, ATitleFromTheModelStandsEscapedInTheCaption) {
    run(3600);
    // An argument without the percent sign that stands before the type is taken as the title.
    std::string text = htmlText(*p1, {"<b>x</b>", "%WorkingTime"});
    EXPECT_NE(text.find("<figcaption>&lt;b&gt;x&lt;/b&gt;</figcaption>"), std::string::npos)
        << text;
    // Not just the caption but the whole text must be free of the tag, or a title could bring
    // markup of its own into the report.
    EXPECT_EQ(text.find("<b>"), std::string::npos);
}

TEST_F(StatisticsTableModelTest, AnObjectNameStandsEscapedInItsRowAndLink) {
    // Renamed before anything runs, so the path and the row's label both carry the special
    // characters.
    p1->setName("P<1>", 4);
    run(3600);
    HtmlTextBuffer::setLinksEnabled(true);
    std::string text = htmlText(*p1, {"%WorkingTime"});
    // The name is written in two ways: in the address of the link < becomes %3c, while in the
    // title attribute and in the visible text it becomes &lt;. Swapping the two would break either
    // the link or the label.
    EXPECT_NE(text.find("opendialog:" + pathOf(frame) + ".P%3c1%3e\" target=\"_self\" title=\"" +
                        pathOf(frame) + ".P&lt;1&gt;\">P&lt;1&gt;</a></th>"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("P<1>"), std::string::npos);
}

TEST_F(StatisticsTableModelTest, ATypeTheObjectDoesNotOfferIsRefused) {
    run(3600);
    // Makes sure of the case's condition first: were type 19 offered by a place, the refusal below
    // would have another cause.
    ASSERT_FALSE(StatisticTableRules::tableAppliesTo(19, p1));
    Answer answer = html(*p1, {"%DrainTypesTimes"});
    EXPECT_EQ(answer.kind, TransientObject::kindError);
    EXPECT_EQ(answer.text, "The object " + pathOf(p1) +
                               " does not gather the statistical value 'DrainTypesTimes'.");
    // A refused request must not leave a half-filled table behind, since the next request would
    // find it pending.
    EXPECT_FALSE(StatisticsTable::pending());
}

TEST_F(StatisticsTableModelTest, TheStatesOfAStationAreItsPortionBar) {
    run(3600);
    std::string text = htmlText(*p1, {"%States"});
    // Working half the time and waiting the other half: two segments of 50 pixels, the other
    // states none.
    for (const char* segment :
         {"width: 50px; height: 8px; background-color:#00f500; float: left;\" title=\"Working\"",
          "width: 0px; height: 8px; background-color:#be8e32; float: left;\" title=\"Set-up\"",
          "width: 50px; height: 8px; background-color:#bebebe; float: left;\" title=\"Waiting\""}) {
        SCOPED_TRACE(segment);
        EXPECT_NE(text.find(segment), std::string::npos) << text;
    }
}

TEST_F(StatisticsTableModelTest, ADrainsTypeTimesAreOneRowPerPartType) {
    run(3600);
    HtmlTextBuffer::setLinksEnabled(true);
    std::string text = htmlText(*drain, {"%DrainTypesTimes"});
    EXPECT_NE(text.find("<table class=\"DrainTypesTimes\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<th class=\"statistics row index\">Part</th>"), std::string::npos)
        << "the part type names its row";
    // The corner cell reaches over two header rows, the one of the groups and the one of the
    // leaves, and links to the drain, while the rows below belong to its part types.
    EXPECT_NE(text.find("<th class=\"statistics row index\" rowspan=\"2\"><a "
                        "href=\"opendialog:" +
                        pathOf(drain) + "\""),
              std::string::npos)
        << "the drain stands in the corner";
    // Parts enter the line at 0, 60 and so on up to 3540 s, which makes 60, and the last leaves P1
    // at 3570 s, so all of them have reached the drain when the run ends.
    EXPECT_NE(text.find(">60</td>"), std::string::npos) << "its throughput";
}

} // namespace statistics_table_model_test

namespace statistics_table_model_test {

TEST_F(StatisticsTableModelTest, TheDrainsPartTypesAreColumnsSharedByAllDrains) {
    run(3600);
    // The cast is unchecked; it holds because SetUp adds "Sink" as a Drain.
    auto* sink = static_cast<Drain*>(frame->findChild("Sink"));
    ASSERT_TRUE(sink);
    nameStatisticsObjects({drain, sink});
    HtmlTextBuffer html;
    StatisticsTable::Request request;
    ASSERT_TRUE(StatisticsTable::appendStatisticsTable(frame, html, {"%DrainAllTypes"}, request));
    // Refers into the pending table, so it may be read only until finishPending below gives the
    // table up.
    const Table& values = StatisticsTable::pending()->values();
    TransientObject cell;
    // Row 0 again holds the headers: column 2 is the part type, and the void header of column 3
    // shows that the second drain added no column for the same type.
    values.getCell(2, 0, cell);
    EXPECT_STREQ(cell.getString(), "Part") << "one column for the part type of both drains";
    values.getCell(3, 0, cell);
    EXPECT_EQ(cell.getKind(), TransientObject::kindVoid);
    // Each drain's total and its parts of the type: the parts that entered it.
    std::int32_t row = 1;
    // The rows follow the order in which the drains were named. Their counts may differ, as Source
    // stops at 3550 s and the clock's source does not, so each is compared with its own StatNumIn.
    for (Drain* counted : {drain, sink}) {
        SCOPED_TRACE(counted->getName());
        Request entries("StatNumIn");
        std::int32_t count = entries.call(*counted).getInteger();
        EXPECT_GT(count, 0);
        // Column 1 is the total and column 2 the parts of the only type there is, so both must
        // equal the number of entries.
        for (std::int32_t column : {1, 2}) {
            values.getCell(column, row, cell);
            EXPECT_EQ(cell.getInteger(), count);
        }
        ++row;
    }
    EXPECT_EQ(StatisticsTable::finishPending(html), 0u);
    EXPECT_NE(html.text().find("<th class=\"statistics header cell\">Part</th>"), std::string::npos)
        << html.text();
}

// Before the run the drains' cumulated statistics hold no part yet: every cell of their rows
// stays void, so neither a drain nor a frame naming both writes a figure of bare rows.
TEST_F(StatisticsTableModelTest, ATableWhoseColumnsAllStayEmptyWritesNothing) {
    auto* sink = static_cast<Drain*>(frame->findChild("Sink"));
    ASSERT_TRUE(sink);
    nameStatisticsObjects({drain, sink});
    // The drain alone takes the path of a single object, the frame the path through its named
    // objects. The casts give both pointers one type, which the list needs.
    for (NwObj* object : {static_cast<NwObj*>(drain), static_cast<NwObj*>(frame)}) {
        SCOPED_TRACE(object->getName());
        HtmlTextBuffer html;
        StatisticsTable::Request request;
        request.reportMode = true;
        ASSERT_TRUE(
            StatisticsTable::appendStatisticsTable(object, html, {"%DrainCumulated"}, request));
        // Rows without a single value are the case meant here. Were there no rows at all, the
        // empty text below would show nothing about empty columns.
        EXPECT_FALSE(StatisticsTable::pending()->rowHeaders().empty()) << "the drains gave rows";
        EXPECT_TRUE(StatisticsTable::pending()->values().isDataEmpty());
        EXPECT_EQ(StatisticsTable::finishPending(html), 0u);
        EXPECT_TRUE(html.empty()) << html.text();
    }
}

// Before the run the drain's statistics have gathered nothing: its HTML member answers the empty
// text of a table that writes nothing, for its cumulated figures and for its part types alike.
// Only with its statistics switched off it answers that they are not enabled.
TEST_F(StatisticsTableModelTest, TheHtmlOfStatisticsThatGatheredNothingIsEmpty) {
    for (const char* type : {"%DrainCumulated", "%DrainTypesTimes"}) {
        SCOPED_TRACE(type);
        Answer answer = html(*drain, {type});
        // Nothing gathered is no error: the kind stays a string, so a method that joins the answer
        // to other text needs no special treatment.
        EXPECT_EQ(answer.kind, TransientObject::kindString) << answer.text;
        EXPECT_EQ(answer.text, "");
        EXPECT_FALSE(StatisticsTable::pending());
    }
    Request("ResStatOn").boolean(false).assign(*drain);
    Answer answer = html(*drain, {"%DrainCumulated"});
    EXPECT_EQ(answer.kind, TransientObject::kindError);
    EXPECT_EQ(answer.text, "The statistics for the object " + pathOf(drain) + " is not enabled.");
}

// Without a table of its own an object with statistics writes what it writes into a report:
// its path, which takes no arguments; an object without statistics lacks the member.
TEST_F(StatisticsTableModelTest, WithoutATableTheHtmlIsWhatTheObjectWritesIntoAReport) {
    Answer answer = html(*frame, {});
    EXPECT_EQ(answer.kind, TransientObject::kindString) << answer.text;
    EXPECT_EQ(answer.text, pathOf(frame)) << "no statistics objects";
    // The frame has no statistics objects here, so there is no table a title could belong to and a
    // single argument is already too many.
    answer = html(*frame, {"Title"});
    EXPECT_EQ(answer.kind, TransientObject::kindError);
    EXPECT_EQ(answer.text, "Too many parameters");

    auto* method = add<Method>("M");
    // The first inner list spells out its type, since the compiler cannot work out the element
    // type of the outer list from bare braces.
    for (std::initializer_list<const char*> arguments :
         {std::initializer_list<const char*>{}, {"%WorkingTime"}}) {
        // The answer is the same with and without arguments, so the missing member is reported
        // before the type is looked at.
        answer = html(*method, arguments);
        EXPECT_EQ(answer.kind, TransientObject::kindError);
        EXPECT_EQ(answer.text, "Unknown identifier getHTMLCode");
    }
}

TEST_F(StatisticsTableModelTest, ObjectsGetTheirDefaultTypes) {
    using StatisticTableRules::defaultStatisticTableType;
    EXPECT_EQ(defaultStatisticTableType(drain), 16);
    EXPECT_EQ(defaultStatisticTableType(p1), 1);
    EXPECT_EQ(defaultStatisticTableType(part), 23);
    EXPECT_EQ(defaultStatisticTableType(frame), 0) << "no statistics objects";
    nameStatisticsObjects({drain});
    EXPECT_EQ(defaultStatisticTableType(frame), 16) << "its only statistics object's";
    // Takes the first list away before the second is made, so that the frame has one table of this
    // name. The position is the last one, where the helper had inserted it.
    frame->deleteAttributeAt(frame->userAttributes().count() - 1);
    nameStatisticsObjects({drain, p1});
    // P1 does not offer type 16, while type 1 is offered by both, so the frame's default changes
    // although the drain is still named first.
    EXPECT_EQ(defaultStatisticTableType(frame), 1);
}

TEST_F(StatisticsTableModelTest, ADrainOffersTheStationAndDrainTypes) {
    std::vector<int> types;
    ASSERT_TRUE(StatisticTableRules::validStatisticTableTypes(drain, types));
    // The drain has all the types of the place and 16, 18 and 19 besides. The lists are compared
    // exactly and in ascending order, so a new type for stations has to be added to both.
    EXPECT_EQ(types, (std::vector<int>{1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 18, 19}));
    // The vector still holds the drain's types. The comparison succeeds only if the call replaces
    // them instead of adding to them.
    ASSERT_TRUE(StatisticTableRules::validStatisticTableTypes(p1, types));
    EXPECT_EQ(types, (std::vector<int>{1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    nameStatisticsObjects({drain});
    ASSERT_TRUE(StatisticTableRules::validStatisticTableTypes(frame, types));
    EXPECT_EQ(types.back(), 19) << "a frame offers its statistics objects' types";
}

// A value other than a text shows at most 80 characters of its text, a text all of it; a value
// naming an object links to the object's whole path whatever its length.
TEST_F(StatisticsTableModelTest, APlainCellShowsAValueCutAndLinksItsWholePath) {
    // Ninety letters make the path longer than the 80 characters at which other values are cut, so
    // a link that had been cut would show.
    auto* far = add<Place>(std::string(90, 'P').c_str());
    HtmlTextBuffer::setLinksEnabled(true);
    TransientObject numbers;
    numbers.setArray(TransientObject::kindInteger, 60, 0, false);
    const std::string cut = StatisticCellFormat::cutText(numbers);
    // The array's text has to be longer than the limit, or the case would pass without anything
    // being cut.
    ASSERT_LT(cut.size(), textOf(numbers).size());
    TransientObject text;
    const std::string longText(100, 't');
    text.setString(longText.c_str());
    TransientObject place;
    place.setObject(far);
    ASSERT_GT(pathOf(far).size(), 80u);
    // The value is held by reference, so the three objects above must live as long as the cases
    // do.
    struct Case {
        const char* name;
        const TransientObject& value;
        std::string written;
    };
    // A text closes with a th tag and the other values with a td tag, so the ends of the expected
    // strings check the kind of cell too.
    const Case cases[] = {
        {"an array", numbers, ">" + cut + "</td>"},
        {"a text", text, ">" + longText + "</th>"},
        {"an object", place,
         "<a href=\"opendialog:" + pathOf(far) + "\" target=\"_self\" title=\"" + pathOf(far) +
             "\">" + far->getName() + "</a></td>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HtmlTextBuffer html;
        StatisticsTable::writePlainValueCell(html, c.value);
        // The added line break ties the match to the end of the cell, so the value is followed by
        // nothing but its closing tags.
        EXPECT_NE(html.text().find(c.written + "\n"), std::string::npos) << html.text();
    }
}

} // namespace statistics_table_model_test
namespace statistics_table_model_test {

TEST_F(StatisticsTableModelTest, ReportItemsOfOneTypeShareATableUntilAnotherTypeCloses) {
    auto* p2 = add<Place>("P2");
    run(3600);
    HtmlTextBuffer html;
    StatisticsTable::Request request;
    request.reportMode = true;
    // The first request opens the table and the second, of the same type, adds a row to it.
    // Nothing reaches the text until a request of another type or finishPending closes the table.
    ASSERT_TRUE(StatisticsTable::appendStatisticsTable(p1, html, {"%WorkingTime"}, request));
    ASSERT_TRUE(StatisticsTable::appendStatisticsTable(p2, html, {"%WorkingTime"}, request));
    EXPECT_TRUE(html.empty()) << "the table waits for more rows";
    EXPECT_EQ(StatisticsTable::pending()->rowHeaders().size(), 2u);
    ASSERT_TRUE(StatisticsTable::appendStatisticsTable(p1, html, {"%SetupTime"}, request));
    EXPECT_NE(html.text().find("class=\"WorkingTime\""), std::string::npos) << "written";
    // The request for type 6 did two things: it wrote the finished working time table and left its
    // own table pending in its place.
    EXPECT_EQ(StatisticsTable::pending()->type(), 6);
    // Outside a report this name is refused with an error. In report mode the call still succeeds
    // and only notes the message number in the request, so the items after it are written.
    EXPECT_TRUE(StatisticsTable::appendStatisticsTable(p1, html, {"%Nope"}, request))
        << "a report goes on";
    EXPECT_EQ(request.reportErrors, std::vector<std::uint32_t>{8866});
    EXPECT_EQ(StatisticsTable::finishPending(html), 0u);
}

} // namespace statistics_table_model_test

namespace statistics_table_model_test {

// A value not available brings a text of the model's: it stands escaped, at most 80 characters
// of it, and a value without text writes the dash.
TEST(StatisticsTablePlainCellTest, AValueNotAvailableStandsEscapedAndCut) {
    struct Case {
        std::string text;
        std::string written;
    };
    // The three cases are an empty text, one with characters to escape and one over the limit: of
    // 100 letters 80 remain. The text with the tags is far below 80, so it is not cut.
    const Case cases[] = {
        {"", "-&nbsp;"},
        {"<b>none</b>", "&lt;b&gt;none&lt;/b&gt;"},
        {std::string(100, 'x'), std::string(80, 'x')},
    };
    for (const Case& c : cases) {
        TransientObject value;
        value.setError(c.text.c_str());
        HtmlTextBuffer html;
        StatisticsTable::writePlainValueCell(html, value);
        // The whole text is compared, which also fixes that such a value stands right-aligned in a
        // cell of the class for reals, whatever its text is.
        EXPECT_EQ(html.text(), "<td class=\"statistics data cell real\" style=\"text-align: "
                               "right;\">" +
                                   c.written + "</td>\n")
            << c.text;
    }
}

} // namespace statistics_table_model_test

namespace statistics_table_model_test {

// The arguments' column selection shows the chosen leaves alone, in head and body alike; a title
// may stand before the type. A selection before the type is the title.
TEST_F(StatisticsTableModelTest, AColumnSelectionShowsTheChosenColumns) {
    run(3600);
    // The two forms choose the same columns: a range in one argument, or one argument for each
    // column after the type.
    for (std::initializer_list<const char*> arguments :
         {std::initializer_list<const char*>{"%WorkingTime", "2..3"},
          std::initializer_list<const char*>{"Mine", "%WorkingTime", "2", "3"}}) {
        SCOPED_TRACE(*arguments.begin());
        std::string text = htmlText(*p1, arguments);
        // Three columns: the row index, which a selection does not count or remove, and the two
        // chosen leaves.
        EXPECT_NE(text.find("<colgroup><col><col><col></colgroup>"), std::string::npos) << text;
        EXPECT_NE(text.find(">Count</th>"), std::string::npos);
        EXPECT_NE(text.find(">Sum</th>"), std::string::npos);
        EXPECT_NE(text.find(">60</td>"), std::string::npos);
        EXPECT_NE(text.find(">30:00.0000</td>"), std::string::npos);
        // These belong to leaves 1 and 4. The headers and the portion's value are looked for
        // separately, as head and body could each ignore the selection by themselves.
        for (const char* hidden : {">Portion</th>", ">Mean Value</th>", ">50.00%</td>"})
            EXPECT_EQ(text.find(hidden), std::string::npos) << hidden;
    }
    EXPECT_NE(htmlText(*p1, {"Mine", "%WorkingTime", "2"}).find("<figcaption>Mine</figcaption>"),
              std::string::npos);
    // With the same text before the type no column is chosen: the range turns into the caption and
    // the table keeps its full width.
    std::string text = htmlText(*p1, {"2..3", "%WorkingTime"});
    EXPECT_NE(text.find("<figcaption>2..3</figcaption>"), std::string::npos) << text;
    EXPECT_NE(text.find(">Mean Value</th>"), std::string::npos) << "every column";
}

TEST_F(StatisticsTableModelTest, AColumnOutsideTheTableIsRefused) {
    run(3600);
    ConsoleRecorder console;
    // The working time table has five leaves, so 9 lies beyond the last one. The answer is a
    // general error and the console names the number.
    Answer answer = html(*p1, {"%WorkingTime", "9"});
    EXPECT_EQ(answer.kind, TransientObject::kindError);
    EXPECT_EQ(answer.text, "Index is out of range.");
    EXPECT_EQ(console.output, "HTML generation: column number out of range: 9\n");
    EXPECT_FALSE(StatisticsTable::pending());
}

} // namespace statistics_table_model_test

namespace statistics_table_model_test {

// The corner heads the part types' names, so the groups stand over the leaves after them.
TEST_F(StatisticsTableModelTest, TheDrainsTypeTimesGroupTheirLeavesAfterTheNames) {
    run(3600);
    std::string text = htmlText(*drain, {"%DrainTypesTimes"});
    // One column for the names, then groups of 4, 4 and 3, which cover the 11 values. If the names
    // were counted into the first group, each group title would stand one column too far to the
    // left.
    EXPECT_NE(text.find("<colgroup><col><colgroup span=\"4\"><colgroup span=\"4\"><colgroup "
                        "span=\"3\"></colgroup>"),
              std::string::npos)
        << text;
    for (const char* group : {"colspan=\"4\">Life Time</th>", "colspan=\"4\">Exit Time</th>",
                              "colspan=\"3\">Throughput</th>"})
        EXPECT_NE(text.find(group), std::string::npos) << group;
    // The names' leaf has a title of its own, but the corner cell with the drain takes its place.
    EXPECT_EQ(text.find(">Name</th>"), std::string::npos);
}

} // namespace statistics_table_model_test

namespace statistics_table_model_test {

// A robot turns as a turntable does: it offers and gets the rotation times.
TEST_F(StatisticsTableModelTest, ARobotOffersItsRotationTime) {
    auto* robot = add<NwRoboter>("Robot");
    std::vector<int> types;
    ASSERT_TRUE(StatisticTableRules::validStatisticTableTypes(robot, types));
    EXPECT_NE(std::find(types.begin(), types.end(), 3), types.end());
    // For a robot type 3 comes before the states, type 1, which are the default of a place.
    EXPECT_EQ(StatisticTableRules::defaultStatisticTableType(robot), 3);
    EXPECT_TRUE(StatisticTableRules::tableAppliesTo(3, robot));
    // A place does not turn, so the type must not appear for every kind of station.
    EXPECT_FALSE(StatisticTableRules::tableAppliesTo(3, p1));
}

} // namespace statistics_table_model_test
