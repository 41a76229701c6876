// Editing and reversing a length-oriented object's poly-curve from a 3D view window.
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/ObjectSetting.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/shell/ViewSegmentCommands.h"
#include "KorvantCore/graphics/PolyCurveSegmentRows.h"
#include "KorvantCore/graphics/PolycurveData.h"
#include "KorvantCore/graphics/ui/CPolyCurveSegments.h"
#include "KorvantUI/grid/CGridCtrl.h"
#include "tests/Korvant3D/scene/StatedCoreObject.h"
#include "tests/Korvant3D/shell/ViewWindowFixture.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

// Each case places the same offset, and placed holds the expected result.
struct OffsetCase {
    const char* what;
    DCoordinate3d scale;
    // 0 leaves the offset alone, 1 negates its x and 2 its y, so (3, -2, 0) becomes (-3, -2, 0) or
    // (3, 2, 0).
    int mirror;
    double angle;
    // The axis decides the sense of the turn: a quarter turn about +z takes (3, -2) to (2, 3), the
    // same angle about -z takes it to (-2, -3). At angle 0 it has no effect.
    DCoordinate3d axis;
    DCoordinate3d placed;
};

// The offset (3, -2, 0) placed by the object's scale, mirroring and rotation.
const OffsetCase offsetCases[] = {
    {"as it is", {1, 1, 1}, 0, 0, {0, 0, -1}, {3, -2, 0}},
    {"scaled", {2, 0.5, 1}, 0, 0, {0, 0, -1}, {6, -1, 0}},
    {"mirrored in x", {1, 1, 1}, 1, 0, {0, 0, -1}, {-3, -2, 0}},
    {"mirrored in y", {1, 1, 1}, 2, 0, {0, 0, -1}, {3, 2, 0}},
    {"a quarter turn about the upward axis", {1, 1, 1}, 0, pi / 2, {0, 0, 1}, {2, 3, 0}},
    {"a quarter turn about the downward axis", {1, 1, 1}, 0, pi / 2, {0, 0, -1}, {-2, -3, 0}},
};

TEST(PlacedOffset, FollowsTheObjectsScaleMirroringAndRotation) {
    for (const OffsetCase& entry : offsetCases) {
        SCOPED_TRACE(entry.what);
        const DCoordinate3d placed = ViewSegmentCommands::placedOffset(
            {3, -2, 0}, entry.scale, entry.mirror, entry.angle, entry.axis);
        // Compared within a tolerance because the cosine of pi / 2 is not exactly zero in a
        // double, so the turned cases carry rounding.
        EXPECT_NEAR(placed.x, entry.placed.x, 1e-9);
        EXPECT_NEAR(placed.y, entry.placed.y, 1e-9);
        EXPECT_NEAR(placed.z, entry.placed.z, 1e-9);
    }
}

// A conveyor in the frame whose curve runs a straight metre and a quarter circle of radius 2 to
// the right: it ends at (3, -2).
class ViewSegmentCommandsTest : public ViewWindowTest {
protected:
    // The base class has to run first, since it creates the frame that the conveyor is put into.
    void SetUp() override {
        ViewWindowTest::SetUp();
        conveyor = ExtrusionObject::createExtrusionClassFromScratch(frame);
        // A default segment opens the list, so the straight is segments()[1] and the arc
        // segments()[2]. The straight reaches (1, 0); the arc of radius 2 adds (2, -2), its minus
        // sign making it turn right.
        conveyor->setSegments(PolycurveData({PolycurveSegment{}, PolycurveSegment{0, 0, 1, 0},
                                             PolycurveSegment{0, pi / 2, -2, 0}}));
        conveyor->linkCoreObject(&core, false);
        // A position away from the origin lets the tests tell the object's place from offsets
        // along its curve.
        position().set({10, 20, 0});
    }
    // The views go before the conveyor loses its core object, and the unlinking comes before the
    // base class drops the model that holds the conveyor.
    void TearDown() override {
        windows.clear();
        conveyor->unlinkCoreObject();
        ViewWindowTest::TearDown();
    }

    // Builds a new setting on the conveyor's position attribute at each call, used both to read
    // the position and to set it.
    ObjectSetting<Attribute_Coordinate> position() const {
        return {conveyor, GraphObject::positionAttribute};
    }

    // A member, so it outlives the link that SetUp makes and TearDown ends.
    StatedCoreObject core{0};
    ExtrusionObject* conveyor = nullptr;
};

TEST_F(ViewSegmentCommandsTest, ReverseNeedsOneSelectedLengthOrientedObject) {
    CSrcView& window = openWindow(frame);
    EXPECT_FALSE(window.commandState(ViewSegmentCommands::reverse).enabled);
    window.view()->selectObject(station);
    EXPECT_FALSE(window.commandState(ViewSegmentCommands::reverse).enabled) << "a station";
    // The station must leave the selection first, so that the conveyor is the one object selected.
    window.view()->clearSelection();
    window.view()->selectObject(conveyor);
    EXPECT_TRUE(window.commandState(ViewSegmentCommands::reverse).enabled);
}

TEST_F(ViewSegmentCommandsTest, TheReversedCurveStartsWhereTheOldOneEnded) {
    CSrcView& window = openWindow(frame);
    window.view()->selectObject(conveyor);
    // The rotation makes the test notice a reversal that adds the curve's end to the position
    // without turning it: that would give (13, 18).
    ObjectSetting<Attribute_Rotation>(conveyor, GraphObject::rotationAttribute)
        .set(AxisRotation{{0, 0, 1}, pi / 2});
    ASSERT_TRUE(window.onCommand(ViewSegmentCommands::reverse, false));
    const DCoordinate3d& at = position().value();
    // The old end (3, -2), turned a quarter about z, is (2, 3); added to (10, 20) it gives (12,
    // 23).
    EXPECT_NEAR(at.x, 12, 1e-9);
    EXPECT_NEAR(at.y, 23, 1e-9);
    // The end point is in the object's own unturned coordinates: old start minus old end, (0, 0) -
    // (3, -2) = (-3, 2).
    const DCoordinate3d end = conveyor->segments().endPoint();
    EXPECT_NEAR(end.x, -3, 1e-9) << "the new curve ends at the old start";
    EXPECT_NEAR(end.y, 2, 1e-9);

    // The second reversal places the offset (-3, 2) as (-2, -3), which takes (12, 23) back to (10,
    // 20).
    ASSERT_TRUE(window.onCommand(ViewSegmentCommands::reverse, false));
    EXPECT_NEAR(position().value().x, 10, 1e-9) << "twice puts it back";
    EXPECT_NEAR(position().value().y, 20, 1e-9);
}

TEST_F(ViewSegmentCommandsTest, AClosedCurveKeepsItsPosition) {
    // Four quarter circles of radius 1 end where they start.
    conveyor->setSegments(PolycurveData(
        {PolycurveSegment{}, PolycurveSegment{0, pi / 2, -1, 0}, PolycurveSegment{0, pi / 2, -1, 0},
         PolycurveSegment{0, pi / 2, -1, 0}, PolycurveSegment{0, pi / 2, -1, 0}}));
    // Called directly, without a window or a selection. The end offset is zero here, so there is
    // nothing to move the object by.
    ViewSegmentCommands::reverseSegments(*conveyor);
    EXPECT_EQ(position().value(), (DCoordinate3d{10, 20, 0}));
}

TEST_F(ViewSegmentCommandsTest, EditOpensTheTableOfTheSelectedObjectWhoseOkGivesItsSegments) {
    CSrcView& window = openWindow(frame);
    EXPECT_FALSE(window.commandState(ViewSegmentCommands::edit).enabled);
    window.view()->selectObject(conveyor);
    EXPECT_TRUE(window.commandState(ViewSegmentCommands::edit).enabled);

    // Called directly rather than through onCommand, because the test needs the table it returns.
    CPolyCurveSegments* table = ViewSegmentCommands::editSegments(window, *conveyor);
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    CGridCtrl& grid = table->grid();
    // Three segments and one row above them: row 2 belongs to segments()[1] and row 3 to
    // segments()[2].
    ASSERT_EQ(grid.GetRowCount(), 4);
    // The curve ends at (3, -2) from the object's position (10, 20).
    const int x = table->firstCoordinateColumn();
    EXPECT_EQ(QString::fromStdWString(grid.GetItemText(3, x)).toStdString(), "13.000");
    EXPECT_EQ(QString::fromStdWString(grid.GetItemText(3, x + 1)).toStdString(), "18.000");

    // Lengthens the straight from 1 to 4. The arc in the row below has to come back unchanged.
    grid.OnEndEditCell(2, PolyCurveSegmentRows::lengthColumn, L"4");
    table->accept();
    // Runs the deletions that deleteLater posted, since no event loop is running here to do it.
    // The table must not be used after this.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(conveyor->segments().count(), 3);
    EXPECT_EQ(conveyor->segments()[1], (PolycurveSegment{0, 0, 4, 0}));
    EXPECT_EQ(conveyor->segments()[2], (PolycurveSegment{0, pi / 2, -2, 0}));
}

TEST_F(ViewSegmentCommandsTest, TheTableOfADeletedObjectHandsNothingBack) {
    CSrcView& window = openWindow(frame);
    auto* other = ExtrusionObject::createExtrusionClassFromScratch(frame);
    // A local object, so the link to it has to be undone before the test returns.
    StatedCoreObject otherCore{0};
    other->linkCoreObject(&otherCore, false);
    CPolyCurveSegments* table = ViewSegmentCommands::editSegments(window, *other);
    ASSERT_NE(table, nullptr);
    other->unlinkCoreObject();
    // The table stays open while its object goes, so the edit and the accept below must cope
    // without it.
    other->deleteObject();
    table->grid().OnEndEditCell(2, PolyCurveSegmentRows::lengthColumn, L"4");
    table->accept();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The length 4 typed into the orphaned table must not land on the other conveyor, whose
    // straight still measures 1.
    EXPECT_EQ(conveyor->segments()[1], (PolycurveSegment{0, 0, 1, 0})) << "nothing else changed";
}

} // namespace
