// The segments table of a poly-curve: the columns and the rows it shows, edits handed back to its
// owner with OK and Apply, a refused cell that changes nothing, a deleted row, cells left alone
// keeping their exact values, and F5 taking the curve from the owner again.
#include "KorvantCore/graphics/ui/CPolyCurveSegments.h"

#include "KorvantCore/graphics/PolyCurveSegmentsOwner.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/CoreRegistration.h"
#include "KorvantUI/grid/CGridCellCheck.h"
#include "KorvantUI/grid/CGridCtrl.h"
#include "KorvantUI/grid/GridItem.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/ScopedSetting.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>
#include <vector>

// Named, as the unity batches share one translation unit.
namespace segments_dialog_test {

// Angles in a PolycurveSegment are radians while the table shows degrees, so pi / 2 in a curve
// reads as 90 in its cell.
constexpr double pi = std::numbers::pi;
using Rows = PolyCurveSegmentRows;

// Keeps what the table handed back and answers F5 with a curve of its own.
class RecordingOwner : public PolyCurveSegmentsOwner {
public:
    // The arguments are copied, so a record stays readable after the dialog is gone. A null times
    // pointer is stored as an empty vector, which makes a curve without times look the same here
    // as one with an empty list.
    void takeSegments(const std::vector<PolycurveSegment>& segments,
                      const std::vector<double>* times, bool final) override {
        handed.push_back({segments, times ? *times : std::vector<double>{}, final});
    }
    // Reports success even while now is still empty, so a test has to fill now before it sends F5.
    // The times argument is left as it came, which suits a curve opened without a time column.
    bool currentSegments(std::vector<PolycurveSegment>& segments, std::vector<double>*,
                         PolyCurveSegmentRows::Placement& placement) override {
        segments = now;
        placement = nowPlacement;
        return true;
    }
    // One record per takeSegments call, in call order. The tests use the size of the list to tell
    // how often the table handed something back.
    struct Handed {
        std::vector<PolycurveSegment> segments;
        std::vector<double> times;
        // True when the curve came from accept(), false when it came from apply() and the dialog
        // stays open.
        bool final;
    };
    std::vector<Handed> handed;
    std::vector<PolycurveSegment> now;
    PolyCurveSegmentRows::Placement nowPlacement;
};

// A test opens its own dialog on a copy of the shared curve. The dialog gets the address of the
// owner member, and because dialogs are locals of the test body they are destroyed before the
// fixture and its owner.
class CPolyCurveSegmentsTest : public testing::Test {
protected:
    // Other suites in the same test process may have started the core already, so it is started
    // here only when nobody did so before.
    static void SetUpTestSuite() {
        if (!CoreRegistration::started())
            CoreRegistration::start();
    }
    // The segments are taken by value because the shared curve is const and the dialog takes over
    // its copy.
    std::unique_ptr<CPolyCurveSegments> open(std::vector<PolycurveSegment> segments,
                                             const std::vector<double>* times = nullptr,
                                             const Rows::Rules& rules = {}) {
        CPolyCurveSegments::Curve curve;
        curve.segments = std::move(segments);
        // Null leaves the times at their default, and the table then has ten columns. With times
        // it has an eleventh, the time column.
        if (times)
            curve.times = *times;
        // The unit turns up in headings such as "Length [m]", and the path follows the dash in the
        // window title.
        return std::make_unique<CPolyCurveSegments>(nullptr, std::move(curve), rules, u"m",
                                                    u"Models.Frame.Line", true, &owner);
    }
    // Row 0 holds the headings, so the last row is the row count minus one: three segments give
    // four rows and the focus goes to row 3. The focus has to be set first, as the key goes to the
    // grid and names no cell itself.
    static void pressEnterInLastRow(CPolyCurveSegments& dialog) {
        dialog.grid().SetFocusCell({dialog.grid().GetRowCount() - 1, Rows::lengthColumn});
        QTest::keyClick(&dialog.grid(), Qt::Key_Return);
    }
    // Row 0 gives a heading, row n the cell of segment n - 1. The wide text is converted to UTF-8
    // so that it compares with plain literals such as the ones with a degree sign.
    static std::string text(CPolyCurveSegments& dialog, int row, int column) {
        return QString::fromStdWString(dialog.grid().GetItemText(row, column)).toStdString();
    }
    // Ends a cell edit with the given text by calling the grid's handler directly, so no editor
    // widget has to be opened and no keys are sent. The dialog does not hand anything to its owner
    // until accept() or apply().
    static void type(CPolyCurveSegments& dialog, int row, int column, const wchar_t* typed) {
        dialog.grid().OnEndEditCell(row, column, typed);
    }

    RecordingOwner owner;
    // A start record, a straight of length 2 and an arc. The values of a segment are the turn, the
    // arc angle, the length or radius, and the height. A positive third value is a length and a
    // negative one a radius, so -1 with the angle pi / 2 is a quarter circle of radius 1, here
    // rising by 0.5.
    const std::vector<PolycurveSegment> curve = {
        {0, 0, 0, 0}, {0, 0, 2, 0}, {pi / 2, pi / 2, -1, 0.5}};
};

TEST_F(CPolyCurveSegmentsTest, TheTableShowsEverySegmentAndWhereItEnds) {
    std::unique_ptr<CPolyCurveSegments> dialog = open(curve);
    CGridCtrl& grid = dialog->grid();
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Segments – Models.Frame.Line");
    ASSERT_EQ(grid.GetColumnCount(), 10);
    // One heading row and three segments. This is an ASSERT because the checks below address rows
    // up to 3.
    ASSERT_EQ(grid.GetRowCount(), 4);
    const char* headers[] = {"Index",      "Tangential angle [°]",
                             "Length [m]", "Curve angle [°]",
                             "Radius [m]", "Vertical curve",
                             "ΔZ [m]",     "X [m]",
                             "Y [m]",      "Z [m]"};
    for (int column = 0; column < 10; ++column)
        EXPECT_EQ(text(*dialog, 0, column), headers[column]) << column;
    EXPECT_EQ(text(*dialog, 1, 0), "1");
    EXPECT_EQ(text(*dialog, 2, Rows::lengthColumn), "2");
    // A value that a segment does not have is shown as an empty cell and not as 0: a straight has
    // no curve angle, and an arc has no length.
    EXPECT_EQ(text(*dialog, 2, Rows::curveAngleColumn), "");
    EXPECT_EQ(text(*dialog, 3, Rows::turnColumn), "90");
    EXPECT_EQ(text(*dialog, 3, Rows::lengthColumn), "") << "an arc has no length";
    EXPECT_EQ(text(*dialog, 3, Rows::curveAngleColumn), "90");
    // The radius is stored as -1 but shown without its sign, which only marks the segment as an
    // arc.
    EXPECT_EQ(text(*dialog, 3, Rows::radiusColumn), "1");
    EXPECT_EQ(text(*dialog, 3, Rows::heightColumn), "0.5");
    // Columns 7 to 9 are the computed end point with three decimals. The straight starts at the
    // origin and runs 2 along x, so it ends at X 2.000 and Y 0.000, and the arc's rise of 0.5
    // gives Z 0.500.
    EXPECT_EQ(text(*dialog, 2, 7), "2.000");
    EXPECT_EQ(text(*dialog, 2, 8), "0.000");
    EXPECT_EQ(text(*dialog, 3, 9), "0.500");
    // The start record says nothing but its height; the ends are computed.
    for (int column : {int(Rows::turnColumn), int(Rows::lengthColumn), int(Rows::radiusColumn), 7})
        EXPECT_TRUE(grid.GetItemState(1, column) & GridState::ReadOnly) << column;
    EXPECT_FALSE(grid.GetItemState(2, Rows::lengthColumn) & GridState::ReadOnly);
    EXPECT_TRUE(grid.GetItemState(2, 8) & GridState::ReadOnly);
    // The cell's class is what tells a tick box from a text cell, hence the cast instead of a look
    // at the text.
    EXPECT_NE(dynamic_cast<CGridCellCheck*>(grid.GetCell(3, Rows::verticalColumn)), nullptr);
}

TEST_F(CPolyCurveSegmentsTest, AnAnimationPathShowsItsTimesAndItsFirstTurn) {
    // The times run parallel to the segments, one entry for each of the three. Rows::noTime stands
    // for a segment without one.
    const std::vector<double> times = {Rows::noTime, 1.5, Rows::noTime};
    std::unique_ptr<CPolyCurveSegments> dialog = open(curve, &times);
    ASSERT_EQ(dialog->grid().GetColumnCount(), 11);
    EXPECT_EQ(text(*dialog, 0, Rows::timeColumn), "Time");
    EXPECT_EQ(text(*dialog, 2, Rows::timeColumn), "1.5");
    EXPECT_EQ(text(*dialog, 3, Rows::timeColumn), "") << "no time stays empty";
    // With times the turn of the start record can be edited, while the same cell is read-only in a
    // table without times.
    EXPECT_FALSE(dialog->grid().GetItemState(1, Rows::turnColumn) & GridState::ReadOnly);
    type(*dialog, 3, Rows::timeColumn, L"4");
    dialog->accept();
    ASSERT_EQ(owner.handed.size(), 1u);
    // The untouched empty cell comes back as noTime and not as 0. Comparing whole vectors works
    // because noTime equals itself, which a NaN would not.
    EXPECT_EQ(owner.handed[0].times, (std::vector<double>{Rows::noTime, 1.5, 4}));
}

TEST_F(CPolyCurveSegmentsTest, OkHandsTheEditedCurveBackAndLeftCellsKeepTheirValues) {
    std::vector<PolycurveSegment> exact = curve;
    // One third has no finite decimal form, so reading the shown digits back could not give this
    // exact double again.
    exact[1].lengthOrRadius = 1.0 / 3;
    std::unique_ptr<CPolyCurveSegments> dialog = open(exact);
    type(*dialog, 3, Rows::radiusColumn, L"2.5");
    dialog->accept();
    ASSERT_EQ(owner.handed.size(), 1u);
    EXPECT_TRUE(owner.handed[0].final);
    ASSERT_EQ(owner.handed[0].segments.size(), 3u);
    // An exact comparison on purpose: the cell was not edited, so the stored value has to come
    // through bit for bit even though its neighbour row changed.
    EXPECT_EQ(owner.handed[0].segments[1].lengthOrRadius, 1.0 / 3) << "not the shown digits";
    // The typed radius 2.5 is stored as -2.5, because the sign is what makes the segment an arc.
    // The arc angle, not edited, stays at pi / 2.
    EXPECT_DOUBLE_EQ(owner.handed[0].segments[2].lengthOrRadius, -2.5);
    EXPECT_DOUBLE_EQ(owner.handed[0].segments[2].arcAngle, pi / 2);
    // The mark stays set after OK, whereas apply() clears it.
    EXPECT_TRUE(dialog->wasModified());
}

TEST_F(CPolyCurveSegmentsTest, ApplyHandsBackWithoutClosingAndShowsTheNewEnds) {
    std::unique_ptr<CPolyCurveSegments> dialog = open(curve);
    type(*dialog, 2, Rows::lengthColumn, L"4");
    dialog->apply();
    ASSERT_EQ(owner.handed.size(), 1u);
    EXPECT_FALSE(owner.handed[0].final);
    // The end point was computed again from the new length: 0 + 4 gives 4.000 where the table
    // showed 2.000 before.
    EXPECT_EQ(text(*dialog, 2, 7), "4.000");
    EXPECT_FALSE(dialog->wasModified());
    // Nothing changed since: nothing to hand back.
    dialog->apply();
    EXPECT_EQ(owner.handed.size(), 1u);
}

TEST_F(CPolyCurveSegmentsTest, ARefusedCellChangesNothing) {
    // Both segments after the start record are straights, so the second one can be given a turn
    // that the table refuses between them.
    const std::vector<PolycurveSegment> straight = {{0, 0, 0, 0}, {0, 0, 2, 0}, {0, 0, 2, 0}};
    std::unique_ptr<CPolyCurveSegments> dialog = open(straight);
    type(*dialog, 3, Rows::turnColumn, L"170");
    // While this lives, messages go to the console and open no modal box, which would wait for a
    // click that no one makes. The former setting returns at the end of the test.
    const ScopedSetting boxes(CommandLineOptions::setNoMessageBox, true,
                              CommandLineOptions::noMessageBox());
    ConsoleRecorder console;
    const PolyCurveSegmentRows::Result result = dialog->readTable();
    // The message counts as the grid does: column 0 is the index and row 0 the headings, so the
    // turn of the second straight is column 1, row 3.
    EXPECT_NE(console.output.find("Invalid value in cell (column 1, row 3)."), std::string::npos)
        << console.output;
    EXPECT_EQ(result.outcome, Rows::Outcome::refused);
    EXPECT_EQ(result.column, Rows::turnColumn);
    EXPECT_EQ(result.row, 3);
    // OK on a table with a refused cell hands nothing over, and the dialog's own segments stay as
    // they were opened.
    dialog->accept();
    EXPECT_TRUE(owner.handed.empty());
    EXPECT_EQ(dialog->getSegments(), straight);

    std::unique_ptr<CPolyCurveSegments> typo = open(straight);
    // The leading 2 could be read as a number, but the cell is refused as a whole because of the
    // text after it.
    type(*typo, 2, Rows::lengthColumn, L"2,5m");
    const PolyCurveSegmentRows::Result unreadable = typo->readTable();
    EXPECT_EQ(unreadable.outcome, Rows::Outcome::refused) << "no number, no length";
    EXPECT_EQ(unreadable.column, Rows::lengthColumn);
    EXPECT_EQ(unreadable.row, 2);
}

TEST_F(CPolyCurveSegmentsTest, ADeletedRowHandsTheShorterCurveBack) {
    std::unique_ptr<CPolyCurveSegments> dialog = open(curve);
    // Row 1 is the start record, which cannot be deleted, so the call leaves the four rows alone.
    dialog->deleteRow(1);
    EXPECT_EQ(dialog->grid().GetRowCount(), 4) << "the start record stays";
    // Removes the straight, segment 1. The arc moves up into its place, and the curve handed back
    // has two segments with the arc at index 1.
    dialog->deleteRow(2);
    dialog->accept();
    ASSERT_EQ(owner.handed.size(), 1u);
    ASSERT_EQ(owner.handed[0].segments.size(), 2u);
    EXPECT_EQ(owner.handed[0].segments[1], curve[2]);
}

TEST_F(CPolyCurveSegmentsTest, AnAppendedRowIsReadAsTyped) {
    std::unique_ptr<CPolyCurveSegments> dialog = open(curve);
    dialog->appendRow();
    ASSERT_EQ(dialog->grid().GetRowCount(), 5);
    EXPECT_NE(dynamic_cast<CGridCellCheck*>(dialog->grid().GetCell(4, Rows::verticalColumn)),
              nullptr);
    type(*dialog, 4, Rows::lengthColumn, L"3");
    dialog->accept();
    ASSERT_EQ(owner.handed.size(), 1u);
    ASSERT_EQ(owner.handed[0].segments.size(), 4u);
    // Cells left empty in the new row are read as 0, so a typed length of 3 is enough for a full
    // straight.
    EXPECT_EQ(owner.handed[0].segments[3], (PolycurveSegment{0, 0, 3, 0}));
}

TEST_F(CPolyCurveSegmentsTest, AnInsertedRowGoesBeforeTheRowAndTheRowsBelowKeepTheirSegments) {
    // A vertical curve carries the marker in place of its turn, so losing the tick in its row
    // would change the kind of the segment.
    const std::vector<PolycurveSegment> vertical = {
        {0, 0, 0, 0}, {0, 0, 2, 0}, {PolycurveSegment::verticalArcMarker, pi / 4, -3, 0}};
    std::unique_ptr<CPolyCurveSegments> dialog = open(vertical);
    const int before = dialog->height();
    dialog->insertRow(1);
    EXPECT_EQ(dialog->grid().GetRowCount(), 4) << "nothing goes before the start record";
    // The new row takes index 2, which pushes the straight to row 3 and the vertical curve to row
    // 4.
    dialog->insertRow(2);
    CGridCtrl& grid = dialog->grid();
    ASSERT_EQ(grid.GetRowCount(), 5);
    // Grown by exactly one row. The height was measured before both calls, so this also shows that
    // the ignored insertRow(1) did not enlarge the window.
    EXPECT_EQ(dialog->height(), before + grid.GetRowHeight(4));
    EXPECT_EQ(text(*dialog, 2, Rows::lengthColumn), "");
    EXPECT_EQ(text(*dialog, 3, Rows::lengthColumn), "2");
    auto* moved = dynamic_cast<CGridCellCheck*>(grid.GetCell(4, Rows::verticalColumn));
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(moved->GetCheck()) << "the vertical curve moved down with its row";
    type(*dialog, 2, Rows::lengthColumn, L"1");
    dialog->accept();
    ASSERT_EQ(owner.handed.size(), 1u);
    const std::vector<PolycurveSegment> expected = {
        vertical[0], {0, 0, 1, 0}, vertical[1], vertical[2]};
    EXPECT_EQ(owner.handed[0].segments, expected);
}

TEST_F(CPolyCurveSegmentsTest, F5TakesTheCurveFromTheOwnerAgain) {
    std::unique_ptr<CPolyCurveSegments> dialog = open(curve);
    // Set before the key is sent, since F5 reads now at once and would otherwise get an empty
    // curve.
    owner.now = curve;
    owner.nowPlacement.origin = {10, 0, 0};
    QTest::keyClick(dialog.get(), Qt::Key_F5);
    // The ends are computed from the owner's new origin: 10 plus the length 2 gives 12.000.
    EXPECT_EQ(text(*dialog, 2, 7), "12.000");
}

TEST_F(CPolyCurveSegmentsTest, EnterInTheLastRowAppendsARowLikeTheOthersAndTheWindowGrows) {
    std::unique_ptr<CPolyCurveSegments> dialog = open(curve);
    const int before = dialog->height();
    pressEnterInLastRow(*dialog);
    CGridCtrl& grid = dialog->grid();
    ASSERT_EQ(grid.GetRowCount(), 5);
    EXPECT_NE(dynamic_cast<CGridCellCheck*>(grid.GetCell(4, Rows::verticalColumn)), nullptr);
    // Row 2 came with the curve and serves as the pattern: the appended row has to have the same
    // character set in its cells as the rows that were there from the start.
    EXPECT_EQ(grid.GetItemCharset(4, Rows::lengthColumn),
              grid.GetItemCharset(2, Rows::lengthColumn));
    EXPECT_EQ(grid.GetItemCharset(4, Rows::radiusColumn),
              grid.GetItemCharset(2, Rows::radiusColumn));
    EXPECT_EQ(dialog->height(), before + grid.GetRowHeight(4));
    type(*dialog, 4, Rows::lengthColumn, L"5");
    dialog->accept();
    ASSERT_EQ(owner.handed.size(), 1u);
    ASSERT_EQ(owner.handed[0].segments.size(), 4u);
    EXPECT_EQ(owner.handed[0].segments[3], (PolycurveSegment{0, 0, 5, 0}));
}

TEST_F(CPolyCurveSegmentsTest, EnterAppendsNoRowToACurveOfAFixedNumberOfSegments) {
    Rows::Rules rules;
    // The curve already has the three segments required, so Enter must leave the heading and three
    // rows as they are.
    rules.requiredCount = 3;
    std::unique_ptr<CPolyCurveSegments> dialog = open(curve, nullptr, rules);
    pressEnterInLastRow(*dialog);
    EXPECT_EQ(dialog->grid().GetRowCount(), 4);
}

TEST_F(CPolyCurveSegmentsTest, TheWindowStopsGrowingAtSixteenRows) {
    std::unique_ptr<CPolyCurveSegments> dialog = open(curve);
    // Relies on appendRow adding a row on each call, as the table has no fixed number of segments.
    // The height is then taken at fifteen rows and has to be the same at seventeen.
    while (dialog->grid().GetRowCount() < 15)
        dialog->appendRow();
    const int grown = dialog->height();
    dialog->appendRow();
    dialog->appendRow();
    EXPECT_EQ(dialog->grid().GetRowCount(), 17);
    EXPECT_EQ(dialog->height(), grown);
}

} // namespace segments_dialog_test
