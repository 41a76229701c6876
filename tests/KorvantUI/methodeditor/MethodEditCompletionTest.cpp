// Completion in the method editor control: statement keywords expanded into templates, the
// colour function's arguments from the colour dialog, and the core's entries for the path
// before the caret, one inserted at once and several chosen in the completion list.
#include "KorvantUI/methodeditor/MethodEditCompletion.h"

#include "KorvantCore/methods/PathExtensionList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantUI/framework/ZYQ_ToolTipWnd.h"
#include "KorvantUI/methodeditor/CMethodEditCtrl.h"
#include "KorvantUI/methodeditor/CMethodEditCtrlFrame.h"
#include "KorvantUI/methodeditor/CompletionPause.h"
#include "KorvantUI/tooldialogs/CMessageBoxParaDialog.h"
#include "KorvantUI/tooldialogs/CPathExtensionsDlg.h"
#include "platform/ui/QtText.h"
#include "platform/ui/UiApplication.h"
#include "tests/support/RecordingFacade.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QFocusEvent>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// The core's half as the control sees it: the list it offers and how much of the name it
// counts as typed.
class CompletionFacade : public RecordingFacade {
public:
    // Both results go back through the reference parameters. The list pointer is the address of a
    // member, so the facade keeps ownership and the offered entries last as long as the facade
    // does.
    void EditorGetPathExtensionList(ObjLink*, int caret, int& typed,
                                    PathExtensionList*& list) override {
        askedAt.push_back(caret);
        typed = typedCount;
        // A null list stands for a core that offers no list at all. A list finished without
        // entries is a different input, and the tests cover both.
        list = offers ? &offered : nullptr;
    }
    // Each refresh appends the full text, so the vector's length is the number of refreshes and
    // its last element the newest text.
    void EditorGetMethodSymbols(ObjLink*, const std::u16string& text) override {
        symbolsOf.push_back(text);
    }

    // One flag drives both answers, so a test moves the debugger state as a whole with a single
    // assignment.
    bool InExecution() override { return halted; }
    bool IsDebuggerOpen() override { return halted; }

    PathExtensionList offered;
    bool halted = false;
    bool offers = true;
    // Characters before the caret that count as typed already. It is handed on unchecked, so a
    // test may make it larger than the text, as the row with 9 for "Na" does.
    int typedCount = 0;
    // Grows with each request and is not emptied by offer(), so a test that compares the whole
    // vector must run a single completion.
    std::vector<int> askedAt;
    std::vector<std::u16string> symbolsOf;
};

// Filled by position in the test tables. The last number goes into the entry's extra field: 1 for
// insert(object), 3 for the colour function, and -1 for the entries here that are not called with
// arguments.
struct Entry {
    int kind;
    const char* name;
    const char* display;
    int parameters;
};

// The pop-up of the completion list while it runs, or null.
CPathExtensionsDlg* openList() {
    // The list window is found from outside because InvokeIntelliSense() does not hand it out. The
    // visibility check passes over a dialog that exists but is not on screen.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = dynamic_cast<CPathExtensionsDlg*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// Each test gets its own facade and control, but the tooltip, the session settings and the
// completion pause are reached through static functions and outlive a test unless they are reset.
class MethodEditCompletionTest : public testing::Test {
protected:
    void SetUp() override {
        // Widgets cannot be created without an application object. A fatal failure in SetUp also
        // keeps the test body from running with a null control.
        ASSERT_TRUE(UiApplication::ensure());
        // Installed before the control is made, so that calls from the control find the recording
        // facade from the start.
        facade.installInLibrary();
        control = std::make_unique<CMethodEditCtrl>();
        control->Initialize(QFont(), 4, false);
    }

    void TearDown() override {
        ZYQ_ToolTipWnd::closeToolTip();
        CMethodEditCtrl::ResetSessionSettings();
    }

    // Refills the same list object on each call. The order given here need not be the order shown:
    // threeMembers begins with Name, yet the list window is expected to show insert first.
    void offer(const std::vector<Entry>& entries, int typed) {
        facade.offered.start("");
        for (const Entry& each : entries)
            facade.offered.add({.kind = each.kind,
                                .name = each.name,
                                .displayText = each.display,
                                .extra = each.parameters});
        facade.offered.finish();
        facade.typedCount = typed;
    }

    // Sets text and caret directly, without key events, so that completion starts from an exact
    // state. A negative caret means the end; 8 in "x := .Fr.y" is the place between "Fr" and the
    // second dot.
    void type(const QString& text, bool newSyntax, int caret = -1) {
        control->toggleSyntax(newSyntax);
        control->SetText(text);
        QTextCursor cursor = control->textCursor();
        cursor.setPosition(caret < 0 ? static_cast<int>(text.size()) : caret);
        // textCursor() returns a copy, so the moved cursor has to be set back before the control's
        // caret changes.
        control->setTextCursor(cursor);
    }

    // Runs completion while the action works on the list window that it opens.
    bool completeWithList(const std::function<void(CPathExtensionsDlg&)>& action) {
        // The action has to close the window itself, because the completion call returns only
        // after that.
        bool listSeen = false;
        // Queued before the call, since InvokeIntelliSense() does not return while the list is
        // open. The list's own event loop then runs the timer, and the action works inside the
        // call.
        QTimer::singleShot(0, [&] {
            CPathExtensionsDlg* dialog = openList();
            listSeen = dialog != nullptr;
            if (dialog)
                action(*dialog);
        });
        // The result is true even when the list is left with Escape, so callers check the text to
        // learn whether something was inserted.
        const bool done = control->InvokeIntelliSense();
        EXPECT_TRUE(listSeen);
        return done;
    }

    QString text() const { return control->toPlainText(); }
    int caret() const { return control->textCursor().position(); }

    CompletionFacade facade;
    std::unique_ptr<CMethodEditCtrl> control;
};

// No row offers more than one entry, so completion finishes without a list window and the call can
// be made directly, with no timer to close anything.
TEST_F(MethodEditCompletionTest, AtTheCaret) {
    const Entry frame{10, "Frame1", "Frame1", -1};
    const Entry insertMethod{5, "insert", "insert(object) : boolean", 1};
    const Entry whileKeyword{11, "while", "while", -1};
    const Entry nameAttribute{3, "Name", "Name : string", -1};
    const struct Case {
        const char* what;
        QString text;
        int caretAt; // -1: the text's end
        bool newSyntax;
        std::vector<Entry> offered;
        // For "&Na" the count is 3, as the mark counts as typed although the name lacks it: "Na"
        // is matched and "me" added. For "Na" with 9 the count is cut to the two characters there
        // are.
        int typed;
        // In this table false goes with an unchanged text. The name typed whole is such a case:
        // nothing is left of it to insert.
        bool done;
        QString after;
        // After a template the caret stands just inside the first placeholder: "if " takes 3
        // characters and the opening mark one, which gives 4. After an object it stands behind the
        // added dot: "x := .Models.Fr" has 15 characters, "ame1" makes 19 and the dot 20.
        int caretAfter;
        QString tip;
    } cases[] = {
        {"a keyword becomes its statement",
         "if",
         -1,
         true,
         {},
         0,
         true,
         "if \u00ABcondition\u00BB\n\u00ABthen_branch\u00BB\nend\n",
         4,
         ""},
        {"one blank may follow the keyword",
         "if ",
         -1,
         true,
         {},
         0,
         true,
         "if \u00ABcondition\u00BB\n\u00ABthen_branch\u00BB\nend\n",
         4,
         ""},
        {"letter case aside",
         "x := 1\nWhile",
         -1,
         true,
         {},
         0,
         true,
         "x := 1\nWhile \u00ABloop_condition\u00BB\n\u00ABloop_statements\u00BB\nend\n",
         14,
         ""},
        {"the old syntax's own template",
         "x if",
         -1,
         false,
         {},
         0,
         true,
         "x if \u00ABcondition\u00BB then\n\u00ABthen_branch\u00BB\nend;\n",
         6,
         ""},
        {"a completion-only template",
         "waituntil",
         -1,
         true,
         {},
         0,
         true,
         "waituntil \u00ABwatched_expression\u00BB prio \u00ABpriority\u00BB",
         11,
         ""},
        {"the old syntax wants something before the keyword",
         "if",
         -1,
         false,
         {},
         0,
         false,
         "if",
         2,
         ""},
        {"a keyword inside a word is none", "elseif", -1, true, {}, 0, false, "elseif", 6, ""},
        {"an object goes on with a dot",
         "x := .Models.Fr",
         -1,
         true,
         {frame},
         2,
         true,
         "x := .Models.Frame1.",
         20,
         ""},
        {"a dot at the caret is not doubled",
         "x := .Fr.y",
         8,
         true,
         {frame},
         2,
         true,
         "x := .Frame1.y",
         12,
         ""},
        {"a method opens its arguments",
         "a.in",
         -1,
         true,
         {insertMethod},
         2,
         true,
         "a.insert(",
         9,
         ""},
        {"a statement keyword shows its label",
         "whi",
         -1,
         true,
         {whileKeyword},
         3,
         true,
         "while",
         5,
         "while \u2026 end"},
        {"a reference mark stays before the name",
         "x := &Na",
         -1,
         true,
         {nameAttribute},
         3,
         true,
         "x := &Name",
         10,
         ""},
        {"the typed part keeps its letter case",
         "a.na",
         -1,
         true,
         {nameAttribute},
         2,
         true,
         "a.name",
         6,
         ""},
        {"a name typed whole offers nothing",
         "a.Name",
         -1,
         true,
         {nameAttribute},
         4,
         false,
         "a.Name",
         6,
         ""},
        {"an empty list offers nothing", "a.", -1, true, {}, 0, false, "a.", 2, ""},
        {"more typed than the text holds counts as the whole",
         "Na",
         -1,
         true,
         {nameAttribute},
         9,
         true,
         "Name",
         4,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one control and the tooltip is global, so the tip left by the "whi" row
        // would otherwise be read as the result of the next row.
        ZYQ_ToolTipWnd::closeToolTip();
        offer(c.offered, c.typed);
        type(c.text, c.newSyntax, c.caretAt);
        EXPECT_EQ(control->InvokeIntelliSense(), c.done);
        EXPECT_EQ(text(), c.after);
        EXPECT_EQ(caret(), c.caretAfter);
        // No tooltip at all and an expected empty string count as equal here. Several lines would
        // be joined with a bar.
        ZYQ_ToolTipWnd* tip = ZYQ_ToolTipWnd::current();
        EXPECT_EQ(tip ? tip->lines().join(u'|') : QString(), c.tip);
    }
}

// Caret 6 lies between "a" and "b" of "abc", so a caret moved to the end or to the start of the
// word would be noticed.
TEST_F(MethodEditCompletionTest, WithoutAListFromTheCoreNothingIsOfferedAndTheCaretStays) {
    facade.offers = false;
    type("x := abc", true, 6);
    EXPECT_FALSE(control->InvokeIntelliSense());
    EXPECT_EQ(text(), "x := abc");
    EXPECT_EQ(caret(), 6);
    // The core was asked at the caret after it had the method's symbols anew.
    EXPECT_EQ(facade.askedAt, std::vector<int>{6});
    // Comparing the whole vector also proves that one completion refreshes the symbols exactly
    // once.
    EXPECT_EQ(facade.symbolsOf, std::vector<std::u16string>{u"x := abc"});
}

// The pause's clock, moved on by the test.
std::int64_t testNow = 0;

// Follows one text through the pause: "a" is sent, "ab" is not, "a" is sent again after the pause,
// "ac" is held back by the completion, and "acd" goes out after the focus gain.
TEST_F(MethodEditCompletionTest, TypingRefreshesTheSymbolsUnlessACompletionPausedThat) {
    // The lambda needs no capture because testNow lives at namespace scope. Time stands still
    // until the test adds to it, so the result does not depend on how fast the keys are handled.
    CompletionPause::setClock([] { return testNow; });
    // The pause is shared by all controls, so one begun in an earlier test could swallow the first
    // refresh here.
    CompletionPause::reset();
    facade.offers = false;
    type("", true);
    QTest::keyClick(control.get(), Qt::Key_A);
    QTest::keyClick(control.get(), Qt::Key_B);
    EXPECT_EQ(facade.symbolsOf, std::vector<std::u16string>{u"a"}) << "once per pause";
    // Moving on by exactly the pause's length is enough to end it, so this also checks the
    // boundary.
    testNow += CompletionPause::milliseconds;
    QTest::keyClick(control.get(), Qt::Key_Backspace);
    EXPECT_EQ(facade.symbolsOf.back(), u"a") << "the pause is over";
    facade.symbolsOf.clear();
    // Ends the pause that the Backspace refresh began. Without this step the silence after C could
    // come from that pause and would say nothing about the completion.
    testNow += CompletionPause::milliseconds;
    EXPECT_FALSE(control->InvokeIntelliSense());
    QTest::keyClick(control.get(), Qt::Key_C);
    EXPECT_EQ(facade.symbolsOf, std::vector<std::u16string>{u"a"}) << "the completion's own";
    // The control is not shown in this test, so the focus event is made by hand and delivered at
    // once through sendEvent().
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(control.get(), &focus);
    QTest::keyClick(control.get(), Qt::Key_D);
    EXPECT_EQ(facade.symbolsOf.back(), u"acd") << "a focus gain ends the pause";
    // The clock is static as well. Left in place, it would stand still for the tests that follow.
    CompletionPause::setClock(nullptr);
    CompletionPause::reset();
}

// A keyword with a template and an offered entry are both at hand, so the refusal can come only
// from the view-only state.
TEST_F(MethodEditCompletionTest, TextThatMayNotChangeGetsNoCompletion) {
    offer({{10, "Frame1", "Frame1", -1}}, 0);
    type("if", true);
    // Set after type(), which still has to write the text into the control.
    control->setViewOnly(true);
    EXPECT_FALSE(control->InvokeIntelliSense());
    EXPECT_EQ(text(), "if");
}

// Inserting a template must count as a single edit: one undo() brings back the text with the bare
// keyword, and the line before it stays as it was.
TEST_F(MethodEditCompletionTest, AKeywordTemplateIsOneUndoStepWithItsPlaceholdersDescribed) {
    type("x := 1\nif", true);
    ASSERT_TRUE(control->InvokeIntelliSense());
    // The placeholder is looked up by its bare name, without the marks that surround it in the
    // text.
    EXPECT_NE(control->placeholderDescription(u"condition"), u"");
    control->undo();
    EXPECT_EQ(text(), "x := 1\nif");
}

// The inner "if" stands at 4 columns, so its branch is expected at 8 and its "end" back at 4.
// Without this attribute the template's rows start at column 0, as the table in AtTheCaret shows.
TEST_F(MethodEditCompletionTest, WithSyntaxControlledIndentationAKeywordsRowsFollowItsStatement) {
    type("while a\n    if", true);
    control->getAttributes().check(attrViewSmartIndent);
    // Makes the indentation spaces, which the expected text is written with; tabs would fail the
    // comparison.
    control->setKeepTabs(false);
    ASSERT_TRUE(control->InvokeIntelliSense());
    EXPECT_EQ(text(), "while a\n    if \u00ABcondition\u00BB\n        \u00ABthen_branch\u00BB\n    "
                      "end\n");
    // Inserting the template and indenting its rows must undo together, or a half-indented
    // template would remain after one step.
    control->undo();
    EXPECT_EQ(text(), "while a\n    if") << "one undo step";
}

// Uses the control inside a frame, since the fixture's own control has no status line. The facade
// installed by SetUp() serves this control too.
TEST_F(MethodEditCompletionTest, AMethodsHelpGoesToTheStatusLine) {
    CMethodEditCtrlFrame frame(nullptr);
    CMethodEditCtrl* inFrame = frame.editCtrl();
    ASSERT_NE(inFrame, nullptr);
    offer({{5, "insert", "insert(object) : boolean", 1}}, 0);
    inFrame->SetText("a.");
    // type() works on the fixture's control, so the caret is moved by hand here. It must stand
    // behind the dot for the name to be added there.
    inFrame->moveCursor(QTextCursor::End);
    ASSERT_TRUE(inFrame->InvokeIntelliSense());
    EXPECT_EQ(inFrame->toPlainText(), "a.insert(");
    EXPECT_EQ(frame.statusBarText(), "insert(object) : boolean");
}

// This first completion adds "RGBValue(" to the four typed letters and shows the tip. The dialog
// itself belongs to a further completion, made with the caret behind the parenthesis.
TEST_F(MethodEditCompletionTest, TheColourFunctionsTipNamesTheColourDialog) {
    offer({{1, "makeRGBValue", "makeRGBValue(integer, integer, integer) : integer", 3}}, 4);
    type("x := make", true);
    ASSERT_TRUE(control->InvokeIntelliSense());
    EXPECT_EQ(text(), "x := makeRGBValue(");
    ZYQ_ToolTipWnd* tip = ZYQ_ToolTipWnd::current();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->lines().join(u'|'), "Pick a color from the color dialog");
}

// Three different kinds, so that a toolbar button can hide one entry at a time. Two names begin
// with "N", which gives the narrowing tests something to tell apart.
const std::vector<Entry> threeMembers = {
    {3, "Name", "Name : string", -1},
    {4, "NumMU", "NumMU : integer", -1},
    {5, "insert", "insert(object) : boolean", 1},
};

TEST_F(MethodEditCompletionTest, TheListShowsEveryEntryAndTakesTheLineChosen) {
    const struct Case {
        const char* what;
        // Sent one by one to the list box. The last key of each row closes the window; without
        // such a key the completion call would not return.
        std::vector<int> keys;
        QString after;
    } cases[] = {
        {"Enter takes the first line", {Qt::Key_Return}, "a.insert("},
        {"down a line and Enter", {Qt::Key_Down, Qt::Key_Return}, "a.Name"},
        {"Tab takes the line too", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Tab}, "a.NumMU"},
        {"Escape closes without inserting", {Qt::Key_Down, Qt::Key_Escape}, "a."},
        {"typing narrows to the names that go on so",
         {Qt::Key_N, Qt::Key_U, Qt::Key_Return},
         "a.NumMU"},
        {"a character no name goes on with is refused",
         {Qt::Key_N, Qt::Key_X, Qt::Key_Return},
         "a.Name"},
        {"Backspace widens again",
         {Qt::Key_N, Qt::Key_U, Qt::Key_Backspace, Qt::Key_Return},
         "a.Name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        offer(threeMembers, 0);
        type("a.", true);
        QStringList shown;
        // The rows are read before the first key is sent, because typed letters narrow the list.
        EXPECT_TRUE(completeWithList([&](CPathExtensionsDlg& dialog) {
            for (int row = 0; row < dialog.listBox().count(); ++row)
                shown.append(dialog.listBox().item(row)->text());
            for (int key : c.keys)
                QTest::keyClick(&dialog.listBox(), static_cast<Qt::Key>(key));
        }));
        // The expected order is alphabetical with letter case ignored: by character codes "N" (78)
        // would come before "i" (105).
        EXPECT_EQ(shown,
                  (QStringList{"insert(object) : boolean", "Name : string", "NumMU : integer"}));
        EXPECT_EQ(text(), c.after);
        // The editor is locked only while the list is open.
        EXPECT_FALSE(control->attributes().isEnabled(attrLocked));
    }
}

// Entries are hidden by kind while the window is open. The selection has to follow the entry and
// not its row number.
TEST_F(MethodEditCompletionTest, TheToolbarSwitchesKindsOfEntriesAndKeepsTheSelectedOne) {
    offer(threeMembers, 0);
    type("a.", true);
    QStringList shown;
    EXPECT_TRUE(completeWithList([&](CPathExtensionsDlg& dialog) {
        QAction* methods = dialog.filterAction(34443);
        ASSERT_NE(methods, nullptr);
        EXPECT_EQ(methods->toolTip(), "Show methods.");
        EXPECT_TRUE(methods->isChecked());
        // Row 2 is NumMU. Once insert is hidden the same entry is at row 1, so a selection kept by
        // number would point past the end of the list.
        dialog.listBox().setCurrentRow(2);
        methods->trigger();
        for (int row = 0; row < dialog.listBox().count(); ++row)
            shown.append(dialog.listBox().item(row)->text());
        EXPECT_EQ(dialog.listBox().currentItem()->text(), "NumMU : integer");
        // With nothing left to show, nothing is taken.
        dialog.filterAction(34442)->trigger();
        dialog.filterAction(34444)->trigger();
        EXPECT_EQ(dialog.listBox().count(), 0);
        // Enter on an empty list must still close the window, and the completion counts as done
        // although the text stays "a.".
        QTest::keyClick(&dialog.listBox(), Qt::Key_Return);
    }));
    EXPECT_EQ(shown, (QStringList{"Name : string", "NumMU : integer"}));
    EXPECT_EQ(text(), "a.");
}

// One member of each category; each category button alone shows exactly its own members,
// animation going with the user interface.
TEST_F(MethodEditCompletionTest, EachCategoryButtonAloneShowsTheMembersOfItsCategory) {
    // Eight members for seven buttons, as "face" and "anim" share one. The names are unique, so
    // the rows shown tell which categories passed the filter.
    const std::vector<std::pair<const char*, std::uint8_t>> members = {
        {"general", categoryGeneral}, {"face", categoryUserInterface},
        {"anim", categoryAnimation},  {"control", categoryControls},
        {"sim", categorySimulation},  {"stat", categoryStatistics},
        {"energy", categoryEnergy},   {"spatial", category3D},
    };
    facade.offered.start("");
    for (const auto& [name, category] : members)
        facade.offered.add({.kind = 3,
                            .name = name,
                            .displayText = name,
                            .memberCategory = category,
                            .extra = -1});
    facade.offered.finish();
    facade.typedCount = 0;
    type("a.", true);
    struct Case {
        unsigned command;
        QStringList shown;
    };
    const Case cases[] = {
        {34437, {"general"}}, {34438, {"anim", "face"}}, {34439, {"control"}}, {34440, {"sim"}},
        {34435, {"energy"}},  {34433, {"spatial"}},      {34441, {"stat"}},
    };
    EXPECT_TRUE(completeWithList([&](CPathExtensionsDlg& dialog) {
        for (const Case& c : cases) {
            ASSERT_NE(dialog.filterAction(c.command), nullptr) << c.command;
            // trigger() toggles, so a button that is already off must be left alone or it would be
            // switched on.
            if (dialog.filterAction(c.command)->isChecked())
                dialog.filterAction(c.command)->trigger();
        }
        // An empty list proves that each member depends on one of these buttons; one that slipped
        // past them would appear in every later comparison.
        ASSERT_EQ(dialog.listBox().count(), 0);
        for (const Case& c : cases) {
            QAction* button = dialog.filterAction(c.command);
            button->trigger();
            QStringList shown;
            for (int row = 0; row < dialog.listBox().count(); ++row)
                shown.append(dialog.listBox().item(row)->text());
            EXPECT_EQ(shown, c.shown) << c.command;
            // Switched off again so that the next button is tested alone.
            button->trigger();
        }
        QTest::keyClick(&dialog.listBox(), Qt::Key_Escape);
    }));
    EXPECT_EQ(text(), "a.");
}

// The "n" in the text already narrows the list to Name and NumMU, and "u" leaves NumMU. The typed
// letter is kept and "umMU" added, which gives "a.numMU" with a small "n".
TEST_F(MethodEditCompletionTest, TheListNarrowsFromTheNameTypedInTheText) {
    offer(threeMembers, 1);
    type("a.n", true);
    EXPECT_TRUE(completeWithList([](CPathExtensionsDlg& dialog) {
        QTest::keyClick(&dialog.listBox(), Qt::Key_U);
        QTest::keyClick(&dialog.listBox(), Qt::Key_Return);
    }));
    EXPECT_EQ(text(), "a.numMU");
}

TEST_F(MethodEditCompletionTest, TheListIsPaintedAtTheCaret) {
    offer(threeMembers, 0);
    type("x := a.", true);
    control->resize(400, 200);
    control->show();
    // Lets the pending show and layout events run first, so that the caret's screen position is
    // settled when it is measured.
    QApplication::processEvents();
    const QPoint caretOnScreen =
        control->viewport()->mapToGlobal(control->cursorRect().bottomLeft());
    QImage image;
    QPoint listAt;
    EXPECT_TRUE(completeWithList([&](CPathExtensionsDlg& dialog) {
        dialog.listBox().setCurrentRow(1);
        image = dialog.grab().toImage();
        // x is taken from the window and y from the list box, because the list's top, and not the
        // window's, is to meet the caret's foot.
        listAt = QPoint(dialog.pos().x(), dialog.listBox().mapToGlobal(QPoint(0, 0)).y());
        dialog.reject();
    }));
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), CPathExtensionsDlg::smallestWidth);
    // The window one character to the right of the caret, its list's top at the caret's foot.
    EXPECT_EQ(listAt.x(), caretOnScreen.x() + control->fontMetrics().averageCharWidth());
    EXPECT_EQ(listAt.y(), caretOnScreen.y());
    // The picture is written only when the variable is set. The result of saving is not checked,
    // so the test does not depend on the folder.
    if (const char* folder = std::getenv("KORVANT_SCREENSHOT_DIR"))
        image.save(QString::fromUtf8(folder) + "/completion-list.png");
}

// The typed arguments set the dialog's first colour, and the chosen colour replaces them all. The
// function name keeps its letter case, and the result has one closing parenthesis whether or not
// one was there.
TEST_F(MethodEditCompletionTest, TheColourDialogReplacesTheTypedArguments) {
    const struct Case {
        const char* what;
        QString text;
        // 28 in the second row is the place before the closing parenthesis, so that row also shows
        // that the existing one is not doubled.
        int caretAt; // -1: the text's end
        // Missing arguments count as 0 and larger ones keep their low byte: 257 is 256 + 1, so
        // "257, 0" opens the dialog with (1, 0, 0).
        QColor shown;
        bool accept;
        bool done;
        QString after;
    } cases[] = {
        {"three numbers typed", "x := makeRGBValue(12, 200, 7", -1, QColor(12, 200, 7), true, true,
         "x := makeRGBValue(1, 2, 3)"},
        {"with their closing parenthesis", "x := makergbvalue(12, 200, 7)", 28, QColor(12, 200, 7),
         true, true, "x := makergbvalue(1, 2, 3)"},
        {"only the low bytes count", "makeRGBValue(257, 0", -1, QColor(1, 0, 0), true, true,
         "makeRGBValue(1, 2, 3)"},
        {"nothing typed yet", "makeRGBValue(", -1, QColor(0, 0, 0), true, true,
         "makeRGBValue(1, 2, 3)"},
        {"a cancelled dialog inserts nothing", "makeRGBValue(12", -1, QColor(12, 0, 0), false,
         false, "makeRGBValue(12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a list from the core, a text change can only come from the colour dialog.
        facade.offers = false;
        type(c.text, true, c.caretAt);
        QColor shown;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // Read before the new colour is set, while the dialog still shows what was parsed from
            // the text.
            shown = dialog->currentColor();
            dialog->setCurrentColor(QColor(1, 2, 3));
            if (c.accept)
                dialog->accept();
            else
                dialog->reject();
        });
        EXPECT_EQ(control->InvokeIntelliSense(), c.done);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(text(), c.after);
    }
}

// The arguments may stand behind the caret: 16 in the second row is the place just after the
// parenthesis. They are read and replaced from there, and the semicolon stays.
TEST_F(MethodEditCompletionTest, TheMessageBoxDialogReplacesTheTypedArguments) {
    const struct Case {
        const char* what;
        QString text;
        int caretAt;
        QString shownMessage;
        // A missing buttons argument counts as 1 and a missing symbol as 0, as the rows with only
        // a text or nothing show.
        int shownButtons;
        int shownSymbol;
        bool accept;
        QString after;
    } cases[] = {
        {"nothing typed yet", "messageBox(", -1, "", 1, 0, true,
         "messageBox(\"Done \\\"now\\\"\", 3, 2)"},
        {"a text and two numbers", "x := messageBox(\"Hi\", 48, 4);", 16, "Hi", 48, 4, true,
         "x := messageBox(\"Done \\\"now\\\"\", 3, 2);"},
        {"a text up to the semicolon", "messagebox(\"a \\\"b\\\"\");", 11, "a \"b\"", 1, 0, true,
         "messagebox(\"Done \\\"now\\\"\", 3, 2);"},
        {"a cancelled dialog inserts nothing", "messageBox(\"Hi\", 3", 11, "Hi", 3, 0, false,
         "messageBox(\"Hi\", 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        facade.offers = false;
        type(c.text, true, c.caretAt);
        QString message;
        bool buttonsShown = false;
        bool symbolShown = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<CMessageBoxParaDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            message = dialog->messageEdit().text();
            buttonsShown = dialog->buttonsRadio(c.shownButtons)->isChecked();
            symbolShown = dialog->symbolRadio(c.shownSymbol)->isChecked();
            // The quotes in the message make the insertion escape them with backslashes. The third
            // row checks the opposite way, from escaped text to plain quotes in the edit field.
            dialog->messageEdit().setText("Done \"now\"");
            dialog->buttonsRadio(3)->setChecked(true);
            dialog->symbolRadio(2)->setChecked(true);
            if (c.accept)
                dialog->accept();
            else
                dialog->reject();
        });
        // A cancelled dialog was an answer too: nothing to beep about.
        EXPECT_TRUE(control->InvokeIntelliSense());
        EXPECT_EQ(message, c.shownMessage);
        EXPECT_TRUE(buttonsShown);
        EXPECT_TRUE(symbolShown);
        EXPECT_EQ(text(), c.after);
    }
}

// The dialog's parent is the control in normal use and the facade's main window while halted. Both
// states run on the same control, so the parent has to be chosen anew for each completion.
TEST_F(MethodEditCompletionTest, WhileTheDebuggerShowsARunTheColourDialogBelongsToTheMainWindow) {
    for (bool halted : {false, true}) {
        SCOPED_TRACE(halted);
        facade.halted = halted;
        type("makeRGBValue(", true);
        QWidget* parent = nullptr;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            parent = dialog->parentWidget();
            static_cast<QDialog*>(dialog)->reject();
        });
        // A cancelled colour dialog gives false, unlike the message box dialog, where cancelling
        // still gives true.
        EXPECT_FALSE(control->InvokeIntelliSense());
        EXPECT_EQ(parent, halted ? facade.window() : control.get());
    }
}

// The text before the parenthesis ends with the colour function's name but is a longer word, so
// the whole word must be compared. Nothing here would close a dialog; the core's single entry is
// inserted directly.
TEST_F(MethodEditCompletionTest, AnotherFunctionsParenthesisOpensNoColourDialog) {
    offer({{3, "Name", "Name : string", -1}}, 0);
    type("x := mymakeRGBValue(", true);
    EXPECT_TRUE(control->InvokeIntelliSense());
    EXPECT_EQ(text(), "x := mymakeRGBValue(Name");
}

} // namespace
