// The application's commands on the main window: their enable and check rules ask the core,
// and run in the idle pass.
#include "Korvant14/AppCommandMap.h"

#include "Korvant14/CMainFrame.h"
#include "Korvant14/COutputEdit.h"
#include "Korvant14/COutputWnd.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "platform/ui/UiMailbox.h"
#include "tests/Korvant14/MainWindowFixture.h"

#include <QAction>

namespace {

using AppCommandMapTest = MainWindowFixture;

TEST_F(AppCommandMapTest, WithoutModelTheModelCommandsAreDisabled) {
    AppCommandMap commands;
    commands.attach(*frame);
    // "Ignore Errors" checked: the debugger does not stop on errors.
    if (VantrixAPI::IsStopOnError())
        VantrixAPI::ToggleStopOnError();
    commands.update();
    struct Case {
        int id;
        const char* label;
        bool enabled;
    };
    const Case cases[] = {
        {33076, "Save", false},
        {33075, "Close", false},
        {33038, "Model Settings", false},
        {33074, "Open", true},
        {33013, "Open from Dorhaven", true},
        {33016, "MUs", true},
        {33026, "Ignore Formula Errors", false},
        {33025, "Ignore Errors", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_NE(frame->command(c.id), nullptr);
        EXPECT_EQ(frame->command(c.id)->isEnabled(), c.enabled);
    }
    EXPECT_TRUE(frame->command(33025)->isChecked());

    // The debugger stops on errors again: formula errors may be ignored.
    VantrixAPI::ToggleStopOnError();
    commands.update();
    EXPECT_FALSE(frame->command(33025)->isChecked());
    EXPECT_TRUE(frame->command(33026)->isEnabled());
}

TEST_F(AppCommandMapTest, ACommandWithoutHandlerStaysDisabled) {
    AppCommandMap commands;
    commands.attach(*frame);
    commands.update();
    // "Cascade Windows" has a ribbon button but nothing that runs it.
    ASSERT_NE(frame->command(57650), nullptr);
    EXPECT_FALSE(frame->command(57650)->isEnabled());
}

TEST_F(AppCommandMapTest, ToggleCommandsShowTheCoresSwitch) {
    AppCommandMap commands;
    commands.attach(*frame);
    const bool before = VantrixAPI::IsStopOnControl();
    frame->command(33021)->trigger();
    commands.update();
    EXPECT_NE(VantrixAPI::IsStopOnControl(), before);
    EXPECT_EQ(frame->command(33021)->isChecked(), VantrixAPI::IsStopOnControl());
    frame->command(33021)->trigger();
    EXPECT_EQ(VantrixAPI::IsStopOnControl(), before);
}

TEST_F(AppCommandMapTest, HideDialogsWithNoDialogOpenStaysUnchecked) {
    AppCommandMap commands;
    commands.attach(*frame);
    frame->command(33010)->trigger();
    commands.update();
    EXPECT_FALSE(frame->command(33010)->isChecked());
}

TEST_F(AppCommandMapTest, HelpWithoutInstalledHelpSaysSo) {
    ASSERT_TRUE(VantrixAPI::Vantrix()->GetHelpFilePath().empty());
    // With message boxes off the text goes to the console.
    frame->showOutputWindow(true);
    AppCommandMap commands;
    commands.attach(*frame);
    const auto said = [this] {
        return frame->outputWnd()->edit()->toPlainText().count(
            QStringLiteral("No help is installed."));
    };
    for (int id : {202, 33043, 57666}) {
        SCOPED_TRACE(id);
        const qsizetype before = said();
        frame->command(id)->trigger();
        UiMailbox::drain();
        EXPECT_GT(said(), before);
    }
    frame->showOutputWindow(false);
}

} // namespace
