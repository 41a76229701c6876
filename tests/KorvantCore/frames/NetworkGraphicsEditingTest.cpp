// The frame's vector graphics edited in its window: drawing with the tools, selecting, the
// tracker's moves and resizes, the arrow keys, grouping and deleting, and what the window shows.
#include "KorvantCore/graphics/GraphicEditor.h"
#include "KorvantCore/graphics/GraphicTracker.h"
#include "KorvantCore/graphics/NwArcGraphic.h"
#include "KorvantCore/graphics/NwGraphicBaseContainer.h"
#include "KorvantCore/graphics/NwLineGraphic.h"
#include "KorvantCore/graphics/NwRectGraphic.h"
#include "KorvantCore/util/DeleteConfirmation.h"
#include "tests/KorvantCore/frames/NetworkEditingFixture.h"

#include <vector>

namespace {

class NetworkGraphicsEditingTest : public NetworkEditingTest {
protected:
    void SetUp() override {
        NetworkEditingTest::SetUp();
        gridX = Preferences::record().gridX;
        gridY = Preferences::record().gridY;
        // The nodes would take the presses meant for the graphics in the other mode.
        first->setPosition(100, 260, false, true);
        second->setPosition(300, 260, false, true);
        ASSERT_TRUE(plant->onNetworkCommand(Network::graphicsModeCommand, false, false, false));
    }
    void TearDown() override {
        plant->setGraphicsEditing(false);
        Preferences::record().gridX = gridX;
        Preferences::record().gridY = gridY;
        NetworkEditingTest::TearDown();
    }
    std::int32_t gridX = 0;
    std::int32_t gridY = 0;
    GraphicEditor& editor() { return GraphicEditor::instance(); }
    void command(std::uint32_t number) {
        EXPECT_TRUE(plant->onNetworkCommand(number, false, false, false)) << number;
    }
    // A press, moves to the end point and the release there.
    void drag(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
              std::uint32_t flags = 0) {
        const std::uint32_t held = flags | WindowMessage::leftButtonFlag;
        input(ObjCommand::input, WindowMessage::leftButtonDown, held, x0, y0);
        input(ObjCommand::otherInput, WindowMessage::mouseMove, held, (x0 + x1) / 2, (y0 + y1) / 2);
        input(ObjCommand::otherInput, WindowMessage::mouseMove, held, x1, y1);
        input(ObjCommand::input, WindowMessage::leftButtonUp, flags, x1, y1);
    }
    std::vector<NwGraphicBase*> elements() const {
        std::vector<NwGraphicBase*> found;
        if (const NwGraphicBaseContainer* root = plant->graphics())
            for (NwGraphicBase* e = root->firstElement(); e; e = e->next())
                found.push_back(e);
        return found;
    }
    NwRectGraphic* addRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
        auto made = std::make_unique<NwRectGraphic>(x, y, w, h, 0);
        NwRectGraphic* rect = made.get();
        plant->addGraphic(std::move(made), 0, 0);
        return rect;
    }
    NwLineGraphic* addLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                           std::int32_t layer = 0) {
        auto made = std::make_unique<NwLineGraphic>(x1, y1, x2, y2, 0);
        NwLineGraphic* line = made.get();
        plant->addGraphic(std::move(made), layer, 0);
        return line;
    }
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
    command(Network::graphicsModeCommand);
    EXPECT_FALSE(plant->isNetworkFlagSet(19));
    EXPECT_FALSE(plant->isNetworkFlagSet(21));
    EXPECT_FALSE(plant->onNetworkCommand(34343, false, false, false)) << "no tool outside the mode";
    command(Network::graphicsModeOffCommand);
    EXPECT_FALSE(plant->isNetworkFlagSet(19));
    command(Network::graphicsModeOnCommand);
    command(Network::graphicsModeOnCommand);
    EXPECT_TRUE(plant->isNetworkFlagSet(19));
    EXPECT_EQ(editor().tool(), GraphicEditor::selectTool) << "the mode starts with selecting";
}

TEST_F(NetworkGraphicsEditingTest, ALineIsDrawnFromThePressToTheRelease) {
    command(34343);
    drag(20, 30, 120, 80);
    const std::vector<NwGraphicBase*> drawn = elements();
    ASSERT_EQ(drawn.size(), 1u) << "the press reached the editor";
    EXPECT_EQ(drawn[0]->kind(), NwGraphicBase::kindLine);
    EXPECT_EQ(drawn[0]->getRect(), (GraphicRect{20, 30, 120, 80}));
    EXPECT_TRUE(editor().selection().contains(drawn[0])) << "the new line is the selection";
    EXPECT_EQ(editor().tool(), GraphicEditor::selectTool);
}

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
    for (int i = 0; i < 3; ++i)
        drag(10, 10 + 20 * i, 90, 10 + 20 * i, WindowMessage::shiftFlag);
    EXPECT_EQ(elements().size(), 3u);
    EXPECT_EQ(editor().tool(), GraphicEditor::lineTool);
    EXPECT_EQ(editor().selection().size(), 1u) << "only the last line";
}

TEST_F(NetworkGraphicsEditingTest, AClickWithADrawingToolMakesNothing) {
    command(34344);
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
    EXPECT_EQ(paintedAt(60, 100), 0x000000u) << "the outline's bottom edge, inverted white";
    EXPECT_EQ(paintedAt(60, 60), 0xFFFFFFu);
    key(WindowMessage::escapeKey);
    EXPECT_EQ(paintedAt(60, 100), 0xFFFFFFu);
}

TEST_F(NetworkGraphicsEditingTest, ClicksSelectAndCtrlClicksToggle) {
    NwLineGraphic* line = addLine(20, 20, 120, 20);
    NwRectGraphic* rect = addRect(20, 60, 100, 50);
    click(60, 21);
    EXPECT_TRUE(editor().selection().contains(line));
    EXPECT_EQ(editor().selection().size(), 1u);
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
    click(90, 30);
    click(30, 20, WindowMessage::shiftFlag);
    command(Network::groupGraphicsCommand);
    ASSERT_EQ(editor().selection().size(), 1u);
    click(300, 10);
    ASSERT_TRUE(editor().selection().empty());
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
    EXPECT_EQ(other->getRect(), (GraphicRect{200, 40, 240, 80}));
    EXPECT_EQ(rect->getRect(), (GraphicRect{40, 40, 160, 120})) << "the last click was on it";
}

TEST_F(NetworkGraphicsEditingTest, DraggingALineEndMovesOnlyThatEnd) {
    NwLineGraphic* line = addLine(40, 40, 140, 90);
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
    key(WindowMessage::leftKey, WindowMessage::controlFlag);
    EXPECT_EQ(rect->getRect(), (GraphicRect{40, 40, 101, 80})) << "grown to the left";
    key(WindowMessage::rightKey, WindowMessage::controlFlag);
    key(WindowMessage::upKey, WindowMessage::controlFlag);
    key(WindowMessage::downKey, WindowMessage::controlFlag);
    EXPECT_EQ(rect->getRect(), (GraphicRect{40, 39, 102, 81})) << "never shrinks";
    Preferences::record().gridY = 10;
    key(WindowMessage::downKey, WindowMessage::shiftFlag);
    EXPECT_EQ(rect->getRect(), (GraphicRect{40, 49, 102, 91})) << "Shift steps by the grid";
    EXPECT_EQ(first->positionY(), 260) << "the objects do not move";
}

TEST_F(NetworkGraphicsEditingTest, GroupingPutsEveryEntryOnTheFirstEntrysLayer) {
    NwLineGraphic* line = addLine(20, 20, 120, 20, 3);
    NwLineGraphic* inGroup = addLine(20, 60, 120, 60, -1);
    NwLineGraphic* alsoInGroup = addLine(20, 80, 120, 80, -1);
    click(60, 60);
    click(60, 80, WindowMessage::shiftFlag);
    command(Network::groupGraphicsCommand);
    click(60, 20);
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
    click(60, 20, WindowMessage::shiftFlag);
    click(60, 40, WindowMessage::shiftFlag);
    command(Network::groupGraphicsCommand);
    ASSERT_EQ(plant->graphics()->firstElement(), nullptr);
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
    DeleteConfirmation::setAskForInstances(false);
    command(Network::deleteObjectsCommand);
    EXPECT_EQ(elements(), (std::vector<NwGraphicBase*>{rect}));
    EXPECT_TRUE(editor().selection().empty());
    click(20, 80);
    command(Network::deleteObjectsCommand);
    EXPECT_EQ(plant->graphics(), nullptr);
    DeleteConfirmation::setAskForInstances(true);
    EXPECT_EQ(plant->childCount(), 2) << "the objects stay";
}

TEST_F(NetworkGraphicsEditingTest, GraphicsErasedOutsideTheEditorLeaveNothingSelected) {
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
        key(WindowMessage::rightKey);
        EXPECT_EQ(plant->graphics(), nullptr) << allLayers;
    }
}

TEST_F(NetworkGraphicsEditingTest, TheWindowShowsTheHandlesOfTheSelectionOnlyInTheMode) {
    addRect(100, 100, 60, 40);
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
    input(ObjCommand::otherInput, WindowMessage::mouseMove, held, 101, 160);
    EXPECT_EQ(paintedAt(130, 190), 0x000000u) << "the outline's bottom edge 50 lower";
    input(ObjCommand::input, WindowMessage::leftButtonUp, 0, 101, 160);
    EXPECT_EQ(elements()[0]->getRect(), (GraphicRect{100, 150, 160, 190}));
}

TEST_F(NetworkGraphicsEditingTest, ADerivedFrameEditsItsOwnCopyAndKeepsTheSelection) {
    plant->setGraphicsEditing(false);
    addRect(40, 40, 60, 40);
    Network* derived = copy(plant, NwObj::modeDerive, root, "Derived");
    ASSERT_NE(derived, nullptr);
    ASSERT_FALSE(derived->ownsGraphics());
    editor().begin(*derived);
    GraphicSelection& selection = editor().selection();
    selection.add(derived->graphics()->firstElement());
    editor().moveOrResizeSelection(true, 5, 0);
    EXPECT_TRUE(derived->ownsGraphics());
    EXPECT_EQ(plant->graphics()->firstElement()->getRect(), (GraphicRect{40, 40, 100, 80}));
    EXPECT_EQ(derived->graphics()->firstElement()->getRect(), (GraphicRect{45, 40, 105, 80}));
    EXPECT_TRUE(selection.contains(derived->graphics()->firstElement()));
    editor().end(*derived);
}

TEST_F(NetworkGraphicsEditingTest, OutsideTheModeAPressStillWaitsForTheRelease) {
    plant->setGraphicsEditing(false);
    addRect(90, 250, 40, 40);
    click(first->positionX(), first->positionY());
    EXPECT_EQ(selectedNames(), (std::vector<std::string>{"First"}));
    EXPECT_TRUE(editor().selection().empty());
}

TEST(GraphicTrackerHandles, TheMaskFollowsTheRectanglesShape) {
    EXPECT_EQ(GraphicTracker::handleMask({0, 0, 10, 10}), 0x0Fu);
    EXPECT_EQ(GraphicTracker::handleMask({0, 0, 100, 0}), 0x05u | 0x50u);
    EXPECT_EQ(GraphicTracker::handleMask({0, 0, 23, 23}), 0xFFu);
    EXPECT_EQ(GraphicTracker::handleMask({0, 0, 22, 22}), 0x0Fu);
    EXPECT_EQ(GraphicTracker::handleAt({0, 0, 100, 100}, 50, 2), 4) << "top middle";
    EXPECT_EQ(GraphicTracker::handleAt({0, 0, 100, 100}, 50, 50), -1);
}

} // namespace
