/*
 * Sends mouse, keyboard, wheel and menu commands to an open frame and checks the selection,
 * positions, zoom, icon matrices and opened dialogs that result. A drag is a press, some moves and
 * an end, with MouseGrab holding the mouse in between, so the drag tests look at the grab as well
 * as at the outcome. Several tests run a table of cases over one frame and first reset what the
 * previous case changed; the media key cases instead form one sequence. Grid steps, animation
 * switches, the toolbox choice and the drawn connector are shared by the whole process, so tests
 * that change them put them back.
 */
#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/frames/MediaKeys.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/NwToolbar.h"
#include "KorvantCore/startup/ToolboxChoice.h"
#include "tests/KorvantCore/frames/NetworkEditingFixture.h"

namespace {

using Names = std::vector<std::string>;

// Without a modifier the hit object replaces the selection, and a click on nothing empties it.
// Shift adds and Ctrl toggles, and a Shift click that hits nothing changes nothing.
TEST_F(NetworkEditingTest, AClickSelectsWhatItHitsAndExtendsTheSelectionWithShiftOrCtrl) {
    struct Case {
        const char* what;
        bool firstSelected;
        bool onSecond;
        bool onFirst;
        std::uint32_t flags;
        Names expected;
    };
    const Case cases[] = {
        {"a click selects only what it hits", true, true, false, 0, {"Second"}},
        {"Shift adds to the selection",
         true,
         true,
         false,
         WindowMessage::shiftFlag,
         {"First", "Second"}},
        {"Ctrl takes a selected object out", true, false, true, WindowMessage::controlFlag, {}},
        {"Shift on empty space keeps the selection",
         true,
         false,
         false,
         WindowMessage::shiftFlag,
         {"First"}},
        {"a click on empty space deselects", true, false, false, 0, {}},
    };
    for (const Case& c : cases) {
        plant->deselectAll();
        // The flag is set directly, so the starting selection does not depend on the click
        // handling being tested. deselectAll has already cleared Second, which an earlier case may
        // have left selected.
        first->setFlag(NwObj::flagSelected, c.firstSelected);
        // With neither flag set the point (200, 250) is used: halfway between the two nodes and
        // 150 below them, where no icon lies.
        const NwObj::Pair at = c.onSecond  ? inside(*second)
                               : c.onFirst ? inside(*first)
                                           : NwObj::Pair{200, 250};
        click(at.first, at.second, c.flags);
        EXPECT_EQ(selectedNames(), c.expected) << c.what;
    }
}

// Below starts each case selected and lies outside the smaller bands. It therefore shows whether a
// band replaces the selection, adds to it or leaves it alone.
TEST_F(NetworkEditingTest, TheRubberBandSelectsEveryChildItMeetsAndEscapeEndsIt) {
    TestNode* below = placed("Below", 100, 400);
    // The bands are built from the measured icons, so the cases hold for whatever size the icons
    // have.
    const NwObj::Rect firstIcon = first->getIconRect(true).value();
    const NwObj::Rect secondIcon = second->getIconRect(true).value();
    struct Case {
        const char* what;
        NwObj::Pair from;
        NwObj::Pair to;
        std::uint32_t flags;
        bool escape;
        Names expected;
    };
    // The first band reaches one unit into Second's icon and still selects it, so overlap is
    // enough and the icon need not be enclosed. The third ends exactly on First's left edge, which
    // does not count as overlap. In the Shift case Below was selected earlier but is listed last:
    // the names follow the order of the children, not the order of selecting.
    const Case cases[] = {
        {"a band over both",
         {50, 50},
         {secondIcon.left + 1, secondIcon.top + 1},
         0,
         false,
         {"First", "Second"}},
        {"drawn backwards",
         {secondIcon.left + 1, secondIcon.bottom + 20},
         {50, 50},
         0,
         false,
         {"First", "Second"}},
        {"a band that only touches an edge meets nothing",
         {50, 50},
         {firstIcon.left, 90},
         0,
         false,
         {}},
        {"Escape leaves the selection as it was", {50, 50}, {600, 600}, 0, true, {"Below"}},
        {"Shift keeps what was selected",
         {50, 50},
         {firstIcon.left + 1, firstIcon.top + 1},
         WindowMessage::shiftFlag,
         false,
         {"First", "Below"}},
    };
    for (const Case& c : cases) {
        plant->deselectAll();
        below->setFlag(NwObj::flagSelected, true);
        dragTo(c.from.first, c.from.second, c.to.first, c.to.second, c.flags);
        // Without a running grab the Escape or the release below would have nothing to end, and
        // the Escape case would pass without testing anything.
        ASSERT_NE(MouseGrab::current(), nullptr) << c.what;
        if (c.escape)
            key(WindowMessage::escapeKey);
        else
            releaseAt(c.to.first, c.to.second);
        EXPECT_EQ(MouseGrab::current(), nullptr) << c.what;
        EXPECT_EQ(selectedNames(), c.expected) << c.what;
    }
}

// 40000 does not fit a signed 16-bit coordinate, where it would turn into -25536 and the band
// would point the wrong way.
TEST_F(NetworkEditingTest, ABandReachingFarOutInAFrameZoomedOutDoesNotWrap) {
    TestNode* farOut = placed("FarOut", 31000, 150);
    dragTo(50, 50, 40000, 300);
    releaseAt(40000, 300);
    EXPECT_EQ(selectedNames(), (Names{"First", "Second", "FarOut"}));
    EXPECT_TRUE(farOut->hasFlag(NwObj::flagSelected));
    // The last two values are extents: the height is 300 - 100 = 200, and the width of 39900 is
    // held to 32000. In the drag above, a band from 50 with that width still reaches 32050, beyond
    // FarOut at 31000.
    EXPECT_EQ(RubberBand::between(40000, 300, 100, 100), (RubberBand::Band{100, 100, 32000, 200}));
}

TEST_F(NetworkEditingTest, TheBandIsDrawnOverTheWindowUntilItEnds) {
    const auto dark = [this](int x, int y) { return view->pixels.pixel(x, y) == 0x000000; };
    // Counts the black pixels in a stretch of 30 along y = 250, the bottom edge of the band drawn
    // from (10, 220) to (40, 250).
    const auto bandEdgeDrawn = [&] {
        int darkPixels = 0;
        for (int x = 10; x < 40; ++x)
            darkPixels += dark(x, 250) ? 1 : 0;
        return darkPixels;
    };
    dragTo(10, 220, 40, 250);
    // The band shows up in the frame's own painting, so the window is painted again after each
    // change before pixels are counted.
    plant->paintWindow(view->pixels, 0, 0, 400, 300);
    const int whileDragging = bandEdgeDrawn();
    EXPECT_GT(whileDragging, 5) << "the band's bottom edge is dotted";
    EXPECT_LT(whileDragging, 30) << "with gaps between its dots";
    key(WindowMessage::escapeKey);
    plant->paintWindow(view->pixels, 0, 0, 400, 300);
    // A count of zero also proves that the dark pixels counted before came from the band and not
    // from something else in that row.
    EXPECT_EQ(bandEdgeDrawn(), 0);
}

// A step that would push an icon out of the permitted range is refused as a whole. It is not
// shortened to fit, and it holds back the other selected objects too.
TEST_F(NetworkEditingTest, ArrowsMoveTheSelectionByOneOrByTheGridWithShift) {
    PredestSettings& settings = Preferences::record();
    const std::int32_t gridX = settings.gridX;
    const std::int32_t gridY = settings.gridY;
    // The two steps differ, so a mix-up of the axes would show.
    settings.gridX = 10;
    settings.gridY = 15;
    const NwObj::Rect icon = first->getIconRect(true).value();
    const std::int32_t width = icon.right - icon.left;
    // The icon need not begin at the object's position, while the limits apply to the icon. This
    // offset converts between the two.
    const std::int32_t cornerOffset = icon.left - first->positionX();
    // At this x the icon's right edge stands 5 short of the last coordinate.
    const std::int32_t nearEdge = 31999 - 5 - width - cornerOffset;
    struct Case {
        const char* what;
        std::uint32_t key;
        std::int64_t held;
        NwObj::Pair start;
        NwObj::Pair expected;
    };
    const std::int64_t shift = WindowMessage::shiftFlag;
    // Starting at -cornerOffset puts the icon's left edge at 0, so one step left would leave the
    // frame. From nearEdge the right edge is at 31994: the grid step of 10 would give 32004 and is
    // refused, while a step of 1 gives 31995 and is allowed.
    const Case cases[] = {
        {"Right", WindowMessage::rightKey, 0, {100, 100}, {101, 100}},
        {"Shift+Right by the grid step", WindowMessage::rightKey, shift, {100, 100}, {110, 100}},
        {"Shift+Down by the vertical grid step",
         WindowMessage::downKey,
         shift,
         {100, 100},
         {100, 115}},
        {"Up", WindowMessage::upKey, 0, {100, 100}, {100, 99}},
        {"Left at the frame's edge stays",
         WindowMessage::leftKey,
         0,
         {-cornerOffset, 100},
         {-cornerOffset, 100}},
        {"Shift+Right that would reach 32000 stays",
         WindowMessage::rightKey,
         shift,
         {nearEdge, 100},
         {nearEdge, 100}},
        {"Right within the last steps",
         WindowMessage::rightKey,
         0,
         {nearEdge, 100},
         {nearEdge + 1, 100}},
    };
    for (const Case& c : cases) {
        plant->deselectAll();
        first->setPosition(c.start.first, c.start.second, false, true);
        // Second has room in every direction, so when it stays put the reason is First's refusal.
        second->setPosition(300, 300, false, true);
        first->setFlag(NwObj::flagSelected, true);
        second->setFlag(NwObj::flagSelected, true);
        key(c.key, c.held);
        EXPECT_EQ(NwObj::Pair(first->positionX(), first->positionY()), c.expected) << c.what;
        // The move expected of First is applied to Second as well: Shift+Down gives an offset of
        // (0, 15), so Second should end at (300, 315).
        const NwObj::Pair offset{c.expected.first - c.start.first,
                                 c.expected.second - c.start.second};
        EXPECT_EQ(NwObj::Pair(second->positionX(), second->positionY()),
                  NwObj::Pair(300 + offset.first, 300 + offset.second))
            << c.what << ": the whole selection moves alike";
    }
    // The settings record is shared, so other tests would see these steps. A failed EXPECT does
    // not leave the test, so this is still reached after one.
    settings.gridX = gridX;
    settings.gridY = gridY;
}

// Locking the structure stops the move itself, not the selecting, and the user is told why on the
// console.
TEST_F(NetworkEditingTest, AnArrowInALockedFrameIsRefused) {
    plant->setModifyFlag(false);
    first->setFlag(NwObj::flagSelected, true);
    key(WindowMessage::rightKey);
    EXPECT_EQ(first->positionX(), 100);
    EXPECT_NE(console.output.find("The structure of the Frame is currently locked."),
              std::string::npos);
}

TEST_F(NetworkEditingTest, CtrlRightTurnsOneObjectsIconByADegree) {
    first->setFlag(NwObj::flagSelected, true);
    key(WindowMessage::rightKey, WindowMessage::controlFlag);
    const std::array<float, 4>& matrix = first->icons().matrix();
    // acos(-1) is pi, so this is one degree in radians. The matrix should then hold about 0.99985
    // and 0.01745.
    const double degree = std::acos(-1.0) / 180.0;
    EXPECT_NEAR(matrix[0], std::cos(degree), 1e-6);
    // Only the size of the sine is compared, so this test leaves the direction of the turn open.
    EXPECT_NEAR(std::abs(matrix[1]), std::sin(degree), 1e-6);
    EXPECT_EQ(NwObj::Pair(first->positionX(), first->positionY()), NwObj::Pair(100, 100))
        << "one object stays where it is";
    EXPECT_EQ(second->icons().matrix()[1], 0.0f) << "the unselected icon stays";
}

// Several objects turn as a group: the positions orbit a common middle and the icons turn by the
// same step. Shift makes that step 45 degrees instead of one.
TEST_F(NetworkEditingTest, CtrlShiftLeftTurnsSeveralObjectsCounterClockwiseAboutTheirMiddle) {
    first->setFlag(NwObj::flagSelected, true);
    second->setFlag(NwObj::flagSelected, true);
    // The middle of the rectangle around both icons stays where it is.
    const NwObj::Rect left = first->getIconRect(true).value();
    const NwObj::Rect right = second->getIconRect(true).value();
    // right and bottom lie one past the last pixel, hence the - 1. An icon from 100 to 132 covers
    // pixels 100 to 131 and has its middle at 115.5.
    const double middleX = (left.left + right.right - 1) / 2.0;
    const double middleY =
        (std::min(left.top, right.top) + std::max(left.bottom, right.bottom) - 1) / 2.0;
    key(WindowMessage::leftKey, WindowMessage::controlFlag | WindowMessage::shiftFlag);
    // 200 apart on a line, turned by 45 degrees: the second now stands up and to the right of
    // the first, 200 / sqrt(2) along each axis.
    const double along = 200.0 / std::sqrt(2.0);
    EXPECT_NEAR(second->positionX() - first->positionX(), along, 1.0);
    EXPECT_NEAR(first->positionY() - second->positionY(), along, 1.0);
    // Their own middle (200, 100) turned about that middle as well.
    const double dx = 200 - middleX;
    const double dy = 100 - middleY;
    // The sine and cosine of 45 degrees are equal, so one factor serves both. As y grows
    // downwards, a counter-clockwise turn takes (dx, dy) to (dx + dy, dy - dx) times this factor.
    const double half = std::sqrt(0.5);
    // Positions are whole numbers, so each may be off by rounding; hence the tolerance of 1.
    EXPECT_NEAR((first->positionX() + second->positionX()) / 2.0, middleX + dx * half + dy * half,
                1.0);
    EXPECT_NEAR((first->positionY() + second->positionY()) / 2.0, middleY - dx * half + dy * half,
                1.0);
    EXPECT_NE(first->icons().matrix()[1], 0.0f) << "each icon turns too";
}

// Letters typed close together add up to one text, and a longer pause or a full text starts a new
// one. Case is ignored, and when several names match, Machine is chosen before machine2.
TEST_F(NetworkEditingTest, TypedLettersSelectTheFirstNameThatBeginsWithThem) {
    first->setName("machine2", 4);
    second->setName("Machine", 4);
    placed("Assembly", 500, 100);
    struct Typed {
        char16_t character;
        std::uint32_t after;
    };
    struct Case {
        const char* what;
        std::vector<Typed> typed;
        Names expected;
    };
    // At 10 ms apart these 63 letters take 630 ms, so the text fills up without a pause that would
    // restart it.
    std::vector<Typed> long63(63, Typed{u'x', 10});
    std::vector<Typed> overflowing = long63;
    overflowing.push_back({u'm', 10});
    // After 900 ms the a extends m to "ma", while after 1100 ms it stands alone and finds
    // Assembly. In the overflow case the 64th letter drops the x's, and the m alone finds Machine.
    // The last case follows a selected Machine and expects nothing, so a text without a match also
    // clears the selection.
    const Case cases[] = {
        {"m then a within the second", {{u'm', 0}, {u'a', 900}}, {"Machine"}},
        {"m, then a 1.1 s later", {{u'm', 0}, {u'a', 1100}}, {"Assembly"}},
        {"M selects the shorter of the names", {{u'M', 0}}, {"Machine"}},
        {"a 64th byte starts the text anew", overflowing, {"Machine"}},
        {"no name begins so", long63, {}},
    };
    for (const Case& c : cases) {
        // Five seconds are well beyond the pause, so letters left from the previous case do not
        // join this one's.
        clock += 5000;
        for (const Typed& t : c.typed) {
            // The time has to move before the letter is sent, as the letter is judged by the clock
            // at its arrival.
            clock += t.after;
            type(t.character);
        }
        EXPECT_EQ(selectedNames(), c.expected) << c.what;
    }
}

TEST_F(NetworkEditingTest, TheWheelWithCtrlZooms) {
    struct Case {
        const char* what;
        std::int16_t turn;
        std::uint32_t flags;
        float expected;
    };
    // A notch is 120. With Ctrl it changes the zoom by 0.25, with Shift as well it doubles it, and
    // half a notch is too little to change anything. These values are exact in binary, so they can
    // be compared for equality.
    const Case cases[] = {
        {"forward with Ctrl", 120, WindowMessage::controlFlag, 1.25f},
        {"back with Ctrl", -120, WindowMessage::controlFlag, 0.75f},
        {"forward with Ctrl and Shift", 120, WindowMessage::controlFlag | WindowMessage::shiftFlag,
         2.0f},
        {"without Ctrl", 120, 0, 1.0f},
        {"half a notch", 60, WindowMessage::controlFlag, 1.0f},
    };
    for (const Case& c : cases) {
        plant->setZoom(1.0f);
        // The turn sits in the upper half of the low 32 bits. The cast to 16 unsigned bits keeps a
        // negative turn from spreading: -120 becomes 0xFF88 and then 0xFF880000, which leaves the
        // flags below untouched.
        input(ObjCommand::otherInput, WindowMessage::mouseWheel,
              c.flags | std::uint64_t(std::uint16_t(c.turn)) << 16, 10, 10);
        EXPECT_EQ(plant->zoom(), c.expected) << c.what;
    }
}

// A double click takes one of two ways: the controller opens through the dialogs, while a child
// frame gets a window of its own.
TEST_F(NetworkEditingTest, ADoubleClickOpensTheObjectUnderTheMouse) {
    EventCtl* events = controller(plant);
    ASSERT_NE(events, nullptr);
    events->setPosition(100, 300, false, true);
    Network* hall = frame(plant, "Hall");
    hall->setPosition(300, 300, false, true);
    // The mouse is moved onto the object first, as a real pointer would have to arrive there
    // before it can double-click.
    const auto doubleClick = [this](const NwObj& object) {
        const NwObj::Pair at = inside(object);
        input(ObjCommand::otherInput, WindowMessage::mouseMove, 0, at.first, at.second);
        input(ObjCommand::input, WindowMessage::leftButtonDoubleClick,
              WindowMessage::leftButtonFlag, at.first, at.second);
    };
    doubleClick(*events);
    EXPECT_EQ(dialogs.opened, (std::vector<const NwObj*>{events}));
    // Taken after the controller was opened, so the one extra view below can be credited to Hall.
    const std::size_t viewsBefore = windows.views.size();
    doubleClick(*hall);
    EXPECT_EQ(windows.views.size(), viewsBefore + 1) << "the frame child opens its window";
    EXPECT_NE(hall->windowRecord(), nullptr);
    // Still the controller's entry alone: opening Hall did not go through the dialogs.
    EXPECT_EQ(dialogs.opened.size(), 1u);
}

// The drag begins on empty space, so it draws a zoom rectangle. Begun on an object, the same keys
// fit that object's icon instead.
TEST_F(NetworkEditingTest, CtrlShiftAndADragZoomToTheRectangle) {
    // The view is 400 x 300: a band of 200 x 100 fills it at twice the size, held to the
    // client's proportions by its shorter side.
    dragTo(600, 500, 800, 600, WindowMessage::controlFlag | WindowMessage::shiftFlag);
    releaseAt(800, 600);
    // The width would allow 400 / 200 = 2 and the height 300 / 100 = 3; the smaller one keeps the
    // whole rectangle in view.
    EXPECT_EQ(plant->zoom(), 2.0f);
    // The rectangle's top-left corner at the new zoom: 600 * 2 and 500 * 2.
    EXPECT_EQ(view->scroll, (DeviceContext::Point{1200, 1000}));
    EXPECT_TRUE(selectedNames().empty());
}

// The step functions change the zoom passed by reference, so they can be tested without a window.
TEST_F(NetworkEditingTest, ZoomStepsOutAndInWithTheirCoarseStepsAndTheExtentLimit) {
    struct Case {
        const char* what;
        float from;
        bool in;
        bool coarse;
        float expected;
    };
    // Fine steps land on quarters, which is why 0.3 goes down to 0.25 and not to 0.05. The coarse
    // steps here double or halve, and the zoom stays within 0.25 and 4.
    const Case cases[] = {
        {"out from 0.3", 0.3f, false, false, 0.25f},
        {"out at the smallest", 0.25f, false, false, 0.25f},
        {"out from 2 with Shift", 2.0f, false, true, 1.0f},
        {"out from 1 with Shift", 1.0f, false, true, 0.5f},
        {"in from 1 with Shift", 1.0f, true, true, 2.0f},
        {"in from 0.5 with Shift", 0.5f, true, true, 1.0f},
        {"in from 1", 1.0f, true, false, 1.25f},
        {"in at the largest", 4.0f, true, false, 4.0f},
    };
    for (const Case& c : cases) {
        float zoom = c.from;
        if (c.in)
            Network::zoomInStep(zoom, c.coarse);
        else
            Network::zoomOutStep(zoom, c.coarse);
        EXPECT_EQ(zoom, c.expected) << c.what;
    }
    float zoom = 0.3f;
    EXPECT_EQ(Network::zoomOutStep(zoom, false), 4) << "the denominator of 0.25";
}

TEST_F(NetworkEditingTest, ZoomInIsRefusedWhenTheZoomedExtentWouldReachTheLimit) {
    second->setPosition(25600, 100, false, true);
    plant->onNetworkCommand(Network::zoomInCommand, false, false, false);
    EXPECT_EQ(plant->zoom(), 1.0f) << "25600 and more at 1.25 reach 32000";
    // With the far node back at 300 the same command goes through, which shows that the extent was
    // the cause of the refusal.
    second->setPosition(300, 100, false, true);
    plant->setZoom(0.75f);
    plant->onNetworkCommand(Network::zoomInCommand, false, false, false);
    EXPECT_EQ(plant->zoom(), 1.0f);
    plant->setZoom(0.75f);
    // setZoom also renews the window's title, which carries the zoom as a percentage.
    EXPECT_EQ(view->title, u".Plant  (75%)");
}

TEST_F(NetworkEditingTest, DistributingSpacesTheMiddleObjectsEvenly) {
    TestNode* third = placed("Third", 400, 100);
    // Measured from edge to edge, because even spacing concerns the free space between icons and
    // not their positions.
    const auto gapAfter = [](const NwObj* left, const NwObj* right) {
        return right->getIconRect(true)->left - left->getIconRect(true)->right;
    };
    first->setPosition(0, 100, false, true);
    second->setPosition(100, 100, false, true);
    for (NwObj* object :
         {static_cast<NwObj*>(first), static_cast<NwObj*>(second), static_cast<NwObj*>(third)})
        object->setFlag(NwObj::flagSelected, true);
    // This command enters through executeCommand as a full record with its window, a different way
    // in from the onNetworkCommand calls of other tests.
    ObjCommand distribute;
    distribute.kind = Network::distributeHorizontallyCommand;
    distribute.window = view;
    plant->executeCommand(distribute);
    EXPECT_EQ(first->positionX(), 0) << "the first stays";
    EXPECT_EQ(third->positionX(), 400) << "the last stays";
    // The free space may not divide evenly into whole units, so the gaps may differ by one.
    EXPECT_NEAR(gapAfter(first, second), gapAfter(second, third), 1);
    EXPECT_EQ(second->positionX(), 200) << "equal icons: half way";

    // With two objects selected both are ends and there is no middle one to move. Second goes back
    // to 100 first, so that a wrong move would be seen.
    third->setFlag(NwObj::flagSelected, false);
    second->setPosition(100, 100, false, true);
    plant->executeCommand(distribute);
    EXPECT_EQ(second->positionX(), 100) << "two objects stay";
}

// The target is picked from the selection in child order, and with nothing selected the frame
// itself is renamed.
TEST_F(NetworkEditingTest, RenameRenamesTheFirstSelectedObjectOrElseTheFrame) {
    EXPECT_TRUE(plant->onNetworkCommand(Network::renameCommand, false, false, false));
    EXPECT_EQ(dialogs.renamed, (std::vector<const NwObj*>{plant}));
    EXPECT_TRUE(dialogs.opened.empty());

    first->setFlag(NwObj::flagSelected, true);
    second->setFlag(NwObj::flagSelected, true);
    EXPECT_TRUE(plant->onNetworkCommand(Network::renameCommand, false, false, false));
    EXPECT_EQ(dialogs.renamed, (std::vector<const NwObj*>{plant, first})) << "only the first";

    plant->setModifyFlag(false);
    // A locked frame still reports the command as handled. The refusal shows in the message and in
    // the list of renamed objects, which does not grow.
    EXPECT_TRUE(plant->onNetworkCommand(Network::renameCommand, false, false, false));
    EXPECT_EQ(dialogs.renamed.size(), 2u);
    EXPECT_NE(console.output.find("The structure of the Frame is currently locked."),
              std::string::npos);
}

// The start of the child list is the back and its end the front. Moving the selected objects one
// by one to the start would reverse them to Fourth, Third, Second; they have to go as a block.
TEST_F(NetworkEditingTest, SendingToTheBackKeepsTheOrderOfTheMovedObjects) {
    TestNode* third = placed("Third", 500, 100);
    TestNode* fourth = placed("Fourth", 600, 100);
    second->setFlag(NwObj::flagSelected, true);
    third->setFlag(NwObj::flagSelected, true);
    fourth->setFlag(NwObj::flagSelected, true);
    EXPECT_TRUE(plant->onNetworkCommand(Network::sendToBackCommand, false, false, false));
    const auto order = [this] {
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < plant->childCount(); ++i)
            names.push_back(plant->childAt(i)->getName());
        return names;
    };
    EXPECT_EQ(order(), (Names{"Second", "Third", "Fourth", "First"}));
    first->setFlag(NwObj::flagSelected, true);
    second->setFlag(NwObj::flagSelected, false);
    third->setFlag(NwObj::flagSelected, false);
    fourth->setFlag(NwObj::flagSelected, false);
    second->setFlag(NwObj::flagSelected, true);
    // First and Second are selected now. Taking them out of Second, Third, Fourth, First leaves
    // Third, Fourth, and they are appended in the order they had in the list: Second, then First.
    EXPECT_TRUE(plant->onNetworkCommand(Network::bringToFrontCommand, false, false, false));
    EXPECT_EQ(order(), (Names{"Third", "Fourth", "Second", "First"}));
    EXPECT_EQ(plant->findChild("Second"), second) << "the names are found after the move";
}

TEST_F(NetworkEditingTest, TheFlagsOfTheFramesMenusGraphicsAndController) {
    struct Case {
        const char* what;
        Network* frame;
        int flag;
        bool expected;
    };
    // The menu is made active before it is moved into the frame, since the local pointer is empty
    // afterwards. The context menu below is left inactive on purpose: having a menu is not enough
    // to set its flag.
    auto menu = std::make_unique<UserMenu>();
    menu->setActive(true);
    plant->setUserMenu(std::move(menu));
    auto context = std::make_unique<BaseMenu>();
    plant->setContextMenu(std::move(context));
    EventCtl* events = controller(plant);
    ASSERT_NE(events, nullptr);
    // Derived after the menu was set, so the frame can find its origin's menu.
    Network* derived = copy(plant, NwObj::modeDerive, root, "Derived");
    const Case cases[] = {
        {"an active user menu", plant, 31, true},
        {"an inactive context menu", plant, 32, false},
        {"the origin's active user menu, shared", derived, 31, true},
        {"no menu", frame(root, "Empty"), 31, false},
        {"a class frame's own graphics", plant, 27, false},
        {"a derived frame's inherited graphics", derived, 27, true},
        {"a controller that is not running", plant, 28, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.frame->isNetworkFlagSet(c.flag), c.expected) << c.what;
}

// Flag 28 is set during any run of the controller, flag 29 during a run without animation alone,
// and stopping clears 29.
TEST_F(NetworkEditingTest, FlagTwentyNineTellsARunOfTheFramesControllerWithoutAnimation) {
    EventCtl* events = controller(plant);
    ASSERT_NE(events, nullptr);
    const bool units = Palete::unitAnimation();
    const bool icons = Palete::iconAnimation();
    // Both switches start on, so a difference between the cases comes from the argument to
    // requestStart and not from the settings.
    Palete::setAnimationSwitches(true, true);
    events->requestReset();
    // The reset has to be carried out first; otherwise the executeNextCommand in the loop could
    // take it instead of the start.
    while (executeNextCommand()) {
    }
    struct Case {
        const char* what;
        bool withoutAnimation;
        bool expected;
    };
    for (const Case& c :
         {Case{"an animated run", false, false}, Case{"a run without animation", true, true}}) {
        events->requestStart(c.withoutAnimation);
        // A request is just queued. Executing one command starts the controller and leaves the run
        // under way while the flags are read.
        ASSERT_TRUE(executeNextCommand()) << c.what;
        ASSERT_EQ(EventCtl::active(), events) << c.what;
        EXPECT_TRUE(plant->isNetworkFlagSet(28)) << c.what;
        EXPECT_EQ(plant->isNetworkFlagSet(29), c.expected) << c.what;
        events->stop();
        EXPECT_FALSE(plant->isNetworkFlagSet(29)) << c.what << ": stopped";
    }
    // Commands left over from the runs would otherwise wait in the shared queue for the next test.
    clearCommandQueue();
    Palete::setAnimationSwitches(units, icons);
}

TEST_F(NetworkEditingTest, MediaKeysRunTheFramesController) {
    ASSERT_TRUE(MediaKeys::handled()) << "without the setting the keys are handled";
    const bool units = Palete::unitAnimation();
    const bool icons = Palete::iconAnimation();
    Palete::setAnimationSwitches(true, true);
    // A key queues its command, so the effect can be checked only after the queue has been worked
    // off.
    const auto runQueue = [] {
        while (executeNextCommand()) {
        }
    };
    EventCtl* events = controller(plant);
    ASSERT_NE(events, nullptr);
    key(MediaKeys::stop);
    runQueue();
    EXPECT_FALSE(events->isRunning()) << "Stop starts nothing";

    struct Case {
        const char* what;
        std::uint32_t key;
        bool running;
        bool animated;
    };
    // The cases build on each other and must stay in this order. Play/Pause has three meanings: it
    // starts a stopped controller, turns the animation on in a run without it, and stops an
    // animated run. The last two cases press the same key twice to go through the second and
    // third.
    const Case cases[] = {
        {"Play/Pause starts", MediaKeys::playPause, true, true},
        {"Stop stops the run", MediaKeys::stop, false, true},
        {"Next Track starts without animation", MediaKeys::nextTrack, true, false},
        {"Play/Pause turns the animation on", MediaKeys::playPause, true, true},
        {"Play/Pause stops the animated run", MediaKeys::playPause, false, true},
    };
    for (const Case& c : cases) {
        key(c.key);
        runQueue();
        EXPECT_EQ(events->isRunning(), c.running) << c.what;
        EXPECT_EQ(Palete::anyAnimation(), c.animated) << c.what;
    }
    // If a reset were already waiting, the check after the key would pass whatever the key did.
    ASSERT_FALSE(isCommandQueued(*events, commandResetController));
    key(MediaKeys::previousTrack);
    // The queue is deliberately not run here, since the waiting command is what is checked.
    EXPECT_TRUE(isCommandQueued(*events, commandResetController)) << "Previous Track resets";
    events->stop();
    clearCommandQueue();
    Palete::setAnimationSwitches(units, icons);
}

TEST_F(NetworkEditingTest, EnterOpensEverySelectedChild) {
    TestNode* third = placed("Third", 500, 100);
    first->setFlag(NwObj::flagSelected, true);
    third->setFlag(NwObj::flagSelected, true);
    key(WindowMessage::returnKey);
    // The children are opened from the end of the list, so Third comes before First. Second is not
    // selected and stays shut.
    EXPECT_EQ(dialogs.opened, (std::vector<const NwObj*>{third, first})) << "from the last";
}

// The new window takes over the place of the old one for this opening alone, without that place
// being stored as Hall's own.
TEST_F(NetworkEditingTest, ShiftAndADoubleClickOpenAFrameInPlaceOfThisOne) {
    Network* hall = frame(plant, "Hall");
    hall->setPosition(300, 300, false, true);
    // Read before the window opens, so it can be compared afterwards.
    const std::optional<NwObj::Pair> stored = hall->dialogPosition();
    const NwObj::Pair at = inside(*hall);
    input(ObjCommand::otherInput, WindowMessage::mouseMove, 0, at.first, at.second);
    input(ObjCommand::input, WindowMessage::leftButtonDoubleClick,
          WindowMessage::leftButtonFlag | WindowMessage::shiftFlag, at.first, at.second);
    ASSERT_NE(hall->windowRecord(), nullptr);
    EXPECT_EQ(plant->windowRecord(), nullptr) << "this frame's window closed";
    EXPECT_EQ(windows.asked.back()->left, 40) << "at the place of the closed window";
    EXPECT_EQ(hall->dialogPosition(), stored) << "the stored place stays as it was";
}

// A node that records the command kinds it receives.
class RecordingNode : public TestNode {
public:
    using TestNode::TestNode;
    // The kind is noted before TestNode handles the command, so the node otherwise behaves like
    // any test node.
    void executeCommand(ObjCommand& command) override {
        kinds.push_back(command.kind);
        TestNode::executeCommand(command);
    }
    std::vector<std::int32_t> kinds;
};

// Building the menu has side effects: the object under the point becomes both the selection and
// the context object, on which later menu commands act.
TEST_F(NetworkEditingTest, TheContextMenuSelectsWhatItIsOpenedOnOrElseNothing) {
    first->setFlag(NwObj::flagSelected, true);
    // Starts as true so that the false below is known to have been written by the call.
    bool useUserMenu = true;
    const NwObj::Pair at = inside(*second);
    ASSERT_TRUE(plant->buildContextMenu(at.first, at.second, false, false, useUserMenu));
    EXPECT_FALSE(useUserMenu);
    EXPECT_EQ(selectedNames(), (Names{"Second"}));
    EXPECT_EQ(FrameEditorState::contextObject(), second);

    // This point hits no object, so the selection and the context object left by the first call
    // must both be cleared.
    ASSERT_TRUE(plant->buildContextMenu(-500, -500, false, false, useUserMenu));
    EXPECT_TRUE(selectedNames().empty());
    EXPECT_EQ(FrameEditorState::contextObject(), nullptr) << "the old one is let go";
}

TEST_F(NetworkEditingTest, NoContextMenuFollowsTheRightButtonThatCancelledAMode) {
    bool useUserMenu = false;
    // The suppression is used up by the first menu asked for, so the second call succeeds.
    FrameEditorState::suppressNextContextMenu();
    EXPECT_FALSE(plant->buildContextMenu(0, 0, false, false, useUserMenu));
    EXPECT_TRUE(plant->buildContextMenu(0, 0, false, false, useUserMenu)) << "once only";

    NwArc* drawn = connect(plant, first, second, "Drawn");
    // Unlike the one-time suppression, a connector being drawn blocks the menu for as long as it
    // is set. TearDown does not reset it, so the test does so itself.
    FrameEditorState::setConnectorBeingDrawn(drawn);
    EXPECT_FALSE(plant->buildContextMenu(0, 0, false, false, useUserMenu));
    FrameEditorState::setConnectorBeingDrawn(nullptr);
}

TEST_F(NetworkEditingTest, AFrameWithAnActiveContextMenuShowsItUnlessCtrlIsHeld) {
    Network* hall = frame(plant, "Hall");
    hall->setPosition(500, 300, false, true);
    auto menu = std::make_unique<BaseMenu>();
    menu->addEntry(u"Report", "report");
    menu->setActive(true);
    hall->setContextMenu(std::move(menu));
    const NwObj::Pair at = inside(*hall);
    struct Case {
        bool ctrl;
        bool expected;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        // Set to the opposite of what is expected, so a call that leaves it alone fails the test.
        bool useUserMenu = !c.expected;
        ASSERT_TRUE(plant->buildContextMenu(at.first, at.second, false, c.ctrl, useUserMenu));
        EXPECT_EQ(useUserMenu, c.expected) << "Ctrl " << c.ctrl;
    }
    EXPECT_EQ(plant->activeContextMenu(), nullptr);
    // Hall hands out its own menu once that is active, while plant has none to give.
    EXPECT_EQ(hall->activeContextMenu(), hall->contextMenu());
}

// A command of this kind goes to the context object and not to the selection. Without a context
// object it is reported as not handled.
TEST_F(NetworkEditingTest, AnObjectsOwnMenuCommandRunsOnTheContextObjectAndEndsAConnector) {
    auto* recording = new RecordingNode("Recording");
    ASSERT_TRUE(plant->insertChild(recording, false));
    NwArc* drawn = connect(plant, first, second, "Drawn");
    FrameEditorState::setConnectorBeingDrawn(drawn);
    EXPECT_FALSE(plant->onNetworkCommand(34383, false, false, false)) << "no context object";
    FrameEditorState::setContextObject(recording);
    EXPECT_TRUE(plant->onNetworkCommand(34383, false, false, false));
    EXPECT_EQ(recording->kinds, (std::vector<std::int32_t>{34383}));
    EXPECT_EQ(FrameEditorState::connectorBeingDrawn(), nullptr) << "the drawing was cancelled";
    // Emptied so that the next check sees just what the second command sends.
    recording->kinds.clear();
    EXPECT_FALSE(plant->onNetworkCommand(34431, false, false, false)) << "not an object's own";
    EXPECT_TRUE(recording->kinds.empty());
}

// An edge follows the mouse if the press was close to it; near a corner two edges do. The callback
// reports the rectangle once, when the drag ends.
TEST_F(NetworkEditingTest, DraggingAnEdgeMovesOnlyTheEdgesThePressWasNear) {
    using Rect = EdgeRects::Rect;
    const Rect start{0, 0, 100, 60};
    struct Case {
        const char* what;
        NwObj::Pair press;
        NwObj::Pair to;
        std::uint32_t endMessage;
        Rect expected;
    };
    // The rectangles are x, y, width and height. Moving the left edge to -40 keeps the right one
    // at 100, so the width becomes 140. A press at (50, 57) is near the bottom edge alone, so the
    // 150 in x is ignored. Taking the left edge to 150, past the right one at 100, leaves the
    // rectangle as it started.
    const Case cases[] = {
        {"3 inside the bottom-right corner drags it",
         {97, 57},
         {150, 90},
         WindowMessage::leftButtonUp,
         Rect{0, 0, 150, 90}},
        {"the right button ends it too",
         {50, 57},
         {150, 90},
         WindowMessage::rightButtonDown,
         Rect{0, 0, 100, 90}},
        {"the left edge stops at the right one",
         {3, 30},
         {150, 30},
         WindowMessage::leftButtonUp,
         Rect{0, 0, 100, 60}},
        {"the left edge follows the mouse",
         {3, 30},
         {-40, 10},
         WindowMessage::leftButtonUp,
         Rect{-40, 0, 140, 60}},
        {"Escape leaves it as it was", {97, 57}, {150, 90}, WindowMessage::keyDown, start},
    };
    for (const Case& c : cases) {
        // Empty until the callback runs, which tells a drag still going on from one that has
        // ended. Escape calls it too, with the starting rectangle.
        std::optional<Rect> ended;
        ASSERT_TRUE(EdgeResize::track(*plant, c.press.first, c.press.second, start,
                                      [&ended](const Rect& r) { ended = r; }))
            << c.what;
        input(ObjCommand::otherInput, WindowMessage::mouseMove, WindowMessage::leftButtonFlag,
              c.to.first, c.to.second);
        EXPECT_FALSE(ended) << c.what;
        if (c.endMessage == WindowMessage::keyDown)
            key(WindowMessage::escapeKey);
        else
            input(ObjCommand::input, c.endMessage, 0, c.to.first, c.to.second);
        EXPECT_EQ(MouseGrab::current(), nullptr) << c.what;
        EXPECT_EQ(ended, c.expected) << c.what;
    }
}

// The cursor names the directions in which the caught edges can move: diagonal for the corner,
// vertical for the bottom edge and horizontal for the left one.
TEST_F(NetworkEditingTest, TheResizeCursorOfTheDraggedEdgesShowsUntilTheDragEnds) {
    const EdgeRects::Rect start{0, 0, 100, 60};
    struct Case {
        NwObj::Pair press;
        EdgeRects::Cursor during;
    };
    for (const Case& c : {Case{{97, 57}, EdgeRects::Cursor::northwestSoutheast},
                          Case{{50, 57}, EdgeRects::Cursor::northSouth},
                          Case{{3, 30}, EdgeRects::Cursor::westEast}}) {
        ASSERT_TRUE(EdgeResize::track(*plant, c.press.first, c.press.second, start,
                                      [](const EdgeRects::Rect&) {}));
        EXPECT_EQ(view->cursor, c.during) << c.press.first << ", " << c.press.second;
        key(WindowMessage::escapeKey);
        EXPECT_EQ(view->cursor, EdgeRects::Cursor::arrow) << "the view's own pointer is back";
    }
}

// The callback runs here as well, at once and with a width of 0, so a caller must go by the return
// value to know whether a drag began.
TEST_F(NetworkEditingTest, APressNearNoEdgeResizesNothing) {
    std::optional<EdgeRects::Rect> ended;
    EXPECT_FALSE(EdgeResize::track(*plant, 50, 30, {0, 0, 100, 60},
                                   [&ended](const EdgeRects::Rect& r) { ended = r; }));
    EXPECT_EQ(MouseGrab::current(), nullptr);
    EXPECT_EQ(ended, (EdgeRects::Rect{0, 0, 0, 60}));
}

// The press decides which edges move: those near it, or the bottom-right corner if it is in the
// middle. The new size goes into the icon's matrix, and the object's position changes if the left
// edge moves.
TEST_F(NetworkEditingTest, CtrlShiftAndADragOnAnObjectFitItsIconIntoTheRectangleDrawn) {
    using Matrix = std::array<float, 4>;
    const std::uint32_t controlAndShift = WindowMessage::controlFlag | WindowMessage::shiftFlag;
    struct Case {
        const char* what;
        Matrix placement;
        // The press and the release, as offsets from the icon's top-left corner in units of
        // its width and height.
        std::array<double, 2> press;
        std::array<double, 2> to;
        bool escape;
        Matrix expected;
        // Where the object's corner ends, in units of the icon's width.
        double movedLeft;
    };
    // The caught corner goes to the mouse itself. From the middle to (1.5, 1) the icon becomes 1.5
    // wide and 1 high; adding the distance moved would have given 2 by 1.5. Dragging the left edge
    // to -1 spans -1 to 1, so the width doubles and the object moves one width to the left. Under
    // a quarter turn the doubled screen width lands in the second entry, as the icon's axes have
    // changed places.
    const Case cases[] = {
        {"the bottom-right corner", {1, 0, 0, 1}, {0.98, 0.98}, {2, 2}, false, {2, 0, 0, 2}, 0},
        {"from the middle the bottom-right corner too",
         {1, 0, 0, 1},
         {0.5, 0.5},
         {1.5, 1},
         false,
         {1.5f, 0, 0, 1},
         0},
        {"the left edge moves the object",
         {1, 0, 0, 1},
         {0.02, 0.5},
         {-1, 0.5},
         false,
         {2, 0, 0, 1},
         -1},
        {"a quarter turn swaps the stretches",
         {0, -1, 1, 0},
         {0.98, 0.98},
         {2, 1},
         false,
         {0, -2, 1, 0},
         0},
        {"Escape keeps the icon", {1, 0, 0, 1}, {0.98, 0.98}, {2, 2}, true, {1, 0, 0, 1}, 0},
    };
    for (const Case& c : cases) {
        first->setPosition(100, 100, false, true);
        first->setIconPlacement(c.placement);
        // Measured after the placement is set, because a quarter turn swaps the width and height
        // on the screen.
        const NwObj::Rect icon = first->getIconRect(true).value();
        const double w = icon.right - icon.left;
        const double h = icon.bottom - icon.top;
        // Turns a fraction of the icon into a whole coordinate. For an icon 32 wide, 0.98 gives
        // 31, the last column still inside it.
        const auto at = [&](const std::array<double, 2>& p) {
            return NwObj::Pair{icon.left + std::int32_t(std::lround(p[0] * w)),
                               icon.top + std::int32_t(std::lround(p[1] * h))};
        };
        const NwObj::Pair press = at(c.press);
        const NwObj::Pair to = at(c.to);
        dragTo(press.first, press.second, to.first, to.second, controlAndShift);
        ASSERT_NE(MouseGrab::current(), nullptr) << c.what;
        if (c.escape)
            key(WindowMessage::escapeKey);
        else
            releaseAt(to.first, to.second);
        EXPECT_EQ(MouseGrab::current(), nullptr) << c.what;
        // Press and release are rounded to whole units, so the stretch may miss the ideal value
        // slightly.
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(first->icons().matrix()[i], c.expected[i], 0.02) << c.what << " " << i;
        EXPECT_NEAR(first->positionX(), 100 + c.movedLeft * w, 1) << c.what;
        EXPECT_EQ(first->positionY(), 100) << c.what;
        // Without these keys a drag on an object could carry it off as drag-and-drop data; here
        // the view must not have seen one.
        EXPECT_TRUE(view->dragged.empty()) << c.what << ": nothing is dragged out";
    }
}

// Fitting works on icons that stand upright or at quarter turns, whose edges run along the
// rectangle's. Other angles are refused at the start, before the mouse is grabbed.
TEST_F(NetworkEditingTest, AnIconTurnedByAnOddAngleOrALockedFrameIsNotFitted) {
    const std::uint32_t controlAndShift = WindowMessage::controlFlag | WindowMessage::shiftFlag;
    const NwObj::Rect icon = first->getIconRect(true).value();
    first->turnIcon(std::numbers::pi / 6);
    const std::array<float, 4> turned = first->icons().matrix();
    // Taken after the turn, so that the press hits the icon as it now stands.
    const NwObj::Pair press = inside(*first);
    dragTo(press.first, press.second, icon.right + 40, icon.bottom + 40, controlAndShift);
    EXPECT_EQ(MouseGrab::current(), nullptr) << "a turn of 30 degrees only beeps";
    // The button still has to come up although no grab began, or the next drag would start with it
    // held.
    releaseAt(icon.right + 40, icon.bottom + 40);
    EXPECT_EQ(first->icons().matrix(), turned);

    // Upright again, so the refusal that follows is due to the lock and not to the angle.
    first->setIconPlacement({1, 0, 0, 1});
    plant->setModifyFlag(false);
    // Cleared so that the message found below comes from this attempt.
    console.output.clear();
    dragTo(press.first, press.second, icon.right + 40, icon.bottom + 40, controlAndShift);
    EXPECT_EQ(MouseGrab::current(), nullptr);
    releaseAt(icon.right + 40, icon.bottom + 40);
    EXPECT_EQ(first->icons().matrix(), (std::array<float, 4>{1, 0, 0, 1}));
    EXPECT_NE(console.output.find("currently locked"), std::string::npos);
}

// The grab works on an object that can vanish in the middle of the drag; the release that follows
// must neither reach the deleted object nor leave the mouse captured.
TEST_F(NetworkEditingTest, AnObjectDeletedWhileItsRectangleIsDrawnEndsTheDrag) {
    const NwObj::Rect icon = first->getIconRect(true).value();
    // right and bottom lie one past the icon, so this is its last pixel and catches the
    // bottom-right corner.
    dragTo(icon.right - 1, icon.bottom - 1, icon.right + 40, icon.bottom + 40,
           WindowMessage::controlFlag | WindowMessage::shiftFlag);
    ASSERT_NE(MouseGrab::current(), nullptr);
    first->deleteObject();
    // The object is gone, so the fixture's pointer would dangle.
    first = nullptr;
    releaseAt(icon.right + 40, icon.bottom + 40);
    EXPECT_EQ(MouseGrab::current(), nullptr);
    EXPECT_EQ(plant->childCount(), 1);
}

// A toolbar in the root folder with one button, for the class "Type".
class ToolboxInsertionTest : public NetworkEditingTest {
protected:
    void SetUp() override {
        NetworkEditingTest::SetUp();
        // The class has to exist before the toolbar gets a button for it.
        type = new TestNode("Type");
        type->setClass(true);
        ASSERT_TRUE(root->adopt(type, false));
        toolbar = new NwToolbar(nullptr, NwObj::modeDerive);
        ASSERT_TRUE(toolbar->setName("Tools", 4));
        ASSERT_TRUE(root->adopt(toolbar, false));
        ASSERT_TRUE(toolbar->addObject(type, 0));
    }
    void TearDown() override {
        // The choice is shared by the whole process and refers to this test's toolbar, so it is
        // dropped before the base class takes the objects down.
        ToolboxChoice::resetToArrow(true);
        NetworkEditingTest::TearDown();
    }
    // Children are told apart by their origin, so First and Second, which do not come from the
    // class, are not counted.
    int instancesOfType() const {
        int count = 0;
        for (std::int32_t i = 0; i < plant->childCount(); ++i)
            if (plant->childAt(i)->origin() == type)
                ++count;
        return count;
    }

    TestNode* type = nullptr;
    NwToolbar* toolbar = nullptr;
};

TEST_F(ToolboxInsertionTest, TheChosenClassGoesInAtTheNextClickAndTheChoiceEnds) {
    // The single button is chosen as 1. The last argument says whether the choice stays after an
    // insertion.
    ToolboxChoice::choose(*toolbar, 1, false);
    click(500, 300);
    EXPECT_EQ(instancesOfType(), 1);
    EXPECT_EQ(ToolboxChoice::command(), ToolboxChoice::arrow);
    // A second click on a free spot shows that the choice is really over, and not just reported
    // so.
    click(500, 400);
    EXPECT_EQ(instancesOfType(), 1) << "the arrow inserts nothing";
}

TEST_F(ToolboxInsertionTest, AChoiceWithCtrlInsertsAtEveryClickUntilTheRightButton) {
    ToolboxChoice::choose(*toolbar, 1, true);
    click(500, 300);
    click(500, 400);
    EXPECT_EQ(instancesOfType(), 2);
    // With a class chosen, the right button means cancel. It returns to the arrow and holds back
    // the context menu that would otherwise follow the click.
    input(ObjCommand::input, WindowMessage::rightButtonDown, WindowMessage::rightButtonFlag, 600,
          400);
    EXPECT_EQ(ToolboxChoice::command(), ToolboxChoice::arrow);
    EXPECT_TRUE(FrameEditorState::takeSuppressedContextMenu()) << "the click only cancelled";
    click(600, 400);
    EXPECT_EQ(instancesOfType(), 2);
}

// Ctrl at the click has the same effect as choosing with Ctrl, but for that click alone: the next
// one, without Ctrl, still inserts and then ends the choice.
TEST_F(ToolboxInsertionTest, CtrlHeldAtTheClickKeepsTheChoiceForTheNextOne) {
    ToolboxChoice::choose(*toolbar, 1, false);
    click(500, 300, WindowMessage::controlFlag);
    EXPECT_EQ(ToolboxChoice::command(), 1);
    click(500, 400);
    EXPECT_EQ(instancesOfType(), 2);
    EXPECT_EQ(ToolboxChoice::command(), ToolboxChoice::arrow);
}

} // namespace
