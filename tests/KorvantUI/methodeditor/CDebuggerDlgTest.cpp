// The debugger and watch windows on their own, before the core hands them a facade: their
// pages, the halted method's text with its marked line, and where the next debugger opens.
#include "KorvantUI/methodeditor/CDebuggerDlg.h"

#include "KorvantCore/api/MethodEditAttribute.h"
#include "KorvantUI/methodeditor/CMethodEditCtrl.h"
#include "KorvantUI/methodeditor/CWatchWindowDialog.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantUI/methodeditor/TextColors.h"

#include <QAction>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives CDebuggerDlg and CWatchWindowDialog directly through their public methods, with no core
// attached. Most debugger tests load a text with showMethod, some mark a line with markLine, and
// they read the outcome back from the window or from the CMethodEditCtrl inside it. The window
// counts lines from 1, the editor from 0. The last test carries state from one window to the next
// and so depends on the order in which its windows are destroyed.
class CDebuggerDlgTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(UiApplication::ensure()); }
};

TEST_F(CDebuggerDlgTest, AWatchWindowForSuspendedMethodsHasOnlyThatPage) {
    CWatchWindowDialog suspendedOnly(true);
    EXPECT_EQ(suspendedOnly.windowTitle().toStdString(), "Watch Window");
    ASSERT_EQ(suspendedOnly.sheet().count(), 1);
    EXPECT_NE(suspendedOnly.sheet().page(WatchPageKind::suspended), nullptr);

    CWatchWindowDialog full(false);
    EXPECT_EQ(full.sheet().count(), 6);
}

TEST_F(CDebuggerDlgTest, TheHaltedLineIsMarkedInTheMethodText) {
    CDebuggerDlg window;
    EXPECT_EQ(window.sheet().count(), 6);
    window.showMethod(u".Model.m", u"print 1\nprint 2\nprint 3\n");
    window.markLine(2, CDebuggerDlg::markError);
    EXPECT_EQ(window.windowTitle().toStdString(), "Debugger - .Model.m");
    EXPECT_EQ(window.methodText(), u"print 1\nprint 2\nprint 3\n");
    EXPECT_EQ(window.markedLine(), 2);
    EXPECT_EQ(window.markKind(), CDebuggerDlg::markError);
    window.setStatusText(u"Division by zero.");
    EXPECT_EQ(window.statusText(), u"Division by zero.");

    // Without a core every command is off; the switches are checkable.
    for (int command : {3475, 3476, 3477, 3478, 3479, 3480, 3484, 3485, 3488, 3492})
        ASSERT_NE(window.action(command), nullptr) << command;
    EXPECT_FALSE(window.action(3478)->isEnabled());
    EXPECT_TRUE(window.action(3486)->isCheckable());
    EXPECT_FALSE(window.action(3478)->isCheckable());
    EXPECT_EQ(window.action(3478)->shortcut().toString().toStdString(), "F5");
}

TEST_F(CDebuggerDlgTest, TheHaltedMethodShowsColouredInTheMethodEditorWithItsLineMarked) {
    CDebuggerDlg window;
    window.showMethod(u".Model.m", u"if a then\n  print 1 -- note\nend\n");
    window.markLine(2, CDebuggerDlg::markWaiting);
    const CMethodEditCtrl& text = window.editCtrl();
    // Position 0 lies in the keyword "if"; the next probe finds "note" by search, so it lies
    // inside the comment behind "--".
    EXPECT_EQ(colorAt(text, 0), QColor(0, 0, 245));
    EXPECT_EQ(colorAt(text, static_cast<int>(text.toPlainText().indexOf(u"note"))),
              QColor(0, 139, 0));
    // The line marked as 2 above is row 1 here, because the editor counts from 0; caretLine below
    // counts from 1 again.
    EXPECT_EQ(text.getSourceLine(), 1);
    EXPECT_EQ(text.sourceLineKind(), CDebuggerDlg::markWaiting);
    EXPECT_EQ(window.caretLine(), 2);
    EXPECT_TRUE(text.isReadOnly());
}

TEST_F(CDebuggerDlgTest, TheMethodTextStaysReadOnlyWhateverStateTheEditorTakes) {
    CDebuggerDlg window;
    window.showMethod(u".Model.m", u"print 1\n");
    CMethodEditCtrl& text = window.editCtrl();
    // Disabling and enabling again is a round trip that could leave the text editable, so
    // read-only is checked after it, and once more after the command update.
    text.setDisabled(true);
    text.setDisabled(false);
    EXPECT_TRUE(text.isReadOnly());
    CMethodEditCtrl::CommandState state;
    text.OnUpdateCommandUI(state, attrEditFind);
    EXPECT_TRUE(text.isReadOnly());
    // The text holds one match for "print", so a result of 0 shows that the replacement was
    // refused, not that nothing was found.
    EXPECT_EQ(text.ReplaceAll(u"print", u"x", true, true, false, false), 0);
    text.handleCommand(1117);
    EXPECT_EQ(text.toPlainText(), QStringLiteral("print 1\n")) << "no line deleted";
}

TEST_F(CDebuggerDlgTest, TheNextDebuggerOpensWhereTheLastOneWasClosed) {
    QRect moved(300, 200, 500, 520);
    {
        // The inner scope matters: the destructor of first must run before second is constructed,
        // or there is no closed window whose place could be taken over.
        CDebuggerDlg first;
        first.setGeometry(moved);
    }
    CDebuggerDlg second;
    EXPECT_EQ(second.geometry(), moved);
    {
        CDebuggerDlg maximised;
        // This rectangle differs from moved on purpose. If the maximised window stored either its
        // normal or its maximised geometry, third would open there and the comparison would fail.
        maximised.setGeometry(QRect(0, 0, 900, 900));
        maximised.showMaximized();
    }
    CDebuggerDlg third;
    EXPECT_EQ(third.geometry(), moved) << "a maximised debugger leaves the place as it was";
}

} // namespace
