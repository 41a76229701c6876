#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/util/DeleteConfirmation.h"
#include "tests/KorvantCore/frames/NetworkEditingFixture.h"

namespace {

using Names = std::vector<std::string>;

class NetworkCommandsTest : public NetworkEditingTest {
protected:
    Names childNames() const {
        Names names;
        for (std::int32_t i = 0; i < plant->childCount(); ++i)
            names.push_back(plant->childAt(i)->getName());
        return names;
    }
    void select(std::initializer_list<NwObj*> objects) {
        for (NwObj* object : objects)
            object->setFlag(NwObj::flagSelected, true);
    }
};

TEST_F(NetworkCommandsTest, DeletingTheSelectionTakesTheNodesAndTheirConnectorsAndLeavesNoLink) {
    TestNode* third = placed("Third", 500, 100);
    NwArc* between = connect(plant, first, second, "Between");
    connect(plant, second, third, "ToThird");
    select({first, second, between});
    FrameEditorState::setContextObject(second);
    DeleteConfirmation::setKeepConnections(true);

    EXPECT_TRUE(plant->onNetworkCommand(Network::deleteObjectsCommand, false, false, false));
    EXPECT_EQ(childNames(), (Names{"Third"})) << "a node's connectors go with it";
    EXPECT_EQ(third->predecessors().count(), 0);
    EXPECT_EQ(FrameEditorState::contextObject(), nullptr);
    EXPECT_FALSE(DeleteConfirmation::keepConnections()) << "the Ctrl of the question is reset";
    EXPECT_GE(view->invalidations, 1);
}

TEST_F(NetworkCommandsTest, ADeletedFrameChildClosesItsWindow) {
    Network* hall = frame(plant, "Hall");
    ASSERT_TRUE(hall->openDialog(false));
    RecordingView* hallView = windows.views.back().get();
    select({hall});
    EXPECT_TRUE(plant->onNetworkCommand(Network::deleteObjectsCommand, false, false, false));
    EXPECT_EQ(childNames(), (Names{"First", "Second"}));
    EXPECT_EQ(hallView->closes, 1);
}

TEST_F(NetworkCommandsTest, DeletingInALockedFrameKeepsEverythingAndSaysSo) {
    select({first});
    plant->setModifyFlag(false);
    EXPECT_TRUE(plant->onNetworkCommand(Network::deleteObjectsCommand, false, false, false));
    EXPECT_EQ(childNames(), (Names{"First", "Second"}));
    EXPECT_NE(console.output.find("The structure of the Frame is currently locked."),
              std::string::npos);
}

TEST_F(NetworkCommandsTest, TheContextMenusDeleteTakesTheObjectUnderTheMenu) {
    FrameEditorState::setContextObject(second);
    ObjCommand record;
    record.kind = Network::deleteContextObjectCommand;
    record.window = view;
    plant->executeCommand(record);
    EXPECT_EQ(childNames(), (Names{"First"}));

    record.kind = Network::deleteContextObjectCommand;
    plant->executeCommand(record);
    EXPECT_EQ(childNames(), (Names{"First"})) << "the context object went with it";
}

float determinant(const NwIcon& icon) {
    const std::array<float, 4>& m = icon.icons().matrix();
    return m[0] * m[3] - m[1] * m[2];
}

// The rectangle around the icons, right and bottom included: the positions are mirrored
// about its middle.
NwObj::Rect box(std::initializer_list<const NwObj*> objects) {
    NwObj::Rect around = (*objects.begin())->getIconRect(true).value();
    for (const NwObj* object : objects) {
        const NwObj::Rect icon = object->getIconRect(true).value();
        around = {std::min(around.left, icon.left), std::min(around.top, icon.top),
                  std::max(around.right, icon.right), std::max(around.bottom, icon.bottom)};
    }
    return {around.left, around.top, around.right - 1, around.bottom - 1};
}

TEST_F(NetworkCommandsTest, MirroringSeveralObjectsSwapsTheirPlacesAndMirrorsEachIcon) {
    struct Case {
        std::int32_t kind;
        bool horizontally;
    };
    for (const Case& c :
         {Case{ObjCommand::mirrorHorizontally, true}, Case{ObjCommand::mirrorVertically, false}}) {
        first->setPosition(100, 100, false, true);
        second->setPosition(c.horizontally ? 300 : 100, c.horizontally ? 100 : 300, false, true);
        first->setIconPlacement({1, 0, 0, 1});
        second->setIconPlacement({1, 0, 0, 1});
        const NwObj::Rect around = box({first, second});
        const std::int32_t middle =
            c.horizontally ? (around.left + around.right) / 2 : (around.top + around.bottom) / 2;
        select({first, second});
        ObjCommand record;
        record.kind = c.kind;
        record.window = view;
        plant->executeCommand(record);
        const auto along = [&c](const NwObj* object) {
            return c.horizontally ? object->positionX() : object->positionY();
        };
        EXPECT_EQ(along(first), 2 * middle - 100) << c.kind;
        EXPECT_EQ(along(second), 2 * middle - 300) << c.kind;
        EXPECT_EQ(c.horizontally ? first->positionY() : first->positionX(), 100) << c.kind;
        EXPECT_LT(determinant(*first), 0) << c.kind;
        EXPECT_LT(determinant(*second), 0) << c.kind;
    }
}

TEST_F(NetworkCommandsTest, OneSelectedObjectMirrorsOrTurnsOnlyItsIcon) {
    select({first});
    EXPECT_TRUE(plant->onNetworkCommand(34170, false, false, false));
    EXPECT_EQ(first->positionX(), 100);
    EXPECT_LT(determinant(*first), 0);
    EXPECT_GT(determinant(*second), 0) << "an unselected icon stays";

    first->setIconPlacement({1, 0, 0, 1});
    EXPECT_TRUE(plant->onNetworkCommand(34171, false, false, false));
    EXPECT_EQ(first->positionX(), 100);
    EXPECT_NEAR(first->icons().matrix()[0], 0, 1e-6) << "a quarter turn";
    EXPECT_GT(determinant(*first), 0);
}

TEST_F(NetworkCommandsTest, RotatingSeveralObjectsTurnsThemClockwiseAboutTheirMiddle) {
    select({first, second});
    EXPECT_TRUE(plant->onNetworkCommand(34171, false, false, false));
    // 200 apart on a line, turned clockwise on the screen: the second now stands 200 below.
    EXPECT_EQ(second->positionX(), first->positionX());
    EXPECT_EQ(second->positionY() - first->positionY(), 200);
    EXPECT_NEAR(first->icons().matrix()[0], 0, 1e-6) << "each icon turns too";
}

TEST_F(NetworkCommandsTest, RotatingObjectsThatWouldLeaveTheFrameMovesNone) {
    first->setPosition(100, 20, false, true);
    second->setPosition(2000, 20, false, true);
    select({first, second});
    EXPECT_TRUE(plant->onNetworkCommand(34171, false, false, false));
    EXPECT_EQ(first->positionX(), 100);
    EXPECT_EQ(second->positionX(), 2000);
    EXPECT_NE(console.output.find("Object would be located outside of the frame."),
              std::string::npos);
}

TEST_F(NetworkCommandsTest, ArrangingCommandsInALockedFrameAreRefused) {
    select({first, second});
    plant->setModifyFlag(false);
    FrameEditorState::setContextObject(first);
    for (const std::int32_t kind :
         {std::int32_t(ObjCommand::mirrorHorizontally), std::int32_t(ObjCommand::rotateSelection),
          std::int32_t(Network::alignHorizontallyCommand),
          std::int32_t(Network::reverseHorizontallyCommand)}) {
        console.output.clear();
        ObjCommand record;
        record.kind = kind;
        record.window = view;
        plant->executeCommand(record);
        EXPECT_EQ(first->positionX(), 100) << kind;
        EXPECT_EQ(second->positionX(), 300) << kind;
        EXPECT_GT(determinant(*first), 0) << kind;
        EXPECT_NE(console.output.find("The structure of the Frame is currently locked."),
                  std::string::npos)
            << kind;
    }
}

TEST_F(NetworkCommandsTest, AligningMovesTheSelectionOntoTheContextObjectsLine) {
    TestNode* third = placed("Third", 500, 260);
    second->setPosition(300, 180, false, true);
    select({first, second, third});
    FrameEditorState::setContextObject(second);
    ObjCommand record;
    record.window = view;
    record.kind = Network::alignHorizontallyCommand;
    plant->executeCommand(record);
    for (const NwObj* object : {static_cast<NwObj*>(first), static_cast<NwObj*>(third)})
        EXPECT_EQ(object->positionY(), 180) << object->getName();
    EXPECT_EQ(first->positionX(), 100) << "only along the one axis";

    record.kind = Network::alignVerticallyCommand;
    plant->executeCommand(record);
    for (const NwObj* object : {static_cast<NwObj*>(first), static_cast<NwObj*>(third)})
        EXPECT_EQ(object->positionX(), 300) << object->getName();
}

TEST_F(NetworkCommandsTest, ReversingSwapsThePlacesWithinTheirRectangleAndMirrorsTheIcons) {
    TestNode* third = placed("Third", 400, 100);
    second->setPosition(150, 100, false, true);
    const NwObj::Rect around = box({first, second, third});
    select({first, second, third});
    ObjCommand record;
    record.window = view;
    record.kind = Network::reverseHorizontallyCommand;
    plant->executeCommand(record);
    const std::int32_t sum = around.left + around.right;
    EXPECT_EQ(first->positionX(), sum - 100);
    EXPECT_EQ(second->positionX(), sum - 150);
    EXPECT_EQ(third->positionX(), sum - 400);
    EXPECT_EQ(first->positionY(), 100);
    EXPECT_LT(determinant(*first), 0);
    EXPECT_LT(determinant(*third), 0);
}

} // namespace
