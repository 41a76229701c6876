// The main frame's "&Windows..." dialog over three document windows: the list with the active
// window first, activating and closing the chosen ones, the buttons that only free windows
// offer, and the frame's command that runs the dialog.
#include "Korvant14/CWindowsManagerDlg.h"

#include "Korvant14/CMainFrame.h"
#include "tests/Korvant14/MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include <string>
#include <vector>

namespace {

class CWindowsManagerDlgTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        for (const char* title : {"First", "Second", "Third"}) {
            auto* content = new QWidget;
            content->setWindowTitle(QString::fromLatin1(title));
            QMdiSubWindow* window = frame->mdiArea()->addSubWindow(content);
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->show();
            frame->mdiArea()->setActiveSubWindow(window);
            windows.push_back(window);
        }
    }
    void TearDown() override {
        frame->mdiArea()->closeAllSubWindows();
        MainWindowFixture::TearDown();
    }
    static std::vector<std::string> titles(const CWindowsManagerDlg& dialog) {
        std::vector<std::string> shown;
        for (int row = 0; row < dialog.list()->count(); ++row)
            shown.push_back(dialog.list()->item(row)->text().toStdString());
        return shown;
    }

    std::vector<QMdiSubWindow*> windows;
};

TEST_F(CWindowsManagerDlgTest, TheListShowsTheActiveWindowFirstAndActivatesTheChosenOne) {
    CWindowsManagerDlg dialog(*frame->mdiArea(), frame.get());
    EXPECT_EQ(titles(dialog), (std::vector<std::string>{"Third", "Second", "First"}));
    EXPECT_EQ(dialog.chosenWindows(), (std::vector<QMdiSubWindow*>{windows[2]}));
    dialog.list()->item(1)->setSelected(true);
    EXPECT_FALSE(dialog.button("activate")->isEnabled()) << "two chosen";
    dialog.list()->item(2)->setSelected(false);
    dialog.list()->item(0)->setSelected(false);
    dialog.list()->item(2)->setSelected(true);
    dialog.list()->item(1)->setSelected(false);
    ASSERT_TRUE(dialog.button("activate")->isEnabled());
    dialog.button("activate")->click();
    EXPECT_EQ(frame->mdiArea()->activeSubWindow(), windows[0]);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(CWindowsManagerDlgTest, CloseClosesTheChosenWindowsAndTheListFollows) {
    CWindowsManagerDlg dialog(*frame->mdiArea(), frame.get());
    dialog.list()->item(2)->setSelected(true);
    dialog.button("close")->click();
    EXPECT_EQ(titles(dialog), (std::vector<std::string>{"Second"}));
    dialog.list()->item(0)->setSelected(false);
    EXPECT_FALSE(dialog.button("close")->isEnabled()) << "nothing chosen";
    EXPECT_FALSE(dialog.button("activate")->isEnabled());
}

TEST_F(CWindowsManagerDlgTest, CascadeTileAndMinimizeAreOfferedOnlyForWindowsThatAreNoTabs) {
    ASSERT_EQ(frame->mdiArea()->viewMode(), QMdiArea::TabbedView);
    {
        CWindowsManagerDlg dialog(*frame->mdiArea(), frame.get());
        for (const char* name : {"cascade", "tile", "minimize"})
            EXPECT_TRUE(dialog.button(name)->isHidden()) << name;
        for (const char* name : {"activate", "save", "close"})
            EXPECT_FALSE(dialog.button(name)->isHidden()) << name;
    }
    frame->mdiArea()->setViewMode(QMdiArea::SubWindowView);
    CWindowsManagerDlg dialog(*frame->mdiArea(), frame.get());
    for (const char* name : {"cascade", "tile", "minimize"})
        EXPECT_FALSE(dialog.button(name)->isHidden()) << name;
    dialog.button("tile")->click();
    EXPECT_NE(windows[0]->geometry().topLeft(), windows[1]->geometry().topLeft())
        << "tiled windows lie side by side";
    dialog.button("minimize")->click();
    EXPECT_TRUE(windows[2]->isMinimized());
    frame->mdiArea()->setViewMode(QMdiArea::TabbedView);
}

TEST_F(CWindowsManagerDlgTest, TheFramesWindowsCommandRunsTheDialogModally) {
    QAction* command = frame->command(CMainFrame::manageWindowsCommand);
    ASSERT_NE(command, nullptr);
    std::vector<std::string> listed;
    QTimer::singleShot(0, [&listed] {
        auto* dialog = dynamic_cast<CWindowsManagerDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (int row = 0; row < dialog->list()->count(); ++row)
            listed.push_back(dialog->list()->item(row)->text().toStdString());
        dialog->reject();
    });
    command->trigger();
    EXPECT_EQ(listed, (std::vector<std::string>{"Third", "Second", "First"}));
}

} // namespace
