// The frame's vector graphics edited in its window: drawing with the tools, selecting, the
// tracker's moves and resizes, the arrow keys, grouping and deleting, and what the window shows.
#include "KorvantCore/graphics/GraphicAttributes.h"
#include "KorvantCore/graphics/GraphicDialogs.h"
#include "KorvantCore/graphics/GraphicEditor.h"
#include "KorvantCore/graphics/GraphicTracker.h"
#include "KorvantCore/graphics/NwArcGraphic.h"
#include "KorvantCore/graphics/NwGraphicBaseContainer.h"
#include "KorvantCore/graphics/NwLineGraphic.h"
#include "KorvantCore/graphics/NwRectGraphic.h"
#include "KorvantCore/graphics/NwTextGraphic.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/DeleteConfirmation.h"
#include "tests/KorvantCore/frames/NetworkEditingFixture.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/QtTestSupport.h"

#include <functional>
#include <optional>
#include <vector>

namespace {

// Drives a network frame's graphics editing through the same messages a window would send, then
// checks the stored elements, the editor's selection and tool, and painted pixels. The base
// fixture supplies the frame and its objects, this class switches the graphics mode on and adds
// drawing helpers, and a derived fixture puts scripted dialogs in place of real ones. The editor
// is reached through one shared instance and the grid steps through shared preferences, so state
// can pass from one test to the next unless it is put back. Tests therefore end the mode, restore
// the grid and reset the default attributes before the base fixture is torn down.
class NetworkGraphicsEditingTest : public NetworkEditingTest {
protected:
    void SetUp() override {
        // The base fixture must run first, because the steps below already use the frame and its
        // two objects.
        NetworkEditingTest::SetUp();
        // The grid steps are saved before a test can change them, so that TearDown has the
        // original values to put back.
        gridX = Preferences::record().gridX;
        gridY = Preferences::record().gridY;
        // The nodes would take the presses meant for the graphics in the other mode.
        first->setPosition(100, 260, false, true);
        // With both objects at y = 260, the space above is free for the graphics. Coordinates for
        // new shapes should stay clear of (100, 260) and (300, 260) unless a test wants an object
        // to be hit.
        second->setPosition(300, 260, false, true);
        // This command toggles the mode rather than setting it, so it relies on the frame starting
        // outside the mode. Tests in this fixture begin with the select tool active.
        ASSERT_TRUE(plant->onNetworkCommand(Network::graphicsModeCommand, false, false, false));
    }
    // The mode is ended and the preferences are restored while the frame still exists, hence
    // before the base TearDown. Only the mode of plant is ended here; a test that starts editing
    // another frame has to end it itself.
    void TearDown() override {
        plant->setGraphicsEditing(false);
        Preferences::record().gridX = gridX;
        Preferences::record().gridY = gridY;
        NetworkEditingTest::TearDown();
    }
    std::int32_t gridX = 0;
    std::int32_t gridY = 0;
    GraphicEditor& editor() { return GraphicEditor::instance(); }
    // Expects the frame to take the command, and prints its number if it does not. A command that
    // should be refused has to go to onNetworkCommand directly, as the mode test does.
    void command(std::uint32_t number) {
        EXPECT_TRUE(plant->onNetworkCommand(number, false, false, false)) << number;
    }
    // A press, moves to the end point and the release there.
    void drag(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
              std::uint32_t flags = 0) {
        // The button flag is set during the press and the moves but not in the release, where only
        // modifiers such as Shift remain. The halfway move gives the editor an intermediate
        // position: a drag from (20, 30) to (120, 80) passes (70, 55).
        const std::uint32_t held = flags | WindowMessage::leftButtonFlag;
        input(ObjCommand::input, WindowMessage::leftButtonDown, held, x0, y0);
        input(ObjCommand::otherInput, WindowMessage::mouseMove, held, (x0 + x1) / 2, (y0 + y1) / 2);
        input(ObjCommand::otherInput, WindowMessage::mouseMove, held, x1, y1);
        input(ObjCommand::input, WindowMessage::leftButtonUp, flags, x1, y1);
    }
    // Lists the elements directly under the root, in sibling order. Elements inside groups are
    // left out, so a frame whose graphics are all grouped gives an empty list, as does a frame
    // with no container at all.
    std::vector<NwGraphicBase*> elements() const {
        std::vector<NwGraphicBase*> found;
        if (const NwGraphicBaseContainer* root = plant->graphics())
            for (NwGraphicBase* e = root->firstElement(); e; e = e->next())
                found.push_back(e);
        return found;
    }
    // Takes a position and a size, whereas getRect reports edges: (40, 40, 60, 40) reads back as
    // {40, 40, 100, 80}. The container takes over the object, so the returned pointer only
    // observes it and must not be used once the graphic has been deleted or its container
    // replaced.
    NwRectGraphic* addRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
        auto made = std::make_unique<NwRectGraphic>(x, y, w, h, 0);
        NwRectGraphic* rect = made.get();
        plant->addGraphic(std::move(made), 0, 0);
        return rect;
    }
    // Unlike addRect, this takes two end points and not a size. The layer defaults to 0, and the
    // returned pointer is again only an observer.
    NwLineGraphic* addLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                           std::int32_t layer = 0) {
        auto made = std::make_unique<NwLineGraphic>(x1, y1, x2, y2, 0);
        NwLineGraphic* line = made.get();
        plant->addGraphic(std::move(made), layer, 0);
        return line;
    }
    // Paints the window anew before reading, so the pixel reflects the current selection, drag and
    // mode. Only points within the 400 by 300 area passed here are useful.
    std::uint32_t paintedAt(int x, int y) {
        plant->paintWindow(view->pixels, 0, 0, 400, 300);
        return view->pixels.pixel(x, y);
    }
};

TEST_F(NetworkGraphicsEditingTest, TheModeCommandsAndTheToolFlags) {
    EXPECT_TRUE(plant->isNetworkFlagSet(19));
    EXPECT_TRUE(plant->isNetworkFlagSet(26)) << "the select tool at the start";
    command(34344);
    EXPECT_EQ(editor().tool(), GraphicEditor::rectangleTool);
    EXPECT_TRUE(plant->isNetworkFlagSet(21));
    EXPECT_FALSE(plant->isNetworkFlagSet(26));
    // The toggle switches off the mode that SetUp switched on. The rectangle tool's flag 21 goes
    // with it, although no other tool was chosen.
    command(Network::graphicsModeCommand);
    EXPECT_FALSE(plant->isNetworkFlagSet(19));
    EXPECT_FALSE(plant->isNetworkFlagSet(21));
    EXPECT_FALSE(plant->onNetworkCommand(34343, false, false, false)) << "no tool outside the mode";
    // The mode is already off here and is switched on twice below: the separate on and off
    // commands set a state, so repeating one does not flip it as the toggle would.
    command(Network::graphicsModeOffCommand);
    EXPECT_FALSE(plant->isNetworkFlagSet(19));
    command(Network::graphicsModeOnCommand);
    command(Network::graphicsModeOnCommand);
    EXPECT_TRUE(plant->isNetworkFlagSet(19));
    // The rectangle tool was active when the mode ended, so this shows that the earlier choice
    // does not survive leaving and entering again.
    EXPECT_EQ(editor().tool(), GraphicEditor::selectTool) << "the mode starts with selecting";
}

TEST_F(NetworkGraphicsEditingTest, ALineIsDrawnFromThePressToTheRelease) {
    command(34343);
    drag(20, 30, 120, 80);
    // The list is copied after the release, since the element exists only once the drag has ended.
    const std::vector<NwGraphicBase*> drawn = elements();
    ASSERT_EQ(drawn.size(), 1u) << "the press reached the editor";
    EXPECT_EQ(drawn[0]->kind(), NwGraphicBase::kindLine);
    EXPECT_EQ(drawn[0]->getRect(), (GraphicRect{20, 30, 120, 80}));
    EXPECT_TRUE(editor().selection().contains(drawn[0])) << "the new line is the selection";
    EXPECT_EQ(editor().tool(), GraphicEditor::selectTool);
}

// Two pairs of commands give the same kinds and differ only in the width of the new shape, 0 or
// -1. Each drag runs from the bottom right to the top left, so the corners have to be swapped:
// (150, 120) to (50, 40) must be stored as {50, 40, 150, 120}.
TEST_F(NetworkGraphicsEditingTest, EachToolMakesItsShapeOverTheNormalisedBox) {
    struct Case {
        std::uint32_t command;
        NwGraphicBase::Kind kind;
        std::int32_t width;
    };
    const Case cases[] = {{34344, NwGraphicBase::kindRect, 0},
                          {34345, NwGraphicBase::kindArc, 0},
                          {34354, NwGraphicBase::kindRect, -1},
                          {34355, NwGraphicBase::kindArc, -1}};
    for (const Case& shape : cases) {
        // Each case starts without graphics; otherwise the shape of the previous case would still
        // be counted. The tool has to be chosen again as well, because a finished shape returns
        // the editor to selecting.
        plant->setGraphics(nullptr);
        command(shape.command);
        drag(150, 120, 50, 40);
        const std::vector<NwGraphicBase*> drawn = elements();
        ASSERT_EQ(drawn.size(), 1u) << shape.command;
        EXPECT_EQ(drawn[0]->kind(), shape.kind) << shape.command;
        EXPECT_EQ(drawn[0]->getWidth(), shape.width) << shape.command;
        EXPECT_EQ(drawn[0]->getRect(), (GraphicRect{50, 40, 150, 120})) << shape.command;
    }
}

TEST_F(NetworkGraphicsEditingTest, ShiftKeepsTheToolForTheNextShapes) {
    command(34343);
    // The command is given once, yet three lines appear at y = 10, 30 and 50. Without Shift the
    // second drag would already run with the select tool.
    for (int i = 0; i < 3; ++i)
        drag(10, 10 + 20 * i, 90, 10 + 20 * i, WindowMessage::shiftFlag);
    EXPECT_EQ(elements().size(), 3u);
    EXPECT_EQ(editor().tool(), GraphicEditor::lineTool);
    EXPECT_EQ(editor().selection().size(), 1u) << "only the last line";
}

TEST_F(NetworkGraphicsEditingTest, AClickWithADrawingToolMakesNothing) {
    command(34344);
    // Press and release fall on the same point, so the box has no extent. The tool is still used
    // up, just as after a real shape.
    click(40, 40);
    EXPECT_TRUE(elements().empty());
    EXPECT_EQ(editor().tool(), GraphicEditor::selectTool);
}

TEST_F(NetworkGraphicsEditingTest, EscapeAndTheRightButtonGiveUpTheShape) {
    for (const bool escape : {true, false}) {
        command(34344);
        const std::uint32_t held = WindowMessage::leftButtonFlag;
        input(ObjCommand::input, WindowMessage::leftButtonDown, held, 10, 10);
        input(ObjCommand::otherInput, WindowMessage::mouseMove, held, 80, 80);
        if (escape)
            key(WindowMessage::escapeKey);
        else
            input(ObjCommand::input, WindowMessage::rightButtonDown, held, 80, 80);
        // The release arrives after the shape was given up, as it would when the user lets go of
        // the button. It must not complete the rectangle from the earlier press point.
        input(ObjCommand::input, WindowMessage::leftButtonUp, 0, 80, 80);
        EXPECT_TRUE(elements().empty()) << escape;
        EXPECT_EQ(editor().tool(), GraphicEditor::selectTool) << escape;
    }
}

TEST_F(NetworkGraphicsEditingTest, TheRubberShapeShowsWhileDraggedAndGoesWithTheShape) {
    command(34344);
    const std::uint32_t held = WindowMessage::leftButtonFlag;
    input(ObjCommand::input, WindowMessage::leftButtonDown, held, 20, 20);
    input(ObjCommand::otherInput, WindowMessage::mouseMove, held, 100, 100);
    // The box runs from 20 to 100 both ways, so (60, 100) lies on its bottom edge and (60, 60) in
    // its middle. The second pixel staying white shows that only an outline is drawn.
    EXPECT_EQ(paintedAt(60, 100), 0x000000u) << "the outline's bottom edge, inverted white";
    EXPECT_EQ(paintedAt(60, 60), 0xFFFFFFu);
    key(WindowMessage::escapeKey);
    EXPECT_EQ(paintedAt(60, 100), 0xFFFFFFu);
}

TEST_F(NetworkGraphicsEditingTest, ClicksSelectAndCtrlClicksToggle) {
    NwLineGraphic* line = addLine(20, 20, 120, 20);
    NwRectGraphic* rect = addRect(20, 60, 100, 50);
    // The line lies at y = 20 and the click at y = 21, so a near miss by one pixel still hits it.
    click(60, 21);
    EXPECT_TRUE(editor().selection().contains(line));
    EXPECT_EQ(editor().selection().size(), 1u);
    // The rectangle covers 20..120 by 60..110, and x = 20 is its left edge. The tests click
    // outlines, not interiors, to pick a rectangle.
    click(20, 80, WindowMessage::controlFlag);
    EXPECT_TRUE(editor().selection().contains(rect)) << "Ctrl adds an unselected element";
    EXPECT_EQ(editor().selection().size(), 2u);
    click(60, 20, WindowMessage::controlFlag);
    EXPECT_FALSE(editor().selection().contains(line)) << "and takes a selected one out";
    click(200, 200);
    EXPECT_TRUE(editor().selection().empty()) << "a click on nothing deselects";
    EXPECT_TRUE(plant->isNetworkFlagSet(19));
    EXPECT_TRUE(selectedNames().empty()) << "the frame's objects stay as they were";
}

TEST_F(NetworkGraphicsEditingTest, TheRubberBandSelectsRootElementsAndTopLevelGroups) {
    NwLineGraphic* line = addLine(20, 20, 60, 20);
    addRect(200, 200, 20, 20);
    NwRectGraphic* grouped = addRect(80, 30, 20, 20);
    // The click on the top edge of the rectangle and the Shift click on the line select both for
    // grouping. The group then spans 20..100 by 20..50, while the rectangle at (200, 200) stays
    // out of it.
    click(90, 30);
    click(30, 20, WindowMessage::shiftFlag);
    command(Network::groupGraphicsCommand);
    ASSERT_EQ(editor().selection().size(), 1u);
    // The new group is still selected after grouping. A click on empty space clears it, so that
    // the result below comes from the band alone.
    click(300, 10);
    ASSERT_TRUE(editor().selection().empty());
    // The band 10..110 by 10..60 encloses the group completely and misses the rectangle at (200,
    // 200). It starts on empty space; a press on an element would begin a move instead.
    drag(10, 10, 110, 60);
    EXPECT_EQ(editor().selection().size(), 1u) << "the group, its elements only through it";
    EXPECT_FALSE(editor().selection().contains(line));
    EXPECT_FALSE(editor().selection().contains(grouped));
    EXPECT_TRUE(editor().selection().contains(plant->graphics()->firstGroup()));
}

TEST_F(NetworkGraphicsEditingTest, DraggingTheSelectionMovesEveryEntry) {
    NwRectGraphic* rect = addRect(40, 40, 60, 40);
    NwLineGraphic* line = addLine(40, 150, 140, 150);
    click(40, 60);
    click(80, 150, WindowMessage::shiftFlag);
    // The press is on the rectangle's left edge, one pixel inside and ten from the nearest corner,
    // so it moves rather than resizes. The offset (20, 15) applies to both entries: the left edge
    // goes from 40 to 60 and the line from y = 150 to 165.
    drag(41, 70, 61, 85);
    EXPECT_EQ(rect->getRect(), (GraphicRect{60, 55, 120, 95}));
    EXPECT_EQ(line->getRect(), (GraphicRect{60, 165, 160, 165}));
    EXPECT_EQ(editor().selection().size(), 2u);
}

TEST_F(NetworkGraphicsEditingTest, TheTrackerMovesOnlyByTheSnappedOffsetWhileTheGridShows) {
    plant->setNetworkFlags(plant->networkFlags() | Network::gridShownFlag);
    Preferences::record().gridX = 10;
    Preferences::record().gridY = 10;
    NwRectGraphic* rect = addRect(40, 40, 60, 40);
    click(40, 50);
    // The pointer travels by (14, 7), which the grid of 10 turns into (10, 10): 14 rounds down and
    // 7 rounds up. The rectangle's corner therefore goes from (40, 40) to (50, 50) and its size
    // stays 60 by 40.
    drag(41, 50, 55, 57);
    EXPECT_EQ(rect->getRect(), (GraphicRect{50, 50, 110, 90}));
}

TEST_F(NetworkGraphicsEditingTest, DraggingACornerHandleResizesFromTheOppositeCorner) {
    NwRectGraphic* rect = addRect(40, 40, 60, 40);
    NwRectGraphic* other = addRect(200, 40, 20, 20);
    click(40, 60);
    click(200, 50, WindowMessage::shiftFlag);
    ASSERT_EQ(editor().selection().size(), 2u);
    // The clicked rectangle takes the tracker's rectangle; the other scales by the same factors
    // about its own right and bottom edges.
    drag(100, 80, 160, 120);
    // The dragged rectangle grows from 60 by 40 to 120 by 80, a factor of 2 each way. The other
    // one takes the factor and not the distance, so it goes from 20 by 20 to 40 by 40 with its top
    // left still at (200, 40).
    EXPECT_EQ(other->getRect(), (GraphicRect{200, 40, 240, 80}));
    EXPECT_EQ(rect->getRect(), (GraphicRect{40, 40, 160, 120})) << "the last click was on it";
}

TEST_F(NetworkGraphicsEditingTest, DraggingALineEndMovesOnlyThatEnd) {
    NwLineGraphic* line = addLine(40, 40, 140, 90);
    // The midpoint of the line is clicked, away from both ends, so this only selects. The
    // following press on (140, 90) then takes hold of the end point, and (40, 40) has to stay
    // where it is.
    click(90, 65);
    drag(140, 90, 170, 130);
    EXPECT_EQ(line->getRect(), (GraphicRect{40, 40, 170, 130}));
}

TEST_F(NetworkGraphicsEditingTest, AGroupCornerScalesEveryElementAboutTheOppositeCorner) {
    NwRectGraphic* left = addRect(100, 100, 20, 20);
    NwRectGraphic* right = addRect(140, 100, 20, 20);
    click(100, 110);
    click(140, 110, WindowMessage::shiftFlag);
    command(Network::groupGraphicsCommand);
    // The group spans 100..160 x 100..120; its top-left corner goes to (40, 80).
    drag(100, 100, 40, 80);
    EXPECT_EQ(left->getRect(), (GraphicRect{40, 80, 80, 120}));
    EXPECT_EQ(right->getRect(), (GraphicRect{120, 80, 160, 120}));
}

TEST_F(NetworkGraphicsEditingTest, ArrowsMoveAndCtrlArrowsGrowOnTheSideTheyPointTo) {
    NwRectGraphic* rect = addRect(40, 40, 60, 40);
    click(40, 60);
    key(WindowMessage::rightKey);
    EXPECT_EQ(rect->getRect(), (GraphicRect{41, 40, 101, 80}));
    // With Ctrl the left arrow moves only the left edge, from 41 to 40, and the right edge stays
    // at 101. The three keys after it push the right, top and bottom edges out by one each.
    key(WindowMessage::leftKey, WindowMessage::controlFlag);
    EXPECT_EQ(rect->getRect(), (GraphicRect{40, 40, 101, 80})) << "grown to the left";
    key(WindowMessage::rightKey, WindowMessage::controlFlag);
    key(WindowMessage::upKey, WindowMessage::controlFlag);
    key(WindowMessage::downKey, WindowMessage::controlFlag);
    EXPECT_EQ(rect->getRect(), (GraphicRect{40, 39, 102, 81})) << "never shrinks";
    // Only the vertical step is needed, since the next key is Down. Both horizontal edges move by
    // 10, from 39 to 49 and from 81 to 91, so Shift moves the rectangle and does not grow it.
    Preferences::record().gridY = 10;
    key(WindowMessage::downKey, WindowMessage::shiftFlag);
    EXPECT_EQ(rect->getRect(), (GraphicRect{40, 49, 102, 91})) << "Shift steps by the grid";
    EXPECT_EQ(first->positionY(), 260) << "the objects do not move";
}

// The order of the clicks matters: the line on layer 3 is selected before the group whose elements
// are on layer -1. The layer has to reach through the inner group to both of its elements.
TEST_F(NetworkGraphicsEditingTest, GroupingPutsEveryEntryOnTheFirstEntrysLayer) {
    NwLineGraphic* line = addLine(20, 20, 120, 20, 3);
    NwLineGraphic* inGroup = addLine(20, 60, 120, 60, -1);
    NwLineGraphic* alsoInGroup = addLine(20, 80, 120, 80, -1);
    click(60, 60);
    click(60, 80, WindowMessage::shiftFlag);
    command(Network::groupGraphicsCommand);
    click(60, 20);
    // One element of the inner group is clicked, but the whole group joins the selection. That is
    // why alsoInGroup changes its layer without being clicked again.
    click(60, 60, WindowMessage::shiftFlag);
    command(Network::groupGraphicsCommand);
    EXPECT_EQ(inGroup->layer(), 3);
    EXPECT_EQ(alsoInGroup->layer(), 3);
    EXPECT_EQ(line->layer(), 3);
    EXPECT_EQ(plant->graphics()->firstElement(), nullptr) << "everything is in the group";
}

TEST_F(NetworkGraphicsEditingTest, UngroupingSelectsTheElementsAndTheChildGroup) {
    addLine(20, 20, 120, 20);
    addLine(20, 40, 120, 40);
    addLine(20, 60, 120, 60);
    addLine(20, 80, 120, 80);
    click(60, 60);
    click(60, 80, WindowMessage::shiftFlag);
    command(Network::groupGraphicsCommand);
    // The inner group is still selected from the command above, so these Shift clicks add two
    // lines to it. The next grouping nests it in an outer group.
    click(60, 20, WindowMessage::shiftFlag);
    click(60, 40, WindowMessage::shiftFlag);
    command(Network::groupGraphicsCommand);
    ASSERT_EQ(plant->graphics()->firstElement(), nullptr);
    // Only the outer group is dissolved. Its two lines return to the root and the inner group
    // becomes a top-level group with its own two lines intact.
    command(Network::ungroupGraphicsCommand);
    EXPECT_EQ(editor().selection().size(), 3u) << "two lines and the child group";
    EXPECT_EQ(elements().size(), 2u);
    ASSERT_NE(plant->graphics()->firstGroup(), nullptr);
    EXPECT_EQ(plant->graphics()->firstGroup()->next(), nullptr);
    EXPECT_TRUE(editor().selection().contains(plant->graphics()->firstGroup()));
}

TEST_F(NetworkGraphicsEditingTest, DeletingTheSelectionAsksAndAnEmptyRootGoes) {
    addLine(20, 20, 120, 20);
    NwRectGraphic* rect = addRect(20, 60, 100, 50);
    click(60, 20);
    // Turning the question off lets the command delete without a dialog that nobody would answer.
    // The setting is switched on again below, as it outlasts the frame.
    DeleteConfirmation::setAskForInstances(false);
    command(Network::deleteObjectsCommand);
    EXPECT_EQ(elements(), (std::vector<NwGraphicBase*>{rect}));
    EXPECT_TRUE(editor().selection().empty());
    click(20, 80);
    command(Network::deleteObjectsCommand);
    // The last element is gone, so the container goes too and graphics() is null, not an empty
    // root. Code that walks the graphics has to check for that, as elements() does.
    EXPECT_EQ(plant->graphics(), nullptr);
    DeleteConfirmation::setAskForInstances(true);
    EXPECT_EQ(plant->childCount(), 2) << "the objects stay";
}

TEST_F(NetworkGraphicsEditingTest, GraphicsErasedOutsideTheEditorLeaveNothingSelected) {
    // Both ways of erasing run on the same frame. The second round also shows that a new line can
    // be added and selected after the container has gone.
    for (const bool allLayers : {false, true}) {
        addLine(20, 20, 120, 20);
        click(60, 20);
        ASSERT_EQ(editor().selection().size(), 1u);
        if (allLayers)
            plant->eraseAllLayers();
        else
            plant->eraseLayer(0);
        EXPECT_TRUE(editor().selection().empty()) << allLayers;
        // The press looks at the selection first: it must name nothing that went.
        click(60, 20);
        // An arrow key moves the selected entries, so a stale pointer to the erased line would be
        // used here. With nothing selected, no graphics may come back either.
        key(WindowMessage::rightKey);
        EXPECT_EQ(plant->graphics(), nullptr) << allLayers;
    }
}

TEST_F(NetworkGraphicsEditingTest, TheWindowShowsTheHandlesOfTheSelectionOnlyInTheMode) {
    addRect(100, 100, 60, 40);
    // The pixel lies three pixels outside the corner (100, 100), where the rectangle itself draws
    // nothing. Black there can only come from the handle, so the later checks tell the handle and
    // the outline apart.
    EXPECT_EQ(paintedAt(97, 97), 0xFFFFFFu);
    click(100, 120);
    EXPECT_EQ(paintedAt(97, 97), 0x000000u) << "the top-left handle";
    command(Network::graphicsModeCommand);
    EXPECT_EQ(paintedAt(97, 97), 0xFFFFFFu);
    EXPECT_EQ(paintedAt(130, 100), 0x000000u) << "the rectangle stays";
}

TEST_F(NetworkGraphicsEditingTest, TheTrackerShowsTheMovedOutlineBeforeTheRelease) {
    addRect(100, 100, 60, 40);
    click(100, 120);
    const std::uint32_t held = WindowMessage::leftButtonFlag;
    input(ObjCommand::input, WindowMessage::leftButtonDown, held, 101, 110);
    // The pointer moves by (0, 50) and the button stays down. The bottom edge, at 140, must
    // already be drawn at 190, while the final rectangle is checked only after the release.
    input(ObjCommand::otherInput, WindowMessage::mouseMove, held, 101, 160);
    EXPECT_EQ(paintedAt(130, 190), 0x000000u) << "the outline's bottom edge 50 lower";
    input(ObjCommand::input, WindowMessage::leftButtonUp, 0, 101, 160);
    EXPECT_EQ(elements()[0]->getRect(), (GraphicRect{100, 150, 160, 190}));
}

TEST_F(NetworkGraphicsEditingTest, ADerivedFrameEditsItsOwnCopyAndKeepsTheSelection) {
    // The editor is shared, so editing of the origin ends before it begins on the derived frame.
    plant->setGraphicsEditing(false);
    addRect(40, 40, 60, 40);
    Network* derived = copy(plant, NwObj::modeDerive, root, "Derived");
    ASSERT_NE(derived, nullptr);
    ASSERT_FALSE(derived->ownsGraphics());
    editor().begin(*derived);
    GraphicSelection& selection = editor().selection();
    // While the derived frame does not own its graphics, this element is reached through what it
    // inherits. The selection has to be carried over to the matching element when the first change
    // makes the copy.
    selection.add(derived->graphics()->firstElement());
    // The move by (5, 0) is the first change to inherited graphics, so the frame must get its own
    // copy before anything moves. The origin keeps its left edge at 40 and the copy gets 45.
    editor().moveOrResizeSelection(true, 5, 0);
    EXPECT_TRUE(derived->ownsGraphics());
    EXPECT_EQ(plant->graphics()->firstElement()->getRect(), (GraphicRect{40, 40, 100, 80}));
    EXPECT_EQ(derived->graphics()->firstElement()->getRect(), (GraphicRect{45, 40, 105, 80}));
    EXPECT_TRUE(selection.contains(derived->graphics()->firstElement()));
    // TearDown ends the mode only for plant, so the editor has to be released from the derived
    // frame here.
    editor().end(*derived);
}

TEST_F(NetworkGraphicsEditingTest, OutsideTheModeAPressStillWaitsForTheRelease) {
    plant->setGraphicsEditing(false);
    // The rectangle spans 90..130 by 250..290 and so surrounds the object at (100, 260). Outside
    // the mode the click must go to the object and leave the graphic unselected.
    addRect(90, 250, 40, 40);
    click(first->positionX(), first->positionY());
    EXPECT_EQ(selectedNames(), (std::vector<std::string>{"First"}));
    EXPECT_TRUE(editor().selection().empty());
}

TEST(GraphicTrackerHandles, TheMaskFollowsTheRectanglesShape) {
    // Small rectangles have only the four corner bits 0x0F. All eight bits appear at 23 by 23,
    // while 22 by 22 still gives just the corners.
    EXPECT_EQ(GraphicTracker::handleMask({0, 0, 10, 10}), 0x0Fu);
    // With no height, opposite corners fall on the same point, so only half of the handles remain:
    // bits 0, 2, 4 and 6, together 0x55.
    EXPECT_EQ(GraphicTracker::handleMask({0, 0, 100, 0}), 0x05u | 0x50u);
    EXPECT_EQ(GraphicTracker::handleMask({0, 0, 23, 23}), 0xFFu);
    EXPECT_EQ(GraphicTracker::handleMask({0, 0, 22, 22}), 0x0Fu);
    // Handle 4 is hit two pixels below the top edge, so a handle reaches beyond its exact point. A
    // position inside the rectangle and away from all handles gives -1.
    EXPECT_EQ(GraphicTracker::handleAt({0, 0, 100, 100}, 50, 2), 4) << "top middle";
    EXPECT_EQ(GraphicTracker::handleAt({0, 0, 100, 100}, 50, 50), -1);
}

// The dialogs of the graphics editing answered by the test: each settings dialog records the
// values it was opened with and takes the test's answer; the layer question its preset.
class ScriptedGraphicDialogs : public GraphicDialogs {
public:
    bool editAttributes(GraphicAttributes& values, bool defaults) override {
        // The values are copied before the answer can change them, so shown holds what the dialog
        // was opened with. Without an answer the result is false, which counts as Cancel.
        shown.push_back(values);
        shownForDefaults.push_back(defaults);
        return answer && answer(values);
    }
    std::optional<std::u16string> askLayer(const std::u16string& preset) override {
        layerPresets.push_back(preset);
        return layerAnswer;
    }
    // The calls for the curve tool do nothing and are not recorded, so these tests cannot tell
    // whether they were made.
    void openPolyCurveDefaults(double, int, double, bool, int) override {}
    void closePolyCurveDefaults() override {}
    void takePolyCurveDefaults() override {}
    void showPolyCurveSegment(double, double, double, double, ArcEditingState) override {}
    void preparePolyCurveFields(ArcEditingState, int, bool) override {}
    void fixPolyCurveCornerLine() override {}

    std::vector<GraphicAttributes> shown;
    std::vector<bool> shownForDefaults;
    // Runs inside the command or click that opens the dialog, so it must be set beforehand. Some
    // tests capture locals by reference; TearDown replaces the function before it opens settings
    // again, so such a capture is not used after the test body has ended.
    std::function<bool(GraphicAttributes&)> answer;
    std::vector<std::u16string> layerPresets;
    std::optional<std::u16string> layerAnswer;
};

// Adds scripted dialogs to the graphics tests. They are installed by address once the mode is on,
// and taken out again before the member that holds them is destroyed.
class GraphicSettingsTest : public NetworkGraphicsEditingTest {
protected:
    void SetUp() override {
        NetworkGraphicsEditingTest::SetUp();
        GraphicDialogs::install(&dialogs);
    }
    void TearDown() override {
        // The defaults are the process's: the next test starts from the first ones.
        dialogs.answer = [](GraphicAttributes& values) {
            values = GraphicAttributes{};
            return true;
        };
        // With an empty selection the settings apply to the defaults and not to a graphic. The
        // call therefore stores the initial attributes through the scripted answer, on which later
        // checks such as the text size of 8 rely. It needs the frame and the installed dialogs,
        // hence its place before the last two steps.
        editor().selection().clear();
        editor().editSettings(*plant);
        GraphicDialogs::install(nullptr);
        NetworkGraphicsEditingTest::TearDown();
    }
    // Sends the double click alone, without the press and release that come before it in a real
    // window. The element has to be selected by an earlier click.
    void doubleClick(std::int32_t x, std::int32_t y) {
        input(ObjCommand::input, WindowMessage::leftButtonDoubleClick,
              WindowMessage::leftButtonFlag, x, y);
    }
    // Writes the frame to text, so that tests can look for the stored record of a graphic or for
    // the absence of the GraphicObjects section.
    std::string savedText() {
        KeywordTextFile file;
        return file.write([&](ObjFileWriter& writer) { plant->writeTo(writer); });
    }
    ScriptedGraphicDialogs dialogs;
};

TEST_F(GraphicSettingsTest, TheTextToolPlacesTheTypedTextAtTheSnappedPoint) {
    plant->setNetworkFlags(plant->networkFlags() | Network::gridShownFlag);
    Preferences::record().gridX = 10;
    Preferences::record().gridY = 10;
    command(34347);
    EXPECT_TRUE(plant->isNetworkFlagSet(25)) << "the text tool is checked";
    dialogs.answer = [](GraphicAttributes& values) {
        values.text = u"Hall\r\nWest";
        values.textSize = 12;
        values.layer = 2;
        values.color = 0x0000FF;
        return true;
    };
    // The click opens the dialog at once, so the answer is already set. With a grid of 10 the
    // point (23, 37) goes to the nearest crossing, (20, 40).
    click(23, 37);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, NwGraphicBase::kindText);
    EXPECT_EQ(dialogs.shown[0].textSize, 8) << "the default size";
    EXPECT_FALSE(dialogs.shownForDefaults[0]);
    const std::vector<NwGraphicBase*> made = elements();
    ASSERT_EQ(made.size(), 1u);
    ASSERT_EQ(made[0]->kind(), NwGraphicBase::kindText);
    const auto* text = static_cast<NwTextGraphic*>(made[0]);
    EXPECT_EQ(text->text(), u"Hall\r\nWest");
    EXPECT_EQ(text->size(), 12);
    EXPECT_EQ(text->layer(), 2);
    EXPECT_EQ(text->color(), 0x0000FFu);
    EXPECT_EQ(text->getRect().left, 20) << "snapped to the grid";
    EXPECT_EQ(text->getRect().top, 40);
    EXPECT_TRUE(editor().selection().contains(made[0]));
    EXPECT_EQ(editor().tool(), GraphicEditor::selectTool);
    const std::string saved = savedText();
    // The record starts with the layer 2 and the color 0x0000FF as decimal 255; 20 and 40 are the
    // snapped position.
    EXPECT_NE(saved.find("\nT 2 255 0 20 40 "), std::string::npos) << saved;
    EXPECT_NE(saved.find("Hall\r\nWest"), std::string::npos) << "the text with its line end";
}

TEST_F(GraphicSettingsTest, TheTextDialogsApplyLeavesTheGraphicsSelectedBefore) {
    NwRectGraphic* rect = addRect(40, 40, 60, 40);
    editor().selection().add(rect);
    command(34347);
    bool selectionEmpty = false;
    dialogs.answer = [&](GraphicAttributes& values) {
        // Recorded while the dialog is open: the selection must already be empty then. Otherwise
        // the apply call below would color the rectangle that was selected before the text tool.
        selectionEmpty = editor().selection().empty();
        // What the dialog's Apply does.
        values.color = 0x0000FF;
        editor().applySelectionAttributes(values);
        return false;
    };
    click(150, 150);
    EXPECT_TRUE(selectionEmpty);
    EXPECT_EQ(rect->color(), 0u);
}

TEST_F(GraphicSettingsTest, NoTextIsPlacedOnCancelOrWithoutText) {
    struct Case {
        bool confirmed;
        std::u16string text;
    };
    // Three ways to place nothing: Cancel despite a text, OK with an empty text, and OK with only
    // a line end. The tool is used up in each, so the loop has to choose it again.
    const Case cases[] = {{false, u"Hall"}, {true, u""}, {true, u"\r\n"}};
    for (const Case& c : cases) {
        command(34347);
        dialogs.answer = [&](GraphicAttributes& values) {
            values.text = c.text;
            return c.confirmed;
        };
        click(50, 50);
        EXPECT_TRUE(elements().empty());
        EXPECT_EQ(editor().tool(), GraphicEditor::selectTool) << "the tool returns to select";
    }
}

TEST_F(GraphicSettingsTest, TheSettingsWithoutASelectionAreTheDefaultsOfTheNextShape) {
    // The dialog's single style value covers both pens and arrows: -1 becomes arrow 1 with pen
    // style 0 on the line drawn below.
    dialogs.answer = [](GraphicAttributes& values) {
        values.color = 0x00FF00;
        values.weight = 3;
        values.layer = 4;
        values.style = -1;
        return true;
    };
    command(Network::graphicSettingsCommand);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, GraphicAttributes::defaultsKind);
    EXPECT_TRUE(dialogs.shownForDefaults[0]);
    EXPECT_EQ(dialogs.shown[0].textSize, 8);
    command(34343);
    drag(20, 30, 120, 80);
    ASSERT_EQ(elements().size(), 1u);
    auto* line = static_cast<NwLineGraphic*>(elements()[0]);
    EXPECT_EQ(line->getWidth(), 3);
    EXPECT_EQ(line->layer(), 4);
    EXPECT_EQ(line->color(), 0x00FF00u);
    EXPECT_EQ(line->arrow(), 1);
    EXPECT_EQ(line->penStyle(), 0);

    dialogs.answer = [](GraphicAttributes& values) {
        values.weight = 7;
        return false;
    };
    // The new line is still selected, and with a selection the command would edit that line.
    // Clearing it leads the command to the defaults, where the refused weight of 7 must not
    // replace 3.
    editor().deselectAll();
    command(Network::graphicSettingsCommand);
    EXPECT_EQ(editor().defaults().width, 3) << "Cancel keeps the defaults";
}

TEST_F(GraphicSettingsTest, ADoubleClickEditsTheOneSelectedElement) {
    NwRectGraphic* rect = addRect(40, 40, 60, 40);
    rect->setLayer(1);
    click(40, 60);
    ASSERT_TRUE(editor().selection().contains(rect));
    dialogs.answer = [](GraphicAttributes& values) {
        values.weight = -1;
        values.gradient = 2;
        values.color = 0xFF0000;
        return true;
    };
    doubleClick(40, 60);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, NwGraphicBase::kindRect);
    EXPECT_EQ(dialogs.shown[0].layer, 1);
    EXPECT_EQ(dialogs.shown[0].weight, 0);
    EXPECT_EQ(rect->getWidth(), -1);
    EXPECT_EQ(rect->gradient(), 2);
    EXPECT_EQ(rect->color(), 0xFF0000u);
    // The rectangle is stored by position and size, 40 40 60 40, and not by its edges. The 1 is
    // the layer, 16711680 is 0xFF0000 in decimal, and the last two numbers are the new width and
    // gradient.
    EXPECT_NE(savedText().find("\nR 1 16711680 0 40 40 60 40 -1 2"), std::string::npos)
        << savedText();

    dialogs.answer = [](GraphicAttributes& values) {
        values.gradient = 4;
        return false;
    };
    command(Network::graphicSettingsCommand);
    EXPECT_EQ(dialogs.shown.size(), 2u) << "the command edits the selection as well";
    EXPECT_EQ(rect->gradient(), 2) << "Cancel leaves the element";
}

TEST_F(GraphicSettingsTest, SeveralEntriesTakeOnlyTheValuesChanged) {
    NwLineGraphic* line = addLine(20, 20, 120, 20, 3);
    NwRectGraphic* rect = addRect(40, 40, 60, 40);
    line->setWidth(2);
    editor().selection().add(line);
    editor().selection().add(rect);
    // The answer sets the color only. The layer opens as unchanged, so 3 and 0 survive, but the
    // weight opens as a real value: the line's width goes from 2 to 0 although the answer never
    // touched it.
    dialogs.answer = [](GraphicAttributes& values) {
        values.color = 0x0000FF;
        return true;
    };
    command(Network::graphicSettingsCommand);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, GraphicAttributes::severalKind);
    EXPECT_EQ(dialogs.shown[0].layer, GraphicAttributes::unchanged);
    EXPECT_EQ(line->color(), 0x0000FFu);
    EXPECT_EQ(rect->color(), 0x0000FFu);
    EXPECT_EQ(line->layer(), 3) << "an unchanged layer stays";
    EXPECT_EQ(rect->layer(), 0);
    EXPECT_EQ(line->getWidth(), 0) << "the dialog's weight of several graphics";
}

TEST_F(GraphicSettingsTest, AGroupIsShownWithTheLayerOfItsFirstElement) {
    addLine(20, 20, 120, 20, 5);
    addLine(20, 60, 120, 60, 6);
    editor().selection().add(elements()[0]);
    editor().selection().add(elements()[1]);
    editor().groupSelection();
    dialogs.answer = [](GraphicAttributes& values) {
        values.layer = 9;
        // Color and weight are marked as unchanged, so that the answer passes on only the layer.
        // The 5 shown at first stands for the whole group, and the new 9 replaces both 5 and 6.
        values.color = GraphicAttributes::unchanged;
        values.weight = GraphicAttributes::unchanged;
        return true;
    };
    command(Network::graphicSettingsCommand);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].layer, 5);
    const NwGraphicBaseContainer* group = plant->graphics()->firstGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->firstElement()->layer(), 9);
    EXPECT_EQ(group->firstElement()->next()->layer(), 9);
}

TEST_F(GraphicSettingsTest, DeleteLayerRemovesOnlyThatLayer) {
    struct Case {
        std::optional<std::u16string> typed;
        std::vector<std::int32_t> layersLeft;
    };
    // Blanks around a number are accepted, so " 2 " removes layer 2 and leaves {1, 1}. Text that
    // is not one whole number, such as "1x" or "1 2", leaves all three lines, as do an empty
    // answer and a cancelled question.
    const Case cases[] = {
        {u"1", {2}},         {u" 2 ", {1, 1}},    {u"abc", {1, 2, 1}}, {u"1x", {1, 2, 1}},
        {u"1 2", {1, 2, 1}}, {u"   ", {1, 2, 1}}, {u"", {1, 2, 1}},    {std::nullopt, {1, 2, 1}},
    };
    for (const Case& c : cases) {
        plant->setGraphics(nullptr);
        addLine(0, 10, 50, 10, 1);
        NwLineGraphic* middle = addLine(0, 20, 50, 20, 2);
        addLine(0, 30, 50, 30, 1);
        editor().selection().add(middle);
        dialogs.layerAnswer = c.typed;
        command(Network::deleteLayerCommand);
        // The question is prefilled from the selected middle line on layer 2, whatever the test
        // then answers.
        EXPECT_EQ(dialogs.layerPresets.back(), u"2") << "the last selected graphic's layer";
        std::vector<std::int32_t> left;
        for (const NwGraphicBase* e : elements())
            left.push_back(e->layer());
        EXPECT_EQ(left, c.layersLeft);
    }
    plant->setGraphics(nullptr);
    addLine(0, 10, 50, 10, 1);
    dialogs.layerAnswer = u"1";
    command(Network::deleteLayerCommand);
    EXPECT_EQ(plant->graphics(), nullptr) << "an empty root goes";
    EXPECT_EQ(savedText().find("GraphicObjects"), std::string::npos);
}

TEST_F(GraphicSettingsTest, DeleteAllLayersAsksFirst) {
    addLine(0, 10, 50, 10, 1);
    addRect(40, 40, 60, 40);
    ScreenPresumed screen;
    // Message boxes are allowed only for this part, so that the question really appears. They are
    // switched off again after the second answer.
    CommandLineOptions::setNoMessageBox(false);
    QString asked;
    // The handler is set before the command, because the command does not return until the box has
    // been answered. A new handler is set for the second question.
    whenBoxShows([&](QMessageBox& box) {
        asked = box.text();
        press(box, "No");
    });
    command(Network::deleteAllLayersCommand);
    EXPECT_EQ(asked, "Do you really want to delete all vector graphics on all layers?");
    EXPECT_EQ(elements().size(), 2u);
    whenBoxShows([](QMessageBox& box) { press(box, "Yes"); });
    command(Network::deleteAllLayersCommand);
    CommandLineOptions::setNoMessageBox(true);
    EXPECT_EQ(plant->graphics(), nullptr);
    // Deleting everything does not hand the frame back to inheritance: it still owns its graphics,
    // and they are now none.
    EXPECT_TRUE(plant->ownsGraphics());
}

TEST_F(GraphicSettingsTest, InheritVectorGraphicsSwitchesOwnership) {
    addRect(40, 40, 60, 40);
    Network* derived = copy(plant, NwObj::modeDerive, root, "Derived");
    ASSERT_FALSE(derived->ownsGraphics());
    plant->setGraphicsEditing(false);
    derived->setGraphicsEditing(true);
    EXPECT_TRUE(derived->isNetworkFlagSet(27)) << "inherited";
    // Giving up inheritance loses nothing, so no question is expected here and message boxes are
    // not enabled until later. The frame gets a copy in its own container.
    EXPECT_TRUE(derived->onNetworkCommand(Network::inheritGraphicsCommand, false, false, false));
    EXPECT_TRUE(derived->ownsGraphics());
    EXPECT_FALSE(derived->isNetworkFlagSet(27));
    ASSERT_NE(derived->graphics(), plant->graphics()) << "an own copy";
    // Gives the copy a change of its own, which is what the question below warns about losing.
    derived->graphics()->firstElement()->moveBy(5, 0);

    ScreenPresumed screen;
    CommandLineOptions::setNoMessageBox(false);
    QString asked;
    whenBoxShows([&](QMessageBox& box) {
        asked = box.text();
        press(box, "Cancel");
    });
    EXPECT_TRUE(derived->onNetworkCommand(Network::inheritGraphicsCommand, false, false, false));
    EXPECT_EQ(asked, "When you switch on inheritance, you will lose all changes you made.\n"
                     "Would you like to switch on inheritance anyway?");
    EXPECT_TRUE(derived->ownsGraphics()) << "Cancel keeps the own graphics";
    whenBoxShows([](QMessageBox& box) { press(box, "OK"); });
    EXPECT_TRUE(derived->onNetworkCommand(Network::inheritGraphicsCommand, false, false, false));
    CommandLineOptions::setNoMessageBox(true);
    EXPECT_FALSE(derived->ownsGraphics());
    // Comparing the containers themselves shows that the own copy was dropped and the origin's
    // graphics are shared again, not copied a second time.
    EXPECT_EQ(derived->graphics(), plant->graphics()) << "the origin's again";
    derived->setGraphicsEditing(false);
}

TEST_F(GraphicSettingsTest, OwnGraphicsCopiedFromNoneAreNone) {
    Network* derived = copy(plant, NwObj::modeDerive, root, "Derived");
    plant->setGraphicsEditing(false);
    derived->setGraphicsEditing(true);
    EXPECT_TRUE(derived->onNetworkCommand(Network::inheritGraphicsCommand, false, false, false));
    EXPECT_TRUE(derived->ownsGraphics());
    // Owning and having graphics are separate: the frame owns its graphics although there was
    // nothing to copy. The saved text must then have no section for them.
    EXPECT_EQ(derived->graphics(), nullptr) << "no empty container";
    KeywordTextFile file;
    const std::string saved = file.write([&](ObjFileWriter& writer) { derived->writeTo(writer); });
    EXPECT_EQ(saved.find("GraphicObjects"), std::string::npos) << saved;
    derived->setGraphicsEditing(false);
}

TEST_F(GraphicSettingsTest, ThePointerShowsTheToolAndTheHandles) {
    addRect(40, 40, 60, 40);
    input(ObjCommand::otherInput, WindowMessage::mouseMove, 0, 200, 200);
    EXPECT_EQ(view->cursor, EdgeRects::Cursor::graphicsEditing);
    // The rectangle was added without being selected, yet the pointer already shows the resize
    // cursor over its corner at (100, 80).
    input(ObjCommand::otherInput, WindowMessage::mouseMove, 0, 100, 80);
    EXPECT_EQ(view->cursor, EdgeRects::Cursor::northwestSoutheast) << "the bottom-right handle";
    command(34344);
    // The same empty point as in the first move now gives the drawing cursor, so the difference
    // comes from the tool alone.
    input(ObjCommand::otherInput, WindowMessage::mouseMove, 0, 200, 200);
    EXPECT_EQ(view->cursor, EdgeRects::Cursor::drawing);
}

} // namespace
