// Adding the current view to a camera path: the paths offered, the row a camera placement
// gives, the default point that the first row replaces, the refusals that add nothing, and the
// question before an inherited list becomes the frame's own.
#include "Korvant3D/dialogs/DlgAddToCameraPath.h"

#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/pages/AnimationPathRow.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/RecordingFacade.h"

#include <QComboBox>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Row = std::vector<double>;
const Row defaultRow = {0, 0, 0, 0, 0, 0, -1, -99.99};
// Differs from the default point in its translation, so adding a view must keep it.
const Row firstRow = {5, 0, 1.7, 0, 0, 0, -1, -99.99};

// "Hall" is made from "HallClass" and inherits its camera paths. Tests that are not about
// inheritance call ownPaths first, because adding to an inherited list asks a question.
class DlgAddToCameraPathTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        facade.installInLibrary();
        root = RootObject::createRoot(false);
        hallClass = Network3D::createNetworkObject(root, nullptr, 4);
        hallClass->setName("HallClass");
        hall = Network3D::createNetworkObject(root, hallClass, 0);
        hall->setName("Hall");
        // "Curve" has rows of four values instead of eight and is never to be offered. "Tour"
        // holds just the default point, and "Round" a real one.
        paths(hallClass).set({{"Tour", {defaultRow}},
                              {"Empty", {}},
                              {"Curve", {{0, 0, 0, -99.99}}},
                              {"Round", {firstRow}}});
    }
    void TearDown() override {
        for (DlgBase* dialog : std::vector<DlgBase*>(DlgBase::openDialogs()))
            dialog->OnCancel();
        deleteClosedDialogs();
        // The view shows a frame below the root, so it is closed before the root is deleted.
        closeView();
        delete currentRoot;
        BoxesOff::TearDown();
    }
    static AttrIndexedAnimations& paths(GraphObject* of) {
        return *AnimationPathRow::pathListOf(*of, AnimationPathRow::cameraPaths);
    }
    static std::vector<std::string> offered(DlgAddToCameraPath& dialog) {
        std::vector<std::string> names;
        for (int index = 0; index < dialog.pathList()->count(); ++index)
            names.push_back(dialog.pathList()->itemText(index).toStdString());
        return names;
    }
    // The camera is moved and turned away from the identity, so that its row differs from the
    // default point and a replacement can be seen.
    void openView(GraphObject* shown) {
        view = OptViewList::createView(nullptr, shown);
        OptViewList::makeCurrent(view);
        view->setCameraMatrix(makeAxisAngleTransform({2, 3, 1.5}, 0, {0, 0, 1}, 0.5));
    }
    // The view list creates and closes the view; the fixture only borrows the pointer. Setting it
    // to null makes a second call harmless, and TearDown relies on that.
    void closeView() {
        if (view)
            OptViewList::closeView(view);
        view = nullptr;
    }
    // The frame's own paths, owned without a question.
    void ownPaths() { paths(hall).makeOwn(false); }
    DlgAddToCameraPath& openDialog() {
        DlgAddToCameraPath* dialog = DlgAddToCameraPath::openAddToCameraPath(hall);
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    void choose(DlgAddToCameraPath& dialog, const char* name) {
        dialog.pathList()->setCurrentText(QString::fromUtf8(name));
    }

    RecordingFacade facade;
    GraphObject* root = nullptr;
    GraphObject* hallClass = nullptr;
    GraphObject* hall = nullptr;
    OptView* view = nullptr;
};

TEST_F(DlgAddToCameraPathTest, OnlyPathsOfLinesRowsAreOfferedAndOneDialogServesTheFrame) {
    DlgAddToCameraPath& dialog = openDialog();
    EXPECT_EQ(offered(dialog), (std::vector<std::string>{"Tour", "Round"}));
    EXPECT_EQ(dialog.pathList()->currentText().toStdString(), "Tour");
    EXPECT_EQ(dialog.windowTitle().toStdString(),
              std::string(hall->getPath()) + " - Add to Camera Path");
    // Asking again for the same frame returns the dialog that is open, and without a frame there
    // is none.
    EXPECT_EQ(DlgAddToCameraPath::openAddToCameraPath(hall), &dialog);
    EXPECT_EQ(DlgAddToCameraPath::openAddToCameraPath(nullptr), nullptr);
}

TEST_F(DlgAddToCameraPathTest, ACameraPlacementGivesTranslationAngleAxisAndNoTime) {
    const Row row =
        DlgAddToCameraPath::cameraRow(makeAxisAngleTransform({2, 3, 1.5}, 0, {0, 0, 1}, 0.5));
    ASSERT_EQ(row.size(), 8u);
    EXPECT_NEAR(row[0], 2, 1e-9);
    EXPECT_NEAR(row[1], 3, 1e-9);
    EXPECT_NEAR(row[2], 1.5, 1e-9);
    // The same turn can be written with axis and angle both negated, so their product is checked:
    // -0.5 about -z is 0.5 about z.
    EXPECT_NEAR(row[3] * row[6], 0.5, 1e-9) << "half a radian about z";
    EXPECT_NEAR(row[4], 0, 1e-9);
    EXPECT_NEAR(row[5], 0, 1e-9);
    EXPECT_EQ(row[7], -99.99);
    // The identity has no turn and hence no axis of its own; the row then names -z.
    EXPECT_EQ(DlgAddToCameraPath::cameraRow(Matrix4d()), defaultRow);
}

TEST_F(DlgAddToCameraPathTest, TheFirstViewReplacesTheDefaultPointAndTheNextOnesAppend) {
    ownPaths();
    openView(hall);
    DlgAddToCameraPath& dialog = openDialog();
    dialog.addCurrentView();
    const Row added = DlgAddToCameraPath::cameraRow(view->getCameraMatrix());
    // The default point is replaced, so there is still one point. The next call finds a real point
    // and appends, even though the two rows are equal.
    EXPECT_EQ(paths(hall).getAnimation("Tour")->points, (PolylinePoints{added}));
    dialog.addCurrentView();
    EXPECT_EQ(paths(hall).getAnimation("Tour")->points, (PolylinePoints{added, added}));
    // The single point of "Round" is not the default one, so the first view added is appended
    // here.
    choose(dialog, "Round");
    dialog.addCurrentView();
    EXPECT_EQ(paths(hall).getAnimation("Round")->points, (PolylinePoints{firstRow, added}));
}

TEST_F(DlgAddToCameraPathTest, WithoutASuitableViewNothingIsAdded) {
    ownPaths();
    GraphObject* other = Network3D::createNetworkObject(root, nullptr, 4);
    struct Case {
        GraphObject* shown;
        OptView::Projection projection;
        const char* message;
    };
    // No view at all, the right frame in the planning view, and a view on another frame: each is
    // refused with its own message.
    const Case cases[] = {
        {nullptr, OptView::perspective, "No 3D window is currently open."},
        {hall, OptView::planning, "This operation is not allowed in the Planning View."},
        {other, OptView::perspective, "The active window shows the wrong object."}};
    DlgAddToCameraPath& dialog = openDialog();
    for (const Case& c : cases) {
        // The view of the previous case has to go first; the case without a frame then runs with
        // none open.
        closeView();
        if (c.shown) {
            openView(c.shown);
            view->setProjection(c.projection);
        }
        // Emptied so that the message found comes from this case and not from an earlier one.
        console.output.clear();
        dialog.addCurrentView();
        EXPECT_NE(console.output.find(c.message), std::string::npos) << c.message;
        EXPECT_EQ(paths(hall).getAnimation("Tour")->points, (PolylinePoints{defaultRow}));
    }
}

TEST_F(DlgAddToCameraPathTest, APathGoneMeanwhileIsReportedAndTheListRebuilt) {
    ownPaths();
    openView(hall);
    DlgAddToCameraPath& dialog = openDialog();
    // Takes "Tour" away behind the dialog, which still has it selected.
    paths(hall).removeAnimationAt(0);
    dialog.addCurrentView();
    EXPECT_NE(console.output.find("The selected path is no longer valid."), std::string::npos);
    EXPECT_EQ(offered(dialog), (std::vector<std::string>{"Empty", "Round"}));
    EXPECT_TRUE(dialog.isVisible());
    // The view is not added to another path in place of the missing one.
    EXPECT_EQ(paths(hall).getAnimation("Round")->points, (PolylinePoints{firstRow}));
}

TEST_F(DlgAddToCameraPathTest, AFrameWithoutCameraPathsClosesTheDialogOnAdding) {
    ownPaths();
    paths(hall).set({});
    openView(hall);
    // Adding closes the dialog here, unlike the case where other paths remain, so a guarded
    // pointer is needed to look at it afterwards.
    QPointer<DlgAddToCameraPath> dialog = &openDialog();
    EXPECT_EQ(dialog->pathList()->count(), 0);
    dialog->addCurrentView();
    EXPECT_NE(console.output.find("The selected path is no longer valid."), std::string::npos);
    deleteClosedDialogs();
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(DlgAddToCameraPathTest, AnInheritedListBecomesTheFramesOwnOnlyOnYes) {
    openView(hall);
    DlgAddToCameraPath& dialog = openDialog();
    ScreenPresumed screen;
    // The question has to appear in this test, so message boxes are turned on, and they are
    // answered by the steps queued before each call.
    CommandLineOptions::setNoMessageBox(false);
    std::string question;
    whenBoxShows([&question](QMessageBox& box) {
        question = box.text().toStdString();
        press(box, "No");
    });
    dialog.addCurrentView();
    EXPECT_EQ(question,
              "The object inherits its camera animations.\nDo you really want to cut inheritance?");
    // "No" stops before anything changes: the list stays inherited and still shows the class's
    // default point.
    EXPECT_FALSE(paths(hall).hasFlag(Attribute::owned));
    EXPECT_EQ(paths(hall).getAnimation("Tour")->points, (PolylinePoints{defaultRow}));

    whenBoxShows([](QMessageBox& box) { press(box, "Yes"); });
    dialog.addCurrentView();
    EXPECT_TRUE(paths(hall).hasFlag(Attribute::owned));
    // "Yes" gives the frame a list of its own and then adds the view. The default point that came
    // along is replaced, so the count stays at one.
    EXPECT_EQ(paths(hall).getAnimation("Tour")->points.size(), 1u);
    EXPECT_NE(paths(hall).getAnimation("Tour")->points.front(), defaultRow);
    EXPECT_EQ(paths(hallClass).getAnimation("Tour")->points, (PolylinePoints{defaultRow}))
        << "the class keeps its path";
}

} // namespace
