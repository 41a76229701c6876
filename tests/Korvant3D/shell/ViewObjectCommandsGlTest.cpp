// The object and navigation commands of a 3D view window.
#include "Korvant3D/scene/KvPath.h"
#include "Korvant3D/shell/ViewObjectCommands.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/attributes/HierarchyWindows.h"
#include "KorvantCore/frames/FrameWindows.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "tests/Korvant3D/scene/StatedCoreObject.h"
#include "tests/Korvant3D/shell/ViewWindowFixture.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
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

// The core's structure, inheritance and attribute-list windows, kept as the objects they were
// opened for with the command that opens each, installed for the length of a test.
class CoreWindowsRecorder final : public HierarchyWindows, public ObjectDialogWindows {
public:
    CoreWindowsRecorder()
        : previousTrees_(HierarchyWindows::installed()),
          previousDialogs_(ObjectDialogWindows::installed()) {
        HierarchyWindows::install(this);
        ObjectDialogWindows::install(this);
    }
    ~CoreWindowsRecorder() override {
        HierarchyWindows::install(previousTrees_);
        ObjectDialogWindows::install(previousDialogs_);
    }
    CoreWindowsRecorder(const CoreWindowsRecorder&) = delete;
    CoreWindowsRecorder& operator=(const CoreWindowsRecorder&) = delete;

    bool open(NwObj& object, int kind) override {
        opened.emplace_back(&object, kind == structureTree ? ViewObjectCommands::showStructure
                                                           : ViewObjectCommands::showInheritance);
        return true;
    }
    bool openAttributeList(NwObj& object) override {
        opened.emplace_back(&object, ViewObjectCommands::showAttributes);
        return true;
    }
    bool openDialog(NwObj&, bool) override { return false; }
    void closeDialog(NwObj&) override {}
    bool hasDialog(const NwObj&) const override { return false; }
    void dialogEvent(NwObj&, int) override {}

    using Opened = std::vector<std::pair<const NwObj*, unsigned>>;
    Opened opened;

private:
    HierarchyWindows* previousTrees_;
    ObjectDialogWindows* previousDialogs_;
};

// Beside the frame's station a second one; both are objects of the core.
class CoreObjectCommandsTest : public CoreFrameCommandsTest {
protected:
    void SetUp() override {
        CoreFrameCommandsTest::SetUp();
        drill = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
        drill->setName("Drill");
        frame->addIndexedChild(drill, true);
        station->linkCoreObject(&pressCore, false);
        drill->linkCoreObject(&drillCore, false);
    }
    void TearDown() override {
        windows.clear();
        drill->unlinkCoreObject();
        station->unlinkCoreObject();
        CoreFrameCommandsTest::TearDown();
    }

    static constexpr unsigned commands[] = {ViewObjectCommands::showStructure,
                                            ViewObjectCommands::showInheritance,
                                            ViewObjectCommands::showAttributes};

    StationaryObject* drill = nullptr;
    StatedCoreObject pressCore{0};
    StatedCoreObject drillCore{0};
};

TEST_F(CoreObjectCommandsTest, TheObjectCommandsGoToTheCoreForEverySelectedObject) {
    CSrcView& window = openWindow(frame);
    window.view()->selectObject(station);
    window.view()->selectObject(drill);
    for (unsigned command : commands) {
        SCOPED_TRACE(command);
        CoreWindowsRecorder core;
        ASSERT_TRUE(window.commandState(command).enabled);
        ASSERT_TRUE(window.onCommand(command, false));
        EXPECT_EQ(core.opened,
                  (CoreWindowsRecorder::Opened{{&pressCore, command}, {&drillCore, command}}));
    }
}

TEST_F(CoreObjectCommandsTest, WithoutSelectionTheObjectCommandsActOnTheShownObject) {
    CSrcView& window = openWindow(frame);
    for (unsigned command : commands) {
        SCOPED_TRACE(command);
        CoreWindowsRecorder core;
        ASSERT_TRUE(window.commandState(command).enabled);
        ASSERT_TRUE(window.onCommand(command, false));
        EXPECT_EQ(core.opened, (CoreWindowsRecorder::Opened{{coreFrame, command}}));
    }
}

TEST_F(CoreObjectCommandsTest, TheObjectCommandsAreGreyedWithoutObjectsOfTheCore) {
    auto* only3D = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
    only3D->setName("Shelf");
    frame->addIndexedChild(only3D, true);
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    struct Case {
        const char* what;
        std::vector<GraphObject*> selected;
        bool withGraphic;
        bool enabled;
    };
    const Case cases[] = {
        {"an object of the 3D side alone", {only3D}, false, false},
        {"one of two objects of the 3D side alone", {station, only3D}, false, false},
        {"a graphic of an object", {}, true, false},
        {"an object and a graphic", {drill}, true, false},
        {"an object of the core", {drill}, false, true},
    };
    CoreWindowsRecorder core;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.clearSelection();
        for (GraphObject* object : c.selected)
            view.selectObject(object);
        if (c.withGraphic) {
            KvPath path;
            KvGraphic* graphics = getDefaultGraphicGroup(*station->sceneNode());
            path.append(JtRef<JtNode>(station->sceneNode()));
            path.append(JtRef<JtNode>(graphics));
            path.append(JtRef<JtNode>(graphics->child(0)));
            ASSERT_TRUE(view.addToSelection(path));
        }
        for (unsigned command : commands) {
            EXPECT_EQ(window.commandState(command).enabled, c.enabled) << command;
            EXPECT_EQ(window.onCommand(command, false), c.enabled) << command;
        }
    }
    EXPECT_EQ(core.opened.size(), std::size(commands)) << "only the object of the core's";
    view.clearSelection();
    frame->unlinkCoreObject();
    for (unsigned command : commands)
        EXPECT_FALSE(window.commandState(command).enabled) << "nothing selected, none shown";
    frame->linkCoreObject(coreFrame, false);
}

} // namespace
