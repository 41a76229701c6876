// The display panel dialog and its element dialog against the recording facade: the codes its
// fields and buttons send, the spin buttons' directions, what the fields read back, and which
// fields each element kind shows.
#include "KorvantUI/tooldialogs/CDashboardDialog.h"

#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/CSpinButtonCtrl.h"
#include "KorvantUI/framework/CmyColorButton.h"
#include "KorvantUI/tooldialogs/CDashboardElemDialog.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Dlg = CDashboardDialog;
using ElemDlg = CDashboardElemDialog;
using View = DashboardDialogView;

// Starts each test from a shown dialog with known numbers, no property marked as own and an empty
// call record, so every code a test reads was caused by the test itself.
class CDashboardDialogTest : public testing::Test {
protected:
    void SetUp() override {
        facade.installInLibrary();
        dialog = new Dlg(nullptr, nullptr);
        ASSERT_TRUE(dialog->CreateDlg());
        dialog->setPosAndSize({-20, 35, 40, 20});
        // Sets each property back to inherited, so that a test can see which one an edit turns
        // into an own value.
        for (const View::Property property :
             {View::position, View::size, View::frameColor, View::bgColor, View::elements})
            dialog->setOwn(property, false);
        dialog->show();
        // Comes last, to drop whatever creating, filling and showing the dialog has recorded.
        facade.clearCalls();
    }
    void TearDown() override {
        // The pointer is null if the dialog has already deleted itself, and deleting null does
        // nothing.
        delete dialog.data();
        // No event loop runs between tests, so deletions still posted are carried out here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Filters by the operation this dialog uses, DashboardAttribute, and keeps the order of
    // sending.
    std::vector<long long> codes() const {
        std::vector<long long> sent;
        for (const RecordingFacade::Call& call : facade.calls())
            if (call.operation == "DashboardAttribute")
                sent.push_back(call.code);
        return sent;
    }
    void click(int id) { QTest::mouseClick(dialog->button(id), Qt::LeftButton); }
    // Goes through the keyboard, so the field sees edits by a user. It passes through several
    // texts, for 12 an empty one, then 1, then 12, which is why callers look at the last code and
    // not at the number of codes.
    void retype(int id, const QString& text) {
        QLineEdit* field = dialog->edit(id);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }

    RecordingFacade facade;
    // Becomes null by itself when Qt destroys the dialog, which the test of OK relies on.
    QPointer<Dlg> dialog;
};

// setPosAndSize is the way the values come in from outside: it neither sends a code nor makes the
// position own, but it does replace the values kept for Cancel.
TEST_F(CDashboardDialogTest, FillingTheFieldsSendsNothingAndIsKeptForCancel) {
    dialog->setPosAndSize({7, -8, 9, 10});
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(dialog->edit(Dlg::xId)->text(), "7");
    EXPECT_EQ(dialog->edit(Dlg::yId)->text(), "-8");
    EXPECT_EQ(dialog->savedPosAndSize(), (View::PosAndSize{7, -8, 9, 10}));
    EXPECT_FALSE(dialog->isOwn(View::position));
}

TEST_F(CDashboardDialogTest, TypingMovesThePanelLiveAndMakesThePropertyOwn) {
    retype(Dlg::xId, "12");
    EXPECT_TRUE(dialog->isOwn(View::position));
    EXPECT_FALSE(dialog->isOwn(View::size));
    // Calling back() on an empty vector is undefined, so this check has to be fatal.
    ASSERT_FALSE(codes().empty());
    EXPECT_EQ(codes().back(), View::actionMoved);
    facade.clearCalls();
    retype(Dlg::heightId, "30");
    EXPECT_TRUE(dialog->isOwn(View::size));
    EXPECT_EQ(codes().back(), View::actionMoved);
    // The fields give the two typed numbers together with the untouched y and width.
    EXPECT_EQ(dialog->getPosAndSize(), (View::PosAndSize{12, 35, 40, 30}));
    EXPECT_EQ(dialog->savedPosAndSize(), (View::PosAndSize{-20, 35, 40, 20})) << "still for Cancel";
}

TEST_F(CDashboardDialogTest, UpArrowsRaiseXAndWidthButLowerYAndHeight) {
    // From the start values -20, 35, 40 and 20, one click on the up arrow gives x + 1, y - 1,
    // width + 1 and height - 1.
    const struct {
        int id;
        int expected;
    } cases[] = {{Dlg::xId, -19}, {Dlg::yId, 34}, {Dlg::widthId, 41}, {Dlg::heightId, 19}};
    for (const auto& c : cases) {
        facade.clearCalls();
        QTest::mouseClick(&dialog->spin(c.id).upArrow(), Qt::LeftButton);
        EXPECT_EQ(dialog->edit(c.id)->text().toInt(), c.expected) << c.id;
        // One click sends exactly one code, unlike typing, which may send several.
        EXPECT_EQ(codes(), std::vector<long long>{View::actionMoved}) << c.id;
    }
    // Width at its upper end and height at its lower end. As the up arrow lowers the height, both
    // clicks push against a limit and must change nothing.
    dialog->setPosAndSize({-20, 35, 255, 1});
    QTest::mouseClick(&dialog->spin(Dlg::widthId).upArrow(), Qt::LeftButton);
    QTest::mouseClick(&dialog->spin(Dlg::heightId).upArrow(), Qt::LeftButton);
    EXPECT_EQ(dialog->getPosAndSize().width, 255) << "the range holds";
    EXPECT_EQ(dialog->getPosAndSize().height, 1);
}

// The limits are applied on reading: 300 in the width gives 255, and text that is no number gives
// 0. The fields not typed in keep 35 and 20.
TEST_F(CDashboardDialogTest, SizesAboveTheByteReadAsItsLargestAndTextsAsNought) {
    retype(Dlg::widthId, "300");
    retype(Dlg::xId, "abc");
    EXPECT_EQ(dialog->getPosAndSize(), (View::PosAndSize{0, 35, 255, 20}));
}

TEST_F(CDashboardDialogTest, TheButtonsSendTheirActions) {
    // Apply is the one button here with two codes: it applies and then has the dialog filled
    // again, in this order.
    const struct {
        int id;
        std::vector<long long> sent;
    } cases[] = {
        {Dlg::newId, {View::actionNew}},
        {Dlg::editId, {View::actionEdit}},
        {Dlg::openTableId, {View::actionOpenTable}},
        {Dlg::saveId, {View::actionSave}},
        {Dlg::loadId, {View::actionLoad}},
        {Dlg::applyId, {View::actionApply, View::actionFill}},
    };
    for (const auto& c : cases) {
        facade.clearCalls();
        click(c.id);
        EXPECT_EQ(codes(), c.sent) << c.id;
    }
    // Delete stands apart from the table because it also changes the own mark of the elements.
    facade.clearCalls();
    click(Dlg::deleteId);
    EXPECT_EQ(codes(), std::vector<long long>{View::actionDelete});
    EXPECT_TRUE(dialog->isOwn(View::elements)) << "marked before the core deletes";
    facade.clearCalls();
    // The way back: the inherit button sends its code and takes away the own mark that the
    // deletion has set.
    QTest::mouseClick(&dialog->inheritButton(View::elements), Qt::LeftButton);
    EXPECT_EQ(codes(), std::vector<long long>{View::actionInheritElements});
    EXPECT_FALSE(dialog->isOwn(View::elements));
}

TEST_F(CDashboardDialogTest, OkAndCancelCloseAfterTheirActions) {
    click(Dlg::okId);
    EXPECT_EQ(codes(), (std::vector<long long>{View::actionApply, View::actionClosed}));
    // Closing only posts the deletion. It is carried out here, after which the guarded pointer has
    // to be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());

    // The first dialog is gone, so Cancel needs a new one; TearDown deletes it.
    dialog = new Dlg(nullptr, nullptr);
    ASSERT_TRUE(dialog->CreateDlg());
    dialog->show();
    facade.clearCalls();
    click(Dlg::cancelId);
    EXPECT_EQ(codes(), (std::vector<long long>{View::actionCancel, View::actionClosed}));
    // The deletion posted by Cancel has not run yet, so the dialog can be closed a second time;
    // that must not repeat the closed code.
    dialog->close();
    EXPECT_EQ(codes().size(), 2u) << "sent once";
}

TEST_F(CDashboardDialogTest, TheElementListShowsTheRowsAndTellsTheSelection) {
    dialog->showElementRows({{"Counter.v", "4", "12", "Text"}, {"Busy", "", "", "Static"}});
    QTableWidget& list = dialog->elementList();
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.item(0, 0)->text(), "Counter.v");
    EXPECT_EQ(list.item(0, 2)->text(), "12");
    EXPECT_EQ(list.item(1, 3)->text(), "Static");
    EXPECT_EQ(list.horizontalHeaderItem(0)->text(), "Value");
    EXPECT_EQ(list.horizontalHeaderItem(3)->text(), "Type");
    // Rows are reported counting from 1, with 0 for no selection; the table's row 1 therefore
    // reads as 2.
    EXPECT_EQ(dialog->getSelectedGridRow(), 0);
    list.selectRow(1);
    EXPECT_EQ(dialog->getSelectedGridRow(), 2);
    facade.clearCalls();
    // Emitting the signal stands in for a double click, which has the same effect as the Edit
    // button.
    Q_EMIT list.cellDoubleClicked(0, 0);
    EXPECT_EQ(codes(), std::vector<long long>{View::actionEdit});

    // 6, which is 2 + 4, leaves Edit and Delete enabled and New disabled; 1 turns New on and
    // Delete off.
    dialog->enableDisableButtons(6);
    EXPECT_FALSE(dialog->button(Dlg::newId)->isEnabled());
    EXPECT_TRUE(dialog->button(Dlg::editId)->isEnabled());
    EXPECT_TRUE(dialog->button(Dlg::deleteId)->isEnabled());
    dialog->enableDisableButtons(1);
    EXPECT_TRUE(dialog->button(Dlg::newId)->isEnabled());
    EXPECT_FALSE(dialog->button(Dlg::deleteId)->isEnabled());
}

TEST_F(CDashboardDialogTest, TheTransparentColourIsTheButtonsAutomaticEntry) {
    // setColor fills the buttons from outside, so neither colour becomes own by it.
    dialog->setColor(View::frameColorButton, Dlg::TransparentColor);
    dialog->setColor(View::bgColorButton, 0x0000FF);
    EXPECT_TRUE(dialog->colorButton(View::frameColorButton).isAutomatic());
    EXPECT_FALSE(dialog->colorButton(View::bgColorButton).isAutomatic());
    EXPECT_EQ(dialog->color(View::frameColorButton), Dlg::TransparentColor);
    EXPECT_EQ(dialog->color(View::bgColorButton), 0x0000FFu);
    // Acts like a pick by the user. The colour 0, 128, 128 is the one that stands for transparent,
    // so it reads back as TransparentColor, and unlike setColor it marks the background as own.
    dialog->colorButton(View::bgColorButton).UpdateColor(QColor(0, 128, 128));
    EXPECT_EQ(dialog->color(View::bgColorButton), Dlg::TransparentColor);
    EXPECT_TRUE(dialog->isOwn(View::bgColor)) << "a pick makes the colour own";
    EXPECT_FALSE(dialog->isOwn(View::frameColor));
}

// The element dialog runs modally: the test acts on it from its own loop.
class CDashboardElemDialogTest : public CDashboardDialogTest {
protected:
    // The type choices pair a text with a number and are not in the order of the numbers: Text is
    // entry 0 but type 2, Static is entry 3 but type 1. A mix-up of index and type would therefore
    // show.
    static View::ElementSettings settingsOf(int type) {
        View::ElementSettings settings;
        settings.type = type;
        settings.typeChoices = {{"Text", 2}, {"Bar", 3}, {"LED", 4}, {"Static", 1}};
        settings.alignChoices = {"left", "center", "right"};
        settings.directionChoices = {"right", "left", "up", "down"};
        settings.staticLabel = "Static";
        return settings;
    }
    // The dialog's answer; `act` sees it shown and may end it, else it is cancelled.
    int run(View::ElementSettings& settings, const std::function<void(ElemDlg&)>& act) {
        ElemDlg element(dialog);
        element.settings = settings;
        // DoModal blocks, so the action is queued beforehand and runs inside the dialog's own
        // event loop. The references it captures stay valid, as DoModal returns before this
        // function does.
        QTimer::singleShot(0, [&] {
            act(element);
            // An action that has not closed the dialog would leave DoModal waiting for ever, so
            // the dialog is cancelled here.
            if (element.isVisible())
                element.reject();
        });
        const int answer = element.DoModal();
        // Copied back whatever the answer was, so a test can also see what a cancelled dialog has
        // left in its settings.
        settings = element.settings;
        return answer;
    }
    // Looks the entry up by its type number, because its place in the list is a different number.
    static void choose(ElemDlg& element, int type) {
        QComboBox* types = element.combo(ElemDlg::typeId);
        types->setCurrentIndex(types->findData(type));
    }
};

TEST_F(CDashboardElemDialogTest, EachKindShowsItsOwnFields) {
    // Width and transparency are not tied to one kind: bar and lamp both show the width, and only
    // the lamp hides the transparency.
    const struct {
        int type;
        std::vector<int> shown;
        std::vector<int> hidden;
    } cases[] = {
        {View::staticElement,
         {ElemDlg::alignId, ElemDlg::transparentId},
         {ElemDlg::percentId, ElemDlg::placesId, ElemDlg::lengthId, ElemDlg::widthId}},
        {View::textElement,
         {ElemDlg::alignId, ElemDlg::percentId, ElemDlg::placesId, ElemDlg::transparentId},
         {ElemDlg::lengthId, ElemDlg::directionId, ElemDlg::maximumId, ElemDlg::widthId}},
        {View::barElement,
         {ElemDlg::lengthId, ElemDlg::directionId, ElemDlg::maximumId, ElemDlg::widthId,
          ElemDlg::transparentId},
         {ElemDlg::alignId, ElemDlg::percentId, ElemDlg::placesId}},
        {View::ledElement,
         {ElemDlg::widthId},
         {ElemDlg::alignId, ElemDlg::transparentId, ElemDlg::lengthId, ElemDlg::placesId}},
    };
    for (const auto& c : cases) {
        View::ElementSettings settings = settingsOf(c.type);
        run(settings, [&](ElemDlg& element) {
            // isHidden() tests the field's own state, so the result does not depend on the
            // visibility of its parents.
            for (const int id : c.shown)
                EXPECT_FALSE(element.control(id)->isHidden()) << c.type << " shows " << id;
            for (const int id : c.hidden)
                EXPECT_TRUE(element.control(id)->isHidden()) << c.type << " hides " << id;
            // A static element has plain text instead of a value to pick, so the control's button
            // is disabled and the label changes with it.
            EXPECT_EQ(element.valueControl().GetPushButtonWindowEnabled(),
                      c.type != View::staticElement);
            const auto* label = qobject_cast<QLabel*>(element.control(ElemDlg::valueLabelId));
            EXPECT_EQ(label->text(), c.type == View::staticElement ? "Static:" : "Value:");
        });
    }
}

// The lamp's 6 replaces only what the width field shows. The bar's 9 is remembered while the lamp
// is chosen and comes back with the bar.
TEST_F(CDashboardElemDialogTest, ALampTakesWidthSixAndABarGetsItsWidthBack) {
    View::ElementSettings settings = settingsOf(View::barElement);
    settings.width = 9;
    run(settings, [&](ElemDlg& element) {
        choose(element, View::ledElement);
        EXPECT_EQ(element.edit(ElemDlg::widthId)->text(), "6");
        choose(element, View::barElement);
        EXPECT_EQ(element.edit(ElemDlg::widthId)->text(), "9");
    });
}

TEST_F(CDashboardElemDialogTest, OkReadsTheFieldsBackAndCancelLeavesTheSettings) {
    View::ElementSettings settings = settingsOf(View::textElement);
    settings.value = "Counter.v";
    // A value without an exact binary form: the field has to show 0.1 and no string of further
    // digits.
    settings.maximum = 0.1;
    const int answer = run(settings, [&](ElemDlg& element) {
        EXPECT_EQ(element.valueControl().GetEditFieldUtf8(), "Counter.v");
        EXPECT_EQ(element.edit(ElemDlg::maximumId)->text(), "0.1");
        element.combo(ElemDlg::xId)->setEditText("40");
        element.combo(ElemDlg::yId)->setEditText("twelve");
        // The index of this list is the number of places itself, so entry 10 reads back as 10.
        element.combo(ElemDlg::placesId)->setCurrentIndex(10);
        element.check(ElemDlg::percentId)->setChecked(true);
        // The alignment counts from 1 in the settings, so entry 2, "right", reads back as 3.
        element.combo(ElemDlg::alignId)->setCurrentIndex(2);
        // Ends the dialog from within the action, so run has nothing left to cancel.
        QTest::mouseClick(element.button(ElemDlg::okId), Qt::LeftButton);
    });
    EXPECT_EQ(answer, QDialog::Accepted);
    EXPECT_EQ(settings.x, 40);
    EXPECT_EQ(settings.y, 0) << "no number reads 0";
    EXPECT_EQ(settings.places, 10);
    EXPECT_TRUE(settings.percent);
    EXPECT_EQ(settings.align, 3);
    EXPECT_EQ(settings.type, View::textElement);

    View::ElementSettings kept = settingsOf(View::barElement);
    // The lamp is chosen but the dialog is then cancelled by run. As run copies the settings back
    // even so, the unchanged type shows that choosing a kind does not write to them before OK.
    EXPECT_NE(run(kept, [](ElemDlg& element) { choose(element, View::ledElement); }),
              QDialog::Accepted);
    EXPECT_EQ(kept.type, View::barElement);
}

} // namespace
