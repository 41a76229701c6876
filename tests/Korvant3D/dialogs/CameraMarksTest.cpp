// The camera marks: the engine's list beside the model's marks, its unique names, and the two
// dialogs that add, rename, activate, reorder and delete them.
#include "Korvant3D/dialogs/CameraMarks.h"

#include "Korvant3D/dialogs/DlgManageCameras.h"
#include "Korvant3D/dialogs/DlgMarkCamera.h"
#include "Korvant3D/dialogs/SceneEntry.h"
#include "Korvant3D/model/AttrCameraDataArray.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantUI/framework/CBCGPListCtrlHeaderToolTipFix.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/RecordingFacade.h"

#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs the steps on the open dialog of the class once its modal run shows it.
template <class Dialog> void whenModalShows(std::function<void(Dialog*)> steps) {
    // The shot fires from whichever event loop is running after 10 ms, so it has to be queued
    // before the blocking call that opens the dialog. As long as no visible dialog of the class is
    // found, it queues itself again.
    QTimer::singleShot(10, [steps] {
        for (DlgBase* open : DlgBase::openDialogs())
            if (auto* dialog = dynamic_cast<Dialog*>(open); dialog && dialog->isVisible()) {
                // Returning right after the steps runs them once and leaves the loop before the
                // list is read again, since the steps may close the dialog and change that list.
                steps(dialog);
                return;
            }
        whenModalShows<Dialog>(steps);
    });
}

// Each test starts with a new root, one frame named "Hall" and an engine list read from that root.
// No view is open until the test calls openView, because several tests check what happens without
// one.
class CameraMarksTest : public testing::Test {
protected:
    // The engine is reached through a static call and outlives a test, so its list is reloaded
    // once the new root exists.
    void SetUp() override {
        facade.installInLibrary();
        root = RootObject::createRoot(false);
        frame = Network3D::createNetworkObject(root, nullptr, 4);
        frame->setName("Hall");
        CameraMarks::engine().reload();
    }
    void TearDown() override {
        // The loop runs over a copy, so it stays valid if cancelling takes a dialog out of the
        // open list.
        for (DlgBase* dialog : std::vector<DlgBase*>(DlgBase::openDialogs()))
            dialog->OnCancel();
        // The order matters: dialogs first, then the view they may use, then the engine's list,
        // and the root last, since the view was made on a frame below it.
        deleteClosedDialogs();
        closeView();
        CameraMarks::engine().clear();
        // The opener is kept beyond the test, and one test installs a lambda that captures its
        // locals by reference. Resetting it keeps a later test from calling into a finished one.
        CameraMarks::setWindowOpener(nullptr);
        delete currentRoot;
    }

    // The fixture owns the view, and the list gets a bare pointer to it. Every view opened here
    // must therefore be closed through closeView.
    void openView() {
        view = std::make_unique<OptView>(0, frame);
        view->setCurrent(true);
        OptViewList::add(view.get());
    }
    void closeView() {
        if (!view)
            return;
        // The view leaves the list before it is destroyed, so the list never holds a dangling
        // pointer. With no view the method does nothing, so TearDown can call it after a test has
        // closed the view itself.
        OptViewList::remove(view.get());
        view.reset();
    }
    // Gives the attribute's own vector and not a copy, so each call sees the current marks. The
    // tests only read through it and leave changes to the engine or to the attribute's set.
    std::vector<CameraData>& modelMarks() {
        return const_cast<std::vector<CameraData>&>(
            static_cast<AttrCameraDataArray*>(root->attribute(RootObject::cameraMarksAttribute))
                ->value());
    }
    std::vector<std::string> modelNames() {
        std::vector<std::string> names;
        for (const CameraData& mark : modelMarks())
            names.push_back(mark.name);
        return names;
    }
    static std::vector<std::string> listNames() {
        std::vector<std::string> names;
        for (const CameraMarks::Entry& entry : CameraMarks::engine().entries())
            names.push_back(entry.name);
        return names;
    }
    // Reads column 0, the mark's name; column 1 holds the path of its frame.
    static std::vector<std::string> rowNames(DlgManageCameras& dialog) {
        std::vector<std::string> names;
        for (int row = 0; row < dialog.list()->topLevelItemCount(); ++row)
            names.push_back(dialog.list()->topLevelItem(row)->text(0).toStdString());
        return names;
    }
    // Needs an open view, because addMark fails without one. A failed assertion leaves only this
    // helper: the remaining names are not added, but the calling test goes on.
    void addMarks(std::initializer_list<const char*> names) {
        for (const char* name : names)
            ASSERT_TRUE(CameraMarks::engine().addMark(name));
    }

    // Declared first and so destroyed last, after the view.
    RecordingFacade facade;
    RootObject* root = nullptr;
    GraphObject* frame = nullptr;
    // Null while no view is open.
    std::unique_ptr<OptView> view;
};

TEST_F(CameraMarksTest, AProposedNameIsMadeUniqueWithANumberInParentheses) {
    openView();
    struct Case {
        std::vector<const char*> existing;
        const char* proposal;
        const char* unique;
    };
    // The number follows the highest one in use and does not fill gaps: "Hall" and "Hall(2)" give
    // "Hall(3)" although "Hall(1)" is free. A numbered name counts even without its plain one, so
    // "Hall(1)" alone gives "Hall(2)". Other names, such as "Store", do not count.
    const Case cases[] = {
        {{}, "Hall", "Hall"},
        {{"Hall"}, "Hall", "Hall(1)"},
        {{"Hall", "Hall(1)"}, "Hall", "Hall(2)"},
        {{"Hall", "Hall(2)"}, "Hall", "Hall(3)"},
        {{"Hall(1)"}, "Hall", "Hall(2)"},
        {{"Store"}, "Hall", "Hall"},
    };
    for (const Case& c : cases) {
        // Marks of the previous case would raise the number, so each case starts from an empty
        // list. The view stays open for addMark.
        CameraMarks::engine().clear();
        for (const char* name : c.existing)
            CameraMarks::engine().addMark(name);
        EXPECT_EQ(CameraMarks::engine().uniqueName(c.proposal), c.unique) << c.unique;
    }
}

// The engine appends a new mark while the model puts it in front, so entry i of n in the list is
// mark n - 1 - i in the model. Rename, swap and delete take list positions and must turn them
// round for the model.
TEST_F(CameraMarksTest, MarksJoinTheListsEndAndTheModelsFrontAndKeepTheirPlacesMirrored) {
    EXPECT_FALSE(CameraMarks::engine().addMark("None")) << "no view, no camera";
    openView();
    addMarks({"A", "B", "C"});
    EXPECT_EQ(listNames(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(modelNames(), (std::vector<std::string>{"C", "B", "A"}));
    // Mark 0 is the newest, "C". The path is stored relative to the root, not as the frame's full
    // path.
    EXPECT_EQ(modelMarks()[0].scenePath, frame->getRelativePath(root));

    // Entry 0 of three is model mark 3 - 1 - 0 = 2, so "A" changes at the model's end.
    CameraMarks::engine().renameMark(0, "First");
    // Entries 1 and 2 are model marks 1 and 0: "B" and "C" change places on both sides.
    CameraMarks::engine().swapMarks(1, 2);
    EXPECT_EQ(listNames(), (std::vector<std::string>{"First", "C", "B"}));
    EXPECT_EQ(modelNames(), (std::vector<std::string>{"B", "C", "First"}));
    // Takes out "C", which now stands in the middle of both orders.
    CameraMarks::engine().deleteMark(1);
    EXPECT_EQ(listNames(), (std::vector<std::string>{"First", "B"}));
    EXPECT_EQ(modelNames(), (std::vector<std::string>{"B", "First"}));

    // Reloading builds the list from the model alone, so getting the same order back shows that
    // the model was kept in step.
    CameraMarks::engine().reload();
    EXPECT_EQ(listNames(), (std::vector<std::string>{"First", "B"}));
    // Two marks are left: position 2 is one past the end and is refused, position 1 is the last
    // valid one.
    EXPECT_FALSE(CameraMarks::engine().reestablish(2));
    EXPECT_TRUE(CameraMarks::engine().reestablish(1));
}

TEST_F(CameraMarksTest, ALoadedModelWithMoreThanFortyMarksListsTheNewestForty) {
    std::vector<CameraData> marks(45);
    // The model keeps the newest mark first, so "M0" is the newest and "M44" the oldest.
    for (std::size_t i = 0; i < marks.size(); ++i)
        marks[i].name = "M" + std::to_string(i);
    // This writes to the model past the engine, whose list does not show the marks until reload.
    static_cast<AttrCameraDataArray*>(root->attribute(RootObject::cameraMarksAttribute))
        ->set(marks);
    CameraMarks::engine().reload();
    ASSERT_EQ(CameraMarks::engine().count(), 40);
    // The list takes the model's first forty, "M0" to "M39", and turns them round. "M40" to "M44"
    // are left out.
    EXPECT_EQ(CameraMarks::engine().entries().front().name, "M39");
    EXPECT_EQ(CameraMarks::engine().entries().back().name, "M0");
    openView();
    // The mirrored place is counted from the forty listed entries, not the 45 in the model: 40 - 1
    // - 39 = 0. Counting from 45 would give 5 and rename the wrong mark.
    CameraMarks::engine().renameMark(39, "Newest");
    EXPECT_EQ(modelMarks()[0].name, "Newest");
}

TEST_F(CameraMarksTest, ANewMarkIsNamedAfterTheViewsFrameAndAddedOnOk) {
    openView();
    addMarks({"Hall"});
    // The position -1 asks for a new mark. Its proposed name is the frame's name made unique, and
    // "Hall" is already taken.
    DlgMarkCamera dialog(-1);
    EXPECT_EQ(dialog.name().toStdString(), "Hall(1)");
    // The dialog shows the full path, while the mark stores the one relative to the root.
    EXPECT_EQ(dialog.scenePath().toStdString(), frame->getPath());
    // The shot is queued before DoModal and runs inside its event loop. Capturing by reference
    // works because DoModal returns only after the button was clicked.
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Mark Current Camera Settings");
        EXPECT_FALSE(dialog.control(DlgMarkCamera::scenePathId)->isEnabled());
        dialog.nameEdit()->setText("Entrance");
        QTest::mouseClick(dialog.control(DlgBase::okButtonId), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(listNames(), (std::vector<std::string>{"Hall", "Entrance"}));
    EXPECT_EQ(modelNames().front(), "Entrance");
}

// With no view there is no camera to store, so OK stays disabled and Cancel is the way out.
TEST_F(CameraMarksTest, ANewMarkCannotBeConfirmedWithoutAView) {
    DlgMarkCamera dialog(-1);
    QTimer::singleShot(0, [&] {
        EXPECT_FALSE(dialog.control(DlgBase::okButtonId)->isEnabled());
        QTest::mouseClick(dialog.control(DlgBase::cancelButtonId), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
    EXPECT_TRUE(listNames().empty());
}

TEST_F(CameraMarksTest, TheListShowsTheMarksAndEnablesWhatTheSelectedRowAllows) {
    openView();
    addMarks({"A", "B"});
    DlgManageCameras* dialog = DlgManageCameras::openCameraMarksDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(DlgManageCameras::openCameraMarksDialog(), dialog) << "one list at a time";
    EXPECT_EQ(rowNames(*dialog), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(dialog->list()->topLevelItem(0)->text(1).toStdString(), frame->getRelativePath(root));
    // Opening the list selects the first row, which has nothing above it; that is why Up is
    // disabled and Down is not.
    EXPECT_EQ(dialog->selectedRow(), 0);
    EXPECT_FALSE(dialog->button(DlgManageCameras::upId)->isEnabled());
    EXPECT_TRUE(dialog->button(DlgManageCameras::downId)->isEnabled());

    // The selection follows the moved mark: "A" goes from row 0 to row 1, now the last, and the
    // two buttons change roles.
    QTest::mouseClick(dialog->button(DlgManageCameras::downId), Qt::LeftButton);
    EXPECT_EQ(rowNames(*dialog), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(dialog->selectedRow(), 1);
    EXPECT_TRUE(dialog->button(DlgManageCameras::upId)->isEnabled());
    EXPECT_FALSE(dialog->button(DlgManageCameras::downId)->isEnabled());
    // The model mirrors the rows "B", "A" and so reads "A", "B".
    EXPECT_EQ(modelNames(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(CameraMarksTest, RenamingARowRenewsItsName) {
    openView();
    addMarks({"A", "B"});
    DlgManageCameras* dialog = DlgManageCameras::openCameraMarksDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->selectRow(1);
    // The steps are queued first, because onRename returns only once the rename dialog is closed.
    whenModalShows<DlgMarkCamera>([](DlgMarkCamera* rename) {
        EXPECT_EQ(rename->windowTitle().toStdString(), "Rename Camera Mark");
        EXPECT_EQ(rename->nameEdit()->text().toStdString(), "B");
        rename->nameEdit()->setText("Gate");
        QTest::mouseClick(rename->control(DlgBase::okButtonId), Qt::LeftButton);
    });
    dialog->onRename();
    EXPECT_EQ(rowNames(*dialog), (std::vector<std::string>{"A", "Gate"}));
    // Row 1 of two is the model's mark 0, so the new name stands in front.
    EXPECT_EQ(modelNames(), (std::vector<std::string>{"Gate", "A"}));
}

TEST_F(CameraMarksTest, DeletingAsksFirstSelectsTheNewLastRowAndTheLastMarkClosesTheList) {
    ScreenPresumed screen;
    openView();
    addMarks({"A", "B"});
    // The guarded pointer turns null when the dialog is deleted, which the last step of the test
    // checks.
    QPointer<DlgManageCameras> dialog = DlgManageCameras::openCameraMarksDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->selectRow(1);
    std::string question;
    // The answer is queued before onDelete, which waits for the box. The text is copied out
    // because the box is gone by the time it is compared.
    whenBoxShows([&question](QMessageBox& box) {
        question = box.text().toStdString();
        press(box, "No");
    });
    dialog->onDelete();
    EXPECT_EQ(question, "Do you really want to delete the selected entry?");
    EXPECT_EQ(listNames().size(), 2u) << "only yes deletes";

    whenBoxShows([](QMessageBox& box) { press(box, "Yes"); });
    dialog->onDelete();
    // The selected row 1 no longer exists, so the selection falls back to row 0. A single row can
    // move neither up nor down.
    EXPECT_EQ(rowNames(*dialog), (std::vector<std::string>{"A"}));
    EXPECT_EQ(dialog->selectedRow(), 0);
    EXPECT_FALSE(dialog->button(DlgManageCameras::upId)->isEnabled());
    EXPECT_FALSE(dialog->button(DlgManageCameras::downId)->isEnabled());

    whenBoxShows([](QMessageBox& box) { press(box, "Yes"); });
    dialog->onDelete();
    // Closing only posts the deletion; running it now lets the guarded pointer turn null.
    deleteClosedDialogs();
    EXPECT_TRUE(dialog.isNull()) << "the last mark gone, the list closes";
    EXPECT_TRUE(modelMarks().empty());
}

TEST_F(CameraMarksTest, ActivatingWithoutAViewOpensAWindowFirst) {
    // A mark can be added only with a view, so one is opened for that and closed again. This
    // leaves a list with a mark but without a view.
    openView();
    addMarks({"A"});
    closeView();
    DlgManageCameras* dialog = DlgManageCameras::openCameraMarksDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->button(DlgManageCameras::activateId)->isEnabled())
        << "no view and no way to open one";
    // An open list would simply be returned again, so it is closed and deleted to let the next
    // call build one with the opener in place.
    dialog->OnCancel();
    deleteClosedDialogs();

    std::vector<GraphObject*> opened;
    // Stands in for the application's way of opening a window: it notes the object asked for,
    // opens a current view and reports success.
    CameraMarks::setWindowOpener([&](GraphObject* shown) {
        opened.push_back(shown);
        openView();
        return true;
    });
    dialog = DlgManageCameras::openCameraMarksDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->button(DlgManageCameras::activateId), Qt::LeftButton);
    // The opener is called once, with the root and not with the mark's frame.
    EXPECT_EQ(opened, (std::vector<GraphObject*>{root}));
    EXPECT_EQ(view->object(), frame) << "the mark's frame shows";
}

// The texts and commands of a menu's items; a separator is an empty text with command 0.
std::vector<std::pair<std::string, unsigned>> menuItems(const QMenu& menu) {
    std::vector<std::pair<std::string, unsigned>> items;
    // A separator carries no data, and an invalid QVariant converts to 0.
    for (const QAction* item : menu.actions())
        items.emplace_back(item->text().toStdString(), item->data().toUInt());
    return items;
}

TEST_F(CameraMarksTest, TheMenuNamesTheMarksAndTheFramesOfOthers) {
    using Items = std::vector<std::pair<std::string, unsigned>>;
    EXPECT_TRUE(CameraMarks::engine().getMenu(35137)->actions().isEmpty()) << "no view";
    openView();
    // With a view but no marks, the script command is the only item: no separator and no entry for
    // the list.
    EXPECT_EQ(menuItems(*CameraMarks::engine().getMenu(35137)),
              (Items{{"Generate Korscript Code and Copy to Clipboard", 35255}}));
    addMarks({"Here"});
    GraphObject* store = Network3D::createNetworkObject(frame, nullptr, 4);
    store->setName("AVeryLongStoreNameThatRunsOnAndOnAndOn");
    // A mark records the frame shown when it is added, so the view turns to the store for "There"
    // and then back to the hall.
    view->configureView({1, 2, 3}, {0, 0, 0}, store);
    addMarks({"There"});
    view->configureView({1, 2, 3}, {0, 0, 0}, frame);
    const Items items = menuItems(*CameraMarks::engine().getMenu(35137));
    ASSERT_EQ(items.size(), 5u);
    // The marks' commands count up from 35278 in list order. "Here" belongs to the frame now shown
    // and so appears without a path.
    EXPECT_EQ(items[0], (std::pair<std::string, unsigned>{"Here", 35278}));
    const QString there = QString::fromStdString(items[1].first);
    // The second mark is 35278 + 1. Its frame is not the one shown, so the path follows in
    // parentheses, shortened in the middle.
    EXPECT_EQ(items[1].second, 35279u);
    EXPECT_TRUE(there.startsWith(QStringLiteral("There ("))) << items[1].first;
    EXPECT_TRUE(there.contains(QStringLiteral(" \u2026 "))) << "the frame's path is long";
    EXPECT_TRUE(there.endsWith(QStringLiteral("OnAndOn)")));
    // The length includes the three characters of the shortening: a space, the ellipsis and a
    // space.
    EXPECT_EQ(there.size(), 50);
    EXPECT_EQ(items[2], (std::pair<std::string, unsigned>{"", 0}));
    EXPECT_EQ(items[3].second, 35255u);
    EXPECT_EQ(items[4], (std::pair<std::string, unsigned>{"Camera Marks...", 35277}));
}

TEST(SceneEntryTest, LongMenuTextsKeepTheirBeginningAndTheirLastNames) {
    struct Case {
        const char* text;
        int limit, lead, lastDot;
        const char* shown;
    };
    // The limit covers the whole result, including the three characters around the cut. The third
    // case gives 10 + 3 + 17 = 30 and the last 15 + 3 + 22 = 40. The second comes out shorter, 8 +
    // 3 + 17 = 28, as its end moves up to a '.'. The first has 13 characters and stays as it is.
    const Case cases[] = {
        {".Models.Frame", 30, 10, 8, ".Models.Frame"},
        // The beginning is cut after ".Models." and the end starts at a name.
        {".Models.Production.Assembly.Station", 30, 10, 8, ".Models. \u2026 .Assembly.Station"},
        // No '.' within reach: ten characters, and an end without a '.' stays whole.
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 30, 10, 8, "ABCDEFGHIJ \u2026 TUVWXYZ0123456789"},
        {"There (.Models.Hall.AVeryLongStoreNameThatRunsOn)", 40, 15, 13,
         "There (.Models. \u2026 ngStoreNameThatRunsOn)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            shortenedMenuText(QString::fromUtf8(c.text), c.limit, c.lead, c.lastDot).toStdString(),
            c.shown)
            << c.text;
}

} // namespace
