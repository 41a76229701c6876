// The choice of a model stored in Dorhaven: the filter narrows the names once its timer fires,
// Open answers the position of the chosen name, and the Brightdesk host closes by its buttons.
#include "KorvantUI/objectdialogs/COpenModelFromDorvDialog.h"

#include "KorvantUI/objectdialogs/CBrdsHostBaseDialog.h"
#include "platform/ui/UiApplication.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using OpenModel = COpenModelFromDorvDialog;

// Each test starts with the same three names in the dialog. They are set on its public fields
// first, and exchangeIn() then carries them into the list and the check box, so fields changed
// afterwards would not be seen there without another call.
class COpenModelFromDorvDialogTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        // The position in this list is what Open answers: "a-b" stands at 2, whatever row it gets
        // on the screen.
        dialog.names = {"XAB1", "cab", "a-b"};
        dialog.onlyOwn = true;
        dialog.exchangeIn();
    }
    QStringList shownNames() const {
        QStringList names;
        for (int i = 0; i < dialog.list().count(); ++i)
            names << dialog.list().item(i)->text();
        // Sorting makes the comparison independent of the rows' order. The sort is case-sensitive,
        // so capitals come first: "XAB1" before "cab".
        names.sort();
        return names;
    }

    OpenModel dialog;
};

TEST_F(COpenModelFromDorvDialogTest, TheFilterShowsTheNamesThatContainItWhenItsTimerFires) {
    EXPECT_EQ(shownNames().size(), 3);
    EXPECT_TRUE(dialog.check(OpenModel::onlyOwnId).isChecked());
    QTest::keyClicks(&dialog.filter(), "ab");
    EXPECT_TRUE(dialog.filterPending());
    EXPECT_EQ(shownNames().size(), 3) << "nothing changes before the timer fires";
    // Called directly in place of waiting for the timer. "ab" keeps "cab" and, since case does not
    // count, "XAB1"; "a-b" goes because the hyphen parts the two letters.
    dialog.updateListBox();
    EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("XAB1"), QStringLiteral("cab")}));
}

TEST_F(COpenModelFromDorvDialogTest, OpenAnswersThePositionOfTheChosenName) {
    for (int i = 0; i < dialog.list().count(); ++i)
        if (dialog.list().item(i)->text() == QStringLiteral("a-b"))
            dialog.list().item(i)->setSelected(true);
    QTest::mouseClick(dialog.button(OpenModel::openId), Qt::LeftButton);
    EXPECT_EQ(dialog.selectedIndex, 2);
    // With nothing selected, Open must overwrite the earlier 2 with -1 and not leave the old
    // answer standing.
    dialog.list().clearSelection();
    QTest::mouseClick(dialog.button(OpenModel::openId), Qt::LeftButton);
    EXPECT_EQ(dialog.selectedIndex, -1);
}

TEST(CBrdsHostBaseDialogTest, AModelessHostClosesByItsButtonsAndDeletesItself) {
    RecordingFacade facade;
    facade.installInLibrary();
    for (int id : {CBrdsHostBaseDialog::okId, CBrdsHostBaseDialog::cancelId}) {
        // The host deletes itself, so the test must not. QPointer turns null when its object is
        // destroyed, which makes the deletion visible without touching freed memory.
        QPointer<CBrdsHostBaseDialog> host = new CBrdsHostBaseDialog;
        ASSERT_EQ(host->Create(), 1);
        host->show();
        EXPECT_FALSE(host->isModal());
        EXPECT_TRUE(host->objectField().isReadOnly());
        QTest::mouseClick(host->button(id), Qt::LeftButton);
        // No event loop runs here, so a deletion that was posted for later has to be delivered by
        // hand before the pointer is looked at.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(host.isNull()) << id;
    }
}

} // namespace
