#include "KorvantCore/graphics/CurveDrawing.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/NwCorner.h"
#include "KorvantCore/frames/FrameWindows.h"
#include "KorvantCore/frames/MouseGrab.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/CurveMath.h"
#include "KorvantCore/graphics/GraphicDialogs.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/graphics/PolyCurveDefaultsSettings.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/startup/NwToolbar.h"
#include "KorvantCore/startup/PointerEventRouter.h"
#include "KorvantCore/startup/ToolboxChoice.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/WindowMessage.h"
#include "tests/KorvantCore/frames/FrameFixture.h"
#include "tests/KorvantCore/frames/RecordingWindows.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using CurveMath::pi;
using Settings = PolyCurveDefaultsSettings;

class SketchedNode : public NwPolyNode {
public:
    SketchedNode(SketchedNode* templateObject, int mode) : NwPolyNode(templateObject, mode) {}
    NwObj* cloneObject(int mode) override { return new SketchedNode(this, mode); }
};

// A frame with its window and a class of curve objects in the root folder, drawn into with the
// window's input.
class CurveDrawingTest : public FrameTest {
protected:
    static void SetUpTestSuite() {
        // With the test\'s own classes, which the program\'s other tests derive from.
        startObjectModel();
    }
    void SetUp() override {
        FrameTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
        FrameWindows::install(&windows);
        Settings::current() = Settings();
        plant = frame(root, "Plant");
        ASSERT_TRUE(plant->openDialog(false));
        view = windows.views.back().get();
        lineClass = adoptClass(new SketchedNode(nullptr, NwObj::modeNewClass), "Line");
    }
    void TearDown() override {
        MouseGrab::cancelCurrent();
        Settings::current() = Settings();
        FrameWindows::install(nullptr);
        FrameTest::TearDown();
    }
    NwPolyNode* adoptClass(NwPolyNode* made, const char* name) {
        made->setName(name, 4);
        made->setCurveActive(true);
        EXPECT_TRUE(root->adopt(made, false));
        return made;
    }
    void input(std::int32_t kind, std::uint32_t message, std::uint64_t wParam, std::int32_t x,
               std::int32_t y, NwObj* objectClass = nullptr) {
        ObjCommand record;
        record.kind = kind;
        record.window = view;
        record.message = message;
        record.wParam = wParam;
        record.x = x;
        record.y = y;
        record.created = objectClass;
        PointerEventRouter::route(record, *plant);
    }
    void click(std::int32_t x, std::int32_t y, std::uint32_t flags = 0,
               NwObj* objectClass = nullptr) {
        input(ObjCommand::input, WindowMessage::leftButtonDown,
              flags | WindowMessage::leftButtonFlag, x, y);
        input(ObjCommand::input, WindowMessage::leftButtonUp, flags, x, y, objectClass);
    }
    void moveTo(std::int32_t x, std::int32_t y, std::uint32_t flags = 0) {
        input(ObjCommand::otherInput, WindowMessage::mouseMove, flags, x, y);
    }
    // A point of the curve: moved to and clicked, as a user fixes it.
    void pointAt(std::int32_t x, std::int32_t y, std::uint32_t flags = 0) {
        moveTo(x, y, flags);
        click(x, y, flags);
    }
    void rightClick(std::int32_t x, std::int32_t y) {
        input(ObjCommand::input, WindowMessage::rightButtonDown, WindowMessage::rightButtonFlag, x,
              y);
    }
    void key(std::uint32_t code) { input(ObjCommand::input, WindowMessage::keyDown, code, 0, 0); }
    // The object made by the first click into the frame, which begins its drawing.
    NwPolyNode* beginAt(std::int32_t x, std::int32_t y, NwObj* objectClass = nullptr) {
        click(x, y, 0, objectClass ? objectClass : lineClass);
        auto* made = dynamic_cast<NwPolyNode*>(plant->childAt(plant->childCount() - 1));
        EXPECT_NE(made, nullptr);
        EXPECT_NE(CurveDrawing::current(), nullptr);
        return made;
    }
    struct Point {
        double x;
        double y;
    };
    static std::vector<Point> pointsOf(const NwPolyNode& node) {
        std::vector<Point> points;
        for (const PolyCurvePoint& point : node.curve()->points())
            points.push_back({point.coord.x, point.coord.y});
        return points;
    }
    static void expectPoints(const NwPolyNode& node, const std::vector<Point>& expected) {
        const std::vector<Point> points = pointsOf(node);
        ASSERT_EQ(points.size(), expected.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].x, expected[i].x, 1e-6) << "point " << i;
            EXPECT_NEAR(points[i].y, expected[i].y, 1e-6) << "point " << i;
        }
    }
    // An object of the curve class placed in the frame with the class's shape.
    NwPolyNode* placedLine(std::int32_t x, std::int32_t y) {
        auto* made = static_cast<NwPolyNode*>(NwObj::cloneAndRepair(lineClass, NwObj::modeDerive));
        EXPECT_TRUE(plant->insertChild(made, false));
        made->setPosition(x, y, false, true);
        return made;
    }
    // A point at which the object's icon is hit: not on a transparent pixel.
    static NwObj::Pair inside(NwObj& object) {
        const NwObj::Rect icon = object.getIconRect(true).value();
        for (std::int32_t y = icon.top; y <= icon.bottom; ++y)
            for (std::int32_t x = icon.left; x <= icon.right; ++x)
                if (object.hitTest(x, y))
                    return {x, y};
        ADD_FAILURE() << "the icon is not hit anywhere";
        return {icon.left, icon.top};
    }
    DeviceContext::Color paintedAt(std::int32_t x, std::int32_t y) {
        view->repaintNow(0, 0, 400, 300);
        return view->pixels.pixel(x, y);
    }

    RecordingWindows windows;
    Network* plant = nullptr;
    RecordingView* view = nullptr;
    NwPolyNode* lineClass = nullptr;
};

TEST_F(CurveDrawingTest, ClicksAppendStraightSegmentsUntilTheRightButtonEndsTheCurve) {
    NwPolyNode* line = beginAt(100, 100);
    EXPECT_EQ(line->positionX(), 100);
    EXPECT_EQ(line->positionY(), 100);
    pointAt(160, 100);
    pointAt(160, 140);
    EXPECT_EQ(CurveDrawing::current()->state(), ArcEditingState::StraightSegment);
    rightClick(160, 140);
    EXPECT_EQ(CurveDrawing::current(), nullptr);
    expectPoints(*line, {{0, 0}, {60, 0}, {60, 40}});
    EXPECT_NEAR(line->curve()->lengthInMetres(), 100 * plant->scaleFactor(), 1e-9);
    EXPECT_TRUE(line->curve()->isLocal(PolyCurve::localSegments));
    EXPECT_FALSE(line->curve()->sharesSegmentsWith(*lineClass->curve()));
}

TEST_F(CurveDrawingTest, TheDrawingCursorShowsWhileTheCurveIsDrawn) {
    beginAt(100, 100);
    EXPECT_EQ(view->cursor, EdgeRects::Cursor::drawing);
    pointAt(160, 100);
    rightClick(160, 100);
    EXPECT_EQ(view->cursor, EdgeRects::Cursor::arrow);
}

TEST_F(CurveDrawingTest, TheShownGridTakesTheStartAndTheClickedPoints) {
    plant->setNetworkFlags(plant->networkFlags() | Network::gridShownFlag);
    // The grid's default spacing is 20 pixels both ways.
    NwPolyNode* line = beginAt(103, 98);
    EXPECT_EQ(line->positionX(), 100);
    EXPECT_EQ(line->positionY(), 100);
    pointAt(167, 104);
    pointAt(171, 149);
    rightClick(171, 149);
    expectPoints(*line, {{0, 0}, {60, 0}, {80, 40}});
}

TEST_F(CurveDrawingTest, TheRubberBandShowsThePendingSegmentUntilTheCurveEnds) {
    NwPolyNode* line = beginAt(100, 100);
    pointAt(160, 100);
    const DeviceContext::Color background = paintedAt(160, 180);
    moveTo(160, 220);
    EXPECT_NE(paintedAt(160, 180), background) << "the band from the last point to the pointer";
    EXPECT_EQ(paintedAt(100, 180), background);
    rightClick(160, 220);
    EXPECT_EQ(paintedAt(160, 180), background) << "no band once the curve is done";
    EXPECT_NE(paintedAt(130, 100), background) << "the curve's band along its segment";
    expectPoints(*line, {{0, 0}, {60, 0}});
}

TEST_F(CurveDrawingTest, EscapeGivesUpTheDrawingAndTheNewObject) {
    const std::int32_t before = plant->childCount();
    beginAt(100, 100);
    pointAt(160, 100);
    key(WindowMessage::escapeKey);
    EXPECT_EQ(CurveDrawing::current(), nullptr);
    EXPECT_EQ(plant->childCount(), before);
    EXPECT_EQ(MouseGrab::current(), nullptr);
}

TEST_F(CurveDrawingTest, ACancelSentToTheNodeEndsWithTheNodeGoneAndNothingMoreDone) {
    const std::int32_t before = plant->childCount();
    NwPolyNode* line = beginAt(100, 100);
    pointAt(160, 100);
    ObjLink* watch = line->getObjLink();
    ObjCommand cancel;
    cancel.kind = ObjCommand::cancelConnector;
    cancel.window = view;
    line->executeCommand(cancel);
    EXPECT_EQ(watch->getOLObject(), nullptr);
    watch->forgetIt();
    EXPECT_EQ(CurveDrawing::current(), nullptr);
    EXPECT_EQ(plant->childCount(), before);
}

TEST_F(CurveDrawingTest, BackspaceTakesPointsBackAndTheLastOneTheObject) {
    const std::int32_t before = plant->childCount();
    NwPolyNode* line = beginAt(100, 100);
    pointAt(160, 100);
    pointAt(160, 140);
    key(WindowMessage::backKey);
    ASSERT_NE(CurveDrawing::current(), nullptr);
    EXPECT_EQ(CurveDrawing::current()->state(), ArcEditingState::StraightSegment);
    expectPoints(*line, {{0, 0}, {60, 0}});
    EXPECT_EQ(line->curve()->segments()->count(), 2);
    key(WindowMessage::backKey);
    key(WindowMessage::backKey);
    EXPECT_EQ(CurveDrawing::current(), nullptr);
    EXPECT_EQ(plant->childCount(), before);
}

TEST_F(CurveDrawingTest, ReturnEndsALongEnoughCurveAndGivesUpAShorterOne) {
    NwPolyNode* line = beginAt(100, 100);
    pointAt(140, 100);
    key(WindowMessage::returnKey);
    EXPECT_EQ(CurveDrawing::current(), nullptr);
    expectPoints(*line, {{0, 0}, {40, 0}});

    const std::int32_t before = plant->childCount();
    beginAt(200, 200);
    key(WindowMessage::returnKey);
    EXPECT_EQ(CurveDrawing::current(), nullptr);
    EXPECT_EQ(plant->childCount(), before);
}

TEST_F(CurveDrawingTest, EndingFromOutsideADrawingWhoseObjectWentOnlyLetsGoOfTheMouse) {
    for (void (*end)() : {&CurveDrawing::endCurveDrawing, &CurveDrawing::deleteLastDrawnPoint}) {
        NwPolyNode* line = beginAt(100, 100);
        pointAt(160, 100);
        line->deleteObject();
        EXPECT_EQ(CurveDrawing::current(), nullptr);
        end();
        EXPECT_EQ(MouseGrab::current(), nullptr);
    }
}

TEST_F(CurveDrawingTest, TheFirstMoveWithoutCtrlDrawsStraight) {
    beginAt(100, 100);
    EXPECT_EQ(CurveDrawing::current()->state(), ArcEditingState::ArcTangent);
    moveTo(150, 120);
    EXPECT_EQ(CurveDrawing::current()->state(), ArcEditingState::StraightSegment);
}

TEST_F(CurveDrawingTest, CtrlWithTheDialogsFirstSettingsAppendsAQuarterCircle) {
    Settings::current().dialogOpen = true;
    NwPolyNode* line = beginAt(100, 100);
    moveTo(150, 110);
    moveTo(150, 110, WindowMessage::controlFlag);
    EXPECT_EQ(CurveDrawing::current()->state(), ArcEditingState::ArcDone);
    click(150, 110, WindowMessage::controlFlag);
    EXPECT_EQ(CurveDrawing::current()->state(), ArcEditingState::StraightSegment);
    rightClick(150, 110);
    // Radius 2 m at 0.05 m a pixel, turning clockwise from the right.
    expectPoints(*line, {{0, 0}, {40, 40}});
    const PolyCurvePoint& arc = line->curve()->points()[0];
    EXPECT_NEAR(arc.radius, 40, 1e-6);
    EXPECT_NEAR(arc.arcAngle, pi / 2, 1e-6);
    EXPECT_NEAR(line->curve()->lengthInMetres(), pi, 1e-6);
}

TEST_F(CurveDrawingTest, ShiftBindsAStraightSegmentToTheNearerAxis) {
    NwPolyNode* line = beginAt(100, 100);
    pointAt(150, 110, WindowMessage::shiftFlag);
    pointAt(160, 170, WindowMessage::shiftFlag);
    rightClick(0, 0);
    expectPoints(*line, {{0, 0}, {50, 0}, {50, 70}});
}

TEST_F(CurveDrawingTest, AClickOnAnotherCurveObjectEndsTheCurveAtItsEntry) {
    NwPolyNode* target = placedLine(300, 120);
    target->curve()->setBaseHeight(1.5);
    const NwObj::Pair onTarget = inside(*target);
    NwPolyNode* line = beginAt(100, 100);
    moveTo(onTarget.first, onTarget.second);
    click(onTarget.first, onTarget.second);
    EXPECT_EQ(CurveDrawing::current(), nullptr);
    const NwObj::Pair entry = target->endPosition(1).value();
    expectPoints(*line, {{0, 0}, {entry.first - 100.0, entry.second - 100.0}});
    EXPECT_NEAR(Settings::current().height, 1.5, 1e-12) << "the height of the joined start";
    const PolyCurve& drawn = *line->curve();
    EXPECT_NEAR(drawn.points()[drawn.points().lastIndex()].coord.z,
                (1.5 - drawn.drawingBaseHeight()) / drawn.frameScale(), 1e-9)
        << "the last point climbs to the joined start";
}

TEST_F(CurveDrawingTest, ACurveBegunOnAnotherCurveObjectStartsAtItsExitInItsHeading) {
    NwPolyNode* source = placedLine(80, 60);
    source->curve()->setBaseHeight(0.75);
    const NwObj::Pair onSource = inside(*source);
    NwPolyNode* line = beginAt(onSource.first, onSource.second);
    EXPECT_TRUE(Settings::current().startConnected);
    const NwObj::Pair exit = source->endPosition(2).value();
    EXPECT_EQ(line->positionX(), exit.first);
    EXPECT_EQ(line->positionY(), exit.second);
    const PolyCurvePointArray& theirs = source->curve()->points();
    EXPECT_NEAR(Settings::current().startHeading, theirs.leavingHeadingIn(theirs.lastIndex()),
                1e-12);
    EXPECT_NEAR(Settings::current().height, 0.75, 1e-12) << "the height of the joined end";
    EXPECT_NEAR(line->curve()->points()[0].coord.z * plant->scaleFactor() +
                    line->curve()->drawingBaseHeight(),
                0.75, 1e-9);
}

TEST_F(CurveDrawingTest, ACornerEndsByItselfAfterItsSecondSegmentAndNeverDrawsArcs) {
    NwPolyNode* corner =
        beginAt(100, 100, adoptClass(new NwCorner(nullptr, NwObj::modeNewClass), "Corner"));
    EXPECT_EQ(CurveDrawing::current()->state(), ArcEditingState::StraightSegment);
    pointAt(160, 100, WindowMessage::controlFlag);
    ASSERT_NE(CurveDrawing::current(), nullptr);
    EXPECT_EQ(CurveDrawing::current()->state(), ArcEditingState::StraightSegment);
    pointAt(160, 160);
    EXPECT_EQ(CurveDrawing::current(), nullptr);
    expectPoints(*corner, {{0, 0}, {60, 0}, {60, 60}});
    EXPECT_FALSE(corner->curve()->points()[0].isArc());
}

TEST_F(CurveDrawingTest, ClicksOfAnotherWindowAreNotTheCurves) {
    NwPolyNode* line = beginAt(100, 100);
    ObjCommand elsewhere;
    elsewhere.kind = ObjCommand::drawConnector;
    elsewhere.message = WindowMessage::leftButtonUp;
    elsewhere.x = 200;
    elsewhere.y = 100;
    line->executeCommand(elsewhere);
    expectPoints(*line, {{0, 0}});
}

// The poly-curve defaults dialog as the drawing talks to it: each segment shown, each stage's
// fields prepared.
class RecordingCurveDialog : public GraphicDialogs {
public:
    bool editAttributes(GraphicAttributes&, bool) override { return false; }
    std::optional<std::u16string> askLayer(const std::u16string&) override { return {}; }
    void openPolyCurveDefaults(double, int, double, bool, int) override {}
    void closePolyCurveDefaults() override {
        ++closed;
        Settings::current().dialogOpen = false;
    }
    void takePolyCurveDefaults() override { ++taken; }
    void showPolyCurveSegment(double length, double, double radius, double,
                              ArcEditingState state) override {
        shown.push_back({length, radius, state});
    }
    void preparePolyCurveFields(ArcEditingState state, int pointCount, bool) override {
        prepared.push_back({state, pointCount});
    }
    void fixPolyCurveCornerLine() override { ++cornerLines; }

    struct Shown {
        double length;
        double radius;
        ArcEditingState state;
    };
    struct Prepared {
        ArcEditingState state;
        int pointCount;
        bool operator==(const Prepared&) const = default;
    };
    int taken = 0;
    int cornerLines = 0;
    int closed = 0;
    std::vector<Shown> shown;
    std::vector<Prepared> prepared;
};

TEST_F(CurveDrawingTest, TheOpenDialogShowsEachSegmentAndTheNextStage) {
    RecordingCurveDialog dialog;
    GraphicDialogs::install(&dialog);
    Settings::current().dialogOpen = true;
    NwPolyNode* line = beginAt(100, 100);
    dialog.prepared.clear();
    moveTo(160, 100);
    EXPECT_GE(dialog.taken, 1) << "the typed values are read before the segment";
    ASSERT_FALSE(dialog.shown.empty());
    EXPECT_EQ(dialog.shown.back().state, ArcEditingState::StraightSegment);
    // The length over ground below the anchor's height.
    const double slope = 60 * plant->scaleFactor();
    const double rise = Settings::current().height - line->curve()->drawingBaseHeight();
    EXPECT_NEAR(dialog.shown.back().length, std::sqrt(slope * slope - rise * rise), 1e-9);
    EXPECT_EQ(dialog.shown.back().radius, -1) << "no radius for a straight segment";
    click(160, 100);
    using P = RecordingCurveDialog::Prepared;
    // The move left the arc start for a straight segment; the click fixed and appended it.
    EXPECT_EQ(dialog.prepared, (std::vector<P>{{ArcEditingState::StraightSegment, 1},
                                               {ArcEditingState::ArcDone, 1},
                                               {ArcEditingState::StraightSegment, 2}}));
    rightClick(160, 100);
    Settings::current().dialogOpen = false;
    const std::size_t shownBefore = dialog.shown.size();
    beginAt(100, 200);
    moveTo(160, 200);
    EXPECT_EQ(dialog.shown.size(), shownBefore) << "a closed dialog is not talked to";
    GraphicDialogs::install(nullptr);
}

// A choice not kept goes back to the arrow at the press that begins its curve, while the
// defaults cannot close: they close as the curve ends, however it ends.
TEST_F(CurveDrawingTest, TheDefaultsCloseWhenTheCurveOfAChoiceNotKeptEnds) {
    RecordingCurveDialog dialog;
    GraphicDialogs::install(&dialog);
    auto* toolbar = new NwToolbar(nullptr, NwObj::modeDerive);
    ASSERT_TRUE(toolbar->setName("Tools", 4));
    ASSERT_TRUE(root->adopt(toolbar, false));
    ASSERT_TRUE(toolbar->addObject(lineClass, 0));
    const struct {
        bool sticky;
        std::uint32_t endKey; // 0: the right button
        int closed;
    } cases[] = {{false, 0, 1}, {false, WindowMessage::escapeKey, 1}, {true, 0, 0}};
    for (const auto& c : cases) {
        ToolboxChoice::choose(*toolbar, 1, c.sticky);
        Settings::current().dialogOpen = true;
        dialog.closed = 0;
        click(100, 100);
        ASSERT_NE(CurveDrawing::current(), nullptr) << c.endKey;
        EXPECT_EQ(ToolboxChoice::command() == ToolboxChoice::arrow, !c.sticky);
        EXPECT_EQ(dialog.closed, 0) << "not while the curve is drawn";
        pointAt(160, 100);
        if (c.endKey != 0)
            key(c.endKey);
        else
            rightClick(160, 100);
        EXPECT_EQ(CurveDrawing::current(), nullptr) << c.endKey;
        EXPECT_EQ(dialog.closed, c.closed) << c.sticky << " " << c.endKey;
        ToolboxChoice::resetToArrow(true);
    }
    GraphicDialogs::install(nullptr);
}

// The length over ground is the same whichever side of the curve's base the anchor lies on, and
// a rise beyond the segment's length leaves it as drawn.
TEST_F(CurveDrawingTest, TheShownLengthIsAlikeAboveAndBelowTheBase) {
    RecordingCurveDialog dialog;
    GraphicDialogs::install(&dialog);
    const double slope = 60 * plant->scaleFactor();
    const struct {
        double rise; // of the anchor over the curve's base
        double shown;
    } cases[] = {{slope / 2, slope * std::sqrt(0.75)},
                 {-slope / 2, slope * std::sqrt(0.75)},
                 {slope * 2, slope},
                 {-slope * 2, slope}};
    for (const auto& c : cases) {
        Settings::current().dialogOpen = true;
        // The anchor's height before the drawing begins: its first point lies there.
        Settings::current().height = lineClass->curve()->drawingBaseHeight() + c.rise;
        NwPolyNode* line = beginAt(100, 100);
        ASSERT_EQ(line->curve()->drawingBaseHeight(), lineClass->curve()->drawingBaseHeight());
        moveTo(160, 100);
        ASSERT_FALSE(dialog.shown.empty());
        EXPECT_NEAR(dialog.shown.back().length, c.shown, 1e-9) << c.rise;
        MouseGrab::cancelCurrent();
        dialog.shown.clear();
    }
    GraphicDialogs::install(nullptr);
}

} // namespace
