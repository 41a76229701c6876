// A user-defined dialog in a model: its settings, the items the method language makes and
// reads, their order and addresses, the keyword text, a derived dialog, and the window and its
// callbacks through a recording view.
#include "KorvantCore/userdialogs/NwDialog.h"

#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/registry/SpelledName.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/userdialogs/DialogItem.h"
#include "KorvantCore/userdialogs/DialogItemRecord.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/userdialogs/RecordingDialogView.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Each test works on a dialog Dlg that SetUp adds to a fresh model, and drives it mostly by text:
// run() sends method-language statements to it and returns the printed lines, with a failing
// statement showing up as a line that starts "error: ". The method Cb prints the argument it is
// called with, so the callbacks the dialog queues can be read back, in order, from
// runQueuedCalls(). The recording windows stand in for the screen: a test changes a control there
// and then calls action() to tell the dialog, as the change alone notifies nobody.
class NwDialogTest : public ModelTest {
protected:
    void SetUp() override {
        // The base fixture goes first because add and run below work on the model it sets up.
        ModelTest::SetUp();
        dialog = add<NwDialog>("Dlg");
        add<Method>("Cb")->core().setSource("param a: string\nprint a");
        // An empty result means the assignment raised no error, since an error would come back as
        // a line.
        ASSERT_EQ(run(".callbackMethod := \"Cb\""), Lines{});
    }
    void TearDown() override {
        // This flag is static, so a test that switches it off would change how errors arrive in
        // the tests after it. It is set back before the base fixture is torn down.
        NwDialog::openDebuggerOnError = true;
        ModelTest::TearDown();
    }
    // The statements run on the dialog: ".x" stands for ".Model.Dlg.x".
    Lines run(const std::string& text) {
        std::string program;
        // A dot is expanded at the start of the text or after a space, a newline or an opening
        // bracket. So "print .open" becomes "print .Model.Dlg.open", while "l.append" and the
        // address "T.P" keep their dots. The rule knows nothing of string literals: a dot after a
        // space inside quotes would be expanded too. Testing at == 0 first keeps text[at - 1] from
        // reading before the start.
        for (std::size_t at = 0; at < text.size(); ++at)
            program += text[at] == '.' && (at == 0 || text[at - 1] == ' ' || text[at - 1] == '\n' ||
                                           text[at - 1] == '(')
                           ? std::string(".Model.Dlg.")
                           : std::string(1, text[at]);
        return runText(program);
    }
    // Names the items of this one level only; children of group boxes, tab pages and menus are not
    // visited.
    std::vector<std::string> itemNames(const DialogItem::Children& list) {
        std::vector<std::string> names;
        for (const auto& item : list)
            names.push_back(item->name());
        return names;
    }
    // Needs an open window, as windows.last is null once the dialog has closed.
    std::uint16_t idOf(const std::string& name) { return windows.last->idOf(name); }
    // The statements that make the local list l of the texts.
    static std::string listOf(const std::vector<std::string>& texts) {
        // The code ends in a newline, so callers can append their next statement directly. Texts
        // go between quotes unescaped, so they must not hold a quote themselves. The list is
        // declared here under the fixed name l, which is why callers pass l to setList.
        std::string code = "var l: list[string]\nl.create\n";
        for (const std::string& text : texts)
            code += "l.append(\"" + text + "\")\n";
        return code;
    }

    // Points into the current model. After reload() the tests fetch the dialog again by name with
    // frame->findChild, because the objects have been read anew.
    NwDialog* dialog = nullptr;
    // Keeps the latest window in last, which the tests see as null after a close.
    RecordingDialogWindows windows;
};

TEST_F(NwDialogTest, ADialogMadeFromNothingOwnsEverySetting) {
    // Comparing with the whole mask demands that all of its bits are set; a plain non-zero test
    // would pass with a single one.
    EXPECT_EQ(dialog->flags() & NwDialog::ownAll, NwDialog::ownAll);
    EXPECT_EQ(run("print .ShowStandardButtons\nprint .Locked\nprint .OpenModal\n"
                  "print .DialogX\nprint .DialogY"),
              (Lines{"true", "false", "false", "-1", "-1"}));
    // The position is held to the top of the signed 16-bit range, so 40000 is stored as 32767
    // instead of wrapping to a negative number.
    EXPECT_EQ(run(".DialogX := 40000\nprint .DialogX"), Lines{"32767"});
}

// Covers one item of five types in a single program. A call that the type does not offer ends in
// an error line, so that call stands last.
TEST_F(NwDialogTest, EachTypeAnswersTheValueMembersItOffers) {
    ASSERT_EQ(run("print .createEditTextBox(\"E\", 1, 1, 10)\n"
                  "print .createCheckBox(\"C\", 1, 2)\nprint .createRadioButton(\"R\", 1, 3)\n"
                  "print .createDropDownListBox(\"L\", 1, 4, 10)\n"
                  "print .createStaticTextBox(\"S\", 1, 5)"),
              (Lines{"true", "true", "true", "true", "true"}));
    // The list has three entries, counted from 1. Index 2 gives "b"; index 5 is past the end, yet
    // it is accepted and selects entry 1; index 0 is refused with false. A check box answers
    // "false" in lower case, a radio button "False" with a capital.
    const Lines lines =
        run(listOf({"a", "b", "c"}) +
            "print .setList(\"L\", l)\nprint .setIndex(\"L\", 2)\nprint .getValue(\"L\")\n"
            "print .setIndex(\"L\", 5)\nprint .getIndex(\"L\")\nprint .setIndex(\"L\", 0)\n"
            "print .getValue(\"C\")\nprint .getValue(\"R\")\n"
            ".setCaption(\"E\", \"typed\")\nprint .getValue(\"E\")\n"
            "print .setCaption(\"L\", \"x\")");
    // Nine printed values and the error line make ten. The check must stop the test here, because
    // the range below reads nine elements from the start.
    ASSERT_GE(lines.size(), 10u) << lines.back();
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 9),
              (Lines{"true", "true", "b", "true", "1", "false", "false", "False", "typed"}));
    EXPECT_EQ(lines.back(), "error: Cannot use the method 'setCaption' for dialog components of "
                            "type 'Drop-Down List'.");
}

TEST_F(NwDialogTest, ItemsStandByRowThenColumnAndAreFoundByTheirAddresses) {
    // The numbers after a name are column, then row. Top at row 0 comes first, Left and Right
    // share row 2 and are ordered by columns 1 and 5, and T at row 4 is last. E has row 1 but
    // belongs to the page P, so it takes no place in the top-level order.
    ASSERT_EQ(run("print .createStaticTextBox(\"Right\", 5, 2)\n"
                  "print .createStaticTextBox(\"Left\", 1, 2)\n"
                  "print .createStaticTextBox(\"Top\", 9, 0)\n"
                  "print .createTabControl(\"T\", 1, 4, 30, 8)\n"
                  "print .createTabPage(\"P\", \"T\")\n"
                  "print .createEditTextBox(\"E\", 1, 1, 10, \"T.P\")"),
              Lines(6, "true"));
    EXPECT_EQ(itemNames(dialog->items()), (std::vector<std::string>{"Top", "Left", "Right", "T"}));
    DialogItem* edit = dialog->findByPath("T.P.E");
    ASSERT_NE(edit, nullptr);
    // findByPath is given the full path from the top, while findByAddress also accepts a shorter
    // tail of it, down to the bare name.
    for (const char* address : {"T.P.E", "P.E", "E"})
        EXPECT_EQ(dialog->findByAddress(address), edit) << address;
    EXPECT_EQ(run("print .getValue(\"Nothing\")").back(),
              "error: Unknown dialog element 'Nothing' in object '.Model.Dlg'.");
}

// Two kinds of refusal are kept apart: a bad name raises an error, while a parent of the wrong
// type only makes the call return false. The name "g" collides with "G", so names are compared
// without regard to case.
TEST_F(NwDialogTest, CreationMembersRefuseBadNamesAndParents) {
    EXPECT_EQ(run("print .createButton(\"a.b\", 1, 1, 5)").back().substr(0, 7), "error: ");
    ASSERT_EQ(run("print .createGroupBox(\"G\", 1, 1, 10, 4)"), Lines{"true"});
    EXPECT_EQ(run("print .createTabPage(\"P\", \"G\")"), Lines{"false"});
    EXPECT_EQ(run("print .createGroupBox(\"g\", 1, 1, 10, 4)").back().substr(0, 7), "error: ");
    EXPECT_EQ(run("var t: table\nprint .setList(\"G\", t)").back().substr(0, 7), "error: ");
}

TEST_F(NwDialogTest, AFailingItemMemberWritesAConsoleLineWhenTheDebuggerIsOff) {
    // With the flag off the message comes without the "error: " prefix and the program goes on:
    // the failed call yields VOID, which is then printed.
    EXPECT_EQ(run(".OpenDebuggerOnError := false\nprint .getValue(\"Nothing\")"),
              (Lines{"Unknown dialog element 'Nothing' in object '.Model.Dlg'.", "VOID"}));
}

TEST_F(NwDialogTest, TheKeywordTextKeepsSettingsAndItems) {
    // Only the five create calls are printed, hence five lines; the setters run as plain
    // statements and add none.
    ASSERT_EQ(run(".ArgumentForOpen := \"Open\"\n.Locked := true\n.DialogX := 40\n"
                  "print .createEditTextBox(\"E\", 1, 1, 10)\n.setCaption(\"E\", \"hello\")\n"
                  ".setEditType(\"E\", 5)\n.setPasswordMasking(\"E\", true)\n"
                  "print .createRadioButton(\"R\", 1, 2)\n.setGroupID(\"R\", 3)\n"
                  "print .createTabControl(\"T\", 1, 4, 30, 8)\n"
                  "print .createTabPage(\"P\", \"T\")\n"
                  "print .createCheckBox(\"C\", 1, 1, \"T.P\")\n.setCheckBox(\"C\", true)\n"
                  ".setSensitive(\"C\", false)"),
              Lines(5, "true"));
    // The written text is kept for the comparison at the end, and everything checked in between
    // comes from the dialog that was read back.
    const std::string first = reload();
    EXPECT_NE(first.find("NwEnhancedDialog {"), std::string::npos) << first;
    dialog = static_cast<NwDialog*>(frame->findChild("Dlg"));
    ASSERT_NE(dialog, nullptr) << first;
    EXPECT_EQ(run("print .ArgumentForOpen\nprint .Locked\nprint .DialogX\n"
                  "print .getValue(\"E\")\nprint .getEditType(\"E\")\n"
                  "print .getPasswordMasking(\"E\")\nprint .getValue(\"C\")"),
              (Lines{"Open", "true", "40", "hello", "5", "true", "true"}));
    DialogItem* check = dialog->findByPath("T.P.C");
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->sensitive());
    // Writing what was read must give the same text again, so a setting lost, added or reordered
    // on the way through the reader would show here.
    EXPECT_EQ(reload(), first);
}

TEST_F(NwDialogTest, ADerivedDialogSavesOnlyItsLinksAndFollowsItsClass) {
    ASSERT_EQ(run("print .createEditTextBox(\"E\", 1, 1, 10)\n"
                  "print .createButton(\"B\", 1, 2, 8)\n.setCallbackArgument(\"B\", \"Go\")"),
              Lines(2, "true"));
    // The derived dialog gets its own items, each linked to its counterpart in the class through
    // origin(), and starts out owning none of the settings.
    auto* derived = static_cast<NwDialog*>(dialog->cloneObject(NwObj::modeDerive));
    place(derived, "D");
    EXPECT_EQ(derived->flags() & NwDialog::ownAll, 0u);
    ASSERT_EQ(itemNames(derived->items()), (std::vector<std::string>{"E", "B"}));
    // Compares pointers: the origin must be the very item of the class dialog, not one that merely
    // looks the same.
    EXPECT_EQ(derived->items()[1]->origin(), dialog->items()[1].get());
    const std::string first = reload();
    // Both dialogs are written with the same keyword, so the search runs backwards from the name D
    // to reach the start of that dialog's own block.
    const std::size_t start = first.rfind("NwEnhancedDialog", first.find("Name \"D\""));
    ASSERT_NE(start, std::string::npos) << first;
    const std::string block = first.substr(start, first.find("\n}\n}\n}", start) - start);
    // The leading newline ties the match to the start of a line. An item that follows its class
    // writes its link, org, but neither its name nor its column, as those come from the class
    // item.
    EXPECT_EQ(block.find("\nident "), std::string::npos) << block;
    EXPECT_EQ(block.find("\nx "), std::string::npos) << block;
    EXPECT_NE(block.find("\norg "), std::string::npos) << block;
    derived = static_cast<NwDialog*>(frame->findChild("D"));
    ASSERT_NE(derived, nullptr);
    ASSERT_EQ(itemNames(derived->items()), (std::vector<std::string>{"E", "B"}));
    // The argument was set on the class item only, so after reading it can reach the derived item
    // just through the restored link.
    EXPECT_EQ(derived->items()[1]->argument(), "Go");
    EXPECT_NE(derived->items()[1]->origin(), nullptr);
    EXPECT_EQ(derived->flags() & NwDialog::ownAll, 0u);
    EXPECT_EQ(reload(), first);
    // A new item of the class reaches the derived dialog.
    dialog = static_cast<NwDialog*>(frame->findChild("Dlg"));
    // Row 0 puts C ahead of E in row 1 and B in row 2, so the derived dialog must take the new
    // item and also keep the row order.
    ASSERT_EQ(run("print .createCheckBox(\"C\", 1, 0)"), Lines{"true"});
    derived = static_cast<NwDialog*>(frame->findChild("D"));
    EXPECT_EQ(itemNames(derived->items()), (std::vector<std::string>{"C", "E", "B"}));
}

TEST_F(NwDialogTest, AListCaptionOfAnOldFileTakesTheNewSeparator) {
    ASSERT_EQ(run("print .createListBox(\"L\", 1, 1, 10, 4)\n" + listOf({"one", "two"}) +
                  ".setList(\"L\", l)"),
              Lines{"true"});
    // The function edits the saved text before it is read again. The lower header version makes
    // the reader treat the text as an older file.
    reload([](std::string& text) {
        KeywordTextFile::setHeaderVersion(text, "14.0.990");
        // The current form ends each entry with byte 0x0b and encloses the caption in bytes 0x93
        // and 0x94. It is swapped for plain quotes with 0xf7 after each entry, and reading must
        // turn each 0xf7 back into 0x0b.
        const std::string wide = "\x93one\x0btwo\x0b\x94";
        const std::size_t at = text.find(wide);
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, wide.size(), "\"one\xf7two\xf7\"");
    });
    dialog = static_cast<NwDialog*>(frame->findChild("Dlg"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->items().size(), 1u);
    EXPECT_EQ(dialog->items()[0]->caption(), u"one\x0btwo\x0b");
}

TEST_F(NwDialogTest, OpeningUsingAndClosingCallBackInOrder) {
    // The three lines come from the two create calls and from open.
    ASSERT_EQ(
        run(".ArgumentForOpen := \"Open\"\n.ArgumentForApply := \"Apply\"\n"
            ".ArgumentForClose := \"Close\"\n"
            "print .createEditTextBox(\"E\", 1, 1, 10)\n.setCallbackArgument(\"E\", \"Typed\")\n"
            "print .createButton(\"B\", 1, 2, 8)\n.setCallbackArgument(\"B\", \"Go\")\n"
            "print .open"),
        (Lines{"true", "true", "true"}));
    ASSERT_NE(windows.last, nullptr);
    // Callbacks are queued, not run on the spot, so nothing is printed until the queue is emptied
    // here.
    EXPECT_EQ(runQueuedCalls(), Lines{"Open@0"});
    // Leaving the box unchanged sends nothing; a changed text its argument.
    dialog->action("usr_input", idOf("E"));
    EXPECT_EQ(runQueuedCalls(), Lines{});
    // Changes only the recorded control. The dialog learns of it through the usr_input action
    // below, where it compares the text with the value it holds.
    windows.last->setText(idOf("E"), u"new text");
    dialog->action("usr_input", idOf("E"));
    dialog->action("usr_action", idOf("B"));
    EXPECT_EQ(runQueuedCalls(), (Lines{"Typed@0", "Go@0"}));
    // OK closes the window and queues the close argument before the apply argument. The typed text
    // has then been taken into the dialog and can be read without a window.
    dialog->action("usr_ok");
    EXPECT_EQ(windows.last, nullptr);
    EXPECT_EQ(runQueuedCalls(), (Lines{"Close@0", "Apply@0"}));
    EXPECT_EQ(run("print .getValue(\"E\")"), Lines{"new text"});
    // The window opens again with the value the dialog applied.
    ASSERT_EQ(run("print .open"), Lines{"true"});
    EXPECT_EQ(windows.last->text(idOf("E")), u"new text");
    // Cancel queues the close argument but no apply argument.
    dialog->action("usr_cancel");
    EXPECT_EQ(runQueuedCalls(), (Lines{"Open@0", "Close@0"}));
}

TEST_F(NwDialogTest, CloseWithOkQueuesTheCloseAndTheApplyArgument) {
    // Opening and closing happen within one program, so all three calls are still waiting when it
    // ends. They must come out in the order they were queued, with Close ahead of Apply as for the
    // OK button.
    ASSERT_EQ(run(".ArgumentForOpen := \"Open\"\n.ArgumentForApply := \"Apply\"\n"
                  ".ArgumentForClose := \"Close\"\n.open\n.close(true)"),
              Lines{});
    EXPECT_EQ(windows.last, nullptr);
    EXPECT_EQ(runQueuedCalls(), (Lines{"Open@0", "Close@0", "Apply@0"}));
}

TEST_F(NwDialogTest, ACallbackWithoutParametersIsCalledWithoutTheArgument) {
    // Plain declares no parameter. The dialog must notice this and leave the argument out, so that
    // the call still runs.
    add<Method>("Plain")->core().setSource("print \"plain\"");
    ASSERT_EQ(run(".callbackMethod := \"Plain\"\n.ArgumentForOpen := \"Open\"\n.open"), Lines{});
    EXPECT_EQ(runQueuedCalls(), Lines{"plain@0"});
}

TEST_F(NwDialogTest, ARadioGroupShowsItsFirstButtonCheckedAndKeepsOneChecked) {
    // A and B share the top level and form one group; C is alone in the group box G and forms
    // another. Each group therefore opens with its own first button checked.
    ASSERT_EQ(run("print .createRadioButton(\"A\", 1, 1)\nprint .createRadioButton(\"B\", 1, 2)\n"
                  "print .createGroupBox(\"G\", 1, 4, 20, 4)\n"
                  "print .createRadioButton(\"C\", 1, 1, \"G\")\n.open"),
              Lines(4, "true"));
    EXPECT_TRUE(windows.last->checked(idOf("A")));
    EXPECT_FALSE(windows.last->checked(idOf("B")));
    EXPECT_TRUE(windows.last->checked(idOf("C")));
    // Checking B clears A in the same group and leaves C alone, as C belongs to G.
    EXPECT_EQ(run("print .setCheckBox(\"B\", true)\nprint .getValue(\"A\")\n"
                  "print .getValue(\"B\")\nprint .getValue(\"C\")"),
              (Lines{"true", "False", "True", "True"}));
}

TEST_F(NwDialogTest, ACentredDialogKeepsItsPlaceAndAnEmptyOneHasTheLeastSize) {
    // An empty dialog still gets a window of at least 270 by 70. With the default position of -1
    // the dialog is centred.
    ASSERT_EQ(run("print .open"), Lines{"true"});
    const UserDialogView::Rect window = windows.last->window;
    EXPECT_GE(window.right - window.left, 270);
    EXPECT_GE(window.bottom - window.top, 70);
    // The window is moved in the recorder and the dialog is asked to look. A centred dialog must
    // not take over the new place, or it would no longer open centred.
    windows.last->window = {10, 20, 300, 100};
    dialog->action("get_dialog_window");
    EXPECT_EQ(run("print .DialogX\nprint .DialogY"), (Lines{"-1", "-1"}));
    // With a position of its own the dialog does follow the window: once it stands at 30, 40 the
    // settings change from 5, 6 to those values.
    ASSERT_EQ(run(".close(false)\n.DialogX := 5\n.DialogY := 6\nprint .open"), Lines{"true"});
    dialog->action("get_dialog_window");
    windows.last->window = {30, 40, 300, 100};
    dialog->action("get_dialog_window");
    EXPECT_EQ(run("print .DialogX\nprint .DialogY"), (Lines{"30", "40"}));
}

TEST_F(NwDialogTest, ALockedDialogOpensItsWindowWhenTheObjectOpens) {
    ASSERT_EQ(run(".Locked := true"), Lines{});
    // Calls the object's own open() from C++, not the .open member of the method language that the
    // other tests use.
    EXPECT_TRUE(dialog->open());
    EXPECT_NE(windows.last, nullptr);
}

TEST_F(NwDialogTest, ATabControlShowsOnlyTheItemsOfItsShownPage) {
    // Setting a list on the tab control makes one page per entry, which is why T.One and T.Three
    // can be named as parents right afterwards.
    ASSERT_EQ(run("print .createTabControl(\"T\", 1, 1, 30, 8)\n" +
                  listOf({"One", "Two", "Three"}) +
                  "print .setList(\"T\", l)\n"
                  "print .createEditTextBox(\"E1\", 1, 1, 10, \"T.One\")\n"
                  "print .createEditTextBox(\"E3\", 1, 1, 10, \"T.Three\")\n.open"),
              Lines(4, "true"));
    EXPECT_TRUE(windows.last->controls[idOf("E1")].shown);
    EXPECT_FALSE(windows.last->controls[idOf("E3")].shown);
    // The window counts pages from 0 and the method language from 1: selection 2 is the page
    // Three, and getIndex answers 3 after the close. The recorder does not switch pages itself;
    // the action makes the dialog show and hide the items.
    windows.last->setSelection(idOf("T"), 2);
    dialog->action("usr_new_tab_page", idOf("T"));
    EXPECT_FALSE(windows.last->controls[idOf("E1")].shown);
    EXPECT_TRUE(windows.last->controls[idOf("E3")].shown);
    ASSERT_EQ(run(".close(true)\nprint .getIndex(\"T\")\nprint .getValue(\"T\")"),
              (Lines{"3", "Three"}));
}

} // namespace

namespace {

TEST_F(NwDialogTest, TheWindowsPlaceGoesIntoFourVariablesAndMinusOneWhileClosed) {
    const std::string ask = "var x, y, w, h: integer\n.getUserDialogXYWH(x, y, w, h)\n"
                            "print x\nprint y\nprint w\nprint h";
    // No window is open yet, so all four variables receive -1.
    EXPECT_EQ(run(ask), (Lines{"-1", "-1", "-1", "-1"}));
    ASSERT_EQ(run(".ArgumentForOpen := \"Open\"\n.DialogX := 5\n.DialogY := 6\n.open"), Lines{});
    const Lines open = run(ask);
    ASSERT_EQ(open.size(), 4u);
    EXPECT_EQ(Lines(open.begin(), open.begin() + 2), (Lines{"5", "6"}));
    // The size depends on the layout, so only the least width and height are checked, while the
    // position must match the settings exactly.
    EXPECT_GE(std::stoi(open[2]), 270);
    EXPECT_GE(std::stoi(open[3]), 70);
    // The member writes its results into its arguments, so plain numbers are refused.
    EXPECT_EQ(run(".getUserDialogXYWH(1, 2, 3, 4)").back().substr(0, 7), "error: ");
}

TEST_F(NwDialogTest, AModalDialogOpensAModalWindow) {
    ASSERT_EQ(run(".ArgumentForOpen := \"Open\"\n.open"), Lines{});
    EXPECT_FALSE(windows.last->modal);
    // The setting is changed between two openings, and the second window must be modal.
    ASSERT_EQ(run(".close(false)\n.OpenModal := true\n.open"), Lines{});
    EXPECT_TRUE(windows.last->modal);
}

} // namespace

namespace {

TEST_F(NwDialogTest, SetTabMovesAnItemOntoAPageAndBack) {
    // E starts at the top level and is then moved to the second page. The last line shows that the
    // move also brings that page to the front: getIndex gives 2.
    ASSERT_EQ(run("print .createTabControl(\"T\", 1, 1, 30, 8)\n" + listOf({"P1", "P2"}) +
                  "print .setList(\"T\", l)\nprint .createEditTextBox(\"E\", 1, 12, 10)\n"
                  "print .createGroupBox(\"G\", 1, 14, 20, 4)\n"
                  "print .createCheckBox(\"C\", 1, 1, \"G\")\n.setTab(\"E\", \"T.P2\")\n"
                  "print .getIndex(\"T\")"),
              (Lines{"true", "true", "true", "true", "true", "2"}));
    EXPECT_NE(dialog->findByPath("T.P2.E"), nullptr);
    EXPECT_EQ(run(".setTab(\"E\", \"T.None\")").back(),
              "error: Unknown tab 'T.None' in object '.Model.Dlg'.");
    // C sits inside the group box G, so it cannot be moved alone; it goes where G goes. An item
    // directly on a page, such as E, can still be taken off it, as the next step does.
    EXPECT_EQ(run(".setTab(\"C\", \"T.P1\")").back(),
              "error: Action not allowed for members. Use the parent dialog item.");
    ASSERT_EQ(run(".setTab(\"E\", \"\")"), Lines{});
    EXPECT_NE(dialog->findByPath("E"), nullptr);
    EXPECT_EQ(dialog->findByPath("T.P2.E"), nullptr);
}

} // namespace

namespace {

// The table is indexed by column, then row. G fills row 1, its child C row 2 and L row 3, so a
// child follows its parent before the next top-level item. Column 1 holds the full path, "G.C" for
// the child, column 3 the type, column 4 the entries of a list, each ended by a semicolon, and
// column 5 the callback argument.
TEST_F(NwDialogTest, TheItemsListHasOneRowPerItemDepthFirst) {
    EXPECT_EQ(
        run("print .createGroupBox(\"G\", 1, 1, 20, 4)\n"
            "print .createCheckBox(\"C\", 1, 1, \"G\")\n.setCallbackArgument(\"C\", \"Hit\")\n"
            "print .createListBox(\"L\", 1, 8, 10, 3)\n" +
            listOf({"a", "b"}) +
            ".setList(\"L\", l)\nvar t: table\n.getItemsList(t)\n"
            "print t[1, 1], \"|\", t[2, 1], \"|\", t[3, 1]\n"
            "print t[1, 2], \"|\", t[3, 2], \"|\", t[5, 2]\n"
            "print t[1, 3], \"|\", t[4, 3]"),
        (Lines{"true", "true", "true", "G|G|Group Box", "G.C|Check Box|Hit", "L|a;b;"}));
}

} // namespace

namespace {

TEST_F(NwDialogTest, AnItemOfAnUnknownTypeIsLeftOutWhenRead) {
    ASSERT_EQ(run("print .createListBox(\"L\", 1, 1, 10, 4)\nprint .createButton(\"B\", 1, 6, 8)"),
              Lines(2, "true"));
    reload([](std::string& text) {
        // The first match is changed, and it belongs to L, whose row 1 puts it ahead of B in the
        // text. The reader must skip that item and still read the one after it.
        const std::size_t at = text.find("\ntype 7");
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, 7, "\ntype 14");
    });
    dialog = static_cast<NwDialog*>(frame->findChild("Dlg"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(itemNames(dialog->items()), std::vector<std::string>{"B"});
}

} // namespace

namespace {

TEST_F(NwDialogTest, AClassItemDroppedWhenReadTakesTheDerivedItemsWithIt) {
    ASSERT_EQ(run("print .createEditTextBox(\"E\", 1, 1, 10)\nprint .createButton(\"B\", 1, 2, 8)"),
              Lines(2, "true"));
    place(static_cast<NwDialog*>(dialog->cloneObject(NwObj::modeDerive)), "D");
    reload([](std::string& text) {
        // Only the class dialog writes ident lines, since derived items leave theirs out, so the
        // match is the class's B. Without a name that item is dropped, and the derived item linked
        // to it has to go as well instead of keeping a link to nothing.
        const std::size_t at = text.find("ident \"B\"");
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, 9, "ident \"\"");
    });
    dialog = static_cast<NwDialog*>(frame->findChild("Dlg"));
    auto* derived = static_cast<NwDialog*>(frame->findChild("D"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(itemNames(dialog->items()), std::vector<std::string>{"E"});
    EXPECT_EQ(itemNames(derived->items()), std::vector<std::string>{"E"});
    EXPECT_EQ(derived->items()[0]->origin(), dialog->items()[0].get());
}

TEST_F(NwDialogTest, ADerivedItemTakesNoOriginOutsideItsClassDialog) {
    auto* other = add<NwDialog>("Other");
    ASSERT_EQ(run("print .createButton(\"B\", 1, 2, 8)"), Lines{"true"});
    ASSERT_EQ(runText("print .Model.Other.createButton(\"X\", 1, 1, 8)\n"), Lines{"true"});
    place(static_cast<NwDialog*>(dialog->cloneObject(NwObj::modeDerive)), "D");
    reload([](std::string& text) {
        // Finds the number an item was saved under: from its ident line it goes back to the
        // nearest "ptr " and takes the rest of that line, so "ptr 12" gives "12".
        auto numberBefore = [&](const std::string& ident) {
            const std::size_t at = text.rfind("ptr ", text.find(ident));
            return text.substr(at + 4, text.find('\n', at) - at - 4);
        };
        const std::string classItem = numberBefore("ident \"B\"");
        const std::string stranger = numberBefore("ident \"X\"");
        // The search starts at the name D, so that it meets the link in the derived dialog. That
        // link is then pointed at X, an item of a dialog that D does not derive from.
        const std::size_t org = text.find("org " + classItem, text.find("Name \"D\""));
        ASSERT_NE(org, std::string::npos) << text;
        text.replace(org + 4, classItem.size(), stranger);
    });
    other = static_cast<NwDialog*>(frame->findChild("Other"));
    auto* derived = static_cast<NwDialog*>(frame->findChild("D"));
    ASSERT_NE(other, nullptr);
    ASSERT_NE(derived, nullptr);
    ASSERT_EQ(other->items().size(), 1u);
    // Passes whether the reader drops the item or keeps it without this origin; what matters is
    // that no item of D is linked to X.
    for (const auto& item : derived->items())
        EXPECT_NE(item->origin(), other->items()[0].get()) << item->name();
}

TEST_F(NwDialogTest, DerivedItemsFollowANewClassAndOutliveTheOldOne) {
    ASSERT_EQ(run("print .createEditTextBox(\"E\", 1, 1, 10)\nprint .createButton(\"B\", 1, 2, 8)"),
              Lines(2, "true"));
    auto* derived = static_cast<NwDialog*>(dialog->cloneObject(NwObj::modeDerive));
    place(derived, "D");
    auto* other = add<NwDialog>("Other");
    // Has the name of the class item E but column 4 instead of 1, so the column shows which of the
    // two classes the derived item follows.
    DialogItemRecord edit;
    edit.type = DialogItem::typeEdit;
    edit.name = "E";
    edit.x = 4;
    ASSERT_NE(other->createItem(edit), nullptr);
    // The derived dialog is handed over before its old class is destroyed. Items find their new
    // origin by name: E now follows the item of Other and takes column 4, while B has no
    // counterpart and stays without an origin.
    other->takeDerivativesFrom(*dialog);
    dialog->destroyNow();
    // The object is gone, so the fixture's pointer is cleared.
    dialog = nullptr;
    ASSERT_EQ(itemNames(derived->items()), (std::vector<std::string>{"E", "B"}));
    EXPECT_EQ(derived->findByPath("E")->origin(), other->items()[0].get());
    EXPECT_EQ(derived->findByPath("E")->x(), 4);
    EXPECT_EQ(derived->findByPath("B")->origin(), nullptr);
    // A change of the new class reaches the derived dialog through the items that follow it.
    DialogItemRecord check;
    check.type = DialogItem::typeCheck;
    check.name = "C";
    check.y = 5;
    ASSERT_NE(other->createItem(check), nullptr);
    EXPECT_EQ(itemNames(derived->items()), (std::vector<std::string>{"E", "B", "C"}));
    // Detaching makes the derived dialog own its settings again, so destroying its class
    // afterwards takes nothing from it.
    derived->detachFromOrigin();
    other->destroyNow();
    EXPECT_EQ(derived->findByPath("C")->origin(), nullptr);
    EXPECT_EQ(derived->flags() & NwDialog::ownAll, NwDialog::ownAll);
    // Other no longer exists, so this ident line can only come from the derived dialog, whose item
    // now has to save its own name.
    EXPECT_NE(reload().find("ident \"C\""), std::string::npos);
}

} // namespace

namespace {

// Needs no model, so it is a plain TEST. The lower-case spelling shows that keywords are found
// without regard to case.
TEST(NwDialogClass, TheReaderKnowsBothKeywordsAndTheWriterWritesTheNewerOne) {
    EXPECT_EQ(ClassFactory::find("NwEnhancedDialog"), NwDialog::factory.creator);
    EXPECT_EQ(ClassFactory::find("nwdialog"), NwDialog::plainFactory.creator);
    EXPECT_STREQ(NwDialog::factory.className, "NwDialog");
}

} // namespace

namespace {

TEST_F(NwDialogTest, AnImageShowsTheDialogsIconByNameOrNumber) {
    // The two icons differ in size, so the width of the shown picture tells which one was chosen.
    for (const char* name : {"small", "wide"}) {
        IconTable::Icon icon = IconTable::Icon::blackDefault(SpelledName(name));
        if (std::string(name) == "wide")
            icon.resize(60, 20);
        dialog->addIcon(icon);
    }
    // getIcon gives back the name that was set. setIcon has no result, so printing it gives VOID.
    ASSERT_EQ(run("print .createImage(\"I\", 1, 1)\n.setIcon(\"I\", \"wide\")\n"
                  "print .getIcon(\"I\")\nprint .setIcon(\"I\", \"wide\")"),
              (Lines{"true", "wide", "VOID"}));
    ASSERT_EQ(run(".ArgumentForOpen := \"Open\"\n.open"), Lines{});
    const ImageFile::Picture& shown = windows.last->controls[idOf("I")].picture;
    EXPECT_EQ(shown.width, 60);
    EXPECT_EQ(shown.height, 20);
    // By number, and icon 0 for a name that is neither.
    ASSERT_EQ(run(".setIcon(\"I\", \"1\")"), Lines{});
    EXPECT_EQ(windows.last->controls[idOf("I")].picture.width, 40);
    ASSERT_EQ(run(".setIcon(\"I\", \"nothing\")"), Lines{});
    EXPECT_EQ(windows.last->controls[idOf("I")].picture.width, dialog->icons().at(0).width);
    EXPECT_EQ(run("print .getIcon(\"E\")").back().substr(0, 7), "error: ");
    const std::string first = reload();
    // The name is saved as it was given although no icon has it; the fallback to icon 0 affects
    // only what is shown.
    EXPECT_NE(first.find("ValueImage \"nothing\""), std::string::npos);
    EXPECT_EQ(reload(), first);
}

} // namespace

namespace {

TEST_F(NwDialogTest, AListViewShowsATableAndSendsItsArgumentWithSelectOnAClick) {
    List& parts = *add<NwList2D>("Parts")->list();
    parts.setColumnDataType(1, ldtString);
    parts.setColumnDataType(2, ldtInteger);
    // One cell object is filled again for each value, first with the text for column 1, then with
    // the number for column 2.
    TransientObject cell;
    for (std::int32_t row = 1; row <= 3; ++row) {
        cell.setString(("part" + std::to_string(row)).c_str());
        parts.setCell(1, row, cell, false);
        cell.setInteger(row * 10);
        parts.setCell(2, row, cell, false);
    }
    // The value of a list view is the first column of the selected row, "part2" for row 2. Row 9
    // is beyond the three rows; as with a drop-down list the call succeeds and selects row 1.
    ASSERT_EQ(
        run("print .createListView(\"V\", 1, 1, 20, 5)\n.setCallbackArgument(\"V\", \"Row\")\n"
            "print .setTable(\"V\", \"Parts\")\nprint .getTable(\"V\")\n"
            "print .setIndex(\"V\", 2)\nprint .getValue(\"V\")\nprint .setIndex(\"V\", 9)\n"
            "print .getIndex(\"V\")"),
        (Lines{"true", "true", "Parts", "true", "part2", "true", "1"}));
    ASSERT_EQ(run(".ArgumentForOpen := \"Open\"\n.open"), Lines{});
    const RecordingDialogView::Control& shown = windows.last->controls[idOf("V")];
    ASSERT_EQ(shown.rows.size(), 3u);
    EXPECT_EQ(shown.rows[2], (std::vector<std::u16string>{u"part3", u"30"}));
    // Row 1 of the method language is selection 0 in the window, and selection 2 set below comes
    // back as index 3.
    EXPECT_EQ(shown.selection, 0);
    windows.last->setSelection(idOf("V"), 2);
    // A click sends the argument with "_Select" added and a double click sends it unchanged, so
    // the callback can tell them apart.
    dialog->action("usr_notify_click", idOf("V"));
    dialog->action("usr_notify_double_click", idOf("V"));
    EXPECT_EQ(runQueuedCalls(), (Lines{"Open@0", "Row_Select@0", "Row@0"}));
    ASSERT_EQ(run(".close(true)\nprint .getIndex(\"V\")\nprint .setTableRow(\"V\", 2)\n"
                  "print .getTableRow(\"V\")"),
              (Lines{"3", "true", "2"}));
    EXPECT_EQ(
        run("print .createButton(\"B\", 1, 9, 8)\nprint .getTableRow(\"B\")").back().substr(0, 7),
        "error: ");
    const std::string first = reload();
    // The table is saved by the path that was given, not by its full address in the model.
    EXPECT_NE(first.find("ValuePath \"Parts\""), std::string::npos);
    EXPECT_EQ(reload(), first);
}

TEST_F(NwDialogTest, SelectingInAListBoxSendsNothingButADoubleClickSendsItsArgument) {
    ASSERT_EQ(
        run("print .createListBox(\"L\", 1, 1, 10, 4)\n.setCallbackArgument(\"L\", \"Pick\")\n" +
            listOf({"a", "b"}) + ".setList(\"L\", l)\n.ArgumentForOpen := \"Open\"\n.open"),
        Lines{"true"});
    // Unlike a list view, a list box stays silent when an entry is selected; the double click
    // alone queues its argument.
    windows.last->setSelection(idOf("L"), 1);
    dialog->action("usr_poptext", idOf("L"));
    dialog->action("usr_notify_double_click", idOf("L"));
    EXPECT_EQ(runQueuedCalls(), (Lines{"Open@0", "Pick@0"}));
}

} // namespace

namespace {

TEST_F(NwDialogTest, AMenuEntrySendsItsArgumentAndStandsFirst) {
    // The last create call returns false because S is a text and cannot hold a menu entry.
    ASSERT_EQ(
        run("print .createStaticTextBox(\"S\", 1, 0)\nprint .createMenu(\"File\")\n"
            "print .createMenu(\"Save\", \"File\")\n.setCallbackArgument(\"Save\", \"Saved\")\n"
            "print .createMenu(\"Quit\", \"File\")\nprint .setSensitive(\"Quit\", false)\n"
            "print .createMenu(\"Bad\", \"S\")\n.ArgumentForOpen := \"Open\"\n.open"),
        (Lines{"true", "true", "true", "true", "true", "false"}));
    // File comes before S although S is in row 0. Save and Quit are children of File and so do not
    // appear at this level.
    EXPECT_EQ(itemNames(dialog->items()), (std::vector<std::string>{"File", "S"}));
    EXPECT_FALSE(windows.last->controls[idOf("Quit")].enabled);
    dialog->action("usr_action", idOf("Save"));
    EXPECT_EQ(runQueuedCalls(), (Lines{"Open@0", "Saved@0"}));
    const std::string first = reload();
    EXPECT_EQ(reload(), first);
}

} // namespace

namespace {

TEST_F(NwDialogTest, TheWindowIsTitledFocusedAndFollowsTheStandardButtonsSetting) {
    ASSERT_EQ(run(".ArgumentForOpen := \"Open\"\n.open"), Lines{});
    // The title is the object's own name.
    EXPECT_EQ(windows.last->title, u"Dlg");
    EXPECT_TRUE(windows.last->focused);
    EXPECT_TRUE(windows.last->standardButtons);
    // Set while the window is open, so the change has to reach the existing window and not just
    // the next one.
    ASSERT_EQ(run(".ShowStandardButtons := false"), Lines{});
    EXPECT_FALSE(windows.last->standardButtons);
    std::uint64_t state[2] = {0, 0};
    dialog->getControlsState(state);
    EXPECT_NE(state[0] & NwDialog::callbackControlInUse, 0u);
    ASSERT_EQ(run(".callbackMethod := void"), Lines{});
    // The words are cleared again so that the bit found by the first call cannot be mistaken for a
    // result of the second.
    state[0] = state[1] = 0;
    dialog->getControlsState(state);
    EXPECT_EQ(state[0] & NwDialog::callbackControlInUse, 0u);
}

} // namespace
