// A dialog with elements in a model: its settings and members, the keyword text with its older
// forms, a derived dialog, and the callbacks its actions queue.
#include "KorvantCore/userdialogs/UserDialog.h"

#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/userdialogs/DialogItem.h"
#include "KorvantCore/userdialogs/NwDialog.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Holds a dialog "Dlg" and two methods in a fresh model. Tests add elements directly or run
// statements on the dialog, then compare printed lines, queued calls or the text that reload()
// returns.
class UserDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        dialog = add<UserDialog>("Dlg");
        // Cb prints its argument and Plain takes none, so the output of a queued call shows which
        // method ran and whether it received the element's name.
        add<Method>("Cb")->core().setSource("param a: string\nprint \"cb \" + a");
        add<Method>("Plain")->core().setSource("print \"plain\"");
    }
    // The statements run on the dialog: ".x" stands for ".Model.Dlg.x".
    Lines run(const std::string& text) {
        std::string program;
        // A dot is expanded only at the start or after a blank, a line break or an opening
        // bracket. So "print .DialogX" becomes "print .Model.Dlg.DialogX", while "12.7" and
        // "l.create" stay as they are. String literals in the statements follow the same rule.
        for (std::size_t at = 0; at < text.size(); ++at)
            program += text[at] == '.' && (at == 0 || text[at - 1] == ' ' || text[at - 1] == '\n' ||
                                           text[at - 1] == '(')
                           ? std::string(".Model.Dlg.")
                           : std::string(1, text[at]);
        return runText(program);
    }
    DialogElement& element(std::int32_t kind, const char* name, const char* text = "") {
        // The dialog owns the element. elements() holds pointers, so the reference stays good
        // while further elements are appended, but not once the element is erased.
        DialogElement& made = dialog->appendElement();
        made.setKind(kind);
        made.setName(name);
        made.setText(text);
        return made;
    }
    // The cast is unchecked, so the name must belong to a UserDialog. Tests fetch their dialogs
    // again through this after reload() instead of using the earlier pointers.
    UserDialog* found(const char* name) { return static_cast<UserDialog*>(frame->findChild(name)); }
    static std::vector<std::string> names(const UserDialog& of) {
        std::vector<std::string> all;
        for (const auto& one : of.elements())
            all.push_back(one->name());
        return all;
    }

    UserDialog* dialog = nullptr;
};

TEST_F(UserDialogTest, ANewDialogWritesEveryValueAndAnEmptyElementsBlock) {
    const std::string text = reload();
    const std::size_t start = text.find("UserDialog {");
    ASSERT_NE(start, std::string::npos) << text;
    const std::string block = text.substr(start);
    // The line breaks around each entry make it match a whole line: "\nx 300\n" finds neither a
    // longer key ending in x nor the value 3000.
    for (const char* line : {"\nx 300\n", "\ny 300\n", "\nwidth 0\n", "\nheight 0\n",
                             "\nshowSB True\n", "\nbehavior 1\n", "\nelements {\n}\n"})
        EXPECT_NE(block.find(line), std::string::npos) << line << block;
    // Only the keys are looked for here, so the test does not fix how an unset callback is
    // written.
    for (const char* key : {"\nCB_Open", "\nCB_Close", "\nCB_Cancel"})
        EXPECT_NE(block.find(key), std::string::npos) << key << block;
    // Reading the text and writing it again must change nothing; a value lost or altered on the
    // way would show here.
    EXPECT_EQ(reload(), text);
}

TEST_F(UserDialogTest, TheKeywordTextKeepsSettingsAndElements) {
    element(DialogElement::input, "Name", "Name:").setValueText("Anna");
    // Each entry ends with the division sign, C3 B7 in UTF-8, the last one too. The literals are
    // split because a hex escape takes in all hex digits after it: in "\xB7b" the b would become
    // part of the escape.
    DialogElement& list = element(DialogElement::dropDownList, "Pick",
                                  "a\xC3\xB7"
                                  "b\xC3\xB7");
    // The index counts from 1, so 2 picks "b", which getValue("Pick") prints after the reload.
    list.setValueIndex(2);
    list.setPosition(3, 2);
    // Assignments print nothing, so an empty result also shows that no statement reported an
    // error.
    ASSERT_EQ(run(".DialogX := 40\n.ApplyCallback := \"Cb\"\n.Locked := true\n"
                  ".ShowStandardButtons := false"),
              Lines{});
    const std::string first = reload();
    dialog = found("Dlg");
    ASSERT_NE(dialog, nullptr) << first;
    // "name" finds the element "Name", as the lookup ignores case. The callback was given as "Cb"
    // and is printed with its full path.
    EXPECT_EQ(run("print .DialogX\nprint .Locked\nprint .ShowStandardButtons\n"
                  "print .getValue(\"name\")\nprint .getValue(\"Pick\")\n"
                  "print .ApplyCallback"),
              (Lines{"40", "true", "false", "Anna", "b", ".Model.Cb"}));
    ASSERT_EQ(dialog->elements().size(), 2u);
    EXPECT_EQ(dialog->elements()[1]->x(), 3);
    EXPECT_EQ(reload(), first);
}

TEST_F(UserDialogTest, AnElementBlockSkipsAKeywordItDoesNotKnow) {
    element(DialogElement::button, "Go", "Go!");
    // The function changes the written text before it is read back. It adds a nested block and a
    // single line, both with unknown keywords; the "x 1" inside the block must be skipped with it.
    reload([](std::string& text) {
        const std::size_t at = text.find("\nident ");
        ASSERT_NE(at, std::string::npos) << text;
        // The insertion point is the line break before "ident". The new text brings its own line
        // break, and the old one then ends "colour 7".
        text.insert(at, "\nfuture {\nx 1\n}\ncolour 7");
    });
    dialog = found("Dlg");
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(names(*dialog), Lines{"Go"});
    EXPECT_EQ(dialog->elements()[0]->text(), "Go!");
}

TEST_F(UserDialogTest, IntegerMembersTruncateRealsAndTakeZeroOutsideTheRange) {
    // Truncation goes towards zero: 12.7 gives 12 and -3.9 gives -3, not -4. A negative width is
    // kept, while 1e12 becomes 0 and not the nearest limit.
    EXPECT_EQ(run(".DialogX := 12.7\nprint .DialogX\n.DialogY := -3.9\nprint .DialogY\n"
                  ".DialogWidth := -30\nprint .DialogWidth\n.DialogHoehe := 1e12\n"
                  "print .DialogHeight"),
              (Lines{"12", "-3", "-30", "0"}));
}

TEST_F(UserDialogTest, ElementMembersFollowTheirKinds) {
    element(DialogElement::input, "In", "Label");
    element(DialogElement::dropDownList, "List");
    element(DialogElement::staticText, "Info", "old");
    // The list's index is 0 until setPopText() fills it and then 1, its first entry "a". The
    // second setVisible() answers false because the element is hidden already, and setText() works
    // on the static text but not on the list.
    const Lines lines =
        run("var l: list[string]\nl.create\nl.append(\"a\")\nl.append(\"b\")\nl.append(\"c\")\n"
            "print .setValue(\"IN\", \"typed\")\nprint .getValue(\"in\")\n"
            "print .getPopIndex(\"List\")\nprint .setPopText(\"List\", l)\n"
            "print .getPopIndex(\"List\")\nprint .getValue(\"List\")\n"
            "print .setText(\"List\", \"x\")\nprint .setText(\"Info\", \"new\")\n"
            "print .setVisible(\"Info\", false)\nprint .setVisible(\"Info\", false)\n"
            "print .setValue(\"Info\", \"x\")\nprint .getValue(\"Nothing\")");
    // The first eleven prints give twelve lines, since the refused setValue() reports its message
    // before its false is printed. The failing getValue() adds two more, of which only the last is
    // compared.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(
        Lines(lines.begin(), lines.begin() + 12),
        (Lines{"true", "typed", "0", "true", "1", "a", "false", "true", "true", "false",
               "'setValue' can only be used for dialog components of type 'input'.", "false"}));
    EXPECT_EQ(lines.back(), "error: Unknown dialog element 'Nothing' in object '.Model.Dlg'.");
    EXPECT_EQ(dialog->findElement("Info")->text(), "new");
    EXPECT_FALSE(dialog->findElement("Info")->visible());
}

TEST_F(UserDialogTest, ADropDownListAnswersTheEntryOfItsValue) {
    DialogElement& list = element(DialogElement::dropDownList, "L",
                                  "a\xC3\xB7"
                                  "b\xC3\xB7"
                                  "c\xC3\xB7");
    list.setValueIndex(2);
    EXPECT_EQ(list.value(), "b");
    // With three entries, 5 lies past the end: value() answers an empty text and neither the last
    // entry nor the "b" chosen before.
    list.setValueIndex(5);
    EXPECT_EQ(list.value(), "");
}

TEST_F(UserDialogTest, AButtonCallsItsCallbackWithItsNameAndApplyAndCancelCallTheirs) {
    element(DialogElement::button, "Go", "Go").ownCallback().assignText("Cb");
    element(DialogElement::button, "Quiet", "Quiet").ownCallback().assignText("Plain");
    add<Method>("Other")->core().setSource("print \"other\"");
    ASSERT_EQ(run(".ApplyCallback := \"Other\"\n.CancelCallback := \"Plain\""), Lines{});
    // An element's id is firstControlId plus its position, so this is "Go" and the next one
    // "Quiet". The action's name is matched without regard to case.
    dialog->action("USR_ACTION", UserDialog::firstControlId);
    dialog->action("usr_action", UserDialog::firstControlId + 1);
    // A label's id and an id without element call nothing.
    dialog->action("usr_action", UserDialog::firstControlId + 1000);
    dialog->action("usr_action", UserDialog::firstControlId + 2);
    // action() only queues the calls; they run here, in the order of the actions. "Plain" has no
    // parameter and is still called for its button. Running them empties the queue, so each later
    // check sees only new calls.
    EXPECT_EQ(runQueuedCalls(), (Lines{"cb Go@0", "plain@0"}));
    // unmap(true) queues the apply callback and unmap(false) the cancel callback, the same two
    // calls that the usr_apply and usr_cancel actions make below.
    EXPECT_EQ(run(".unmap(true)\n.unmap(false)"), Lines{});
    EXPECT_EQ(runQueuedCalls(), (Lines{"other@0", "plain@0"}));
    dialog->action("usr_apply", 0);
    dialog->action("usr_cancel", 0);
    EXPECT_EQ(runQueuedCalls(), (Lines{"other@0", "plain@0"}));
}

TEST_F(UserDialogTest, ADerivedDialogSavesOnlyItsLinksAndFollowsItsClass) {
    element(DialogElement::input, "In", "Label").setValueText("class value");
    element(DialogElement::button, "Go", "Go").ownCallback().assignText("Cb");
    ASSERT_EQ(run(".DialogX := 10"), Lines{});
    auto* derived = static_cast<UserDialog*>(dialog->cloneObject(NwObj::modeDerive));
    place(derived, "D");
    // No own bit is set, so every setting is taken from the class until the derived dialog sets it
    // itself.
    EXPECT_EQ(derived->flags() & UserDialog::ownAll, 0u);
    ASSERT_EQ(names(*derived), (Lines{"In", "Go"}));
    EXPECT_TRUE(derived->elements()[1]->inherited());
    const std::string first = reload();
    // Finds the derived dialog's name and searches back from there to the header of its block. The
    // closing quote in the pattern keeps it from stopping at "Dlg".
    const std::size_t start = first.rfind("UserDialog {", first.find("Name \"D\""));
    ASSERT_NE(start, std::string::npos) << first;
    // The block is cut at the first run of three closing braces, so keys of other objects further
    // on cannot upset the checks for absent ones.
    const std::string block = first.substr(start, first.find("\n}\n}\n}", start) - start);
    for (const char* absent : {"\nx ", "\nident ", "\nCB_Open", "\nshowSB", "\nbehavior"})
        EXPECT_EQ(block.find(absent), std::string::npos) << absent << block;
    // Each inherited element still writes a link to its origin, from which its fields are filled
    // when the text is read.
    EXPECT_NE(block.find("\norg "), std::string::npos) << block;
    derived = found("D");
    dialog = found("Dlg");
    ASSERT_NE(derived, nullptr);
    ASSERT_EQ(names(*derived), (Lines{"In", "Go"}));
    EXPECT_EQ(derived->dialogX(), 10);
    // The link must lead to the element of the newly read class dialog, not merely to one with
    // equal values.
    EXPECT_EQ(derived->elements()[1]->origin(), dialog->elements()[1].get());
    EXPECT_EQ(reload(), first);
    // Locking the class locks the derived dialog; one that sets it itself keeps its own.
    dialog = found("Dlg");
    derived = found("D");
    ASSERT_EQ(run(".Locked := true\n.DialogY := 77"), Lines{});
    // Locked and behavior() show the same setting: a locked dialog answers opensUserDialog. The
    // derived dialog follows at once, with no call to propagate the change.
    EXPECT_EQ(derived->behavior(), UserDialog::opensUserDialog);
    EXPECT_EQ(derived->dialogY(), 77);
    // A callback the class owns already reaches the derived dialog when it changes.
    ASSERT_EQ(run(".ApplyCallback := \"Plain\""), Lines{});
    EXPECT_EQ(derived->callback(UserDialog::onApply).getPath().value_or(""), "Plain");
}

TEST_F(UserDialogTest, ElementsOfAClassReachItsDerivedDialogsAndGoWithTheirOrigin) {
    auto* derived = static_cast<UserDialog*>(dialog->cloneObject(NwObj::modeDerive));
    place(derived, "D");
    element(DialogElement::staticText, "A", "a");
    element(DialogElement::staticText, "B", "b");
    // The dialog was derived while its class had no elements. Those appended since then reach it
    // through this call.
    dialog->propagateToDerivatives();
    ASSERT_EQ(names(*derived), (Lines{"A", "B"}));
    // Only positions 0 and 1 exist, so 5 is refused and nothing is erased.
    EXPECT_FALSE(dialog->eraseElement(5));
    ASSERT_TRUE(dialog->eraseElement(0));
    // Erasing in the class removes the inherited copy directly, without another
    // propagateToDerivatives().
    EXPECT_EQ(names(*derived), Lines{"B"});
    // An inherited element cannot be deleted.
    EXPECT_FALSE(derived->eraseElement(0));
}

TEST_F(UserDialogTest, AnEditedElementTakesItsFieldsAndReachesTheDerivedDialogs) {
    auto* derived = static_cast<UserDialog*>(dialog->cloneObject(NwObj::modeDerive));
    place(derived, "D");
    DialogElement& go = element(DialogElement::button, "Go", "Go");
    element(DialogElement::staticText, "Note", "n");
    dialog->propagateToDerivatives();
    ASSERT_EQ(names(*derived), (Lines{"Go", "Note"}));
    // The edit replaces all the fields together, the kind included: a button becomes a list, and
    // its text is then read as entries.
    UserDialog::ElementEdit edit{.name = "Run",
                                 .kind = DialogElement::dropDownList,
                                 .text = "a\xC3\xB7"
                                         "b\xC3\xB7",
                                 .x = 4,
                                 .y = 2,
                                 .callback = "Cb"};
    ASSERT_TRUE(dialog->editElement(go, edit));
    EXPECT_EQ(go.name(), "Run");
    EXPECT_EQ(go.kind(), DialogElement::dropDownList);
    EXPECT_EQ(go.entries(), (Lines{"a", "b"}));
    EXPECT_EQ(go.x(), 4);
    EXPECT_EQ(go.y(), 2);
    EXPECT_EQ(go.callback().getPath().value_or(""), "Cb");
    // editElement() updates the derived dialogs itself, so the copy is read without propagating
    // first.
    const DialogElement& copy = *derived->elements()[0];
    EXPECT_EQ(copy.name(), "Run");
    EXPECT_EQ(copy.kind(), DialogElement::dropDownList);
    EXPECT_EQ(copy.x(), 4);
    // An empty callback path clears it.
    edit.callback.clear();
    ASSERT_TRUE(dialog->editElement(go, edit));
    EXPECT_TRUE(go.callback().isVoid());
    // A name of this dialog or of a derived one, in any case, or no name is refused whole.
    DialogElement& own = derived->appendElement();
    own.setName("Extra");
    for (const char* refused : {"note", "EXTRA", ""}) {
        SCOPED_TRACE(refused);
        edit.name = refused;
        // The new x would be valid by itself. That it stays 4 shows that the name is checked
        // before any field is written.
        edit.x = 9;
        EXPECT_FALSE(dialog->editElement(go, edit));
        EXPECT_EQ(go.name(), "Run");
        EXPECT_EQ(go.x(), 4);
    }
    // An inherited element is changed in its class.
    edit.name = "Mine";
    EXPECT_FALSE(derived->editElement(*derived->elements()[0], edit));
    EXPECT_EQ(derived->elements()[0]->name(), "Run");
}

TEST_F(UserDialogTest, ElementsAreSortedByRowThenColumnWhileTheWindowIsClosed) {
    const struct {
        const char* name;
        std::int16_t x, y;
    } placed[] = {{"C", 3, 2}, {"B", 1, 2}, {"A", 7, 0}, {"D", 0, 5}};
    for (const auto& one : placed)
        element(DialogElement::staticText, one.name).setPosition(one.x, one.y);
    // The row decides first and the column only within a row: A in row 0, then B and C in row 2 at
    // columns 1 and 3, then D in row 5. By column alone D would come first.
    dialog->sortElementsByPosition();
    EXPECT_EQ(names(*dialog), (Lines{"A", "B", "C", "D"}));
    EXPECT_EQ(dialog->indexOf(*dialog->elements()[2]), 2u);
    // The element is built for this dialog but never added to its list, so indexOf() answers the
    // number of elements, 4, as its "not found".
    DialogElement stranger(*dialog);
    EXPECT_EQ(dialog->indexOf(stranger), 4u) << "not the dialog's";
}

TEST_F(UserDialogTest, DefinitionSettingsOfADerivedDialogFollowTheClassUnlessOwn) {
    auto* derived = static_cast<UserDialog*>(dialog->cloneObject(NwObj::modeDerive));
    place(derived, "D");
    // Starts from the present values, since applying the settings writes the whole set and not
    // just the changed fields.
    UserDialog::DefinitionSettings settings = dialog->definitionSettings();
    settings.x = 40;
    settings.y = 50;
    settings.showStandardButtons = false;
    settings.callbacks[UserDialog::onOpen] = "Plain";
    dialog->applyDefinitionSettings(settings);
    EXPECT_EQ(dialog->dialogX(), 40);
    EXPECT_EQ(derived->dialogX(), 40);
    EXPECT_FALSE(derived->showsStandardButtons());
    EXPECT_EQ(derived->callback(UserDialog::onOpen).getPath().value_or(""), "Plain");
    // The derived dialog owns its y only.
    UserDialog::DefinitionSettings own = derived->definitionSettings();
    // The own bits choose which values count: y becomes 2, while the x of 1 is ignored and 40
    // still comes from the class.
    own.own = UserDialog::ownY;
    own.x = 1;
    own.y = 2;
    derived->applyDefinitionSettings(own);
    EXPECT_EQ(derived->dialogX(), 40);
    EXPECT_EQ(derived->dialogY(), 2);
    EXPECT_EQ(derived->flags() & UserDialog::ownAll, static_cast<std::uint32_t>(UserDialog::ownY));
    // The class moves to 60, but the derived dialog keeps its own 2.
    settings.y = 60;
    dialog->applyDefinitionSettings(settings);
    EXPECT_EQ(derived->dialogY(), 2);
    // A dialog without origin owns all it sets.
    settings.own = 0;
    settings.x = 7;
    dialog->applyDefinitionSettings(settings);
    EXPECT_EQ(dialog->dialogX(), 7);
}

TEST_F(UserDialogTest, ElementsWithoutNameOrValidOriginAreRemovedWhenRead) {
    // appendElement() accepts an element without a name; it is gone only after the round trip
    // through the text.
    element(DialogElement::staticText, "", "nameless");
    element(DialogElement::staticText, "Kept", "kept");
    const std::string text = reload();
    dialog = found("Dlg");
    ASSERT_NE(dialog, nullptr) << text;
    EXPECT_EQ(names(*dialog), Lines{"Kept"});
}

TEST_F(UserDialogTest, ADialogWithItemsTakesOverTheDefinition) {
    DialogElement& input = element(DialogElement::input, "Name", "Name:");
    input.setValueText("Anna");
    input.setPosition(2, 1);
    element(DialogElement::button, "Go", "Go!").ownCallback().assignText("Cb");
    ASSERT_EQ(run(".ApplyCallback := \"Cb\"\n.Locked := true\n.DialogX := 40"), Lines{});
    auto* items = add<NwDialog>("Items");
    // The dialog with items has a single callback method, so the apply callback turns into that
    // method plus the argument "Apply". The position and the lock are taken over as they are.
    ASSERT_EQ(runText(".Model.Items.getData(.Model.Dlg)\nprint .Model.Items.Locked\n"
                      "print .Model.Items.DialogX\nprint .Model.Items.ArgumentForApply\n"
                      "print .Model.Items.CallbackMethod"),
              (Lines{"true", "40", "Apply", ".Model.Cb"}));
    DialogItem* edit = items->findByPath("Name");
    // One input element becomes two items: the edit box keeps the name, and its label gets the
    // same name with "Txt" added. The label stands at the element's column 2, the box at 26.
    DialogItem* label = items->findByPath("NameTxt");
    DialogItem* button = items->findByPath("Go");
    ASSERT_TRUE(edit && label && button);
    EXPECT_EQ(edit->type(), DialogItem::typeEdit);
    EXPECT_EQ(edit->x(), 26);
    EXPECT_EQ(edit->caption(), u"Anna");
    EXPECT_EQ(label->type(), DialogItem::typeStatic);
    EXPECT_EQ(label->x(), 2);
    EXPECT_EQ(label->caption(), u"Name:");
    EXPECT_EQ(button->type(), DialogItem::typeButton);
    // The button's own callback cannot stay a method here, so its path becomes the item's
    // argument.
    EXPECT_EQ(button->argument(), "Cb");
    // Anything else than a dialog with elements changes nothing.
    ASSERT_EQ(runText(".Model.Items.getData(.Model.Items)\nprint .Model.Items.ArgumentForOpen"),
              Lines{"Open"});
    // Still the label, the box and the button: the refused call neither cleared the items nor
    // added any.
    EXPECT_EQ(items->items().size(), 3u);
}

// The size set in the model, the version put into the file's header, and the size expected once
// that file is read.
struct SizeCase {
    const char* version;
    int width;
    int height;
    int readWidth;
    int readHeight;
};

class UserDialogSizeTest : public UserDialogTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(UserDialogSizeTest, OlderFilesGiveTheSizeInCharactersAsPositiveNumbers) {
    const SizeCase& given = GetParam();
    ASSERT_EQ(run(".DialogWidth := " + std::to_string(given.width) +
                  "\n.DialogHeight := " + std::to_string(given.height)),
              Lines{});
    // Only the version in the header is changed. The size lines stay as written, so any difference
    // comes from how the reader treats that version.
    reload([&](std::string& text) { KeywordTextFile::setHeaderVersion(text, given.version); });
    dialog = found("Dlg");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->dialogWidth(), given.readWidth);
    EXPECT_EQ(dialog->dialogHeight(), given.readHeight);
}

// Under 8.6.0 a positive size changes its sign and the width stops at 100: 150 by 20 is read as
// -100 by -20, and -5 becomes 0. Under 14.0.0 -30 by -4 is kept, while 5 by -3 gives 0 by 0.
INSTANTIATE_TEST_SUITE_P(Versions, UserDialogSizeTest,
                         ::testing::Values(SizeCase{"8.6.0", 150, 20, -100, -20},
                                           SizeCase{"8.6.0", -5, 0, 0, 0},
                                           SizeCase{"14.0.0", 5, -3, 0, 0},
                                           SizeCase{"14.0.0", -30, -4, -30, -4}));

} // namespace
