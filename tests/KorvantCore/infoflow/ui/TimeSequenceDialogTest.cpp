// A time-sequence object's dialog: it opens for the object with the recorded table first, its
// pages show the start values and the recording settings, Apply sets them and Cancel leaves
// them, a refused text is said and keeps the setting, a derived object keeps following its
// origin where it changed nothing, and the contents page's buttons sort and fill the table.
#include "KorvantCore/infoflow/ui/TimeSequenceDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/infoflow/ActiveTimeSequence.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/infoflow/NwTimeSequence.h"
#include "KorvantCore/infoflow/ui/TimeSequencePages.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/grid/ListViewGroupe.h"
#include "KorvantUI/objectdialogs/TimeSequenceDlg.h"
#include "KorvantUI/objectdialogs/pages/TimeSequenceContents.h"
#include "KorvantUI/objectdialogs/pages/TimeSequenceRecording.h"
#include "KorvantUI/objectdialogs/pages/TimeSequenceStartValue.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/lists/CellText.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TimeSequenceDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        node = add<NwTimeSequence>("Seq");
        node->setClass(true);
        recorder = node->recorder();
        ASSERT_NE(recorder, nullptr);
    }
    void TearDown() override {
        for (NwObj* object : opened)
            ObjectDialogs::close(*object);
        ListEditor::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    TimeSequenceDlg& openDialog(NwTimeSequence& of) {
        EXPECT_TRUE(of.open());
        opened.push_back(&of);
        auto* dialog = dynamic_cast<TimeSequenceDlg*>(ObjectDialogs::dialogOf(of));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    NwTimeSequence& derive() {
        auto* derived = static_cast<NwTimeSequence*>(node->cloneObject(NwObj::modeDerive));
        place(derived, "Derived");
        return *derived;
    }
    void addRow(double time, const char* value) {
        TransientObject text;
        text.setString(value);
        recorder->insertAt(time, text, false);
    }
    static std::string text(TextChCtrl& field) {
        return QString::fromStdU16String(field.GetEditField()).toStdString();
    }
    static std::string timeText(double seconds) {
        EditChCtrl field;
        TimeSequencePages::showTime(field, seconds, true);
        return text(field);
    }

    NwTimeSequence* node = nullptr;
    ActiveTimeSequence* recorder = nullptr;
    std::vector<NwObj*> opened;
};

TEST_F(TimeSequenceDialogTest, OpeningTheObjectShowsItsTableFirstAndItsSettingsOnThePages) {
    addRow(10, "ten");
    recorder->setReferenceTime(5);
    TransientObject start;
    start.setString("before");
    recorder->setDefaultValue(start);
    recorder->setPath("Station.Value");
    recorder->setSampling(true);
    recorder->setPeriod(90);
    TimeSequenceDlg& dialog = openDialog(*node);

    std::vector<std::string> tabs;
    for (int i = 0; i < dialog.GetTabControl()->count(); ++i)
        tabs.push_back(dialog.GetTabControl()->tabText(i).toStdString());
    EXPECT_EQ(tabs,
              (std::vector<std::string>{"Contents", "Start Values", "Record", "User-defined"}));
    TimeSequenceContents* contents = dialog.GetTimeSequenceContentsPage();
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(dialog.GetPage(0), contents);
    EXPECT_TRUE(contents->groupView()->showsList());
    ListEditor* editor = ListEditor::findForList(recorder);
    ASSERT_NE(editor, nullptr) << "the object's own table";
    EXPECT_TRUE(editor->inDialogView());

    TimeSequenceStartValue& start_ = *dialog.GetTimeSequenceStartValuePage();
    EXPECT_EQ(start_.referenceKind.GetCurSel(), 0);
    EXPECT_EQ(text(start_.referenceTime), timeText(5));
    EXPECT_FALSE(start_.referenceTime.isHidden());
    EXPECT_TRUE(start_.referenceDate.isHidden());
    EXPECT_EQ(text(start_.defaultValue), "before");
    EXPECT_FALSE(start_.defaultValue.GetChangeFlagWindowEnabled()) << "nothing to inherit";

    TimeSequenceRecording& record = *dialog.GetTimeSequenceRecordingPage();
    EXPECT_EQ(text(record.value), "Station.Value");
    ASSERT_NE(record.value.field().getObjLink(), nullptr);
    EXPECT_EQ(record.value.field().getObjLink()->getOLObject(), frame)
        << "paths name objects from the frame that holds the object";
    EXPECT_EQ(record.mode.GetCurSel(), 1);
    EXPECT_FALSE(record.interval.isHidden()) << "sampling shows its interval";
    EXPECT_EQ(text(record.interval), timeText(90));
    EXPECT_FALSE(record.activeBox()->isChecked());

    dialog.OnCancel();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ObjectDialogs::dialogOf(*node), nullptr);
    EXPECT_EQ(ListEditor::findForList(recorder), nullptr) << "the table's editor went too";
}

TEST_F(TimeSequenceDialogTest, ApplyTakesTheEditsAndCancelLeavesTheSequenceAsItWas) {
    recorder->setReferenceDate(86400.0 * 365);
    TimeSequenceDlg& dialog = openDialog(*node);
    TimeSequenceStartValue& start = *dialog.GetTimeSequenceStartValuePage();
    TimeSequenceRecording& record = *dialog.GetTimeSequenceRecordingPage();
    const std::string dateShown = text(start.referenceDate);

    start.referenceKind.SetCurSel(1);
    EXPECT_FALSE(start.referenceDate.isHidden()) << "a date reference shows its date";
    EXPECT_TRUE(start.referenceTime.isHidden());
    start.defaultValue.SetEditField(u"idle");
    record.value.SetEditField(u"Buffer.numMU");
    record.mode.SetCurSel(1);
    record.interval.SetEditField(u"2:00");
    dialog.OnApply();
    EXPECT_TRUE(recorder->isAbsolute());
    EXPECT_DOUBLE_EQ(recorder->referenceDate(), 86400.0 * 365) << "the date shown read back";
    EXPECT_EQ(text(start.referenceDate), dateShown);
    ASSERT_NE(recorder->defaultValue().getString(), nullptr);
    EXPECT_STREQ(recorder->defaultValue().getString(), "idle");
    EXPECT_EQ(recorder->path(), "Buffer.numMU");
    EXPECT_TRUE(recorder->isSampling());
    EXPECT_DOUBLE_EQ(recorder->period(), 120);

    start.referenceKind.SetCurSel(0);
    start.defaultValue.SetEditField(u"busy");
    record.value.SetEditField(u"Other");
    record.mode.SetCurSel(0);
    record.activeBox()->setChecked(true);
    dialog.OnCancel();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(recorder->isAbsolute());
    EXPECT_STREQ(recorder->defaultValue().getString(), "idle");
    EXPECT_EQ(recorder->path(), "Buffer.numMU");
    EXPECT_TRUE(recorder->isSampling());
    EXPECT_FALSE(recorder->isActive());
}

TEST_F(TimeSequenceDialogTest, OkSwitchesRecordingOnWithTheSettingsApplied) {
    add<NwData>("Counter");
    TimeSequenceDlg& dialog = openDialog(*node);
    TimeSequenceRecording& record = *dialog.GetTimeSequenceRecordingPage();
    record.value.SetEditField(u"Counter");
    record.activeBox()->setChecked(true);
    dialog.OnOK();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ObjectDialogs::dialogOf(*node), nullptr);
    EXPECT_TRUE(recorder->isActive());
    EXPECT_EQ(recorder->path(), "Counter");
    EXPECT_TRUE(recorder->isRecording()) << "watching the variable";
}

// Each refused text is said with its message and keeps what the sequence had; the other fields
// are still taken.
TEST_F(TimeSequenceDialogTest, ARefusedTextIsSaidAndKeepsTheSetting) {
    recorder->setValueType(ldtInteger);
    TransientObject three;
    three.setInteger(3);
    recorder->setDefaultValue(three);
    recorder->setReferenceTime(5);
    recorder->setPeriod(30);
    std::string sequenceName;
    {
        TransientObject refusal;
        TransientObject typed;
        typed.setString("many");
        ASSERT_FALSE(recorder->checkValueForCell(refusal, typed, 2, 1));
        ASSERT_NE(refusal.getString(), nullptr);
        sequenceName = refusal.getString();
    }
    struct Case {
        const char* what;
        void (*edit)(TimeSequenceDlg&);
        std::string message;
    };
    const Case cases[] = {
        {"a default value the value column refuses",
         [](TimeSequenceDlg& d) {
             d.GetTimeSequenceStartValuePage()->defaultValue.SetEditField(u"many");
         },
         sequenceName},
        {"a reference time that is no time",
         [](TimeSequenceDlg& d) {
             d.GetTimeSequenceStartValuePage()->referenceTime.SetEditField(u"soon");
         },
         loadResourceStringUtf8(TimeSequencePages::invalidTimeMessage)},
        {"a reference date that is no date",
         [](TimeSequenceDlg& d) {
             d.GetTimeSequenceStartValuePage()->referenceKind.SetCurSel(1);
             d.GetTimeSequenceStartValuePage()->referenceDate.SetEditField(u"someday");
         },
         loadResourceStringUtf8(TimeSequencePages::invalidDateTimeMessage)},
        {"an interval that is no time",
         [](TimeSequenceDlg& d) {
             d.GetTimeSequenceRecordingPage()->interval.SetEditField(u"often");
         },
         loadResourceStringUtf8(TimeSequencePages::invalidTimeMessage)},
    };
    TimeSequenceDlg& dialog = openDialog(*node);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        ObjectDialogs::invoke(*node, TimeSequenceDialog::actionFill);
        test.edit(dialog);
        dialog.GetTimeSequenceRecordingPage()->value.SetEditField(u"Taken");
        ConsoleRecorder console;
        ObjectDialogs::invoke(*node, TimeSequenceDialog::actionApply);
        ASSERT_FALSE(console.lines().empty());
        EXPECT_EQ(console.lines().front(), test.message);
        EXPECT_EQ(recorder->defaultValue().getInteger(), 3);
        EXPECT_DOUBLE_EQ(recorder->referenceTime(), 5);
        EXPECT_DOUBLE_EQ(recorder->period(), 30);
        EXPECT_EQ(recorder->path(), "Taken") << "the other fields are taken";
        recorder->setPath("");
    }
    EXPECT_NE(sequenceName.find("Wrong data type"), std::string::npos) << sequenceName;

    dialog.GetTimeSequenceStartValuePage()->defaultValue.SetEditField(u"12");
    ObjectDialogs::invoke(*node, TimeSequenceDialog::actionApply);
    ASSERT_EQ(recorder->defaultValue().getKind(), TransientObject::kindInteger);
    EXPECT_EQ(recorder->defaultValue().getInteger(), 12);
}

TEST_F(TimeSequenceDialogTest, ADerivedObjectKeepsFollowingItsOriginWhereItChangedNothing) {
    recorder->setPeriod(30);
    recorder->setReferenceTime(5);
    NwTimeSequence& derived = derive();
    ActiveTimeSequence& mine = *derived.recorder();
    ASSERT_FALSE(mine.ownsPeriod());
    TimeSequenceDlg& dialog = openDialog(derived);
    TimeSequenceStartValue& start = *dialog.GetTimeSequenceStartValuePage();
    TimeSequenceRecording& record = *dialog.GetTimeSequenceRecordingPage();
    EXPECT_FALSE(record.interval.GetChangeFlag()) << "inherited";
    EXPECT_TRUE(record.interval.GetChangeFlagWindowEnabled());
    EXPECT_FALSE(start.referenceTime.GetChangeFlag());
    EXPECT_TRUE(start.referenceTime.GetChangeFlagWindowEnabled());

    dialog.OnApply();
    recorder->setPeriod(45);
    recorder->setReferenceTime(7);
    EXPECT_DOUBLE_EQ(mine.period(), 45) << "still inherited";
    EXPECT_DOUBLE_EQ(mine.referenceTime(), 7);

    record.interval.SetChangeFlag(true);
    record.interval.SetEditField(u"10");
    dialog.OnApply();
    EXPECT_TRUE(mine.ownsPeriod());
    recorder->setPeriod(50);
    EXPECT_DOUBLE_EQ(mine.period(), 10) << "its own now";

    // Back to inherited: the origin's value again, and its changes reach it.
    record.interval.SetChangeFlag(false);
    dialog.OnApply();
    EXPECT_FALSE(mine.ownsPeriod());
    EXPECT_DOUBLE_EQ(mine.period(), 50);
    recorder->setPeriod(60);
    EXPECT_DOUBLE_EQ(mine.period(), 60);
}

TEST_F(TimeSequenceDialogTest, TheContentsButtonsSortTheTableAndFillItsEmptyValues) {
    addRow(10, "ten");
    addRow(20, "twenty");
    TransientObject time;
    time.setTime(5);
    ASSERT_TRUE(recorder->setCell(1, 2, time, false)) << "out of order";
    time.setTime(30);
    ASSERT_TRUE(recorder->setCell(1, 3, time, false)) << "a point without a value";
    TransientObject start;
    start.setString("off");
    recorder->setDefaultValue(start);
    TimeSequenceDlg& dialog = openDialog(*node);
    TimeSequenceContents& contents = *dialog.GetTimeSequenceContentsPage();
    ASSERT_NE(contents.sortButton(), nullptr);
    ASSERT_NE(contents.setValueButton(), nullptr);

    contents.setValueButton()->click();
    EXPECT_EQ(cellText(*recorder, 2, 3), "off");
    contents.sortButton()->click();
    std::vector<std::string> values;
    for (std::int32_t row = 1; row <= recorder->rowCount(); ++row)
        values.push_back(cellText(*recorder, 2, row));
    EXPECT_EQ(values, (std::vector<std::string>{"twenty", "ten", "off"}))
        << "the row at 5 comes first, then 10 and 30";
    EXPECT_DOUBLE_EQ(recorder->storedTime(1), 5);

    dialog.show();
    QCoreApplication::processEvents();
    const int width = contents.width();
    const int height = contents.height();
    const int band = TimeSequenceContents::bandHeight * contents.logicalDpiY() / 96;
    EXPECT_EQ(contents.groupView()->geometry(), QRect(0, 0, width, height - band));
    EXPECT_EQ(contents.separator()->y(), height - band) << "at the top of the band";
    const QRect sort = contents.sortButton()->geometry();
    const QRect setValue = contents.setValueButton()->geometry();
    const int margin = (band - sort.height()) / 2;
    EXPECT_EQ(sort.topLeft(), QPoint(margin, height - sort.height() - margin));
    EXPECT_EQ(setValue.right(), width - 1 - margin) << "at the right edge";
    EXPECT_EQ(setValue.top(), sort.top()) << "both centred in the band";
}

} // namespace
