// The 3D frame window in an MDI area: its one view window, the list of open frames, the view's
// visibility and the current view following activation and sizing.
#include "Korvant3D/dialogs/DlgBase.h"
#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/shell/CVx3dFrm.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "Korvant3D/shell/ViewDisplayCommands.h"
#include "Korvant3D/shell/ViewObjectCommands.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/Korvant3D/scene/StatedCoreObject.h"
#include "tests/Korvant3D/shell/RibbonRecorder.h"
#include "tests/Korvant3D/shell/ViewWindowFixture.h"
#include "tests/support/RecordingFacade.h"

#include <QMdiArea>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

// Adds a shown MDI area to the view window tests. The frames opened here are its sub-windows and
// belong to it, so they are deleted with it and the tests need not delete them.
class CVx3dFrmTest : public ViewWindowTest {
protected:
    void SetUp() override {
        ViewWindowTest::SetUp();
        area = std::make_unique<QMdiArea>();
        area->resize(800, 600);
        area->show();
    }
    // The area and the frames in it go first, while what the base class has set up for their views
    // is still there; this is the reverse of the order in SetUp.
    void TearDown() override {
        area.reset();
        ViewWindowTest::TearDown();
    }

    // Opens a frame on the object in the order its parts need: into the area, then its client,
    // then the object with its view, then shown and made active. EXPECT is used because the
    // function returns a value, which gtest's ASSERT macros do not allow.
    CVx3dFrm* openFrame(GraphObject* shown) {
        auto* made = new CVx3dFrm;
        area->addSubWindow(made);
        EXPECT_TRUE(made->createClient());
        EXPECT_NE(made->attachObject(shown), nullptr);
        made->show();
        area->setActiveSubWindow(made);
        return made;
    }

    std::unique_ptr<QMdiArea> area;
};

TEST_F(CVx3dFrmTest, TheFrameHoldsOneViewWindowAtItsFirstSize) {
    // The frame stands alone here, outside any area and without createClient. Its view window
    // exists from the constructor on, whereas optView stays null until an object is attached.
    CVx3dFrm frame3d;
    EXPECT_EQ(frame3d.widget(), frame3d.view());
    EXPECT_EQ(frame3d.view()->frame(), &frame3d);
    EXPECT_EQ(frame3d.optView(), nullptr) << "no object attached";
    EXPECT_EQ(frame3d.geometry(), CVx3dFrm::initialRect());
    EXPECT_EQ(frame3d.minimumSize(), CVx3dFrm::minimumTrackSize);
}

TEST_F(CVx3dFrmTest, TheOpenFramesKeepTheirOrderWhenOneGoes) {
    // Positions are counted from the number of frames already open, so the test does not rely on
    // an empty list. Starting from 0, the three frames take places 0, 1 and 2, and once the second
    // is gone the third moves up to 1.
    const auto before = CVx3dFrm::frames().size();
    auto first = std::make_unique<CVx3dFrm>();
    auto second = std::make_unique<CVx3dFrm>();
    auto third = std::make_unique<CVx3dFrm>();
    second.reset();
    ASSERT_EQ(CVx3dFrm::frames().size(), before + 2);
    EXPECT_EQ(CVx3dFrm::frames()[before], first.get());
    EXPECT_EQ(CVx3dFrm::frames()[before + 1], third.get());
}

// States what openFrame leaves behind and the tests below build on: a view on the given object,
// current in the list and allowed to draw.
TEST_F(CVx3dFrmTest, TheAttachedObjectsViewBecomesTheCurrentOneAndDraws) {
    CVx3dFrm* first = openFrame(frame);
    OptView* view = first->optView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->object(), frame);
    EXPECT_EQ(OptViewList::currentView(), view);
    EXPECT_TRUE(view->frameVisible());
}

TEST_F(CVx3dFrmTest, ActivationMovesTheCurrentView) {
    CVx3dFrm* first = openFrame(frame);
    CVx3dFrm* second = openFrame(frame);
    ASSERT_EQ(OptViewList::currentView(), second->optView());
    // The first frame is activated through the area, with no focus event sent by the test. The
    // current view has to follow the activation, and the view that was current has to give it up.
    area->setActiveSubWindow(first);
    EXPECT_EQ(OptViewList::currentView(), first->optView());
    EXPECT_FALSE(second->optView()->isCurrent());
}

TEST_F(CVx3dFrmTest, AMinimisedFrameOrOneBehindAMaximisedFrameDrawsNothing) {
    CVx3dFrm* first = openFrame(frame);
    first->showMinimized();
    EXPECT_FALSE(first->optView()->frameVisible());
    first->showNormal();
    EXPECT_TRUE(first->optView()->frameVisible());
    // Opening the second frame at its normal size is not what hides the first; maximizing it does.
    // Restoring it makes the first frame's view visible again, though nothing was done to the
    // first frame itself.
    CVx3dFrm* second = openFrame(frame);
    second->showMaximized();
    EXPECT_FALSE(first->optView()->frameVisible());
    EXPECT_TRUE(second->optView()->frameVisible());
    second->showNormal();
    EXPECT_TRUE(first->optView()->frameVisible());
}

TEST_F(CVx3dFrmTest, ControlF4ClosesOnlyThisFrame) {
    CVx3dFrm* first = openFrame(frame);
    openFrame(frame);
    const auto open = area->subWindowList().size();
    QTest::keyClick(first, Qt::Key_F4, Qt::ControlModifier);
    // A closed sub-window is deleted later, through the event loop. No loop runs here, so the
    // pending deletions are carried out by hand before windows and views are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(area->subWindowList().size(), open - 1);
    EXPECT_EQ(OptViewList::count(), 1) << "the closed frame's view went with it";
}

// Three frames are needed to tell the directions apart, as with two the next and the previous are
// the same. The test starts at the middle one: Tab leads to the third, and Shift with Tab leads
// back to the second.
TEST_F(CVx3dFrmTest, ControlTabActivatesTheNextFrameAndWithShiftThePreviousOne) {
    openFrame(frame);
    CVx3dFrm* second = openFrame(frame);
    CVx3dFrm* third = openFrame(frame);
    area->setActiveSubWindow(second);
    QTest::keyClick(second, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(area->activeSubWindow(), third);
    QTest::keyClick(third, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(area->activeSubWindow(), second);
}

// The frame has no wireframe state of its own: the command given to it shows up in its view. A
// number the view window does not carry comes back as false, so the caller can tell that nothing
// handled it.
TEST_F(CVx3dFrmTest, TheFramePassesCommandsToItsViewWindow) {
    CVx3dFrm* first = openFrame(frame);
    EXPECT_TRUE(first->commandState(ViewDisplayCommands::drawWireframes).enabled);
    ASSERT_TRUE(first->onCommand(ViewDisplayCommands::drawWireframes, false));
    EXPECT_TRUE(first->optView()->isWireframe());
    EXPECT_FALSE(first->onCommand(35410, false)) << "not a command of the 3D window";
}

TEST_F(CVx3dFrmTest, ATitleWithoutADotIsNeverShortened) {
    CVx3dFrm* first = openFrame(frame);
    // With 400 characters the title is long enough to be shortened. Without a dot it stays whole;
    // with ".Models." before it the same text is cut at the front and begins with the ellipsis,
    // U+2026.
    const QString undotted(400, u'x');
    first->setFrameTitle(undotted);
    EXPECT_EQ(first->GetFrameText(), undotted);
    first->setFrameTitle(QStringLiteral(".Models.") + undotted);
    EXPECT_TRUE(first->GetFrameText().startsWith(QChar(0x2026)));
}

// The ribbon's interface has a window type of its own. The cast changes the pointer's type and
// nothing else, so the recorded windows can be compared with the widgets.
IFrameWindowViewers::Window* windowOf(QWidget* widget) {
    return reinterpret_cast<IFrameWindowViewers::Window*>(widget);
}

TEST_F(CVx3dFrmTest, TheFrameRegistersWithTheRibbonAsA3DWindowAndSaysWhenItIsActive) {
    // The recorder has to be in place before the frame opens, because the registration is made
    // during the opening and would otherwise go unseen.
    RibbonRecorder ribbon;
    CVx3dFrm* first = openFrame(frame);
    ASSERT_EQ(ribbon.registrations.size(), 1u);
    EXPECT_EQ(ribbon.registrations[0].window, windowOf(first));
    EXPECT_EQ(ribbon.registrations[0].kind, 2);
    // The resources are handed over as the address of the engine's text lookup function, so the
    // check compares addresses and calls nothing.
    EXPECT_EQ(ribbon.registrations[0].resources,
              reinterpret_cast<const void*>(&EngineStrings::find))
        << "the engine's texts build the 3D tabs";
    ASSERT_FALSE(ribbon.activated.empty());
    EXPECT_EQ(ribbon.activated.back(), windowOf(first));
    CVx3dFrm* second = openFrame(frame);
    area->setActiveSubWindow(first);
    EXPECT_EQ(ribbon.activated.back(), windowOf(first));
    // The second frame's activation is searched for in the whole list, since the first frame was
    // activated again after it and now stands at the end.
    EXPECT_NE(std::find(ribbon.activated.begin(), ribbon.activated.end(), windowOf(second)),
              ribbon.activated.end());
}

TEST_F(CVx3dFrmTest, ARefusedRegistrationFailsTheFramesCreation) {
    RibbonRecorder ribbon;
    ribbon.accepts = false;
    // Opened step by step instead of with openFrame, which expects createClient to succeed. The
    // refusal leaves the frame in existence, and deleting it takes it out of the area as well.
    auto* refused = new CVx3dFrm;
    area->addSubWindow(refused);
    EXPECT_FALSE(refused->createClient());
    delete refused;
}

TEST_F(CVx3dFrmTest, ANewWindowOpensActiveInTheMainWindowsArea) {
    RibbonRecorder shell;
    // The recorder's main window is not set yet, so there is no area to open in and the result is
    // null.
    EXPECT_EQ(CVx3dFrm::openInMainWindow(station), nullptr) << "no main window";
    QWidget main;
    // The area is a child of the main window and is not handed over separately; the new frame must
    // end up in it.
    auto* mainArea = new QMdiArea(&main);
    shell.main = &main;
    CVx3dFrm* opened = CVx3dFrm::openInMainWindow(station);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->mdiArea(), mainArea);
    EXPECT_EQ(mainArea->activeSubWindow(), opened);
    EXPECT_EQ(opened->optView()->object(), station);
    EXPECT_EQ(OptViewList::currentView(), opened->optView());
    EXPECT_EQ(opened->windowTitle(), QString::fromUtf8(station->getPath()));
    // When the ribbon refuses, the caller gets null and the area still counts the one window from
    // before, so the half-made frame has been removed.
    shell.accepts = false;
    EXPECT_EQ(CVx3dFrm::openInMainWindow(station), nullptr) << "the ribbon refuses it";
    EXPECT_EQ(mainArea->subWindowList().size(), 1);
    delete opened;
}

TEST_F(CVx3dFrmTest, OpenInNewWindowShowsTheSelectedObjectInAWindowOfItsOwnUpToThirtyTwo) {
    RibbonRecorder shell;
    QWidget main;
    auto* mainArea = new QMdiArea(&main);
    shell.main = &main;
    // This frame lies in the fixture's own area while new windows go to the main window's area, so
    // the count there covers just what the command opened.
    CVx3dFrm* first = openFrame(frame);
    CSrcView& window = *first->view();
    EXPECT_FALSE(window.commandState(ViewObjectCommands::openInNewWindow).enabled);
    window.view()->selectObject(station);
    ASSERT_TRUE(window.onCommand(ViewObjectCommands::openInNewWindow, false));
    ASSERT_EQ(mainArea->subWindowList().size(), 1);
    EXPECT_EQ(static_cast<CVx3dFrm*>(mainArea->subWindowList().front())->optView()->object(),
              station);
    // Two views are open by now, the first frame's and the new window's, so the loop adds 30 to
    // reach the limit of 32. The station is still selected, which means that the number of views
    // alone disables the command afterwards.
    while (OptViewList::count() < 32)
        OptViewList::createView(rc_, frame);
    EXPECT_FALSE(window.commandState(ViewObjectCommands::openInNewWindow).enabled)
        << "32 views are open";
    qDeleteAll(mainArea->subWindowList());
}

// A frame class "Cell" in the root and an instance of it in the shown frame.
TEST_F(CVx3dFrmTest, TheClassAndTheOriginOfAnObjectOpenInNewWindows) {
    RibbonRecorder shell;
    QWidget main;
    auto* mainArea = new QMdiArea(&main);
    shell.main = &main;
    auto* cellClass = Network3D::createNetworkObject(root, nullptr, 4);
    cellClass->setName("Cell");
    auto* cell = Network3D::createNetworkObject(frame, cellClass, 0);
    // The core object lives on the stack, so the cell is unlinked from it at the end of the test,
    // before the object goes out of scope.
    StatedCoreObject core(0);
    cell->linkCoreObject(&core, false);
    CSrcView& window = *openFrame(frame)->view();
    // With nothing selected the command looks at the shown frame, which was not made from a class.
    // Once the cell is selected, the command has a class to open.
    EXPECT_FALSE(window.commandState(ViewObjectCommands::openClass).enabled)
        << "the shown frame is no instance";
    window.view()->selectObject(cell);
    EXPECT_FALSE(window.commandState(ViewObjectCommands::frameClass).enabled)
        << "the frame's own command waits while something is selected";
    ASSERT_TRUE(window.onCommand(ViewObjectCommands::openClass, false));
    ASSERT_EQ(mainArea->subWindowList().size(), 1);
    EXPECT_EQ(static_cast<CVx3dFrm*>(mainArea->subWindowList().back())->optView()->object(),
              cellClass);
    // The cell was made from cellClass, and a window on that class is already open. Without Shift
    // the command opens one more all the same, so the count goes from 1 to 2.
    ASSERT_TRUE(window.onCommand(ViewObjectCommands::openOrigin, false));
    ASSERT_EQ(mainArea->subWindowList().size(), 2);
    window.view()->clearSelection();
    qDeleteAll(mainArea->subWindowList());
    cell->unlinkCoreObject();
}

// With Shift the origin shows where it lies: selected in the open 3D window of its frame.
TEST_F(CVx3dFrmTest, WithShiftTheOriginIsSelectedInTheWindowOfItsParent) {
    RibbonRecorder shell;
    QWidget main;
    auto* mainArea = new QMdiArea(&main);
    shell.main = &main;
    // The original lies in the shown frame and its copy in another one. The command is given in
    // the copy's window, so the window expected to come forward is a different one from where it
    // started.
    auto* original = Network3D::createNetworkObject(frame, nullptr, 4);
    original->setName("Cell");
    auto* holder = Network3D::createNetworkObject(root, nullptr, 4);
    auto* copy = Network3D::createNetworkObject(holder, original, 0);
    CVx3dFrm* ofFrame = CVx3dFrm::openInMainWindow(frame);
    CVx3dFrm* ofHolder = CVx3dFrm::openInMainWindow(holder);
    ASSERT_NE(ofFrame, nullptr);
    ASSERT_NE(ofHolder, nullptr);
    ofHolder->optView()->selectObject(copy);
    QWidget neutral;
    // Shift is pressed on a widget that has no part in the test, so the key counts as held while
    // the 3D window gets no key event. It is released right after the command, or it would stay
    // held for the tests that follow.
    QTest::keyPress(&neutral, Qt::Key_Shift, Qt::ShiftModifier);
    ASSERT_TRUE(ofHolder->onCommand(ViewObjectCommands::openOrigin, false));
    releaseModifierKeys();
    EXPECT_EQ(mainArea->subWindowList().size(), 2) << "no new window";
    // The holder's window was opened last and was therefore the active one; the command has
    // brought the other window forward and selected the original there.
    EXPECT_EQ(mainArea->activeSubWindow(), ofFrame);
    EXPECT_TRUE(ofFrame->optView()->isObjectSelected(original));
    qDeleteAll(mainArea->subWindowList());
}

TEST_F(CVx3dFrmTest, TheShownFramesOriginOpensInANewWindow) {
    RibbonRecorder shell;
    QWidget main;
    auto* mainArea = new QMdiArea(&main);
    shell.main = &main;
    // The derived frame is made from the shown one, and nothing is selected in its window. The
    // command then concerns the frame the window shows; for a frame made from nothing it is
    // disabled, as the last check states.
    auto* derived = Network3D::createNetworkObject(root, frame, 0);
    CSrcView& ofDerived = *openFrame(derived)->view();
    ASSERT_TRUE(ofDerived.commandState(ViewObjectCommands::frameOrigin).enabled);
    ASSERT_TRUE(ofDerived.onCommand(ViewObjectCommands::frameOrigin, false));
    ASSERT_EQ(mainArea->subWindowList().size(), 1);
    EXPECT_EQ(static_cast<CVx3dFrm*>(mainArea->subWindowList().back())->optView()->object(), frame);
    CSrcView& ofFrame = *openFrame(frame)->view();
    EXPECT_FALSE(ofFrame.commandState(ViewObjectCommands::frameOrigin).enabled) << "no origin";
    qDeleteAll(mainArea->subWindowList());
}

// The same number ties three things together: the layout added to the templates, the dialog built
// from it and the removal at the end of the test.
constexpr int ownedTemplateId = 9102;
constexpr std::array<DialogControlRow, 2> ownedRows = {{
    {DlgBase::okButtonId, DialogControlKind::button, 0, 7, 40, 50, 14, u"OK"},
    {DlgBase::cancelButtonId, DialogControlKind::button, 0, 60, 40, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate ownedLayout{ownedTemplateId, 0, 120, 60, ownedRows};

// A modeless dialog opened from a view.
class OwnedDialog : public DlgBase {
public:
    // The owner view is set in the constructor, before the dialog is created. It ties the dialog
    // to one frame, and closing that frame closes the dialog with it.
    explicit OwnedDialog(const OptView* view) : DlgBase(ownedTemplateId, false) {
        setOwnerView(view);
    }
};

TEST_F(CVx3dFrmTest, ClosingAFrameClosesOnlyTheDialogsOfItsOwnView) {
    RecordingFacade facade;
    facade.installInLibrary();
    // The layout must be known before Create is called on the dialogs, which name it by its number
    // alone.
    DialogTemplates::add(ownedLayout);
    CVx3dFrm* first = openFrame(frame);
    CVx3dFrm* second = openFrame(frame);
    // A QPointer turns null when its object is deleted, so the test can ask afterwards which of
    // the two dialogs is gone without touching freed memory.
    QPointer<OwnedDialog> ofFirst = new OwnedDialog(first->optView());
    QPointer<OwnedDialog> ofSecond = new OwnedDialog(second->optView());
    ASSERT_EQ(ofFirst->Create(), 1);
    ASSERT_EQ(ofSecond->Create(), 1);
    first->close();
    // Closed dialogs are deleted in a separate step. It runs before the checks, so the first
    // pointer has had its chance to become null.
    deleteClosedDialogs();
    EXPECT_TRUE(ofFirst.isNull());
    EXPECT_FALSE(ofSecond.isNull());
    // The second dialog is still there because its frame is open. The test deletes it before the
    // layout it was built from is removed.
    delete ofSecond.data();
    DialogTemplates::remove(ownedTemplateId);
}

// The core's mapping of the ribbon's generic commands, with the engine's facade installed and a
// model loaded, while a 3D window in the main window's area is the active one.
class RibbonMappingTest : public CVx3dFrmTest {
protected:
    // The main window and its area are in place before the recorder is handed to the core as the
    // main frame. The engine's facade and the loaded model state follow, as the mapping asks for
    // these too.
    void SetUp() override {
        CVx3dFrmTest::SetUp();
        mainArea = new QMdiArea(&main);
        shell.main = &main;
        VantrixAPI::setMainFrame(&shell);
        Vantrix3dAPI::install(GetVantrix3dAPI());
        Palete::setModelState(Palete::modelLoaded);
    }
    void TearDown() override {
        // The windows go while their views and the engine state are there.
        qDeleteAll(mainArea->subWindowList());
        Palete::setModelState(modelState);
        Vantrix3dAPI::install(engine);
        VantrixAPI::setMainFrame(mainFrame);
        CVx3dFrmTest::TearDown();
    }

    // These three are read when the fixture is constructed, which is before SetUp changes them.
    // TearDown puts the values back, so the tests that follow find the core as it was.
    const int modelState = Palete::modelState();
    Vantrix3dAPI* const engine = Vantrix3dAPI::installed();
    IFrameWindowViewers* const mainFrame = VantrixAPI::Vantrix()->mainFrame();
    RibbonRecorder shell;
    QWidget main;
    QMdiArea* mainArea = nullptr;
};

TEST_F(RibbonMappingTest, TheEngineTellsItsWindowsAndTheirSelection) {
    CVx3dFrm* opened = CVx3dFrm::openInMainWindow(frame);
    ASSERT_NE(opened, nullptr);
    Vantrix3dAPI& facade = *Vantrix3dAPI::installed();
    EXPECT_TRUE(facade.Is3DView(opened));
    EXPECT_FALSE(facade.Is3DView(nullptr));
    // A plain widget in the same area is a sub-window too, but no 3D window, so lying in the area
    // is not enough. Null is answered with false as well.
    EXPECT_FALSE(facade.Is3DView(mainArea->addSubWindow(new QWidget)));
    EXPECT_FALSE(facade.hasSelection());
    opened->optView()->selectObject(station);
    EXPECT_TRUE(facade.hasSelection());
}

TEST_F(RibbonMappingTest, GenericCommandsMapToTheActive3DWindowsColumnBySelection) {
    CVx3dFrm* opened = CVx3dFrm::openInMainWindow(frame);
    ASSERT_NE(opened, nullptr);
    struct Case {
        unsigned generic;
        bool selected;
        // Passed to the mapping as its last argument: it lets the caller state that something is
        // selected. In the third case nothing is selected in the view, yet 33217 maps to 34162 as
        // it does with a real selection.
        bool selectionKnown;
        unsigned command; // 0: nothing maps
        bool toMainWindow;
    };
    // The pairs show how the selection picks the column: 33217 gives 34604 without one and 34162
    // with one, and 33220 gives 34607 and 34164. 33202 maps to a command for the main window, and
    // the last two numbers map to nothing in the state given.
    const Case cases[] = {
        {33217, false, false, 34604, false}, {33217, true, false, 34162, false},
        {33217, false, true, 34162, false},  {33218, true, false, 34163, false},
        {33220, true, false, 34164, false},  {33220, false, false, 34607, false},
        {33211, false, false, 34153, false}, {33212, true, false, 34158, false},
        {33214, false, false, 5699, false},  {33235, false, false, 35242, false},
        {33235, true, false, 35240, false},  {33202, false, false, 35154, true},
        {33215, true, false, 0, false},      {33233, false, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.generic << (c.selected ? " selected" : ""));
        // The cases share one window, so the selection of the case before is cleared first and set
        // again where the case asks for it.
        opened->optView()->clearSelection();
        if (c.selected)
            opened->optView()->selectObject(station);
        // The results start from 0 and null in each round, so a value left from the case before
        // cannot pass for an answer. Where nothing maps, the command has to be 0 afterwards.
        unsigned command = 0;
        QWidget* target = nullptr;
        ASSERT_EQ(VantrixAPI::MapRibbonCommandIDs(c.generic, command, target, c.selectionKnown),
                  c.command != 0);
        EXPECT_EQ(command, c.command);
        if (c.command != 0) {
            EXPECT_EQ(target, c.toMainWindow ? &main : static_cast<QWidget*>(opened));
        }
    }
    // Another kind of window answers as no document window does.
    QMdiSubWindow* other = mainArea->addSubWindow(new QWidget);
    other->show();
    mainArea->setActiveSubWindow(other);
    unsigned command = 0;
    QWidget* target = nullptr;
    EXPECT_FALSE(VantrixAPI::MapRibbonCommandIDs(33217, command, target, true));
    ASSERT_TRUE(VantrixAPI::MapRibbonCommandIDs(33202, command, target, false));
    EXPECT_EQ(command, 34218u);
}

} // namespace
