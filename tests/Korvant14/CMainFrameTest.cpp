// The main window: its caption, first placement, smallest size, panes and status bar; closing
// asks the core; a dropped model file opens with its whole path.
#include "Korvant14/CMainFrame.h"

#include "Korvant14/CFavoritesView.h"
#include "Korvant14/CModelView.h"
#include "Korvant14/COutputWnd.h"
#include "Korvant14/CToolboxView.h"
#include "Korvant14/MainStatusBar.h"
#include "Korvant14/MyViewerIF.h"
#include "Korvant14/ProgramProfile.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/MainWindowState.h"
#include "KorvantCore/startup/ModelState.h"
#include "tests/Korvant14/MainWindowFixture.h"
#include "tests/support/QtTestSupport.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QUrl>

#include <string>

namespace {

using CMainFrameTest = MainWindowFixture;

TEST(CMainFramePlacement, AFirstStartTakesMostOfTheWorkArea) {
    struct Case {
        QRect workArea;
        QRect placement;
    };
    // The offsets are not added to the work area's origin.
    const Case cases[] = {
        {QRect(0, 0, 800, 600), QRect(80, 30, 640, 540)},
        {QRect(0, 0, 1600, 1000), QRect(160, 50, 1280, 900)},
        {QRect(100, 40, 1000, 700), QRect(100, 35, 800, 630)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMainFrame::firstPlacement(c.workArea), c.placement) << c.workArea.width();
}

TEST_F(CMainFrameTest, AFirstStartIsPlacedByTheScreenAtTenTen) {
    // Without a stored layout.
    ProgramProfile::removeValue(QStringLiteral("WorkspaceENU"), QStringLiteral("Placement"));
    frame = std::make_unique<CMainFrame>();
    frame->show();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Quandrel Korvant 14"));
    const QRect area = QGuiApplication::screenAt(QPoint(10, 10))->availableGeometry();
    EXPECT_EQ(frame->geometry(), CMainFrame::firstPlacement(area));
    EXPECT_EQ(frame->minimumSize(), QSize(600, 400));
    frame->resize(100, 100);
    EXPECT_EQ(frame->size(), QSize(600, 400));
}

TEST_F(CMainFrameTest, ThreePanesShowAndTheConsoleDoesNot) {
    struct Pane {
        const char* caption;
        QDockWidget* pane;
        Qt::DockWidgetArea side;
        bool shown;
    };
    const Pane panes[] = {
        {"Class Library", frame->modelView(), Qt::LeftDockWidgetArea, true},
        {"Favorites", frame->favoritesView(), Qt::LeftDockWidgetArea, true},
        {"Toolbox", frame->toolboxView(), Qt::TopDockWidgetArea, true},
        {"Console", frame->outputWnd(), Qt::BottomDockWidgetArea, false},
    };
    for (const Pane& pane : panes) {
        SCOPED_TRACE(pane.caption);
        EXPECT_EQ(pane.pane->windowTitle(), QString::fromUtf8(pane.caption));
        EXPECT_EQ(frame->dockWidgetArea(pane.pane), pane.side);
        EXPECT_EQ(pane.pane->isVisible(), pane.shown);
    }
    // The favourites lie below the class library.
    EXPECT_GT(frame->favoritesView()->y(), frame->modelView()->y());
    EXPECT_FALSE(frame->consoleShown());
    EXPECT_EQ(frame->mainStatusBar()->panes().size(), MainStatusBar::paneCount);
}

TEST_F(CMainFrameTest, TheConsoleShowsAsTheCoreAsksAndItsCloseButtonHidesIt) {
    IFrameWindowViewers& services = MyViewerIF::instance();
    services.ShowOutputWindow(true);
    EXPECT_TRUE(frame->outputWnd()->isVisible());
    EXPECT_TRUE(frame->consoleShown());
    frame->outputWnd()->close();
    EXPECT_FALSE(frame->consoleShown());
    EXPECT_FALSE(frame->outputWnd()->isVisible());
}

TEST_F(CMainFrameTest, TheIdlePassChecksThePanesCommandsByTheirVisibility) {
    frame->toolboxView()->hide();
    frame->updateCommandStates();
    EXPECT_TRUE(frame->command(CModelView::paneId)->isChecked());
    EXPECT_FALSE(frame->command(CToolboxView::paneId)->isChecked());
    EXPECT_FALSE(frame->command(COutputWnd::paneId)->isChecked());
    frame->command(COutputWnd::paneId)->trigger();
    frame->updateCommandStates();
    EXPECT_TRUE(frame->outputWnd()->isVisible());
    EXPECT_TRUE(frame->command(COutputWnd::paneId)->isChecked());
}

TEST_F(CMainFrameTest, TheSimulationsProgressShowsInTheStatusBar) {
    IFrameWindowViewers& services = MyViewerIF::instance();
    MainStatusBar* status = frame->mainStatusBar();
    EXPECT_FALSE(status->progressVisible());
    services.SetSimulationProgress(64);
    EXPECT_TRUE(status->progressVisible());
    EXPECT_TRUE(services.IsProgressShown());
    EXPECT_EQ(status->progress(), 64);
    services.SetStatusTimeText(u"1:00:00");
    EXPECT_EQ(status->timeText(), QStringLiteral("1:00:00"));
    services.ShowProgress(-1, false);
    EXPECT_FALSE(status->progressVisible());
    EXPECT_FALSE(services.IsProgressShown());
}

// The progress shown belongs to the window that shows it, not to the services.
TEST_F(CMainFrameTest, AMainWindowMadeAnewShowsTheProgressOfARunGoingOn) {
    IFrameWindowViewers& services = MyViewerIF::instance();
    services.SetSimulationProgress(10);
    ASSERT_TRUE(frame->mainStatusBar()->progressVisible());
    frame = std::make_unique<CMainFrame>();
    EXPECT_FALSE(services.IsProgressShown());
    services.SetSimulationProgress(20);
    EXPECT_TRUE(frame->mainStatusBar()->progressVisible());
    EXPECT_EQ(frame->mainStatusBar()->progress(), 20);
}

// A model that may not close keeps the window; the user's Cancel at the save question says so.
TEST_F(CMainFrameTest, ACloseTheCoreRefusesKeepsTheWindowAndTheModel) {
    openSample();
    ASSERT_EQ(Palete::modelState(), Palete::modelLoaded);
    CommandLineOptions::setNoMessageBox(false);
    ScreenPresumed someoneAnswers;
    QString question;
    whenBoxShows([&](QMessageBox& box) {
        question = box.text();
        press(box, "Cancel");
    });
    EXPECT_FALSE(frame->close());
    EXPECT_FALSE(question.isEmpty());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(Palete::modelState(), Palete::modelLoaded);
}

// The libraries' dialogs take the main window as their parent and the owner of their modal runs.
TEST_F(CMainFrameTest, TheLibrariesFindTheMainWindowThroughTheShellServices) {
    ASSERT_NE(IFrameWindowViewers::installed(), nullptr);
    EXPECT_EQ(IFrameWindowViewers::installed()->mainWindow(), frame.get());
}

// The whole path, also beyond 260 characters: a path cut there would name another file.
TEST_F(CMainFrameTest, ADroppedModelFileOpensWithItsWholePath) {
    std::filesystem::path deep = folder.path();
    while (deep.string().size() < 300)
        deep /= std::string(40, 'd');
    std::filesystem::create_directories(deep);
    const std::filesystem::path model = deep / "sample.tolv";
    saveSample(model);
    ASSERT_GT(model.string().size(), 260u);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(model.string()))});
    // As the window system delivers a drop: entering first, then the drop.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &drop);
    EXPECT_EQ(Palete::modelState(), Palete::modelLoaded);
    EXPECT_EQ(ModelState::path(), model);
}

// A method hides the main window, with an icon standing for it where the desktop has a
// notification area, and shows it again; the icon goes with it.
TEST_F(CMainFrameTest, AHiddenMainWindowIsShownAgainWithoutItsIcon) {
    ASSERT_TRUE(frame->isVisible());
    EXPECT_TRUE(MainWindowState::hide(true, false));
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(MainWindowState::hidden());
    EXPECT_EQ(MyViewerIF::instance().hiddenWindowIcon(), nullptr);
    EXPECT_TRUE(MainWindowState::hide(false, true));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(MainWindowState::hidden());

    const bool trayAvailable = QSystemTrayIcon::isSystemTrayAvailable();
    EXPECT_EQ(MainWindowState::hide(true, true), trayAvailable);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(MainWindowState::iconShown(), trayAvailable);
    if (QSystemTrayIcon* icon = MyViewerIF::instance().hiddenWindowIcon()) {
        EXPECT_EQ(icon->toolTip(), QStringLiteral("Quandrel Korvant 14"));
    }
    EXPECT_TRUE(MainWindowState::hide(false, false));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(MyViewerIF::instance().hiddenWindowIcon(), nullptr);
    EXPECT_FALSE(MainWindowState::iconShown());
}

// Every window but the main window closes: documents and other top-level windows alike.
TEST_F(CMainFrameTest, ClosingAllWindowsKeepsOnlyTheMainWindow) {
    QMdiSubWindow* document = frame->mdiArea()->addSubWindow(new QWidget);
    document->show();
    QWidget dialog;
    dialog.show();
    ASSERT_TRUE(dialog.isVisible());
    MyViewerIF::instance().CloseAllWindows();
    EXPECT_TRUE(frame->mdiArea()->subWindowList().isEmpty() || !document->isVisible());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(frame->isVisible());
}

} // namespace
