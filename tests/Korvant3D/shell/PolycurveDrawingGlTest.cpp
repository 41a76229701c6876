// Drawing a polycurve animation in a 3D view window: left clicks append segment ends where the
// view puts the pointer on the grid plane, Backspace takes the last back, a right click ends the
// drawing with its points, and Escape takes the drawing away with everything it added; an
// extrusion's profile drawn the same way, its editing path going when the drawing ends.
#include "Korvant3D/animation/PathTool.h"
#include "Korvant3D/animation/PolycurveEditingState.h"
#include "Korvant3D/animation/PolycurveEditor.h"
#include "Korvant3D/animation/VisualAnimationPolycurve.h"
#include "Korvant3D/animation/VisualAttributesList.h"
#include "Korvant3D/animation/VisualExtrusionPolycurve.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/model/NamedPointList.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/scene/AxisRotation.h"
#include "Korvant3D/scene/InteractionExtend.h"
#include "KorvantCore/blocks/NwCorner.h"
#include "KorvantCore/graphics/PolyCurveDefaultsSettings.h"
#include "KorvantCore/graphics/PolycurveData.h"
#include "KorvantCore/startup/CoreRegistration.h"
#include "tests/Korvant3D/shell/ViewWindowFixture.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

// Each test starts with an empty animation "Drawn" on the station and an editing path for it,
// which is the registry's current path. A test about an extrusion's profile makes a second path,
// and that one becomes current.
class PolycurveDrawingTest : public ViewWindowTest {
protected:
    void SetUp() override {
        ViewWindowTest::SetUp();
        // The defaults and the editing state are shared by the whole process, so a
        // restrictionCount or an arc state set by one test would otherwise reach the next.
        PolyCurveDefaultsSettings::current() = PolyCurveDefaultsSettings{};
        PolycurveEditingState::current() = PolycurveEditingState{};
        list = station->getAnimationsAttribute(0);
        list->makeOwn(false);
        list->addAnimation("Drawn", {});
        registry = VisualAttributesList::current();
        // The cast gives null if the registry makes another kind of path; the first drawing test
        // asserts that it did not.
        path = dynamic_cast<VisualAnimationPolycurve*>(registry->createAnimationPath(
            VisualAttributesList::muAnimations, VisualAttributesList::polycurve, "Drawn",
            PathTool::createPathTool(station, nullptr, "Anchor"), VisualAttributesList::muColour,
            list, false));
    }
    void TearDown() override {
        // The registry outlives the test, so its paths are cleared while the objects of the window
        // fixture they edit still exist.
        registry->clear();
        PolyCurveDefaultsSettings::current() = PolyCurveDefaultsSettings{};
        ViewWindowTest::TearDown();
    }

    // Where a click at the window's pixel lands: the grid-plane point the view snaps.
    DCoordinate3d landing(const OptView& view, QPoint pixel) const {
        DCoordinate3d point;
        // Qt counts pixel rows from the top and the view counts them from the bottom: a click at
        // row 12 is asked for as side - 12.
        EXPECT_TRUE(view.getGridPlanePoint(pixel.x(), side - pixel.y(), point));
        // The drawing stores snapped points, so the raw grid-plane point would not match them.
        view.snapPoint(point, {});
        return point;
    }
    // The segment ends of the animation as stored.
    std::vector<DCoordinate3d> storedEnds() const {
        // The start counts as an end, so n clicks give n + 1 entries and entry i belongs to click
        // i. An animation that is gone gives an empty list, the same as no points at all.
        std::vector<DCoordinate3d> ends;
        const NamedPointList* animation = list->getAnimation("Drawn");
        if (!animation)
            return ends;
        std::vector<PolycurveSegment> segments;
        std::vector<double> durations;
        // The animation stores anchors, not segments; they are turned back into segments so that
        // the editor can work out where each one ends.
        segmentsFromAnchors(animation->points, segments, durations);
        const PolycurveEditor editor(&segments, nullptr, 0);
        for (int i = 0; i < editor.pointCount(); ++i)
            ends.push_back(editor.pointAt(i));
        return ends;
    }
    // A new extrusion in the frame whose profile is its start alone.
    ExtrusionObject* newExtrusion() const {
        // A default segment stands for the start, so this profile has one end and nothing drawn. A
        // drawing that is given up deletes the extrusion and leaves the returned pointer dangling;
        // tests that expect this hold a GenObjLink instead.
        ExtrusionObject* extrusion = ExtrusionObject::createExtrusionObject(nullptr, nullptr, 4);
        extrusion->setName("Belt");
        frame->addIndexedChild(extrusion, true);
        extrusion->setSegments(PolycurveData({PolycurveSegment{}}));
        return extrusion;
    }
    static std::vector<DCoordinate3d> profileEnds(const ExtrusionObject& extrusion) {
        // The editor takes a pointer to a vector it may change, so it gets a copy and the
        // extrusion's own profile stays untouched.
        std::vector<PolycurveSegment> segments = extrusion.segments().segments();
        // The ends are raised to the extrusion's base height, while an animation's ends above are
        // computed from height 0.
        const PolycurveEditor editor(&segments, nullptr, extrusion.baseHeight());
        std::vector<DCoordinate3d> ends;
        for (int i = 0; i < editor.pointCount(); ++i)
            ends.push_back(editor.pointAt(i));
        return ends;
    }
    // Looks only at direct children, of the station unless another object is given. Null means
    // that no drawing is running there.
    GraphObject* pointerObject(GraphObject* under = nullptr) const {
        for (GraphObject* child = (under ? under : station)->firstChild(); child;
             child = child->nextSibling())
            if (std::strcmp(child->getName(), "PolycurveTool") == 0)
                return child;
        return nullptr;
    }

    AttrIndexedAnimations* list = nullptr;
    VisualAttributesList* registry = nullptr;
    VisualAnimationPolycurve* path = nullptr;
};

// The ends are recomputed from segments and the expected points come from pixels, so each
// coordinate may differ by up to 0.001.
void expectAt(const DCoordinate3d& actual, const DCoordinate3d& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.z, expected.z, 1e-3);
}

TEST_F(PolycurveDrawingTest, ClicksAppendTheEndsAndARightClickKeepsThem) {
    // The window has to be open before the tool starts, because without a view startPolycurveTool
    // returns false.
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    ASSERT_NE(path, nullptr);
    ASSERT_TRUE(registry->startPolycurveTool(station, 0));
    EXPECT_TRUE(view.inPathCreation());
    // The view hands its input to the interaction on top of its stack, so this is what makes the
    // following clicks draw.
    EXPECT_TRUE(view.interactions().top().isMemberOf(InteractionExtend::myClass));
    ASSERT_NE(pointerObject(), nullptr);

    const QPoint first(48, 32), second(48, 12), third(20, 12);
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, first);
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, second);
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, third);
    std::vector<DCoordinate3d> ends = storedEnds();
    ASSERT_EQ(ends.size(), 4u) << "the start and three clicks";
    expectAt(ends[1], landing(view, first));
    expectAt(ends[2], landing(view, second));
    expectAt(ends[3], landing(view, third));
    // One handle for each end, the start included: 1 + 3 clicks = 4.
    EXPECT_EQ(path->handleCount(), 4);

    // Backspace takes the last end back, its handle with it.
    QTest::keyClick(&window, Qt::Key_Backspace);
    ends = storedEnds();
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_EQ(path->handleCount(), 3);
    EXPECT_TRUE(view.inPathCreation());

    // A right click ends the drawing; the polycurve stays as drawn, the pointer object goes.
    QTest::mouseClick(&window, Qt::RightButton, Qt::NoModifier, third);
    EXPECT_FALSE(view.inPathCreation());
    EXPECT_EQ(pointerObject(), nullptr);
    ASSERT_EQ(storedEnds().size(), 3u);
    // The right click came at the third pixel, yet the last end is still the second click's:
    // ending the drawing adds no point of its own.
    expectAt(storedEnds()[2], landing(view, second));
    // Clicks after the drawing add nothing.
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, third);
    EXPECT_EQ(storedEnds().size(), 3u);
}

TEST_F(PolycurveDrawingTest, EscapeTakesTheDrawingAwayWithWhatItAdded) {
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    ASSERT_TRUE(registry->startPolycurveTool(station, 0));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(48, 32));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(48, 12));
    // Two ends were really added before Escape, so the checks below show a removal and not a
    // drawing that never began.
    ASSERT_EQ(storedEnds().size(), 3u);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(view.inPathCreation());
    EXPECT_EQ(pointerObject(), nullptr);
    EXPECT_EQ(list->getAnimation("Drawn"), nullptr) << "a polycurve of its start alone goes";
    // The path made in SetUp has left the registry as well, so the fixture's path pointer must not
    // be used after this.
    EXPECT_EQ(registry->count(), 0);
}

TEST_F(PolycurveDrawingTest, DeletingTheOnlyAddedPointAbortsTheDrawing) {
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    ASSERT_TRUE(registry->startPolycurveTool(station, 0));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(48, 32));
    ASSERT_EQ(storedEnds().size(), 2u);
    // Two ends less one leaves the start alone, and that gives the drawing up as Escape does. In
    // the first test the same step went from 4 ends to 3 and the drawing went on.
    registry->deleteLastPolycurvePoint();
    EXPECT_FALSE(view.inPathCreation());
    EXPECT_EQ(list->getAnimation("Drawn"), nullptr);
}

TEST_F(PolycurveDrawingTest, TheLastPointTheDefaultsAllowEndsTheDrawing) {
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    // The start counts towards the limit: 3 allows two clicks, and the second one ends the drawing
    // without a right click.
    PolyCurveDefaultsSettings::current().restrictionCount = 3;
    ASSERT_TRUE(registry->startPolycurveTool(station, 0));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(48, 32));
    EXPECT_TRUE(view.inPathCreation());
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(48, 12));
    EXPECT_FALSE(view.inPathCreation());
    EXPECT_EQ(storedEnds().size(), 3u);
}

TEST_F(PolycurveDrawingTest, TheToolNeedsAPolycurveAndAView) {
    // The two conditions are tried one at a time: here the path is current and only the view is
    // absent, further down the view is open and only the path is absent.
    EXPECT_FALSE(registry->startPolycurveTool(station, 0)) << "no view is open";
    openWindow(frame);
    registry->setCurrentPath(nullptr);
    EXPECT_FALSE(registry->startPolycurveTool(station, 0));
    EXPECT_EQ(pointerObject(), nullptr);
}

TEST_F(PolycurveDrawingTest, AProfileIsDrawnIntoItsExtrusionAndItsPathGoesWhenTheDrawingEnds) {
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    ExtrusionObject* extrusion = newExtrusion();
    VisualAttributes* profile = registry->createExtrusionPolycurve(*extrusion);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->kind(), VisualExtrusionPolycurve::profileKind);
    EXPECT_EQ(profile->name(), "ExtrusionPolycurve");
    EXPECT_EQ(profile->colour(), 0xFF0000u);
    EXPECT_EQ(profile->getHandleParent(), extrusion);
    // The profile's start already has a handle before anything is drawn.
    EXPECT_EQ(profile->handleCount(), 1);
    EXPECT_EQ(registry->currentPath(), profile);
    // Counts the animation's path from SetUp as well as the profile's, so one less at the end
    // means that only the profile's path went.
    const int paths = registry->count();

    ASSERT_TRUE(registry->startPolycurveTool(extrusion, 0));
    EXPECT_NE(pointerObject(extrusion), nullptr);
    const QPoint first(48, 32), second(48, 12);
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, first);
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, second);
    std::vector<DCoordinate3d> ends = profileEnds(*extrusion);
    ASSERT_EQ(ends.size(), 3u) << "the extrusion holds the drawn profile at once";
    // Only x and y are compared: the profile's ends lie at the extrusion's base height, not
    // necessarily at the height of the grid plane.
    EXPECT_NEAR(ends[1].x, landing(view, first).x, 1e-3);
    EXPECT_NEAR(ends[1].y, landing(view, first).y, 1e-3);
    EXPECT_NEAR(ends[2].x, landing(view, second).x, 1e-3);
    EXPECT_NEAR(ends[2].y, landing(view, second).y, 1e-3);
    EXPECT_EQ(profile->handleCount(), 3);

    QTest::keyClick(&window, Qt::Key_Backspace);
    EXPECT_EQ(profileEnds(*extrusion).size(), 2u);
    EXPECT_EQ(profile->handleCount(), 2);

    QTest::mouseClick(&window, Qt::RightButton, Qt::NoModifier, second);
    EXPECT_FALSE(view.inPathCreation());
    EXPECT_EQ(registry->count(), paths - 1) << "the profile's editing path goes";
    // The registry does not fall back to the animation's path, although that one is still
    // registered.
    EXPECT_EQ(registry->currentPath(), nullptr);
    EXPECT_EQ(pointerObject(extrusion), nullptr);
    EXPECT_EQ(profileEnds(*extrusion).size(), 2u) << "the profile stays as drawn";
}

TEST_F(PolycurveDrawingTest, AbortingANewProfileTakesItsExtrusionAway) {
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    // The link turns null when its object is deleted, so the test can ask for the extrusion after
    // the drawing may have taken it away.
    GenObjLink<ExtrusionObject> extrusion(newExtrusion());
    registry->createExtrusionPolycurve(*extrusion.object());
    ASSERT_TRUE(registry->startPolycurveTool(extrusion.object(), 0));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(48, 32));
    ASSERT_EQ(profileEnds(*extrusion.object()).size(), 2u);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(view.inPathCreation());
    EXPECT_EQ(extrusion.object(), nullptr);
}

TEST_F(PolycurveDrawingTest, AProfilesHandlesMoveItsEndsAndItsLastSegmentCanGo) {
    ExtrusionObject* extrusion = newExtrusion();
    extrusion->setSegments(PolycurveData({PolycurveSegment{}, PolycurveSegment{0, 0, 2, 0}}));
    VisualAttributes* profile = registry->createExtrusionPolycurve(*extrusion);
    // Handle i sits at end i: 0 is the start and 1 the end of the only segment.
    ASSERT_EQ(profile->handleCount(), 2);
    // The end moved sideways: the segment turns towards it.
    auto* position = dynamic_cast<Attribute_Coordinate*>(
        profile->handle(1)->attribute(GraphObject::positionAttribute));
    ASSERT_NE(position, nullptr);
    const double height = extrusion->baseHeight();
    // Setting the handle's position is enough to change the profile: the path writes the move
    // through to the extrusion's segments.
    position->set({2, 2, height});
    expectAt(profileEnds(*extrusion)[1], {2, 2, height});
    // Removing its only segment leaves the start: the next click draws the first segment.
    PolycurveEditingState::current().state = PolycurveEditingState::line;
    profile->removeDataPoint(1);
    EXPECT_EQ(profileEnds(*extrusion).size(), 1u);
    EXPECT_EQ(PolycurveEditingState::current().state, PolycurveEditingState::empty);
}

TEST_F(PolycurveDrawingTest, AProfilesHandlesPointWhereTheProfileLeavesThem) {
    ExtrusionObject* extrusion = newExtrusion();
    const double quarter = std::numbers::pi / 2;
    extrusion->setSegments(PolycurveData(
        {PolycurveSegment{}, PolycurveSegment{0, 0, 2, 0}, PolycurveSegment{quarter, 0, 3, 0}}));
    VisualAttributes* profile = registry->createExtrusionPolycurve(*extrusion);
    ASSERT_EQ(profile->handleCount(), 3);
    // Fetches the handle anew on each call, so it still works if a change of the profile replaces
    // the handles. The angle -99 matches no expected value and makes a handle without a rotation
    // fail the check.
    const auto turnOf = [&](int index) {
        const auto* rotation = dynamic_cast<const Attribute_Rotation*>(
            profile->handle(index)->attribute(GraphObject::rotationAttribute));
        return rotation ? rotation->value() : AxisRotation{{0, 0, 0}, -99};
    };
    // A handle takes the direction of the segment that leaves it: handle 0 that of the first
    // segment, 0, and handle 1 that of the second, a quarter turn. Nothing leaves handle 2, so it
    // keeps the direction of the segment that reaches it.
    const double expected[] = {0, quarter, quarter};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(turnOf(i).angle, expected[i], 1e-9) << i;
        EXPECT_EQ(turnOf(i).axis, AxisRotation::defaultAxis) << i;
    }
    // A profile turned elsewhere turns its handles with it.
    extrusion->setSegments(PolycurveData(
        {PolycurveSegment{}, PolycurveSegment{0, 0, 2, 0}, PolycurveSegment{-quarter, 0, 3, 0}}));
    EXPECT_NEAR(turnOf(1).angle, -quarter, 1e-9);
    EXPECT_NEAR(turnOf(2).angle, -quarter, 1e-9);
}

TEST_F(PolycurveDrawingTest, MovingAProfilesStartMovesItsExtrusion) {
    ExtrusionObject* extrusion = newExtrusion();
    const std::vector<PolycurveSegment> segments = {PolycurveSegment{},
                                                    PolycurveSegment{0, 0, 2, 0}};
    extrusion->setSegments(PolycurveData(segments));
    auto* placement =
        dynamic_cast<Attribute_Coordinate*>(extrusion->attribute(GraphObject::positionAttribute));
    ASSERT_NE(placement, nullptr);
    placement->set({5, 4, 0});
    VisualAttributes* profile = registry->createExtrusionPolycurve(*extrusion);
    auto* start = dynamic_cast<Attribute_Coordinate*>(
        profile->handle(0)->attribute(GraphObject::positionAttribute));
    ASSERT_NE(start, nullptr);
    const DCoordinate3d before = start->value();
    // The offset (1, -0.5) goes to the extrusion's placement, so (5, 4) becomes (6, 3.5).
    start->set({before.x + 1, before.y - 0.5, before.z});
    expectAt(placement->value(), {6, 3.5, 0});
    EXPECT_EQ(extrusion->segments().segments(), segments) << "the profile keeps its shape";
    // The handle is a child of the extrusion and has already moved with it. It must return to its
    // old local position, or the offset would show twice.
    expectAt(start->value(), before);
}

TEST_F(PolycurveDrawingTest, ACtrlClickAddsAnArcAndUpOrDownAVerticalOne) {
    CSrcView& window = openWindow(frame);
    PolyCurveDefaultsSettings& settings = PolyCurveDefaultsSettings::current();
    settings.unrestricted = true;
    settings.radius = 1;
    settings.centerAngle = std::numbers::pi / 2;
    settings.bowLength = std::numbers::pi / 2;
    // With radius and angles fixed, the click cannot change the arc's size, only the side it bends
    // to; this is why the angle is compared without its sign.
    settings.fixed = PolyCurveDefaultsSettings::fixedRadius |
                     PolyCurveDefaultsSettings::fixedCenterAngle |
                     PolyCurveDefaultsSettings::fixedArcTangentAngle;
    ASSERT_TRUE(registry->startPolycurveTool(station, 0));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(48, 32));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::ControlModifier, QPoint(20, 20));
    // The start, the line from the plain click and the arc from the Ctrl click.
    ASSERT_EQ(path->segments().size(), 3u);
    EXPECT_TRUE(path->segments()[2].isHorizontalArc());
    EXPECT_DOUBLE_EQ(std::fabs(path->segments()[2].arcAngle), std::numbers::pi / 2);
    // Ctrl holds for its one click; the next segment would be a line again.
    EXPECT_EQ(PolycurveEditingState::current().state, PolycurveEditingState::line);

    // A reference to the shared state, so every check below sees what the key before it did.
    PolycurveEditingState& editing = PolycurveEditingState::current();
    QTest::keyClick(&window, Qt::Key_Down);
    EXPECT_EQ(editing.state, PolycurveEditingState::verticalArc);
    EXPECT_EQ(editing.arcSide, -1);
    QTest::keyClick(&window, Qt::Key_Down);
    EXPECT_EQ(editing.state, PolycurveEditingState::verticalArc) << "the same key changes nothing";
    QTest::keyClick(&window, Qt::Key_Up);
    EXPECT_EQ(editing.state, PolycurveEditingState::line) << "the other key takes it back";
    // The first Up only cancelled the Down, so bending upwards takes a second one.
    QTest::keyClick(&window, Qt::Key_Up);
    EXPECT_EQ(editing.arcSide, 1);
    // Read before the click, because afterwards the last end is the arc's own.
    const double before = storedEnds().back().z;
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(20, 48));
    ASSERT_EQ(path->segments().size(), 4u);
    EXPECT_TRUE(path->segments()[3].isVerticalArc());
    EXPECT_GT(storedEnds().back().z, before) << "Up bends the curve upwards";
    QTest::mouseClick(&window, Qt::RightButton, Qt::NoModifier, QPoint(20, 48));
    EXPECT_FALSE(window.view()->inPathCreation());
}

TEST_F(PolycurveDrawingTest, AProfileThatNeverLeftItsStartGoesWithItsExtrusion) {
    CSrcView& window = openWindow(frame);
    GenObjLink<ExtrusionObject> extrusion(newExtrusion());
    registry->createExtrusionPolycurve(*extrusion.object());
    ASSERT_TRUE(registry->startPolycurveTool(extrusion.object(), 0));
    // No left click came before, so the profile has only its start. The right click then acts like
    // Escape, whereas in the earlier profile test it kept two ends.
    QTest::mouseClick(&window, Qt::RightButton, Qt::NoModifier, QPoint(48, 32));
    EXPECT_FALSE(window.view()->inPathCreation());
    EXPECT_EQ(extrusion.object(), nullptr);
}

TEST_F(PolycurveDrawingTest, ARightClickTakesBackAProfileShortOfThePointsItsClassNeeds) {
    CSrcView& window = openWindow(frame);
    // Here the count is a minimum as well as a limit: one click gives 2 ends, short of 3, and the
    // right click discards them.
    PolyCurveDefaultsSettings::current().restrictionCount = 3;
    GenObjLink<ExtrusionObject> extrusion(newExtrusion());
    registry->createExtrusionPolycurve(*extrusion.object());
    ASSERT_TRUE(registry->startPolycurveTool(extrusion.object(), 0));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(48, 32));
    ASSERT_EQ(profileEnds(*extrusion.object()).size(), 2u);
    QTest::mouseClick(&window, Qt::RightButton, Qt::NoModifier, QPoint(48, 32));
    EXPECT_FALSE(window.view()->inPathCreation());
    EXPECT_EQ(extrusion.object(), nullptr);

    // With the points the class needs, the right click keeps them.
    GenObjLink<ExtrusionObject> kept(newExtrusion());
    registry->createExtrusionPolycurve(*kept.object());
    ASSERT_TRUE(registry->startPolycurveTool(kept.object(), 0));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(48, 32));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(48, 12));
    // Checked before the profile is read, since a discarded extrusion would leave the link null.
    ASSERT_NE(kept.object(), nullptr);
    EXPECT_FALSE(window.view()->inPathCreation()) << "the last point the class allows ends it";
    EXPECT_EQ(profileEnds(*kept.object()).size(), 3u);
}

TEST_F(PolycurveDrawingTest, EveryNewSegmentOfACornerTurnsByExactlyARightAngle) {
    // The registration lasts for the whole process and another test may have done it already.
    if (!CoreRegistration::started())
        CoreRegistration::start();
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    ExtrusionObject* extrusion = newExtrusion();
    NwCorner corner(nullptr, NwObj::modeNewClass);
    // The linked corner is what makes the drawing bend by right angles; an extrusion without it
    // follows the clicks freely.
    extrusion->linkCoreObject(&corner, false);
    ASSERT_NE(registry->createExtrusionPolycurve(*extrusion), nullptr);
    ASSERT_TRUE(registry->startPolycurveTool(extrusion, 0));
    const QPoint first(48, 32), second(30, 12);
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, first);
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, second);
    QTest::mouseClick(&window, Qt::RightButton, Qt::NoModifier, second);
    EXPECT_FALSE(view.inPathCreation());
    const std::vector<DCoordinate3d> ends = profileEnds(*extrusion);
    // Unlinked before the next ASSERT, which can leave the test early: the corner is a local
    // variable and the extrusion in the frame outlives it.
    extrusion->unlinkCoreObject();
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_NEAR(ends[1].x, landing(view, first).x, 1e-3) << "the first segment is free";
    EXPECT_NEAR(ends[1].y, landing(view, first).y, 1e-3);
    const double before = std::atan2(ends[1].y - ends[0].y, ends[1].x - ends[0].x);
    const double after = std::atan2(ends[2].y - ends[1].y, ends[2].x - ends[1].x);
    // Brings the difference into the range from -pi to pi. Directions of 170 and -100 degrees
    // differ by -270, which becomes 90, so a right angle is recognised across the jump of atan2.
    const double turn = std::remainder(after - before, 2 * std::numbers::pi);
    // The sign is dropped because the corner may turn to either side, depending on where the click
    // lies.
    EXPECT_NEAR(std::fabs(turn), std::numbers::pi / 2, 1e-6);
    const DCoordinate3d clicked = landing(view, second);
    // The second end is not at the click, since its direction was forced to the right angle. What
    // remains of the click is its distance from the first drawn end.
    EXPECT_NEAR(std::hypot(ends[2].x - ends[1].x, ends[2].y - ends[1].y),
                std::hypot(clicked.x - ends[1].x, clicked.y - ends[1].y), 1e-3)
        << "the segment keeps the length to the click";
}

} // namespace
