// The observers of an object: the list the core fills, the editor of one observer that New...
// and Edit... open, the actions the dialog passes to the core, and its close, which the core
// makes while the object lives.
#include "KorvantUI/tooldialogs/CObservingMethodsDialog.h"

#include "KorvantBase/OLObject.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/tooldialogs/CObservingMethsSelect.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/RecordingFacade.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The observed object as the core hands its link out, alive or already deleted.
class ObserversFacade : public RecordingFacade {
public:
    using VantrixAPI::GetObjLink;

    // The initializer needs observed built first, which holds since members are built in the order
    // of their declaration, not in that of this list.
    ObserversFacade() : link(observed.getObjLink()) {}
    // Runs while observed still lives, as members go only after the destructor's body, so the link
    // is let go before its object.
    ~ObserversFacade() override { link->forgetIt(); }

    // Has to stay declared above link: with the two swapped, the constructor would ask an object
    // not yet built for its link.
    OLObject observed;
    // The facade's own user of the object's link.
    ObjLink* link;
    // Set to false, it makes the core report the object as gone while observed itself lives on, so
    // a test can still read the link's user count.
    bool objectAlive = true;

    // The argument is ignored: whichever handle is asked for, the answer is the link of observed.
    // The using line above keeps the base's other overloads of this name visible, which this
    // override would hide.
    ObjLink* GetObjLink(NwObj*) override { return observed.getObjLink(); }
    // Only whether there is an object counts to the dialog.
    TolvaneObject* GetTolvaneObject(ObjLink*) override {
        // The cast converts nothing, so the pointer may be compared with null and not read
        // through.
        return objectAlive ? reinterpret_cast<TolvaneObject*>(&observed) : nullptr;
    }
    // Gives the codes of the recorded InvokeAttribute calls in the order they were sent. Other
    // operations are left out, so an empty result doesn't mean that the core wasn't called: the F2
    // test looks into calls() itself for its ObjOpen.
    std::vector<long long> actions() const {
        std::vector<long long> sent;
        for (const Call& call : calls())
            if (call.operation == "InvokeAttribute")
                sent.push_back(call.code);
        return sent;
    }
};

// One observer as fill() puts it into the list, its members in the order of the columns.
struct Row {
    const char16_t* attribute;
    const char16_t* method;
    // True becomes "*" in the third column and marks the object's own observer; false leaves the
    // column empty and stands for an inherited one, which the editor shows read only.
    bool createdHere;
};

// Each test starts with an open dialog of two rows and no recorded calls. The tests count on the
// order: row 0 is XPos, made here, and row 1 is Speed, inherited.
class CObservingMethodsDialogTest : public testing::Test {
protected:
    void SetUp() override {
        // Comes before the dialog is made, since the dialog takes its link from this facade; a
        // test compares the two.
        facade.installInLibrary();
        dialog = new CObservingMethodsDialog(nullptr);
        // A fatal failure in SetUp keeps the test's body from running, so no test works on a
        // window that wasn't made.
        ASSERT_EQ(dialog->CreateDlg(), 1);
        dialog->show();
        fill({{u"XPos", u"self.OnXPosChanged", true}, {u"Speed", u"OnSpeed", false}});
        // Drops what opening the dialog recorded, so that the tests can compare whole lists of
        // actions.
        facade.clearCalls();
    }
    // The pointer is null if the dialog has deleted itself, as in the last test of this fixture,
    // and deleting null does nothing. The dialog goes here, before the facade whose link it uses.
    void TearDown() override { delete dialog.data(); }

    // As the core fills the list.
    void fill(const std::vector<Row>& rows) {
        // Makes a second call replace the rows instead of adding to them. The items made below
        // belong to the list, which deletes them.
        dialog->list().clear();
        for (const Row& row : rows)
            new QTreeWidgetItem(&dialog->list(),
                                {QString::fromStdU16String(row.attribute),
                                 QString::fromStdU16String(row.method),
                                 row.createdHere ? QStringLiteral("*") : QString()});
    }
    // The editor, once it shows, gets these texts typed (none: it is cancelled); what it
    // showed is kept.
    struct EditorSeen {
        // Stays false if no editor opened, which tells that case from an editor that opened with
        // empty fields.
        bool shown = false;
        QString attribute;
        QString method;
        // The state before any text is typed; false is how a test recognizes a read-only editor.
        bool okEnabled = false;
    };
    // To be called before the step that opens the editor, as it only arranges the answer. The
    // texts are copied, but seen is held by reference and has to live until the editor has been
    // answered.
    void answerEditor(EditorSeen& seen, std::optional<std::pair<QString, QString>> typed) {
        whenShownAs<CObservingMethsSelect>([&seen, typed](CObservingMethsSelect& editor) {
            // All that was shown is stored before the fields are changed, so seen holds what the
            // dialog passed to the editor and not the typed texts.
            seen.shown = true;
            seen.attribute = QString::fromStdU16String(editor.attributeField().GetEditField());
            seen.method = QString::fromStdU16String(editor.methodField().GetEditField());
            seen.okEnabled = editor.button(CObservingMethsSelect::okId)->isEnabled();
            // A click on a disabled button does nothing in Qt, so a read-only editor is cancelled
            // even if texts were given; otherwise it would stay open.
            if (!typed || !seen.okEnabled) {
                editor.button(CObservingMethsSelect::cancelId)->click();
                return;
            }
            editor.attributeField().SetEditField(typed->first.toStdU16String().c_str());
            editor.methodField().SetEditField(typed->second.toStdU16String().c_str());
            editor.button(CObservingMethsSelect::okId)->click();
        });
    }
    void selectRow(int row) { dialog->list().topLevelItem(row)->setSelected(true); }

    ObserversFacade facade;
    // Becomes null by itself when the dialog is deleted, which lets a test ask whether the window
    // is gone.
    QPointer<CObservingMethodsDialog> dialog;
};

TEST_F(CObservingMethodsDialogTest, TheListShowsTheObservedValueTheMethodAndWhereItWasMade) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Observers"));
    EXPECT_EQ(DialogTemplates::controlId(dialog->list()), CObservingMethodsDialog::listId);
    const QTreeWidgetItem* header = dialog->list().headerItem();
    EXPECT_EQ(header->text(0), QStringLiteral("Observed Value"));
    EXPECT_EQ(header->text(1), QStringLiteral("Method"));
    EXPECT_EQ(header->text(2), QStringLiteral("Created here"));
    EXPECT_EQ(dialog->list().columnWidth(0), 150);
    EXPECT_EQ(dialog->list().columnWidth(1), 202);
    EXPECT_EQ(dialog->list().columnWidth(2), 90);
    EXPECT_EQ(dialog->getSelectedRow(), -1);
    EXPECT_EQ(dialog->getObjLink(), facade.link);
    // QRect::right() is the last pixel inside, hence the + 1. With the list at x 10 and 380 wide,
    // right() is 389, and 389 + 1 + 10 gives a dialog width of 400: the right margin equals the
    // left one after the resize.
    dialog->resize(dialog->width() + 100, dialog->height() + 50);
    EXPECT_EQ(dialog->list().geometry().right() + 1 + dialog->list().x(), dialog->width())
        << "the list follows the window, its margin kept";
    // Qt's own default is 0, so this shows that the dialog has set a least width.
    EXPECT_GE(dialog->minimumWidth(), 1);
}

TEST_F(CObservingMethodsDialogTest, AnObserverIsSelectedByItsObservedValue) {
    dialog->selectObserverWithName(u"Speed");
    EXPECT_EQ(dialog->getSelectedRow(), 1);
    EXPECT_EQ(dialog->inqSelectedRow(), 1);
    // Without this, row 1 could still be selected from the step before, and the -1 below would not
    // speak for the unknown name.
    dialog->list().clearSelection();
    dialog->selectObserverWithName(u"Nothing");
    EXPECT_EQ(dialog->getSelectedRow(), -1);
}

TEST_F(CObservingMethodsDialogTest, NewPassesTheObserverEnteredWithoutSelfAndBlanks) {
    EditorSeen seen;
    // The prefix "self." and the outer blanks are there to be removed: "self.YPos" has to arrive
    // as "YPos" and "  OnYPos " as "OnYPos".
    answerEditor(seen, std::pair{QStringLiteral("self.YPos"), QStringLiteral("  OnYPos ")});
    dialog->button(CObservingMethodsDialog::newId)->click();
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.attribute, QString()) << "a new observer starts empty";
    EXPECT_TRUE(seen.okEnabled);
    // Comparing the whole list also shows that the action was sent once and nothing else with it.
    EXPECT_EQ(facade.actions(), std::vector<long long>{CObservingMethodsDialog::actionNew});
    // The entered observer stays readable from the dialog after the action, although no row was
    // selected. A new one counts as created here.
    EXPECT_EQ(dialog->inqSelectedAttribute(), u"YPos");
    EXPECT_EQ(dialog->inqSelectedMethod(), u"OnYPos");
    EXPECT_TRUE(dialog->inqSelectedCreated());
}

TEST_F(CObservingMethodsDialogTest, AnObserverWithoutValueOrMethodOrCancelledIsNotPassedOn) {
    // The first two are empty only after cleaning: "self." without its prefix and three blanks
    // without the blanks leave nothing. The third cancels the editor.
    const std::optional<std::pair<QString, QString>> answers[] = {
        std::pair{QStringLiteral("self."), QStringLiteral("OnX")},
        std::pair{QStringLiteral("YPos"), QStringLiteral("   ")},
        std::nullopt,
    };
    for (const auto& answer : answers) {
        EditorSeen seen;
        answerEditor(seen, answer);
        dialog->OnObsMethsInsert(false);
        // Without this check, the empty list of actions below would also fit an editor that never
        // opened.
        EXPECT_TRUE(seen.shown);
    }
    EXPECT_TRUE(facade.actions().empty());
}

TEST_F(CObservingMethodsDialogTest, EditChangesAnOwnObserverAndOnlyShowsAnInheritedOne) {
    // No answer is arranged for this click, because no editor may open while nothing is selected.
    dialog->button(CObservingMethodsDialog::editId)->click();
    EXPECT_EQ(dialog->inqSelectedRow(), -1) << "no row selected: no editor";

    EditorSeen seen;
    answerEditor(seen, std::pair{QStringLiteral("XPos"), QStringLiteral("OnX")});
    selectRow(0);
    dialog->button(CObservingMethodsDialog::editId)->click();
    ASSERT_TRUE(seen.shown);
    // The editor gets the texts of row 0 as they stand in the list, with the "self." of the method
    // kept.
    EXPECT_EQ(seen.attribute, QStringLiteral("XPos"));
    EXPECT_EQ(seen.method, QStringLiteral("self.OnXPosChanged"));
    EXPECT_EQ(facade.actions(), std::vector<long long>{CObservingMethodsDialog::actionChange});
    EXPECT_EQ(dialog->inqSelectedRow(), 0);
    EXPECT_EQ(dialog->inqSelectedMethod(), u"OnX");

    facade.clearCalls();
    // Row 0 is still selected from the first half; cleared, it leaves row 1 as the one selected.
    dialog->list().clearSelection();
    selectRow(1);
    // Forgets the first editor, whose shown would otherwise satisfy the check after the double
    // click.
    seen = {};
    answerEditor(seen, std::pair{QStringLiteral("Speed"), QStringLiteral("OnOther")});
    // visualItemRect() counts in the viewport's coordinates, so both mouse events below go to the
    // viewport and not to the list.
    const QPoint inherited = dialog->list().visualItemRect(dialog->list().topLevelItem(1)).center();
    // Qt's item views report a double click only on the item that was pressed before, hence the
    // single click first.
    QTest::mouseClick(dialog->list().viewport(), Qt::LeftButton, {}, inherited);
    QTest::mouseDClick(dialog->list().viewport(), Qt::LeftButton, {}, inherited);
    ASSERT_TRUE(seen.shown) << "a double click edits";
    EXPECT_FALSE(seen.okEnabled) << "inherited: read only";
    EXPECT_FALSE(dialog->inqSelectedCreated());
    EXPECT_TRUE(facade.actions().empty());
}

TEST_F(CObservingMethodsDialogTest, DeleteAndTheKeysOfTheListPassTheSelectedObserver) {
    // Button and key are both tried without a selection, and neither may send anything.
    dialog->button(CObservingMethodsDialog::deleteId)->click();
    QTest::keyClick(&dialog->list(), Qt::Key_Delete);
    EXPECT_TRUE(facade.actions().empty()) << "nothing selected";
    selectRow(1);
    dialog->button(CObservingMethodsDialog::deleteId)->click();
    QTest::keyClick(&dialog->list(), Qt::Key_Delete);
    // One action comes from the button and one from the key. The facade merely records, so row 1
    // stays in the list and can be passed twice.
    EXPECT_EQ(facade.actions(), (std::vector<long long>{CObservingMethodsDialog::actionDelete,
                                                        CObservingMethodsDialog::actionDelete}));
    EXPECT_EQ(dialog->inqSelectedRow(), 1);

    facade.clearCalls();
    QTest::keyClick(&dialog->list(), Qt::Key_F2);
    // The size is checked before front() is used, and it shows that F2 makes a single call.
    ASSERT_EQ(facade.calls().size(), 1u);
    EXPECT_EQ(facade.calls().front().operation, "ObjOpen") << "F2 opens the method";

    EditorSeen seen;
    answerEditor(seen, std::nullopt);
    QTest::keyClick(&dialog->list(), Qt::Key_Insert);
    EXPECT_TRUE(seen.shown) << "Insert enters a new one";
    // Row 1 is still selected here, yet Insert starts with an empty field, as New does.
    EXPECT_EQ(seen.attribute, QString());
}

TEST_F(CObservingMethodsDialogTest, CancelLeavesTheCloseToTheCoreWhileTheObjectLives) {
    // Escape asks the core to close by sending actionClose; the window itself has to stay.
    QTest::keyClick(dialog.data(), Qt::Key_Escape);
    EXPECT_EQ(facade.actions(), std::vector<long long>{CObservingMethodsDialog::actionClose});
    // deleteLater() takes effect only when its event is delivered. Delivering it here proves that
    // no deletion was waiting, so the checks below aren't merely too early.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());

    facade.clearCalls();
    // From here on the core reports no object, so nobody would answer actionClose and the dialog
    // has to close by itself.
    facade.objectAlive = false;
    // Taken before reject(), while the dialog still counts as a user. The facade's own use keeps
    // the link readable after the dialog is gone.
    const int users = facade.link->getNumUsers();
    dialog->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull()) << "without its object the window goes by itself";
    EXPECT_TRUE(facade.actions().empty());
    EXPECT_EQ(facade.link->getNumUsers(), users - 1) << "it let go of its link";
}

// The editor alone, without the list dialog: each test builds its own and calls it directly. Only
// the facade has to be in place first.
class CObservingMethsSelectTest : public testing::Test {
protected:
    void SetUp() override { facade.installInLibrary(); }
    ObserversFacade facade;
};

TEST_F(CObservingMethsSelectTest, AnEmptyMethodFieldProposesTheMethodNamedAfterTheValue) {
    struct Case {
        const char16_t* observed;
        // Chooses the language of the proposed name: "On" and "Changed" around the value, or "Bei"
        // and "Geändert" for a German model.
        bool german;
        const char16_t* method; // already in the field
        const char16_t* proposed;
    };
    // "self.XPos" loses its prefix, in small or capital letters, and XPos becomes OnXPosChanged.
    // "~" counts as Location. A method already entered, such as Mine, is kept, and without an
    // observed value nothing is proposed.
    const Case cases[] = {
        {u"self.XPos", false, u"", u"OnXPosChanged"}, {u"SELF.XPos", false, u"", u"OnXPosChanged"},
        {u"~", false, u"", u"OnLocationChanged"},     {u"Speed", true, u"", u"BeiSpeedGeändert"},
        {u"Speed", false, u"Mine", u"Mine"},          {u"", false, u"", u""},
    };
    for (const Case& c : cases) {
        facade.germanModel = c.german;
        CObservingMethsSelect editor(nullptr, c.observed, c.method, false);
        // Called directly because the editor isn't shown here and so gets no focus event.
        editor.OnMethodSetFocus();
        EXPECT_EQ(editor.methodField().GetEditField(), c.proposed)
            << QString::fromStdU16String(c.observed).toStdString();
    }
}

TEST_F(CObservingMethsSelectTest, TheFieldsOfferOnlyTheObjectsOwnWatchableAttributesAndMethods) {
    CObservingMethsSelect editor(nullptr, u"XPos", u"OnX", false);
    EXPECT_EQ(editor.windowTitle(),
              QStringLiteral("Select Observed Value and Method to be Executed"));
    const CObjectEdit& observed = editor.attributeField().field();
    EXPECT_TRUE(observed.getOnlySelf());
    EXPECT_TRUE(observed.getOnlyWatchable());
    EXPECT_EQ(observed.getEditType(), CObjectEdit::attributePaths);
    const CObjectEdit& method = editor.methodField().field();
    EXPECT_EQ(method.getMethodType(), CObservingMethsSelect::observerMethodType);
    EXPECT_STREQ(method.getAttributeFilter(), "Method");
    // Only the value is changed. After OK the attribute reads YPos, while the method still is the
    // OnX given to the constructor.
    editor.attributeField().SetEditField(u"YPos");
    editor.button(CObservingMethsSelect::okId)->click();
    EXPECT_EQ(editor.inqAttribute(), u"YPos");
    EXPECT_EQ(editor.inqMethod(), u"OnX");
    EXPECT_EQ(editor.result(), QDialog::Accepted);
}

TEST_F(CObservingMethsSelectTest, ReadOnlyDisablesTheFieldsAndOk) {
    CObservingMethsSelect editor(nullptr, u"XPos", u"OnX", true);
    for (int id : {CObservingMethsSelect::attributeLabelId, CObservingMethsSelect::attributeId,
                   CObservingMethsSelect::methodLabelId, CObservingMethsSelect::methodId,
                   CObservingMethsSelect::okId})
        EXPECT_FALSE(editor.control(id)->isEnabled()) << id;
    // Cancel has to stay usable, being the way in which answerEditor leaves a read-only editor.
    EXPECT_TRUE(editor.button(CObservingMethsSelect::cancelId)->isEnabled());
}

} // namespace
