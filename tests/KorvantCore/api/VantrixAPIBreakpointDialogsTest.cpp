// The two breakpoint dialogs on an event controller, clicked and typed into: the list shows the
// controller's breakpoints, New... and Edit... open the edit dialog filled by the core, OK and
// Cancel go back to it, Delete and Close act on the list.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/events/BreakpointList.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/methods/Formula.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/objectdialogs/CBreakPtDialog.h"
#include "KorvantUI/objectdialogs/CBreakpointsDialog.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Drives the real dialogs on the controller that the model fixture provides. The helpers send
// mouse and key events instead of calling handlers, so a test passes through the same path as a
// user's input. The list dialog provides the edit dialog; the tests check the dialogs and the
// controller's breakpoint list against each other.
class BreakpointDialogsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
        // The dialogs reach the core through this interface, so it is set up before the first one
        // is constructed.
        DialogIF::Initialize(VantrixAPI::Vantrix());
        drain = add<Drain>("Drain");
        dialog = std::make_unique<CBreakpointsDialog>(controller->getObjLink());
    }
    void TearDown() override {
        // The dialog goes while the controller still exists, because closing it can cancel an open
        // edit and so change the controller's list.
        dialog.reset();
        ModelTest::TearDown();
    }

    // The reference belongs to the current list dialog and must not be used after that dialog is
    // reset.
    CBreakPtDialog& edit() const { return dialog->editDialog(); }
    void click(CBaseDialog& on, int id) {
        // The cast is unchecked, so the id must be that of a push button.
        QTest::mouseClick(static_cast<QPushButton*>(on.control(id)), Qt::LeftButton);
    }
    // Selects and deletes the old text first, so that the typed text replaces it. Without that,
    // "20" typed over "10" would be added to it.
    void type(int id, const char* text) {
        QLineEdit& field = edit().field(id);
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_Delete);
        QTest::keyClicks(&field, QString::fromUtf8(text));
    }
    // The row must exist. The click goes to the viewport because the item's rectangle is given in
    // the viewport's coordinates, not in those of the tree widget.
    void clickRow(int row, bool twice = false) {
        QTreeWidget& list = dialog->list();
        const QPoint at = list.visualItemRect(list.topLevelItem(row)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    }
    QString cell(int row, int column) const {
        return dialog->list().topLevelItem(row)->text(column);
    }
    // Keeps two states apart: -1 when the controller has no list at all, 0 when it has one that is
    // empty.
    int breakpointCount() const {
        return controller->breakpoints() ? controller->breakpoints()->count() : -1;
    }
    // A breakpoint with only its start time, made through New... and OK.
    void addWithStartTime(const char* text) {
        // One filled field is enough for OK to keep the breakpoint; with all of them empty it
        // would be removed again.
        click(*dialog, CBreakpointsDialog::newId);
        type(CBreakPtDialog::startTimeId, text);
        click(edit(), CBreakPtDialog::okId);
    }

    Drain* drain = nullptr;
    std::unique_ptr<CBreakpointsDialog> dialog;
};

TEST_F(BreakpointDialogsTest, AcceptingTheEditWithEveryFieldEmptyRemovesTheBreakpoint) {
    // The fixture does not call show, so constructing the dialog is what opens it.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Breakpoints"));
    QStringList headers;
    for (int column = 0; column < dialog->list().columnCount(); ++column)
        headers << dialog->list().headerItem()->text(column);
    EXPECT_EQ(headers, (QStringList{"Event Type", "Start Time", "Stop Time", "Receiver", "Sender",
                                    "Condition", "Trace File"}));
    EXPECT_EQ(dialog->list().topLevelItemCount(), 0);

    click(*dialog, CBreakpointsDialog::newId);
    ASSERT_TRUE(edit().isVisible());
    EXPECT_EQ(edit().windowTitle(), QStringLiteral("Breakpoint"));
    for (int id :
         {CBreakPtDialog::receiverId, CBreakPtDialog::senderId, CBreakPtDialog::startTimeId,
          CBreakPtDialog::stopTimeId, CBreakPtDialog::conditionId, CBreakPtDialog::traceFileId})
        EXPECT_TRUE(edit().field(id).text().isEmpty()) << id;
    EXPECT_EQ(edit().typeBox().currentText(), QStringLiteral("*"));
    EXPECT_EQ(edit().typeBox().itemText(1), QString::fromUtf8(eventTypeNameUtf8(eventUnitArrives)))
        << "the first type after any";
    // New... enters the breakpoint into the controller's list before OK is pressed, which is why
    // both an empty OK and Cancel have to take it out again.
    EXPECT_EQ(breakpointCount(), 1);
    ASSERT_EQ(dialog->list().topLevelItemCount(), 1) << "the new breakpoint is listed at once";
    EXPECT_EQ(cell(0, 0), QStringLiteral("*"));

    click(edit(), CBreakPtDialog::okId);
    EXPECT_FALSE(edit().isVisible());
    // The count is 0 and not -1: the breakpoint is gone, but its list stays as long as the dialog
    // is open.
    EXPECT_EQ(breakpointCount(), 0);
    EXPECT_EQ(dialog->list().topLevelItemCount(), 0);

    // An empty list goes with its dialog.
    click(*dialog, CBreakpointsDialog::closeId);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(controller->breakpoints(), nullptr);
}

TEST_F(BreakpointDialogsTest, WhatIsTypedBecomesTheBreakpointAndShowsInItsRow) {
    click(*dialog, CBreakpointsDialog::newId);
    type(CBreakPtDialog::receiverId, "Drain");
    type(CBreakPtDialog::startTimeId, "10");
    // Read as one minute and stored in seconds, so the stop time is 60 below, while the plain "10"
    // above stays 10.
    type(CBreakPtDialog::stopTimeId, "1:00");
    type(CBreakPtDialog::conditionId, "?.name = \"Drain\"");
    type(CBreakPtDialog::traceFileId, ".");
    // A leading "*" binds the object the absolute path names.
    const std::string bound = "*" + drain->getPath().value_or("");
    type(CBreakPtDialog::senderId, bound.c_str());
    // The box stands on "*" at index 0, so one step down selects index 1, the unit arrival type
    // expected below.
    edit().typeBox().setFocus();
    QTest::keyClick(&edit().typeBox(), Qt::Key_Down);
    // Return in a field presses the default button, OK.
    QTest::keyClick(&edit().field(CBreakPtDialog::traceFileId), Qt::Key_Return);
    EXPECT_FALSE(edit().isVisible());

    ASSERT_EQ(breakpointCount(), 1);
    // Breakpoints are counted from 1, while the rows of the list are counted from 0: entry 1 is
    // row 0.
    const BreakpointList::Entry& entry = *controller->breakpoints()->find(1);
    // The receiver was typed as a bare name and needs the frame to be found in. The sender was
    // bound through an absolute path and resolves without any such context.
    EXPECT_EQ(entry.receiver.resolveObject(frame), drain);
    EXPECT_EQ(entry.sender.resolveObject(nullptr), drain);
    EXPECT_DOUBLE_EQ(entry.startTime, 10);
    EXPECT_DOUBLE_EQ(entry.stopTime, 60);
    EXPECT_EQ(entry.type, eventUnitArrives);
    ASSERT_NE(entry.condition, nullptr);
    EXPECT_STREQ(entry.condition->text(), "?.name = \"Drain\"");
    EXPECT_EQ(entry.traceFile, ".");
    EXPECT_TRUE(controller->traceActive()) << "a first trace file switches tracing on";

    ASSERT_EQ(dialog->list().topLevelItemCount(), 1);
    EXPECT_EQ(cell(0, 0), QString::fromUtf8(eventTypeNameUtf8(eventUnitArrives)));
    // The way times are written is left open here; below, the edit fields are required to show the
    // same text as the row.
    EXPECT_FALSE(cell(0, 1).isEmpty());
    EXPECT_FALSE(cell(0, 2).isEmpty());
    EXPECT_EQ(cell(0, 3), QStringLiteral("Drain"));
    EXPECT_EQ(cell(0, 4).toStdString(), bound);
    EXPECT_EQ(cell(0, 5), QStringLiteral("?.name = \"Drain\""));
    EXPECT_EQ(cell(0, 6), QStringLiteral("."));

    // Edit... shows what the row shows.
    clickRow(0);
    // Edit... acts on the row clicked just before.
    click(*dialog, CBreakpointsDialog::editId);
    ASSERT_TRUE(edit().isVisible());
    EXPECT_EQ(edit().field(CBreakPtDialog::receiverId).text(), cell(0, 3));
    EXPECT_EQ(edit().field(CBreakPtDialog::senderId).text().toStdString(), bound);
    EXPECT_EQ(edit().field(CBreakPtDialog::startTimeId).text(), cell(0, 1));
    EXPECT_EQ(edit().field(CBreakPtDialog::stopTimeId).text(), cell(0, 2));
    EXPECT_EQ(edit().field(CBreakPtDialog::conditionId).text(), cell(0, 5));
    EXPECT_EQ(edit().typeBox().currentText(), cell(0, 0));
    click(edit(), CBreakPtDialog::cancelId);
}

TEST_F(BreakpointDialogsTest, CancelDropsANewBreakpointAndLeavesAnEditedOneAsItWas) {
    addWithStartTime("10");
    ASSERT_EQ(breakpointCount(), 1);

    // A double click on the row edits it; what is typed and then cancelled by Escape is lost.
    clickRow(0, true);
    ASSERT_TRUE(edit().isOpen());
    type(CBreakPtDialog::startTimeId, "20");
    // The key goes to the field, not to the dialog, so this also shows that a field passes Escape
    // on.
    QTest::keyClick(&edit().field(CBreakPtDialog::startTimeId), Qt::Key_Escape);
    EXPECT_FALSE(edit().isVisible());
    ASSERT_EQ(breakpointCount(), 1);
    // The typed 20 stayed in the field: the entry changes when an edit is accepted, not while
    // typing.
    EXPECT_DOUBLE_EQ(controller->breakpoints()->find(1)->startTime, 10);

    click(*dialog, CBreakpointsDialog::newId);
    // The new breakpoint has its row while it is being edited, and cancelling takes back both the
    // row and the entry.
    EXPECT_EQ(dialog->list().topLevelItemCount(), 2);
    click(edit(), CBreakPtDialog::cancelId);
    EXPECT_EQ(breakpointCount(), 1);
    EXPECT_EQ(dialog->list().topLevelItemCount(), 1);
}

TEST_F(BreakpointDialogsTest, OkWithAConditionThatDoesNotCompileKeepsTheEditOpen) {
    addWithStartTime("10");
    clickRow(0, true);
    ASSERT_TRUE(edit().isOpen());
    type(CBreakPtDialog::conditionId, "?.name = = 3");
    // A valid change beside the faulty condition shows whether a refused OK takes over part of the
    // fields.
    type(CBreakPtDialog::startTimeId, "20");
    // Emptied so that the message found afterwards must come from this click.
    console.output.clear();
    click(edit(), CBreakPtDialog::okId);
    EXPECT_TRUE(edit().isVisible());
    EXPECT_TRUE(edit().isOpen());
    EXPECT_NE(console.output.find(loadResourceStringUtf8(Formula::syntaxErrorMessage)),
              std::string::npos)
        << console.output;
    // The condition is still null because this breakpoint was made with a start time alone.
    const BreakpointList::Entry& kept = *controller->breakpoints()->find(1);
    EXPECT_EQ(kept.condition, nullptr);
    EXPECT_DOUBLE_EQ(kept.startTime, 10) << "nothing of the refused fields is taken";

    // Just the condition is typed again. The start time of 20 has stayed in the open dialog and is
    // taken with it this time.
    type(CBreakPtDialog::conditionId, "?.name = \"Drain\"");
    click(edit(), CBreakPtDialog::okId);
    EXPECT_FALSE(edit().isVisible());
    // Looked up again after the accepted edit instead of relying on the reference taken before it.
    const BreakpointList::Entry& taken = *controller->breakpoints()->find(1);
    ASSERT_NE(taken.condition, nullptr);
    EXPECT_STREQ(taken.condition->text(), "?.name = \"Drain\"");
    EXPECT_DOUBLE_EQ(taken.startTime, 20);
    EXPECT_EQ(cell(0, 5), QStringLiteral("?.name = \"Drain\""));
}

TEST_F(BreakpointDialogsTest, ASecondEditIsRefusedAndDeletingARowEndsTheEdit) {
    addWithStartTime("10");
    addWithStartTime("20");
    ASSERT_EQ(dialog->list().topLevelItemCount(), 2);

    clickRow(0);
    click(*dialog, CBreakpointsDialog::editId);
    ASSERT_TRUE(edit().isOpen());
    click(*dialog, CBreakpointsDialog::newId);
    EXPECT_EQ(breakpointCount(), 2) << "no breakpoint is made while one is edited";
    // The edited line is counted from 1, and 0 means that no edit is open. It still names the
    // first breakpoint, so New... has not moved the edit either.
    EXPECT_EQ(controller->breakpoints()->editedLine(), 1);

    // Kept as a copy, since the second row moves up to row 0 once the first is deleted.
    const QString second = cell(1, 1);
    clickRow(0);
    // The deleted row is the one being edited, so its edit has to end with it; otherwise the
    // dialog would stay open for an entry that is gone.
    click(*dialog, CBreakpointsDialog::deleteId);
    ASSERT_EQ(dialog->list().topLevelItemCount(), 1);
    EXPECT_EQ(cell(0, 1), second);
    EXPECT_FALSE(edit().isOpen());
    EXPECT_FALSE(edit().isVisible());
    EXPECT_EQ(controller->breakpoints()->editedLine(), 0);

    // The list stays with its controller while it holds a breakpoint.
    click(*dialog, CBreakpointsDialog::closeId);
    EXPECT_FALSE(dialog->isVisible());
    // Closing drops the list when it is empty, as the first test shows; with one breakpoint left
    // it must survive.
    EXPECT_EQ(breakpointCount(), 1);
}

TEST_F(BreakpointDialogsTest, ReturnAndEscapeInTheListCloseItAsCloseDoes) {
    addWithStartTime("10");
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        // The first key has closed the dialog, so it is shown again before the second one is
        // tried.
        dialog->show();
        clickRow(0);
        // With a row selected, Return could be taken as a wish to edit it; the check of the edit
        // dialog below rules that out.
        QTest::keyClick(&dialog->list(), key);
        EXPECT_FALSE(dialog->isVisible()) << key;
        EXPECT_FALSE(edit().isOpen()) << key;
        EXPECT_EQ(breakpointCount(), 1) << key;
    }
}

TEST_F(BreakpointDialogsTest, ADialogClosedWithItsEditOpenCancelsTheEdit) {
    addWithStartTime("10");
    click(*dialog, CBreakpointsDialog::newId);
    ASSERT_EQ(breakpointCount(), 2);
    // Destroys the dialog without Cancel or Close. The unaccepted second breakpoint must go and
    // the first must stay. The helpers that use the dialog are off limits from here on, so the
    // controller is asked directly.
    dialog.reset();
    EXPECT_EQ(breakpointCount(), 1);
    EXPECT_EQ(controller->breakpoints()->editedLine(), 0);
}

} // namespace
