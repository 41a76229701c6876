// One program with or without windows: "-NoMessageBox" (spelled as the core reads it) picks the
// host without windows, every other command line the main window, which needs a display.
#include "tests/Korvant14/ProgramRunner.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <string>

namespace {

using MainProgramTest = ProgramRunner;

void offscreen(QProcessEnvironment& environment) {
    environment.insert("QT_QPA_PLATFORM", "offscreen");
}

void noDisplay(QProcessEnvironment& environment) {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(name);
}

class WindowChoiceTest : public MainProgramTest {
protected:
    void SetUp() override {
        QFile text(folder.filePath("t.txt"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("print 6 * 7\nexitTolvane\n");
    }

    // Whether the main window stored its layout in the settings when it closed.
    bool layoutStored() {
        QDirIterator files(folder.filePath("config"), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains("WorkspaceENU"))
                return true;
        }
        return false;
    }
};

TEST_F(WindowChoiceTest, NoMessageBoxRunsWithoutAWindow) {
    Finished result = run({"-e", "t.txt", "-NoMessageBox"}, KORVANT14_PROGRAM, offscreen);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.output.find("42\n"), std::string::npos) << result.output;
    EXPECT_FALSE(layoutStored());
}

// The method text's output goes to the main window's console, not to the standard output; its
// end closes the window, which stores its layout.
TEST_F(WindowChoiceTest, WithoutTheOptionTheMainWindowOpens) {
    Finished result = run({"-e", "t.txt"}, KORVANT14_PROGRAM, offscreen);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(result.output.find("42"), std::string::npos) << result.output;
    EXPECT_TRUE(layoutStored());
}

// The core reads only "N" followed by "omessagebox" in any case: the lower-case spelling is no
// option of its own. With a window the program goes on, and its end says that the command line
// was refused.
TEST_F(WindowChoiceTest, TheLowerCaseSpellingOpensTheMainWindow) {
    Finished result = run({"-nomessagebox", "-e", "t.txt"}, KORVANT14_PROGRAM, offscreen);
    EXPECT_EQ(result.exitCode, 7) << result.errors;
    EXPECT_TRUE(layoutStored());
}

TEST_F(MainProgramTest, WithoutADisplayTheMainWindowCannotOpen) {
    Finished result = run({"-e", "t.txt"}, KORVANT14_PROGRAM, noDisplay);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.errors.find("Start it with -NoMessageBox"), std::string::npos)
        << result.errors;
}

TEST_F(MainProgramTest, WithoutADisplayTheBatchRunStillRuns) {
    QFile text(folder.filePath("t.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("print 6 * 7\n");
    text.close();
    Finished result = run({"-NoMessageBox", "-e", "t.txt"}, KORVANT14_PROGRAM, noDisplay);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.output.find("42\n"), std::string::npos) << result.output;
}

} // namespace
