#include "install/InstallWindow.h"

#include "install/ChangeLog.h"
#include "install/InstallCommandLine.h"
#include "install/InstallationFinder.h"
#include "install/ServicePackInstaller.h"
#include "platform/ui/UiApplication.h"
#include "tests/install/FinishClicker.h"
#include "tests/install/ScriptedQuestions.h"
#include "tests/support/TempFolder.h"

#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The window in each language: its caption, the change log in the 8-bit code page, the
// progress bar of 93 steps and "Finish" disabled until the copy is done.
TEST(InstallWindowTest, TheWindowSpeaksItsLanguageAndShowsTheChangeLog) {
    ASSERT_TRUE(UiApplication::ensure());
    struct Case {
        bool german;
        const char* heading;
        const char* finish;
    };
    for (const Case& c : {Case{false, "Simulation relevant changes:", "Finish"},
                          Case{true, "Simulationsrelevante Änderungen:", "Beenden"}}) {
        InstallWindow window(c.german, "Fehler behoben: F\xFC\x65ller\r\n");
        window.show();
        EXPECT_EQ(window.windowTitle(), "Quandrel Korvant Update");
        // A dialog without a parent is centred on the screen, within what the frame adds.
        const QPoint offCentre =
            window.frameGeometry().center() - window.screen()->availableGeometry().center();
        EXPECT_LE(offCentre.manhattanLength(), 8);
        EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(window.changeLogField()->toPlainText(), "Fehler behoben: Füeller\n");
        EXPECT_TRUE(window.changeLogField()->isReadOnly());
        EXPECT_EQ(window.finishButton()->text(), c.finish);
        EXPECT_FALSE(window.finishButton()->isEnabled());
        EXPECT_EQ(window.progressBar()->maximum(), InstallWindow::progressSteps);
        EXPECT_TRUE(window.copyingBanner()->isVisible());
        EXPECT_FALSE(window.completedBanner()->isVisible());
        bool headingFound = false;
        for (QLabel* label : window.findChildren<QLabel*>())
            headingFound = headingFound || label->text() == QString::fromUtf8(c.heading);
        EXPECT_TRUE(headingFound);
        // The banner is drawn: its shading differs from left to right.
        const QImage banner = window.copyingBanner()->pixmap().toImage();
        EXPECT_EQ(banner.size(), QSize(483, 53));
        EXPECT_NE(banner.pixel(2, 50), banner.pixel(480, 50));
    }
}

// Each file advances the bar; once done the bar goes, the completed banner shows, and only
// "Finish" ends the wait: Escape does not.
TEST(InstallWindowTest, OnlyFinishEndsTheCompletedWindow) {
    ASSERT_TRUE(UiApplication::ensure());
    InstallWindow window(false, "");
    window.show();
    window.fileStarted();
    window.fileStarted();
    EXPECT_EQ(window.progressBar()->value(), 2);
    window.showCompleted();
    EXPECT_TRUE(window.finishButton()->isEnabled());
    EXPECT_FALSE(window.progressBar()->isVisible());
    EXPECT_FALSE(window.copyingBanner()->isVisible());
    EXPECT_TRUE(window.completedBanner()->isVisible());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.finished());
    FinishClicker clicker;
    window.waitForFinish();
    EXPECT_TRUE(window.finished());
    EXPECT_EQ(clicker.clicks, 1);
}

// The run with its window reads the change log of its language from the pack, which a missing
// log leaves empty, and installs the logs like any other file.
TEST(InstallWindowTest, TheRunReadsTheChangeLogOfItsLanguage) {
    ASSERT_TRUE(UiApplication::ensure());
    TempFolder temp;
    fs::create_directories(temp / "target");
    TempFolder::write(temp / "target" / InstallationFinder::coreLibraryName, "");
    EXPECT_STREQ(ChangeLog::fileName(true), "ChangeLogGerman.txt");
    EXPECT_STREQ(ChangeLog::fileName(false), "ChangeLog.txt");
    TempFolder::write(temp / "ChangeLogGerman.txt", "Neu");
    EXPECT_EQ(ChangeLog::read(temp / "ChangeLogGerman.txt"), "Neu");
    EXPECT_EQ(ChangeLog::read(temp / "ChangeLog.txt"), "");

    fs::create_directories(temp / "pack");
    TempFolder::write(temp / "pack" / "ChangeLogGerman.txt", "Neu");
    QString shownLog;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<InstallWindow*>(widget); window && window->isVisible())
                shownLog = window->changeLogField()->toPlainText();
    });
    look.start(0);
    FinishClicker clicker;
    ScriptedQuestions questions;
    ServicePackInstaller installer(questions, temp / "pack");
    EXPECT_EQ(
        installer.run(InstallCommandLine(u"/t \"" + (temp / "target").u16string() + u"\" 1"), true),
        ServicePackInstaller::installed);
    EXPECT_EQ(shownLog, "Neu");
    EXPECT_EQ(clicker.clicks, 1);
    EXPECT_EQ(TempFolder::read(temp / "target" / "ChangeLogGerman.txt"), "Neu");
}

} // namespace
