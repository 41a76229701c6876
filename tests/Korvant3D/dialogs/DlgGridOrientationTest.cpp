// The grid position dialog: the view's grid shown in the model's unit, every edit and plane
// applied at once, the planning view's grid kept in the XY plane, the origins of the scene and
// of one selected object, and one dialog per view.
#include "Korvant3D/dialogs/DlgGridOrientation.h"

#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/RecordingFacade.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace {

using Grid = DlgGridOrientation;

// The view shows frame, which contains inner at (10, 20, 0), which in turn contains station at (1,
// 2, 3). The nesting lets the object origin tests see whether positions are added up to the shown
// frame. The dialog works on the view it was opened for, so most checks compare its fields with
// the view's grid.
class DlgGridOrientationTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        facade.installInLibrary();
        PredestSettings::applyUnitSystem();
        root = RootObject::createRoot(false);
        frame = Network3D::createNetworkObject(root, nullptr, 4);
        inner = Network3D::createNetworkObject(frame, nullptr, 4);
        station = GraphObject::create<StationaryObject>(inner, nullptr, 4);
        setPosition(inner, {10, 20, 0});
        setPosition(station, {1, 2, 3});
        // The view is opened last, when the frame it shows already has its contents.
        view = OptViewList::createView(nullptr, frame);
    }
    void TearDown() override {
        // A copy of the list, since closing a dialog may remove it from the original during the
        // loop.
        for (DlgBase* dialog : std::vector<DlgBase*>(DlgBase::openDialogs()))
            dialog->OnCancel();
        deleteClosedDialogs();
        // The view shows a frame of the model, so it is closed before the root is deleted.
        OptViewList::closeView(view);
        delete currentRoot;
        BoxesOff::TearDown();
    }
    static void setPosition(GraphObject* object, DCoordinate3d position) {
        // The cast holds for objects whose position attribute is an Attribute_Coordinate, as it is
        // taken to be for the frames and stations used here.
        static_cast<Attribute_Coordinate*>(object->attribute(GraphObject::positionAttribute))
            ->set(position);
    }
    // Replaces the whole selection. Each object becomes a path of one node, its own scene node,
    // which is how a whole object is selected; select({}) leaves nothing selected.
    void select(std::initializer_list<GraphObject*> objects) {
        view->selection().clear();
        for (GraphObject* object : objects) {
            KvPath path;
            path.append(JtRef<JtNode>(object->sceneNode()));
            view->selection().add(path);
        }
    }
    std::array<double, 3> origin() const { return view->grid().origin(); }
    Grid& open() {
        Grid* dialog = Grid::openGridOrientationDialog(*view);
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // A real mouse click, so the control must be visible and enabled for the press to have an
    // effect.
    static void press(Grid& dialog, int id) {
        QTest::mouseClick(dialog.control(id), Qt::LeftButton);
    }

    RecordingFacade facade;
    GraphObject* root = nullptr;
    GraphObject* frame = nullptr;
    GraphObject* inner = nullptr;
    GraphObject* station = nullptr;
    OptView* view = nullptr;
};

TEST_F(DlgGridOrientationTest, TheViewsGridShowsAndTypingMovesItAtOnce) {
    // The plane is given by the axis it stands on, and the same number picks the radio button:
    // axis 1 must check button 1.
    view->setGridPlacement({1.5, 0, -2}, 1);
    Grid& dialog = open();
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Grid Position and Orientation");
    EXPECT_EQ(dialog.originEdit(0)->GetValue(), 1.5);
    EXPECT_EQ(dialog.originEdit(2)->GetValue(), -2);
    EXPECT_TRUE(dialog.planeButton(1)->isChecked());
    EXPECT_EQ(qobject_cast<QLabel*>(dialog.control(Grid::unitIds[0]))->text().toStdString(), "m");
    EXPECT_EQ(origin(), (std::array<double, 3>{1.5, 0, -2})) << "opening applies nothing";

    // Single key events go to the field, with neither Return nor OK after them, so the grid has to
    // follow the typing itself.
    QTest::keyClicks(dialog.originEdit(1), "4");
    EXPECT_EQ(origin()[1], 4) << "no OK needed";
    dialog.planeButton(0)->click();
    EXPECT_EQ(view->grid().gridPlaneAxis(), 0);
    dialog.planeButton(2)->click();
    EXPECT_EQ(view->grid().gridPlaneAxis(), 2);
}

TEST_F(DlgGridOrientationTest, ThePlanningViewKeepsItsGridInTheXYPlane) {
    // Set before the dialog opens. Axis 2 is z, so a grid with that plane axis lies in XY.
    view->setProjection(OptView::planning);
    Grid& dialog = open();
    // The two planes that are not XY are clicked; both clicks must leave the axis at 2.
    for (int code : {0, 1}) {
        dialog.planeButton(code)->click();
        EXPECT_EQ(view->grid().gridPlaneAxis(), 2) << code;
    }
}

TEST_F(DlgGridOrientationTest, SceneOriginPutsTheGridAtZero) {
    view->setGridPlacement({3, 4, 5}, 2);
    Grid& dialog = open();
    press(dialog, Grid::sceneOriginId);
    EXPECT_EQ(origin(), (std::array<double, 3>{0, 0, 0}));
    // The button changes the field as well as the grid, so a later edit starts from the new origin
    // and not from the old 3.
    EXPECT_EQ(dialog.originEdit(0)->GetValue(), 0);
}

TEST_F(DlgGridOrientationTest, ObjectOriginTakesTheOneSelectedObjectInTheShownFramesCoordinates) {
    Grid& dialog = open();
    // Selected after the dialog opened: the button has to read the selection when it is pressed.
    select({station});
    press(dialog, Grid::objectOriginId);
    // The positions of inner and station add up in the coordinates of frame: 10 + 1 = 11, 20 + 2 =
    // 22 and 0 + 3 = 3. The station's own position alone would give (1, 2, 3).
    EXPECT_EQ(origin(), (std::array<double, 3>{11, 22, 3}));
    EXPECT_EQ(dialog.originEdit(1)->GetValue(), 22);
    // The shown frame may be selected too. The fixture gives it no position, so the origin returns
    // to zero.
    select({frame});
    press(dialog, Grid::objectOriginId);
    EXPECT_EQ(origin(), (std::array<double, 3>{0, 0, 0})) << "the shown frame at its position";
}

TEST_F(DlgGridOrientationTest, ObjectOriginWithoutExactlyOneWholeObjectOnlyTellsSo) {
    view->setGridPlacement({3, 4, 5}, 2);
    Grid& dialog = open();
    // This path goes on from the station's node to its first child, so it selects a part of the
    // object's graphics and not the object itself.
    KvPath graphic;
    graphic.append(JtRef<JtNode>(station->sceneNode()));
    graphic.append(JtRef<JtNode>(station->sceneNode()->child(0)));
    // Round 0 selects nothing, round 1 two objects, round 2 the one graphic inside an object. The
    // message has to be the same in all three, and the grid must stay at (3, 4, 5).
    for (int round = 0; round < 3; ++round) {
        if (round == 0)
            select({});
        if (round == 1)
            select({station, inner});
        if (round == 2) {
            select({});
            view->selection().add(graphic);
        }
        // Cleared so that each round has to produce its own message.
        console.output.clear();
        press(dialog, Grid::objectOriginId);
        EXPECT_NE(console.output.find("No single object is selected."), std::string::npos) << round;
        EXPECT_EQ(origin(), (std::array<double, 3>{3, 4, 5})) << round;
    }
}

TEST_F(DlgGridOrientationTest, EachViewHasOneDialogThatClosesWithIt) {
    Grid& dialog = open();
    // A second request returns the dialog that is already open instead of making another.
    EXPECT_EQ(Grid::openGridOrientationDialog(*view), &dialog);
    EXPECT_EQ(Grid::findFor(*view), &dialog);
    // Tells the dialogs that their view is closing while the view itself still exists, so findFor
    // can be asked afterwards and TearDown can close the view.
    DlgBase::ownerViewClosed(view);
    deleteClosedDialogs();
    EXPECT_EQ(Grid::findFor(*view), nullptr);
}

} // namespace
