// The view direction of path anchors: the rotation that turns an anchor's x axis into the
// direction, the four ways of finding it, anchors without neighbour or outside the list left
// alone, and the dialog's groups, results and Cancel.
#include "Korvant3D/dialogs/DlgEditPathViewDirection.h"

#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "Korvant3D/scene/VectorArithmetic.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/Korvant3D/scene/MatrixExpectations.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/RecordingFacade.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

using ViewDirection = DlgEditPathViewDirection;
using Anchors = std::vector<std::vector<double>>;

// An anchor is eight numbers: the position in 0 to 2, the rotation angle in 3, its axis in 4 to 6
// and the time in 7. The angle starts at 0, so an anchor nobody has turned looks along x, that is
// (1, 0, 0), whatever its axis says.
std::vector<double> anchorAt(double x, double y, double z) {
    return {x, y, z, 0, 0, 0, -1, -99.99};
}

// Where the anchor's rotation turns the x axis.
DCoordinate3d lookOf(const std::vector<double>& anchor) {
    // The angle in entry 3 is in radians, about the axis in entries 4 to 6. Comparing the turned x
    // axis instead of the raw numbers lets a test accept any axis and angle that give the right
    // look, since one direction can be reached by many rotations.
    const Matrix4d turn =
        makeAxisAngleTransform({}, 0, {anchor[4], anchor[5], anchor[6]}, anchor[3]);
    return transformed(turn, {1, 0, 0});
}

// The anchors belong to a path of the owner, and the target is the object to look at, placed at
// (0, 5, 0) so that an anchor at the origin sees it along +y. Some tests call the static functions
// directly; the others go through run(), which works the real modal dialog.
class DlgEditPathViewDirectionTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        facade.installInLibrary();
        PredestSettings::applyUnitSystem();
        root = GraphObject::createGraphObject(nullptr, nullptr, 4);
        owner = GraphObject::create<StationaryObject>(root, nullptr, 4);
        owner->setName("Crane");
        target = GraphObject::create<StationaryObject>(root, nullptr, 4);
        target->setName("Goal");
        static_cast<Attribute_Coordinate*>(target->attribute(GraphObject::positionAttribute))
            ->set({0, 5, 0});
    }
    void TearDown() override {
        // Owner and target were created under the root, so the root is the one object deleted
        // here.
        root->deleteObject();
        deleteClosedDialogs();
        BoxesOff::TearDown();
    }
    // The dialog on the owner's anchors, worked by the steps, then the button.
    bool run(Anchors& anchors, const std::vector<int>& selected,
             const std::function<void(ViewDirection&)>& steps, int button = DlgBase::okButtonId) {
        // The call below blocks in the dialog's own event loop, so the steps are queued first and
        // run once that loop turns. The references captured here stay valid because run() does not
        // return before the dialog has closed.
        QTimer::singleShot(0, [&] {
            for (DlgBase* open : DlgBase::openDialogs())
                if (auto* dialog = dynamic_cast<ViewDirection*>(open)) {
                    // The steps get the dialog found among the open ones, because
                    // editAnchorViewDirections makes it itself and hands out no pointer.
                    steps(*dialog);
                    // Steps may have closed the dialog themselves, as those that call OnCancel do;
                    // then no button is pressed.
                    if (dialog->isVisible())
                        QTest::mouseClick(dialog->control(button), Qt::LeftButton);
                    // An OK that was refused leaves the dialog open. Cancelling it ends the modal
                    // loop, so a failing test reports false instead of hanging.
                    if (dialog->isVisible())
                        dialog->OnCancel();
                }
        });
        // True after an accepted OK, false after Cancel.
        return ViewDirection::editAnchorViewDirections(owner, anchors, selected);
    }

    RecordingFacade facade;
    GraphObject* root = nullptr;
    GraphObject* owner = nullptr;
    GraphObject* target = nullptr;
};

TEST_F(DlgEditPathViewDirectionTest, TheRotationTurnsTheXAxisIntoTheDirection) {
    // Among the directions are the two where the cross product with the x axis vanishes and gives
    // no rotation axis: (1, 0, 0), which needs no turn, and (-1, 0, 0), which needs half a turn.
    // Several are not of unit length, so the length must not matter.
    const DCoordinate3d directions[] = {{1, 0, 0},   {0, 1, 0},   {0, -1, 0}, {-1, 0, 0},
                                        {1, 1, 1},   {1, -2, -1}, {-3, 1, 2}, {0.2, 0, -1},
                                        {-1, -1, 0}, {0, 0, 1},   {0, 0, -2}};
    for (const DCoordinate3d& d : directions) {
        std::vector<double> anchor = anchorAt(4, 5, 6);
        ViewDirection::setAnchorViewDirection(anchor, d);
        // A rotation keeps the length of the unit x axis, so the look is compared with the
        // direction at length 1: (0, 0, -2) must give (0, 0, -1).
        expectNear(lookOf(anchor), VectorArithmetic::normalisedOrSelf(d), 1e-9);
        EXPECT_GE(anchor[3], -std::numbers::pi);
        EXPECT_LE(anchor[3], std::numbers::pi);
        EXPECT_EQ(anchor[0], 4) << "the position stays";
        EXPECT_EQ(anchor[7], -99.99) << "the time stays";
    }
}

TEST_F(DlgEditPathViewDirectionTest, TheDirectionToAPointIsAUnitVectorOrZero) {
    const std::vector<double> anchor = anchorAt(1, 1, 1);
    // The difference is (0, 3, 4) with length 5, hence (0, 0.6, 0.8).
    expectNear(ViewDirection::anchorDirectionTo(anchor, {1, 4, 5}), {0, 0.6, 0.8}, 1e-12);
    // A point at the anchor itself has no direction. The result is exactly zero, with a tolerance
    // of 0, and not the outcome of a division by the length 0.
    expectNear(ViewDirection::anchorDirectionTo(anchor, {1, 1, 1}), {0, 0, 0}, 0);
}

TEST_F(DlgEditPathViewDirectionTest, AlongThePathLooksAtTheNeighbourAndSkipsTheEnd) {
    for (bool backwards : {false, true}) {
        // The path goes 2 along y, then 3 along z. Forwards, anchor 0 looks along +y and anchor 1
        // along +z, while anchor 2 has no next one. Backwards, anchor 1 looks along -y and anchor
        // 2 along -z, while anchor 0 has no previous one.
        Anchors anchors = {anchorAt(0, 0, 0), anchorAt(0, 2, 0), anchorAt(0, 2, 3)};
        const Anchors before = anchors;
        // The mode is left at its default, which is looking along the path.
        ViewDirection::Result result;
        result.backwards = backwards;
        // Indices 7 and -1 lie outside the three anchors. They must be skipped without reading
        // past the list or making it grow, which the size check below confirms.
        ViewDirection::applyResult(result, owner, anchors, {0, 1, 2, 7, -1});
        expectNear(lookOf(anchors[1]), backwards ? DCoordinate3d{0, -1, 0} : DCoordinate3d{0, 0, 1},
                   1e-9);
        // The end anchor must keep all its numbers, so whole vectors are compared and not just the
        // looks.
        EXPECT_EQ(anchors[backwards ? 0 : 2], before[backwards ? 0 : 2]) << "no neighbour";
        expectNear(lookOf(anchors[backwards ? 2 : 0]),
                   backwards ? DCoordinate3d{0, 0, -1} : DCoordinate3d{0, 1, 0}, 1e-9);
        EXPECT_EQ(anchors.size(), 3u);
    }
}

TEST_F(DlgEditPathViewDirectionTest, TargetsAndDirectionsTurnAroundWithBackwards) {
    struct Case {
        int mode;
        bool backwards;
        DCoordinate3d look;
    };
    // Seen from the origin, the target lies along +y, the position (7, 0, 0) along +x and the
    // direction (0, 0, -2) points along -z. Each mode thus has an axis of its own, and a mode that
    // took another mode's value would fail. Backwards flips the sign.
    const Case cases[] = {{ViewDirection::towardsObject, false, {0, 1, 0}},
                          {ViewDirection::towardsObject, true, {0, -1, 0}},
                          {ViewDirection::towardsPosition, false, {1, 0, 0}},
                          {ViewDirection::towardsPosition, true, {-1, 0, 0}},
                          {ViewDirection::inDirection, false, {0, 0, -1}},
                          {ViewDirection::inDirection, true, {0, 0, 1}}};
    for (const Case& c : cases) {
        Anchors anchors = {anchorAt(0, 0, 0)};
        // The result carries values for all three modes at once; the mode decides which of them
        // counts.
        ViewDirection::Result result{c.mode, c.backwards, target, {7, 0, 0}, {0, 0, -2}};
        ViewDirection::applyResult(result, owner, anchors, {0});
        expectNear(lookOf(anchors[0]), c.look, 1e-9);
    }
}

TEST_F(DlgEditPathViewDirectionTest, OnlyTheGroupOfTheChosenModeShows) {
    Anchors anchors = {anchorAt(0, 0, 0)};
    // The steps cancel the dialog themselves, so run() presses no button and its return value is
    // of no interest here.
    run(anchors, {0}, [](ViewDirection& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Define View Direction");
        QComboBox* modes = dialog.modeList();
        ASSERT_EQ(modes->count(), 4);
        EXPECT_EQ(modes->itemText(1).toStdString(), "Look towards an object");
        const int groups[] = {ViewDirection::objectGroupId, ViewDirection::positionGroupId,
                              ViewDirection::directionGroupId};
        // Mode 0, along the path, needs no input and shows no group. Modes 1, 2 and 3 show the
        // group at index 0, 1 and 2 of the array, which is what group + 1 == mode tests.
        for (int mode = 0; mode < 4; ++mode) {
            modes->setCurrentIndex(mode);
            for (int group = 0; group < 3; ++group)
                EXPECT_EQ(dialog.control(groups[group])->isVisible(), group + 1 == mode)
                    << mode << " " << group;
            // The edits have to hide together with their group, so one edit of the position and
            // one of the direction stand for the rest.
            EXPECT_EQ(dialog.positionEdit(0)->isVisible(), mode == 2);
            EXPECT_EQ(dialog.directionEdit(2)->isVisible(), mode == 3);
        }
        // The direction starts with 1 in x.
        EXPECT_EQ(dialog.directionEdit(0)->text().toStdString(), "1");
        dialog.OnCancel();
    });
}

TEST_F(DlgEditPathViewDirectionTest, OKTurnsTheSelectedAnchorsAndCancelNone) {
    Anchors anchors = {anchorAt(0, 0, 0), anchorAt(0, 0, 0)};
    const Anchors before = anchors;
    // A mode is chosen before cancelling, so the anchors stay equal because of Cancel and not
    // because nothing was touched.
    EXPECT_FALSE(run(anchors, {0, 1}, [](ViewDirection& dialog) {
        dialog.modeList()->setCurrentIndex(ViewDirection::inDirection);
        dialog.OnCancel();
    }));
    EXPECT_EQ(anchors, before);

    // Index 1 alone is selected. From the origin towards (0, -3, 0) the look would be (0, -1, 0),
    // and backwards turns it into (0, 1, 0). Anchor 0 stands at the same place but is not
    // selected, so it must stay as it was.
    EXPECT_TRUE(run(anchors, {1}, [](ViewDirection& dialog) {
        dialog.modeList()->setCurrentIndex(ViewDirection::towardsPosition);
        dialog.positionEdit(1)->setText("-3");
        dialog.backwardsBox()->setChecked(true);
    }));
    EXPECT_EQ(anchors[0], before[0]);
    expectNear(lookOf(anchors[1]), {0, 1, 0}, 1e-9);
}

TEST_F(DlgEditPathViewDirectionTest, AnObjectPathIsResolvedFromThePathsObject) {
    Anchors anchors = {anchorAt(0, 0, 0)};
    bool stayed = false;
    const QString goal = QString::fromUtf8(target->getPath());
    EXPECT_TRUE(run(anchors, {0}, [&stayed, &goal](ViewDirection& dialog) {
        dialog.modeList()->setCurrentIndex(ViewDirection::towardsObject);
        // With the suffix added, the path leads to no object. The first OK is clicked inside the
        // steps and has to be refused; the right path is then entered and run() clicks OK a second
        // time, which gives the true result.
        dialog.objectField().setText(goal + QStringLiteral("_Nowhere"));
        QTest::mouseClick(dialog.control(DlgBase::okButtonId), Qt::LeftButton);
        // The click is handled before mouseClick returns, so the visibility read here already
        // shows whether OK closed the dialog.
        stayed = dialog.isVisible();
        dialog.objectField().setText(goal);
    }));
    EXPECT_TRUE(stayed) << "a path that names nothing keeps the dialog open";
    EXPECT_NE(console.output.find("Invalid object for the selected operation."), std::string::npos);
    expectNear(lookOf(anchors[0]), {0, 1, 0}, 1e-9);
}

} // namespace
