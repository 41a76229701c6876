// The object and navigation commands of a 3D view window.
#include "Korvant3D/shell/ViewObjectCommands.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/frames/FrameWindows.h"
#include "KorvantCore/frames/Network.h"
#include "tests/Korvant3D/shell/ViewWindowFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Frame windows that keep the paths the object search was opened on, installed for the length
// of a test.
class SearchRecorder final : public FrameWindows {
public:
    SearchRecorder() : previous_(FrameWindows::installed()) { FrameWindows::install(this); }
    ~SearchRecorder() override { FrameWindows::install(previous_); }
    SearchRecorder(const SearchRecorder&) = delete;
    SearchRecorder& operator=(const SearchRecorder&) = delete;

    bool openNetwork(Network&, const NwObj::Rect*) override { return false; }
    DeviceContext::Size mdiClientSize() const override { return {}; }
    void openObjectSearch(const std::string& path) override { searched.push_back(path); }

    std::vector<std::string> searched;

private:
    FrameWindows* previous_;
};

using ViewObjectCommandsTest = ViewWindowTest;

TEST_F(ViewObjectCommandsTest, FindObjectSearchesTheSelectedOrShownFrameOrFolder) {
    SearchRecorder windows;
    auto* inner = Network3D::createNetworkObject(frame, nullptr, 4);
    inner->setName("Cell");
    CSrcView& window = openWindow(frame);
    ASSERT_TRUE(window.onCommand(ViewObjectCommands::findObject, false));
    window.view()->selectObject(inner);
    ASSERT_TRUE(window.onCommand(ViewObjectCommands::findObject, false));
    window.view()->clearSelection();
    window.view()->selectObject(station);
    ASSERT_TRUE(window.onCommand(ViewObjectCommands::findObject, false));
    EXPECT_EQ(windows.searched,
              (std::vector<std::string>{frame->getPath(), inner->getPath(), frame->getPath()}))
        << "a selected station is no place to search";
    CSrcView& ofStation = openWindow(station);
    EXPECT_FALSE(ofStation.commandState(ViewObjectCommands::findObject).enabled);
}

TEST_F(ViewObjectCommandsTest, OpenLocationShowsTheShownObjectsPlaceWithTheObjectSelected) {
    CSrcView& window = openWindow(station);
    ASSERT_TRUE(window.commandState(ViewObjectCommands::openLocation).enabled);
    ASSERT_TRUE(window.onCommand(ViewObjectCommands::openLocation, false));
    EXPECT_EQ(window.shownObject(), frame);
    EXPECT_TRUE(window.view()->isObjectSelected(station));
    const QImage image = painted(window);
    EXPECT_NE(image.pixelColor(side / 2, side / 2), image.pixelColor(0, 0))
        << "the station shows, highlighted";
    EXPECT_FALSE(window.commandState(ViewObjectCommands::openLocation).enabled)
        << "the frame lies in the root, a folder";
}

// The 3D frame shows a frame of the core.
class CoreFrameCommandsTest : public ViewWindowTest {
protected:
    void SetUp() override {
        ViewWindowTest::SetUp();
        coreFrame = new Network(nullptr, NwObj::modeDerive);
        frame->linkCoreObject(coreFrame, false);
    }
    void TearDown() override {
        frame->unlinkCoreObject();
        coreFrame->deleteObject();
        ViewWindowTest::TearDown();
    }

    bool coreFlag10() const {
        ObjLink* link = VantrixAPI::Vantrix()->GetObjLink(coreFrame);
        const bool set = VantrixAPI::Vantrix()->IsNetworkFlagSet(link, 10);
        link->forgetIt();
        return set;
    }

    Network* coreFrame = nullptr;
};

TEST_F(CoreFrameCommandsTest, TheFramesFlag10IsCheckedAsTheCoreSaysAndOnlyForAFrame) {
    CSrcView& window = openWindow(frame);
    EXPECT_EQ(window.commandState(ViewObjectCommands::networkFlag10),
              (CSrcView::CommandState{true, coreFlag10()}));
    CSrcView& ofStation = openWindow(station);
    EXPECT_EQ(ofStation.commandState(ViewObjectCommands::networkFlag10), CSrcView::CommandState{});
}

TEST_F(CoreFrameCommandsTest, TheFramesOwnCommandsNeedNoSelection) {
    CSrcView& window = openWindow(frame);
    for (unsigned command : {3502u, 34204u, 34323u, 34604u, 34607u})
        EXPECT_TRUE(window.commandState(command).enabled) << command;
    window.view()->selectObject(station);
    for (unsigned command : {3502u, 34204u, 34323u, 34604u, 34607u})
        EXPECT_FALSE(window.commandState(command).enabled) << command;
}

TEST_F(CoreFrameCommandsTest, OpenEntersASelectedFrameInTheSameWindow) {
    auto* cell = Network3D::createNetworkObject(frame, nullptr, 4);
    cell->setName("Cell");
    auto* coreCell = new Network(nullptr, NwObj::modeDerive);
    cell->linkCoreObject(coreCell, false);
    CSrcView& window = openWindow(frame);
    EXPECT_FALSE(window.commandState(ViewObjectCommands::open).enabled)
        << "the shown frame opens nothing";
    window.view()->selectObject(cell);
    window.view()->selectObject(station);
    EXPECT_FALSE(window.commandState(ViewObjectCommands::open).enabled) << "two selected";
    window.view()->deselect(window.view()->selection().path(1), false);
    ASSERT_TRUE(window.commandState(ViewObjectCommands::open).enabled);
    ASSERT_TRUE(window.onCommand(ViewObjectCommands::open, false));
    EXPECT_EQ(window.shownObject(), cell);
    EXPECT_EQ(window.view()->selection().size(), 0);
    cell->unlinkCoreObject();
    coreCell->deleteObject();
}

TEST_F(CoreFrameCommandsTest, AFrameWithoutCoreObjectHasNoFrameCommands) {
    frame->unlinkCoreObject();
    CSrcView& window = openWindow(frame);
    EXPECT_FALSE(window.commandState(3502).enabled);
    frame->linkCoreObject(coreFrame, false);
}

} // namespace
