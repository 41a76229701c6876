// The object dialog base: OK, Cancel and Apply as actions for the core with the dialog's
// states, the menu bar of the template with its commands, and the name field's rule.
#include "KorvantUI/framework/CVantrixDialog.h"

#include "KorvantBase/OLObject.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/ObjectNameRule.h"
#include "tests/support/ParamName.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int drainTemplateId = 1253; // listed with menu 1248
constexpr int listTemplateId = 1371;  // listed with menu 1409
// An id without a menu assigned to it, for the dialog that must come up without a bar.
constexpr int unlistedTemplateId = 9301;
constexpr int noteId = 9302;

// The three layouts share these rows and differ only in their template id, so differences between
// the dialogs come from that id. The placeholders carry the ids at which the base class puts the
// name, the label and the default buttons. The note is an ordinary control that shows whether the
// contents move.
constexpr std::array<DialogControlRow, 4> dialogRows = {{
    {CVantrixDialog::nameFieldId, DialogControlKind::placeholder, 0, 7, 7, 100, 12},
    {CVantrixDialog::labelFieldId, DialogControlKind::placeholder, 0, 7, 24, 100, 12},
    {noteId, DialogControlKind::staticText, 0, 7, 41, 100, 10},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 40, 60, 160, 14},
}};
constexpr DialogTemplate drainLayout{drainTemplateId, 0, 210, 80, dialogRows};
constexpr DialogTemplate unlistedLayout{unlistedTemplateId, 0, 210, 80, dialogRows};
constexpr DialogTemplate listLayout{listTemplateId, 0, 210, 80, dialogRows};

// The smallest dialog that can be created. The base class gets the template id in its constructor,
// and the same id is kept here because CreateDlg needs it again for Create, together with the id
// of the key table.
class ObjectDialog : public CVantrixDialog {
public:
    ObjectDialog(int templateId, ObjLink* link, int acceleratorId = 0)
        : CVantrixDialog(templateId, link), templateId_(templateId), acceleratorId_(acceleratorId) {
    }
    int CreateDlg() override { return Create(templateId_, acceleratorId_); }

private:
    int templateId_;
    int acceleratorId_;
};

class CVantrixDialogTest : public testing::Test {
protected:
    // The layouts must be registered before makeDialog, which creates a dialog from its template
    // id. TearDown removes them by the same ids, so the registry does not carry them into other
    // tests.
    void SetUp() override {
        DialogTemplates::add(drainLayout);
        DialogTemplates::add(unlistedLayout);
        DialogTemplates::add(listLayout);
        facade.installInLibrary();
    }
    void TearDown() override {
        DialogTemplates::remove(drainTemplateId);
        DialogTemplates::remove(unlistedTemplateId);
        DialogTemplates::remove(listTemplateId);
    }

    // Builds a dialog for the fixture's object and creates its window, which reports success as 1.
    // The dialog is not shown, so a test can measure it before the first show.
    std::unique_ptr<ObjectDialog> makeDialog(int templateId, int acceleratorId = 0) {
        auto dialog =
            std::make_unique<ObjectDialog>(templateId, object->getObjLink(), acceleratorId);
        EXPECT_EQ(dialog->CreateDlg(), 1);
        return dialog;
    }
    // Searches inside the row of default buttons and returns null when the id is not there or is
    // not a button.
    QAbstractButton* defaultButton(CVantrixDialog& dialog, int id) {
        return qobject_cast<QAbstractButton*>(
            DialogTemplates::findControl(dialog.getDefaultButtons(), id));
    }

    RecordingFacade facade;
    // Held by pointer so that a test can delete the object while its dialog is still open. As the
    // last member it is destroyed first, while the facade still exists.
    std::unique_ptr<OLObject> object = std::make_unique<OLObject>();
};

struct ButtonCase {
    const char* name;
    int buttonId;
    // The actions that reach the core, each with the dialog's state at that moment.
    std::vector<std::pair<int, CBaseDialog::DialogStatus>> invoked;
    bool applied;
    CBaseDialog::DialogStatus finalState;
};

// GoogleTest finds this by the argument's type and prints the case's name in its messages instead
// of the raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* out) {
    *out << c.name;
}

class DefaultButtonTest : public CVantrixDialogTest,
                          public testing::WithParamInterface<ButtonCase> {};

TEST_P(DefaultButtonTest, HandsItsActionsToTheCoreInTheirStates) {
    const ButtonCase& c = GetParam();
    std::unique_ptr<ObjectDialog> dialog = makeDialog(drainTemplateId);
    std::vector<std::pair<int, CBaseDialog::DialogStatus>> invoked;
    // The state is noted during the call, because it changes between two actions and only the last
    // one could be read after the click. The link is compared each time to show that the action is
    // for this dialog's object.
    facade.onInvoke = [&](ObjLink* link, int code) {
        EXPECT_EQ(link, dialog->getObjLink());
        invoked.emplace_back(code, dialog->inqDialogState());
    };
    // Creating the dialog may record calls of its own, and only those of the click are to count.
    facade.clearCalls();
    defaultButton(*dialog, c.buttonId)->click();
    EXPECT_EQ(invoked, c.invoked);
    // True only for exactly one OnApply with this dialog's link. OK does not count as applied
    // here, since it reaches the core as an action through InvokeAttribute.
    bool applied = std::count(facade.calls().begin(), facade.calls().end(),
                              RecordingFacade::Call{"OnApply", dialog->getObjLink(), 0}) == 1;
    EXPECT_EQ(applied, c.applied);
    EXPECT_EQ(dialog->inqDialogState(), c.finalState);
}

// OK sends -2 while applying and then -4 while closing. Cancel starts with -1 and is already
// closing at that point. Apply sends no action but calls OnApply, and leaves the dialog in the
// created state, ready for more input.
INSTANTIATE_TEST_SUITE_P(
    Buttons, DefaultButtonTest,
    testing::Values(ButtonCase{"OK",
                               CDefaultButtons::okId,
                               {{-2, CBaseDialog::applying}, {-4, CBaseDialog::closing}},
                               false,
                               CBaseDialog::closing},
                    ButtonCase{"Cancel",
                               CDefaultButtons::cancelId,
                               {{-1, CBaseDialog::closing}, {-4, CBaseDialog::closing}},
                               false,
                               CBaseDialog::closing},
                    ButtonCase{"Apply", CDefaultButtons::applyId, {}, true, CBaseDialog::created}),
    ParamName<&ButtonCase::name>());

TEST_F(CVantrixDialogTest, CancelAfterTheObjectWasDeletedDestroysTheWindowAndAsksNothing) {
    std::unique_ptr<ObjectDialog> dialog = makeDialog(drainTemplateId);
    dialog->show();
    // The dialog outlives its object from here on. Cancel must still get rid of the window, but
    // there is no object left for which the core could be asked.
    object.reset();
    facade.clearCalls();
    defaultButton(*dialog, CDefaultButtons::cancelId)->click();
    // A null handle shows that the native window is destroyed and not merely hidden.
    EXPECT_EQ(dialog->windowHandle(), nullptr);
    EXPECT_FALSE(dialog->isVisible());
    for (const RecordingFacade::Call& call : facade.calls())
        EXPECT_NE(call.operation, "InvokeAttribute");
}

TEST_F(CVantrixDialogTest, WithoutFacadeTheButtonsDoNothing) {
    std::unique_ptr<ObjectDialog> dialog = makeDialog(drainTemplateId);
    dialog->show();
    // Takes the facade away while the dialog is open. Each button must then leave both the state
    // and the window as they were.
    DialogIF::Reset();
    for (int id : {CDefaultButtons::okId, CDefaultButtons::applyId, CDefaultButtons::cancelId})
        defaultButton(*dialog, id)->click();
    // The facade is put back before the checks, so the dialog is also destroyed with one in place.
    // The record was not cleared, which means that creating and showing the dialog sent neither
    // call either.
    facade.installInLibrary();
    EXPECT_TRUE(std::none_of(
        facade.calls().begin(), facade.calls().end(), [](const RecordingFacade::Call& call) {
            return call.operation == "InvokeAttribute" || call.operation == "OnApply";
        }));
    EXPECT_EQ(dialog->inqDialogState(), CBaseDialog::created);
    EXPECT_NE(dialog->windowHandle(), nullptr);
}

TEST_F(CVantrixDialogTest, AListedTemplateGetsItsMenuAndMovesItsControlsBelowItOnce) {
    std::unique_ptr<ObjectDialog> dialog = makeDialog(drainTemplateId);
    ASSERT_NE(dialog->GetDlgMenu(), nullptr);
    EXPECT_EQ(dialog->GetDlgMenu()->GetMenuID(), 1248);
    QWidget* note = dialog->control(noteId);
    // Measured before the first show, since that is when the controls move down to make room for
    // the bar.
    int top = note->y();
    int height = dialog->height();
    dialog->show();
    dialog->hide();
    // The second show must not move anything again. With a bar of 20 pixels the note ends 20 lower
    // and not 40, and the dialog grows by the same 20.
    dialog->show();
    int bar = dialog->GetDlgMenu()->sizeHint().height();
    ASSERT_GT(bar, 0);
    EXPECT_EQ(note->y(), top + bar);
    EXPECT_EQ(dialog->height(), height + bar);
    EXPECT_EQ(dialog->GetDlgMenu()->y(), 0);
}

// Without a bar there is no room to make, so the first show leaves the note where the template put
// it.
TEST_F(CVantrixDialogTest, AnUnlistedTemplateHasNoMenuBarAndNothingMoves) {
    std::unique_ptr<ObjectDialog> dialog = makeDialog(unlistedTemplateId);
    EXPECT_EQ(dialog->GetDlgMenu(), nullptr);
    QWidget* note = dialog->control(noteId);
    int top = note->y();
    dialog->show();
    EXPECT_EQ(note->y(), top);
}

// In a model shown only in 3D, command 3822 is not listed, and the ordinary location command 3400
// sends action 102 instead of 101.
struct LocationCase {
    bool only3D;
    bool open3DListed;
    int locationAction;
};

class OpenLocationTest : public CVantrixDialogTest,
                         public testing::WithParamInterface<LocationCase> {};

TEST_P(OpenLocationTest, OpensThe2DOr3DLocationAsTheModelIsShown) {
    // Set before the dialog is made, so that its menu is built for this kind of model.
    facade.only3D = GetParam().only3D;
    std::unique_ptr<ObjectDialog> dialog = makeDialog(drainTemplateId);
    CDialogMenu* menu = dialog->GetDlgMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->findCommand(3822) != nullptr, GetParam().open3DListed);
    QAction* location = menu->findCommand(3400);
    ASSERT_NE(location, nullptr);
    facade.clearCalls();
    location->trigger();
    // The whole record is compared, so the command must cause this one call and no other.
    EXPECT_EQ(facade.calls(),
              (std::vector<RecordingFacade::Call>{
                  {"InvokeAttribute", dialog->getObjLink(), GetParam().locationAction}}));
}

INSTANTIATE_TEST_SUITE_P(Models, OpenLocationTest,
                         testing::Values(LocationCase{false, true, 101},
                                         LocationCase{true, false, 102}));

// typed goes in one character at a time, and kept is what the field holds at the end.
struct NameCase {
    const char* typed;
    const char* kept;
};

class NameFieldTest : public CVantrixDialogTest, public testing::WithParamInterface<NameCase> {};

TEST_P(NameFieldTest, TakesOnlyWhatANameMayHold) {
    std::unique_ptr<ObjectDialog> dialog = makeDialog(drainTemplateId);
    dialog->show();
    ASSERT_NE(dialog->nameField(), nullptr);
    CBaseEdit& field = dialog->nameField()->field();
    field.setFocus();
    // Key by key as typed; letters beyond ASCII come as their text.
    for (QChar character : QString::fromUtf8(GetParam().typed)) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        // Each character is judged against what the field already holds. In "1abc" the digit comes
        // first and is dropped, while the 2 in "Stationé_2" follows other characters and stays.
        QApplication::sendEvent(&field, &press);
    }
    EXPECT_EQ(field.text(), QString::fromUtf8(GetParam().kept));
    // The rule for a whole name must agree with the field: a name is valid exactly when typing it
    // loses nothing. "a«b" is kept as "ab", so it has to be invalid.
    EXPECT_EQ(ObjectNameRule::isValidName(QString::fromUtf8(GetParam().typed).toStdU16String()),
              std::string_view(GetParam().typed) == GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Names, NameFieldTest,
                         testing::Values(NameCase{"1abc", "abc"}, NameCase{"a«b", "ab"},
                                         NameCase{"Stationé_2", "Stationé_2"}));

struct StatusCase {
    int stringId;
    const char16_t* shown;
};

class StatusBarTest : public CVantrixDialogTest, public testing::WithParamInterface<StatusCase> {};

TEST_P(StatusBarTest, ShowsTheTextOfAnIdUpToItsFirstLineFeed) {
    // Puts a known text into the bar first. Without it the case of id 0, which expects an empty
    // text, would also pass if the call did nothing.
    CVantrixDialog::showMessageInStatusBar(u"before");
    CVantrixDialog::showMessageInStatusBar(GetParam().stringId);
    EXPECT_EQ(facade.statusText(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Texts, StatusBarTest,
                         testing::Values(StatusCase{3455, u"Show Valid Syntax"},
                                         StatusCase{1193, u"Allowable characters are:"},
                                         StatusCase{0, u""}));

// Pairs a menu command with the code the table editor knows it by. There is no fixed distance
// between them: 34073 goes to 141 and 34079 to 147, but 34090 goes to 159 and 34100 to 177.
struct ListCommandCase {
    int command;
    int code;
    // The table editor decides whether the command is enabled.
    bool editorUpdates;
};

class ListCommandTest : public CVantrixDialogTest,
                        public testing::WithParamInterface<ListCommandCase> {};

TEST_P(ListCommandTest, GoesToTheListsEditorByItsCode) {
    const ListCommandCase& c = GetParam();
    std::unique_ptr<ObjectDialog> dialog = makeDialog(listTemplateId);
    facade.clearCalls();
    EXPECT_TRUE(dialog->OnCommand(c.command));
    // The call carries the link of the list and not that of the object, because the list's editor
    // is the one to run it.
    EXPECT_EQ(facade.calls(), (std::vector<RecordingFacade::Call>{
                                  {"OnListCommand", dialog->getListObjLink(), c.code}}));
    // The editor now refuses this one code. Commands with editorUpdates set follow it and become
    // disabled, and the others stay enabled regardless.
    facade.disabledListCodes = {c.code};
    EXPECT_EQ(dialog->isCommandEnabled(c.command), !c.editorUpdates);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ListCommandTest,
    testing::Values(ListCommandCase{34073, 141, false}, ListCommandCase{34079, 147, true},
                    ListCommandCase{34080, 148, false}, ListCommandCase{34090, 159, true},
                    ListCommandCase{34103, 174, true}, ListCommandCase{34100, 177, true},
                    ListCommandCase{34015, 175, false}));

// These commands lie outside the number range of the list commands above, yet the table editor
// decides about them too. The code can be the command's own number, as with 3502, or a different
// one, as with 3394 and 175.
struct EditorEnabledCase {
    int command;
    int code;
};

class EditorEnabledObjectCommandTest : public CVantrixDialogTest,
                                       public testing::WithParamInterface<EditorEnabledCase> {};

TEST_P(EditorEnabledObjectCommandTest, IsEnabledByTheTableEditorsCode) {
    std::unique_ptr<ObjectDialog> dialog = makeDialog(listTemplateId);
    // Checked before the code is disabled, so that the later refusal can only come from the
    // editor's answer.
    EXPECT_TRUE(dialog->isCommandEnabled(GetParam().command));
    facade.disabledListCodes = {GetParam().code};
    EXPECT_FALSE(dialog->isCommandEnabled(GetParam().command));
}

INSTANTIATE_TEST_SUITE_P(Commands, EditorEnabledObjectCommandTest,
                         testing::Values(EditorEnabledCase{3394, 175},
                                         EditorEnabledCase{3502, 3502},
                                         EditorEnabledCase{3395, 176}));

// A way for a key to arrive. Both the dialog and the focused field are passed, and each delivery
// uses the one it needs.
struct KeyDelivery {
    const char* name;
    std::function<void(CVantrixDialog&, QWidget&)> press;
};

// F12 of the material-flow keys opens the table editor's list (action 201) only while the
// editor has the command enabled, whether the key comes as a shortcut or reaches the dialog.
TEST_F(CVantrixDialogTest, AKeyDoesNotRunADisabledCommand) {
    constexpr int materialFlowKeys = 1238;
    constexpr int openListAction = 201;
    constexpr int openListCode = 175;
    const KeyDelivery deliveries[] = {
        {"shortcut", [](CVantrixDialog&, QWidget& focus) { QTest::keyClick(&focus, Qt::Key_F12); }},
        {"key press",
         [](CVantrixDialog& dialog, QWidget&) {
             // QTest::keyClick tries the shortcuts before it delivers a key. An event sent
             // straight to the dialog passes them by, so this delivery tests the dialog's own
             // handling of keys.
             QKeyEvent press(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
             QApplication::sendEvent(&dialog, &press);
         }},
    };
    for (const KeyDelivery& delivery : deliveries) {
        SCOPED_TRACE(delivery.name);
        // Each delivery gets a new dialog, so the second does not depend on what the first one
        // left behind.
        std::unique_ptr<ObjectDialog> dialog = makeDialog(listTemplateId, materialFlowKeys);
        dialog->show();
        QWidget& focus = dialog->nameField()->field();
        focus.setFocus();
        int opened = 0;
        // Counts the list's action alone, so other actions during the key press do not disturb the
        // result.
        facade.onInvoke = [&opened](ObjLink*, int code) { opened += code == openListAction; };
        facade.disabledListCodes = {openListCode};
        delivery.press(*dialog, focus);
        EXPECT_EQ(opened, 0);
        facade.disabledListCodes.clear();
        // The same key now works, which shows that the zero before came from the disabled command
        // and not from a key without a command.
        delivery.press(*dialog, focus);
        EXPECT_EQ(opened, 1);
        // The callback refers to opened, which ends with this pass of the loop, so it is removed
        // first.
        facade.onInvoke = nullptr;
    }
}

TEST_F(CVantrixDialogTest, TheListsCloseDestroysTheWindowWithoutAskingTheCore) {
    std::unique_ptr<ObjectDialog> dialog = makeDialog(listTemplateId);
    dialog->show();
    facade.clearCalls();
    EXPECT_TRUE(dialog->OnCommand(34078));
    EXPECT_EQ(dialog->windowHandle(), nullptr);
    // Closing through the list's command sends nothing at all, unlike OK and Cancel, which send
    // their actions before the window goes.
    EXPECT_TRUE(facade.calls().empty());
}

TEST_F(CVantrixDialogTest, ShowStatisticsReportAsksForTheObjectsReport) {
    std::unique_ptr<ObjectDialog> dialog = makeDialog(drainTemplateId);
    facade.clearCalls();
    // The command is handled by one direct request to the core with the object's link, not by an
    // action through InvokeAttribute.
    EXPECT_TRUE(dialog->OnCommand(3405));
    EXPECT_EQ(facade.calls(), (std::vector<RecordingFacade::Call>{
                                  {"ShowStatisticsreport", dialog->getObjLink(), 0}}));
}

TEST_F(CVantrixDialogTest, TheHelpCommandsAskTheCoreAndOnlyTheObjectsTopicNamesTheObject) {
    std::unique_ptr<ObjectDialog> dialog = makeDialog(drainTemplateId);
    facade.clearCalls();
    for (const int command : {3392, 3393, 3421})
        EXPECT_TRUE(dialog->OnCommand(command));
    // Commands 3392 and 3393 ask for topics 301 and 302 with a null link. Only 3421 passes the
    // object's link, with topic 304, so the core can tell which object the help is about.
    EXPECT_EQ(facade.calls(),
              (std::vector<RecordingFacade::Call>{{"ShowHelp", nullptr, 301},
                                                  {"ShowHelp", nullptr, 302},
                                                  {"ShowHelp", dialog->getObjLink(), 304}}));
}

TEST_F(CVantrixDialogTest, EveryChangeOfTheNameTellsTheCore) {
    std::unique_ptr<ObjectDialog> dialog = makeDialog(drainTemplateId);
    dialog->show();
    CBaseEdit& field = dialog->nameField()->field();
    field.setFocus();
    // Cleared after the field has the focus, so that only the typing is counted.
    facade.clearCalls();
    QTest::keyClicks(&field, "ab");
    // Two letters give two calls, one for each change and not one at the end. The calls are
    // counted rather than the whole record compared, so other calls made while typing do not
    // matter.
    EXPECT_EQ(std::count(facade.calls().begin(), facade.calls().end(),
                         RecordingFacade::Call{"OnEditName", nullptr, 0}),
              2);
}

} // namespace
