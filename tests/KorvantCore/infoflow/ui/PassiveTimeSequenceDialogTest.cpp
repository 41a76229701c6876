// A plain time sequence's dialog: opening the sequence shows it with the sequence's table and
// start values, one dialog a sequence; Apply sets the start values, Cancel leaves them, a value
// the value column refuses is said, and the dialog goes with its sequence.
#include "KorvantCore/infoflow/ui/PassiveTimeSequenceDialog.h"

#include "KorvantCore/infoflow/PassiveTimeSequence.h"
#include "KorvantCore/infoflow/ui/TimeSequencePages.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantUI/grid/ListViewGroupe.h"
#include "KorvantUI/objectdialogs/PassiveTimeSequenceDlg.h"
#include "KorvantUI/objectdialogs/pages/TimeSequenceContents.h"
#include "KorvantUI/objectdialogs/pages/TimeSequenceStartValue.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTabBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Tests the dialog that a time sequence opens as its own window. The sequence belongs to the test
// through a unique_ptr and is not placed in the model, so a test can end its life at will and
// watch the dialog follow. Start values are typed into the second page and taken or dropped by
// calling OnApply or OnCancel directly. Widgets are deleted later through posted events, so checks
// that something is gone run those events first.
class PassiveTimeSequenceDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        sequence = std::make_unique<PassiveTimeSequence>(nullptr, List::copyMode);
        TransientObject value;
        value.setString("ten");
        sequence->insertAt(10, value, false);
    }
    void TearDown() override {
        // The sequence goes first and takes its dialog along; remaining editors and pending
        // deletes follow while the model still stands.
        sequence.reset();
        ListEditor::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    PassiveTimeSequenceDlg& openDialog() {
        // Opened through the base class, as code that knows it only as a list would do, and it
        // still has to get the dialog.
        List& list = *sequence;
        EXPECT_TRUE(list.openWindow()) << "its own window is its dialog";
        PassiveTimeSequenceDlg* dialog = PassiveTimeSequenceDialog::dialogOf(*sequence);
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    static std::string text(TextChCtrl& field) {
        return QString::fromStdU16String(field.GetEditField()).toStdString();
    }

    std::unique_ptr<PassiveTimeSequence> sequence;
};

TEST_F(PassiveTimeSequenceDialogTest, OpeningTheSequenceShowsItsTableAndStartValues) {
    sequence->setReferenceTime(5);
    PassiveTimeSequenceDlg& dialog = openDialog();
    ASSERT_EQ(dialog.GetTabControl()->count(), 2);
    EXPECT_EQ(dialog.GetTabControl()->tabText(0).toStdString(), "Contents");
    EXPECT_EQ(dialog.GetTabControl()->tabText(1).toStdString(), "Start Values");
    EXPECT_TRUE(dialog.GetTimeSequenceContentsPage()->groupView()->showsList());
    ListEditor* editor = ListEditor::findForList(sequence.get());
    ASSERT_NE(editor, nullptr);
    // The table's editor sits inside the dialog and has no window of its own.
    EXPECT_TRUE(editor->inDialogView());
    TimeSequenceStartValue& start = *dialog.GetTimeSequenceStartValuePage();
    // A scratch field filled by the same function the pages use gives the expected text, so the
    // test does not depend on how a time is written.
    EditChCtrl shown;
    TimeSequencePages::showTime(shown, 5, true);
    EXPECT_EQ(text(start.referenceTime), text(shown));
    EXPECT_EQ(start.referenceKind.GetCurSel(), 0);
    EXPECT_TRUE(start.defaultValue.GetEditField().empty()) << "an empty text";

    // Opening again succeeds but brings back the existing dialog, so a sequence never has two sets
    // of unsaved edits.
    EXPECT_TRUE(sequence->openWindow());
    EXPECT_EQ(PassiveTimeSequenceDialog::dialogOf(*sequence), &dialog) << "one a sequence";
}

TEST_F(PassiveTimeSequenceDialogTest, ApplyTakesTheStartValuesAndCancelLeavesThem) {
    PassiveTimeSequenceDlg& dialog = openDialog();
    TimeSequenceStartValue& start = *dialog.GetTimeSequenceStartValuePage();
    // No change flag is set here: a text that differs from the one shown is enough for Apply to
    // take it. 1:00 is read as 60.
    start.referenceTime.SetEditField(u"1:00");
    start.defaultValue.SetEditField(u"before");
    dialog.OnApply();
    EXPECT_DOUBLE_EQ(sequence->referenceTime(), 60);
    // Checked first, as the value need not hold a string and the comparison below reads through
    // the pointer.
    ASSERT_NE(sequence->defaultValue().getString(), nullptr);
    EXPECT_STREQ(sequence->defaultValue().getString(), "before");

    // Would make 120 if it were applied; after Cancel the 60 from the earlier Apply must still be
    // there.
    start.referenceTime.SetEditField(u"2:00");
    start.defaultValue.SetEditField(u"after");
    dialog.OnCancel();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PassiveTimeSequenceDialog::dialogOf(*sequence), nullptr);
    EXPECT_EQ(ListEditor::findForList(sequence.get()), nullptr) << "its table's editor went too";
    EXPECT_DOUBLE_EQ(sequence->referenceTime(), 60);
    EXPECT_STREQ(sequence->defaultValue().getString(), "before");
}

TEST_F(PassiveTimeSequenceDialogTest, AValueTheValueColumnRefusesIsSaidAndKept) {
    sequence->setValueType(ldtInteger);
    TransientObject three;
    // A valid integer to begin with, so the final check can tell a kept value from one that was
    // cleared.
    three.setInteger(3);
    sequence->setDefaultValue(three);
    PassiveTimeSequenceDlg& dialog = openDialog();
    dialog.GetTimeSequenceStartValuePage()->defaultValue.SetEditField(u"many");
    ConsoleRecorder console;
    dialog.OnApply();
    // Asserted because front() must not be called on an empty list.
    ASSERT_FALSE(console.lines().empty());
    EXPECT_NE(console.lines().front().find("Wrong data type"), std::string::npos) << console.output;
    EXPECT_EQ(sequence->defaultValue().getInteger(), 3);
}

// A sequence that takes its settings from another (a derived trigger's times) keeps taking those
// it was left with; only a changed one becomes its own.
TEST_F(PassiveTimeSequenceDialogTest, ApplyingUnchangedSettingsLeavesThemInherited) {
    sequence->setReferenceTime(5);
    // The original moves to a local and its clone takes its place in the fixture, so openDialog
    // works on the sequence that inherits.
    std::unique_ptr<PassiveTimeSequence> origin = std::move(sequence);
    sequence.reset(static_cast<PassiveTimeSequence*>(origin->clone(List::shell)));
    ASSERT_FALSE(sequence->owns(TimeSequence::ownReferenceTime));
    // The value reads as 5 although the clone does not own it: it comes from the origin.
    ASSERT_DOUBLE_EQ(sequence->referenceTime(), 5);
    PassiveTimeSequenceDlg& dialog = openDialog();
    dialog.OnApply();
    EXPECT_FALSE(sequence->owns(TimeSequence::ownAbsolute));
    EXPECT_FALSE(sequence->owns(TimeSequence::ownReferenceTime));
    EXPECT_FALSE(sequence->owns(TimeSequence::ownDefaultValue));

    dialog.GetTimeSequenceStartValuePage()->defaultValue.SetEditField(u"before");
    dialog.OnApply();
    // Only the edited field becomes own. The reference time went through the same Apply and stays
    // inherited.
    EXPECT_TRUE(sequence->owns(TimeSequence::ownDefaultValue));
    EXPECT_FALSE(sequence->owns(TimeSequence::ownReferenceTime));
    dialog.OnCancel();
    // The origin is a local and dies when the test returns, before TearDown runs, so the sequence
    // that draws on it has to be released here.
    sequence.reset();
}

TEST_F(PassiveTimeSequenceDialogTest, TheDialogGoesWithItsSequence) {
    // A QPointer turns null when its object is destroyed, so the dialog's end can be checked
    // without touching freed memory.
    QPointer<PassiveTimeSequenceDlg> dialog = &openDialog();
    sequence.reset();
    // Either outcome is fine at this point: already deleted, or hidden and waiting for the
    // deferred delete that is run next.
    EXPECT_TRUE(dialog.isNull() || dialog->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

} // namespace
