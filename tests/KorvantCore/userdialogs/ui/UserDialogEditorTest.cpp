// The editor of a dialog with elements under the offscreen platform: its definition dialog
// opens for the dialog object with the element list, elements are made, changed and deleted
// through the element dialog of every kind, the Items dialog edits a drop-down list's entries,
// the pages show and take the settings, and Cancel leaves the object as it was.
#include "KorvantCore/userdialogs/ui/UserDialogEditor.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/userdialogs/DialogElement.h"
#include "KorvantCore/userdialogs/UserDialog.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/tooldialogs/CDialogElementDialog.h"
#include "KorvantUI/tooldialogs/CDialogPoptextItemDialog.h"
#include "KorvantUI/tooldialogs/CObjectSelection.h"
#include "KorvantUI/tooldialogs/CUserDialogDialog.h"
#include "KorvantUI/tooldialogs/CUserDialogElements.h"
#include "KorvantUI/tooldialogs/CUserDialogMethods.h"
#include "KorvantUI/tooldialogs/CUserDialogPosition.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/ScopedSetting.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QListWidgetItem>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using ElementDlg = CDialogElementDialog;
using ElementSteps = std::function<void(ElementDlg&)>;

// Serves the Methods page as well as the Elements page. The cast turns a control that is no button
// into null, and null stays null, so the Methods page test can check its three ids with one
// comparison.
QAbstractButton* elementPageButton(const QWidget& page, int id) {
    return qobject_cast<QAbstractButton*>(DialogTemplates::findControl(page, id));
}

// Each test starts with the definition dialog of a new object "Dlg" open at its Elements page. An
// element dialog runs its own event loop inside the call that opens it, so a test queues its steps
// first, then sends the action or clicks the button, and checks the object once that call has
// returned.
class UserDialogEditorTest : public ModelTest {
protected:
    // A failed ASSERT here keeps gtest from running the test body, so the tests use dialog,
    // definition and page without checking them again. TearDown runs even then.
    void SetUp() override {
        ModelTest::SetUp();
        dialog = add<UserDialog>("Dlg");
        // As a double click on the object opens it.
        ASSERT_TRUE(dialog->open());
        // The cast answers null for a dialog of another class too, so the next check covers both a
        // missing dialog and a wrong one.
        definition = dynamic_cast<CUserDialogDialog*>(ObjectDialogs::dialogOf(*dialog));
        ASSERT_NE(definition, nullptr);
        page = definition->GetUserDialogElementsPage();
        ASSERT_NE(page, nullptr);
        definition->show();
        definition->SetActivePage(page);
    }
    // The window and the definition dialog go while the object and its model still exist;
    // ModelTest takes the model down last.
    void TearDown() override {
        dialog->closeWindow();
        ObjectDialogs::close(*dialog);
        // Objects given to deleteLater() wait for an event loop, and none runs between tests.
        // Sending the deferred deletions by hand, with null for every receiver, destroys those
        // widgets before the model they may refer to is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }

    // Runs the steps on the element dialog that opens next, from its own loop; a test failure
    // when none opens.
    void whenElementDialogShows(ElementSteps steps) {
        // A timer of 0 ms fires as soon as an event loop runs, which is the element dialog's own,
        // so this must be queued before the call that opens the dialog. The steps are copied, as
        // this method has long returned by then; what they capture by reference must live until
        // the opening call returns. The ASSERT leaves only the lambda, not the test.
        QTimer::singleShot(0, [this, steps] {
            ElementDlg* shown = page->inqElemDlg();
            ASSERT_NE(shown, nullptr) << "no element dialog shows";
            steps(*shown);
        });
    }
    // A missing field ends only this helper; the steps that called it go on, so a later press
    // still closes the dialog.
    static void type(ElementDlg& shown, int id, const QString& text) {
        QLineEdit* field = shown.textField(id);
        ASSERT_NE(field, nullptr) << "no field " << id;
        field->setText(text);
    }
    // As the user picks the entry and the list closes up.
    static void chooseType(ElementDlg& shown, int index) {
        // setCurrentIndex() emits currentIndexChanged but not activated, which Qt keeps for a
        // choice made by the user. Emitting it by hand gives the dialog both signals in the order
        // of a real choice.
        QComboBox* types = shown.typeList();
        types->setCurrentIndex(index);
        Q_EMIT types->activated(index);
    }
    // click() does nothing on a disabled button. Steps must therefore end with a button that is
    // enabled, or the dialog's loop goes on and the opening call does not return.
    static void press(ElementDlg& shown, int id) { shown.button(id)->click(); }
    // The method field is no plain control and has its own accessor. isVisibleTo() asks whether
    // the field would show within the dialog, whatever the state of the dialog's own window; an id
    // without a control counts as not shown.
    static bool shows(ElementDlg& shown, int id) {
        QWidget* field = id == ElementDlg::methodId ? &shown.methodField() : shown.control(id);
        return field && field->isVisibleTo(&shown);
    }

    // For CHANGE and ERASE the index counts elements from 1, unlike the rows in select(), which
    // count from 0. INSERT is sent with 0. When an element dialog opens, the call returns only
    // after it has closed.
    void send(const char* action, int index = 0) {
        VantrixAPI::Vantrix()->UserDialogFunction(dialog, action, index, false);
    }
    // Appends straight to the object, past the element dialog and the page, so the list shows the
    // element only after refill(). Tests keep the reference over later appends and over the
    // sorting that refill() brings.
    DialogElement& element(const char* name, std::int32_t kind, std::int16_t x, std::int16_t y,
                           const char* text = "") {
        DialogElement& made = dialog->appendElement();
        made.setName(name);
        made.setKind(kind);
        made.setPosition(x, y);
        made.setText(text);
        return made;
    }
    // Reads the rows from the list widget and not from the object, so a comparison also proves
    // that the page was refreshed.
    std::vector<std::string> lines() const {
        std::vector<std::string> shown;
        for (int row = 0; row < page->elementList()->count(); ++row)
            shown.push_back(page->elementList()->item(row)->text().toStdString());
        return shown;
    }
    void refill() { ObjectDialogs::invoke(*dialog, ObjectDialogs::actionFill); }
    // Qt keeps the current row and the selection apart, so both are set, as a click would do. The
    // line must be an existing row, because item() answers null for any other.
    void select(int line) {
        page->elementList()->setCurrentRow(line);
        page->elementList()->item(line)->setSelected(true);
    }

    UserDialog* dialog = nullptr;
    CUserDialogDialog* definition = nullptr;
    CUserDialogElements* page = nullptr;
};

TEST_F(UserDialogEditorTest, TheDefinitionDialogShowsItsPagesAndTheElements) {
    // Fatal, because the loop below dereferences the page at each of the indexes 0 to 2.
    ASSERT_EQ(definition->GetPageCount(), 3);
    const char* titles[] = {"Elements", "Position", "Methods"};
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(definition->GetPage(index)->windowTitle().toStdString(), titles[index]);
    EXPECT_TRUE(definition->windowTitle().contains(QStringLiteral("Dlg")));
    EXPECT_TRUE(lines().empty());
    // The positions are given as x, y and the order of making is wrong on purpose for the list:
    // Top at row 0 comes first in spite of its column 9, then row 2 with column 1 before column 3.
    element("Later", DialogElement::button, 3, 2);
    element("Earlier", DialogElement::input, 1, 2);
    element("Top", DialogElement::dropDownList, 9, 0);
    refill();
    // Listed by row, then column, and so ordered in the object.
    EXPECT_EQ(lines(), (std::vector<std::string>{"Top (Drop-Down List, C)", "Earlier (Input, C)",
                                                 "Later (Button, C)"}));
    EXPECT_EQ(dialog->elements()[1]->name(), "Earlier");
    EXPECT_TRUE(page->showDefaultButtons.GetCheckBox());
}

TEST_F(UserDialogEditorTest, InsertMakesAnElementOfEveryKindThroughTheElementDialog) {
    struct Kind {
        int index;
        bool string, items, method;
        const char* line;
    };
    // The three flags say which of the string, items and method fields the kind offers. The number
    // in each name is the kind's index plus 1, so the lines also fix the order of the kinds in the
    // type list.
    const Kind kinds[] = {
        {ElementDlg::staticTextIndex, true, false, false, "E1 (Static Text, C)"},
        {ElementDlg::inputIndex, true, false, true, "E2 (Input, C)"},
        {ElementDlg::buttonIndex, true, false, true, "E3 (Button, C)"},
        {ElementDlg::dropDownListIndex, false, true, true, "E4 (Drop-Down List, C)"},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.line);
        const QString name = QStringLiteral("E%1").arg(kind.index + 1);
        // These live in the loop body and are filled by reference from the steps. That holds
        // because send() returns only after the steps have run.
        std::vector<std::string> types;
        bool okEnabled = false;
        bool fields[3] = {};
        whenElementDialogShows([&](ElementDlg& shown) {
            EXPECT_EQ(shown.windowTitle(), QStringLiteral("Dialog Element"));
            for (int row = 0; row < shown.typeList()->count(); ++row)
                types.push_back(shown.typeList()->itemText(row).toStdString());
            EXPECT_EQ(shown.typeList()->currentIndex(), ElementDlg::staticTextIndex);
            // Read before anything is typed: OK is enabled even while the new element has no name
            // of the test's choosing.
            okEnabled = shown.okButton()->isEnabled();
            // The name goes in before the kind is chosen, so finding the element by it later also
            // shows that a change of kind keeps what was typed.
            type(shown, ElementDlg::nameId, name);
            chooseType(shown, kind.index);
            // The fields follow the kind at once, before OK.
            fields[0] = shows(shown, ElementDlg::stringId);
            fields[1] = shows(shown, ElementDlg::itemsId);
            // For static text the method field may be hidden or merely disabled; either gives
            // false here.
            fields[2] = shows(shown, ElementDlg::methodId) && shown.methodField().isEnabled();
            // Typed for the drop-down list too, although its string field is hidden; the check of
            // text() below shows that OK does not take it for that kind.
            type(shown, ElementDlg::stringId, QStringLiteral("Text"));
            type(shown, ElementDlg::xId, QStringLiteral("%1").arg(kind.index + 2));
            type(shown, ElementDlg::yId, QStringLiteral("%1").arg(kind.index + 1));
            // Set for static text as well, where the field is not usable. The callback is still
            // expected to be "Cb" for all four kinds.
            shown.methodField().SetEditFieldUtf8("Cb");
            press(shown, ElementDlg::okId);
        });
        send("INSERT");
        EXPECT_EQ(page->inqElemDlg(), nullptr) << "only while the element dialog is open";
        EXPECT_EQ(types,
                  (std::vector<std::string>{"Static Text", "Input", "Button", "Drop-Down List"}));
        EXPECT_TRUE(okEnabled);
        EXPECT_EQ(fields[0], kind.string);
        EXPECT_EQ(fields[1], kind.items);
        EXPECT_EQ(fields[2], kind.method);
        DialogElement* made = dialog->findElement(name.toStdString());
        ASSERT_NE(made, nullptr);
        // The stored kind counts from 1 while the type list counts from 0. The button, at index 2,
        // is thus named E3, has kind 3 and lies at x 4, y 3.
        EXPECT_EQ(made->kind(), kind.index + 1);
        EXPECT_EQ(made->x(), kind.index + 2);
        EXPECT_EQ(made->y(), kind.index + 1);
        EXPECT_EQ(made->callback().getPath().value_or(""), "Cb");
        // A drop-down list's text holds its entries, which the Items dialog edits.
        EXPECT_EQ(made->text(), kind.items ? "" : "Text");
        // Each pass puts its element one row lower, y 1 to 4, so the newest one sorts to the end
        // of the list.
        EXPECT_EQ(lines().back(), kind.line);
    }
    EXPECT_EQ(dialog->elements().size(), 4u);
}

TEST_F(UserDialogEditorTest, CancelLeavesTheObjectAsItWas) {
    DialogElement& kept = element("Kept", DialogElement::input, 2, 1, "Name:");
    refill();
    // Name, text and kind are all changed before Cancel, so a field written to the object too
    // early would show in one of the three checks below.
    whenElementDialogShows([](ElementDlg& shown) {
        type(shown, ElementDlg::nameId, QStringLiteral("Other"));
        type(shown, ElementDlg::stringId, QStringLiteral("Changed"));
        chooseType(shown, ElementDlg::buttonIndex);
        press(shown, ElementDlg::cancelId);
    });
    send("CHANGE", 1);
    EXPECT_EQ(kept.name(), "Kept");
    EXPECT_EQ(kept.text(), "Name:");
    EXPECT_EQ(kept.kind(), DialogElement::input);
    // An element inserted and cancelled goes again, also by Escape.
    for (bool escape : {false, true}) {
        whenElementDialogShows([escape](ElementDlg& shown) {
            type(shown, ElementDlg::nameId, QStringLiteral("Fresh"));
            if (escape)
                QTest::keyClick(&shown, Qt::Key_Escape);
            else
                press(shown, ElementDlg::cancelId);
        });
        // The list is compared as well as the object, since a row could stay behind after the
        // element itself has gone.
        send("INSERT");
        EXPECT_EQ(dialog->elements().size(), 1u);
        EXPECT_EQ(lines(), (std::vector<std::string>{"Kept (Input, C)"}));
    }
    // The definition dialog's Cancel takes none of its pages.
    CUserDialogPosition* position = definition->GetUserDialogPositionPage();
    position->x.SetEditField(u"77");
    page->showDefaultButtons.SetCheckBox(false);
    // The changed values lie on two pages, one of them not the active one. The object must keep
    // 300, the x a new dialog starts with, and its standard buttons.
    definition->OnCancel();
    EXPECT_EQ(dialog->dialogX(), 300);
    EXPECT_TRUE(dialog->showsStandardButtons());
}

TEST_F(UserDialogEditorTest, EditChangesTheSelectedElementAndADoubleClickEditsToo) {
    DialogElement& first = element("First", DialogElement::staticText, 0, 0, "Hello");
    DialogElement& second = element("Second", DialogElement::button, 0, 1, "Go");
    refill();
    QString filledName;
    // The steps only record the name, and the test compares it after the click. Had the steps not
    // run, the string would still be empty and the comparison would fail.
    whenElementDialogShows([&](ElementDlg& shown) {
        filledName = shown.textField(ElementDlg::nameId)->text();
        EXPECT_EQ(shown.textField(ElementDlg::stringId)->text(), QStringLiteral("Go"));
        EXPECT_EQ(shown.textField(ElementDlg::yId)->text(), QStringLiteral("1"));
        EXPECT_EQ(shown.typeList()->currentIndex(), ElementDlg::buttonIndex);
        type(shown, ElementDlg::nameId, QStringLiteral("Run"));
        type(shown, ElementDlg::stringId, QStringLiteral("Run now"));
        press(shown, ElementDlg::okId);
    });
    // Row 1 is Second, since its y of 1 sorts it below First at y 0.
    select(1);
    elementPageButton(*page, CUserDialogElements::editId)->click();
    EXPECT_EQ(filledName, QStringLiteral("Second"));
    EXPECT_EQ(second.name(), "Run");
    EXPECT_EQ(second.text(), "Run now");
    EXPECT_EQ(lines()[1], "Run (Button, C)");
    whenElementDialogShows([](ElementDlg& shown) {
        type(shown, ElementDlg::stringId, QStringLiteral("Hi"));
        press(shown, ElementDlg::okId);
    });
    // A real double click selects the row before the signal arrives, and the signal emitted by
    // hand does not, so the row is selected first.
    select(0);
    QListWidget* list = page->elementList();
    Q_EMIT list->itemDoubleClicked(list->item(0));
    EXPECT_EQ(first.text(), "Hi");
}

TEST_F(UserDialogEditorTest, EditAndDeleteWithoutSelectionNameNoElement) {
    element("Only", DialogElement::staticText, 0, 0);
    refill();
    // Clears the selection, which in Qt leaves the current row as it is; Edit and Delete must go
    // by the selection.
    page->elementList()->clearSelection();
    // No steps are queued here, so an element dialog that opened by mistake would hold the test in
    // its loop.
    elementPageButton(*page, CUserDialogElements::editId)->click();
    EXPECT_EQ(page->inqElemDlg(), nullptr);
    elementPageButton(*page, CUserDialogElements::deleteId)->click();
    EXPECT_EQ(dialog->elements().size(), 1u);
    // With one element the only valid index is 1, so 5 must be ignored by both actions.
    send("CHANGE", 5);
    send("ERASE", 5);
    EXPECT_EQ(dialog->elements().size(), 1u);
    select(0);
    elementPageButton(*page, CUserDialogElements::deleteId)->click();
    EXPECT_TRUE(dialog->elements().empty());
    EXPECT_TRUE(lines().empty());
}

TEST_F(UserDialogEditorTest, TheItemsDialogEditsTheEntriesWhichTheElementTakesWithOk) {
    // Each entry ends with the two-byte separator, the last one too, so this text holds exactly
    // two entries.
    DialogElement& list =
        element("Colours", DialogElement::dropDownList, 0, 0, "red\xC3\xB7green\xC3\xB7");
    refill();
    std::vector<std::string> filled;
    // Builds steps for the element dialog that work the Items dialog and leave OK or Cancel to the
    // caller. The flag is captured by value because the returned steps outlive this call; the list
    // of filled entries belongs to the test and is captured by reference.
    const auto editEntries = [&](bool closeBox) {
        return [&filled, closeBox](ElementDlg& shown) {
            // Queued before the Items button is pressed, so it fires in the loop of the Items
            // dialog, which runs inside that of the element dialog. The reference to the element
            // dialog stays good, as that dialog waits in press() meanwhile.
            QTimer::singleShot(0, [&filled, &shown, closeBox] {
                CDialogPoptextItemDialog* entries = shown.inqItemsDialog();
                ASSERT_NE(entries, nullptr);
                EXPECT_EQ(entries->windowTitle(), QStringLiteral("Items"));
                EXPECT_EQ(entries->GetMyParent(), &shown);
                QComboBox* box = entries->itemsList();
                EXPECT_EQ(shown.inqItemsList(), box);
                // The steps run three times in this test, so the entries of an earlier run are
                // dropped first.
                filled.clear();
                for (int row = 0; row < box->count(); ++row)
                    filled.push_back(box->itemText(row).toStdString());
                // An empty edit field adds an empty entry.
                box->setEditText(QString());
                entries->OnInsert();
                box->setEditText(QStringLiteral("blue"));
                entries->OnInsert();
                EXPECT_EQ(box->count(), 4);
                // Traced from red and green: the two inserts make red, green, empty, blue;
                // deleting row 0 leaves green, empty, blue. The deletion also drops the selection,
                // which is why the second one finds nothing to delete.
                box->setCurrentIndex(0);
                entries->OnDelete();
                EXPECT_EQ(box->currentIndex(), -1);
                // Delete without a selection deletes nothing.
                entries->OnDelete();
                EXPECT_EQ(box->count(), 3);
                if (closeBox)
                    entries->close();
                else
                    QTest::keyClick(entries, Qt::Key_Escape);
            });
            // Returns only when the timer's steps have closed the Items dialog, so the caller's OK
            // or Cancel reaches the element dialog afterwards.
            press(shown, ElementDlg::itemsId);
            EXPECT_EQ(shown.inqItemsList(), nullptr) << "only while the Items dialog is open";
        };
    };
    // Cancelled, the element keeps its entries.
    whenElementDialogShows([&](ElementDlg& shown) {
        editEntries(true)(shown);
        press(shown, ElementDlg::cancelId);
    });
    send("CHANGE", 1);
    EXPECT_EQ(filled, (std::vector<std::string>{"red", "green"}));
    EXPECT_EQ(list.text(), "red\xC3\xB7green\xC3\xB7");
    // Closed with the close box or Escape, the Items dialog keeps the entries for OK.
    for (bool closeBox : {true, false}) {
        SCOPED_TRACE(closeBox ? "close box" : "Escape");
        // Each pass changes the element for good through OK, so the next one needs the two entries
        // back.
        list.setText("red\xC3\xB7green\xC3\xB7");
        whenElementDialogShows([&](ElementDlg& shown) {
            editEntries(closeBox)(shown);
            press(shown, ElementDlg::okId);
        });
        send("CHANGE", 1);
        // The literal is split because b is a hexadecimal digit: written in one piece, the escape
        // would run on into "blue". The two separators in a row hold the empty entry.
        EXPECT_EQ(list.text(), "green\xC3\xB7\xC3\xB7"
                               "blue\xC3\xB7");
        // The empty entry in the middle counts, while the separator at the end starts no fourth
        // one.
        EXPECT_EQ(list.entries(), (std::vector<std::string>{"green", "", "blue"}));
    }
}

TEST_F(UserDialogEditorTest, ANameThatIsEmptyOrTakenIsRefusedWithItsMessage) {
    DialogElement& named = element("Named", DialogElement::staticText, 0, 0, "Text");
    element("Taken", DialogElement::staticText, 0, 1);
    refill();
    // Lives to the end of the test, so that a refusal shows a real message box, which
    // whenBoxShows() can read and accept.
    const struct {
        ScopedSetting shown{CommandLineOptions::setNoMessageBox, false,
                            CommandLineOptions::noMessageBox()};
        ScreenPresumed screen;
    } boxes;
    // "taken" differs from the other element's name only in case, so names are compared without
    // regard to case.
    for (const char* refused : {"taken", ""}) {
        SCOPED_TRACE(refused);
        QString message;
        whenElementDialogShows([&](ElementDlg& shown) {
            type(shown, ElementDlg::nameId, QString::fromUtf8(refused));
            type(shown, ElementDlg::stringId, QStringLiteral("Changed"));
            // Queued before OK is pressed, because the box opens inside that click and would
            // otherwise wait for an answer.
            whenBoxShows([&](QMessageBox& box) {
                message = box.text();
                box.accept();
            });
            press(shown, ElementDlg::okId);
        });
        // The steps press no Cancel, so the refused OK has to end the element dialog by itself for
        // this call to return.
        send("CHANGE", 1);
        EXPECT_TRUE(message.startsWith(QStringLiteral("Invalid identifier")))
            << message.toStdString();
        EXPECT_EQ(named.name(), "Named");
        // The new text was valid, yet it is not taken either: a refused name discards the whole
        // change.
        EXPECT_EQ(named.text(), "Text");
    }
    // A new element that gets no valid name goes again.
    whenElementDialogShows([&](ElementDlg& shown) {
        // Meets the existing "Named", again only by ignoring case, so the count stays at 2.
        type(shown, ElementDlg::nameId, QStringLiteral("NAMED"));
        whenBoxShows([](QMessageBox& box) { box.accept(); });
        press(shown, ElementDlg::okId);
    });
    send("INSERT");
    EXPECT_EQ(dialog->elements().size(), 2u);
}

TEST_F(UserDialogEditorTest, AnInheritedElementCanNeitherBeConfirmedNorDeleted) {
    element("Go", DialogElement::button, 0, 0, "Go");
    auto* derived = new UserDialog(dialog, NwObj::modeDerive);
    place(derived, "Derived");
    ASSERT_TRUE(derived->open());
    auto* derivedDefinition = dynamic_cast<CUserDialogDialog*>(ObjectDialogs::dialogOf(*derived));
    ASSERT_NE(derivedDefinition, nullptr);
    CUserDialogElements* derivedPage = derivedDefinition->GetUserDialogElementsPage();
    derivedDefinition->show();
    ASSERT_EQ(derived->elements().size(), 1u);
    // The derived dialog holds an element of its own that stands for the one in the class; the
    // later rename is read through this reference.
    DialogElement& inherited = *derived->elements()[0];
    ASSERT_TRUE(inherited.inherited());
    // The line lacks the "C" that elements made in the object itself carry.
    EXPECT_EQ(derivedPage->elementList()->item(0)->text().toStdString(), "Go (Button)");
    // Starts as true, so the check fails if the steps never run.
    bool okEnabled = true;
    // whenElementDialogShows() looks at the fixture's page, but this element dialog belongs to the
    // page of the derived object, so the timer is set here.
    QTimer::singleShot(0, [&] {
        ElementDlg* shown = derivedPage->inqElemDlg();
        ASSERT_NE(shown, nullptr);
        okEnabled = shown->okButton()->isEnabled();
        // Cancel is the way out, as a click on the disabled OK would do nothing.
        press(*shown, ElementDlg::cancelId);
    });
    VantrixAPI::Vantrix()->UserDialogFunction(derived, "CHANGE", 1, false);
    EXPECT_FALSE(okEnabled);
    VantrixAPI::Vantrix()->UserDialogFunction(derived, "ERASE", 1, false);
    EXPECT_EQ(derived->elements().size(), 1u);
    // A change of the class's element reaches the derived dialog.
    whenElementDialogShows([](ElementDlg& shown) {
        type(shown, ElementDlg::nameId, QStringLiteral("Start"));
        press(shown, ElementDlg::okId);
    });
    send("CHANGE", 1);
    EXPECT_EQ(inherited.name(), "Start");
    // No refill is sent to the derived dialog: changing the class's element must refresh this open
    // list too.
    EXPECT_EQ(derivedPage->elementList()->item(0)->text().toStdString(), "Start (Button)");
    // TearDown closes only the definition dialog of the fixture's own object, so this one is
    // closed here.
    ObjectDialogs::close(*derived);
}

TEST_F(UserDialogEditorTest, ThePagesShowTheSettingsAndApplyTakesThem) {
    CUserDialogPosition* position = definition->GetUserDialogPositionPage();
    CUserDialogMethods* methods = definition->GetUserDialogMethodsPage();
    ASSERT_NE(position, nullptr);
    ASSERT_NE(methods, nullptr);
    EXPECT_EQ(position->x.GetEditField(), u"300");
    EXPECT_EQ(methods->openMethod.GetEditField(), u"");
    for (int id : {CUserDialogMethods::openButtonId, CUserDialogMethods::applyButtonId,
                   CUserDialogMethods::cancelButtonId})
        EXPECT_NE(elementPageButton(*methods, id), nullptr) << id;
    position->x.SetEditField(u"120");
    position->y.SetEditField(u"-7");
    methods->openMethod.SetEditField(u"Opening");
    methods->cancelMethod.SetEditField(u"Cancelling");
    page->showDefaultButtons.SetCheckBox(false);
    // Takes all three pages at once, although only the Elements page was ever made active. The
    // apply method was left empty, which must give a void callback and not one with an empty path.
    definition->OnApply();
    EXPECT_EQ(dialog->dialogX(), 120);
    EXPECT_EQ(dialog->dialogY(), -7);
    EXPECT_FALSE(dialog->showsStandardButtons());
    EXPECT_EQ(dialog->callback(UserDialog::onOpen).getPath().value_or(""), "Opening");
    EXPECT_TRUE(dialog->callback(UserDialog::onApply).isVoid());
    EXPECT_EQ(dialog->callback(UserDialog::onCancel).getPath().value_or(""), "Cancelling");
    // The fields still show the values taken after Apply, the negative one included.
    EXPECT_EQ(position->y.GetEditField(), u"-7");
}

TEST_F(UserDialogEditorTest, EachMethodButtonSelectsAMethodIntoItsOwnField) {
    // Gives the selection dialog a method to offer; the user dialog "Dlg" is in the model as well
    // and must not be listed.
    add<Method>("Callback");
    CUserDialogMethods* methods = definition->GetUserDialogMethodsPage();
    definition->SetActivePage(methods);
    const std::pair<int, EditChCtrl*> pairs[] = {
        {CUserDialogMethods::openButtonId, &methods->openMethod},
        {CUserDialogMethods::applyButtonId, &methods->applyMethod},
        {CUserDialogMethods::cancelButtonId, &methods->cancelMethod}};
    for (const auto& [buttonId, field] : pairs) {
        SCOPED_TRACE(buttonId);
        // Clears all three fields first, so a name left by the previous pass cannot hide a button
        // that fills the wrong one.
        for (const auto& [otherId, other] : pairs)
            other->SetEditField(u"");
        QStringList listed;
        whenShownAs<CObjectSelection>([&](CObjectSelection& selection) {
            for (int row = 0; row < selection.objectsList().count(); ++row)
                listed << selection.objectsList().item(row)->text();
            const QList<QListWidgetItem*> found =
                selection.objectsList().findItems(QStringLiteral("Callback"), Qt::MatchExactly);
            // front() needs a list that is not empty, and a second match would make the choice
            // unclear.
            ASSERT_EQ(found.size(), 1);
            selection.objectsList().setCurrentItem(found.front());
            selection.button(CObjectSelection::okId)->click();
        });
        elementPageButton(*methods, buttonId)->click();
        EXPECT_FALSE(listed.contains(QStringLiteral("Dlg"))) << "methods only";
        // After the apply button, for example, the apply field must read "Callback" and the open
        // and cancel fields must still be empty.
        for (const auto& [otherId, other] : pairs)
            EXPECT_EQ(other->GetEditField(), other == field ? u"Callback" : u"") << otherId;
    }
}

TEST_F(UserDialogEditorTest, ShowDialogOpensTheWindow) {
    element("Hello", DialogElement::staticText, 0, 0, "Hello");
    // Opening the object in SetUp brought up only its definition dialog; the dialog's own window
    // first exists after the button. TearDown closes it again.
    EXPECT_EQ(dialog->window(), nullptr);
    definition->showDialogButton()->click();
    EXPECT_NE(dialog->window(), nullptr);
}

} // namespace
