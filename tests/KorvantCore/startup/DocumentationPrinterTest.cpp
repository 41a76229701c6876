/*
 * Drives DocumentationPrinter against a recording surface that notes where texts and pictures land
 * and how many pages start, so layout is checked as plain coordinates without a device. Beginning
 * a job hands the surface to the printer and opens page one; the print calls then move a cursor
 * that the tests read through x(), y() and atTopOfPage(). A footer is drawn when its page ends, so
 * a test that expects one ends the page or the job first. The surface writes into vectors and
 * counters owned by the test, which keeps the results readable after the printer has taken the
 * surface.
 */
#include "KorvantCore/startup/DocumentationPrinter.h"

#include "KorvantBase/TextConversion.h"
#include "tests/KorvantCore/startup/RecordingPrintSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class DocumentationPrinterTest : public ::testing::Test {
protected:
    // At 72 pixels an inch a point is a pixel: margins 60, 10, 40, 40, lines 10 high with a
    // gap of 2, characters 6 wide.
    void begin(int width = 400, int height = 300, int dotsPerInch = 72) {
        // The printer takes ownership of the surface, so placed and pagesStarted are the test's
        // remaining view of what was drawn. ASSERT_EQ returns from this helper alone; the calling
        // test goes on after a failure.
        ASSERT_EQ(printer.beginPrintJob(std::make_unique<RecordingPrintSurface>(
                      width, height, dotsPerInch, placed, pagesStarted)),
                  1);
    }

    // The texts of the footers, in the order drawn.
    std::vector<std::u16string> footers() const {
        // A footer is known by its leading '-', so a body text such as "-42" would be counted too.
        // Tests that call this print words that start otherwise.
        std::vector<std::u16string> found;
        for (const auto& item : placed) {
            if (!item.text.empty() && item.text.front() == u'-') {
                found.push_back(item.text);
            }
        }
        return found;
    }

    // Declared ahead of the printer, so they are destroyed after it: the surface the printer owns
    // records into them.
    std::vector<RecordingPrintSurface::Placed> placed;
    int pagesStarted = 0;
    DocumentationPrinter printer;
};

TEST_F(DocumentationPrinterTest, MarginsAndLinesFollowTheDeviceResolution) {
    struct Case {
        int dotsPerInch;
        int left, right, top, bottom, line, gap;
    };
    // The measures scale by dotsPerInch / 72 and drop the fraction: at 300 the right margin is 10
    // * 300 / 72 = 41.67, taken as 41, and the gap 2 * 300 / 72 = 8.33, taken as 8.
    const Case cases[] = {{72, 60, 10, 40, 40, 10, 2},
                          {144, 120, 20, 80, 80, 20, 4},
                          {300, 250, 41, 166, 166, 41, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dotsPerInch);
        // A printer of its own for each resolution, so no margin or cursor position carries over
        // from the case before.
        DocumentationPrinter context;
        int pages = 0;
        ASSERT_EQ(context.beginPrintJob(std::make_unique<RecordingPrintSurface>(
                      2000, 3000, c.dotsPerInch, placed, pages)),
                  1);
        EXPECT_EQ(context.leftMargin(), c.left);
        EXPECT_EQ(context.rightMargin(), c.right);
        EXPECT_EQ(context.topMargin(), c.top);
        EXPECT_EQ(context.bottomMargin(), c.bottom);
        EXPECT_EQ(context.lineHeight(), c.line);
        EXPECT_EQ(context.lineGap(), c.gap);
        // Printable height is the page less both vertical margins, for example 3000 - 40 - 40 =
        // 2920 at 72 dots per inch.
        EXPECT_EQ(context.printableHeight(), 3000 - c.top - c.bottom);
        EXPECT_EQ(context.x(), c.left);
        EXPECT_EQ(context.y(), c.top);
        EXPECT_TRUE(context.atTopOfPage());
        EXPECT_EQ(pages, 1);
        context.endPrintJob();
    }
}

TEST_F(DocumentationPrinterTest, NoSurfaceStartsNoJob) {
    // The typed empty pointer selects the overload that takes a surface; the call further down
    // takes a printer name. Both report -1 and leave no job running.
    EXPECT_EQ(printer.beginPrintJob(std::unique_ptr<PrintSurface>()), -1);
    EXPECT_FALSE(printer.jobRunning());
    EXPECT_EQ(printer.beginPrintJob("no printer of this name"), -1);
    EXPECT_FALSE(printer.jobRunning());
}

TEST_F(DocumentationPrinterTest, EachKindOfLineBreakStartsOneLine) {
    begin();
    // "\r\n" counts as one break, so three texts land at y 40, 52 and 64, one line height plus gap
    // apart.
    printer.printLines(u"a\r\nb\nc");
    ASSERT_EQ(placed.size(), 3u);
    const char16_t* texts[] = {u"a", u"b", u"c"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(placed[i].text, texts[i]);
        EXPECT_EQ(placed[i].x, 60);
        EXPECT_EQ(placed[i].y, 40 + static_cast<int>(i) * 12);
    }
    placed.clear();
    // The cursor still stands behind "c" at y 64; this moves it to 76, where "d" is expected.
    printer.newLine();
    printer.printUtf8("d\r\re");
    // An empty line places no text, so two items are recorded although three lines are passed.
    ASSERT_EQ(placed.size(), 2u);
    // The empty line between the two breaks still takes its line.
    EXPECT_EQ(placed[0].y, 76);
    EXPECT_EQ(placed[1].y, 100);
}

TEST_F(DocumentationPrinterTest, ALongTextWrapsAtAWordWithContinuationMarks) {
    begin();
    // 330 pixels between the margins hold 55 characters.
    const std::u16string text =
        u"alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi";
    printer.printWrapped(text);
    std::vector<RecordingPrintSurface::Placed> lines;
    std::u16string joined;
    for (const auto& item : placed) {
        // The end mark is two characters, 12 pixels, and sits flush with the right margin at x
        // 378. The start mark hangs in the left margin at x 48, so continued text still begins at
        // 60.
        if (item.text == u" \u2026") {
            EXPECT_EQ(item.x, 400 - 10 - 12);
        } else if (item.text == u"\u2026 ") {
            EXPECT_EQ(item.x, 60 - 12);
        } else {
            lines.push_back(item);
            // The space at which the line is broken is printed on neither line, so joining the
            // pieces with one space must give back the whole text.
            joined += (joined.empty() ? u"" : u" ") + item.text;
        }
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(joined, text);
    EXPECT_EQ(lines[1].y, lines[0].y + 12);
    // With 12 pixels kept for the mark, 318 pixels hold 53 characters. "iota" ends at character 50
    // and "kappa" would end at 56, so the break falls between them.
    EXPECT_EQ(lines[1].x, 60);
    // The first line ends at a word and is not wider than the line less its mark.
    EXPECT_EQ(lines[0].text.back(), u'a');
    EXPECT_LE(60 + static_cast<int>(lines[0].text.size()) * 6, 400 - 10 - 12);
    EXPECT_NE(lines[1].text.front(), u' ');
    // Counts the items that are exactly this mark. Two lines have one break between them, so one
    // mark of each kind is due.
    const auto marks = [&](std::u16string_view mark) {
        return std::count_if(placed.begin(), placed.end(),
                             [&](const auto& item) { return item.text == mark; });
    };
    EXPECT_EQ(marks(u" \u2026"), 1);
    EXPECT_EQ(marks(u"\u2026 "), 1);
}

TEST_F(DocumentationPrinterTest, AWordLongerThanTheLineIsCutWithoutEndlessLines) {
    // A page too narrow for a character besides the line's end mark still takes one a line.
    struct Case {
        int pageWidth;
        std::size_t length;
        std::size_t lines;
    };
    // On the wide page a line holds 53 characters besides its mark, so 200 take 53 + 53 + 53 + 41,
    // four lines. On the narrow one 80 - 60 - 10 leaves 10 pixels, less than the 12 of the mark,
    // and the six characters take six lines.
    const Case cases[] = {{400, 200, 4}, {80, 6, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pageWidth);
        placed.clear();
        DocumentationPrinter context;
        int pages = 0;
        ASSERT_EQ(context.beginPrintJob(
                      std::make_unique<RecordingPrintSurface>(c.pageWidth, 300, 72, placed, pages)),
                  1);
        const std::u16string word(c.length, u'x');
        context.printWrapped(word);
        std::size_t printed = 0;
        std::size_t lines = 0;
        for (const auto& item : placed) {
            // The continuation marks begin with a space or an ellipsis, so the first character
            // picks out the pieces of the word. Their sizes must add up to the whole: nothing lost
            // or printed twice at a cut.
            if (item.text.front() == u'x') {
                printed += item.text.size();
                ++lines;
            }
        }
        EXPECT_EQ(printed, word.size());
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(DocumentationPrinterTest, PagesOfOneColumnGroupAreNumberedWithOneNumber) {
    begin();
    printer.printUtf8("first");
    // newPage ends the page and draws its footer, but opens no other; startPage does that. With
    // the page opened by begin this makes two pages started.
    printer.newPage();
    printer.startPage();
    printer.printUtf8("second");
    // Ending the job also finishes the page in progress, which is where "-2-" comes from.
    printer.endPrintJob();
    EXPECT_EQ(footers(), (std::vector<std::u16string>{u"-1-", u"-2-"}));
    EXPECT_EQ(pagesStarted, 2);
    const auto footer = std::find_if(placed.begin(), placed.end(),
                                     [](const auto& item) { return item.text == u"-1-"; });
    // The footer is placed at the middle of the page width, 400 / 2, and 10 pixels into the bottom
    // margin, which begins at 260.
    EXPECT_EQ(footer->x, 200);
    EXPECT_EQ(footer->y, 300 - 40 + 10);
    EXPECT_EQ(footer->page, 1);
}

TEST_F(DocumentationPrinterTest, ATableOfTwoColumnGroupsNumbersPageAndGroup) {
    begin();
    for (int page = 0; page < 3; ++page) {
        // begin has already opened the first page, so startPage is called for the later ones
        // alone.
        if (page > 0) {
            printer.startPage();
        }
        // The table sets its groups again before each of its pages.
        printer.setColumnGroups(2);
        printer.printUtf8("cells");
        // Each newPage draws the footer and then moves the numbering on: 1.1 to 1.2, then the
        // group wraps and the page rises to 2.1. Setting the same number of groups again must not
        // reset that count.
        printer.newPage();
    }
    EXPECT_EQ(footers(), (std::vector<std::u16string>{u"-1.1-", u"-1.2-", u"-2.1-"}));
    // The third newPage has already moved the group on to 2, although no further page was started.
    EXPECT_EQ(printer.pageNumber(), 2);
    EXPECT_EQ(printer.group(), 2);
}

TEST_F(DocumentationPrinterTest, NewLineOnAFreshPageMovesDownAndLeavesTheTop) {
    begin();
    printer.newLine();
    // Being at the top does not stop newLine as long as a line fits: y goes from 40 to 52.
    EXPECT_EQ(printer.y(), 40 + 12);
    EXPECT_EQ(printer.x(), 60);
    EXPECT_FALSE(printer.atTopOfPage());
}

TEST_F(DocumentationPrinterTest, NewLineWithoutRoomStartsAPageUnlessAtTheTop) {
    // Between the margins of 40 a page 100 high has room for two lines.
    begin(400, 100);
    printer.printUtf8("one");
    printer.newLine();
    printer.printUtf8("two");
    EXPECT_EQ(pagesStarted, 1);
    // The cursor is at 52 and the next line would begin at 64, past the bottom margin that starts
    // at 60. newLine therefore ends the page with its footer and opens the next by itself.
    printer.newLine();
    EXPECT_EQ(pagesStarted, 2);
    EXPECT_TRUE(printer.atTopOfPage());
    EXPECT_EQ(printer.y(), 40);
    EXPECT_EQ(footers(), (std::vector<std::u16string>{u"-1-"}));

    // A page too short for any line: at its top newLine does nothing.
    DocumentationPrinter shortPage;
    int pages = 0;
    ASSERT_EQ(shortPage.beginPrintJob(
                  std::make_unique<RecordingPrintSurface>(400, 80, 72, placed, pages)),
              1);
    // 80 less the two margins of 40 leaves no height at all. Breaking the page here would lead to
    // another one just as short, so the cursor and the page count stay as they are.
    shortPage.newLine();
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(shortPage.atTopOfPage());
    EXPECT_EQ(shortPage.y(), 40);
}

TEST_F(DocumentationPrinterTest, TabToColumnUsesTheStopsOfTheCurrentGroup) {
    begin();
    printer.tabToColumn(1);
    // Without stops the tab goes to a third of the full page width behind the left margin, 60 +
    // 133 = 193. The column number makes no difference: column 2 gives the same at the end of this
    // test.
    EXPECT_EQ(printer.x(), 60 + 400 / 3);
    auto stops = std::make_unique<DocumentationPrinter::ColumnStops>();
    stops->columns = 2;
    stops->groups = 2;
    // One run of offsets per group, two columns each: 0 and 100 for the first group, 0 and 150 for
    // the second. The job is in its first group, so column 2 lies at 60 + 100; a result of 210
    // would mean the wrong run was used.
    stops->offsets = {0, 100, 0, 150};
    printer.setColumnStops(std::move(stops));
    printer.tabToColumn(1);
    EXPECT_EQ(printer.x(), 60);
    printer.tabToColumn(2);
    EXPECT_EQ(printer.x(), 160);
    // A null pointer drops the stops and brings back the tab at a third of the page.
    printer.setColumnStops(nullptr);
    printer.tabToColumn(2);
    EXPECT_EQ(printer.x(), 60 + 400 / 3);
}

TEST_F(DocumentationPrinterTest, ValuesPrintInTheirTextForms) {
    begin();
    printer.printReal(0.1);
    printer.printInteger(-42);
    printer.printBool(true);
    // A line break given as a character moves to the next line and places no text, so four items
    // are recorded and "z" stands at y 52.
    printer.printChar(u'\n');
    printer.printChar(u'z');
    ASSERT_EQ(placed.size(), 4u);
    EXPECT_EQ(placed[0].text, u"0.1");
    EXPECT_EQ(placed[1].text, u"-42");
    EXPECT_EQ(placed[2].text, u"true");
    EXPECT_EQ(placed[3].text, u"z");
    EXPECT_EQ(placed[3].y, 52);
    // A null text is accepted and prints nothing.
    printer.printUtf8(nullptr);
    EXPECT_EQ(placed.size(), 4u);
}

// At 72 pixels an inch a millimetre is 72 / 25.4 pixels.
TEST_F(DocumentationPrinterTest, ABitmapTwiceAsWideAsTheRoomIsPrintedAtHalfItsSize) {
    std::vector<RecordingPrintSurface::Painted> painted;
    auto surface = std::make_unique<RecordingPrintSurface>(400, 300, 72, placed, pagesStarted);
    // Has to be set before the surface is moved into the printer, which is why begin() is not used
    // here.
    surface->recordPaintingInto(painted);
    ASSERT_EQ(printer.beginPrintJob(std::move(surface)), 1);
    const double millimetre = 72 / 25.4;
    ImageFile::Picture wide;
    // A picture pixel prints as one millimetre. The room is 400 - 60 = 340 pixels, so twice that
    // is 680 / 2.835, rounded to 240 picture pixels.
    wide.width = static_cast<int>(2 * 340 / millimetre + 0.5);
    wide.height = 20;
    wide.argb.assign(static_cast<std::size_t>(wide.width * wide.height), 0xFF00FF00u);

    printer.printBitmap(wide);
    ASSERT_EQ(painted.size(), 5u) << "the picture and the four sides of its frame";
    const RecordingPrintSurface::Painted& picture = painted[0];
    EXPECT_EQ(picture.pictureWidth, wide.width);
    EXPECT_EQ(picture.x, 60);
    EXPECT_EQ(picture.y, 40);
    EXPECT_NEAR(picture.width, 340, 1);
    EXPECT_NEAR(picture.height, 20 * millimetre / 2, 1);
    for (std::size_t side = 1; side < painted.size(); ++side) {
        // The frame sides are painted without a picture, hence width 0, and are 4 pixels thick in
        // their shorter direction.
        EXPECT_EQ(painted[side].pictureWidth, 0);
        EXPECT_EQ(std::min(painted[side].width, painted[side].height), 4) << side;
    }
    // The cursor ends below the picture and the thickness of its frame.
    EXPECT_EQ(printer.y(), 40 + picture.height + 4);
    EXPECT_FALSE(printer.atTopOfPage());

    ImageFile::Picture small;
    small.width = 10;
    small.height = 5;
    small.argb.assign(50, 0xFF000000u);
    printer.printBitmap(small);
    ASSERT_EQ(painted.size(), 10u);
    // A picture that fits is not enlarged: 10 and 5 millimetres give 28 and 14 pixels, fractions
    // dropped.
    EXPECT_EQ(painted[5].width, static_cast<int>(10 * millimetre));
    EXPECT_EQ(painted[5].height, static_cast<int>(5 * millimetre));

    printer.printBitmap(ImageFile::Picture{});
    EXPECT_EQ(painted.size(), 10u) << "an empty picture prints nothing";
    EXPECT_EQ(pagesStarted, 1) << "no page break";
}

TEST_F(DocumentationPrinterTest, APictureIsScaledByOneFactorAndStartsANewPageWhenItDoesNotFit) {
    std::vector<RecordingPrintSurface::Painted> painted;
    auto surface = std::make_unique<RecordingPrintSurface>(400, 300, 72, placed, pagesStarted);
    surface->recordPaintingInto(painted);
    ASSERT_EQ(printer.beginPrintJob(std::move(surface)), 1);
    // Builds a picture of one solid colour whose pixel count matches its width and height.
    const auto picture = [](int width, int height) {
        ImageFile::Picture made;
        made.width = width;
        made.height = height;
        made.argb.assign(static_cast<std::size_t>(width * height), 0xFF0000FFu);
        return made;
    };
    struct Expected {
        int page, x, y, width, height, yAfter;
    };
    // At 72 dots per inch a point is a pixel: 330 pixels between the margins, a printable
    // height of 220 less a line of 10, and room down to 248 for what ends a page.
    const struct {
        const char* name;
        ImageFile::Picture picture;
        Expected expected;
    } cases[] = {
        {"twice as wide as the margins allow, half its size",
         picture(660, 100),
         {1, 60, 40, 330, 50, 100}},
        {"taller than the rest of the page, on the next",
         picture(100, 420),
         {2, 60, 40, 50, 210, 260}},
        {"small, but below the room left, on the next", picture(30, 20), {3, 60, 40, 30, 20, 70}},
        {"small and with room, where it is", picture(30, 20), {3, 60, 70, 30, 20, 100}},
    };
    // The cases share one job and depend on their order, each starting where the one before left
    // the cursor. The first halves 660 to 330 and ends at 40 + 50 + 10 = 100. From there a height
    // of 210 does not fit, so page 2 begins and ends at 260. That is below 248, so the third opens
    // page 3, where the fourth still fits at y 70.
    for (const auto& item : cases) {
        painted.clear();
        printer.printPicture(item.picture);
        ASSERT_EQ(painted.size(), 1u) << item.name << ": the picture alone, no frame";
        const Expected found{painted[0].page,  painted[0].x,      painted[0].y,
                             painted[0].width, painted[0].height, printer.y()};
        EXPECT_EQ(found.page, item.expected.page) << item.name;
        EXPECT_EQ(found.x, item.expected.x) << item.name;
        EXPECT_EQ(found.y, item.expected.y) << item.name;
        EXPECT_EQ(found.width, item.expected.width) << item.name;
        EXPECT_EQ(found.height, item.expected.height) << item.name;
        EXPECT_EQ(found.yAfter, item.expected.yAfter) << item.name;
        EXPECT_FALSE(printer.atTopOfPage()) << item.name;
    }
}

// The label functions are static and need no job, so this test does without the fixture.
TEST(DocumentationPrinterLabels, MnemonicsAreDroppedAndAColonAdded) {
    // "Drag&Drop Control" keeps nothing of its "&".
    EXPECT_EQ(DocumentationPrinter::labelText(8446), "DragDrop Control");
    EXPECT_EQ(DocumentationPrinter::labelWithColon(8444), "Constructor Control:");
}

} // namespace
