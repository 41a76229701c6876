// The time-sequence dialogs: their pages in order under the list toolbar, the fields that the
// chosen kind of reference and the chosen mode show, and the actions the contents page's buttons
// hand to the core.
#include "KorvantBase/OLObject.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/PassiveTimeSequenceDlg.h"
#include "KorvantUI/objectdialogs/TimeSequenceDlg.h"
#include "KorvantUI/objectdialogs/pages/TimeSequenceContents.h"
#include "KorvantUI/objectdialogs/pages/TimeSequenceRecording.h"
#include "KorvantUI/objectdialogs/pages/TimeSequenceStartValue.h"
#include "platform/ui/UiApplication.h"
#include "tests/support/RecordingFacade.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Opens either dialog on one and the same object while the facade records what the dialogs ask of
// the core.
class TimeSequenceDialogsTest : public testing::Test {
protected:
    void SetUp() override {
        // The application object comes first, as the widgets need it; the facade must be in place
        // before a dialog makes its first call.
        ASSERT_TRUE(UiApplication::ensure());
        facade.installInLibrary();
    }
    // The caller owns the dialog. The check of CreateDlg is an EXPECT because the fatal ASSERT
    // macros need a function that returns void.
    template <class Dialog> std::unique_ptr<Dialog> open() {
        auto dialog = std::make_unique<Dialog>(sequence.getObjLink());
        EXPECT_EQ(dialog->CreateDlg(), 1);
        dialog->show();
        return dialog;
    }
    // Reads the tabs from left to right into standard strings, so that order and number are
    // compared at once and a mismatch is printed readably.
    static std::vector<std::string> tabs(const CVtxd_PropertySheetDlg& dialog) {
        std::vector<std::string> texts;
        for (int i = 0; i < dialog.GetTabControl()->count(); ++i)
            texts.push_back(dialog.GetTabControl()->tabText(i).toStdString());
        return texts;
    }
    // isHidden() asks only whether the widget itself was hidden. isVisible() would also be false
    // for every field on a tab that is not in front. A null widget counts as not shown.
    static bool shown(const QWidget* widget) { return widget && !widget->isHidden(); }
    // Labels are looked up by their number in the dialog template.
    static const QWidget* child(const QWidget& page, int id) {
        return DialogTemplates::findControl(page, id);
    }

    // Declared before the object, so the facade is destroyed after it.
    RecordingFacade facade;
    OLObject sequence;
};

TEST_F(TimeSequenceDialogsTest, TheObjectsDialogShowsTheTableFirstAndThePlainOneHasTwoTabs) {
    auto object = open<TimeSequenceDlg>();
    EXPECT_EQ(tabs(*object),
              (std::vector<std::string>{"Contents", "Start Values", "Record", "User-defined"}));
    // Ties the tab titles above to the page objects: the accessor for a page must return the very
    // page that stands at that place.
    EXPECT_EQ(object->GetPage(0), object->GetTimeSequenceContentsPage());
    EXPECT_EQ(object->GetPage(1), object->GetTimeSequenceStartValuePage());
    EXPECT_EQ(object->GetPage(2), object->GetTimeSequenceRecordingPage());
    EXPECT_NE(object->GetCustomAttrPage(), nullptr);
    EXPECT_NE(object->toolBar(), nullptr) << "the list commands above the pages";

    auto plain = open<PassiveTimeSequenceDlg>();
    EXPECT_EQ(tabs(*plain), (std::vector<std::string>{"Contents", "Start Values"}));
    EXPECT_EQ(plain->GetCustomAttrPage(), nullptr) << "no user-defined attributes";
    EXPECT_NE(plain->toolBar(), nullptr);
}

TEST_F(TimeSequenceDialogsTest, TheKindOfReferenceShowsItsFieldAndTheModeItsInterval) {
    auto dialog = open<TimeSequenceDlg>();
    TimeSequenceStartValue& start = *dialog->GetTimeSequenceStartValuePage();
    TimeSequenceRecording& record = *dialog->GetTimeSequenceRecordingPage();
    // Only the dialog's first tab is in front, so both pages are created here before their fields
    // are used.
    ASSERT_TRUE(start.createPage());
    ASSERT_TRUE(record.createPage());
    using Start = TimeSequenceStartValue;
    using Record = TimeSequenceRecording;
    // A combo box signals only a real change of index. Going 1, 0, 1 makes sure that both states
    // are entered by a change, whichever was set at the start.
    for (int index : {1, 0, 1}) {
        SCOPED_TRACE(index);
        start.referenceKind.list().setCurrentIndex(index);
        // Index 0 shows the time with its label and hides the date; index 1 does the reverse. A
        // field and its label must switch together.
        EXPECT_EQ(shown(&start.referenceTime), index == 0);
        EXPECT_EQ(shown(child(start, Start::referenceTimeLabelId)), index == 0);
        EXPECT_EQ(shown(&start.referenceDate), index != 0);
        EXPECT_EQ(shown(child(start, Start::referenceDateLabelId)), index != 0);
        record.mode.list().setCurrentIndex(index);
        // The interval belongs to index 1 of the mode; at index 0 it is hidden along with its
        // label.
        EXPECT_EQ(shown(&record.interval), index != 0);
        EXPECT_EQ(shown(child(record, Record::intervalLabelId)), index != 0);
    }
    // The value field does not depend on the mode.
    EXPECT_TRUE(shown(&record.value));
    ASSERT_NE(record.activeBox(), nullptr);
    EXPECT_EQ(record.activeBox()->text().toStdString(), "Active");
}

TEST_F(TimeSequenceDialogsTest, TheContentsButtonsHandSetValueAndSortToTheDialogsObject) {
    // Both dialogs go through the same steps, since they use the same contents page class.
    for (bool plain : {false, true}) {
        SCOPED_TRACE(plain ? "plain" : "object");
        // Held through the common base, and declared outside the branches because the dialog owns
        // the contents page and has to outlive the clicks.
        std::unique_ptr<ListDlg> dialog;
        TimeSequenceContents* contents = nullptr;
        if (plain) {
            auto shownPlain = open<PassiveTimeSequenceDlg>();
            contents = shownPlain->GetTimeSequenceContentsPage();
            // Moving the pointer hands on the ownership but leaves the dialog where it is, so
            // contents stays valid.
            dialog = std::move(shownPlain);
        } else {
            auto shownObject = open<TimeSequenceDlg>();
            contents = shownObject->GetTimeSequenceContentsPage();
            dialog = std::move(shownObject);
        }
        ASSERT_NE(contents, nullptr);
        ASSERT_TRUE(contents->createPage());
        ASSERT_NE(contents->sortButton(), nullptr);
        EXPECT_EQ(contents->sortButton()->text().toStdString(), "Sort");
        EXPECT_EQ(contents->setValueButton()->text().toStdString(), "Set Value");
        EXPECT_NE(contents->separator(), nullptr);
        // Drops what opening the dialog and creating the page have recorded.
        facade.clearCalls();
        contents->setValueButton()->click();
        contents->sortButton()->click();
        // In the order of the clicks, and with the link of the dialog's own object.
        const std::vector<RecordingFacade::Call> expected = {
            {"InvokeAttribute", dialog->getObjLink(), TimeSequenceContents::actionSetValue},
            {"InvokeAttribute", dialog->getObjLink(), TimeSequenceContents::actionSort},
        };
        // Other operations are left out; the order of those kept is unchanged.
        std::vector<RecordingFacade::Call> invoked;
        for (const RecordingFacade::Call& call : facade.calls())
            if (call.operation == "InvokeAttribute")
                invoked.push_back(call);
        EXPECT_EQ(invoked, expected);
    }
}

} // namespace
