// The anchor editors: the grid shows the page's path and follows the rows chosen in it, the
// buttons edit the list as their enabling says, OK and Apply write the path back to the page and
// Cancel writes nothing, a profile stays closed and a robot-arm path may become empty.
#include "Korvant3D/dialogs/CrossingPointsOwner.h"
#include "Korvant3D/dialogs/DlgEditAnimationLines.h"
#include "Korvant3D/dialogs/DlgEditAnimationSpline.h"
#include "Korvant3D/dialogs/DlgEditCrossingPoints.h"
#include "Korvant3D/dialogs/DlgEditPathAddOffset.h"
#include "Korvant3D/dialogs/DlgEditPathAnchor.h"
#include "Korvant3D/dialogs/DlgEditProfile.h"
#include "Korvant3D/dialogs/DlgEditRobotArmAnimation.h"
#include "Korvant3D/model/AttrVectorArray.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "tests/support/RecordingFacade.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Plays the page an editor belongs to: it hands out its points for editing and counts how often
// they were written back. The editor under test gets it by reference, so a test can inspect the
// points both while the dialog is open and after it has closed.
template <class Points> struct PageDouble : AnchorPointsOwner<Points> {
    // Null tells the editor that no path is chosen on the page.
    Points* editedPoints() override { return chosen ? &points : nullptr; }
    void pointsWritten() override {
        ++written;
        // Runs within the write itself, so the callback can alter the points before the editor
        // reads them again.
        if (onWritten)
            onWritten();
    }

    Points points;
    // What the page does to the points it was given.
    std::function<void()> onWritten;
    bool chosen = true;
    int written = 0;
};

// An editor runs modally, so run() queues the steps, opens the editor and returns once the chosen
// button has closed it. Steps that open a second dialog from the editor queue that dialog's steps
// in the same way before they click. Checks on the grid and the list go inside the steps, checks
// on the page's points mostly after run().
class AnchorEditorsTest : public testing::Test {
protected:
    void SetUp() override {
        facade.installInLibrary();
        PredestSettings::applyUnitSystem();
    }

    // The editor modal, worked by the steps, then ended by the button.
    template <class Editor>
    static void run(Editor& editor, const std::function<void(Editor&)>& steps,
                    int button = DlgBase::okButtonId) {
        // Queued before DoModal(), which blocks until the button is clicked. The editor may be
        // captured by reference because it outlives that call.
        QTimer::singleShot(0, [&editor, steps, button] {
            steps(editor);
            QTest::mouseClick(editor.control(button), Qt::LeftButton);
        });
        editor.DoModal();
    }
    // The next dialog opened from the editor, worked by the steps, then OK.
    // The dialog opened last.
    template <class Dialog> static Dialog* newestOpen() {
        const std::vector<DlgBase*>& open = DlgBase::openDialogs();
        return open.empty() ? nullptr : dynamic_cast<Dialog*>(open.back());
    }
    template <class Dialog> static void onNextDialog(const std::function<void(Dialog&)>& steps) {
        // Called from within the editor's steps, just before the click that opens the second
        // dialog. That click does not return while the dialog is open, and the timer fires inside
        // its event loop, so the line after the click already sees the result.
        QTimer::singleShot(0, [steps] {
            Dialog* dialog = newestOpen<Dialog>();
            if (!dialog) {
                ADD_FAILURE() << "the dialog did not open";
                // Cancels whichever dialog was opened last, so that its modal loop ends and the
                // test can fail instead of hanging.
                if (!DlgBase::openDialogs().empty())
                    DlgBase::openDialogs().back()->OnCancel();
                return;
            }
            steps(*dialog);
            QTest::mouseClick(dialog->control(DlgBase::okButtonId), Qt::LeftButton);
        });
    }
    static void click(DlgBase& dialog, int id) {
        QTest::mouseClick(dialog.control(id), Qt::LeftButton);
    }
    // Rows chosen in the grid as the mouse would, one after another.
    static void choose(AnchorsGridControl& grid, std::initializer_list<int> rows) {
        // The old choice goes first, then each row is added to the new one. The list remembers the
        // order, so {2, 0} is not the same choice as {0, 2}.
        grid.clearSelection();
        for (int row : rows)
            grid.selectionModel()->select(grid.model()->index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The first value of each row, so that a test can compare all x positions at once. A row must
    // not be empty.
    static std::vector<double> xs(const PolylinePoints& rows) {
        std::vector<double> values;
        for (const auto& row : rows)
            values.push_back(row[0]);
        return values;
    }

    RecordingFacade facade;
};

TEST_F(AnchorEditorsTest, TheGridShowsThePathUnderItsTitles) {
    PageDouble<PolylinePoints> page;
    // A row holds the position, the angle in radians, the axis and the time. The grid turns
    // 1.5707963267948966 into 90 and the time 2 into 0:02, and leaves the cell of the unset time
    // -99.99 empty.
    page.points = {{0, 0, 0, 1.5707963267948966, 0, 0, 1, 2}, {3, 4, 0, 0, 0, 0, -1, -99.99}};
    DlgEditAnimationLines editor(nullptr, page);
    run<DlgEditAnimationLines>(editor, [](DlgEditAnimationLines& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Path Anchor Points");
        AnchorsGridControl& grid = dialog.grid();
        ASSERT_EQ(grid.columnCount(), 8);
        ASSERT_EQ(grid.rowCount(), 2);
        EXPECT_EQ(grid.horizontalHeaderItem(0)->text().toStdString(), "Position [m]\n\nX");
        EXPECT_EQ(grid.horizontalHeaderItem(3)->text().toStdString(), "Rotation\n\nAngle [°]");
        EXPECT_EQ(grid.horizontalHeaderItem(6)->text().toStdString(), "Rotation\nAxis\nZ");
        EXPECT_EQ(grid.item(1, 0)->text().toStdString(), "3");
        EXPECT_EQ(grid.item(0, 3)->text().toStdString(), "90");
        EXPECT_EQ(grid.item(0, 7)->text().toStdString(), "0:02");
        EXPECT_TRUE(grid.item(1, 7)->text().isEmpty()) << "no time, no text";
        // The distance from (0, 0, 0) to (3, 4, 0), measured when the path was loaded and kept
        // with the anchor the segment starts from.
        EXPECT_EQ(dialog.list().anchors()[0].segmentLength, 5);
    });
    PageDouble<PolylinePoints> spline;
    // A spline row has no rotation, so its fourth value is already the time.
    spline.points = {{1, 2, 3, 4}};
    DlgEditAnimationSpline splineEditor(nullptr, spline);
    run<DlgEditAnimationSpline>(splineEditor, [](DlgEditAnimationSpline& dialog) {
        ASSERT_EQ(dialog.grid().columnCount(), 4);
        EXPECT_EQ(dialog.grid().horizontalHeaderItem(2)->text().toStdString(), "Z [m]");
        EXPECT_EQ(dialog.grid().horizontalHeaderItem(3)->text().toStdString(), "Time");
    });
}

TEST_F(AnchorEditorsTest, TheButtonsFollowTheNumberOfChosenRows) {
    PageDouble<PolylinePoints> page;
    page.points = {{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}};
    DlgEditAnimationSpline editor(nullptr, page);
    run<DlgEditAnimationSpline>(editor, [](DlgEditAnimationSpline& dialog) {
        using Ids = AnchorEditorIds;
        struct Case {
            std::initializer_list<int> rows;
            bool one, any;
        };
        // Nothing chosen, one row and two rows. Insert, up, down, duplicate and edit need exactly
        // one row, delete and offset need at least one, and add works without a choice.
        for (const Case& c :
             {Case{{}, false, false}, Case{{1}, true, true}, Case{{0, 2}, false, true}}) {
            choose(dialog.grid(), c.rows);
            EXPECT_TRUE(dialog.control(Ids::addId)->isEnabled());
            for (int id : {Ids::insertId, Ids::upId, Ids::downId, Ids::duplicateId, Ids::editId})
                EXPECT_EQ(dialog.control(id)->isEnabled(), c.one) << id;
            EXPECT_EQ(dialog.control(Ids::deleteId)->isEnabled(), c.any);
            EXPECT_EQ(dialog.control(Ids::offsetId)->isEnabled(), c.any);
        }
        choose(dialog.grid(), {2, 0});
        EXPECT_EQ(dialog.list().selection(), (std::vector<std::int32_t>{2, 0}));
    });
}

TEST_F(AnchorEditorsTest, EditingCommandsChangeTheListAndKeepTheChoice) {
    PageDouble<PolylinePoints> page;
    page.points = {
        {0, 0, 0, 0, 0, 0, -1, -5}, {1, 0, 0, 0, 0, 0, -1, 1}, {2, 0, 0, 0, 0, 0, -1, 1}};
    DlgEditAnimationLines editor(nullptr, page);
    run<DlgEditAnimationLines>(editor, [](DlgEditAnimationLines& dialog) {
        using Ids = AnchorEditorIds;
        choose(dialog.grid(), {0});
        click(dialog, Ids::upId);
        choose(dialog.grid(), {2});
        click(dialog, Ids::downId);
        EXPECT_EQ(dialog.list().anchors()[0].x, 0) << "the first row does not go up";
        EXPECT_EQ(dialog.list().anchors()[2].x, 2) << "nor the last down";
        // Row 2 is still chosen after the refused move down. Its copy goes directly below it, as
        // row 3, and both rows are chosen afterwards, in the list as well as in the grid.
        click(dialog, Ids::duplicateId);
        ASSERT_EQ(dialog.grid().rowCount(), 4);
        EXPECT_EQ(dialog.list().anchors()[3].x, 2);
        EXPECT_EQ(dialog.list().selection(), (std::vector<std::int32_t>{2, 3}));
        EXPECT_TRUE(dialog.grid().selectionModel()->isRowSelected(3, QModelIndex()));
        click(dialog, Ids::addId);
        EXPECT_EQ(dialog.grid().rowCount(), 5);
        // All five rows are chosen, yet one must remain, and OK then writes that single anchor to
        // the page.
        choose(dialog.grid(), {0, 1, 2, 3, 4});
        click(dialog, Ids::deleteId);
        EXPECT_EQ(dialog.grid().rowCount(), 1) << "a lines path keeps one anchor";
    });
    ASSERT_EQ(page.points.size(), 1u);
    EXPECT_EQ(page.written, 1);
}

TEST_F(AnchorEditorsTest, OKWritesThePathCancelWritesNothingAndApplyReloads) {
    PageDouble<PolylinePoints> page;
    page.points = {{0, 0, 0, 0, 0, 0, -1, -5}, {1, 0, 0, 0, 0, 0, -1, 2}};
    DlgEditAnimationLines cancelled(nullptr, page);
    // The added anchor exists only in the editor's own list, so the page keeps its two points.
    run<DlgEditAnimationLines>(
        cancelled, [](DlgEditAnimationLines& dialog) { click(dialog, AnchorEditorIds::addId); },
        DlgBase::cancelButtonId);
    EXPECT_EQ(page.points.size(), 2u);
    EXPECT_EQ(page.points[0][7], -5) << "Cancel leaves the page's values";
    EXPECT_EQ(page.written, 0);
    // A second editor on the same page starts from the two unchanged points, not from the list of
    // the cancelled one.
    DlgEditAnimationLines applied(nullptr, page);
    run<DlgEditAnimationLines>(applied, [&page](DlgEditAnimationLines& dialog) {
        click(dialog, AnchorEditorIds::addId);
        // What the page makes of the points is what the editor shows after Apply.
        page.onWritten = [&page] {
            // The added anchor makes the points three, and the page changes the last one while it
            // is being written. The editor has to show this 7, which proves that Apply reads the
            // page again and does not just keep its own list.
            if (page.points.size() == 3)
                page.points[2][0] = 7;
        };
        click(dialog, DlgBase::applyButtonId);
        EXPECT_EQ(page.written, 1);
        ASSERT_EQ(page.points.size(), 3u);
        // The page held -5 for this time. Any write puts -99.99 in its place, even though the row
        // itself was not edited.
        EXPECT_EQ(page.points[0][7], -99.99) << "an unset time is written as its marker";
        EXPECT_EQ(dialog.list().anchors()[2].x, 7);
        EXPECT_EQ(dialog.grid().item(2, 0)->text().toStdString(), "7");
    });
    // One write from Apply and one from the OK that closes the editor.
    EXPECT_EQ(page.written, 2);
}

TEST_F(AnchorEditorsTest, EditValuesAndTheCommonOffsetWorkOnTheChosenRows) {
    PageDouble<PolylinePoints> page;
    page.points = {{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}};
    DlgEditAnimationSpline editor(nullptr, page);
    run<DlgEditAnimationSpline>(editor, [](DlgEditAnimationSpline& dialog) {
        // Rows 0, 2 and 3 go from x 0, 2, 3 to 1, 3, 4. Row 1 is left out and stays at 1, which
        // gives the sequence checked at the end.
        choose(dialog.grid(), {0, 2, 3});
        onNextDialog<DlgEditPathAddOffset>([](DlgEditPathAddOffset& offset) {
            offset.offsetEdit(0).setText(QStringLiteral("1"));
        });
        click(dialog, AnchorEditorIds::offsetId);
        choose(dialog.grid(), {1});
        onNextDialog<DlgEditPathAnchor>(
            [](DlgEditPathAnchor& anchor) { anchor.positionEdit(1).setText(QStringLiteral("2")); });
        // A double click on a cell opens the same dialog as the edit button. The signal is emitted
        // directly, and the call returns after the queued steps have closed that dialog.
        Q_EMIT dialog.grid().cellDoubleClicked(1, 0);
        EXPECT_EQ(dialog.grid().item(1, 1)->text().toStdString(), "2");
    });
    EXPECT_EQ(xs(page.points), (std::vector<double>{1, 1, 3, 4}));
    EXPECT_EQ(page.points[1][1], 2);
}

// The first point A is edited from x 1 to x 9. The old closing point {1, 0, 0} stays as a point of
// its own and a copy of the new first point is added behind it, so four points become five. The z
// of 5 in the third point is written as 0, since a profile has only two coordinates.
TEST_F(AnchorEditorsTest, AProfileStaysClosedAfterEditingItsFirstPoint) {
    PageDouble<std::vector<DCoordinate3d>> page;
    page.points = {{1, 0, 0}, {0, 1, 0}, {2, 0, 5}, {1, 0, 0}}; // A, B, C, A
    DlgEditProfile editor(nullptr, page);
    run<DlgEditProfile>(editor, [](DlgEditProfile& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Profile Anchor Points");
        EXPECT_EQ(dialog.control(DlgBase::applyButtonId), nullptr);
        EXPECT_EQ(dialog.grid().columnCount(), 2);
        choose(dialog.grid(), {0});
        ASSERT_TRUE(dialog.control(AnchorEditorIds::editId)->isEnabled());
        onNextDialog<DlgEditPathAnchor>(
            [](DlgEditPathAnchor& anchor) { anchor.positionEdit(0).setText(QStringLiteral("9")); });
        click(dialog, AnchorEditorIds::editId);
    });
    const std::vector<DCoordinate3d> closed = {
        {9, 0, 0}, {0, 1, 0}, {2, 0, 0}, {1, 0, 0}, {9, 0, 0}};
    EXPECT_EQ(page.points, closed);
}

TEST_F(AnchorEditorsTest, ARobotArmPathMayBecomeEmptyAndItsButtonsStayEnabled) {
    PageDouble<std::vector<DCoordinate3d>> page;
    page.points = {{1, 2, 3}, {4, 5, 6}};
    DlgEditRobotArmAnimation editor(nullptr, page);
    run<DlgEditRobotArmAnimation>(editor, [](DlgEditRobotArmAnimation& dialog) {
        using Ids = AnchorEditorIds;
        // With no row chosen the buttons are enabled all the same, so the command itself has to
        // cope with an empty choice, as the duplicate below does.
        choose(dialog.grid(), {});
        for (int id : {Ids::insertId, Ids::upId, Ids::downId, Ids::duplicateId, Ids::deleteId})
            EXPECT_TRUE(dialog.control(id)->isEnabled()) << id;
        EXPECT_FALSE(dialog.control(Ids::editId)->isEnabled());
        click(dialog, Ids::duplicateId);
        EXPECT_EQ(dialog.grid().rowCount(), 2) << "nothing chosen, nothing duplicated";
        choose(dialog.grid(), {1});
        // The choice moves along with the row, so row 1 is chosen as row 0 afterwards.
        click(dialog, Ids::upId);
        EXPECT_EQ(dialog.list().anchors()[0].x, 4);
        EXPECT_EQ(dialog.list().selection(), (std::vector<std::int32_t>{0}));
        // Unlike a lines path, this one does not keep a last anchor: both rows go, and OK writes
        // an empty path.
        choose(dialog.grid(), {0, 1});
        click(dialog, Ids::deleteId);
        EXPECT_EQ(dialog.grid().rowCount(), 0);
    });
    EXPECT_TRUE(page.points.empty());
}

TEST_F(AnchorEditorsTest, CrossingPointsAreEditedInPlaceAndWrittenInTheirOwnLayout) {
    using Rows = std::vector<std::vector<double>>;
    AttrVectorArray setting(nullptr, 0, nullptr, 0);
    // The rows differ in length on purpose: one has a value beyond z, one lacks z and one is a
    // plain point.
    setting.set({{1, 2, 3, 7}, {4, 5}, {6, 6, 6}});
    CrossingPointsOwner owner(setting);
    DlgEditCrossingPoints cancelled(nullptr, owner);
    run<DlgEditCrossingPoints>(
        cancelled,
        [](DlgEditCrossingPoints& dialog) {
            EXPECT_EQ(dialog.windowTitle().toStdString(), "Crossing Points");
            using Ids = AnchorEditorIds;
            // The number and order of the points cannot be changed here, so each grid row still
            // belongs to the same row of the setting when it is written back.
            for (int id : {Ids::addId, Ids::insertId, Ids::deleteId, Ids::upId, Ids::downId,
                           Ids::duplicateId})
                EXPECT_EQ(dialog.control(id), nullptr) << id;
            ASSERT_EQ(dialog.grid().rowCount(), 3);
            EXPECT_EQ(dialog.grid().item(1, 2)->text().toStdString(), "0") << "a missing z";
            EXPECT_EQ(dialog.grid().horizontalHeaderItem(2)->text().toStdString(), "Z [m]");
            choose(dialog.grid(), {0, 2});
            onNextDialog<DlgEditPathAddOffset>([](DlgEditPathAddOffset& offset) {
                offset.offsetEdit(0).setText(QStringLiteral("1"));
            });
            // The offset turns x 1 into 2 in the grid, while the setting keeps its rows because
            // the editor is cancelled afterwards.
            click(dialog, Ids::offsetId);
            EXPECT_EQ(dialog.grid().item(0, 0)->text().toStdString(), "2");
        },
        DlgBase::cancelButtonId);
    EXPECT_EQ(setting.value(), (Rows{{1, 2, 3, 7}, {4, 5}, {6, 6, 6}})) << "Cancel writes nothing";

    DlgEditCrossingPoints applied(nullptr, owner);
    run<DlgEditCrossingPoints>(applied, [&setting](DlgEditCrossingPoints& dialog) {
        using Ids = AnchorEditorIds;
        // With two rows chosen a common offset is possible, but editing values needs a single row.
        choose(dialog.grid(), {0, 1});
        EXPECT_FALSE(dialog.control(Ids::editId)->isEnabled());
        EXPECT_TRUE(dialog.control(Ids::offsetId)->isEnabled());
        choose(dialog.grid(), {1});
        onNextDialog<DlgEditPathAnchor>(
            [](DlgEditPathAnchor& anchor) { anchor.positionEdit(0).setText(QStringLiteral("9")); });
        Q_EMIT dialog.grid().cellDoubleClicked(1, 0);
        click(dialog, DlgBase::applyButtonId);
        // Row 1 gets its new x and is filled up to three values, and row 0 keeps its fourth value
        // 7.
        EXPECT_EQ(setting.value(), (Rows{{1, 2, 3, 7}, {9, 5, 0}, {6, 6, 6}}))
            << "values beyond z stay, a short point gets its z";
        // Apply loads the grid again, and the row chosen before has to be chosen still, in the
        // list and in the grid.
        EXPECT_EQ(dialog.list().selection(), (std::vector<std::int32_t>{1}));
        EXPECT_TRUE(dialog.grid().selectionModel()->isRowSelected(1, QModelIndex()));
        // An edit made after Apply is written by OK, on top of what Apply has already stored.
        choose(dialog.grid(), {2});
        onNextDialog<DlgEditPathAnchor>([](DlgEditPathAnchor& anchor) {
            anchor.positionEdit(2).setText(QStringLiteral("-1"));
        });
        click(dialog, Ids::editId);
    });
    EXPECT_EQ(setting.value(), (Rows{{1, 2, 3, 7}, {9, 5, 0}, {6, 6, -1}}));
}

TEST_F(AnchorEditorsTest, APageWithoutAChosenPathGetsNothingWritten) {
    PageDouble<PolylinePoints> page;
    // editedPoints() now answers null. The editor opens with an empty grid and still lets an
    // anchor be added, but OK has nowhere to put it and must not report a write.
    page.chosen = false;
    DlgEditAnimationSpline editor(nullptr, page);
    run<DlgEditAnimationSpline>(editor, [](DlgEditAnimationSpline& dialog) {
        EXPECT_EQ(dialog.grid().rowCount(), 0);
        click(dialog, AnchorEditorIds::addId);
    });
    EXPECT_EQ(page.written, 0);
}

} // namespace
