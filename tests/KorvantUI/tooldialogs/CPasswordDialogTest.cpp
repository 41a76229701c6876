// The password dialog: the masked fields it shows, the typed password it hands back in UTF-8 on
// OK and none on Cancel, two different entries refused while it stays open, and nothing of the
// password left in the dialog once it has run.
#include "KorvantUI/tooldialogs/CPasswordDialog.h"

#include "KorvantUI/framework/DialogIF.h"
#include "platform/ui/UiApplication.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Password = CPasswordDialog;

// Each test builds its own dialog and passes run() the steps to do while it is open; the facade
// records the messages that the dialog asks the core to show.
class CPasswordDialogTest : public testing::Test {
protected:
    void SetUp() override {
        // Qt needs an application object before the first widget is made.
        ASSERT_TRUE(UiApplication::ensure());
        facade.installInLibrary();
    }
    // Runs the dialog with the steps done once it shows.
    static int run(CPasswordDialog& dialog, std::function<void()> steps) {
        QTimer::singleShot(0, std::move(steps));
        return dialog.DoModal();
    }
    // Adds 1 for each recorded call that is both a DisplayNwMessage and of the mismatch code, so
    // other messages don't disturb the count.
    int mismatchMessages() const {
        int shown = 0;
        for (const RecordingFacade::Call& call : facade.calls())
            shown += call.operation == "DisplayNwMessage" && call.code == Password::mismatchMessage;
        return shown;
    }

    RecordingFacade facade;
};

TEST_F(CPasswordDialogTest, OneMaskedFieldGivesTheTypedPasswordInUtf8AndKeepsNoCopy) {
    CPasswordDialog dialog(u"Unlock", false);
    // This dialog asks for an existing password, so the preset must not appear in the field; the
    // steps check that the field is empty.
    dialog.result = "preset";
    ASSERT_EQ(run(dialog,
                  [&] {
                      EXPECT_EQ(dialog.windowTitle(), "Unlock");
                      EXPECT_EQ(dialog.passwordControl().echoMode(), QLineEdit::Password);
                      EXPECT_TRUE(dialog.passwordControl().isVisible());
                      EXPECT_FALSE(dialog.confirmationControl().isVisible());
                      EXPECT_FALSE(dialog.control(Password::confirmationLabelId)->isVisible());
                      EXPECT_TRUE(dialog.passwordControl().text().isEmpty())
                          << "a preset fills only a defining dialog";
                      // focusWidget() names the child that has the focus within its window, even
                      // if the window isn't the active one, so the check doesn't depend on the
                      // desktop.
                      EXPECT_EQ(dialog.focusWidget(), &dialog.passwordControl());
                      QTest::keyClicks(&dialog.passwordControl(), "Gr");
                      // Keys beyond ASCII come as text.
                      dialog.passwordControl().insert(QString::fromUtf8("üße"));
                      // Return in the field acts as OK and ends the run.
                      QTest::keyClick(&dialog.passwordControl(), Qt::Key_Return);
                  }),
              QDialog::Accepted);
    // Comes first because a std::string can't be built from a null pointer.
    ASSERT_NE(dialog.result, nullptr);
    // Five characters but seven bytes, as ü and ß take two each in UTF-8.
    EXPECT_EQ(std::string(dialog.result), "Grüße");
    // Once the dialog has run, the password is left in result alone: the entered text and the
    // field are both empty.
    EXPECT_TRUE(dialog.enteredText().empty());
    EXPECT_TRUE(dialog.passwordControl().text().isEmpty());
    EXPECT_EQ(mismatchMessages(), 0);
}

TEST_F(CPasswordDialogTest, CancelGivesNoPassword) {
    CPasswordDialog dialog(u"", true);
    // Set so that the null below shows Cancel clearing the result, rather than a result that was
    // never set. The empty title makes the dialog fall back on the caption of its template.
    dialog.result = "old";
    EXPECT_EQ(run(dialog,
                  [&] {
                      EXPECT_EQ(dialog.windowTitle(), "Password") << "the template's caption";
                      // Only one of the two fields is filled. Cancel doesn't compare them, and the
                      // text is wiped all the same.
                      dialog.passwordControl().setText("typed");
                      dialog.button(Password::cancelId)->click();
                  }),
              QDialog::Rejected);
    EXPECT_EQ(dialog.result, nullptr);
    EXPECT_TRUE(dialog.enteredText().empty());
    EXPECT_TRUE(dialog.passwordControl().text().isEmpty());
    EXPECT_TRUE(dialog.confirmationControl().text().isEmpty());
}

TEST_F(CPasswordDialogTest, TwoDifferentEntriesAreRefusedAndTheDialogStaysOpen) {
    CPasswordDialog dialog(u"Lock", true);
    // Both attempts happen in one run: "one" against "two" is refused with a message, then the
    // corrected second field lets OK close the dialog.
    ASSERT_EQ(run(dialog,
                  [&] {
                      EXPECT_TRUE(dialog.confirmationControl().isVisible());
                      EXPECT_EQ(dialog.confirmationControl().echoMode(), QLineEdit::Password);
                      dialog.passwordControl().setText("one");
                      dialog.confirmationControl().setText("two");
                      // The message is only recorded by the facade, so the click returns at once
                      // and the steps go on.
                      dialog.button(Password::okId)->click();
                      EXPECT_TRUE(dialog.isVisible());
                      EXPECT_EQ(mismatchMessages(), 1);
                      dialog.confirmationControl().setText("one");
                      dialog.button(Password::okId)->click();
                  }),
              QDialog::Accepted);
    ASSERT_NE(dialog.result, nullptr);
    EXPECT_EQ(std::string(dialog.result), "one");
    // Still 1, so the second OK gave no message.
    EXPECT_EQ(mismatchMessages(), 1);
}

TEST_F(CPasswordDialogTest, APresetShowsInBothFieldsOfADefiningDialog) {
    CPasswordDialog dialog(u"Encrypt", true);
    // Control characters, to show that a preset passes through both fields and comes back from OK
    // unchanged. As it fills both alike, OK accepts it without typing.
    dialog.result = "\x01\x01\x01";
    ASSERT_EQ(run(dialog,
                  [&] {
                      EXPECT_EQ(dialog.passwordControl().text(), "\x01\x01\x01");
                      EXPECT_EQ(dialog.confirmationControl().text(), "\x01\x01\x01");
                      dialog.button(Password::okId)->click();
                  }),
              QDialog::Accepted);
    EXPECT_EQ(std::string(dialog.result), "\x01\x01\x01");
}

TEST_F(CPasswordDialogTest, ANoteStandsAboveTheFields) {
    CPasswordDialog dialog(u"Decrypt", false);
    dialog.note = u"What the password protects, said in a text long enough to need a second line "
                  u"in the dialog's width.";
    // Taken before the dialog runs, though the note is already set. The greater height found in
    // the steps therefore shows that the window grows for the note while it is being opened.
    const QSize plain = dialog.size();
    run(dialog, [&] {
        auto* note = dialog.findChild<QLabel*>("note");
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text().toStdU16String(), dialog.note);
        // Checked from top to bottom: note, password field, OK button, lower edge of the window.
        // Making room for the note must push none of them onto the next or out of the window.
        EXPECT_LT(note->geometry().bottom(), dialog.passwordControl().y());
        EXPECT_LT(dialog.passwordControl().geometry().bottom(),
                  dialog.control(Password::okId)->y());
        EXPECT_LE(dialog.control(Password::okId)->geometry().bottom(), dialog.height());
        EXPECT_GT(dialog.height(), plain.height());
        dialog.button(Password::cancelId)->click();
    });
    CPasswordDialog without(u"Decrypt", false);
    run(without, [&] {
        // Without a note no label is made at all, not even an empty one.
        EXPECT_EQ(without.findChild<QLabel*>("note"), nullptr);
        without.button(Password::cancelId)->click();
    });
}

TEST_F(CPasswordDialogTest, ATextCaptionIsCleanedLikeAMenuLabelAndANumberNamesALibraryText) {
    struct Case {
        const char16_t* given;
        const char16_t* shown;
    } cases[] = {
        {u"&Encrypt...", u"Encrypt"}, {u"Save && &Lock", u"Save & Lock"},
        {u"A...B&&&C", u"AB&C"},      {u"&", u""},
        {u"Plain", u"Plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.given).toStdString());
        EXPECT_EQ(Password::cleanedCaption(c.given), c.shown);
    }
    CPasswordDialog named(1103, false);
    // The caption belongs to the class and not to one dialog, so each check has to follow its
    // constructor directly, before the next dialog replaces the text.
    EXPECT_EQ(Password::caption(), *DialogIF::LoadString(1103)) << "the last made sets it";
    CPasswordDialog typed(u"&Lock...", false);
    EXPECT_EQ(Password::caption(), u"Lock");
    // One past the highest number is the first that names no text, and it gives an empty caption.
    CPasswordDialog beyond(Password::highestCaptionNumber + 1, false);
    EXPECT_EQ(Password::caption(), u"");
}

// The helper of every test that answers the core's password question.
TEST_F(CPasswordDialogTest, WhenPasswordAskedTypesIntoTheShownFieldsOrCancels) {
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        CPasswordDialog dialog(u"Asked", confirm);
        QString title;
        // Has to be arranged before DoModal(), which doesn't return until the dialog has been
        // answered.
        whenPasswordAsked("same", &title);
        ASSERT_EQ(dialog.DoModal(), QDialog::Accepted);
        // With confirm set, this result needs the text in both fields; typed into one alone, it
        // would be refused as a mismatch.
        EXPECT_EQ(std::string(dialog.result), "same");
        EXPECT_EQ(title, "Asked");
        // The same dialog is run a second time and now cancelled, so it has to be usable again
        // after an OK.
        whenPasswordAsked(std::nullopt);
        EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
    }
    EXPECT_EQ(mismatchMessages(), 0);
}

} // namespace
