// The list format dialog offscreen: the pages and range it shows for the marking, and its
// controls and buttons reaching the table editor.
#include "KorvantCore/tableedit/ui/ListFormatDlg.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "tests/KorvantCore/lists/CellText.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"
#include "tests/support/QtTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// Gives each test a fresh list of its own and a way to reach the format dialog as a user would,
// through an editor's marking and its format command. The tests then drive the dialog's widgets
// and read the result back from `table`, so a passing check covers the whole way from control to
// stored format.
class ListFormatDlgTest : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        table = std::make_unique<Table>(nullptr, List::copyMode);
        table->setDataType(ldtString);
        table->format()->setFlags(0);
        // Only column 1, rows 1 to 4, holds data. The row limit test counts on this: with a limit
        // of 2, rows 3 and 4 fall outside.
        for (std::int32_t row = 1; row <= 4; ++row) {
            TransientObject value;
            value.setString("data");
            table->setCell(1, row, value, false);
        }
    }
    void TearDown() override {
        // The editors work on `*table` by reference, so they have to be gone before the table is
        // destroyed.
        closeEditors();
        table.reset();
        EditorWindowTest::TearDown();
    }

    // The editor with the block marked and its format dialog open.
    ListFormatDlg* openFormat(const CellBlock& block, std::uint8_t kind) {
        editor = ListEditor::open(*table);
        if (!editor)
            return nullptr;
        // The marking comes before the command because the dialog takes its pages and range from
        // it.
        editor->setSelection(block, kind);
        editor->onCommand(ListEditor::formatCommand);
        // The command hands back no dialog, so it is looked up among the top-level widgets. The
        // visibility test passes over one that exists but is not showing; with no match the caller
        // gets null and its first assertion stops the test.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = dynamic_cast<ListFormatDlg*>(widget); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }
    // The titles come in tab order, so comparing lists checks the order of the pages as well as
    // their presence.
    static QStringList tabTexts(const ListFormatDlg& dialog) {
        QStringList texts;
        for (int page = 0; page < dialog.pages().count(); ++page)
            texts << dialog.pages().tabText(page);
        return texts;
    }

    std::unique_ptr<Table> table;
    // Not owned here: `closeEditors()` ends its life, after which the pointer must not be used.
    ListEditor* editor = nullptr;
};

TEST_F(ListFormatDlgTest, MarkedColumnsShowEveryPageAndApplyChangesThemWhileTheDialogStays) {
    // QPointer turns null when the dialog is destroyed, which lets the tests tell a deleted dialog
    // from a hidden one. The block reads as column, row, width, height: {1, 1, 2, 4} is columns 1
    // and 2 over four rows, and since whole columns are marked the range ends in * instead of 4.
    QPointer<ListFormatDlg> dialog = openFormat({1, 1, 2, 4}, ListEditor::columnsMarked);
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(dialog->windowTitle(), "List Format");
    EXPECT_EQ(dialog->rangeEdit().text(), "{1,1}..{2,*}");
    EXPECT_FALSE(dialog->rangeEdit().isEnabled());
    EXPECT_EQ(tabTexts(*dialog),
              QStringList({"Settings", "Permissions", "Dimension", "Data Type"}));
    // The data-type page comes to the front.
    EXPECT_EQ(dialog->pages().currentWidget(), dialog->dataTypePage());
    EXPECT_EQ(dialog->dataTypeBox().currentText(), "String");
    EXPECT_EQ(dialog->widthEdit().text(), "20");
    EXPECT_FALSE(dialog->columnsEdit().isEnabled());

    QTest::keyClick(&dialog->alignmentBox(), Qt::Key_Down);
    // Typing inserts into the text already there, so the old "20" has to go first for the field to
    // hold just "30".
    dialog->widthEdit().clear();
    QTest::keyClicks(&dialog->widthEdit(), "30");
    QTest::mouseClick(&dialog->applyButton(), Qt::LeftButton);
    // Both marked columns must have changed; row 3 stands in for the cells of each.
    for (std::int32_t column : {1, 2}) {
        CellFormat format;
        table->getFormat(format, column, 3);
        EXPECT_EQ(format.justification, 2) << column;
        EXPECT_EQ(table->format()->getColumnWidth(column), 30) << column;
    }
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(editor->formatOpen());
    // Asking again shows the same dialog.
    editor->onCommand(ListEditor::formatCommand);
    EXPECT_EQ(dialog->alignmentBox().currentText(), "Right");

    QTest::keyClick(dialog.data(), Qt::Key_Escape);
    EXPECT_FALSE(editor->formatOpen());
}

TEST_F(ListFormatDlgTest, ApplyShowsThePagesOfTheMarkingAsItNowIs) {
    // A single cell gives a range with one position and no "..", and leaves out the pages for
    // dimension and data type.
    QPointer<ListFormatDlg> dialog = openFormat({2, 2, 1, 1}, ListEditor::cellsMarked);
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(tabTexts(*dialog), QStringList({"Settings", "Permissions"}));
    EXPECT_EQ(dialog->rangeEdit().text(), "{2,2}");
    EXPECT_FALSE(dialog->flowReadOnlyBox().isEnabled());

    // The marking changes behind the open dialog; the pages are compared only after the click on
    // Apply.
    editor->setSelection({1, 1, 5, 5}, ListEditor::allMarked);
    QTest::mouseClick(&dialog->applyButton(), Qt::LeftButton);
    EXPECT_EQ(tabTexts(*dialog),
              QStringList({"Settings", "Permissions", "Dimension", "Data Type"}));
    EXPECT_TRUE(dialog->flowReadOnlyBox().isEnabled());
    EXPECT_FALSE(dialog->indexInContentsBox().isHidden());

    // The block starts at column 1, but marked rows run over their full width, so the range starts
    // at column 0 and ends in *.
    editor->setSelection({1, 0, 5, 1}, ListEditor::rowsMarked);
    QTest::mouseClick(&dialog->applyButton(), Qt::LeftButton);
    EXPECT_EQ(tabTexts(*dialog), QStringList({"Settings", "Permissions", "Data Type"}));
    EXPECT_EQ(dialog->rangeEdit().text(), "{0,0}..{*,0}");
    EXPECT_FALSE(dialog->fastIndexBox().isHidden());
}

TEST_F(ListFormatDlgTest, OkWithARefusedFormatStringSaysWhyAndStaysOpen) {
    table->setColumnDataType(2, ldtReal);
    QPointer<ListFormatDlg> dialog = openFormat({2, 1, 1, 4}, ListEditor::columnsMarked);
    ASSERT_FALSE(dialog.isNull());
    dialog->formatStringEdit().clear();
    QTest::keyClicks(&dialog->formatStringEdit(), "12.");
    QString said;
    // The answer has to be set up before Return is pressed, because the box is expected to appear
    // and be dismissed by the time the key click returns.
    whenBoxShows([&](QMessageBox& box) {
        said = box.text();
        press(box, "OK");
    });
    QTest::keyClick(dialog.data(), Qt::Key_Return);
    EXPECT_EQ(said, "Format string: Digit(s) after the decimal point are missing.");
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());

    // The refused text is still in the field, so one more key turns "12." into "12.3", which is
    // accepted.
    QTest::keyClick(&dialog->formatStringEdit(), Qt::Key_3);
    QTest::keyClick(dialog.data(), Qt::Key_Return);
    EXPECT_STREQ(table->format()->getColumnFormatString(2), "12.3");
    EXPECT_FALSE(editor->formatOpen());
}

TEST_F(ListFormatDlgTest, ChoosingATableTypeShowsCommonFormatInsteadOfTheFormatString) {
    table->setColumnDataType(2, ldtReal);
    QPointer<ListFormatDlg> dialog = openFormat({2, 1, 1, 4}, ListEditor::columnsMarked);
    ASSERT_FALSE(dialog.isNull());
    // `isHidden()` asks whether the widget itself was hidden, so the answer does not depend on
    // which tab is in front.
    EXPECT_FALSE(dialog->formatStringEdit().isHidden());
    EXPECT_TRUE(dialog->commonFormatBox().isHidden());
    // Setting the index from code emits the same change signal as a choice by hand. `findText`
    // gives -1 for an unknown name, which the check of the current text below would reveal.
    dialog->dataTypeBox().setCurrentIndex(dialog->dataTypeBox().findText("Table"));
    EXPECT_TRUE(dialog->formatStringEdit().isHidden());
    EXPECT_FALSE(dialog->commonFormatBox().isHidden());
    EXPECT_TRUE(dialog->commonFormatBox().isChecked());
    EXPECT_EQ(dialog->dataTypeBox().currentText(), "Table");

    dialog->dataTypeBox().setCurrentIndex(dialog->dataTypeBox().findText("Money"));
    EXPECT_EQ(dialog->formatStringEdit().text(), "-15.2");
    QTest::keyClick(dialog.data(), Qt::Key_Return);
    EXPECT_EQ(table->format()->getColumnDataType(2), ldtMoney);
}

// A table-like type brings the page with the nested lists' format as a table editor of its own;
// what is changed there reaches the column's nested-list format on OK.
TEST_F(ListFormatDlgTest, ATableTypeShowsTheNestedListsFormatOnAPageOfItsOwn) {
    QPointer<ListFormatDlg> dialog = openFormat({2, 1, 1, 4}, ListEditor::columnsMarked);
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(dialog->nestedListPage(), nullptr);
    dialog->dataTypeBox().setCurrentIndex(dialog->dataTypeBox().findText("Table"));
    EXPECT_EQ(tabTexts(*dialog),
              QStringList({"Settings", "Permissions", "Dimension", "Data Type", "Table"}));
    QPointer<QWidget> page = dialog->nestedListPage();
    ASSERT_FALSE(page.isNull());
    // Ties three things together: the working list, the editor found for it, and the page, which
    // must be that editor's own window.
    List* working = editor->formatSubList();
    ASSERT_NE(working, nullptr);
    ListEditor* pageEditor = ListEditor::findForList(working);
    ASSERT_NE(pageEditor, nullptr);
    EXPECT_EQ(dynamic_cast<QWidget*>(pageEditor->window()), page.data());

    dialog->pages().setCurrentWidget(page);
    dialog->resize(480, 360);
    // The page paints the table: the edit line, the numbered header strips and the grid.
    const QImage shown = page->grab().toImage();
    ASSERT_FALSE(shown.isNull());
    QSet<QRgb> colours;
    // Every second pixel in both directions is enough: a blank page would yield a single colour.
    for (int y = 0; y < shown.height(); y += 2)
        for (int x = 0; x < shown.width(); x += 2)
            colours.insert(shown.pixel(x, y));
    EXPECT_GE(colours.size(), 3) << "more than a plain page";

    dialog->dataTypeBox().setCurrentIndex(dialog->dataTypeBox().findText("List"));
    EXPECT_TRUE(page.isNull()) << "the table's page went with its type";
    EXPECT_EQ(tabTexts(*dialog).last(), "List");
    dialog->dataTypeBox().setCurrentIndex(dialog->dataTypeBox().findText("Table"));
    // The earlier working list belonged to the page that was removed, so the pointer is fetched
    // anew.
    working = editor->formatSubList();
    ASSERT_NE(working, nullptr);
    // Changed on the working list directly; the column's own prototype is checked for the 33 only
    // after Return.
    working->format()->setColumnWidth(3, 33);
    QTest::keyClick(dialog.data(), Qt::Key_Return);
    EXPECT_FALSE(editor->formatOpen());
    EXPECT_EQ(editor->formatSubList(), nullptr) << "the working copy went with the dialog";
    EXPECT_EQ(ListEditor::openCount(), 1u);
    ASSERT_EQ(table->format()->getColumnDataType(2), ldtTable);
    const auto* nested = dynamic_cast<const List*>(table->format()->getColumnPrototype(2));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->format()->getColumnWidth(3), 33);
}

TEST_F(ListFormatDlgTest, ClosingTheEditorTakesTheNestedListPageAlong) {
    table->setColumnDataType(2, ldtTable);
    QPointer<ListFormatDlg> dialog = openFormat({2, 1, 1, 4}, ListEditor::columnsMarked);
    ASSERT_FALSE(dialog.isNull());
    QPointer<QWidget> page = dialog->nestedListPage();
    ASSERT_FALSE(page.isNull()) << "the column's own type shows its page at once";
    // One editor for the table and one for the nested list's page.
    EXPECT_EQ(ListEditor::openCount(), 2u);
    closeEditors();
    EXPECT_TRUE(page.isNull());
    EXPECT_EQ(ListEditor::openCount(), 0u);
}

TEST_F(ListFormatDlgTest, FewerRowsThanTheDataAsksAndYesDropsTheRowsOutside) {
    QPointer<ListFormatDlg> dialog = openFormat({1, 1, 5, 5}, ListEditor::allMarked);
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(dialog->rowsEdit().text(), "");
    // The field starts empty, so the typed limit is exactly 2.
    QTest::keyClicks(&dialog->rowsEdit(), "2");
    QString asked;
    whenBoxShows([&](QMessageBox& box) {
        asked = box.text();
        press(box, "Yes");
    });
    QTest::keyClick(dialog.data(), Qt::Key_Return);
    EXPECT_EQ(asked, "The data outside of the new list dimension will be lost.");
    EXPECT_EQ(table->format()->maxRow(), 2);
    // Row 2 lies on the limit and stays; row 3 is the first one dropped and reads as void.
    EXPECT_EQ(cellText(*table, 1, 2), "data");
    EXPECT_EQ(cellText(*table, 1, 3), "void");
}

TEST_F(ListFormatDlgTest, ClosingTheEditorTakesItsFormatDialogAlong) {
    QPointer<ListFormatDlg> dialog = openFormat({1, 1, 1, 1}, ListEditor::cellsMarked);
    ASSERT_FALSE(dialog.isNull());
    closeEditors();
    EXPECT_TRUE(dialog.isNull());
}

} // namespace
