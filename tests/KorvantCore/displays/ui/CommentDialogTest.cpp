// A comment's dialog: its pages show the comment with its own states, applying them sets the
// comment, an empty shown text is refused, and a derived comment keeps following its origin.
#include "KorvantCore/displays/ui/CommentDialog.h"

#include "KorvantCore/displays/Comment.h"
#include "KorvantCore/displays/CommentWindows.h"
#include "KorvantCore/displays/ui/CommentWindowsUI.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/objectdialogs/CComment_Dialog.h"
#include "KorvantUI/objectdialogs/CCommenttext_Dialog.h"
#include "KorvantUI/objectdialogs/pages/CComment_Content.h"
#include "KorvantUI/objectdialogs/pages/CComment_Display.h"
#include "KorvantUI/tooldialogs/CDateDialog.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CommentDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        comment = add<Comment>("Note");
    }
    void TearDown() override {
        // An object whose dialog was opened through `openDialog` is closed here by pointer, so it
        // must live until the teardown.
        for (NwObj* object : opened)
            ObjectDialogs::close(*object);
        // The closed dialogs are deleted while the comments they show still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    CComment_Dialog& openDialog(Comment& of) {
        EXPECT_TRUE(of.openDialog(false));
        opened.push_back(&of);
        auto* dialog = dynamic_cast<CComment_Dialog*>(ObjectDialogs::dialogOf(of));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }

    Comment* comment = nullptr;
    std::vector<NwObj*> opened;
};

TEST_F(CommentDialogTest, ThePagesShowTheCommentAndApplyWhatTheUserChanged) {
    CComment_Dialog& dialog = openDialog(*comment);
    CComment_Display& look = *dialog.GetDisplayPage();
    CComment_Content& content = *dialog.GetContentPage();
    // These are the values of a new comment: the shown text "Text" and the content saved as RTF.
    // Later tests count on both.
    EXPECT_EQ(look.name.GetEditFieldUtf8(), "Note");
    EXPECT_EQ(look.text.toPlainText(), QStringLiteral("Text"));
    EXPECT_TRUE(content.saveAsRtf.isChecked());

    look.name.SetEditField(u"Memo");
    // The line break is typed as a carriage return and a line feed; the comment keeps a single
    // line feed.
    look.text.setPlainText(QStringLiteral("first\r\nsecond"));
    look.font.SetCurSel(2);
    content.content.setPlainText(u"the long text");
    // With RTF switched off the content is stored as typed and can be compared with the plain
    // text.
    content.setSaveAsRtf(false);
    ObjectDialogs::invoke(*comment, CommentDialog::actionApply);
    EXPECT_STREQ(comment->getName(), "Memo");
    EXPECT_EQ(comment->text(), u"first\nsecond");
    EXPECT_EQ(comment->font(), 2);
    EXPECT_FALSE(comment->isRtf());
    EXPECT_EQ(comment->content(), "the long text");
}

TEST_F(CommentDialogTest, InsertDateOrTimePutsTheChosenLineAtTheCaretOnlyOnOk) {
    CComment_Content& page = *openDialog(*comment).GetContentPage();
    page.setSaveAsRtf(false);
    page.content.setPlainText(u"due: ");
    // `setPlainText` leaves the caret at the start, where the date would land in front of "due: ".
    page.content.moveCursor(QTextCursor::End);
    // Clears the mark that filling the field may have left, so that a flag set later can come only
    // from the insertion.
    page.contentInherit.SetChangeFlag(false);
    QString chosen;
    // The command runs a modal dialog and returns once that is closed, so the answer is scheduled
    // beforehand and fires in the dialog's own event loop. `button` is copied because this lambda
    // has returned by then, while `chosen` belongs to the test and lives on.
    auto answer = [&chosen](int button) {
        QTimer::singleShot(0, [&chosen, button] {
            auto* date = dynamic_cast<CDateDialog*>(CBaseDialog::lastModalDialog());
            if (!date) {
                ADD_FAILURE() << "no date dialog";
                // Any other modal dialog is rejected, or the command would never return and the
                // test would hang.
                if (CBaseDialog* modal = CBaseDialog::lastModalDialog())
                    modal->reject();
                return;
            }
            date->formats().setCurrentRow(date->formats().count() - 1);
            // The line is remembered from the list, since dates and times depend on when the test
            // runs and cannot be written down as constants.
            chosen = date->formats().currentItem()->text();
            QTest::mouseClick(date->control(button), Qt::LeftButton);
        });
    };
    // Cancel comes first: neither the text nor the change flag may move, although a line was
    // selected in the dialog.
    answer(CDateDialog::cancelId);
    EXPECT_TRUE(page.OnCommand(CComment_Content::insertDateOrTimeCommand));
    EXPECT_EQ(page.content.toPlainText(), "due: ");
    EXPECT_FALSE(page.contentInherit.GetChangeFlag());

    answer(CDateDialog::okId);
    EXPECT_TRUE(page.OnCommand(CComment_Content::insertDateOrTimeCommand));
    ASSERT_FALSE(chosen.isEmpty());
    EXPECT_EQ(page.content.toPlainText(), "due: " + chosen);
    EXPECT_TRUE(page.contentInherit.GetChangeFlag()) << "the inserted text is the comment's own";
    ObjectDialogs::invoke(*comment, CommentDialog::actionApply);
    EXPECT_EQ(QString::fromStdString(comment->content()), "due: " + chosen);
}

TEST_F(CommentDialogTest, AnEmptyShownTextIsRefusedAndTheOldOneStays) {
    CComment_Dialog& dialog = openDialog(*comment);
    // Drops earlier output, so the message found below stems from this Apply.
    console.output.clear();
    // Blanks and line breaks alone count as an empty text.
    dialog.GetDisplayPage()->text.setPlainText(QStringLiteral("  \r\n "));
    ObjectDialogs::invoke(*comment, CommentDialog::actionApply);
    EXPECT_NE(console.output.find("Comment must not be empty."), std::string::npos)
        << console.output;
    EXPECT_EQ(comment->text(), u"Text");
}

TEST_F(CommentDialogTest, ADerivedCommentAppliedUnchangedKeepsFollowingItsOrigin) {
    comment->setContent("origin's");
    auto* derived = static_cast<Comment*>(NwObj::cloneAndRepair(comment, NwObj::modeDerive));
    place(derived, "Derived");
    CComment_Dialog& dialog = openDialog(*derived);
    // A change flag that is off marks the field as inherited, and Apply must leave it so.
    EXPECT_FALSE(dialog.GetContentPage()->contentInherit.GetChangeFlag());
    EXPECT_FALSE(dialog.GetDisplayPage()->textInherit.GetChangeFlag());
    ObjectDialogs::invoke(*derived, CommentDialog::actionApply);
    // The name is masked out because placing the derived comment gave it one of its own. Any other
    // flag left here would mean that Apply had cut an attribute off from the origin.
    EXPECT_EQ(derived->localFlags() & ~Comment::localName, 0);
    // The origin changes after the Apply; both values arrive at the derived comment only if it
    // still inherits them.
    comment->setContent("changed");
    ASSERT_TRUE(comment->setText(u"new"));
    EXPECT_EQ(derived->content(), "changed");
    EXPECT_EQ(derived->text(), u"new");
}

TEST_F(CommentDialogTest, TheCommentWindowShowsTheContentAndFollowsItsChanges) {
    // Without RTF the window's plain text equals the content as it was set.
    comment->setRtf(false);
    comment->setContent("first");
    auto* derived = static_cast<Comment*>(NwObj::cloneAndRepair(comment, NwObj::modeDerive));
    place(derived, "Derived");
    NwObjRequest open("openComment");
    ASSERT_TRUE(open.call(*derived));
    EXPECT_TRUE(open.result().getBoolean());
    auto* windows = dynamic_cast<CommentWindowsUI*>(CommentWindows::installed());
    ASSERT_NE(windows, nullptr);
    CCommenttext_Dialog* window = windows->windowOf(*derived);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->text().toPlainText(), QStringLiteral("first"));
    EXPECT_TRUE(window->text().isReadOnly());
    EXPECT_EQ(window->windowTitle(), QString::fromStdString(derived->getPath().value_or("")));
    NwObjRequest content("Cont");
    // The change is made at the origin, while the open window belongs to the derived comment, so
    // the news has to travel down the inheritance to reach it.
    ASSERT_TRUE(content.text("second").assign(*comment));
    EXPECT_EQ(window->text().toPlainText(), QStringLiteral("second"))
        << "the derived comment's window shows the origin's new content";
    window->close();
    // The window closed by the user goes by a deferred delete, which has to be sent by hand here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(windows->isOpen(*derived)) << "closed by the user";
    ObjCommand show{};
    show.kind = Comment::showCommentCommand;
    derived->executeCommand(show);
    EXPECT_TRUE(windows->isOpen(*derived)) << "the context menu opens it again";
    const Comment* gone = derived;
    // The window is open at this moment, so it is the end of the comment that has to close it.
    derived->destroyNow();
    EXPECT_FALSE(windows->isOpen(*gone)) << "the window goes with its comment";
}

} // namespace
