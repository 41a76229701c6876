// The table editor paints its grid into a device context: the header band and the row-number
// column in their sizes and colours, grid lines, the current cell's frame, formula cells and
// marked cells, and column widths by font kind and screen scale.
#include "KorvantCore/tableedit/ListPainter.h"

#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/List2DEditor.h"
#include "KorvantCore/tableedit/TablePalette.h"
#include "platform/ui/SystemColours.h"
#include "tests/KorvantCore/tableedit/TableEditorFixture.h"

#include <QGuiApplication>
#include <QPalette>

#include <cstdlib>
#include <cstring>

namespace {

// Kept outside the fixture because the evaluator is a plain function. It runs on from test to
// test, so a test that counts sets it to 0 first.
int evaluations = 0;

// Counts its calls and gives 7 whatever the formula says, so the tests see when a formula is
// evaluated without needing a real evaluator.
bool evaluateNumber(ListFormula& formula, List&, TransientObject& result) {
    (void)formula;
    ++evaluations;
    result.setInteger(7);
    return true;
}

// An editor that gives row 2 the highlight 5 and row 3 the highlight 8; cell (1, 1) asks for
// one past the last.
class RowHighlightEditor final : public List2DEditor {
public:
    using List2DEditor::List2DEditor;
    int cellHighlight(std::int32_t column, std::int32_t row) const override {
        // An index equal to the count is the first one without a colour. It checks the upper
        // limit, as -1, the answer for no highlight, checks the lower one.
        if (row == 1 && column == 1)
            return TablePalette::highlightCount;
        return row == 2 ? 5 : row == 3 ? 8 : -1;
    }
};

class HighlightedTable final : public Table {
public:
    HighlightedTable() : Table(nullptr, List::copyMode) {}
    // This override is what makes a table of this type open with the highlighting editor.
    ListEditor* createEditor() override { return new RowHighlightEditor(*this); }
};

// Three integer columns of ten units, three rows; column 3 grey, column 4 light grey.
class ListPainterTest : public TableEditorTest {
protected:
    // Columns 4 and 5 get a width but no values, which gives the tests void cells to look at, one
    // with a background of its own and one without.
    void SetUp() override {
        TableEditorTest::SetUp();
        table = std::make_unique<Table>(nullptr, List::copyMode);
        table->setDataType(ldtInteger);
        for (std::int32_t column = 1; column <= 5; ++column)
            table->setColumnWidth(column, 10);
        TransientObject value;
        for (std::int32_t column = 1; column <= 3; ++column)
            for (std::int32_t row = 1; row <= 3; ++row) {
                // Gives each cell its own number: column 2, row 3 holds 23.
                value.setInteger(column * 10 + row);
                table->setCell(column, row, value, false);
            }
        table->format()->setColumnFieldColor(3, TablePalette::rgb(100, 100, 100));
        table->format()->setColumnFieldColor(4, TablePalette::rgb(200, 200, 200));
    }
    // The formula evaluator and the palette are static and would otherwise reach into later tests.
    // They are reset before the table goes.
    void TearDown() override {
        List::setFormulaEvaluator(nullptr);
        TablePalette::resetToSystem(SystemColours{});
        TableEditorTest::TearDown();
        table.reset();
    }

    // Passes the font together with the columnFont change; the other members of CellFormat stay at
    // their defaults.
    void setColumnFont(std::int32_t column, std::int8_t font) {
        CellFormat values;
        values.font = font;
        table->format()->setColumnFormat(column, values, FormatChange::columnFont);
    }

    // For column 2 this is 38 + 80 + 40 = 158. It holds while the columns are 80 pixels wide, and
    // so not for those right of a column whose font has made it wider.
    static int middleOfColumn(int index) { return rowHeader + (index - 1) * column + column / 2; }
    static int middleOfRow(int index) { return band + (index - 1) * rowHeight + rowHeight / 2; }
    // The inside of a cell, clear of its lines and of a current cell's frame.
    static TableViewRect inside(int columnIndex, int rowIndex) {
        // For cell (1, 3) the area begins at (41, 67) and is 74 by 15 pixels, so a dark pixel
        // found in it belongs to the text and not to a line.
        return {rowHeader + (columnIndex - 1) * column + 3, band + (rowIndex - 1) * rowHeight + 2,
                column - 6, rowHeight - 5};
    }
    // The counterpart of darkPixels for dark cells. Lightness runs from 0 to 255, and above 200
    // only near-white counts, so a coloured background such as (0, 0, 128) adds nothing.
    static int brightPixels(const QImage& image, const TableViewRect& area) {
        int bright = 0;
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x)
                bright += image.pixelColor(x, y).lightness() > 200 ? 1 : 0;
        return bright;
    }
    void put(std::int32_t columnIndex, std::int32_t rowIndex, std::int32_t number) {
        TransientObject value;
        value.setInteger(number);
        table->setCell(columnIndex, rowIndex, value, false);
    }

    std::unique_ptr<Table> table;
};

TEST_F(ListPainterTest, HeadersGridLinesAndTheCurrentCellHaveTheirSizesAndColours) {
    ListEditor& editor = openEditor(*table);
    EXPECT_EQ(editor.rowHeaderWidth(), rowHeader);
    EXPECT_EQ(TableMetrics::headerHeight(), band);
    const QImage image = painted(editor);
    const QColor header = rgb(240, 240, 240);
    const QColor line = rgb(170, 170, 170);
    const QColor white = rgb(255, 255, 255);
    const QColor black = rgb(0, 0, 0);

    // The samples lie 30 pixels right of the middle, at x = 188, still within column 2, which runs
    // from 118 to 197.
    EXPECT_EQ(at(image, middleOfColumn(2) + 30, 3), header) << "the column-number band";
    // The border is the band's own last pixel line, y = 24, so the first row begins directly at
    // 25.
    EXPECT_EQ(at(image, middleOfColumn(2) + 30, band - 1), line) << "its lower border";
    EXPECT_EQ(at(image, middleOfColumn(2) + 30, band + 2), white) << "the first row below it";
    EXPECT_EQ(at(image, 3, middleOfRow(2)), header) << "the row-number column";
    EXPECT_EQ(at(image, rowHeader - 2, middleOfRow(2)), header);
    EXPECT_EQ(at(image, rowHeader + 3, middleOfRow(2)), white) << "column 1 starts at 38";

    // A column's grid line is its first pixel column, here x = 118, whereas the line under a row
    // is its last pixel line, y = 44 for row 1.
    EXPECT_EQ(at(image, rowHeader + column, middleOfRow(2)), line) << "left of column 2";
    EXPECT_EQ(at(image, middleOfColumn(2) + 30, band + rowHeight - 1), line) << "below row 1";

    // A newly opened editor has (1, 1) as its current cell, so its neighbour must show no black
    // here.
    EXPECT_EQ(at(image, middleOfColumn(2) + 30, band), white) << "no frame around (2, 1)";

    // The current cell is framed black inside its grid lines.
    editor.moveTo(2, 2);
    const QImage moved = painted(editor);
    // The cell begins at (118, 45). The frame runs inside the lines, at x = 119 and 197 and at y =
    // 45 and 63, because the line on the left is at 118 and the one below at 64.
    const int left = rowHeader + column;
    const int top = band + rowHeight;
    EXPECT_EQ(at(moved, left + 1, middleOfRow(2)), black);
    EXPECT_EQ(at(moved, left + column - 1, middleOfRow(2)), black);
    EXPECT_EQ(at(moved, left + 20, top), black);
    EXPECT_EQ(at(moved, left + 20, top + rowHeight - 2), black);
    EXPECT_EQ(at(moved, left + 20, band), white) << "(2, 1) has no frame any more";
}

TEST_F(ListPainterTest, AFormulaCellIsCyanAndMarkedCellsTakeTheirMarkedColours) {
    // Without an evaluator of its own the test would depend on the script engine; TearDown takes
    // it out again.
    List::setFormulaEvaluator(evaluateNumber);
    List::CellText formula{1, 3, "1+6"};
    ASSERT_TRUE(table->setCellText(formula, true, false));
    ListEditor& editor = openEditor(*table);
    // Row 2 from column 2 to column 4, which covers a white, a grey and a light grey background.
    // The marked colour depends on the one beneath, so the three come out differently.
    editor.setSelection({2, 2, 3, 1}, ListEditor::cellsMarked);
    const QImage image = painted(editor);

    EXPECT_EQ(at(image, middleOfColumn(1) + 30, middleOfRow(3)), rgb(0, 255, 255));
    EXPECT_EQ(at(image, middleOfColumn(2) + 30, middleOfRow(2)), rgb(140, 195, 210))
        << "white, marked";
    EXPECT_EQ(at(image, middleOfColumn(3) + 30, middleOfRow(2)), rgb(140, 170, 230))
        << "(100, 100, 100), marked";
    EXPECT_EQ(at(image, middleOfColumn(4) + 30, middleOfRow(2)), rgb(127, 147, 179))
        << "(200, 200, 200), marked";
    EXPECT_EQ(at(image, middleOfColumn(3) + 30, middleOfRow(1)), rgb(100, 100, 100))
        << "unmarked, its own background";
}

TEST_F(ListPainterTest, ACellBeingEditedIsLeftToTheEditBox) {
    ListEditor& editor = openEditor(*table);
    // A typed character opens the edit box on the current cell, (1, 1).
    typeCharacter(editor, u'9');
    const QImage image = painted(editor);
    EXPECT_TRUE(windowOf(editor).editBoxShown);
    // The box is (40, 28) with 77 by 15 pixels, which leaves the cell's grid lines free around it.
    EXPECT_EQ(windowOf(editor).editBox,
              (TableViewRect{rowHeader + 2, band + 3, column - 3, rowHeight - 5}));
    const TableViewRect firstCell{rowHeader + 3, band + 2, column - 6, rowHeight - 4};
    const TableViewRect cellBelow{rowHeader + 3, band + rowHeight + 2, column - 6, rowHeight - 4};
    // The painter has to leave this cell blank, or the old number would show through beside the
    // new text. The cell below proves that the painting itself took place.
    EXPECT_EQ(darkPixels(image, firstCell), 0) << "neither its text nor its frame drawn";
    EXPECT_GT(darkPixels(image, cellBelow), 0) << "the cell below shows its number";
}

TEST_F(ListPainterTest, ColumnWidthsFollowTheirFontKind) {
    ListEditor& editor = openEditor(*table);
    // Font 1 has 8 pixels a unit and font 2 has 12, so the same ten units become 80 and 120
    // pixels.
    setColumnFont(2, 1);
    EXPECT_EQ(editor.columnWidthPixels(2), 80);
    EXPECT_EQ(at(painted(editor), rowHeader + 2 * column, middleOfRow(2)), rgb(170, 170, 170))
        << "column 3 begins 80 pixels after column 2";
    setColumnFont(2, 2);
    EXPECT_EQ(editor.columnWidthPixels(2), 120);
    EXPECT_EQ(at(painted(editor), rowHeader + column + 120, middleOfRow(2)), rgb(170, 170, 170));
    // Even no pixels at all give one unit, so a conversion does not make a column vanish. 16
    // pixels at 8 a unit give 2.
    EXPECT_EQ(editor.pixelsToWidthUnits(1, 0), 1);
    EXPECT_EQ(editor.pixelsToWidthUnits(1, 16), 2);
}

int dpi144() {
    return 144;
}

TEST_F(ListPainterTest, OnA144DpiScreenTheFirstEditorScalesTheSizesOnce) {
    // The resolution must be in place before the first editor opens, as that is when the sizes are
    // scaled.
    TableMetrics::install(dpi144);
    ListEditor& first = openEditor(*table);
    // 144 dpi is one and a half times the usual 96: 38 becomes 57, and 25 becomes 37.5, of which
    // 37 remains.
    EXPECT_EQ(first.rowHeaderWidth(), 57);
    EXPECT_EQ(TableMetrics::headerHeight(), 37);
    Table other(nullptr, List::copyMode);
    ListEditor& second = openEditor(other);
    EXPECT_EQ(second.rowHeaderWidth(), 57) << "not scaled a second time";
    // Widths scale in the same way: 120 pixels become 180 for font 2, and 80 become 120 for font
    // 1.
    setColumnFont(2, 2);
    EXPECT_EQ(first.columnWidthPixels(2), 180);
    setColumnFont(2, 1);
    EXPECT_EQ(first.columnWidthPixels(2), 120);
    // The second table is a local that ends with this test, so its editor is closed before it.
    ListEditor::discard(&second);
}

TEST_F(ListPainterTest, PaintingEvaluatesAFormulaOnceUntilItsCellChangesOrFormulasAreRecomputed) {
    List::setFormulaEvaluator(evaluateNumber);
    List::CellText formula{1, 3, "1+6"};
    ASSERT_TRUE(table->setCellText(formula, true, false));
    ListEditor& editor = openEditor(*table);
    // Set to 0 after the editor is open, so that evaluations made while the cell was filled do not
    // count.
    evaluations = 0;
    const QImage first = painted(editor);
    painted(editor);
    // Two paintings and one evaluation: the second takes the text kept from the first.
    EXPECT_EQ(evaluations, 1);
    EXPECT_GT(darkPixels(first, inside(1, 3)), 0) << "the cached text is drawn";
    EXPECT_EQ(painted(editor), first);

    // An edit elsewhere must drop just the kept text of the cell it changes; the formula in (1, 3)
    // is not evaluated again.
    editor.moveTo(2, 2);
    editor.setEditText(u"5");
    editor.commitEdit();
    painted(editor);
    EXPECT_EQ(evaluations, 1) << "another cell changed";

    // Reports a one-cell block at the formula itself, which makes its kept text invalid although
    // the formula is the same.
    ListEditor::cellsChanged(*table, {1, 3, 1, 1});
    painted(editor);
    EXPECT_EQ(evaluations, 2) << "its cell changed";

    editor.onCommand(ListEditor::recomputeCommand);
    painted(editor);
    EXPECT_EQ(evaluations, 3) << "recomputed";
}

TEST_F(ListPainterTest, VoidCellsShowTheirColourWhileTheListHighlightsThem) {
    ListEditor& editor = openEditor(*table);
    const QColor voidCell = rgb(200, 210, 215);
    EXPECT_EQ(at(painted(editor), middleOfColumn(5), middleOfRow(2)), rgb(255, 255, 255));
    // Adds the flag to those already set. Before this the void cell is white like any other.
    table->setDisplayFlags(table->displayFlags() | List::showVoidFlag);
    const QImage image = painted(editor);
    EXPECT_EQ(at(image, middleOfColumn(5), middleOfRow(2)), voidCell);
    EXPECT_EQ(at(image, middleOfColumn(2) + 30, middleOfRow(2)), rgb(255, 255, 255))
        << "a cell with a value";
    // A cell can be both void and marked; the marking must win, or a marked block would seem to
    // have holes.
    editor.setSelection({5, 2, 1, 1}, ListEditor::cellsMarked);
    EXPECT_EQ(at(painted(editor), middleOfColumn(5), middleOfRow(2)), rgb(140, 195, 210))
        << "marked goes first";
}

TEST_F(ListPainterTest, CellsTheEditorHighlightsTakeTheHighlightColourOfTheirIndex) {
    HighlightedTable highlighted;
    highlighted.setDataType(ldtInteger);
    highlighted.setColumnWidth(1, 10);
    highlighted.setColumnWidth(2, 10);
    TransientObject value;
    value.setInteger(4);
    // The one value in this table. The other cells are void, which matters once void cells are
    // shown further down.
    highlighted.setCell(1, 3, value, false);
    ListEditor& editor = openEditor(highlighted);
    // Takes the current cell's frame away from the cells of rows 2 to 4 that are sampled.
    editor.moveTo(2, 1);
    const QImage image = painted(editor);
    EXPECT_EQ(at(image, middleOfColumn(1) + 30, middleOfRow(2)), rgb(0, 255, 255)) << "index 5";
    EXPECT_EQ(at(image, middleOfColumn(2) + 30, middleOfRow(3)), rgb(203, 184, 206)) << "index 8";
    EXPECT_EQ(at(image, middleOfColumn(1) + 30, middleOfRow(1)), rgb(255, 255, 255))
        << "an index past the colours leaves the cell its own background";
    EXPECT_EQ(at(image, middleOfColumn(2) + 30, middleOfRow(4)), rgb(255, 255, 255));
    editor.setSelection({1, 2, 1, 1}, ListEditor::cellsMarked);
    EXPECT_EQ(at(painted(editor), middleOfColumn(1) + 30, middleOfRow(2)), rgb(140, 195, 210))
        << "marked goes first";
    highlighted.setDisplayFlags(highlighted.displayFlags() | List::showVoidFlag);
    // The marking would hide the colour under it. With it gone, (2, 2) is both void and
    // highlighted, which completes the order: marked, void, highlighted.
    editor.clearSelection(false);
    EXPECT_EQ(at(painted(editor), middleOfColumn(2) + 30, middleOfRow(2)), rgb(200, 210, 215))
        << "void cells go before highlights";
    EXPECT_EQ(TablePalette::highlight(0), TablePalette::rgb(255, 0, 0));
    EXPECT_EQ(TablePalette::highlight(11), TablePalette::rgb(229, 229, 229));
    EXPECT_EQ(TablePalette::highlight(-1), std::nullopt);
    // The table is a local and is destroyed before TearDown runs, so its editor has to be closed
    // here.
    ListEditor::closeAll();
}

TEST_F(ListPainterTest, AColourColumnShowsTheColoursItsNumbersName) {
    // Column 4 on the list's default background, so that the colours show.
    table->format()->setColumnFieldColor(4, table->format()->defaultFieldColour());
    // This format string makes the painter read a number as the cell's background colour.
    table->format()->setColumnFormatString(4, "Color");
    put(4, 2, TablePalette::rgb(0, 0, 128));
    put(4, 3, TablePalette::rgb(255, 255, 0));
    // A small number names a colour from a list instead of holding its red, green and blue parts,
    // so 4 is drawn as a full blue.
    put(4, 4, 4);
    ListEditor& editor = openEditor(*table);
    const QImage image = painted(editor);
    EXPECT_EQ(at(image, middleOfColumn(4) + 30, middleOfRow(2)), rgb(0, 0, 128));
    // On a dark background the usual dark text could not be read, so the text has to change colour
    // with the cell.
    EXPECT_GT(brightPixels(image, inside(4, 2)), 0) << "dark: its text is white";
    EXPECT_EQ(at(image, middleOfColumn(4) + 30, middleOfRow(3)), rgb(255, 255, 0));
    EXPECT_GT(darkPixels(image, inside(4, 3)), 0) << "light: its text keeps its colour";
    EXPECT_EQ(at(image, middleOfColumn(4) + 30, middleOfRow(4)), rgb(0, 0, 255)) << "4 names blue";
    EXPECT_EQ(at(image, middleOfColumn(4) + 30, middleOfRow(5)), rgb(255, 255, 255))
        << "no value, no colour";

    editor.moveTo(4, 2);
    EXPECT_EQ(at(painted(editor), middleOfColumn(4) + 30, middleOfRow(2)), rgb(0, 0, 128))
        << "also as the current cell";
}

TEST_F(ListPainterTest, AHighContrastSchemeGivesTheGridTheDesktopsColoursUntilItEnds) {
    ListEditor& editor = openEditor(*table);
    // Marks column 3 so that its header can be checked in the marked colour, in both schemes.
    editor.setSelection({3, 0, 1, 3}, ListEditor::columnsMarked);
    // The palette belongs to the whole application and would reach into other tests, so it is put
    // back below.
    const QPalette before = QGuiApplication::palette();
    QPalette contrast = before;
    contrast.setColor(QPalette::Base, Qt::black);
    contrast.setColor(QPalette::Text, Qt::white);
    contrast.setColor(QPalette::WindowText, Qt::yellow);
    contrast.setColor(QPalette::Highlight, QColor(0, 0, 255));
    QGuiApplication::setPalette(contrast);
    qputenv("GTK_THEME", "HighContrast");
    // The editor takes up new colours on this message; changing the palette and the environment
    // alone is not enough for what is painted next.
    send(editor, WindowMessage::systemColourChange, 0, 0);
    const QImage image = painted(editor);
    qunsetenv("GTK_THEME");
    // The contrast palette is still set at this point. The grid must return to its usual colours
    // because the scheme has ended, not because the palette changed back.
    send(editor, WindowMessage::systemColourChange, 0, 0);
    const QImage after = painted(editor);
    QGuiApplication::setPalette(before);

    // Four palette roles are told apart by their colours: black for the header's background, blue
    // for the marked header and yellow for the grid lines.
    EXPECT_EQ(at(image, middleOfColumn(2) + 30, 3), rgb(0, 0, 0)) << "headers on the window";
    EXPECT_EQ(at(image, middleOfColumn(3) + 30, 3), rgb(0, 0, 255)) << "marked: highlight";
    EXPECT_EQ(at(image, rowHeader + column, middleOfRow(2)), rgb(255, 255, 0)) << "frame";
    EXPECT_EQ(at(image, middleOfColumn(4) + 30, middleOfRow(2)), rgb(200, 200, 200))
        << "a cell's own background stays";
    EXPECT_EQ(at(after, middleOfColumn(2) + 30, 3), rgb(240, 240, 240));
    EXPECT_EQ(at(after, middleOfColumn(3) + 30, 3), rgb(140, 195, 210));
    EXPECT_EQ(at(after, rowHeader + column, middleOfRow(2)), rgb(170, 170, 170));
}

} // namespace
