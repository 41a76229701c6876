/*
 * Checks how a Network frame opens, paints, scrolls, zooms and closes its window, and how it
 * appears as a section inside a parent frame, with recording doubles in place of real windows and
 * of the shell's user-defined tab. The fixture installs its RecordingWindows, a test drives the
 * frame by direct calls, by script or by an NwObjRequest, and then reads what the view recorded or
 * what the frame's window record holds. Repainting runs in two steps: addToUpdateRect unites areas
 * in pendingUpdate, and a later pass or repaintUpdateRect paints the result into the view's
 * pixels. The window record exists only while the window is open, so a test takes references into
 * it after opening and stops using them before closing.
 */
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/FrameView.h"
#include "KorvantCore/frames/FrameWindowRecord.h"
#include "KorvantCore/frames/FrameWindows.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/ZoomSteps.h"
#include "KorvantCore/graphics/FramePreview.h"
#include "KorvantCore/graphics/NwGraphicBaseContainer.h"
#include "KorvantCore/graphics/NwRectGraphic.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/reports/UserMenu.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/SimulationPump.h"
#include "KorvantCore/util/CommonMessages.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/frames/FrameFixture.h"
#include "tests/KorvantCore/frames/RecordingWindows.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

// Colours keep red in the lowest byte, as a Windows COLORREF does, so 0x0000FF is red and not
// blue.
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t red = 0x0000FF;
constexpr std::uint32_t black = 0x000000;

// Gives a test its own set of recording windows. An assertion that fails in SetUp keeps the test
// body from running, but TearDown still runs, so it has to cope with windows that were not
// installed.
class NetworkWindowTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
        FrameWindows::install(&windows);
    }
    void TearDown() override {
        // The installed pointer refers to a member of this fixture, so it is withdrawn while that
        // member still exists. What the base class tears down afterwards finds no windows
        // installed.
        FrameWindows::install(nullptr);
        FrameTest::TearDown();
    }
    // Opens through openDialog and hands back the newest view. For a frame whose window is already
    // open no view is added, so the result is the frame's own view only if no other window was
    // opened since.
    RecordingView& open(Network* frame) {
        EXPECT_TRUE(frame->openDialog(false));
        return *windows.views.back();
    }
    // Adds one rectangle to what the frame already draws. The sign of width picks the look the
    // tests rely on: a negative one gives a red filled rectangle, zero or more a black outline
    // with the background showing inside.
    static void addRect(Network* frame, std::int32_t x, std::int32_t y, std::int32_t w,
                        std::int32_t h, std::int32_t width, std::int32_t gradient = 0) {
        auto graphics = std::make_unique<NwGraphicBaseContainer>();
        // setGraphics replaces the whole container, so the new one starts as a copy of the old.
        // Without the copy a second call would drop the rectangles added before.
        if (frame->graphics())
            graphics = std::make_unique<NwGraphicBaseContainer>(*frame->graphics());
        auto rect = std::make_unique<NwRectGraphic>(x, y, w, h, width);
        rect->setColor(width < 0 ? red : black);
        rect->setGradient(gradient);
        graphics->appendElement(std::move(rect));
        frame->setGraphics(std::move(graphics));
    }

    // A frame at (200, 100) in the plant showing its contents (0, 0, 100, 50) as a section.
    static Network* sectionIn(Network* plant, std::uint8_t visibility) {
        // With the default scale the section covers (200, 100) to (300, 150) in the plant: the
        // position gives the top left corner and the area's 100 by 50 the extent. Tests that need
        // another place or scale change it afterwards.
        Network* hall = frame(plant, "Hall");
        hall->setAxesOrigin({0, 0});
        NwObjRequest area("setRepresentationArea");
        EXPECT_TRUE(area.integer(0).integer(0).integer(100).integer(50).call(*hall));
        hall->setPosition(200, 100, false, true);
        // Until the visibility is changed the frame is represented by its icon, and its area plays
        // no part in hit tests.
        hall->setVisibility(visibility);
        return hall;
    }

    RecordingWindows windows;
};

using Rect = NwObj::Rect;

// windowPlacement is pure arithmetic on position, size and area, so it needs neither the fixture
// nor a window. An empty result means that there is no stored place to open at.
TEST(NetworkWindowPlacement, ANewWindowTakesItsPlaceInTheMdiArea) {
    struct Case {
        const char* what;
        std::optional<NwObj::Pair> position;
        std::optional<NwObj::Pair> size;
        std::optional<Rect> expected;
    };
    const DeviceContext::Size area{808, 600};
    // Sizes and edges differ: 300 by 200 at (20, -12) ends at 320 and 188. Without a usable size,
    // however, 550 and 400 are the right and bottom edges themselves, so a window at (20, 30) is
    // 530 by 370. The value -32000 in the first number marks a pair as unset, whatever the second
    // holds. Upwards the boundary lies between -12, which is kept, and -13, which becomes 0.
    const Case cases[] = {
        {"x below 10", NwObj::Pair{5, 40}, NwObj::Pair{300, 200}, Rect{0, 40, 300, 240}},
        {"x beyond the area", NwObj::Pair{1000, 40}, NwObj::Pair{300, 200},
         Rect{200, 40, 500, 240}},
        {"y just above the area stays", NwObj::Pair{20, -12}, NwObj::Pair{300, 200},
         Rect{20, -12, 320, 188}},
        {"y far above", NwObj::Pair{20, -13}, NwObj::Pair{300, 200}, Rect{20, 0, 320, 200}},
        {"no stored size", NwObj::Pair{20, 30}, std::nullopt, Rect{20, 30, 550, 400}},
        {"an unset size", NwObj::Pair{20, 30}, NwObj::Pair{-32000, 0}, Rect{20, 30, 550, 400}},
        {"an unset position", NwObj::Pair{-32000, 0}, NwObj::Pair{300, 200}, std::nullopt},
        {"no position", std::nullopt, NwObj::Pair{300, 200}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Rect> got = Network::windowPlacement(c.position, c.size, area);
        // Stops the test on a mismatch, so that c.expected is known to hold a value when its edges
        // are read below.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.what;
        if (got) {
            EXPECT_EQ(
                std::tie(got->left, got->top, got->right, got->bottom),
                std::tie(c.expected->left, c.expected->top, c.expected->right, c.expected->bottom))
                << c.what;
        }
    }
}

// The denominator is looked up and not computed: 0.75 is 3/4 and gives 4, 2.3 is 23/10 and gives
// 10, but 1.3, which would be 13/10, gives 1 because the table lacks it.
TEST(ZoomSteps, AFactorOfTheTableGivesItsDenominator) {
    EXPECT_EQ(ZoomSteps::denominatorOf(0.75f), 4);
    EXPECT_EQ(ZoomSteps::denominatorOf(0.333333f), 3);
    EXPECT_EQ(ZoomSteps::denominatorOf(2.3f), 10);
    EXPECT_EQ(ZoomSteps::denominatorOf(1.3f), 1) << "not in the table";
}

// Follows one window through its life: the record appears with the window, follows zoom changes
// while it is open and is gone after closing, while the place of the window stays with the frame
// for the next opening.
TEST_F(NetworkWindowTest, TheWindowRecordTakesTheZoomAndGoesWithTheWindow) {
    Network* plant = frame(root, "Plant");
    plant->setZoom(0.75f);
    RecordingView& view = open(plant);
    ASSERT_NE(plant->windowRecord(), nullptr);
    EXPECT_EQ(plant->windowRecord()->zoomDenominator, 4);
    EXPECT_EQ(plant->windowRecord()->deviceContext.worldTransform().m11, 0.75f);
    EXPECT_EQ(Network::openWindowCount(), 1);
    // Changing the zoom of an open window has to reach the record and the title at once; 1.3 falls
    // back to denominator 1 but is still shown as 130%.
    plant->setZoom(1.3f);
    EXPECT_EQ(plant->windowRecord()->zoomDenominator, 1);
    EXPECT_EQ(view.title, u".Plant  (130%)");

    plant->closeDialog();
    EXPECT_EQ(view.closes, 1);
    EXPECT_EQ(plant->windowRecord(), nullptr);
    EXPECT_EQ(Network::openWindowCount(), 0);
    // Nothing here sets a place, so these values were taken over from the window itself.
    EXPECT_EQ(plant->dialogPosition(), (NwObj::Pair{40, 30})) << "the window's place stays";
    EXPECT_EQ(plant->dialogSize(), (NwObj::Pair{600, 450}));
    open(plant);
    // Each opening that makes a view adds one entry to asked, so index 1 is the second opening.
    // Its right edge is the kept position plus the kept width, 40 + 600 = 640.
    ASSERT_EQ(windows.asked.size(), 2u);
    ASSERT_TRUE(windows.asked[1].has_value());
    EXPECT_EQ(windows.asked[1]->left, 40);
    EXPECT_EQ(windows.asked[1]->right, 640);
    plant->closeDialog();
}

// Reached as any object, a frame opens and closes its own window.
TEST_F(NetworkWindowTest, AFrameReachedAsAnObjectOpensAndClosesItsWindow) {
    Network* plant = frame(root, "Plant");
    // The calls go through a reference to the base class, so they reach the frame's own window
    // handling only if both methods are overridden virtually.
    NwObj& object = *plant;
    ASSERT_TRUE(object.openDialog(true));
    ASSERT_EQ(windows.views.size(), 1u);
    EXPECT_NE(plant->windowRecord(), nullptr);
    object.closeDialog();
    EXPECT_EQ(windows.views.back()->closes, 1);
    EXPECT_EQ(plant->windowRecord(), nullptr);
}

TEST_F(NetworkWindowTest, AWindowSizeBelowZeroIsNotTakenAndOneBeyond16BitsEndsThere) {
    Network* plant = frame(root, "Plant");
    // Position and size are judged apart: the position (40, 30) is taken, while the negative width
    // makes the whole size be refused, including the valid height of 200.
    const Answer negative = evaluate(".Plant.setXYWH(40, 30, -300, 200)\n");
    ASSERT_EQ(negative.error, "");
    EXPECT_EQ(plant->dialogPosition(), (NwObj::Pair{40, 30}));
    EXPECT_EQ(plant->dialogSize(), (NwObj::Pair{550, 400})) << "the size stays";
    ASSERT_EQ(evaluate(".Plant.setzeXYWH(40, 30, 600, -1)\n").error, "");
    EXPECT_EQ(plant->dialogSize(), (NwObj::Pair{550, 400}));
    // Values beyond 16 bits stop at the nearest end. Cut to 16 bits instead, 70000 would become
    // 4464 and 40000 would become -25536, a negative width.
    ASSERT_EQ(evaluate(".Plant.setXYWH(70000, -70000, 40000, 300)\n").error, "");
    EXPECT_EQ(plant->dialogPosition(), (NwObj::Pair{32767, -32768}));
    EXPECT_EQ(plant->dialogSize(), (NwObj::Pair{32767, 300})) << "no wrap round to a negative";

    // The refused size leaves 32767 by 300 in place. Its right edge, 40 + 32767 = 32807, no longer
    // fits 16 bits and would land left of 40 if it wrapped, so the rectangle asked for is checked
    // to have its edges in order.
    ASSERT_EQ(evaluate(".Plant.setXYWH(40, 30, -600, -450)\n").error, "");
    open(plant);
    ASSERT_EQ(windows.asked.size(), 1u);
    ASSERT_TRUE(windows.asked[0].has_value());
    EXPECT_LE(windows.asked[0]->left, windows.asked[0]->right);
    EXPECT_LE(windows.asked[0]->top, windows.asked[0]->bottom);
    plant->closeDialog();
}

// Windows freed before the frame, as when a test stops at a failed assertion, leave the frame
// without a window and none installed: the frame freed later reaches no view.
TEST_F(NetworkWindowTest, WindowsFreedFirstLeaveTheFrameWithoutAWindow) {
    Network* plant = frame(root, "Plant");
    {
        // Takes the place of the fixture's windows and is destroyed at the end of the block, while
        // the frame still has its window open. The frame must then forget the view, or destroying
        // the frame later would reach a freed one.
        RecordingWindows early;
        FrameWindows::install(&early);
        ASSERT_TRUE(plant->openDialog(false));
        ASSERT_NE(plant->windowRecord(), nullptr);
    }
    EXPECT_EQ(plant->windowRecord(), nullptr);
    EXPECT_EQ(Network::openWindowCount(), 0);
    EXPECT_EQ(FrameWindows::installed(), nullptr);
}

// A view the frame gave up for another one goes without taking the other's window.
TEST_F(NetworkWindowTest, AViewReplacedByAnotherGoesWithoutTheOthersWindow) {
    Network* plant = frame(root, "Plant");
    // Calls openNetwork directly because openDialog would bring the existing window forward
    // instead of making a second view.
    ASSERT_TRUE(windows.openNetwork(*plant, nullptr));
    ASSERT_TRUE(windows.openNetwork(*plant, nullptr));
    // Destroys the first view after the frame has moved on to the second. A view that goes may
    // clear the frame's window record only if the record still names that view; otherwise the
    // second window would be lost here.
    windows.views.erase(windows.views.begin());
    ASSERT_NE(plant->windowRecord(), nullptr);
    EXPECT_EQ(plant->windowRecord()->view, windows.views.front().get());
}

TEST_F(NetworkWindowTest, AnOpenWindowIsBroughtForwardAndRepainted) {
    Network* plant = frame(root, "Plant");
    RecordingView& view = open(plant);
    // The second opening makes no new view: the existing one becomes active and is invalidated
    // once.
    EXPECT_TRUE(plant->openDialog(false));
    EXPECT_EQ(windows.views.size(), 1u);
    EXPECT_TRUE(view.active);
    EXPECT_EQ(view.invalidations, 1);
    EXPECT_EQ(plant->getTitleColor(), Network::activeTitleColor);
    // The title colour is asked from the view's state at the time of the call, so changing the
    // flag is enough. A frame without a window has a third colour, neither the active nor the
    // inactive one.
    view.active = false;
    EXPECT_EQ(plant->getTitleColor(), Network::inactiveTitleColor);
    plant->closeDialog();
    EXPECT_EQ(plant->getTitleColor(), 0xE1D7AFu) << "no window";
}

TEST_F(NetworkWindowTest, UpdateRectanglesAreClippedAndUnited) {
    Network* plant = frame(root, "Plant");
    open(plant);
    using Update = FrameWindowRecord::UpdateRect;
    // An UpdateRect holds x, y, width and height, not edges. The reference stays valid only until
    // closeDialog, which drops the record.
    const Update& pending = plant->windowRecord()->pendingUpdate;
    plant->addToUpdateRect(-5, 10, 20, 0);
    EXPECT_EQ(pending, (Update{0, 0, 0, 0})) << "height 0 changes nothing";
    // Clipping at the left edge shortens the width: -5 to 15 becomes 0 to 15. The result also
    // shows that the pending {0, 0, 0, 0} counts as empty; united as a point at the origin it
    // would have given {0, 0, 15, 14}.
    plant->addToUpdateRect(-5, 10, 20, 4);
    EXPECT_EQ(pending, (Update{0, 10, 15, 4}));
    // The union spans both areas: x from 0 to 15, y from 10 to 25, hence a height of 15.
    plant->addToUpdateRect(10, 20, 5, 5);
    EXPECT_EQ(pending, (Update{0, 10, 15, 15}));
    plant->closeDialog();
}

TEST_F(NetworkWindowTest, AnAreaOfNoSizeInsideTheWindowQueuesNothing) {
    Network* plant = frame(root, "Plant");
    open(plant);
    using Update = FrameWindowRecord::UpdateRect;
    const Update& pending = plant->windowRecord()->pendingUpdate;
    const struct {
        const char* what;
        std::int16_t x, y, width, height;
    } cases[] = {
        {"left of the window", -100, 10, 50, 4},
        {"above the window", 10, -100, 4, 50},
        {"a negative width", 40, 10, -5, 4},
        {"a negative height", 40, 10, 5, -4},
        {"no width", 40, 10, 0, 4},
    };
    // Runs the same cases twice, first with nothing pending and then with a pending area. The
    // second round catches an empty area that is united by its corner: {40, 10, 0, 4} would
    // stretch {10, 20, 5, 5} to the right edge 40.
    for (const auto& c : cases) {
        plant->addToUpdateRect(c.x, c.y, c.width, c.height);
        EXPECT_EQ(pending, (Update{0, 0, 0, 0})) << c.what;
    }
    plant->addToUpdateRect(10, 20, 5, 5);
    for (const auto& c : cases) {
        plant->addToUpdateRect(c.x, c.y, c.width, c.height);
        EXPECT_EQ(pending, (Update{10, 20, 5, 5})) << c.what;
    }
    plant->closeDialog();
}

TEST_F(NetworkWindowTest, UnitedEdgesNearTheLimitDoNotWrap) {
    Network* plant = frame(root, "Plant");
    open(plant);
    using Update = FrameWindowRecord::UpdateRect;
    const Update& pending = plant->windowRecord()->pendingUpdate;
    // The arguments each fit 16 bits but their sum does not: 30000 + 5000 = 35000 would wrap to
    // -30536. The second, small area forces a union, in which the edge is worked out again.
    plant->addToUpdateRect(30000, 0, 5000, 10);
    plant->addToUpdateRect(0, 0, 10, 10);
    EXPECT_EQ(pending, (Update{0, 0, 32000, 10})) << "the right edge 35000 is capped";
    plant->closeDialog();
}

// A node whose icon rectangle is fixed by the test. It does not follow setPosition, so tests in
// which the node's position matters set it separately to the same corner.
class BoxedNode : public TestNode {
public:
    BoxedNode(const char* name, Rect box) : TestNode(name), box_(box) {}
    std::optional<Rect> getIconRect(bool) const override { return box_; }

private:
    Rect box_;
};

TEST_F(NetworkWindowTest, AZoomFactorAtWhichTheContentsReachTheLimitIsRefused) {
    Network* plant = frame(root, "Plant");
    ASSERT_TRUE(plant->insertChild(new BoxedNode("Far", {19990, 10, 20000, 20}), false));
    struct Case {
        double factor;
        std::uint32_t error;
        float zoom;
    };
    // The contents end at x = 20000, and that edge times the factor must stay below 32000: 1.5
    // gives 30000 and is taken, 1.6 gives exactly 32000 and is refused. The order of the cases
    // matters, because a refused factor leaves the zoom of the case before, which is why 1.6
    // expects 1.5.
    for (const Case c : {Case{2.0, CommonMessages::outOfRange, 1.0f}, Case{1.5, 0, 1.5f},
                         Case{1.6, CommonMessages::outOfRange, 1.5f}, Case{0.5, 0, 0.5f}}) {
        NwObjRequest request("ZoomFactor");
        // A refused value still counts as an assignment that was handled, so assign returns true
        // and the refusal shows up in error().
        EXPECT_TRUE(request.real(c.factor).assign(*plant));
        EXPECT_EQ(request.error(), c.error) << c.factor;
        EXPECT_EQ(plant->zoom(), c.zoom) << c.factor;
    }
}

TEST_F(NetworkWindowTest, ADerivedFramesWindowOpensAtItsClassesPlace) {
    Network* plant = frame(root, "Plant");
    plant->setDialogPosition(NwObj::Pair{40, 30});
    plant->setDialogSize(NwObj::Pair{600, 450});
    Network* derived = copy(plant, NwObj::modeDerive, root, "Derived");
    // The derived frame stores no position of its own, so the place below must be found in its
    // class when the window opens: 40 + 600 = 640 and 30 + 450 = 480. Copying it to the derived
    // frame would fail here.
    EXPECT_EQ(derived->dialogPosition(), std::nullopt);
    open(derived);
    ASSERT_EQ(windows.asked.size(), 1u);
    ASSERT_TRUE(windows.asked[0].has_value()) << "the class's place, not the default one";
    EXPECT_EQ(std::tie(windows.asked[0]->left, windows.asked[0]->top, windows.asked[0]->right,
                       windows.asked[0]->bottom),
              std::make_tuple(40, 30, 640, 480));
    derived->closeDialog();
}

TEST_F(NetworkWindowTest, TheContentExtentCoversChildrenAndGraphics) {
    Network* plant = frame(root, "Plant");
    const Network::ContentRectangle empty = plant->contentExtent(true);
    EXPECT_EQ(empty, (Network::ContentRectangle{0, 0, 0, 0}));
    ASSERT_TRUE(plant->insertChild(new BoxedNode("Box", {-10, 5, 10, 25}), false));
    // With true the rectangle starts at (0, 0) and reaches the far edges, 10 and 25. With false it
    // starts at the contents' own corner, even a negative one, and gives their size: from -10 to
    // 10 is 20, from 5 to 25 is 20.
    EXPECT_EQ(plant->contentExtent(true), (Network::ContentRectangle{0, 0, 10, 25}));
    EXPECT_EQ(plant->contentExtent(false), (Network::ContentRectangle{-10, 5, 20, 20}));
    // The far edges would be 40100 and 40200; both end at 32000.
    addRect(plant, 100, 200, 40000, 40000, 1);
    EXPECT_EQ(plant->contentExtent(true), (Network::ContentRectangle{0, 0, 32000, 32000}))
        << "capped";
}

TEST_F(NetworkWindowTest, PaintingShowsTheBackgroundTheGraphicsAndTheAxesCross) {
    struct Case {
        const char* what;
        std::optional<NwObj::Pair> axes;
        bool redAxes;
    };
    // A frame whose axes origin was not set draws a red cross along x = 300 and y = 300. Putting
    // the origin at (0, 0) takes it away from there, which is why most painting tests here do so
    // first.
    const Case cases[] = {{"a new frame", std::nullopt, true},
                          {"origin (0, 0)", NwObj::Pair{0, 0}, false}};
    for (const Case& c : cases) {
        Network* plant = frame(root, "Plant");
        addRect(plant, 0, 0, 400, 400, 0);
        if (c.axes)
            plant->setAxesOrigin(*c.axes);
        // The image starts in a colour that the frame does not use, so a pixel that painting
        // skipped cannot pass for white background.
        DeviceContext image(400, 400, 0x123456);
        plant->paintInto(image, 400, 400, false);
        EXPECT_EQ(image.pixel(0, 150), black) << c.what << ": the outline";
        EXPECT_EQ(image.pixel(150, 150), white) << c.what << ": inside";
        EXPECT_EQ(image.pixel(300, 150), c.redAxes ? red : white) << c.what;
        EXPECT_EQ(image.pixel(150, 300), c.redAxes ? red : white) << c.what;
        EXPECT_EQ(image.pixel(301, 301), white) << c.what;
        // The next case creates a frame of the same name under the same parent, so this one has to
        // go at once.
        plant->destroyNow();
    }
}

TEST_F(NetworkWindowTest, AGradientOfKindTwoRunsFromTheBackgroundToItsColour) {
    Network* plant = frame(root, "Plant");
    plant->setAxesOrigin({0, 0});
    // The negative width makes the rectangle red, and gradient 2 lets it run from left to right:
    // background white at column 0, red at column 99, a mixture between.
    addRect(plant, 0, 0, 99, 49, -1, 2);
    const std::unique_ptr<DeviceContext> picture = plant->renderBitmap(0, 0, 100, 50);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixel(0, 20), white);
    EXPECT_EQ(picture->pixel(99, 20), red);
    const std::uint32_t middle = picture->pixel(50, 20);
    EXPECT_NE(middle, white);
    EXPECT_NE(middle, red);
}

TEST_F(NetworkWindowTest, GridPointsStartAtTheGridSpacingInTheBackgroundsComplement) {
    Network* plant = frame(root, "Plant");
    // The image is larger than the clip of 100 by 100, so that the points at its far edges can be
    // read as pixels.
    DeviceContext image(110, 110, 0x123456);
    DrawRecord record;
    record.dc = &image;
    record.clip = {0, 0, 100, 100};
    // Points stand 20 apart, beginning at 20. The two far edges differ: a point at x = 100 is
    // drawn, a row at y = 100 is not. The colour is the background inverted in its 24 bits,
    // 0x00FF00 giving 0xFF00FF.
    plant->drawGridPoints(0x00FF00, image, record);
    const std::uint32_t complement = 0xFF00FF;
    EXPECT_EQ(image.pixel(20, 20), complement);
    EXPECT_EQ(image.pixel(100, 80), complement) << "the last x is inclusive";
    EXPECT_EQ(image.pixel(80, 100), 0x123456u) << "the last y is not";
    EXPECT_EQ(image.pixel(0, 0), 0x123456u) << "the first point lies one spacing in";
    EXPECT_EQ(image.pixel(21, 20), 0x123456u);
}

TEST_F(NetworkWindowTest, APendingRectangleIsRepaintedOnceByTheNextPass) {
    Network* plant = frame(root, "Plant");
    plant->setAxesOrigin({0, 0});
    addRect(plant, 0, 0, 600, 600, -1);
    RecordingView& view = open(plant);
    // The five areas lie side by side from x = 0 to 50; with the one at 500 the union reaches 510.
    // Nothing is painted until the pass, which then needs a single repaint for the six calls.
    for (int i = 0; i < 5; ++i)
        plant->addToUpdateRect(static_cast<std::int16_t>(10 * i), 10, 10, 10);
    plant->addToUpdateRect(500, 10, 10, 10);
    EXPECT_TRUE(view.repaints.empty()) << "nothing before the pass";
    SimulationPump::pass();
    ASSERT_EQ(view.repaints.size(), 1u);
    // A recorded repaint holds left, top, right and bottom in window pixels, unlike the pending
    // area with its width and height. The right edge 510 is cut to the window's width of 400.
    EXPECT_EQ(view.repaints[0], (std::array<int, 4>{0, 10, 400, 20}))
        << "united, and clipped to the visible part";
    EXPECT_EQ(view.pixels.pixel(5, 15), red);
    EXPECT_EQ(view.pixels.pixel(5, 25), 0x123456u) << "outside the rectangle untouched";
    // The pass has to empty the pending area, or this second one would repaint it again.
    SimulationPump::pass();
    EXPECT_EQ(view.repaints.size(), 1u) << "consumed";
    plant->closeDialog();
}

TEST_F(NetworkWindowTest, TheFirstPaintingCoversTheWholePartAskedForBeyondTheContents) {
    // Another window's painting leaves red in the shared pixels.
    Network* other = frame(root, "Other");
    other->setAxesOrigin({0, 0});
    addRect(other, 0, 0, 200, 200, -1);
    RecordingView& otherView = open(other);
    other->paintWindow(otherView.pixels, 0, 0, 200, 200);
    ASSERT_EQ(otherView.pixels.pixel(150, 150), red);
    other->closeDialog();

    Network* plant = frame(root, "Plant");
    plant->setAxesOrigin({0, 0});
    addRect(plant, 10, 10, 10, 10, -1);
    RecordingView& view = open(plant);
    // Asks for 200 by 200 although the contents end near (20, 20). If only the contents were
    // painted, whatever stood in the pixels before would show in the rest instead of white.
    plant->paintWindow(view.pixels, 0, 0, 200, 200);
    EXPECT_EQ(view.pixels.pixel(15, 15), red);
    EXPECT_EQ(view.pixels.pixel(150, 150), white) << "beyond the contents";
    plant->closeDialog();
}

TEST_F(NetworkWindowTest, ARepaintOfAScrolledZoomedWindowPaintsWhatItShows) {
    Network* plant = frame(root, "Plant");
    plant->setAxesOrigin({0, 0});
    addRect(plant, 100, 100, 10, 10, -1);
    plant->setZoom(2.0f);
    RecordingView& view = open(plant);
    view.scroll = {150, 150};
    // The area is given in frame coordinates. Zoomed and scrolled, its edges 90 and 130 become 2 *
    // 90 - 150 = 30 and 2 * 130 - 150 = 110 in the window.
    plant->addToUpdateRect(90, 90, 40, 40);
    plant->repaintUpdateRect();
    ASSERT_EQ(view.repaints.size(), 1u);
    EXPECT_EQ(view.repaints[0], (std::array<int, 4>{30, 30, 110, 110}));
    // Frame point (100, 100) is pixel 2 * 100 - 150 = 50.
    EXPECT_EQ(view.pixels.pixel(50, 50), red);
    EXPECT_EQ(view.pixels.pixel(49, 49), white);
    // The fill includes the frame column 100 + 10 = 110, which at zoom 2 takes the pixels 70 and
    // 71; pixel 72 is the first white one.
    EXPECT_EQ(view.pixels.pixel(71, 71), red) << "the fill ends one beyond its extent";
    EXPECT_EQ(view.pixels.pixel(72, 72), white);
    plant->closeDialog();
}

TEST_F(NetworkWindowTest, ScrollSizesFollowTheContentAndTheZoom) {
    Network* plant = frame(root, "Plant");
    addRect(plant, 0, 0, 1000, 100, 1);
    RecordingView& view = open(plant);
    // The view shows 400 by 300. The total is the zoomed content but at least that size, so the
    // height of 100 counts as 300; the page is 20 less than the view in both directions.
    EXPECT_EQ(view.scrollTotal, (DeviceContext::Size{1000, 300}));
    EXPECT_EQ(view.scrollPage, (DeviceContext::Size{380, 280}));
    // The content shrinks to 250 pixels, less than the view, so the total width ends at 400. The
    // open window gets the new sizes without being opened again.
    plant->setZoom(0.25f);
    EXPECT_EQ(view.scrollTotal, (DeviceContext::Size{400, 300}));
    plant->closeDialog();
}

TEST_F(NetworkWindowTest, ScrollingToAnObjectCentresIt) {
    Network* plant = frame(root, "Plant");
    TestNode* station = node(plant, "Station");
    station->setPosition(1000, 700, false, true);
    RecordingView& view = open(plant);
    plant->scrollToObject(station);
    // Half the view of 400 by 300 is taken from the object's position: 1000 - 200 and 700 - 150.
    // The position is what gets centred, not the middle of the icon.
    EXPECT_EQ(view.scroll, (DeviceContext::Point{800, 550}));
    EXPECT_EQ(view.invalidations, 1);
    plant->closeDialog();
}

TEST_F(NetworkWindowTest, AWindowCentresOnWhatAnotherWindowShows) {
    Network* plant = frame(root, "Plant");
    Network* hall = frame(root, "Hall");
    // Neither window is open yet, and at the next call only the hall's is. Both calls must do
    // nothing, which the count of one invalidation at the end confirms.
    plant->centreOnView(*hall);
    RecordingView& shown = open(hall);
    shown.scroll = {101, 51};
    plant->setZoom(2.0f);
    plant->centreOnView(*hall);
    RecordingView& centred = open(plant);
    centred.client = {200, 100};
    // The expected values follow integer arithmetic in which each edge is halved before adding:
    // 101 / 2 + 501 / 2 = 50 + 250 = 300, not 301. Less half the plant's 100 frame pixels this is
    // 250, and times zoom 2 the scroll is 500. Halving the sum instead would give 502.
    plant->centreOnView(*hall);
    // The hall shows (101, 51) to (501, 351), the plant 100 x 50 frame pixels at its zoom.
    EXPECT_EQ(centred.scroll, (DeviceContext::Point{2 * (50 + 250 - 50), 2 * (25 + 175 - 25)}));
    EXPECT_EQ(centred.invalidations, 1);
    hall->closeDialog();
    plant->centreOnView(*hall);
    EXPECT_EQ(centred.invalidations, 1) << "nothing once the other window is gone";
    plant->closeDialog();
}

TEST_F(NetworkWindowTest, MethodsOpenAndCloseTheFramesWindow) {
    Network* plant = frame(root, "Plant");
    NwObjRequest open("openDialog");
    ASSERT_TRUE(open.call(*plant));
    EXPECT_TRUE(open.result().getBoolean());
    ASSERT_NE(plant->windowRecord(), nullptr);
    NwObjRequest close("closeDialog");
    ASSERT_TRUE(close.call(*plant));
    EXPECT_TRUE(close.result().getBoolean());
    EXPECT_EQ(plant->windowRecord(), nullptr);
    // Without installed windows the method is still found and called, so call returns true; the
    // failure to open is told by the method's own result.
    FrameWindows::install(nullptr);
    NwObjRequest withoutWindows("openDialog");
    ASSERT_TRUE(withoutWindows.call(*plant));
    EXPECT_FALSE(withoutWindows.result().getBoolean()) << "no window to open in";
}

TEST_F(NetworkWindowTest, AFrameShownAsASectionIsHitUpToItsLastPixel) {
    Network* plant = frame(root, "Plant");
    Network* hall = frame(plant, "Hall");
    hall->setAxesOrigin({0, 0});
    NwObjRequest area("setRepresentationArea");
    ASSERT_TRUE(area.integer(0).integer(0).integer(100).integer(50).call(*hall));
    hall->setPosition(200, 100, false, true);
    EXPECT_FALSE(hall->hitTest(250, 120)) << "an icon of no size while the icon shows";
    hall->setVisibility(1);
    // Right and bottom lie one beyond the section: the rectangle ends at 300 and 150, while the
    // last point hit is (299, 149).
    const std::optional<NwObj::Rect> rect = hall->getIconRect(false);
    ASSERT_TRUE(rect.has_value());
    EXPECT_EQ(std::tie(rect->left, rect->top, rect->right, rect->bottom),
              std::make_tuple(200, 100, 300, 150));
    EXPECT_TRUE(hall->hitTest(299, 149)) << "the last pixel column and row";
    EXPECT_FALSE(hall->hitTest(300, 120)) << "one pixel beyond";
    EXPECT_FALSE(hall->hitTest(250, 150));
    EXPECT_EQ(plant->contentExtent(true), (Network::ContentRectangle{0, 0, 300, 150}))
        << "the section counts in its parent's extent";
}

TEST_F(NetworkWindowTest, ASectionScalesByTheRatioOfTheScaleFactors) {
    Network* plant = frame(root, "Plant");
    Network* hall = frame(plant, "Hall");
    hall->setAxesOrigin({0, 0});
    NwObjRequest area("setRepresentationArea");
    ASSERT_TRUE(area.integer(0).integer(0).integer(100).integer(50).call(*hall));
    // Only the ratio to the parent's factor counts. The parent keeps the default, so half the
    // default shows the 100 by 50 area as 50 by 25.
    hall->setScaleFactor(Network::defaultScaleFactor / 2);
    hall->setVisibility(1);
    EXPECT_DOUBLE_EQ(hall->scaleRelativeTo(plant), 0.5);
    const std::optional<NwObj::Rect> rect = hall->getIconRect(false);
    ASSERT_TRUE(rect.has_value());
    EXPECT_EQ(rect->right - rect->left, 50);
    EXPECT_EQ(rect->bottom - rect->top, 25);
}

TEST_F(NetworkWindowTest, ASectionScaledFarBeyondAnyFrameEndsWithinThirtyTwoBits) {
    Network* plant = frame(root, "Plant");
    Network* hall = sectionIn(plant, 1);
    // The scaled extent is far beyond what 32 bits hold, and converting such a double to an
    // integer is undefined in C++, so it has to be limited first. The corner at (200, 100) must
    // not move, and the section must still be hit well inside it.
    hall->setScaleFactor(1e300);
    const std::optional<NwObj::Rect> rect = hall->getIconRect(false);
    ASSERT_TRUE(rect.has_value());
    EXPECT_EQ(rect->left, 200);
    EXPECT_EQ(rect->top, 100);
    EXPECT_GT(rect->right, Network::extentLimit);
    EXPECT_GT(rect->bottom, Network::extentLimit);
    EXPECT_EQ(hall->hitTest(30000, 30000), hall);
}

TEST_F(NetworkWindowTest, ASectionAtTheEndsOfTheIntegersOrOfAnEndlessScaleStaysWithin32Bits) {
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* what;
        NwObj::Pair position;
        NwObj::Pair axesOrigin;
        double scaleFactor;
    };
    // The cases aim at sums and differences that overflow 32 bits and at a ratio that leaves the
    // range of double. An infinite ratio times a corner at 0 gives NaN, which is neither below nor
    // above a limit and so can slip through a limit made of comparisons.
    const Case cases[] = {
        {"placed at the largest integers", {most - 5, most - 5}, {0, 0}, 0.05},
        {"placed low, the origin far right", {least + 1000, least + 1000}, {most, most}, 0.05},
        {"an axes origin at the integers' ends", {200, 100}, {least, most}, 0.05},
        {"a scale beyond the doubles over a corner at the origin", {200, 100}, {0, 0}, 1e308},
        {"all at once", {most - 5, least + 1000}, {most, least}, 1e308},
    };
    for (const Case& c : cases) {
        Network* plant = frame(root, "Plant");
        Network* hall = sectionIn(plant, 1);
        hall->setPosition(c.position.first, c.position.second, false, true);
        hall->setAxesOrigin(c.axesOrigin);
        hall->setScaleFactor(c.scaleFactor);
        // The second round turns the same section by a quarter turn, pi / 2, since turning
        // computes the corners anew and may exchange which of them is leftmost or topmost.
        for (const bool turned : {false, true}) {
            if (turned)
                hall->turnIcon(std::acos(-1.0) / 2);
            const std::optional<NwObj::Rect> rect = hall->getIconRect(false);
            ASSERT_TRUE(rect.has_value()) << c.what;
            EXPECT_LE(rect->left, rect->right) << c.what << (turned ? ", turned" : "");
            EXPECT_LE(rect->top, rect->bottom) << c.what << (turned ? ", turned" : "");
            // The result does not matter here; the call only runs the hit test's arithmetic on
            // these edges.
            hall->hitTest(rect->left, rect->top);
        }
        plant->destroyNow();
    }
}

TEST_F(NetworkWindowTest, ASectionGrowsByTheChildrenPlacedInIt) {
    Network* plant = frame(root, "Plant");
    Network* hall = sectionIn(plant, 1);
    // Placed at (90, 40), within the 100 by 50 area, though its box runs on to (130, 70). The
    // section grows to take in the whole box, while the child at x = 150 does not count, nor does
    // the connector that leads to it.
    auto* inside = new BoxedNode("Inside", {90, 40, 130, 70});
    inside->setPosition(90, 40, false, true);
    auto* outside = new BoxedNode("Outside", {150, 10, 190, 400});
    outside->setPosition(150, 10, false, true);
    ASSERT_TRUE(hall->insertChild(inside, false));
    ASSERT_TRUE(hall->insertChild(outside, false));
    connect(hall, inside, outside, "HalfIn");
    EXPECT_TRUE(hall->liesInSection(*inside));
    EXPECT_FALSE(hall->liesInSection(*outside));
    struct Case {
        const char* what;
        double ratio;
        Rect expected;
    };
    // The section ends at 200 + 130 = 330 and 100 + 70 = 170. At half the scale the extent is
    // halved and the corner stays: 200 + 65 = 265 and 100 + 35 = 135.
    const Case cases[] = {
        {"at its scale", 1.0, {200, 100, 330, 170}},
        {"at half", 0.5, {200, 100, 265, 135}},
    };
    for (const Case& c : cases) {
        const Rect got = hall->sectionRectInParent(hall->unitAxes(), c.ratio);
        EXPECT_EQ(std::tie(got.left, got.top, got.right, got.bottom),
                  std::tie(c.expected.left, c.expected.top, c.expected.right, c.expected.bottom))
            << c.what;
    }
    // Stands exactly on the far corner of the area, (100, 50), and still counts as inside. Its box
    // would widen the section to 40000.
    auto* wide = new BoxedNode("Wide", {100, 50, 40000, 60});
    wide->setPosition(100, 50, false, true);
    ASSERT_TRUE(hall->insertChild(wide, false));
    const Rect capped = hall->sectionRectInParent(hall->unitAxes(), 1.0);
    EXPECT_EQ(capped.right - capped.left, Network::extentLimit) << "the edge ends at the limit";
}

TEST_F(NetworkWindowTest, ASectionShowsItsChildrenThroughItsPlacement) {
    constexpr std::uint32_t green = 0x00FF00;
    struct Case {
        const char* what;
        double scale;
        std::int32_t iconEnd;
    };
    // The node at (10, 10) of the section draws its 40 x 40 black icon.
    const Case cases[] = {{"at the parent's scale", 1.0, 250},
                          {"at half the parent's scale", 0.5, 225}};
    for (const Case& c : cases) {
        Network* plant = frame(root, "Plant");
        plant->setAxesOrigin({0, 0});
        Network* hall = sectionIn(plant, 2);
        hall->setBgColor(green);
        hall->setScaleFactor(Network::defaultScaleFactor * c.scale);
        node(hall, "Box")->setPosition(10, 10, false, true);
        DeviceContext image(400, 400, 0x123456);
        plant->paintInto(image, 400, 400, false);
        // A child's place and size both scale with the section. At half scale the icon starts at
        // 200 + 5 = 205 and ends at 200 + (10 + 40) / 2 = 225. The row y lies two pixels into the
        // icon, so the walk from iconStart to iconEnd crosses it.
        const auto iconStart = static_cast<std::int32_t>(10 * c.scale);
        const std::int32_t y = 100 + iconStart + 2;
        EXPECT_EQ(image.pixel(200 + iconStart, y), black) << c.what;
        EXPECT_EQ(image.pixel(c.iconEnd - 1, y), black) << c.what;
        EXPECT_EQ(image.pixel(c.iconEnd + 1, y), green) << c.what;
        EXPECT_EQ(image.pixel(201, 101), green) << c.what << ": the section's background";
        EXPECT_EQ(image.pixel(150, 150), white) << c.what << ": the plant's background";
        plant->destroyNow();
    }
}

TEST_F(NetworkWindowTest, TheUserDefinedTabsCommandsRunTheUserMenusMethods) {
    Network* plant = frame(root, "Plant");
    method(plant, "Greet");
    struct Case {
        const char* what;
        std::uint32_t command;
        bool withMenu;
        bool handled;
        std::vector<std::string> queued;
    };
    // A command is the number 34448 plus the index of the entry, and the tab owns the numbers up
    // to 34462. Only a command that leads to an entry with an existing method is reported as
    // handled.
    const Case cases[] = {
        {"the first entry", 34448, true, true, {"Greet(Plant)"}},
        {"an entry naming no method", 34449, true, false, {}},
        {"beyond the entries", 34450, true, false, {}},
        {"the last command, no entry", 34462, true, false, {}},
        {"beyond the tab's commands", 34463, true, false, {}},
        {"no user menu", 34448, false, false, {}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<UserMenu> menu;
        if (c.withMenu) {
            menu = std::make_unique<UserMenu>();
            menu->addEntry(u"Greet", "Greet");
            menu->addEntry(u"Gone", "NoSuchMethod");
        }
        plant->setUserMenu(std::move(menu));
        EXPECT_EQ(plant->onNetworkCommand(c.command, false, false, false), c.handled) << c.what;
        EXPECT_EQ(queuedCalls(), c.queued) << c.what;
        // The command queues its call instead of running it. Without emptying the queue, the call
        // of the first case would turn up in those that follow.
        Interpreter::discardPending();
    }
}

// The shell's user-defined tab as the frame leaves it: the definition and frame shown, or none.
class RecordingUserTab : public IFrameWindowViewers {
public:
    bool ShowUserDefinedRibbonTab(const UserRibbonDefinition* shown, unsigned first,
                                  Network* frame) override {
        ++shows;
        // Keeps the address and not a copy, so a test can compare it with the frame's own
        // definition and sees its contents as they are at the time of the check.
        definition = shown;
        firstCommand = first;
        owner = frame;
        return true;
    }
    bool RemoveUserDefinedRibbonTab() override {
        // The removal is counted even if no tab was shown, so removals tells how often the frame
        // asked, not how many tabs went.
        definition = nullptr;
        owner = nullptr;
        ++removals;
        return true;
    }
    bool UpdateUserDefinedRibbonTab() override {
        ++updates;
        return true;
    }

    const UserRibbonDefinition* definition = nullptr;
    unsigned firstCommand = 0;
    Network* owner = nullptr;
    int shows = 0;
    int removals = 0;
    int updates = 0;
};

// Installs the services for the test's span and puts back what was there.
class InstalledServices {
public:
    // The earlier services are read in the initialiser, before install replaces them.
    explicit InstalledServices(IFrameWindowViewers& services)
        : before_(IFrameWindowViewers::installed()) {
        IFrameWindowViewers::install(&services);
    }
    // In the tests the tab is declared before this object and is therefore destroyed after it, so
    // the services are put back while the tab still exists.
    ~InstalledServices() { IFrameWindowViewers::install(before_); }
    InstalledServices(const InstalledServices&) = delete;
    // A copy would put the earlier services back a second time, at the end of its own life.
    InstalledServices& operator=(const InstalledServices&) = delete;

private:
    IFrameWindowViewers* before_;
};

TEST_F(NetworkWindowTest, OpeningTheWindowShowsAnActiveUserMenuAsTheUserDefinedTab) {
    RecordingUserTab tab;
    const InstalledServices installed(tab);
    Network* plant = frame(root, "Plant");
    auto menu = std::make_unique<UserMenu>();
    menu->setTitle(u"Tools");
    menu->addEntry(u"#Run", "");
    menu->addEntry(u"Greet", "Greet");
    menu->setActive(true);
    plant->setUserMenu(std::move(menu));
    open(plant);
    // The tab is given the frame's own definition, not a temporary one. Opening shows it once and
    // then updates it once.
    ASSERT_EQ(tab.definition, &plant->userRibbonDefinition());
    EXPECT_EQ(tab.owner, plant);
    EXPECT_EQ(tab.firstCommand, 34448u);
    EXPECT_EQ(tab.updates, 1);
    EXPECT_EQ(tab.definition->caption(), u"Tools");
    ASSERT_EQ(tab.definition->entries().size(), 2u);
    EXPECT_EQ(tab.definition->entries()[1].caption, u"Greet");
    EXPECT_EQ(tab.definition->entries()[1].method, "Greet");

    // Changing the menu object directly does not touch the tab; showUserMenu is what carries the
    // new state over, and it returns false as it has nothing to show.
    plant->userMenu()->setActive(false);
    EXPECT_FALSE(plant->showUserMenu());
    EXPECT_EQ(tab.definition, nullptr) << "an inactive menu removes the tab";
    EXPECT_EQ(tab.removals, 1);
    plant->setUserMenu(nullptr);
    // The window is still open, so this brings it forward. The frame asks for a removal once more
    // although the tab is already gone.
    open(plant);
    EXPECT_EQ(tab.definition, nullptr) << "no menu, no tab";
    EXPECT_EQ(tab.removals, 2);
    EXPECT_EQ(tab.updates, 1);
}

TEST_F(NetworkWindowTest, AFrameThatGoesTakesTheTabOfItsUserMenuWithIt) {
    RecordingUserTab tab;
    const InstalledServices installed(tab);
    std::vector<Network*> frames;
    for (const char* name : {"Plant", "Hall"}) {
        Network* plant = frame(root, name);
        auto menu = std::make_unique<UserMenu>();
        menu->addEntry(u"Greet", "Greet");
        menu->setActive(true);
        plant->setUserMenu(std::move(menu));
        open(plant);
        frames.push_back(plant);
    }
    // There is a single tab, so opening the second frame's window took it over from the first.
    ASSERT_EQ(tab.owner, frames[1]);
    // The first frame no longer owns the tab and must leave it alone; removing it here would take
    // away the second frame's menu.
    frames[0]->destroyNow();
    EXPECT_EQ(tab.removals, 0) << "the tab shows another frame's menu";
    frames[1]->destroyNow();
    EXPECT_EQ(tab.removals, 1);
    EXPECT_EQ(tab.definition, nullptr);
}

TEST_F(NetworkWindowTest, MenuMemberWritesShowTheUserMenuAgainWhileTheWindowIsActive) {
    RecordingUserTab tab;
    const InstalledServices installed(tab);
    Network* plant = frame(root, "Plant");
    auto menu = std::make_unique<UserMenu>();
    menu->setTitle(u"Tools");
    menu->addEntry(u"Greet", "Greet");
    menu->setActive(true);
    plant->setUserMenu(std::move(menu));
    RecordingView& view = open(plant);
    Table entries(nullptr, List::copyMode);
    TransientObject cell;
    cell.setString("Open");
    entries.setCell(1, 1, cell, false);
    // The steps build on one another, and the three counts are totals since the start, where
    // opening the window already gave one show and one update.
    const struct {
        bool windowActive;
        const char* member;
        std::variant<const char*, bool, List*> value;
        int shows;
        int removals;
        int updates;
        const char16_t* caption;
        const char* what;
    } steps[] = {
        {false, "UserMenuTitle", "Other", 1, 0, 1, u"Tools", "another window is active"},
        {true, "UserMenuTitle", "Hall", 2, 0, 1, u"Hall", "a shown menu shows again"},
        {true, "UserMenu", &entries, 3, 0, 1, u"Hall", "so it does with new entries"},
        {true, "ShowUserMenu", false, 3, 1, 1, nullptr, "switched off, the tab goes"},
        {true, "UserMenuTitle", "Yard", 3, 1, 1, nullptr, "a menu not shown stays so"},
        {false, "ShowUserMenu", true, 3, 1, 1, nullptr, "switched on behind another window"},
        {true, "ShowUserMenu", true, 4, 1, 2, u"Yard", "switched on: shown and chosen again"},
    };
    for (const auto& step : steps) {
        // The test sets by hand whether the window is active. While it is not, a write is stored
        // in the menu but the tab is left as it is, because it may belong to the window in front.
        view.active = step.windowActive;
        NwObjRequest request(step.member);
        if (const auto* text = std::get_if<const char*>(&step.value))
            request.text(*text);
        else if (const auto* table = std::get_if<List*>(&step.value))
            request.list(*table);
        else
            request.boolean(std::get<bool>(step.value));
        EXPECT_TRUE(request.assign(*plant)) << step.what;
        EXPECT_EQ(tab.shows, step.shows) << step.what;
        EXPECT_EQ(tab.removals, step.removals) << step.what;
        EXPECT_EQ(tab.updates, step.updates) << step.what;
        if (step.caption) {
            ASSERT_NE(tab.definition, nullptr) << step.what;
            // The frame's definition is filled anew only when the menu is shown. That is why the
            // first step still reads Tools, and why the last one reads Yard, written two steps
            // before while the menu was off.
            EXPECT_EQ(tab.definition->caption(), step.caption) << step.what;
            // The third show is the one that brings the new table, whose cell (1, 1) is the
            // caption of the first entry.
            EXPECT_EQ(tab.definition->entries().front().caption, tab.shows > 2 ? u"Open" : u"Greet")
                << step.what;
        } else {
            EXPECT_EQ(tab.definition, nullptr) << step.what;
        }
    }
}

TEST_F(NetworkWindowTest, ASectionsLabelStandsUnderTheSection) {
    Network* plant = frame(root, "Plant");
    plant->setAxesOrigin({0, 0});
    plant->setNetworkFlags(plant->networkFlags() | 0x2); // labels shown
    Network* hall = sectionIn(plant, 2);
    hall->setLabel(u"Hall", 1);
    DeviceContext image(400, 400, 0x123456);
    plant->paintInto(image, 400, 400, false);
    // The section covers (200, 100) to (300, 150); the plant's background is white.
    std::int32_t letterPixels = 0;
    // Counts pixels that differ from the background in a strip just below the section, so the test
    // does not depend on the font or on how its edges are smoothed.
    for (std::int32_t y = 151; y < 170; ++y)
        for (std::int32_t x = 200; x < 260; ++x)
            letterPixels += image.pixel(x, y) != white ? 1 : 0;
    EXPECT_GT(letterPixels, 0);
    EXPECT_EQ(image.pixel(199, 160), white) << "nothing left of the section";
}

TEST_F(NetworkWindowTest, ASectionDrawnOutsideAPaintingAsksItsParentsWindowForARepaint) {
    Network* plant = frame(root, "Plant");
    Network* hall = sectionIn(plant, 1);
    auto* box = new BoxedNode("Box", {90, 40, 130, 70});
    box->setPosition(90, 40, false, true);
    ASSERT_TRUE(hall->insertChild(box, false));
    open(plant);
    DeviceContext image(10, 10, 0);
    DrawRecord record;
    record.dc = &image;
    hall->updateDisplay(record);
    // The section with the box in it covers (200, 100) to (330, 170). The area queued has a margin
    // of one pixel on each side, hence 130 + 2 and 70 + 2.
    EXPECT_EQ(plant->windowRecord()->pendingUpdate,
              (FrameWindowRecord::UpdateRect{199, 99, 132, 72}));
    EXPECT_EQ(image.pixel(5, 5), 0u) << "nothing drawn";
    plant->closeDialog();
}

TEST_F(NetworkWindowTest, ASectionFarOutQueuesOnlyItsPartInsideTheWindow) {
    using Update = FrameWindowRecord::UpdateRect;
    // The first three positions are the usual (200, 100) moved by 65536 in one direction. Cut to
    // 16 bits before clipping they would fall back on (200, 100) and queue a visible area. The
    // last two are clipped in part: 31949 to 32000 leaves 51, and -101 to 31 leaves 31.
    struct Case {
        const char* what;
        NwObj::Pair position;
        Update expected;
    };
    // The section is 100 by 50 with the frame's box of 130 by 70.
    const Case cases[] = {
        {"beyond 16 bits to the right", {65736, 100}, {0, 0, 0, 0}},
        {"beyond 16 bits to the left", {-65336, 100}, {0, 0, 0, 0}},
        {"beyond 16 bits below", {200, 65636}, {0, 0, 0, 0}},
        {"across the extent limit", {31950, 100}, {31949, 99, 51, 72}},
        {"across the left edge", {-100, 100}, {0, 99, 31, 72}},
    };
    for (const Case& c : cases) {
        Network* plant = frame(root, "Plant");
        Network* hall = sectionIn(plant, 1);
        auto* box = new BoxedNode("Box", {90, 40, 130, 70});
        box->setPosition(90, 40, false, true);
        ASSERT_TRUE(hall->insertChild(box, false));
        hall->setPosition(c.position.first, c.position.second, false, true);
        open(plant);
        // The record has no device context to draw on; the call only needs to queue the area in
        // the parent's window.
        hall->updateDisplay(DrawRecord{});
        EXPECT_EQ(plant->windowRecord()->pendingUpdate, c.expected) << c.what;
        plant->closeDialog();
        plant->destroyNow();
    }
}

TEST_F(NetworkWindowTest, APreviewShowsTheChildrensIconsShrunkOnlyWhenTheyDoNotFit) {
    struct Case {
        const char* what;
        NwObj::Pair position;
        DeviceContext::Point inIcon;
        DeviceContext::Point beside;
    };
    // The node's default icon is 40 x 40 black pixels.
    const Case cases[] = {
        {"fits: as it is", {100, 50}, {120, 70}, {99, 70}},
        {"1040 x 640 shrunk by 170 / 640", {1000, 600}, {270, 164}, {150, 100}},
    };
    for (const Case& c : cases) {
        Network* plant = frame(root, "Plant");
        plant->setAxesOrigin({0, 0});
        plant->setBgColor(0x00FF00);
        node(plant, "Station")->setPosition(c.position.first, c.position.second, false, true);
        const std::unique_ptr<DeviceContext> preview =
            FramePreview::draw(*plant, FramePreview::previewWidth, FramePreview::previewHeight);
        // In the second case one factor serves both directions: the icon from (1000, 600) to
        // (1040, 640) times 170 / 640 lies at about (266, 159) to (276, 170), around the point
        // (270, 164). In the first case the factor is 1, so x = 99 is the column just before the
        // icon.
        EXPECT_EQ(preview->pixel(c.inIcon.x, c.inIcon.y), black) << c.what;
        EXPECT_EQ(preview->pixel(c.beside.x, c.beside.y), 0x00FF00u) << c.what;
        EXPECT_FALSE(FramePreview::png(*plant).empty()) << c.what;
        plant->destroyNow();
    }
}

TEST_F(NetworkWindowTest, AFrameDeletedWithItsWindowOpenClosesIt) {
    Network* plant = frame(root, "Plant");
    RecordingView& view = open(plant);
    plant->destroyNow();
    // The view belongs to the recording windows and not to the frame, so it can still be read
    // after the frame is gone.
    EXPECT_EQ(view.closes, 1);
    EXPECT_EQ(Network::openWindowCount(), 0);
}

} // namespace
