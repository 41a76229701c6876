// The object and navigation commands of a 3D view window.
#include "Korvant3D/dialogs/SceneList.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/objects/Sensor3D.h"
#include "Korvant3D/scene/KvPath.h"
#include "Korvant3D/shell/ViewContextMenu.h"
#include "Korvant3D/shell/ViewObjectCommands.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/attributes/HierarchyWindows.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorEditor.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/frames/FrameWindows.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/reports/StatisticsReport.h"
#include "KorvantCore/reports/StatisticsReportWindows.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/HtmlHelp.h"
#include "KorvantUI/framework/DialogIF.h"
#include "platform/ui/WindowMessage.h"
#include "tests/Korvant3D/scene/StatedCoreObject.h"
#include "tests/Korvant3D/shell/ViewWindowFixture.h"
#include "tests/KorvantCore/methods/UrlRecorder.h"
#include "tests/support/RecordedSounds.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace {

// Frame windows that keep the paths the object search was opened on, installed for the length
// of a test.
class SearchRecorder final : public FrameWindows {
public:
    // The earlier windows are remembered in the initialiser, before this object takes their place,
    // and the destructor puts them back. A test therefore has to create the recorder before it
    // runs a command that it wants recorded.
    SearchRecorder() : previous_(FrameWindows::installed()) { FrameWindows::install(this); }
    ~SearchRecorder() override { FrameWindows::install(previous_); }
    SearchRecorder(const SearchRecorder&) = delete;
    SearchRecorder& operator=(const SearchRecorder&) = delete;

    // Opening a frame is answered with false and the client size is empty, so an object search is
    // the one request that leaves a trace here.
    bool openNetwork(Network&, const NwObj::Rect*) override { return false; }
    DeviceContext::Size mdiClientSize() const override { return {}; }
    void openObjectSearch(const std::string& path) override { searched.push_back(path); }

    std::vector<std::string> searched;

private:
    // Not owned; kept so that the destructor can install it again.
    FrameWindows* previous_;
};

using ViewObjectCommandsTest = ViewWindowTest;

// The search is run three times in one window: with nothing selected it takes the shown frame,
// with the inner frame selected it takes that one, and with a station selected it falls back to
// the shown frame. A window that shows a station has no frame to fall back to, so there the
// command is disabled.
TEST_F(ViewObjectCommandsTest, FindObjectSearchesTheSelectedOrShownFrameOrFolder) {
    SearchRecorder windows;
    auto* inner = Network3D::createNetworkObject(frame, nullptr, 4);
    inner->setName("Cell");
    CSrcView& window = openWindow(frame);
    ASSERT_TRUE(window.onCommand(ViewObjectCommands::findObject, false));
    window.view()->selectObject(inner);
    ASSERT_TRUE(window.onCommand(ViewObjectCommands::findObject, false));
    // Selecting adds to what is already selected, so without this step the inner frame would stay
    // selected beside the station and the third search would test something else.
    window.view()->clearSelection();
    window.view()->selectObject(station);
    ASSERT_TRUE(window.onCommand(ViewObjectCommands::findObject, false));
    EXPECT_EQ(windows.searched,
              (std::vector<std::string>{frame->getPath(), inner->getPath(), frame->getPath()}))
        << "a selected station is no place to search";
    CSrcView& ofStation = openWindow(station);
    EXPECT_FALSE(ofStation.commandState(ViewObjectCommands::findObject).enabled);
}

// The first run moves the same window from the station to the frame around it. The second run is
// still accepted, but the frame's place is a folder of the core, so the window goes on showing the
// frame.
TEST_F(ViewObjectCommandsTest, OpenLocationShowsTheShownObjectsPlaceWithTheObjectSelected) {
    CSrcView& window = openWindow(station);
    ASSERT_TRUE(window.commandState(ViewObjectCommands::openLocation).enabled);
    ASSERT_TRUE(window.onCommand(ViewObjectCommands::openLocation, false));
    EXPECT_EQ(window.shownObject(), frame);
    EXPECT_TRUE(window.view()->isObjectSelected(station));
    // The middle pixel is compared with a corner instead of a fixed colour. If nothing were drawn,
    // both would show the background and be equal.
    const QImage image = painted(window);
    EXPECT_NE(image.pixelColor(side / 2, side / 2), image.pixelColor(0, 0))
        << "the station shows, highlighted";
    ASSERT_TRUE(window.commandState(ViewObjectCommands::openLocation).enabled)
        << "the frame lies in the root, a folder: the core shows it";
    ASSERT_TRUE(window.onCommand(ViewObjectCommands::openLocation, false));
    EXPECT_EQ(window.shownObject(), frame) << "a folder has no place in 3D";
}

// The 3D frame shows a frame of the core.
class CoreFrameCommandsTest : public ViewWindowTest {
protected:
    // The base fixture has to run first because it provides the 3D frame that is linked here.
    void SetUp() override {
        ViewWindowTest::SetUp();
        coreFrame = new Network(nullptr, NwObj::modeDerive);
        frame->linkCoreObject(coreFrame, false);
    }
    // The steps of SetUp in reverse: the link is taken off before the core frame is deleted, so
    // the 3D frame is at no time linked to a deleted object. The base comes last because `frame`
    // is still used here.
    void TearDown() override {
        frame->unlinkCoreObject();
        coreFrame->deleteObject();
        ViewWindowTest::TearDown();
    }

    // Asks the core through its programming interface and not through the network object, so the
    // expected value comes from outside the window's own command state. The answer is stored first
    // because the link has to be given back with forgetIt before returning.
    bool coreFlag10() const {
        ObjLink* link = VantrixAPI::Vantrix()->GetObjLink(coreFrame);
        const bool set = VantrixAPI::Vantrix()->IsNetworkFlagSet(link, 10);
        link->forgetIt();
        return set;
    }

    // Created in SetUp and deleted in TearDown for each test; a test that unlinks it has to link
    // it again before it ends.
    Network* coreFrame = nullptr;
};

TEST_F(CoreFrameCommandsTest, TheFramesFlag10IsCheckedAsTheCoreSaysAndOnlyForAFrame) {
    CSrcView& window = openWindow(frame);
    // The pair is enabled, then checked. The check mark is compared with the core's answer and not
    // with a constant, so the test holds whichever value a new network starts with.
    EXPECT_EQ(window.commandState(ViewObjectCommands::networkFlag10),
              (CSrcView::CommandState{true, coreFlag10()}));
    CSrcView& ofStation = openWindow(station);
    EXPECT_EQ(ofStation.commandState(ViewObjectCommands::networkFlag10), CSrcView::CommandState{});
}

// The same five commands are asked for twice in one window. They belong to the shown frame and are
// available while nothing is selected; selecting the station disables them although the frame is
// still shown.
TEST_F(CoreFrameCommandsTest, TheFramesOwnCommandsNeedNoSelection) {
    CSrcView& window = openWindow(frame);
    for (unsigned command : {3502u, 34204u, 34323u, 34604u, 34607u})
        EXPECT_TRUE(window.commandState(command).enabled) << command;
    window.view()->selectObject(station);
    for (unsigned command : {3502u, 34204u, 34323u, 34604u, 34607u})
        EXPECT_FALSE(window.commandState(command).enabled) << command;
}

// Open needs exactly one selected object here. The test goes through none, two and one, and then
// checks that the window itself has moved to the cell and that the selection did not come along.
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
    // The paths stand in the order of selection, so index 1 is the station and the cell at index 0
    // stays selected. The later check that the cell is shown depends on this.
    window.view()->deselect(window.view()->selection().path(1), false);
    ASSERT_TRUE(window.commandState(ViewObjectCommands::open).enabled);
    ASSERT_TRUE(window.onCommand(ViewObjectCommands::open, false));
    EXPECT_EQ(window.shownObject(), cell);
    EXPECT_EQ(window.view()->selection().size(), 0);
    // The core frame was made by this test and belongs to no folder, so it is deleted here, after
    // the link to it is gone.
    cell->unlinkCoreObject();
    coreCell->deleteObject();
}

// The same selected cell is opened twice, first with an open control and then without one. The
// first run must queue the method and leave the window alone; the second must enter the cell.
TEST_F(CoreFrameCommandsTest, OpenRunsASelectedFramesOpenControlInsteadOfEnteringIt) {
    // A missing method would be reported in a box that waits for the user.
    CommandLineOptions::setNoMessageBox(true);
    auto* cell = Network3D::createNetworkObject(frame, nullptr, 4);
    cell->setName("Cell");
    // The test installs a root folder of its own, so there must be none yet that it would replace.
    ASSERT_EQ(NwObjFolder::rootFolder(), nullptr);
    auto* models = new NwObjFolder("Models", false);
    NwObjFolder::setRootFolder(models);
    auto* coreCell = new Network(nullptr, NwObj::modeDerive);
    models->adopt(coreCell, false);
    auto* opener = new Method(nullptr, NwObj::modeDerive);
    opener->setName("OpenIt", 4);
    models->adopt(opener, false);
    // The control holds the method's name and not a pointer to it. The text has to match the name
    // given to the method above, and the method lies in the same folder as the frame whose control
    // names it.
    coreCell->ensureControls().setControl(IntActList::openControl, "OpenIt");
    cell->linkCoreObject(coreCell, false);
    CSrcView& window = openWindow(frame);
    window.view()->selectObject(cell);
    ASSERT_TRUE(window.onCommand(ViewObjectCommands::open, false));
    // The command does not run the method at once but leaves one call waiting in the interpreter.
    // The call is checked through its method and its `self`, which must be the core's frame and
    // not the 3D cell.
    ASSERT_EQ(Interpreter::pendingCount(), 1u);
    EXPECT_EQ(&Interpreter::pendingAt(0)->method(), &opener->core());
    EXPECT_EQ(Interpreter::pendingAt(0)->self(), coreCell);
    // The waiting call is dropped without being run. If it stayed, the count of 0 expected after
    // the second Open would find 1.
    Interpreter::discardPending();
    EXPECT_EQ(window.shownObject(), frame) << "the control opens the frame";
    EXPECT_TRUE(window.scenes().back().empty());
    // The selection is left as it was, so the second run differs from the first in the missing
    // control alone.
    coreCell->controls()->setControl(IntActList::openControl, "");
    ASSERT_TRUE(window.onCommand(ViewObjectCommands::open, false));
    EXPECT_EQ(Interpreter::pendingCount(), 0u);
    EXPECT_EQ(window.shownObject(), cell) << "without a control the frame is entered";
    EXPECT_FALSE(window.scenes().back().empty()) << "and the scene it left is recorded";
    cell->unlinkCoreObject();
    // The core frame and the method were adopted by this folder and are not deleted one by one.
    // The cell is unlinked before the folder is destroyed, as its link points to the frame inside.
    models->destroyNow();
    // The switch is static and would otherwise stay set for the tests that follow.
    CommandLineOptions::setNoMessageBox(false);
}

// The link is taken off before the window opens, so the window sees a frame that exists in 3D
// alone. It is put back at the end because TearDown unlinks the frame once more.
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
    // Two separate places of installation are taken over, one for the trees and one for the
    // dialogs. Both earlier values are read before either is replaced, and the destructor restores
    // both.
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

    // The kind of tree is turned back into a command number, so a test can compare what was opened
    // with the command it ran. The entry is made before the answer is given: a refused window is
    // recorded as well.
    bool open(NwObj& object, int kind) override {
        opened.emplace_back(&object, kind == structureTree ? ViewObjectCommands::showStructure
                                                           : ViewObjectCommands::showInheritance);
        return !refuseTrees;
    }
    bool openAttributeList(NwObj& object) override {
        opened.emplace_back(&object, ViewObjectCommands::showAttributes);
        return true;
    }
    bool openUserAttributes(NwObj& object) override {
        opened.emplace_back(&object, ViewObjectCommands::userAttributes);
        return true;
    }
    // Object dialogs go into a list of their own and not into `opened`, because no command number
    // belongs to them here.
    bool openDialog(NwObj& object, bool) override {
        dialogs.push_back(&object);
        return true;
    }
    void closeDialog(NwObj&) override {}
    bool hasDialog(const NwObj&) const override { return false; }
    void dialogEvent(NwObj&, int) override {}

    using Opened = std::vector<std::pair<const NwObj*, unsigned>>;
    // Entries stand in the order of opening, so comparing the whole list also checks the order in
    // which the objects were handled. The pointers serve to identify the objects and are not
    // owned.
    Opened opened;
    std::vector<const NwObj*> dialogs;
    // The structure and inheritance windows do not open.
    bool refuseTrees = false;

private:
    HierarchyWindows* previousTrees_;
    ObjectDialogWindows* previousDialogs_;
};

// Beside the frame's station a second one; both are objects of the core.
class CoreObjectCommandsTest : public CoreFrameCommandsTest {
protected:
    // The core frame is linked by the base first. The drill is then added to the frame as a child,
    // and both stations get core objects that are members of this fixture.
    void SetUp() override {
        CoreFrameCommandsTest::SetUp();
        drill = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
        drill->setName("Drill");
        frame->addIndexedChild(drill, true);
        station->linkCoreObject(&pressCore, false);
        drill->linkCoreObject(&drillCore, false);
    }
    // The open windows go first, so none of them shows the station or the drill while their links
    // are taken off. The links must be gone by the end of this method because the linked core
    // objects are members and die with the fixture.
    void TearDown() override {
        windows.clear();
        drill->unlinkCoreObject();
        station->unlinkCoreObject();
        CoreFrameCommandsTest::TearDown();
    }

    // Each of these opens one window per object, which the tests use for counting: one object run
    // through the whole array leaves three entries in the recorder.
    static constexpr unsigned commands[] = {ViewObjectCommands::showStructure,
                                            ViewObjectCommands::showInheritance,
                                            ViewObjectCommands::showAttributes};

    StationaryObject* drill = nullptr;
    StatedCoreObject pressCore{0};
    StatedCoreObject drillCore{0};
};

// The recorder is created anew for each command, so its list holds the entries of that command
// alone. Station before drill is the order in which they were selected.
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

// The core's help as the 3D window asks for it: each help command with the object it is for,
// the installed help's start page and the user interface's language as the test sets them.
class HelpFacade final : public VantrixAPI {
public:
    // The object makes itself the interface used by the dialogs for as long as it lives. The
    // destructor resets that place and does not restore an earlier interface.
    HelpFacade() { DialogIF::Initialize(this); }
    ~HelpFacade() override { DialogIF::Reset(); }
    HelpFacade(const HelpFacade&) = delete;
    HelpFacade& operator=(const HelpFacade&) = delete;

    // A help command for an object, and one with a topic or keyword (null kept as "?").
    using Request = std::pair<int, std::variant<const NwObj*, std::u16string>>;
    // A missing link is kept as a null object, so a request without an object can still be
    // compared.
    void ShowHelp(int command, ObjLink* link) override {
        shown.emplace_back(command, static_cast<const NwObj*>(link ? GetNwObj(link) : nullptr));
    }
    // Null and empty text must stay distinguishable: the test expects an empty text for the
    // contents and the index, and a null would show up as "?" and fail.
    void ShowHelp(int command, const char16_t* text) override {
        shown.emplace_back(command, std::u16string(text ? text : u"?"));
    }
    std::u16string GetHelpFilePath() override { return helpFile; }
    int GetUILanguageV() override { return language; }

    std::vector<Request> shown;
    // The view's own pages are expected in the folder of this file: index.html gives way to the
    // page's name, and the result is opened as a file URL.
    std::u16string helpFile = u"/opt/korvant/Help/index.html";
    int language = 7;
};

// Requests can end in two places, and the test checks both. The station's help, the contents and
// the index go to the core and land in `shown`; the view's own page goes to the browser. The five
// runs thus leave three entries in the first and two in the second.
TEST_F(CoreObjectCommandsTest, HelpOpensOnTheSelectedObjectsClassElseOnTheViewsOwnPage) {
    HelpFacade help;
    UrlRecorder browser({"file"});
    CSrcView& window = openWindow(frame);
    using Commands = ViewObjectCommands;
    for (unsigned command :
         {Commands::helpOnObject, Commands::helpContents, Commands::helpOn3D, Commands::helpIndex})
        EXPECT_TRUE(window.commandState(command).enabled) << command;
    window.view()->selectObject(station);
    ASSERT_TRUE(window.onCommand(Commands::helpOnObject, false));
    window.view()->clearSelection();
    ASSERT_TRUE(window.onCommand(Commands::helpOnObject, false));
    ASSERT_TRUE(window.onCommand(Commands::helpContents, false));
    ASSERT_TRUE(window.onCommand(Commands::helpIndex, false));
    // Changed between the two requests that reach the browser, so the two page names come from
    // different language settings.
    help.language = Commands::germanLanguage;
    ASSERT_TRUE(window.onCommand(Commands::helpOn3D, false));
    using Request = HelpFacade::Request;
    EXPECT_EQ(help.shown, (std::vector<Request>{{HtmlHelp::classTopic, &pressCore},
                                                {HtmlHelp::contents, u""},
                                                {HtmlHelp::index, u""}}));
    EXPECT_EQ(browser.opened,
              (std::vector<std::string>{"file:///opt/korvant/Help/id58128.html",
                                        "file:///opt/korvant/Help/VantrixThreeDTitle.html"}))
        << "nothing selected: the 3D page, in the language of the user interface";
    // Without a path there is no folder to take a page from. The same command now asks the core
    // for the contents, and the browser stays at its two pages.
    help.helpFile.clear();
    ASSERT_TRUE(window.onCommand(Commands::helpOn3D, false));
    EXPECT_EQ(help.shown.back(), (Request{HtmlHelp::contents, u""}))
        << "without installed help the core says so";
    EXPECT_EQ(browser.opened.size(), 2u);
}

// The frame's station and drill have core objects too, but with nothing selected they are left
// out: the one entry is the core frame linked to the shown 3D frame.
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

// The commands that act on the shown frame elsewhere are sent to a window that shows a station.
// They have to reach the station's core object, and they stay tied to an empty selection.
TEST_F(CoreObjectCommandsTest, AShownObjectTakesTheFramesCommandsAsItsObjectCommands) {
    CSrcView& window = openWindow(station);
    CoreWindowsRecorder core;
    RecordedSounds sounds;
    ASSERT_TRUE(window.commandState(34604).enabled) << "Show Structure of the frame";
    ASSERT_TRUE(window.onCommand(34604, false));
    ASSERT_TRUE(window.onCommand(34605, false));
    // The command numbers in this list come from the recorder, which derives them from the kind of
    // tree. They tell which window was opened, not which number was sent.
    EXPECT_EQ(core.opened,
              (CoreWindowsRecorder::Opened{{&pressCore, ViewObjectCommands::showStructure},
                                           {&pressCore, ViewObjectCommands::showInheritance}}));
    EXPECT_TRUE(sounds.sounds.empty());
    // The command still counts as handled when the core opens no window; the user hears the
    // warning instead. Before this point no sound may have been made, which the check above
    // ensures.
    core.refuseTrees = true;
    ASSERT_TRUE(window.onCommand(34604, false));
    EXPECT_EQ(sounds.sounds, std::vector<UiSound>{UiSound::warning}) << "refused by the core";
    // The selected object is the shown one itself, and even that disables the command.
    window.view()->selectObject(station);
    EXPECT_FALSE(window.commandState(34604).enabled) << "something is selected";
}

// The commands need a core object behind each selected item. One object without a link, or one
// selected graphic, is enough to disable them for the whole selection.
TEST_F(CoreObjectCommandsTest, TheObjectCommandsAreGreyedWithoutObjectsOfTheCore) {
    // Never linked to a core object, unlike the station and the drill from the fixture.
    auto* only3D = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
    only3D->setName("Shelf");
    frame->addIndexedChild(only3D, true);
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    struct Case {
        const char* what;
        std::vector<GraphObject*> selected;
        // Adds a graphic of the station to the objects listed; with an empty list the graphic is
        // the whole selection.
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
        // The path is built by hand from the station's node through its graphic group to the first
        // graphic in it. Because it ends at the graphic, the selection holds a part of the station
        // and not the station as an object.
        if (c.withGraphic) {
            KvPath path;
            KvGraphic* graphics = getDefaultGraphicGroup(*station->sceneNode());
            path.append(JtRef<JtNode>(station->sceneNode()));
            path.append(JtRef<JtNode>(graphics));
            path.append(JtRef<JtNode>(graphics->child(0)));
            ASSERT_TRUE(view.addToSelection(path));
        }
        // State and execution are checked side by side: a disabled command that is sent all the
        // same must return false.
        for (unsigned command : commands) {
            EXPECT_EQ(window.commandState(command).enabled, c.enabled) << command;
            EXPECT_EQ(window.onCommand(command, false), c.enabled) << command;
        }
    }
    // Of the five cases, the last one alone is enabled. Its one object run through three commands
    // gives three entries, so a disabled command that opened something would raise the count.
    EXPECT_EQ(core.opened.size(), std::size(commands)) << "only the object of the core's";
    view.clearSelection();
    // The selection is empty and now the shown frame has no core object either, so there is
    // nothing left to act on. The link is restored afterwards for TearDown.
    frame->unlinkCoreObject();
    for (unsigned command : commands)
        EXPECT_FALSE(window.commandState(command).enabled) << "nothing selected, none shown";
    frame->linkCoreObject(coreFrame, false);
}

// An icon object of the core that records the commands of its own menu it is given (taking
// none), how often it was opened, and that answers a read of any member with `named` when set.
// Its controls in use are `controls`.
class CoreIcon final : public NwIcon {
public:
    CoreIcon() : NwIcon(nullptr, modeDerive) {}
    NwObj* cloneObject(int) override { return nullptr; }
    // The answer false means that the icon did not use the command, so the caller goes on with its
    // own handling. That is how one command can be recorded here and still open a window.
    bool handleMenuCommand(std::int32_t command) override {
        menuCommands.push_back(command);
        return false;
    }
    bool open() override {
        ++opens;
        return true;
    }
    // The requested name is not looked at: while `named` is set, any member yields that object.
    // With null the request goes to the icon's normal members.
    bool accessMember(MemberAccess& request) override {
        if (!named)
            return NwIcon::accessMember(request);
        request.result->setObject(named);
        return true;
    }
    // The state is 128 bits in two words. `controls` fills the first, bits 0 to 63, and the second
    // stays empty.
    void getControlsState(std::uint64_t (&state)[2]) override {
        state[0] = controls;
        state[1] = 0;
    }

    std::vector<std::int32_t> menuCommands;
    int opens = 0;
    // Not owned; the test that sets it keeps the object.
    NwObj* named = nullptr;
    std::uint64_t controls = 0;
};

// Records the labels of each statistics report opened, opening no window.
class ReportRecorder final : public StatisticsReportWindows {
public:
    ReportRecorder() { install(this); }
    ~ReportRecorder() override { install(nullptr); }
    ReportRecorder(const ReportRecorder&) = delete;
    ReportRecorder& operator=(const ReportRecorder&) = delete;
    // The labels are taken from the report that is current during this call. Each call adds one
    // list, so the number of lists is the number of reports.
    bool open(std::string_view, std::string_view, std::function<void()>) override {
        reports.push_back(StatisticsReport::current()->labels());
        return false;
    }
    bool replacePage(std::string_view, std::string_view) override { return false; }
    std::vector<std::vector<std::string>> reports;
};

// The frame's station and drill are stated objects of the core; beside them two icon objects
// of the core, "Lathe" and "Mill".
class CoreIconCommandsTest : public CoreObjectCommandsTest {
protected:
    void SetUp() override {
        CoreObjectCommandsTest::SetUp();
        lathe = addObject("Lathe", latheCore);
        mill = addObject("Mill", millCore);
    }
    void TearDown() override {
        lathe->unlinkCoreObject();
        mill->unlinkCoreObject();
        CoreObjectCommandsTest::TearDown();
    }
    // Creates a station in the frame and links it to the given core object. The core object stays
    // with the caller and must live until the link is taken off, which TearDown does for the lathe
    // and the mill.
    StationaryObject* addObject(const char* name, NwObj& core) {
        auto* object = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
        object->setName(name);
        frame->addIndexedChild(object, true);
        object->linkCoreObject(&core, false);
        return object;
    }
    // Clears first, so the given objects become the whole selection; an empty list leaves nothing
    // selected.
    static void select(OptView& view, const std::vector<GraphObject*>& objects) {
        view.clearSelection();
        for (GraphObject* object : objects)
            view.selectObject(object);
    }

    StationaryObject* lathe = nullptr;
    StationaryObject* mill = nullptr;
    CoreIcon latheCore;
    CoreIcon millCore;
};

TEST_F(CoreIconCommandsTest, TheCoreObjectCommandsAreEnabledAsTheSelectionAllows) {
    CSrcView& window = openWindow(frame);
    struct Case {
        std::vector<GraphObject*> selected;
        unsigned command;
        bool enabled;
    };
    // User attributes need icon objects throughout, so lathe with station fails although the lathe
    // alone passes. Controls takes a single object, while observers and statistics also take two.
    // With nothing selected the shown frame's core object counts as the one object.
    const Case cases[] = {
        {{lathe}, ViewObjectCommands::userAttributes, true},
        {{lathe, mill}, ViewObjectCommands::userAttributes, true},
        {{station}, ViewObjectCommands::userAttributes, false}, // no icon object
        {{lathe, station}, ViewObjectCommands::userAttributes, false},
        {{station}, ViewObjectCommands::controls, true},
        {{station, drill}, ViewObjectCommands::controls, false}, // one object only
        {{station, drill}, ViewObjectCommands::observers, true},
        {{station, drill}, ViewObjectCommands::statistics, true},
        {{station, drill}, 34205, false},
        {{}, ViewObjectCommands::statistics, true},
        {{}, ViewObjectCommands::controls, true},
        {{station, drill}, 35413, true}, // the context menu's
        {{station, drill}, ViewObjectCommands::firstControl, true},
        {{station}, ViewObjectCommands::openIn2D, true},
    };
    for (const Case& c : cases) {
        select(*window.view(), c.selected);
        EXPECT_EQ(window.commandState(c.command).enabled, c.enabled)
            << c.command << " with " << c.selected.size() << " selected";
    }
    EXPECT_FALSE(window.carriesCommand(35410)) << "no object command of the menu";
    // In the frame's window the selected station could be opened in 2D. Here the station is shown
    // and nothing is selected, and the command is disabled.
    CSrcView& ofStation = openWindow(station);
    EXPECT_FALSE(ofStation.commandState(ViewObjectCommands::openIn2D).enabled)
        << "a station is no frame";
}

TEST_F(CoreIconCommandsTest, AMultiObjectCommandReachesTheCoreObjectOfEverySelectedObject) {
    CSrcView& window = openWindow(frame);
    select(*window.view(), {lathe, mill});
    CoreWindowsRecorder core;
    ASSERT_TRUE(window.onCommand(ViewObjectCommands::userAttributes, false));
    EXPECT_EQ(core.opened,
              (CoreWindowsRecorder::Opened{{&latheCore, ViewObjectCommands::userAttributes},
                                           {&millCore, ViewObjectCommands::userAttributes}}));
    // CoreIcon records the command and declines it, so the same run leaves a number here and an
    // entry in the list of windows above.
    EXPECT_EQ(latheCore.menuCommands, std::vector<std::int32_t>{34608})
        << "the object's own menu had its say first";
}

// The expected value is one list with two labels. A report for each object would give two lists
// with one label each.
TEST_F(CoreIconCommandsTest, OneStatisticsReportTakesEverySelectedObject) {
    latheCore.setName("Lathe", 4);
    millCore.setName("Mill", 4);
    CSrcView& window = openWindow(frame);
    select(*window.view(), {lathe, mill});
    ReportRecorder reports;
    ASSERT_TRUE(window.onCommand(ViewObjectCommands::statistics, false));
    EXPECT_EQ(reports.reports, (std::vector<std::vector<std::string>>{{"Lathe", "Mill"}}));
}

TEST_F(CoreIconCommandsTest, AContextMenuObjectCommandReachesTheObjectUnderTheMouseByTheCoresId) {
    // The station's box fills the middle of the view; the lathe and the mill show nothing.
    station->unlinkCoreObject();
    // The station borrows the mill's core object because a CoreIcon records its menu commands,
    // which the test has to read afterwards.
    station->linkCoreObject(&millCore, false);
    CSrcView& window = openWindow(frame);
    select(*window.view(), {lathe});
    // The lathe is selected while the mouse is moved over the station, so selection and mouse
    // point to different objects. The check that follows makes sure that the station really was
    // hit.
    ASSERT_TRUE(window.handleMessage(
        {WindowMessage::mouseMove, 0, WindowMessage::pointParam(side / 2, side / 2)}));
    ASSERT_EQ(window.view()->repickHoverPath().graphObject(), station);
    ASSERT_TRUE(window.onCommand(35413, false)) << "Show";
    // The window is sent 35413 and the core object receives 34391: the number is translated on the
    // way.
    EXPECT_EQ(millCore.menuCommands, std::vector<std::int32_t>{34391});
    EXPECT_TRUE(latheCore.menuCommands.empty()) << "the selection is not what the menu is for";
    // Puts the fixture's own link back, so that TearDown finds the station as SetUp left it.
    station->unlinkCoreObject();
    station->linkCoreObject(&pressCore, false);
}

// The control is followed in three steps: the lathe's state makes the menu entry appear, running
// the entry reads a member of the lathe's core object, and the object found there is opened.
// `target` stands for that object and counts how often this happens.
TEST_F(CoreIconCommandsTest, AControlOfTheSubMenuOpensWhatTheSelectedObjectsControlNames) {
    CoreIcon target;
    latheCore.named = &target;
    latheCore.controls = std::uint64_t{1} << 41; // its open control
    // The action found below belongs to this menu, which therefore has to stay alive while the
    // action is used.
    std::unique_ptr<QMenu> menu = ViewContextMenu::buildObjectMenu(lathe, false);
    QAction* openControl = ViewContextMenu::findCommand(*menu, 34515);
    ASSERT_NE(openControl, nullptr);
    EXPECT_EQ(openControl->text(), "OpenCtrl");
    ASSERT_NE(openControl->parent(), menu.get()) << "in the controls sub-menu";
    // The mill's menu is a temporary that is gone after this statement. The result is only
    // compared with null and not kept.
    EXPECT_EQ(ViewContextMenu::findCommand(*ViewContextMenu::buildObjectMenu(mill, false), 34515),
              nullptr)
        << "the mill has no control";
    CSrcView& window = openWindow(frame);
    select(*window.view(), {lathe});
    ASSERT_TRUE(window.onCommand(34515, false));
    EXPECT_EQ(target.opens, 1);
    EXPECT_EQ(millCore.opens, 0);
}

// Two things are expected: the lathe's core object is marked as selected, and the dialog that
// opens is that of its location and not its own.
TEST_F(CoreIconCommandsTest, OpenIn2DShowsTheSelectedObjectsOfTheCoreWhereTheyLie) {
    CoreIcon place;
    latheCore.setLocation(&place);
    CSrcView& window = openWindow(frame);
    select(*window.view(), {lathe});
    CoreWindowsRecorder core;
    ASSERT_TRUE(window.onCommand(ViewObjectCommands::openIn2D, false));
    EXPECT_TRUE(latheCore.hasFlag(NwObj::flagSelected));
    EXPECT_EQ(core.dialogs, std::vector<const NwObj*>{&place}) << "its location opened";
    // `place` ends with this test while the lathe's core object lives on in the fixture, so the
    // pointer to it must be removed here.
    latheCore.setLocation(nullptr);
}

// A selected sensor opens the core's sensor of that number on the line its owner stands for.
TEST_F(ViewObjectCommandsTest, OpenOnASelectedSensorOpensTheSensorOfItsOwnersCoreObject) {
    auto* line = new Line(nullptr, NwObj::modeDerive);
    // The sensors hang on the element that the line's carrier holds. For a line this is a PE_Line,
    // which the cast relies on.
    SensorList& sensors =
        static_cast<PE_Line&>(*MatCarrier::carrierOf(line)->getElement()).sensors();
    auto* sensor = new Sensor(&sensors);
    sensors.add(sensor);
    auto* conveyor = GraphObject::create<ExtrusionObject>(nullptr, nullptr, 4);
    conveyor->setName("Conveyor");
    frame->addIndexedChild(conveyor, true);
    conveyor->linkCoreObject(line, false);
    // The 3D sensor carries the number of the core's sensor and not a pointer to it. The number is
    // read after the sensor has been added to the line's list.
    Sensor3D* barrier = Sensor3D::create(*conveyor, sensor->id(), 2, -0.5, 0.5, {0, 0, 0}, 0, 0);
    CSrcView& window = openWindow(frame);
    window.view()->selectObject(barrier);
    ASSERT_TRUE(window.commandState(ViewObjectCommands::open).enabled);
    // From the selected 3D sensor the way leads to its owner, the conveyor, then to the line
    // linked to it, and there by number to the sensor whose editor must now be open.
    ASSERT_TRUE(window.onCommand(ViewObjectCommands::open, false));
    EXPECT_NE(SensorEditor::find(*sensor), nullptr);
    // The editor is closed while its sensor still exists. After that the selection and the link
    // go, and the line is deleted last because the conveyor was linked to it.
    SensorEditor::closeFor(*sensor);
    window.view()->clearSelection();
    conveyor->unlinkCoreObject();
    line->deleteObject();
}

} // namespace
