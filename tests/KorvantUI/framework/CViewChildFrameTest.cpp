/*
 * Exercises the MDI windows opened through ViewsIF::OpenNetwork, and the command routing and
 * command states of CNetworkFrame, with a RecordingFacade standing behind them. The fixture
 * installs the facade and puts a QMdiArea in its window; some tests then open windows there, while
 * the two command tests build a frame on the stack. Values set on the facade are the input, and
 * its recorded calls, its speed slider and the frame's own state are what gets compared. Caption
 * shortening is tested without the fixture, since it needs just font metrics.
 */
#include "KorvantUI/framework/CViewChildFrame.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantUI/framework/CNetworkFrame.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/ViewsIF.h"
#include "platform/ui/UiApplication.h"
#include "tests/support/RecordingFacade.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QMdiArea>

#include <gtest/gtest.h>

#include <vector>

namespace {

class ChildFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        facade.installInLibrary();
        DialogIF::setShellServices(facade.mainFrame());
        // The facade's window is the parent and so owns the area, which is why TearDown closes its
        // windows but doesn't delete it.
        area = new QMdiArea(facade.window());
        area->resize(808, 600);
        facade.window()->show();
    }
    void TearDown() override {
        // Windows close, and the events this queues run, while the shell services are still set;
        // clearing the services first would let that work run without them.
        area->closeAllSubWindows();
        QApplication::processEvents();
        DialogIF::setShellServices(nullptr);
        DialogIF::Reset();
    }

    RecordingFacade facade;
    QMdiArea* area = nullptr;
};

TEST_F(ChildFrameTest, NoMoreThanFortyWindowsOpen) {
    std::vector<CNetworkFrame*> opened;
    // The loop follows maxFrames while the checks below use literal numbers, so changing the limit
    // fails here. The count is static: it reaches 40 just when windows of earlier tests are gone.
    for (int i = 0; i < CViewChildFrame::maxFrames; ++i) {
        CNetworkFrame* window = ViewsIF::OpenNetwork(nullptr, nullptr);
        ASSERT_NE(window, nullptr) << i;
        opened.push_back(window);
    }
    EXPECT_EQ(CViewChildFrame::getInstanceCount(), 40);
    EXPECT_EQ(ViewsIF::OpenNetwork(nullptr, nullptr), nullptr) << "the 41st";
    opened.front()->closeFrame();
    QApplication::processEvents();
    EXPECT_EQ(CViewChildFrame::getInstanceCount(), 39);
    EXPECT_NE(ViewsIF::OpenNetwork(nullptr, nullptr), nullptr) << "after one closed";
}

// A null rectangle asks for the default place, of which the minimum size is checked; a given one
// must be taken exactly. The window opened last becomes the active one.
TEST_F(ChildFrameTest, ANewFrameWindowTakesItsDefaultOrGivenPlace) {
    CNetworkFrame* byDefault = ViewsIF::OpenNetwork(nullptr, nullptr);
    ASSERT_NE(byDefault, nullptr);
    EXPECT_EQ(byDefault->minimumSize(), CNetworkFrame::minimumTrackSize);
    const QRect given(20, 30, 300, 200);
    CNetworkFrame* placed = ViewsIF::OpenNetwork(nullptr, &given);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->geometry(), given);
    EXPECT_EQ(area->activeSubWindow(), placed);
}

TEST_F(ChildFrameTest, ANewWindowShowsTheObjectsIconAndItsControllersSpeed) {
    // Icon and speed must be set before OpenNetwork, because the new window picks them up while it
    // opens. The icon is 256 opaque red pixels, so one pixel from the middle is enough to
    // recognise it.
    facade.icon = {16, 16, true, std::vector<std::uint32_t>(16 * 16, 0xFFFF0000)};
    facade.simSpeed = 35;
    CNetworkFrame* window = ViewsIF::OpenNetwork(nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    const QImage shown = window->windowIcon().pixmap(16, 16).toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixel(8, 8), 0xFFFF0000u) << "the object's icon";
    EXPECT_EQ(facade.speedSlider(), 35);
}

TEST_F(ChildFrameTest, CommandsGoToTheFrameFirstThenByTheirKind) {
    CNetworkFrame window(ObjLink::getTheEmptyObjLink());
    const ObjLink* link = window.inqObjLink();
    using Call = RecordingFacade::Call;
    struct Case {
        unsigned command;
        std::vector<Call> calls;
    };
    // The lists are compared in order. Each command is offered to OnNetworkCommand first; 34205
    // then goes on as attribute 350, whereas 3530 keeps its own number. 34381 and 34627 also end
    // in OnNetworkEvent, which 34392 doesn't.
    const Case cases[] = {
        {34181, {{"OnNetworkCommand", link, 34181}, {"OnObjectNetworkCommand", link, 34181}}},
        {34218, {{"OnNetworkCommand", link, 34218}, {"OnObjectEventCtlCommand", link, 34218}}},
        {1747, {{"OnNetworkCommand", link, 1747}, {"OnObjectEventCtlCommand", link, 1747}}},
        {34205, {{"OnNetworkCommand", link, 34205}, {"InvokeAttribute", link, 350}}},
        {3530, {{"OnNetworkCommand", link, 3530}, {"InvokeAttribute", link, 3530}}},
        {34381,
         {{"OnNetworkCommand", link, 34381},
          {"OnObjectNetworkCommand", link, 34381},
          {"OnNetworkEvent", link, 34381}}},
        {34627,
         {{"OnNetworkCommand", link, 34627},
          {"OnObjectNetworkCommand", link, 34627},
          {"OnNetworkEvent", link, 34627}}},
        {34392, {{"OnNetworkCommand", link, 34392}, {"OnObjectNetworkCommand", link, 34392}}},
    };
    for (const Case& c : cases) {
        facade.clearCalls();
        window.onCommand(c.command, false);
        EXPECT_EQ(facade.calls(), c.calls) << c.command;
    }
    facade.clearCalls();
    // An answer of true ends the routing: the second call that 34181 had in the table must now be
    // absent.
    facade.commandAnswer = true;
    EXPECT_TRUE(window.onCommand(34181, true));
    EXPECT_EQ(facade.calls(), (std::vector<Call>{{"OnNetworkCommand", link, 34181}}))
        << "the frame handled it";
}

TEST_F(ChildFrameTest, CommandStatesFollowTheFramesFlags) {
    CNetworkFrame window(ObjLink::getTheEmptyObjLink());
    using State = CNetworkFrame::CommandState;
    // The first half of a State tells whether the command can be used, the second whether it is
    // on. One window serves both sets of flags, so states have to be worked out anew at each
    // query.
    facade.networkFlags = {12, 0};
    EXPECT_EQ(window.commandState(34181), (State{true, false})) << "zoom in possible";
    EXPECT_EQ(window.commandState(34183), (State{false, false})) << "zoom out not";
    EXPECT_EQ(window.commandState(34192), (State{true, true})) << "names shown";
    EXPECT_EQ(window.commandState(34193), (State{true, false})) << "labels not";
    EXPECT_EQ(window.commandState(34343), (State{false, false})) << "no graphics mode";
    facade.networkFlags = {19, 20};
    EXPECT_EQ(window.commandState(34343), (State{true, true})) << "the line tool";
    EXPECT_EQ(window.commandState(34356), (State{true, false}));
    EXPECT_EQ(window.commandState(34606), (State{true, false})) << "no rule";
}

TEST(CViewChildFrame, ADottedCaptionLosesCharactersFromTheLeftButNotItsLastPart) {
    ASSERT_TRUE(UiApplication::ensure());
    const QFontMetrics metrics(QApplication::font());
    const QString path = ".Models.Frame";
    EXPECT_EQ(CViewChildFrame::elidedCaption(path, 10000, metrics), path) << "wide enough";
    EXPECT_EQ(CViewChildFrame::elidedCaption(path, 1, metrics), QString::fromUtf16(u"\u2026Frame"))
        << "at the narrowest";
    // The width is measured from the expected text itself, so the test holds for whatever font is
    // in use. Here ".Mod" gives way to the ellipsis; keeping one more letter would be too wide.
    const QString middle = CViewChildFrame::elidedCaption(
        path, metrics.horizontalAdvance(QString::fromUtf16(u"\u2026els.Frame")), metrics);
    EXPECT_EQ(middle, QString::fromUtf16(u"\u2026els.Frame"));
    // Without a dot the whole text is the last part, so it stays uncut even at width 1.
    EXPECT_EQ(CViewChildFrame::elidedCaption("NoDots", 1, metrics), "NoDots");
}

} // namespace
