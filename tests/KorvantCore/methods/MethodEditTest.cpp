// The core's side of a method editor, on a window that records what the editor shows: applying
// a method's text, the status line, breakpoints, encrypted methods and the method's inheritance
// window.
#include "KorvantCore/methods/MethodEdit.h"

#include "KorvantCore/api/FindReplaceValues.h"
#include "KorvantCore/api/MethodEditAttribute.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/MethodEditWindow.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Debugger.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/Opcode.h"
#include "tests/KorvantCore/methods/RecordingEditWindow.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/script/TimedRunFixture.h"
#include "tests/support/RecordingHierarchies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

// Command numbers go to `onCommand`, which returns whether somebody handled them. The tests below
// write further numbers as literals: 34225 opens the origin, 34240 switches "inherit source" and
// 34259 switches the default syntax.
constexpr unsigned applyChanges = 34241;
constexpr unsigned derivedObjects = 34163;

// Holds what a test leaves open. Editors refer to both a method and a window, so the fixture keeps
// the windows itself and remembers the methods whose editors it has to forget.
class MethodEditTest : public TimedRunTest {
protected:
    // The editors go first, while their methods still exist and the windows, being members, have
    // not been destroyed yet. A method may have lost its editor by now or be listed twice, so
    // `forgetEditor` is also called on cores that have none left.
    void TearDown() override {
        for (TestMethod* each : opened)
            each->core().forgetEditor();
        TimedRunTest::TearDown();
    }

    // For methods that live until `TearDown`, which follows the stored pointer. A test that
    // deletes its method calls `onEditorCreate` directly instead and does not register it.
    MethodEdit& open(TestMethod* method, RecordingWindow& window) {
        opened.push_back(method);
        return method->core().onEditorCreate(window);
    }

    // Windows outlive the editors, which the fixture forgets at its end.
    RecordingWindow& newWindow() { return windows.emplace_back(); }

    std::vector<TestMethod*> opened;
    // A list, because tests and editors hold references to earlier windows while `newWindow` adds
    // more; a vector would move its elements when it grows and leave those references dangling.
    std::list<RecordingWindow> windows;
};

TEST_F(MethodEditTest, AnAppliedChangeRunsInTheNextRunAndTheTitleLosesItsMark) {
    TestMethod* endsim = methodInFrame("endsim", "print \"old\"\n");
    RecordingWindow& window = newWindow();
    MethodEdit& editor = open(endsim, window);
    EXPECT_EQ(window.text, "print \"old\"\n");
    EXPECT_TRUE(window.newSyntaxShown);
    EXPECT_EQ(window.shownTitle, ".Model.endsim");
    EXPECT_EQ(MethodEdit::of(endsim->core()), &editor);

    window.type("print \"new\"\n");
    // The mark is checked after an explicit refresh here. After the apply below the title has to
    // lose it without one.
    editor.refreshTitle();
    EXPECT_EQ(window.shownTitle, ".Model.endsim *");
    EXPECT_TRUE(editor.isModified());

    EXPECT_TRUE(editor.onCommand(applyChanges));
    EXPECT_STREQ(endsim->core().source(), "print \"new\"\n");
    EXPECT_EQ(window.shownTitle, ".Model.endsim");
    EXPECT_FALSE(editor.isModified());
    // Without events the run ends at once, with "endsim".
    EXPECT_EQ(runWith(100, {}), Lines{"new @0"});
}

TEST_F(MethodEditTest, ApplyingAnUnchangedTextDoesNotRecompile) {
    TestMethod* m = methodInFrame("m", "print 1\n");
    RecordingWindow& window = newWindow();
    MethodEdit& editor = open(m, window);
    // The address of the code serves as the witness: it stays the same unless the method is
    // compiled again, so no output has to be compared.
    const ByteCode* compiled = m->core().code();
    ASSERT_TRUE(m->core().isCompiled());

    // Sets only the change flag and leaves the text as it was opened, so the apply cannot rely on
    // the flag alone to decide whether to compile.
    window.changed = true;
    editor.onCommand(applyChanges);
    EXPECT_EQ(m->core().code(), compiled) << "a recompile swaps the code with the spare";

    // The counter-check: a text that differs does change the address, which shows that the
    // comparison above can fail.
    window.type("print 2\n");
    editor.onCommand(applyChanges);
    EXPECT_NE(m->core().code(), compiled);
}

TEST_F(MethodEditTest, ATextThatDoesNotCompileShowsTheErrorAndTheRunningMethodGoesOnOnItsOldCode) {
    TestMethod* m = methodInFrame("m", "wait 10\nprint \"old\"\n");
    RecordingWindow& window = newWindow();
    MethodEdit& editor = open(m, window);
    bool applied = false;
    resetAll();
    console.output.clear();
    controller->setEnd(100);
    controller->requestStart(false);
    Interpreter::queueCall(m->core(), m);
    // The callback runs while the simulation is pumped. The first call at time 5 or later applies
    // the broken text, and `applied` keeps later calls from doing it again.
    const Lines lines = pumpAll([&] {
        if (applied || controller->now() < 5)
            return;
        // Set before the command, so the text is applied once however often the callback is
        // called.
        applied = true;
        window.type("print 1 +");
        editor.onCommand(applyChanges);
    });
    // Without this check the test could pass with the text never applied, since the expected
    // output is that of the untouched method.
    ASSERT_TRUE(applied);
    EXPECT_TRUE(m->core().hasSyntaxError());
    // `rfind` with position 0 tests for a prefix; what follows the quote is left open.
    EXPECT_EQ(window.status.rfind("Syntax error near line 1 at '", 0), 0u) << window.status;
    EXPECT_EQ(window.flashed, std::vector<int>{0});
    // The run finishes the code it started with: "old" comes at time 10, after the wait, and
    // nothing of the refused text is printed.
    EXPECT_EQ(lines, Lines{"old @10"});
}

// A text refused without a message of its own (void as an operand) shows a syntax error on its
// first line, not the message of the text applied before it.
TEST_F(MethodEditTest, ATextRefusedWithoutAMessageShowsASyntaxErrorOfItsOwn) {
    TestMethod* m = methodInFrame("m", "print 1\n");
    RecordingWindow& window = newWindow();
    MethodEdit& editor = open(m, window);
    // Puts a message into the status first, so that a stale one would be noticed after the second
    // apply.
    window.type("print 1 +");
    editor.onCommand(applyChanges);
    ASSERT_EQ(window.status.rfind("Syntax error near line 1 at '", 0), 0u) << window.status;

    window.type("print 2\nprint void + 1\n");
    editor.onCommand(applyChanges);
    EXPECT_TRUE(m->core().hasSyntaxError());
    EXPECT_EQ(window.status, "Error in line 1: Syntax error.");
}

TEST_F(MethodEditTest, AClassBreakpointOfAClassMethodStopsEveryMethodInheritingItsSource) {
    TestMethod* base = methodInFrame("base", "print 1\nprint 2\n");
    // `further` derives from `derived`, not from `base`, so the breakpoint has to pass through two
    // levels of inheritance.
    auto* derived = static_cast<Method*>(base->cloneObject(NwObj::modeDerive));
    auto* further = static_cast<Method*>(derived->cloneObject(NwObj::modeDerive));
    RecordingWindow& window = newWindow();
    MethodEdit& editor = open(base, window);

    int line = 1;
    // The second argument chooses the kind: false is a class breakpoint, shown in `classLines`,
    // and true one of this method alone, shown in `instanceLines`.
    ASSERT_TRUE(editor.toggleBreakPoint(line, false));
    EXPECT_EQ(window.classLines, std::vector<int>{1});
    for (Method* inheriting : {derived, further}) {
        MethodCore& core = inheriting->core();
        // Returns the line of the breakpoint found, or -1 when there is none, as checked after the
        // second toggle.
        EXPECT_EQ(core.findBreakpoint(2, false), 2);
        std::int64_t cell = 0;
        // A breakpoint lives in the compiled code as well as in the list of lines: the statement's
        // cell carries a halting opcode in its low byte, which the mask separates from the rest of
        // the cell.
        ASSERT_EQ(core.lineToCell(2, cell), 2);
        EXPECT_EQ(core.code()->cells()[cell] & 0xFF,
                  static_cast<ByteCode::Cell>(Opcode::EndStatementHalt));
    }

    // Toggled again, the breakpoint goes from every one of them.
    ASSERT_TRUE(editor.toggleBreakPoint(line, false));
    EXPECT_TRUE(window.classLines.empty());
    EXPECT_EQ(further->core().findBreakpoint(2, false), -1);
    // The most derived method goes first, so neither is deleted while another still inherits from
    // it.
    delete further;
    delete derived;
}

TEST_F(MethodEditTest, ABreakpointOnACommentLineLandsOnTheStatementBefore) {
    TestMethod* m = methodInFrame("m", "print 1\n-- a note\nprint 2\n");
    RecordingWindow& window = newWindow();
    MethodEdit& editor = open(m, window);
    int line = 1;
    ASSERT_TRUE(editor.toggleBreakPoint(line, true));
    EXPECT_EQ(line, 0);
    EXPECT_EQ(window.instanceLines, std::vector<int>{0});
    EXPECT_EQ(editor.findBreakPoint(1, true), 0);
}

TEST_F(MethodEditTest, AMovedBreakpointLandsOnAStatementOrStaysWhereItWas) {
    // Lines count from 0 in the text built below: comments on 0, 3 and 5, statements on 1, 2 and
    // 4. Breakpoints stand on 1 and 2 before each move. For example, 2 to 5 meets "-- tail" and
    // falls back to "print 3" on 4, while 2 to 0 has no statement to fall back to.
    const struct {
        int from;
        int to;
        bool moved;
        int landed; // where the breakpoint stands afterwards
    } cases[] = {
        {2, 4, true, 4},  // onto a statement
        {2, 5, true, 4},  // onto a comment: the statement before it
        {3, 4, false, 2}, // no breakpoint on the line moved from
        {2, 0, false, 2}, // no statement at or before the target
        {2, 1, false, 2}, // the target holds a breakpoint already
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        // Each case gets a method with a name of its own, so no breakpoint of an earlier case can
        // influence it.
        const std::string name = "m" + std::to_string(index++);
        TestMethod* m =
            methodInFrame(name.c_str(), "-- head\nprint 1\nprint 2\n-- a note\nprint 3\n"
                                        "-- tail\n");
        RecordingWindow& window = newWindow();
        MethodEdit& editor = open(m, window);
        for (int line : {1, 2}) {
            ASSERT_TRUE(editor.toggleBreakPoint(line, true));
        }
        // A copy, because `changeBreakPoint` writes the line it landed on back into its argument.
        // It is compared only after a move that succeeded.
        int to = c.to;
        EXPECT_EQ(editor.changeBreakPoint(c.from, to, true), c.moved);
        if (c.moved) {
            EXPECT_EQ(to, c.landed);
        }
        EXPECT_EQ(m->core().findBreakpoint(c.landed + 1, true), c.landed + 1);
        std::vector<int> shown = window.instanceLines;
        // A moved breakpoint may be shown in another order than it was set, and the order does not
        // matter here.
        std::sort(shown.begin(), shown.end());
        // Exactly two lines: the breakpoint on 1 is never touched, and the other is neither
        // doubled nor left behind at its old place.
        EXPECT_EQ(shown, (std::vector<int>{1, c.landed}));
    }
}

TEST_F(MethodEditTest, OpeningTheOriginFromAnInheritingEditorShowsItInTheSameWindow) {
    TestMethod* base = methodInFrame("base", "print 1\n");
    auto* derived = static_cast<Method*>(base->cloneObject(NwObj::modeDerive));
    RecordingWindow& window = newWindow();
    MethodEdit& editor = derived->core().onEditorCreate(window);
    // The command below hands the editor over to `base`, so `base` is the method whose editor
    // `TearDown` has to forget. `derived` is deleted earlier and is not registered.
    opened.push_back(base);
    ASSERT_TRUE(window.checked.test(attrToolsInherit));

    ASSERT_TRUE(editor.onCommand(34225));
    // The editor object stays the same and changes its core: `base` now finds it, `derived` finds
    // none, and the window is kept instead of released.
    EXPECT_EQ(editor.core(), &base->core());
    EXPECT_EQ(base->core().findEditor(), &editor);
    EXPECT_EQ(derived->core().findEditor(), nullptr);
    EXPECT_EQ(window.shownTitle, base->core().getPathName());
    EXPECT_FALSE(window.released);
    // By now the editor belongs to `base`, so deleting `derived` does not take it along.
    delete derived;
}

TEST_F(MethodEditTest, AnEditorWithItsOwnSourceLeavesTheOriginToAWindowOfItsOwn) {
    TestMethod* base = methodInFrame("base", "print 1\n");
    auto* derived = static_cast<Method*>(base->cloneObject(NwObj::modeDerive));
    RecordingWindow& window = newWindow();
    MethodEdit& editor = derived->core().onEditorCreate(window);
    ASSERT_TRUE(editor.onCommand(34240)); // the inherit box goes off

    // With the switch off the editor shows a text of the method's own, so it stays with `derived`.
    // The command still counts as handled although no editor appears for `base`.
    ASSERT_TRUE(editor.onCommand(34225));
    EXPECT_EQ(editor.core(), &derived->core());
    EXPECT_EQ(derived->core().findEditor(), &editor);
    EXPECT_EQ(base->core().findEditor(), nullptr) << "no window to open it in";
    // `derived` is not in `opened` and is gone before `TearDown`, so its editor is given up here.
    derived->core().forgetEditor();
    delete derived;
}

TEST_F(MethodEditTest, AnEncryptedMethodShowsThatItsSourceIsEncryptedAndNoText) {
    TestMethod* m = methodInFrame("m", "print 1\n");
    ASSERT_TRUE(m->core().encrypt("Kennwort"));
    RecordingWindow& window = newWindow();
    // Text from before the opening, to prove that the editor clears the window and does not merely
    // refrain from filling it.
    window.text = "left over";
    open(m, window);
    EXPECT_EQ(window.message, "Source code is encrypted");
    EXPECT_EQ(window.text, "");
    EXPECT_TRUE(window.isLocked());
    EXPECT_TRUE(window.isEnabled(attrToolsDecrypt));
    EXPECT_FALSE(window.isEnabled(attrToolsEncrypt));

    // Its text cannot be applied over the enciphered one.
    window.type("print 2\n");
    // Hands the command straight to the core instead of going through `onCommand`, so the refusal
    // is shown to hold in the core itself.
    m->core().handleEditorCommand(MethodCore::commandApply, MethodEdit::of(m->core()));
    EXPECT_TRUE(m->core().isEncrypted());
}

TEST_F(MethodEditTest, ApplyingWithTheInheritSwitchOnTakesTheOriginsSourceAgain) {
    TestMethod* base = methodInFrame("base", "print 1\n");
    auto* derived = static_cast<Method*>(base->cloneObject(NwObj::modeDerive));
    // Assigning a source gives the derived method one of its own and ends the inheritance, which
    // the next line confirms.
    derived->core().setSource("print 2\n");
    ASSERT_TRUE(derived->core().ownsSource());
    RecordingWindow& window = newWindow();
    // The derived method goes before the fixture's end, its editor with it.
    MethodEdit& editor = derived->core().onEditorCreate(window);
    EXPECT_TRUE(window.isEnabled(attrToolsInherit)) << "a method with an origin may inherit";
    EXPECT_FALSE(window.isChecked(attrToolsInherit));

    // Changes only the switch in the window. The method keeps its own source until the apply, and
    // that difference alone makes the editor count as modified.
    editor.onCommand(34240); // inherit source
    EXPECT_TRUE(window.isChecked(attrToolsInherit));
    EXPECT_TRUE(editor.isModified()) << "the switch disagrees with the method";
    editor.onCommand(applyChanges);
    EXPECT_FALSE(derived->core().ownsSource());
    // Pointers are compared, not texts: after the apply the derived method shares the source and
    // the compiled code of its origin and holds no copies.
    EXPECT_EQ(derived->core().source(), base->core().source());
    EXPECT_EQ(derived->core().code(), base->core().code());
    EXPECT_EQ(window.text, "print 1\n");
    EXPECT_FALSE(editor.isModified());
    // Deleting a method with an open editor closes that editor and releases its window; the two
    // checks below depend on this.
    delete derived;
    EXPECT_EQ(MethodEdit::openCount(), 0u);
    EXPECT_TRUE(window.released);
}

TEST_F(MethodEditTest, ClosingTheEditorLetsItsWindowGoAndTheCoreForgetsIt) {
    TestMethod* m = methodInFrame("m", "print 1\n");
    RecordingWindow& window = newWindow();
    open(m, window);
    window.type("print 2\n");
    // The argument decides about unapplied changes: true keeps an editor that has some, false
    // closes it and drops them.
    m->core().closeEditor(true);
    EXPECT_NE(m->core().findEditor(), nullptr) << "unapplied changes keep it open";
    m->core().closeEditor(false);
    EXPECT_EQ(m->core().findEditor(), nullptr);
    EXPECT_TRUE(window.released);
    EXPECT_EQ(MethodEdit::openCount(), 0u);
}

TEST_F(MethodEditTest, ACommandTheEditorDoesNotKnowGoesToTheDebugger) {
    TestMethod* m = methodInFrame("m", "print 1\n");
    RecordingWindow& window = newWindow();
    MethodEdit& editor = open(m, window);
    constexpr unsigned ignoreBreakpoints = 3486;
    // A reference to the live switch, which outlasts this test. The old value is put back
    // afterwards so that later tests find it unchanged.
    bool& ignoring = Interpreter::debuggerSwitches().ignoreBreakpoints;
    const bool before = ignoring;
    EXPECT_TRUE(editor.onCommand(ignoreBreakpoints));
    EXPECT_NE(ignoring, before) << "the debugger's switch flipped";
    ignoring = before;
    EXPECT_FALSE(editor.onCommand(1)) << "a number nobody knows";
}

TEST_F(MethodEditTest, TheNameAtTheCaretIsTheObjectThatTheOpenCommandOpens) {
    TestMethod* other = methodInFrame("other", "print 2\n");
    TestMethod* m = methodInFrame("m", "other\nprint 1\n");
    RecordingWindow& window = newWindow();
    MethodEdit& editor = open(m, window);
    // In "other\nprint 1\n" the name covers offsets 0 to 4. Caret 5 stands right behind its last
    // letter and still counts as on the name; caret 8 lies within "print".
    const struct {
        int caret;
        MethodEdit::LookupMode mode;
        NwObj* found;
    } cases[] = {
        {2, MethodEdit::lookupDirect, other},
        {5, MethodEdit::lookupDirect, other},
        // What a name refers to is known only to a running method.
        {2, MethodEdit::lookupIndirect, nullptr},
        // "print" names no object.
        {8, MethodEdit::lookupDirect, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caret);
        window.caret = c.caret;
        EXPECT_EQ(editor.objectUnderCursor(c.mode), c.found);
        // Both flags start at the opposite of the expected result, so a call that leaves them
        // unwritten fails.
        bool enabled = !c.found;
        bool checked = true;
        std::string text;
        const int attribute = c.mode == MethodEdit::lookupDirect
                                  ? attrCtmOpenObjectUnderCursor
                                  : attrCtmOpenObjectUnderCursorIndirect;
        EXPECT_TRUE(editor.updateCommandState(attribute, enabled, checked, text));
        EXPECT_EQ(enabled, c.found != nullptr);
        EXPECT_FALSE(checked);
        EXPECT_EQ(text, c.found ? "Open '" + c.found->getPath().value_or("") + "'" : "");
    }
}

TEST_F(MethodEditTest, DerivedObjectsOpensTheInheritanceWindowOfTheMethod) {
    // Has to exist before the command runs, since it records the inheritance windows that are
    // opened meanwhile.
    RecordingHierarchies hierarchies;
    TestMethod* shown = methodInFrame("shown", "print 1\n");
    RecordingWindow& window = newWindow();
    MethodEdit& editor = open(shown, window);
    EXPECT_TRUE(editor.onCommand(derivedObjects));
    EXPECT_EQ(hierarchies.opened,
              (RecordingHierarchies::Opened{{"shown", HierarchyWindows::derivationTree}}));
}

TEST_F(MethodEditTest, TheIndirectLookUpFollowsTheCellAtTheCaretAsTheMethodWould) {
    TestMethod* other = methodInFrame("other", "print 2\n");
    auto* holder = new TestNode("Cells");
    place(holder, "Cells");
    auto* cells = new Table(nullptr, List::copyMode);
    cells->setOwner(holder);
    // The node takes ownership of the table. `cells` remains a plain pointer for filling it and
    // must not be deleted here.
    holder->setCarrier(std::unique_ptr<TolvaneObject>(cells));
    cells->setDataType(ldtObject);
    TransientObject named;
    named.setObjectPath(other);
    // Makes cell [1,1] refer to `other`. The direct look-up of "Cells" then yields `holder`, the
    // indirect one `other`.
    ASSERT_TRUE(cells->setCell(1, 1, named, false));
    TestMethod* m = methodInFrame("m", "print Cells[1,1]\nprint 1\n");
    // A local of that name hides the object from the line of its declaration on.
    TestMethod* hiding =
        methodInFrame("hiding", "print Cells[1,1]\nvar Cells: integer\nprint Cells[1,1]\n");
    // Each first line has 17 characters with its line break. Caret 8 is inside its "Cells"; 19 is
    // in the "print" of m's second line. In `hiding` the third line begins at 36, so 44 is inside
    // the "Cells" behind the declaration, where the name means the local integer and no object is
    // found.
    const struct {
        TestMethod* method;
        int caret;
        NwObj* direct;
        NwObj* indirect;
    } cases[] = {
        {m, 8, holder, other},
        // On "print": no object either way.
        {m, 19, nullptr, nullptr},
        {hiding, 8, holder, other},
        {hiding, 44, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method->getName()) + " " + std::to_string(c.caret));
        RecordingWindow& window = newWindow();
        MethodEdit& editor = open(c.method, window);
        window.caret = c.caret;
        EXPECT_EQ(editor.objectUnderCursor(MethodEdit::lookupDirect), c.direct);
        EXPECT_EQ(editor.objectUnderCursor(MethodEdit::lookupIndirect), c.indirect);
        bool enabled = false;
        bool checked = false;
        std::string text;
        EXPECT_TRUE(editor.updateCommandState(attrCtmOpenObjectUnderCursorIndirect, enabled,
                                              checked, text));
        EXPECT_EQ(enabled, c.indirect != nullptr);
        EXPECT_EQ(text, c.indirect
                            ? MethodEdit::openObjectMenuText(c.indirect->getPath().value_or(""))
                            : "");
        // Show Object takes what the name refers to before the name itself.
        EXPECT_TRUE(
            editor.updateCommandState(attrCtmShowObjectUnderCursor, enabled, checked, text));
        NwObj* shown = c.indirect ? c.indirect : c.direct;
        EXPECT_EQ(text, shown ? MethodEdit::showObjectMenuText(shown->getPath().value_or("")) : "");
        // The look-up leaves the method without a run.
        EXPECT_EQ(c.method->core().activeCount(), 0);
    }
}

TEST_F(MethodEditTest, ADebuggedMethodsVariablesHoldTheValuesOfItsShownFrame) {
    TestMethod* other = methodInFrame("other", "print 2\n");
    auto* holder = new TestNode("Cells");
    place(holder, "Cells");
    auto* cells = new Table(nullptr, List::copyMode);
    cells->setOwner(holder);
    holder->setCarrier(std::unique_ptr<TolvaneObject>(cells));
    cells->setDataType(ldtObject);
    TransientObject named;
    named.setObjectPath(other);
    ASSERT_TRUE(cells->setCell(1, 1, named, false));
    TestMethod* m = methodInFrame("m", "var i: integer\nprint 1\nprint Cells[1,i]\n");
    RecordingWindow& window = newWindow();
    MethodEdit& editor = open(m, window);
    // The third line begins at offset 23 (15 characters, then 8), so 31 is inside "Cells", whose
    // index depends on the local "i".
    window.caret = 31;
    // Without a run the local has no value to index with.
    EXPECT_EQ(editor.objectUnderCursor(MethodEdit::lookupIndirect), nullptr);

    // A run halted at the third line, where "i" holds 1.
    CallFrame* frame = Interpreter::newCallFrame(m->core(), m, nullptr, {});
    std::int64_t cell = 0;
    ASSERT_EQ(m->core().lineToCell(3, cell), 3);
    frame->setPc(m->core().code()->cells() + cell + 1);
    // Slot 1 holds "i". With the value 1, `Cells[1,i]` becomes cell [1,1], which refers to
    // `other`.
    frame->slot(1)->setInteger(1);
    // The look-up takes the local's value from the frame the debugger shows, so creating the frame
    // is not enough.
    Debugger::showFrame(*frame);
    EXPECT_EQ(editor.objectUnderCursor(MethodEdit::lookupIndirect), other);
    // The debugger lets go of the frame before it is released; the other way round it would still
    // show a released frame.
    Debugger::closeDebugger();
    Interpreter::releaseFrame(frame);
}

TEST_F(MethodEditTest, ShowObjectNamesTheObjectAtTheCaretInItsMenuText) {
    TestMethod* other = methodInFrame("other", "print 2\n");
    TestMethod* m = methodInFrame("m", "other\nprint 1\n");
    RecordingWindow& window = newWindow();
    MethodEdit& editor = open(m, window);
    const struct {
        int caret;
        NwObj* found;
    } cases[] = {{2, other}, {8, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caret);
        window.caret = c.caret;
        bool enabled = !c.found;
        bool checked = true;
        std::string text;
        EXPECT_TRUE(
            editor.updateCommandState(attrCtmShowObjectUnderCursor, enabled, checked, text));
        EXPECT_EQ(enabled, c.found != nullptr);
        EXPECT_FALSE(checked);
        EXPECT_EQ(text, c.found ? "Show '" + c.found->getPath().value_or("") + "'" : "");
    }
    // Forty characters are one too many: the first 4 give way to three dots, leaving 39.
    const std::string path40(40, 'p');
    EXPECT_EQ(MethodEdit::showObjectMenuText(path40), "Show '..." + path40.substr(4) + "'");
}

TEST_F(MethodEditTest, ANameOf126CharactersIsLookedUpAndOneOf127IsNot) {
    const std::string name126(126, 'n');
    const std::string name127(127, 'n');
    TestMethod* shorter = methodInFrame(name126.c_str(), "print 1\n");
    // This method does exist, so the failed look-up of its name comes from the length and not from
    // a missing object.
    methodInFrame(name127.c_str(), "print 2\n");
    TestMethod* m = methodInFrame("m", "print 0\n");
    RecordingWindow& window = newWindow();
    MethodEdit& editor = open(m, window);
    // The names are only typed, never applied; the look-up works on the window's text while the
    // method's source is still "print 0".
    window.type(name126 + "\n" + name127 + "\n");
    window.caret = 3;
    EXPECT_EQ(editor.objectUnderCursor(MethodEdit::lookupDirect), shorter);
    // The first name fills offsets 0 to 125 and its line break 126, so the second begins at 127
    // and caret 130 lies inside it.
    window.caret = static_cast<int>(name126.size() + 4);
    EXPECT_EQ(editor.objectUnderCursor(MethodEdit::lookupDirect), nullptr);
}

TEST_F(MethodEditTest, AnOpenCommandsLongPathShowsItsEnd) {
    const std::string path39 = ".Models.Frame.AVeryLongNameOfAMethod123";
    ASSERT_EQ(path39.size(), 39u);
    EXPECT_EQ(MethodEdit::openObjectMenuText(path39), "Open '" + path39 + "'");
    // One character over the limit: the cut removes ".Mod", and the menu shows "...els.Frame." and
    // the rest, keeping the end that tells methods apart.
    const std::string path40 = path39 + "4";
    EXPECT_EQ(MethodEdit::openObjectMenuText(path40), "Open '..." + path40.substr(4) + "'");
}

TEST_F(MethodEditTest, AReplacementReachesTheOpenEditorUnlessItHoldsChangesTheUserKeeps) {
    TestMethod* shown = methodInFrame("shown", "print 1\n");
    RecordingWindow& window = newWindow();
    open(shown, window);
    FindReplaceValues values;
    values.find = u"1";
    values.replaceBy = u"2";
    bool compileFailed = false;
    // Returns the number of replacements. The editor has no changes of its own here, so it takes
    // over the new text without asking.
    EXPECT_EQ(shown->core().replaceInMethod(values, compileFailed), 1);
    EXPECT_EQ(window.text, "print 2\n");

    // Boxes are off: asked whether to take the method's text, the answer is No.
    window.type("print 3\n");
    // Emptied so that the message looked for below can only come from the second replacement.
    console.output.clear();
    values.find = u"2";
    values.replaceBy = u"4";
    // The replacement works on the method's source, "print 2", not on the typed "print 3". Source
    // and window therefore differ afterwards, and the user's text survives.
    EXPECT_EQ(shown->core().replaceInMethod(values, compileFailed), 1);
    EXPECT_STREQ(shown->core().source(), "print 4\n");
    EXPECT_EQ(window.text, "print 3\n");
    EXPECT_NE(console.output.find("has been modified outside of the editor"), std::string::npos);
}

TEST_F(MethodEditTest, ImportCutAndPasteApplyOnlyToAMethodsOwnShownSource) {
    TestMethod* base = methodInFrame("base", "print 1\n");
    auto* derived = static_cast<Method*>(base->cloneObject(NwObj::modeDerive));
    ASSERT_FALSE(derived->core().ownsSource());
    TestMethod* encrypted = methodInFrame("secret", "print 3\n");
    ASSERT_TRUE(encrypted->core().encrypt("Kennwort"));
    const struct {
        const char* shown;
        MethodCore* core;
        bool applies;
    } cases[] = {
        {"own source", &base->core(), true},
        {"inherited source", &derived->core(), false},
        {"encrypted source", &encrypted->core(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        RecordingWindow& window = newWindow();
        MethodEdit& editor = c.core->onEditorCreate(window);
        // The return value tells who answers: import is settled by the core, while cut and paste
        // return false and are left to the text control. The enabled state is written in both
        // cases.
        const struct {
            int attribute;
            bool answeredByTheCore;
        } attributes[] = {
            {attrFileOpen, true},
            {attrEditCut, false},
            {attrEditPaste, false},
        };
        for (const auto& a : attributes) {
            SCOPED_TRACE(a.attribute);
            bool enabled = !c.applies;
            bool checked = true;
            std::string text;
            EXPECT_EQ(editor.updateCommandState(a.attribute, enabled, checked, text),
                      a.answeredByTheCore);
            EXPECT_EQ(enabled, c.applies);
            EXPECT_EQ(window.isEnabled(a.attribute), c.applies) << "kept for the control";
        }
        // These editors are not registered in `opened`, and `derived` is deleted below, so each
        // case gives up its own.
        c.core->forgetEditor();
    }
    delete derived;
}

TEST_F(MethodEditTest, TheDefaultSyntaxConvertsTheTextOnceUntilAnApplyInTheOldSyntax) {
    TestMethod* m = method(frame, "m");
    // The syntax is set before the source, because the text below is valid only in the old syntax.
    m->core().setOldSyntax(true);
    m->core().setSource("is\ndo\n  print 1;\nend;");
    ASSERT_FALSE(m->core().hasSyntaxError());
    RecordingWindow& window = newWindow();
    MethodEdit& editor = open(m, window);
    ASSERT_FALSE(window.newSyntaxShown) << "a method of the old syntax shows in it";
    ASSERT_FALSE(window.isChecked(attrViewNewSyntax));
    constexpr unsigned defaultSyntax = 34259;

    editor.onCommand(defaultSyntax);
    // The conversion removes the enclosing "is", "do" and "end;" and the semicolon, and keeps the
    // indentation. Only the window changes; the method keeps its text until an apply.
    EXPECT_EQ(window.text, "  print 1");
    EXPECT_TRUE(window.isChecked(attrViewNewSyntax));
    EXPECT_TRUE(editor.isModified());
    // Back and on again: the text is not converted a second time.
    editor.onCommand(defaultSyntax);
    EXPECT_FALSE(window.isChecked(attrViewNewSyntax));
    // Typed with the switch off, in the old syntax again. Switching on must leave it as it is,
    // since this editor has already converted once.
    window.type("is\ndo\n  print 2;\nend;");
    editor.onCommand(defaultSyntax);
    EXPECT_EQ(window.text, "is\ndo\n  print 2;\nend;");

    // Applied in the old syntax without an error, the next switch converts again.
    editor.onCommand(defaultSyntax);
    // This apply succeeds in the old syntax, which allows the next conversion: "print 2" comes out
    // without its frame.
    editor.onCommand(applyChanges);
    ASSERT_FALSE(m->core().hasSyntaxError());
    ASSERT_TRUE(m->core().isOldSyntax());
    editor.onCommand(defaultSyntax);
    EXPECT_EQ(window.text, "  print 2");
    // Applied with the switch on, the method itself changes over to the new syntax along with the
    // converted text.
    editor.onCommand(applyChanges);
    EXPECT_FALSE(m->core().isOldSyntax());
    EXPECT_STREQ(m->core().source(), "  print 2");
}

} // namespace
