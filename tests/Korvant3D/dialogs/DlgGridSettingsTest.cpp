// The grid settings dialog: the rows of the grid lines, adding and deleting them, the one line
// snapped to, the refused intervals, and what OK writes: the caller's record, or the model's
// grid, with one dialog of it at a time.
#include "Korvant3D/dialogs/DlgGridSettings.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/pages/CColorBtn.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/api/GridConfigurationData.h"
#include "KorvantCore/api/ModelSettings3D.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/framework/GroupCheckChCtrl.h"
#include "KorvantUI/grid/CGridCellCheck.h"
#include "KorvantUI/grid/CInPlaceEdit.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/RecordingFacade.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

namespace {

using Line = GridConfigurationData::GridLine;

// The dialog works in two ways. Given a record it runs modally and writes to that record on OK,
// which runOnRecord() does; opened for the model it stays open beside the test and writes the
// root's grid on Apply or OK. Grid row 0 is the header, so row n shows lines[n - 1].
class DlgGridSettingsTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        facade.installInLibrary();
        // Lengths in metres, as the settings in effect have them.
        PredestSettings::applyUnitSystem();
        // The core's settings outlive a single test, so the grid is saved here and put back in
        // TearDown; otherwise one test's lines would show up in the next.
        savedGrid = VantrixAPI3D::getModelSettings3D().grid;
        record.basePlateShown = false;
        record.basePlateColor = 0x00FF00;
        record.axesColor = 0x0000FF;
        // Neither the flags nor an unset colour has a control of its own, so a value other than
        // zero shows whether OK keeps them.
        record.flags = 2;
        // Counted from 1, with 0 for no line: 2 means the second line, the one with interval 10.
        record.snapLine = 2;
        record.lines = {{true, 0x112233, 0.5}, {false, 0x445566, 10.0}};
    }
    void TearDown() override {
        // Iterates over a copy, as closing a dialog may shorten the list of open ones.
        for (DlgBase* dialog : std::vector<DlgBase*>(DlgBase::openDialogs()))
            dialog->OnCancel();
        deleteClosedDialogs();
        delete currentRoot;
        VantrixAPI3D::getModelSettings3D().grid = savedGrid;
        BoxesOff::TearDown();
    }

    // The modal dialog on the record, worked by the steps once it shows, then OK.
    int runOnRecord(const std::function<void(DlgGridSettings&)>& steps) {
        // The dialog gets the address of the fixture's record, so the tests read what OK wrote
        // straight from it.
        DlgGridSettings dialog(&record);
        // Queued before DoModal, which blocks until the dialog closes. OK follows the steps in
        // every case, so they must leave the dialog open.
        QTimer::singleShot(0, [&] {
            steps(dialog);
            QTest::mouseClick(dialog.control(DlgBase::okButtonId), Qt::LeftButton);
        });
        return dialog.DoModal();
    }

    // A cell that is no check cell counts as unchecked, so a false alone does not prove that there
    // is a box.
    static bool checked(DlgGridSettings& dialog, int row, int col) {
        const auto* cell = dynamic_cast<const CGridCellCheck*>(dialog.lineGrid().GetCell(row, col));
        return cell && cell->GetCheck();
    }
    // F2 in the cell, the text typed over what it holds, and Return; false when no editor opens.
    static bool typeIntoCell(DlgGridSettings& dialog, int row, int col, const QString& text) {
        CGridCtrl& grid = dialog.lineGrid();
        // F2 edits the cell with the focus, so the focus has to be set first.
        grid.SetFocusCell({row, col});
        QTest::keyClick(&grid, Qt::Key_F2);
        CInPlaceEdit* editor = grid.GetInPlaceEdit();
        if (!editor)
            return false;
        // The cell's old text is in the editor; without the selection the keys would be added to
        // it, and "3" typed into 0.5 would not give 3.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        // A press without a release, because Return ends the editing and the editor may be gone by
        // the time a release would arrive.
        QTest::keyPress(editor, Qt::Key_Return);
        return true;
    }
    // Clicks the middle of the cell. The event goes to the viewport, since that is the widget of a
    // scroll area that receives the mouse. ASSERT_TRUE leaves this helper alone, not the test that
    // called it.
    static void clickCell(DlgGridSettings& dialog, int row, int col) {
        CGridCtrl& grid = dialog.lineGrid();
        GridRect rect;
        ASSERT_TRUE(grid.GetCellRect(row, col, &rect));
        const QPoint centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre);
    }

    RecordingFacade facade;
    GridConfigurationData savedGrid;
    GridConfigurationData record;
};

TEST_F(DlgGridSettingsTest, ShowsTheRecordAndWritesItBackWithTheFlagsKept) {
    GridConfigurationData written;
    const int result = runOnRecord([&](DlgGridSettings& dialog) {
        CGridCtrl& grid = dialog.lineGrid();
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Grid Settings");
        // The header and two lines.
        ASSERT_EQ(grid.GetRowCount(), 3);
        EXPECT_EQ(grid.GetItemText(0, DlgGridSettings::intervalColumn), L"Interval [m]");
        EXPECT_EQ(grid.GetItemText(0, DlgGridSettings::snapColumn), L"Select for Snapping");
        EXPECT_EQ(grid.GetItemText(1, DlgGridSettings::intervalColumn), L"0.5");
        EXPECT_EQ(grid.GetItemBkColour(2, DlgGridSettings::colorColumn), 0x445566u);
        EXPECT_TRUE(checked(dialog, 1, DlgGridSettings::visibleColumn));
        EXPECT_FALSE(checked(dialog, 1, DlgGridSettings::snapColumn));
        EXPECT_TRUE(checked(dialog, 2, DlgGridSettings::snapColumn));
        EXPECT_FALSE(dialog.basePlate()->GetCheckBox());
        EXPECT_FALSE(dialog.basePlateColor()->isEnabled()) << "the plate is not shown";
        EXPECT_TRUE(dialog.deleteButton()->isEnabled()) << "row 1 is selected";

        // Clicks the check box inside the group, so the group's reaction, enabling the colour
        // button, is tested along with it.
        QTest::mouseClick(&dialog.basePlate()->checkBox(), Qt::LeftButton);
        EXPECT_TRUE(dialog.basePlateColor()->isEnabled());
        // A new line is appended as row 3 with interval 1. As the record shows after OK, it starts
        // invisible, with colour 0 and without snapping.
        QTest::mouseClick(dialog.control(DlgGridSettings::addId), Qt::LeftButton);
        ASSERT_EQ(grid.GetRowCount(), 4);
        EXPECT_EQ(grid.GetItemText(3, DlgGridSettings::intervalColumn), L"1");
        // Selects row 1 over its full width for the deletion. The snapped line is row 2, so it
        // moves up to row 1.
        grid.SetSelectedRange(1, 0, 1, DlgGridSettings::columnCount - 1);
        QTest::mouseClick(dialog.deleteButton(), Qt::LeftButton);
        EXPECT_EQ(grid.GetRowCount(), 3);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(record.basePlateShown);
    EXPECT_EQ(record.basePlateColor, 0x00FF00u);
    EXPECT_EQ(record.axesColor, 0x0000FF);
    EXPECT_EQ(record.flags, 2u) << "the flags no dialog shows stay";
    // What is left is the former second line followed by the added one; the line with interval 0.5
    // is gone.
    const std::vector<Line> lines = {{false, 0x445566, 10.0}, {false, 0, 1.0}};
    EXPECT_EQ(record.lines, lines);
    EXPECT_EQ(record.snapLine, 1) << "the line snapped to moved up with the deletion";
}

TEST_F(DlgGridSettingsTest, AGridWithoutLinesHasNoRowsNothingToDeleteAndSnapsToNone) {
    record.lines.clear();
    record.snapLine = 0;
    runOnRecord([](DlgGridSettings& dialog) {
        EXPECT_EQ(dialog.lineGrid().GetRowCount(), 1) << "the header alone";
        EXPECT_FALSE(dialog.deleteButton()->isEnabled());
        QTest::mouseClick(dialog.control(DlgGridSettings::addId), Qt::LeftButton);
        EXPECT_FALSE(dialog.deleteButton()->isEnabled()) << "the new row is not selected";
        // One selected cell is enough to make its row deletable.
        dialog.lineGrid().SetSelectedRange(1, 1, 1, 1);
        EXPECT_TRUE(dialog.deleteButton()->isEnabled());
    });
    ASSERT_EQ(record.lines.size(), 1u);
    // Adding a first line must not make it the one snapped to; 0 still means none.
    EXPECT_EQ(record.snapLine, 0);
}

TEST_F(DlgGridSettingsTest, CheckingSnappingInOneRowClearsItInTheOthers) {
    runOnRecord([](DlgGridSettings& dialog) {
        // The record starts with snapping in row 2. It stores a single line number, so two checked
        // rows could not be written back, and the click has to clear row 2 as well as check row 1.
        clickCell(dialog, 1, DlgGridSettings::snapColumn);
        EXPECT_TRUE(checked(dialog, 1, DlgGridSettings::snapColumn));
        EXPECT_FALSE(checked(dialog, 2, DlgGridSettings::snapColumn));
    });
    EXPECT_EQ(record.snapLine, 1);
}

TEST_F(DlgGridSettingsTest, AnIntervalNotAboveZeroIsRefusedAndBecomesOne) {
    struct Case {
        const char* typed;
        double interval;
        bool refused;
    };
    // Zero and a negative number are both refused with a message and replaced by 1; 2.5 is taken
    // without one.
    const Case cases[] = {{"0", 1.0, true}, {"-2", 1.0, true}, {"2.5", 2.5, false}};
    for (const Case& c : cases) {
        // Each case starts from 0.5, so an interval of 1 afterwards proves the replacement and not
        // a return to the old value.
        record.lines = {{true, 0, 0.5}};
        console.output.clear();
        runOnRecord([&](DlgGridSettings& dialog) {
            EXPECT_TRUE(typeIntoCell(dialog, 1, DlgGridSettings::intervalColumn, c.typed));
        });
        ASSERT_EQ(record.lines.size(), 1u);
        EXPECT_EQ(record.lines[0].interval, c.interval) << c.typed;
        // The message must appear exactly when the case is refused, so a message for a valid
        // interval fails too.
        EXPECT_EQ(console.output.find("Enter a positive line interval.") != std::string::npos,
                  c.refused);
    }
}

TEST_F(DlgGridSettingsTest, AnAxesColourNeverSetStaysSoUntilOneIsPicked) {
    // The value -1 marks a colour never set. The button has to display some colour all the same,
    // and OK must not write that one into the record.
    record.axesColor = -1;
    runOnRecord([](DlgGridSettings&) {});
    EXPECT_EQ(record.axesColor, -1);
    EXPECT_FALSE(record.isSet());
    // Picking a colour ends the unset state, and from then on OK writes the picked one.
    runOnRecord([](DlgGridSettings& dialog) { dialog.axesColor()->UpdateColor(0x00FF00); });
    EXPECT_EQ(record.axesColor, 0x00FF00);
}

TEST_F(DlgGridSettingsTest, OnlyTheIntervalIsTypedIntoItsCell) {
    runOnRecord([](DlgGridSettings& dialog) {
        // The colour column opens no editor on F2, so the helper returns false before typing
        // anything.
        EXPECT_FALSE(typeIntoCell(dialog, 1, DlgGridSettings::colorColumn, "x"));
        EXPECT_TRUE(typeIntoCell(dialog, 1, DlgGridSettings::intervalColumn, "3"));
    });
}

TEST_F(DlgGridSettingsTest, ADoubleClickOnTheColourChoosesTheLinesColour) {
    runOnRecord([](DlgGridSettings& dialog) {
        std::uint32_t offered = 0;
        // Stands in for the colour dialog, which would otherwise open a second modal window and
        // wait for a user. It notes the colour it was offered and answers with a fixed one.
        dialog.chooseColour = [&offered](std::uint32_t start) {
            offered = start;
            return std::optional<std::uint32_t>(0xABCDEF);
        };
        CGridCtrl& grid = dialog.lineGrid();
        GridRect rect;
        ASSERT_TRUE(grid.GetCellRect(2, DlgGridSettings::colorColumn, &rect));
        const QPoint centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        // Qt's order: a click, the second press, the double click, the release.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre);
        // mouseDClick alone would leave out the events a real double click brings along, and the
        // grid has to cope with the whole sequence.
        QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, centre);
        // The chooser starts from the present colour of row 2, which is lines[1] of the record.
        EXPECT_EQ(offered, 0x445566u);
    });
    EXPECT_EQ(record.lines[1].color, 0xABCDEFu);
}

TEST_F(DlgGridSettingsTest, TheModelsGridHasOneDialogWhoseOkWritesTheRootsGrid) {
    RootObject* root = RootObject::createRoot(false);
    auto& grid = *static_cast<Attr<GridConfigurationData>*>(
        root->attribute(RootObject::gridConfigurationAttribute));
    // The model starts with the fixture's two lines, so the dialog should show three rows with the
    // header.
    grid.set(record);

    ASSERT_EQ(DlgGridSettings::openGridSettingsDialog(nullptr), 1);
    DlgGridSettings* dialog = DlgGridSettings::openInstance();
    ASSERT_NE(dialog, nullptr);
    // The count is compared after the second call, which also returns 1 but must reuse the open
    // dialog.
    const std::size_t open = DlgBase::openDialogs().size();
    EXPECT_EQ(DlgGridSettings::openGridSettingsDialog(nullptr), 1);
    EXPECT_EQ(DlgBase::openDialogs().size(), open) << "the grid command twice shows one dialog";
    EXPECT_EQ(dialog->lineGrid().GetRowCount(), 3);

    QTest::mouseClick(dialog->control(DlgGridSettings::addId), Qt::LeftButton);
    // Apply writes the root's grid while the dialog stays open: two lines and the added one make
    // three, and the flags survive as they do with a record.
    QTest::mouseClick(dialog->control(DlgBase::applyButtonId), Qt::LeftButton);
    EXPECT_EQ(grid.value().lines.size(), 3u);
    EXPECT_EQ(grid.value().flags, 2u);
    EXPECT_EQ(VantrixAPI3D::getModelSettings3D().grid.lines.size(), 3u)
        << "the core follows the root's grid";

    // OK closes the dialog; after it is deleted, openInstance() must have forgotten it, so the
    // next call can make a new one.
    QTest::mouseClick(dialog->control(DlgBase::okButtonId), Qt::LeftButton);
    deleteClosedDialogs();
    EXPECT_EQ(DlgGridSettings::openInstance(), nullptr);
}

TEST_F(DlgGridSettingsTest, TheDefaultGridDialogChangesOnlyTheCallersRecord) {
    RootObject* root = RootObject::createRoot(false);
    auto& grid = *static_cast<Attr<GridConfigurationData>*>(
        root->attribute(RootObject::gridConfigurationAttribute));
    // A copy taken before the dialog runs. A root with a grid of its own is present, so a dialog
    // that wrote to the model instead of the record would be noticed.
    const GridConfigurationData before = grid.value();
    runOnRecord([](DlgGridSettings& dialog) {
        QTest::mouseClick(dialog.control(DlgGridSettings::addId), Qt::LeftButton);
    });
    EXPECT_EQ(record.lines.size(), 3u);
    EXPECT_EQ(grid.value(), before);
}

// The engine's editing of the default grid is the modal dialog on the caller's record.
TEST_F(DlgGridSettingsTest, TheEngineEditsTheDefaultGridInTheModalDialog) {
    const std::size_t lines = record.lines.size();
    QTimer::singleShot(0, [] {
        // The engine creates the dialog itself and gives the test no pointer, so it is looked for
        // among the application's top-level windows. The test for visibility passes over dialogs
        // that exist but are not shown.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = dynamic_cast<DlgGridSettings*>(window);
                dialog && dialog->isVisible()) {
                QTest::mouseClick(dialog->control(DlgGridSettings::addId), Qt::LeftButton);
                QTest::mouseClick(dialog->control(DlgBase::okButtonId), Qt::LeftButton);
            }
    });
    // Blocks until the queued clicks have added a line and pressed OK, so the record can be
    // checked right after it.
    GetVantrix3dAPI()->editDefaultGridSettings(record);
    EXPECT_EQ(record.lines.size(), lines + 1);
}

} // namespace
