// The HTML report object: its values and page tree, inherited or own, its block in the model
// file, its members, the pages it generates from the model, and its file set.
#include "KorvantCore/reports/NwHtmlReport.h"

#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/reports/HtmlReportFileSet.h"
#include "KorvantCore/reports/HtmlReportPages.h"
#include "KorvantCore/reports/HtmlTextBuffer.h"
#include "platform/ui/HtmlWindow.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/ComputerAccessSwitch.h"
#include "tests/support/FileText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Sets only the name and leaves the other fields at their defaults. The name may be an object such
// as "Data" or an expression such as "Station.StatNumIn".
ObjectFormat contents(const char* name) {
    ObjectFormat cell;
    cell.name = name;
    return cell;
}

class HtmlReportTest : public ModelTest {
protected:
    NwHtmlReport* addReport(const char* name = "Report") { return add<NwHtmlReport>(name); }
    NwHtmlReport* reportNamed(const char* name) const {
        return static_cast<NwHtmlReport*>(frame->findChild(name));
    }
    // Each request gets a new HtmlReportPages, as nothing but the report itself has to last from
    // one request to the next. The start page that a request chooses is therefore read from the
    // report afterwards.
    static std::string answer(NwHtmlReport& report, const char* command, const char* argument) {
        HtmlTextBuffer buffer;
        EXPECT_TRUE(HtmlReportPages(report).answerRequest(buffer, command, argument));
        return buffer.text();
    }
    // The tree is a flat list in which each page is followed by its descendants, and the level
    // alone tells the depth. "Chapter/1", "First/2" therefore means that First lies below Chapter.
    static std::vector<std::string> pageNames(const NwHtmlReport& report) {
        std::vector<std::string> names;
        for (const Pages& page : report.pages())
            names.push_back(page.name + "/" + std::to_string(page.level));
        return names;
    }
    // A report over the list "Data" and the statistics of the station "Station" after a run.
    NwHtmlReport* reportOverListAndStation() {
        addSourcePlaceDrain("Station", 4, 10);
        add<NwList2D>("Data");
        run(100);
        // A reset empties the list: it is filled after the run.
        EXPECT_EQ(runText(".Model.Data[1,1] := \"Bolt\"\n.Model.Data[2,1] := \"12\"\n"
                          ".Model.Data[1,2] := \"R&D <nut>\"\n.Model.Data[2,2] := \"7\"\n"),
                  std::vector<std::string>{});
        NwHtmlReport* report = addReport();
        report->setSimName("Line 3");
        report->setSimVersion("2.1");
        report->setInCharge("A. Smith");
        // The index is 1, right after the root page, and the tests request the page under that
        // number.
        const std::size_t results = report->insertChildPage(0, "Results");
        PageLayout list;
        list.header = "Parts in stock";
        list.col1 = contents("Data");
        PageLayout station;
        station.header = "Station";
        station.col1 = contents("Station.StatNumIn");
        station.col2 = contents("Station.StatWorkingPortion * 100");
        station.col3.name = "as <written>";
        station.col3.includeAs = ObjectFormat::includeText;
        PageLayout separator;
        separator.header = "-";
        // The rows are a list shown as a table, a separator written as a header of "-", and a
        // station row that mixes two computed cells with a literal text. The text and one list
        // entry contain markup characters, so escaping is tested along with them.
        report->setPageRows(results, {list, separator, station});
        return report;
    }
};

TEST_F(HtmlReportTest, ANewReportOwnsEverythingAndHoldsTheRootPageNamedAfterIt) {
    NwHtmlReport* report = addReport("Weekly");
    EXPECT_EQ(report->ownFlags(), NwHtmlReport::ownEverything);
    EXPECT_EQ(pageNames(*report), std::vector<std::string>{"Report/0"})
        << "named before it was renamed";
    EXPECT_EQ(report->windowWidth(), 640);
    EXPECT_EQ(report->windowHeight(), 600);
    EXPECT_FALSE(report->isLocked());
}

TEST_F(HtmlReportTest, TheModelFileGivesBackEveryValueAndThePageTreeAndWritesTheSameText) {
    NwHtmlReport* report = addReport();
    // The quotes here and the umlaut below test how texts are written to the model file.
    report->setSimName("Line \"3\"");
    report->setSimVersion("2.1");
    report->setInCharge("Jörg");
    report->setSaveDir("/tmp/out");
    report->setSaveFile("week.htm");
    report->setRefreshInterval(5);
    report->setWindowWidth(800);
    report->setWindowHeight(700);
    report->setLocked(true);
    // insertChildPage gives the index of the new page, which serves as the parent for the next
    // call.
    const std::size_t chapter = report->insertChildPage(0, "Chapter");
    const std::size_t page = report->insertChildPage(chapter, "Page");
    PageFormat format;
    format.addCode = "<i>note</i>";
    format.toolTip = "tip";
    format.execBefore = "print 1";
    format.stripeColor = "red";
    format.expand = true;
    report->setPageFormat(page, format);
    PageLayout row;
    row.header = "Head";
    row.col1 = contents("Data");
    row.col2.name = "Station";
    row.col2.includeAs = ObjectFormat::includeIcon;
    row.col2.width = 32;
    row.col2.height = 16;
    row.col2.addCode = "border=1";
    row.col2.icon = "2";
    // The second row is empty on purpose: a row without any value must be written and read too, or
    // the rows would no longer match.
    report->setPageRows(page, {row, PageLayout{}});
    // Taken before the reload, because the tree is compared with that of another object, the
    // report read back.
    const PageTree written = report->pages();

    const std::string first = reload();
    const NwHtmlReport* read = reportNamed("Report");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ownFlags(), NwHtmlReport::ownEverything);
    EXPECT_EQ(read->simName(), "Line \"3\"");
    EXPECT_EQ(read->simVersion(), "2.1");
    EXPECT_EQ(read->inCharge(), "Jörg");
    EXPECT_EQ(read->saveDir(), "/tmp/out");
    EXPECT_EQ(read->saveFile(), "week.htm");
    EXPECT_EQ(read->refreshInterval(), 5);
    EXPECT_EQ(read->windowWidth(), 800);
    EXPECT_EQ(read->windowHeight(), 700);
    EXPECT_TRUE(read->isLocked());
    EXPECT_EQ(read->pages(), written);
    for (const char* keyword : {"simName", "saveFile", "saveDir", "simNum", "person", "interval",
                                "pageWidth", "pageHeight", "behavior", "pagesTree {"})
        EXPECT_NE(first.find(keyword), std::string::npos) << keyword;
    // A second round must give the same text, so no value changes its form between reading and
    // writing.
    EXPECT_EQ(reload(), first);
}

TEST_F(HtmlReportTest, ADerivedReportSharesItsOriginsTreeAndValuesUntilItHasItsOwn) {
    NwHtmlReport* base = addReport("Base");
    base->setSimName("base");
    base->insertChildPage(0, "One");
    auto* derived = static_cast<NwHtmlReport*>(base->cloneObject(NwObj::modeDerive));
    // The derived report is placed in the frame so that it is written to the model file and can be
    // looked up after the reload.
    place(derived, "Derived");
    EXPECT_EQ(derived->ownFlags(), 0);
    EXPECT_TRUE(derived->sharesPagesOf(*base));

    // Both reports use one tree, so a page added to the origin appears in the derived report at
    // once. The version set next arrives the same way, because the derived report has no own value
    // for it.
    base->insertChildPage(0, "Two");
    base->setSimVersion("7");
    EXPECT_EQ(pageNames(*derived), pageNames(*base)) << "one tree";
    EXPECT_EQ(derived->simVersion(), "7");

    // Setting one value makes only that value the report's own. The origin's later change of the
    // name no longer arrives, while the version and the tree stay inherited.
    derived->setSimName("own");
    base->setSimName("changed");
    EXPECT_EQ(derived->simName(), "own");

    const std::string text = reload();
    // The searches below run from this position to the end of the text, so they prove something
    // only as long as the derived report is the last one written.
    const std::size_t block = text.find("Name \"Derived\"");
    ASSERT_NE(block, std::string::npos);
    EXPECT_EQ(text.find("pagesTree", block), std::string::npos) << "the tree is the origin's";
    EXPECT_EQ(text.find("simNum", block), std::string::npos);
    const NwHtmlReport* readBase = reportNamed("Base");
    const NwHtmlReport* readDerived = reportNamed("Derived");
    ASSERT_NE(readDerived, nullptr);
    // The sharing is not just a copy of equal pages: after reading, the derived report must be
    // attached to its origin's tree again, with the name as its only own value.
    EXPECT_TRUE(readDerived->sharesPagesOf(*readBase));
    EXPECT_EQ(readDerived->ownFlags(), NwHtmlReport::ownSimName);
    EXPECT_EQ(readDerived->simName(), "own");
    EXPECT_EQ(readDerived->simVersion(), "7");
}

TEST_F(HtmlReportTest, PastedPagesHangBelowTheTargetAsCopiedAndKeepTheirRows) {
    NwHtmlReport* report = addReport();
    const std::size_t chapter = report->insertChildPage(0, "Chapter");
    const std::size_t first = report->insertChildPage(chapter, "First");
    report->insertChildPage(chapter, "Second");
    const std::size_t target = report->insertChildPage(0, "Target");
    const std::size_t last = report->insertChildPage(0, "Last");
    PageLayout row;
    row.header = "Head";
    row.col1 = contents("Data");
    report->setPageRows(first, {row});
    // The target gets rows only so that their loss can be seen: once pages hang below it, it is a
    // chapter and holds no rows.
    report->setPageRows(target, {row});
    EXPECT_FALSE(report->pastePages(target)) << "nothing copied yet";

    report->copyPages(chapter);
    // The current page is kept as an index. Last has index 5 before the paste, and the three pages
    // inserted in front of it must move that to 8.
    report->setCurrentPage(static_cast<std::int32_t>(last));
    // Pasted pages shift by the level of their new parent: Chapter goes from level 1 to 2 below
    // Target, and First and Second from 2 to 3.
    ASSERT_TRUE(report->pastePages(target));
    EXPECT_EQ(pageNames(*report),
              (std::vector<std::string>{"Report/0", "Chapter/1", "First/2", "Second/2", "Target/1",
                                        "Chapter/2", "First/3", "Second/3", "Last/1"}));
    EXPECT_TRUE(report->pages()[target].rows.empty()) << "a chapter now";
    EXPECT_EQ(report->pages()[6].rows, std::vector<PageLayout>{row});
    EXPECT_EQ(report->currentPage(), 8) << "still the page named Last";

    // first + 1 is the original page Second at level 2, so the copied chapter arrives at index 4
    // with level 3.
    ASSERT_TRUE(report->pastePages(first + 1)) << "the copy stays for a second paste";
    EXPECT_EQ(pageNames(*report)[4], "Chapter/3");
    // The copy is fixed at this moment with its 12 pages. Pasting it below a page of the same tree
    // therefore adds exactly 12 and does not run on into the pages being inserted. The root is
    // pasted like any other page, at level 2 below Last.
    report->copyPages(0);
    ASSERT_EQ(report->pages()[11].name, "Last");
    EXPECT_TRUE(report->pastePages(11));
    EXPECT_EQ(report->pages().size(), 24u) << "the whole tree below the last page";
    EXPECT_EQ(pageNames(*report)[12], "Report/2") << "the root page one level below it";
}

TEST_F(HtmlReportTest, DeletingAPageMovesTheCurrentPageToTheFirstResultPageOfItsNeighbour) {
    struct Case {
        const char* deleted;
        const char* current; // empty for none
    };
    const Case cases[] = {
        {"A2", "A1"},  // the previous sibling
        {"A3", "A2x"}, // the previous sibling is a chapter: its first result page
        {"A1", "A2x"}, // no previous sibling: the next, a chapter
        {"C1", "C"},   // no sibling: the parent, now a result page itself
        {"A", "B"},    // a chapter with its pages, then the next top-level page
        {"B", "A1"},   // the chapter before, down through its first child
        {"Only", ""},  // the root without pages shows none
    };
    int number = 0;
    // Each case uses a report of its own because the deletion changes the tree. Apart from the
    // last case, the tree is A with A1, A2 and A3, where A2 holds A2x, then B, then C with C1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleted);
        NwHtmlReport* report = addReport(("Report" + std::to_string(++number)).c_str());
        if (std::string(c.deleted) == "Only") {
            report->insertChildPage(0, "Only");
        } else {
            const std::size_t a = report->insertChildPage(0, "A");
            report->insertChildPage(a, "A1");
            // The inner call inserts A2 and its index becomes the parent of A2x. The index a stays
            // valid throughout, because new pages go in behind it.
            report->insertChildPage(report->insertChildPage(a, "A2"), "A2x");
            report->insertChildPage(a, "A3");
            report->insertChildPage(0, "B");
            report->insertChildPage(report->insertChildPage(0, "C"), "C1");
        }
        std::size_t deleted = 0;
        // The search has no bound, so the name in the table must exist in the tree.
        while (report->pages()[deleted].name != c.deleted)
            ++deleted;
        report->setCurrentPage(static_cast<std::int32_t>(deleted));
        report->deletePage(deleted);
        const std::int32_t current = report->currentPage();
        // A negative current page stands for none and is compared as an empty name, which also
        // keeps it from being used as an index.
        EXPECT_EQ(current < 0 ? std::string()
                              : report->pages()[static_cast<std::size_t>(current)].name,
                  c.current);
    }
}

TEST_F(HtmlReportTest, ADuplicateKeepsTheOwnBitsAndValuesAndCopiesTheTree) {
    NwHtmlReport* base = addReport("Base");
    base->setSaveDir("/r");
    base->setSaveFile("a.htm");
    base->insertChildPage(0, "One");
    // In contrast to a derived report, a duplicate takes over the origin's own bits and gets a
    // separate tree with equal pages.
    auto* copy = static_cast<NwHtmlReport*>(base->cloneObject(NwObj::modeDuplicate));
    place(copy, "Copy");
    EXPECT_EQ(copy->ownFlags(), base->ownFlags());
    EXPECT_EQ(copy->saveDir(), "/r");
    EXPECT_EQ(copy->saveFile(), "a.htm");
    EXPECT_FALSE(copy->sharesPagesOf(*base));
    ASSERT_EQ(copy->pages().size(), 2u);
    EXPECT_EQ(copy->pages()[1], base->pages()[1]);
}

TEST_F(HtmlReportTest, IntegerAttributesTakeRealsTruncatedAndOutOfRangeRealsAsZero) {
    NwHtmlReport* report = addReport();
    // Reals are cut off towards zero and then kept in 16 unsigned bits. So -1.5 becomes -1 and is
    // stored as 65535, and 70000 wraps to 4464. A value outside the range of an int, such as 1e12,
    // gives 0 instead of an undefined conversion.
    const struct {
        double value;
        int stored;
    } cases[] = {{2.9, 2}, {1e12, 0}, {-1.5, 65535}, {70000, 70000 - 65536}};
    for (const auto& c : cases) {
        NwObjRequest write("RefreshInterval");
        ASSERT_TRUE(write.real(c.value).assign(*report)) << c.value;
        NwObjRequest read("RefreshInterval");
        ASSERT_TRUE(read.call(*report));
        EXPECT_EQ(read.result().getInteger(), c.stored) << c.value;
        // The report has no origin, so the value is reported as its own.
        EXPECT_EQ(read.ownership(), 1);
    }
}

TEST_F(HtmlReportTest, LockedReadsBackAndOpeningALockedReportShowsIt) {
    NwHtmlReport* report = addReport();
    NwObjRequest write("Locked");
    ASSERT_TRUE(write.boolean(true).assign(*report));
    NwObjRequest read("Verriegelt");
    ASSERT_TRUE(read.call(*report));
    EXPECT_TRUE(read.result().getBoolean());
    // Opening a locked report brings up its pages in a window titled with the object's path.
    // "Simulation:" comes from the frame that holds the simulation's data.
    ASSERT_TRUE(report->open());
    EXPECT_NE(HtmlWindow::shownText(".Model.Report").find("Simulation:"), std::string::npos);
    NwObjRequest close("close");
    ASSERT_TRUE(close.call(*report));
    EXPECT_TRUE(close.result().getBoolean());
    // Once the window is closed there is no text under its title any more.
    EXPECT_EQ(HtmlWindow::shownText(".Model.Report"), "");
}

TEST_F(HtmlReportTest, PagesLayoutAppendsThePagesOfATableAndClearLayoutEmptiesTheTree) {
    addReport();
    // Column 1 holds the page name, column 3 the tooltip and column 4 the level. Level 1 hangs
    // below the root, so B with level 2 becomes a child of A.
    const std::string table = "var t: table[string, string, string, integer]\nt.create\n"
                              "t[1,1] := \"A\"; t[4,1] := 1; t[3,1] := \"tip A\"\n"
                              "t[1,2] := \"B\"; t[4,2] := 2\n";
    EXPECT_EQ(runText(table + ".Model.Report.pagesLayout(t)\n"), std::vector<std::string>{});
    // The second call adds the same pages again behind the first ones instead of replacing them,
    // which is why clearLayout is needed before a new layout.
    EXPECT_EQ(runText(table + ".Model.Report.pagesLayout(t)\n"), std::vector<std::string>{});
    NwHtmlReport* report = reportNamed("Report");
    EXPECT_EQ(pageNames(*report),
              (std::vector<std::string>{"Report/0", "A/1", "B/2", "A/1", "B/2"}));
    ASSERT_GT(report->pages().size(), 1u);
    EXPECT_EQ(report->pages()[1].format.toolTip, "tip A");
    EXPECT_EQ(runText(".Model.Report.clearLayout\n" + table + ".Model.Report.pagesLayout(t)\n"),
              std::vector<std::string>{});
    EXPECT_EQ(pageNames(*report), (std::vector<std::string>{"Report/0", "A/1", "B/2"}));
}

TEST_F(HtmlReportTest, AnEmptyPageNameLeavesTheRootPageAloneAndANonTableIsRefused) {
    NwHtmlReport* report = addReport();
    report->insertChildPage(0, "Old");
    // The empty name stands in the third row, after two good ones. The error leaves neither those
    // two pages nor the old one behind, so a failed call never ends in half a layout.
    const std::vector<std::string> empty =
        runText("var t: table\nt.create\nt[1,1] := \"A\"; t[1,2] := \"B\"; t[1,3] := \"\"\n"
                ".Model.Report.pagesLayout(t)\n");
    ASSERT_FALSE(empty.empty());
    EXPECT_NE(empty.back().find("Empty page names are not allowed"), std::string::npos)
        << empty.back();
    EXPECT_EQ(pageNames(*report), std::vector<std::string>{"Report/0"});

    const std::vector<std::string> number = runText(".Model.Report.pagesLayout(3)\n");
    ASSERT_FALSE(number.empty());
    EXPECT_NE(number.back().find("incompatible"), std::string::npos) << number.back();
}

TEST_F(HtmlReportTest, AResultPageShowsTheListAsATableAndTheStationsStatistics) {
    NwHtmlReport* report = reportOverListAndStation();
    // The whole page is compared with a stored one, so any change to the generated markup shows up
    // here and calls for a new fixture.
    const std::string expected =
        fileText(fs::path(KORVANT_FIXTURES) / "reports" / "list-and-station-page.html");
    ASSERT_FALSE(expected.empty());
    const std::string page = answer(*report, "getHResultsPageCode", "1");
    EXPECT_EQ(page, expected);
    // On a mismatch the served page is written to the temporary folder, where it can be compared
    // with the fixture.
    if (page != expected)
        std::ofstream(fs::path(testing::TempDir()) / "list-and-station-page.html") << page;
    // The page last requested is remembered as the start page.
    EXPECT_EQ(report->startPage(), 1);
}

TEST_F(HtmlReportTest, AnInvalidPageIndexAnswersNoDataAndAnUnknownCommandNothing) {
    NwHtmlReport* report = addReport();
    report->insertChildPage(0, "One");
    // Only "1" would be valid here: 0 is the root, which is no result page, 2 lies past the end,
    // and "1x" is refused as a whole instead of being read as 1.
    for (const char* index : {"", "0", "2", "x", "1x"}) {
        const std::string page = answer(*report, "getHResultsPageCode", index);
        EXPECT_NE(page.find(HtmlReportPages::noData), std::string::npos) << index;
        EXPECT_EQ(page.find("Start Specific"), std::string::npos) << index;
    }
    HtmlTextBuffer buffer;
    // An unknown command is told apart from a bad index: it answers false and leaves the buffer
    // empty, whereas a bad index is answered with a page.
    EXPECT_FALSE(HtmlReportPages(*report).answerRequest(buffer, "getSomething", ""));
    EXPECT_TRUE(buffer.empty());
}

TEST_F(HtmlReportTest, TheHierarchyNestsChaptersAndClosesTheirBlocks) {
    NwHtmlReport* report = addReport();
    const std::size_t chapter = report->insertChildPage(0, "Chapter <1>");
    report->insertChildPage(chapter, "First");
    report->insertChildPage(chapter, "Second");
    report->insertChildPage(0, "Last");
    const std::string page = answer(*report, "getHierarchyCode", "");
    // The number in DIV1 is the page's index. Only chapters can be folded, so the result page
    // First at index 2 has no such block.
    EXPECT_NE(page.find("collapseOrExpand('DIV1',inStatus)"), std::string::npos);
    EXPECT_EQ(page.find("collapseOrExpand('DIV2'"), std::string::npos) << "a result page";
    EXPECT_NE(page.find("<B>Chapter &lt;1&gt;</B>"), std::string::npos);
    EXPECT_NE(page.find("onHierarchyNodeClick('DIV1');</SCRIPT>"), std::string::npos)
        << "a chapter that is not expanded folds itself";
    const std::size_t third = page.find(">Second</A>");
    const std::size_t fourth = page.find(">Last</A>");
    ASSERT_NE(third, std::string::npos);
    ASSERT_NE(fourth, std::string::npos);
    // The chapter's blocks must be closed between its last page and the next top-level one;
    // otherwise Last would sit inside the chapter and fold away with it.
    const std::string between = page.substr(third, fourth - third);
    EXPECT_NE(between.find("</DIV> <!-- positionRelative -->\n</DIV> <!-- borderLeft -->"),
              std::string::npos)
        << between;
    EXPECT_NE(page.find("loadResultPage('KQ_HtmlReport:.Model.Report|getHResultsPageCode|2')\n"),
              std::string::npos)
        << "the chapter leads to its first result page";
    // Building the hierarchy also chooses the start page: the first page that is no chapter, here
    // First at index 2.
    EXPECT_EQ(report->startPage(), 2);
}

TEST_F(HtmlReportTest, TheCompanyFrameShowsTheSimulationsDataEscaped) {
    NwHtmlReport* report = addReport();
    report->setSimName("<script>");
    const std::string frameText = answer(*report, "getHResultsHeaderCode", "");
    EXPECT_NE(frameText.find("<B>Simulation:</B> &lt;script&gt;&nbsp;"), std::string::npos)
        << frameText;
}

TEST_F(HtmlReportTest, TheRefreshScriptIsWrittenOnlyWithAnIntervalAndNeverIntoSavedFiles) {
    NwHtmlReport* report = addReport();
    report->insertChildPage(0, "One");
    EXPECT_EQ(answer(*report, "getHResultsPageCode", "1").find("setTimeout"), std::string::npos);
    report->setRefreshInterval(3);
    // The interval is given in seconds and the script needs milliseconds, so 3 becomes 3000.
    EXPECT_NE(answer(*report, "getHResultsPageCode", "1")
                  .find("window.setTimeout (\"reloadPage()\", 3000);"),
              std::string::npos);
    report->setSaveDir(files.path().string());
    report->setSaveFile("Out.htm");
    ASSERT_TRUE(report->save());
    // The interval is still set during the save. The files must lack the timer all the same, since
    // the pages in them do not change.
    for (const fs::directory_entry& entry : fs::directory_iterator(files.path() / "Out_Files"))
        EXPECT_EQ(fileText(entry.path()).find("setTimeout"), std::string::npos) << entry.path();
}

TEST_F(HtmlReportTest, SavingWritesTheFrameSetAndEveryLinkedResourceOnceUnderItsNumber) {
    NwHtmlReport* report = reportOverListAndStation();
    report->setSaveDir(files.path().string());
    report->setSaveFile("My.htm");
    ComputerAccessSwitch allowed;
    EXPECT_EQ(runText("print .Model.Report.save\n"), std::vector<std::string>{"true"});

    // The folder's name is the file name without its extension, followed by "_Files".
    const fs::path folder = files.path() / "My_Files";
    const std::string start = fileText(folder / HtmlReportFileSet::startFileName);
    // Files are numbered in the order in which links to them are first met, starting from the
    // frame set: the style sheet, the script, then the header page.
    EXPECT_NE(start.find("href=\"0000.css\""), std::string::npos) << start;
    EXPECT_NE(start.find("src=\"0001.js\""), std::string::npos);
    EXPECT_NE(start.find("name=\"HeaderFrame\" scrolling=\"no\" noresize src=\"0002.htm\""),
              std::string::npos);
    EXPECT_NE(fileText(folder / "0000.css").find("div.Results_Div"), std::string::npos);
    EXPECT_NE(fileText(folder / "0001.js").find("function reloadPage()"), std::string::npos);

    std::string pages;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".htm")
            pages += fileText(entry.path());
    // Links inside the program begin with "KQ_". One left over would lead nowhere in a browser, so
    // each must have been replaced by a file name.
    EXPECT_EQ(pages.find("KQ_"), std::string::npos) << "every link is a file";
    EXPECT_EQ(pages.find("TB_Save"), std::string::npos);
    EXPECT_NE(pages.find("&lt;nut&gt;"), std::string::npos) << "the result page is written";
    // Each page links the style sheet by the same file.
    std::size_t styleLinks = 0;
    for (std::size_t at = pages.find("href=\"0000.css\""); at != std::string::npos;
         at = pages.find("href=\"0000.css\"", at + 1))
        ++styleLinks;
    // Several pages link the style sheet, and all of them must use the one file written for it
    // instead of a new number for each link.
    EXPECT_GE(styleLinks, 4u);
    EXPECT_FALSE(fs::exists(folder / "0000.css.htm"));
}

TEST_F(HtmlReportTest, SavingIntoAnExistingFolderWritesIntoItAndNothingWithoutATarget) {
    NwHtmlReport* report = addReport();
    // With neither folder nor file name set, there is nothing to do and that counts as success.
    EXPECT_TRUE(report->save()) << "nothing to save";
    fs::create_directories(files.path() / "Out");
    report->setSaveDir(files.path().string());
    // The name has no extension and matches an existing folder, so the files go straight into it
    // and not into an "Out_Files" beside it.
    report->setSaveFile("Out");
    ASSERT_TRUE(report->save());
    EXPECT_TRUE(fs::exists(files.path() / "Out" / "_Start.htm"));
    // A file name without a folder is a failure, unlike the case above where both are empty.
    report->setSaveDir("");
    EXPECT_FALSE(report->save()) << "a bare name has no folder";
}

TEST_F(HtmlReportTest, SaveOutsideTheModelFolderIsRefusedWhileTheComputerIsOffLimits) {
    NwHtmlReport* report = addReport();
    report->setSaveDir(files.path().string());
    report->setSaveFile("Refused.htm");
    // The argument true forbids access to the computer. The refusal has to come before anything is
    // created, so not even the folder may exist afterwards.
    ComputerAccessSwitch prohibited(true);
    const std::vector<std::string> lines = runText("print .Model.Report.save\n");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("error: ", 0), 0u) << lines.back();
    EXPECT_FALSE(fs::exists(files.path() / "Refused_Files"));
}

TEST_F(HtmlReportTest, ShowingPutsTheHierarchyAndEveryResultPageIntoOneWindow) {
    NwHtmlReport* report = reportOverListAndStation();
    // The count is read from the model instead of being written down here, so the test does not
    // depend on how many parts the run lets through.
    const std::vector<std::string> entered = runText("print .Model.Station.StatNumIn\n");
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(runText(".Model.Report.show\n"), std::vector<std::string>{});
    const std::string shown = HtmlWindow::shownText(".Model.Report");
    // The window gives back its text and not its markup, so the entry that is escaped in the page
    // reads as plain characters here.
    for (const std::string& piece :
         {std::string("Line 3"), std::string("Parts in stock"), std::string("R&D <nut>"),
          std::string("Bolt"), entered[0] + " \n"})
        EXPECT_NE(shown.find(piece), std::string::npos) << piece << "\n" << shown;
    EXPECT_TRUE(report->close());
}

} // namespace

namespace {

TEST_F(HtmlReportTest, AnIconCellLinksTheObjectsIconAndTheSavedSetHoldsItsPicture) {
    addSourcePlaceDrain("Station", 1, 1);
    NwHtmlReport* report = addReport();
    const std::size_t page = report->insertChildPage(0, "Icons");
    PageLayout row;
    row.col1.name = "Station";
    row.col1.includeAs = ObjectFormat::includeIcon;
    // Only the width is set, so the tag gets no height attribute. The additional code is copied
    // into the tag as it stands.
    row.col1.width = 32;
    row.col1.addCode = "class=\"big\"";
    row.col2.name = "Nowhere";
    row.col2.includeAs = ObjectFormat::includeIcon;
    report->setPageRows(page, {row});
    const std::string served = answer(*report, "getHResultsPageCode", "1");
    EXPECT_NE(served.find("<TD><IMG src=\"KQ_Image:.Model.Station\" width=\"32\" class=\"big\">\n"
                          "</TD>"),
              std::string::npos)
        << served;
    EXPECT_NE(served.find("<TD>Nowhere\n</TD>"), std::string::npos) << "no object: the name";

    report->setSaveDir(files.path().string());
    report->setSaveFile("Icons.htm");
    ASSERT_TRUE(report->save());
    std::string saved;
    // The file number of the result page is not known here, so the page is found by the marker
    // comment that result pages carry.
    for (const fs::directory_entry& entry : fs::directory_iterator(files.path() / "Icons_Files"))
        if (fileText(entry.path()).find("<!-- Start Specific -->") != std::string::npos)
            saved = fileText(entry.path());
    const std::size_t image = saved.find("<TD><IMG src=\"");
    ASSERT_NE(image, std::string::npos) << saved;
    // 14 is the length of the searched piece up to the opening quote, and 8 that of a file name
    // with four digits and an extension of three letters.
    const std::string name = saved.substr(image + 14, 8);
    EXPECT_EQ(fs::path(name).extension(), ".png");
    EXPECT_GT(fs::file_size(files.path() / "Icons_Files" / name), 0u);
}

} // namespace

namespace {

TEST_F(HtmlReportTest, OlderFilesKeywordsAreReadAndIgnoredAndUnknownOnesSkipped) {
    NwHtmlReport* report = addReport();
    const std::size_t page = report->insertChildPage(0, "Kept");
    PageLayout row;
    row.header = "Row";
    row.col2 = contents("Data");
    report->setPageRows(page, {row});
    const PageTree written = report->pages();
    reload([](std::string& text) {
        // Adds text behind the first line that contains the given one, so the additions to the
        // nested blocks go into the first page that has such a block. ASSERT leaves only this
        // lambda, without inserting.
        const auto insertAfter = [&](const std::string& line, const std::string& added) {
            const std::size_t at = text.find(line);
            ASSERT_NE(at, std::string::npos) << line;
            text.insert(text.find('\n', at) + 1, added);
        };
        insertAfter("NwHtmlReport {", "description \"old\"\n");
        // The first three are keywords of older files and are read over. The last one is unknown:
        // it is reported on the console, and reading goes on behind it without harm to the page.
        insertAfter("pages {", "origin 1f\nptr 2e\nactive 1\nbogus 5\n");
        insertAfter("pageFormat {", "ptr 3d\n");
        insertAfter("pageLayout {", "origin 4c\n");
        insertAfter("objectFormat {", "ptr 5b\n");
    });
    const NwHtmlReport* read = reportNamed("Report");
    ASSERT_NE(read, nullptr);
    // Equal trees show that none of the added lines swallowed the value or block that follows it.
    EXPECT_EQ(read->pages(), written);
    EXPECT_NE(console.output.find("bogus"), std::string::npos) << console.output;
}

} // namespace

namespace {

TEST_F(HtmlReportTest, AnIconNameStaysInsideItsLinkAndASaveWithoutATargetAnswersFalse) {
    addSourcePlaceDrain("Station", 1, 1);
    NwHtmlReport* report = addReport();
    const std::size_t page = report->insertChildPage(0, "Icons");
    PageLayout row;
    row.col1.name = "Station";
    row.col1.includeAs = ObjectFormat::includeIcon;
    // The name holds a quote, a space, an equals sign and a bar. In the link the bar separates the
    // object's path from the icon, so one inside the name has to be encoded as %7c, as the quote
    // is to %22, to stay part of the name.
    row.col1.icon = "1\" onload=\"x\">|2";
    report->setPageRows(page, {row});
    const std::string served = answer(*report, "getHResultsPageCode", "1");
    EXPECT_NE(served.find("<IMG src=\"KQ_Image:.Model.Station|1%22%20onload%3d%22x%22%3e%7c2\""),
              std::string::npos)
        << served;
    EXPECT_EQ(served.find("onload=\""), std::string::npos) << served;
    // The member answers false when no target is set, although save() called directly answers true
    // in that case.
    EXPECT_EQ(runText("print .Model.Report.save\n"), std::vector<std::string>{"false"});
}

TEST_F(HtmlReportTest, AFrameCellShowsThePictureOfTheFrameAndTheSavedSetHoldsIt) {
    auto* cell = new Network(nullptr, NwObj::modeDerive);
    place(cell, "Cell");
    NwHtmlReport* report = addReport();
    const std::size_t page = report->insertChildPage(0, "Frames");
    PageLayout row;
    // With the default way of including it, a frame appears as a picture of its contents; the
    // second cell asks for the icon of the same frame.
    row.col1 = contents("Cell");
    row.col1.width = 200;
    row.col2 = contents("Cell");
    row.col2.includeAs = ObjectFormat::includeIcon;
    report->setPageRows(page, {row});
    const std::string served = answer(*report, "getHResultsPageCode", "1");
    EXPECT_NE(served.find("<TD><IMG src=\"KQ_Picture:.Model.Cell\" width=200 >\n</TD>"),
              std::string::npos)
        << served;

    report->setSaveDir(files.path().string());
    report->setSaveFile("Frames.htm");
    ASSERT_TRUE(report->save());
    const fs::path folder = files.path() / "Frames_Files";
    std::string saved;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (fileText(entry.path()).find("<!-- Start Specific -->") != std::string::npos)
            saved = fileText(entry.path());
    std::vector<std::string> images;
    for (std::size_t at = saved.find("<IMG src=\""); at != std::string::npos;
         at = saved.find("<IMG src=\"", at + 1))
        images.push_back(saved.substr(at + 10, 8));
    ASSERT_EQ(images.size(), 2u) << saved;
    // Both links name the same object, so files must be told apart by the whole link. Going by the
    // path alone would show one image in both cells.
    EXPECT_NE(images[0], images[1]) << "the picture and the icon are two files";
    for (const std::string& image : images)
        EXPECT_GT(fs::file_size(folder / image), 0u) << image;
}

} // namespace
