// An extended HTML report's dialog: its Content page shows the description with whether it is
// the report's own, Apply takes the typed text (or the origin's again), derived reports and an
// open report window follow, "Show Report" shows the report or says why it cannot, and Cancel
// asks before it drops a changed content. Add object and Add image rebuild the placeholder at
// the caret through the wizard and the images overview.
#include "KorvantCore/reports/ui/NwHtmlReportEXDialog.h"

#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/reports/NwHtmlReportEX.h"
#include "KorvantCore/reports/ReportWindows.h"
#include "KorvantCore/reports/ui/ReportWindow.h"
#include "KorvantCore/reports/ui/ReportWindowList.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantUI/framework/CImagesOverview.h"
#include "KorvantUI/framework/CImagesOverviewCanvas.h"
#include "KorvantUI/objectdialogs/CNwHtmlReportEXDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwHtmlReportEXContent.h"
#include "KorvantUI/tooldialogs/CHtmlReportExWizard.h"
#include "KorvantUI/tooldialogs/CObjAttrSelection.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/TempFolder.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Searches the whole widget tree below `in`, not just its direct children, and compares the full
// text exactly. The first match wins; null tells the caller that no button carries the text.
QAbstractButton* buttonNamed(const QWidget& in, const QString& text) {
    for (QAbstractButton* button : in.findChildren<QAbstractButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Each test starts with a report named "Report" that owns a two-line content. Tests open dialogs
// through openDialog(), which notes the object so that TearDown can close whatever a test left
// open. The helpers act through real key and mouse events where the test is about user input.
class NwHtmlReportEXDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        report = add<NwHtmlReportEX>("Report");
        report->setContent("# Weekly\nFirst text\n");
    }
    // The order matters: dialogs and the report's window go first, while the report they show
    // still exists, then the model is torn down by the base class.
    void TearDown() override {
        // The list may name a report twice, or one whose dialog a test has already closed with OK
        // or Cancel, so close() is also called for objects without an open dialog.
        for (NwObj* object : opened)
            ObjectDialogs::close(*object);
        report->close();
        // Widgets released with deleteLater() are destroyed here, since no event loop runs between
        // tests to do it. Otherwise they would outlive the model objects they refer to.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // answer() and the new image test switch message boxes on; this puts the setting back so
        // that it does not leak into the next test.
        CommandLineOptions::setNoMessageBox(true);
        ModelTest::TearDown();
    }
    // Returns a reference, so the checks are EXPECT: the ASSERT macros of GoogleTest work only in
    // functions returning void.
    CNwHtmlReportEXDialog& openDialog(NwHtmlReportEX& of) {
        EXPECT_TRUE(of.openDialog(false));
        opened.push_back(&of);
        auto* dialog = dynamic_cast<CNwHtmlReportEXDialog*>(ObjectDialogs::dialogOf(of));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    static CNwHtmlReportEXContent& contentOf(CNwHtmlReportEXDialog& dialog) {
        CNwHtmlReportEXContent* page = dialog.GetContentPage();
        EXPECT_TRUE(page && page->isCreated());
        return *page;
    }
    // Turns the fixture's report into a class first, then derives from it. The result has no
    // content of its own, so it shares the report's until something is applied to it.
    NwHtmlReportEX& derive() {
        report->setClass(true);
        auto* derived = static_cast<NwHtmlReportEX*>(report->cloneObject(NwObj::modeDerive));
        place(derived, "Derived");
        return *derived;
    }
    // Sends key presses to the editor, so the text goes in at the caret and the page reacts as it
    // does to a user. In a freshly filled editor that is the start: typing "Mine " gives "Mine #
    // Weekly".
    static void type(CNwHtmlReportEXContent& page, const QString& text) {
        page.editor.setFocus();
        QTest::keyClicks(&page.editor, text);
    }
    // A missing button fails the test with the button's text, but ASSERT leaves only this helper;
    // the calling test runs on.
    static void press(QWidget& in, const QString& button) {
        QAbstractButton* found = buttonNamed(in, button);
        ASSERT_NE(found, nullptr) << button.toStdString();
        QTest::mouseClick(found, Qt::LeftButton);
    }
    // The next box answered with the button, the beginning of its text checked.
    void answer(const char* question, const char* button) {
        CommandLineOptions::setNoMessageBox(false);
        whenBoxShows([this, question, button](QMessageBox& box) {
            // Without this count, a box that never appeared would go unnoticed, as the check below
            // runs only when one shows.
            ++asked;
            EXPECT_TRUE(box.text().startsWith(QString::fromUtf8(question)))
                << box.text().toStdString();
            ::press(box, QString::fromUtf8(button));
        });
    }

    NwHtmlReportEX* report = nullptr;
    std::vector<NwObj*> opened;
    int asked = 0;
};

TEST_F(NwHtmlReportEXDialogTest, TheContentPageShowsTheDescriptionAndWhetherItIsOwn) {
    CNwHtmlReportEXDialog& dialog = openDialog(*report);
    EXPECT_EQ(dialog.GetPageCount(), 2);
    EXPECT_NE(dialog.GetCustomAttrPage(), nullptr);
    CNwHtmlReportEXContent& page = contentOf(dialog);
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Content"));
    EXPECT_EQ(page.editor.toPlainText(), QStringLiteral("# Weekly\nFirst text\n"));
    EXPECT_FALSE(page.inherit.GetCheck());
    EXPECT_FALSE(page.contentChanged()) << "filling is no change";

    // The derived report has set nothing itself, so the box is ticked and the editor shows the
    // origin's text.
    CNwHtmlReportEXContent& derived = contentOf(openDialog(derive()));
    EXPECT_TRUE(derived.inherit.GetCheck());
    EXPECT_EQ(derived.editor.toPlainText(), QStringLiteral("# Weekly\nFirst text\n"));
}

TEST_F(NwHtmlReportEXDialogTest, AContentOfLineFeedsOnlyShowsEmpty) {
    report->setContent("\n\n");
    EXPECT_TRUE(contentOf(openDialog(*report)).editor.toPlainText().isEmpty());
}

TEST_F(NwHtmlReportEXDialogTest, ApplyTakesTheTypedTextWithAFinalLineFeed) {
    CNwHtmlReportEXDialog& dialog = openDialog(*report);
    CNwHtmlReportEXContent& page = contentOf(dialog);
    // Emptied first, so that the typed text is the whole content and not put in front of the old
    // one.
    page.editor.clear();
    type(page, QStringLiteral("Total [=1+1]"));
    EXPECT_TRUE(page.contentChanged());
    press(dialog, QStringLiteral("Apply"));
    // The typed text had no line feed at its end; applying added one. A text that already ends in
    // one gets no second, as the "Mine" test shows.
    EXPECT_EQ(report->content(), "Total [=1+1]\n");
    EXPECT_FALSE(page.contentChanged()) << "filled again";
    press(dialog, QStringLiteral("OK"));
    EXPECT_EQ(ObjectDialogs::dialogOf(*report), nullptr);
}

// The editor's plain text would turn them into spaces; the description language tells them
// apart.
TEST_F(NwHtmlReportEXDialogTest, NonBreakingSpacesSurviveApplying) {
    CNwHtmlReportEXDialog& dialog = openDialog(*report);
    CNwHtmlReportEXContent& page = contentOf(dialog);
    // The bytes C2 A0 are the UTF-8 form of the non-breaking space U+00A0. They must come back
    // unchanged in the content, with only the final line feed added.
    page.editor.setPlainText(QString::fromUtf8("10\xC2\xA0km\nnext"));
    ObjectDialogs::invoke(*report, NwHtmlReportEXDialog::actionApply);
    EXPECT_EQ(report->content(), "10\xC2\xA0km\nnext\n");
}

TEST_F(NwHtmlReportEXDialogTest, TypingMakesADerivedContentOwnAndInheritingTakesTheOriginsAgain) {
    NwHtmlReportEX& derived = derive();
    // A third level is needed to see that a change in the middle reaches the reports derived from
    // it, and that undoing it does too.
    auto* grandchild = static_cast<NwHtmlReportEX*>(derived.cloneObject(NwObj::modeDerive));
    place(grandchild, "Grandchild");
    CNwHtmlReportEXDialog& dialog = openDialog(derived);
    CNwHtmlReportEXContent& page = contentOf(dialog);
    type(page, QStringLiteral("Mine "));
    EXPECT_FALSE(page.inherit.GetCheck()) << "released by typing";
    press(dialog, QStringLiteral("Apply"));
    EXPECT_TRUE(derived.owns(NwHtmlReportEX::ownContent));
    EXPECT_EQ(derived.content(), "Mine # Weekly\nFirst text\n");
    // The origin stays as it was: applying writes to the derived report only.
    EXPECT_EQ(report->content(), "# Weekly\nFirst text\n");
    EXPECT_TRUE(grandchild->sharesContentOf(derived));

    // Ticking the box alone changes nothing in the model; Apply then drops the derived report's
    // own content, and the grandchild falls back to the top report along with it.
    QTest::mouseClick(&page.inherit, Qt::LeftButton);
    press(dialog, QStringLiteral("Apply"));
    EXPECT_FALSE(derived.owns(NwHtmlReportEX::ownContent));
    EXPECT_TRUE(derived.sharesContentOf(*report));
    EXPECT_TRUE(grandchild->sharesContentOf(*report));
    EXPECT_EQ(page.editor.toPlainText(), QStringLiteral("# Weekly\nFirst text\n"));
}

TEST_F(NwHtmlReportEXDialogTest, ApplyingRefreshesAnOpenReportWindow) {
    // The window is opened before the change, so the new text can reach it only by a refresh.
    ASSERT_TRUE(report->show());
    ReportWindow* window = ReportWindowList::instance().windowOf(*report);
    ASSERT_NE(window, nullptr);
    CNwHtmlReportEXContent& page = contentOf(openDialog(*report));
    page.editor.setPlainText(QStringLiteral("Changed [=2+3]"));
    ObjectDialogs::invoke(*report, NwHtmlReportEXDialog::actionApply);
    // The window shows the evaluated report: the placeholder [=2+3] appears as 5.
    EXPECT_TRUE(window->view().toPlainText().contains(QStringLiteral("Changed 5")));
}

TEST_F(NwHtmlReportEXDialogTest, ShowReportShowsTheReportInItsWindow) {
    press(openDialog(*report), QStringLiteral("Show Report"));
    ReportWindow* window = ReportWindowList::instance().windowOf(*report);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->view().toPlainText().contains(QStringLiteral("First text")));
}

TEST_F(NwHtmlReportEXDialogTest, AReportThatCannotShowSaysWhy) {
    CNwHtmlReportEXDialog& dialog = openDialog(*report);
    ScreenPresumed seen;
    // The installed windows are shared by all tests, so they are kept and put back right after the
    // click. With null installed, showing has nowhere to go and the report must give its reason in
    // a box.
    ReportWindows* windows = ReportWindows::installed();
    ReportWindows::install(nullptr);
    answer("Cannot display 'Report':\nNo window can be shown.", "OK");
    press(dialog, QStringLiteral("Show Report"));
    ReportWindows::install(windows);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ReportWindowList::instance().windowOf(*report), nullptr);
}

TEST_F(NwHtmlReportEXDialogTest, CancelAsksBeforeItDropsAChangedContent) {
    constexpr const char* question =
        "The source code has been changed.\nDo you want to apply your changes?";
    ScreenPresumed seen;
    CNwHtmlReportEXDialog& dialog = openDialog(*report);
    type(contentOf(dialog), QStringLiteral("New "));
    answer(question, "Cancel");
    press(dialog, QStringLiteral("Cancel"));
    // Compares addresses, so it is the same dialog with the typed text still in it, which the next
    // step relies on.
    ASSERT_EQ(ObjectDialogs::dialogOf(*report), &dialog) << "kept open";

    // Nothing is typed again: the change is still pending, so the second Cancel asks once more.
    // "No" closes the dialog and leaves the content alone.
    answer(question, "No");
    press(dialog, QStringLiteral("Cancel"));
    EXPECT_EQ(ObjectDialogs::dialogOf(*report), nullptr);
    EXPECT_EQ(report->content(), "# Weekly\nFirst text\n");

    CNwHtmlReportEXDialog& again = openDialog(*report);
    type(contentOf(again), QStringLiteral("New "));
    // "Yes" applies before closing, so Cancel here ends with the new text in the report.
    answer(question, "Yes");
    press(again, QStringLiteral("Cancel"));
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(ObjectDialogs::dialogOf(*report), nullptr);
    EXPECT_EQ(report->content(), "New # Weekly\nFirst text\n");
}

// The modal dialog of the type under way when the next event comes, handed to `act`; none
// fails the test.
template <class Dialog, class Act> void onModal(Act act) {
    // Call this before the command that opens the dialog. The command blocks in the dialog's own
    // event loop, and the zero timer fires there. `act` is copied because this function has
    // returned by then; locals it refers to live on in the test, which is still waiting in the
    // command.
    QTimer::singleShot(0, [act] {
        auto* dialog = dynamic_cast<Dialog*>(CBaseDialog::lastModalDialog());
        if (!dialog) {
            ADD_FAILURE() << "no dialog open";
            return;
        }
        act(*dialog);
    });
}

class ReportPlaceholderCommandsTest : public NwHtmlReportEXDialogTest {
protected:
    void SetUp() override {
        NwHtmlReportEXDialogTest::SetUp();
        drain = add<Drain>("Drain");
    }
    // Opens the dialog, or takes the one already open, and replaces the editor's text. The caret
    // is a position between characters, counted from 0.
    CNwHtmlReportEXContent& editing(const QString& text, int caret) {
        CNwHtmlReportEXContent& page = contentOf(openDialog(*report));
        page.editor.setPlainText(text);
        // textCursor() returns a copy, so the moved cursor has to be set again. This follows
        // setPlainText(), which puts the caret back to the start.
        QTextCursor cursor = page.editor.textCursor();
        cursor.setPosition(caret);
        page.editor.setTextCursor(cursor);
        return page;
    }

    Drain* drain = nullptr;
};

TEST_F(ReportPlaceholderCommandsTest, AddObjectRebuildsThePlaceholderThroughTheWizard) {
    // The placeholder begins at position 2, so caret 4 lies inside it, between "D" and "r". The
    // text around it must stay untouched.
    CNwHtmlReportEXContent& page = editing(QStringLiteral("x [Drain, \"Old\"] y"), 4);
    onModal<CHtmlReportExWizard>([](CHtmlReportExWizard& wizard) {
        EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Object Parameters - Drain"));
        EXPECT_TRUE(wizard.isRowShown(CHtmlReportExWizard::statisticsRow)) << "statistics";
        EXPECT_EQ(wizard.edit(CHtmlReportExWizard::captionId).text(), QStringLiteral("Old"));
        wizard.edit(CHtmlReportExWizard::captionId).setText(QStringLiteral("Exits"));
        wizard.button(CHtmlReportExWizard::okId)->click();
    });
    EXPECT_TRUE(page.OnCommand(CNwHtmlReportEXContent::addObjectCommand));
    EXPECT_EQ(page.editor.toPlainText(), QStringLiteral("x [Drain, \"Exits\"] y"));
    EXPECT_TRUE(page.contentChanged());
    ObjectDialogs::invoke(*report, NwHtmlReportEXDialog::actionApply);
    EXPECT_NE(report->content().find("[Drain, \"Exits\"]"), std::string::npos);
}

TEST_F(ReportPlaceholderCommandsTest, CancelInTheWizardLeavesThePlaceholder) {
    CNwHtmlReportEXContent& page = editing(QStringLiteral("[Drain, \"Old\"]"), 2);
    onModal<CHtmlReportExWizard>([](CHtmlReportExWizard& wizard) {
        wizard.edit(CHtmlReportExWizard::captionId).setText(QStringLiteral("Gone"));
        wizard.button(CHtmlReportExWizard::cancelId)->click();
    });
    page.OnCommand(CNwHtmlReportEXContent::addObjectCommand);
    EXPECT_EQ(page.editor.toPlainText(), QStringLiteral("[Drain, \"Old\"]"));
}

TEST_F(ReportPlaceholderCommandsTest, AddImagePicksAnImageInTheOverviewThenTheWizardWritesIt) {
    // The "!" marks an image placeholder. Its name "none" matches no icon of the drain, so the
    // overview opens without a selection, while the size of 40% must survive into the rebuilt
    // text.
    CNwHtmlReportEXContent& page = editing(QStringLiteral("[!Drain, \"none\", 40%]"), 3);
    std::string picked;
    onModal<CImagesOverview>([&picked](CImagesOverview& overview) {
        ASSERT_FALSE(overview.canvas().icons().empty()) << "the drain's images";
        EXPECT_EQ(overview.GetSelImageIdx(), -1) << "no image of that name";
        overview.canvas().select(0);
        picked = overview.GetSelImageName();
        // The wizard follows the overview within the same command, so its handler is queued from
        // inside this one, before OK closes the overview. Queued earlier, it would meet the wrong
        // dialog.
        onModal<CHtmlReportExWizard>([](CHtmlReportExWizard& wizard) {
            EXPECT_EQ(wizard.edit(CHtmlReportExWizard::sizeId).text(), QStringLiteral("40"));
            wizard.button(CHtmlReportExWizard::okId)->click();
        });
        overview.button(CImagesOverview::okId)->click();
    });
    page.OnCommand(CNwHtmlReportEXContent::addImageCommand);
    EXPECT_EQ(page.editor.toPlainText().toStdString(), "[!Drain, \"" + picked + "\", 40%]");
}

TEST_F(ReportPlaceholderCommandsTest, EachCommandRefusesThePlaceholderOfTheOtherSort) {
    // Caret 2 lies in the image placeholder, where adding an object is refused. Position 16 below
    // lies in the second one, which starts at 14, where adding an image is refused.
    CNwHtmlReportEXContent& page = editing(QStringLiteral("[!Drain, \"x\"] [Drain]"), 2);
    page.OnCommand(CNwHtmlReportEXContent::addObjectCommand);
    EXPECT_EQ(CBaseDialog::lastModalDialog(), nullptr);
    QTextCursor cursor = page.editor.textCursor();
    cursor.setPosition(16);
    page.editor.setTextCursor(cursor);
    page.OnCommand(CNwHtmlReportEXContent::addImageCommand);
    EXPECT_EQ(page.editor.toPlainText(), QStringLiteral("[!Drain, \"x\"] [Drain]"));
}

TEST_F(ReportPlaceholderCommandsTest, WithoutPlaceholderTheChosenObjectGetsANewOne) {
    // Caret 3 lies between the two spaces, so the new placeholder ends up with one on either side.
    CNwHtmlReportEXContent& page = editing(QStringLiteral("ab  cd"), 3);
    const std::string path = drain->getPath().value_or("");
    ASSERT_FALSE(path.empty());
    onModal<CObjAttrSelection>([&path](CObjAttrSelection& selection) {
        qobject_cast<QLineEdit*>(selection.control(CObjectSelection::pathId))
            ->setText(QString::fromStdString(path));
        // With the absolute path chosen, the placeholder holds the drain's full path, which is
        // what the expected text is built from.
        qobject_cast<QCheckBox*>(selection.control(CObjectSelection::absoluteId))->setChecked(true);
        onModal<CHtmlReportExWizard>(
            [](CHtmlReportExWizard& wizard) { wizard.button(CHtmlReportExWizard::okId)->click(); });
        selection.button(CObjectSelection::okId)->click();
    });
    page.OnCommand(CNwHtmlReportEXContent::addObjectCommand);
    EXPECT_EQ(page.editor.toPlainText().toStdString(), "ab [" + path + "] cd");
}

TEST_F(ReportPlaceholderCommandsTest, NewImageMakesAPictureAnIconOfTheReportAndShowsIt) {
    CommandLineOptions::setNoMessageBox(false);
    TempFolder folder;
    // The icon's name ends at the first dot: "Line.v2.png" gives "Line". Choosing the same file
    // again gives "Line1" and then "Line2", so names stay unique within the report.
    const std::string file = (folder / "Line.v2.png").string();
    ASSERT_TRUE(QImage(12, 4, QImage::Format_RGB32).save(QString::fromStdString(file)));
    // The report may have icons already, so the new ones are counted from here and the first of
    // them has this index.
    const std::int32_t before = report->icons().count();
    const auto newImage = [&](const QString& text, int caret, const QString& expected) {
        CNwHtmlReportEXContent& page = editing(text, caret);
        // The wizard's handler is queued only once the file is chosen, because the wizard opens
        // after that.
        whenFileChosen(file, [] {
            onModal<CHtmlReportExWizard>([](CHtmlReportExWizard& wizard) {
                EXPECT_TRUE(
                    wizard.windowTitle().startsWith(QStringLiteral("Object Parameters - ")));
                EXPECT_TRUE(wizard.windowTitle().contains(QStringLiteral(", \"Line")))
                    << "the new icon";
                wizard.button(CHtmlReportExWizard::okId)->click();
            });
        });
        EXPECT_TRUE(page.OnCommand(CNwHtmlReportEXContent::newImageCommand));
        EXPECT_EQ(page.editor.toPlainText(), expected);
    };
    newImage(QStringLiteral("ab  cd"), 3, QStringLiteral("ab [!self, \"Line\"] cd"));
    // The object's spelling "SELF" is kept, but the old name and the 40% size give way to the new
    // icon.
    newImage(QStringLiteral("[!SELF, \"Old\", 40%] x"), 3, QStringLiteral("[!SELF, \"Line1\"] x"));
    // The icon is the report's, whatever object the placeholder named.
    newImage(QStringLiteral("[Drain] x"), 2, QStringLiteral("[!self, \"Line2\"] x"));
    // Stops the test if an icon is missing, as the next lines read the one at index `before`.
    ASSERT_EQ(report->icons().count(), before + 3);
    EXPECT_STREQ(report->icons().at(before).name.getText(), "Line");
    EXPECT_EQ(report->icons().at(before).width, 12);

    CNwHtmlReportEXContent& page = editing(QStringLiteral("ab"), 1);
    // An empty file name stands for a cancelled choice: no wizard is expected, the text stays and
    // no icon is added.
    whenFileChosen("");
    page.OnCommand(CNwHtmlReportEXContent::newImageCommand);
    EXPECT_EQ(page.editor.toPlainText(), QStringLiteral("ab")) << "cancelled";
    EXPECT_EQ(report->icons().count(), before + 3);
}

} // namespace
