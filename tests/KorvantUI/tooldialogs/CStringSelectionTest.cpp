// The two text choices: the list's first line starts chosen, OK or a double click gives the
// line chosen; the edit-and-choose dialog takes a chosen line into its field, and its OK waits
// for a choice or an edit.
#include "KorvantUI/tooldialogs/CStringSelection.h"

#include "KorvantUI/tooldialogs/CStringEditSelection.h"
#include "platform/ui/UiApplication.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(CStringSelectionTest, TheLineChosenIsGivenOnOkOrADoubleClick) {
    ASSERT_TRUE(UiApplication::ensure());
    int selected = 7;
    CStringSelection dialog({u"Erste", u"Zweite", u"Dritte"}, selected);
    dialog.setTitle(u"Worksheets");
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Worksheets"));
    EXPECT_EQ(dialog.list().currentRow(), 0);
    dialog.accept();
    EXPECT_EQ(selected, 0);

    CStringSelection clicked({u"Erste", u"Zweite", u"Dritte"}, selected);
    clicked.show();
    clicked.adjustSize();
    const QRect place = clicked.list().visualItemRect(clicked.list().item(2));
    QTest::mouseClick(clicked.list().viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(clicked.list().viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(clicked.result(), QDialog::Accepted);
}

TEST(CStringSelectionTest, AnEmptyListGivesNoLine) {
    ASSERT_TRUE(UiApplication::ensure());
    int selected = 7;
    CStringSelection dialog({}, selected);
    dialog.accept();
    EXPECT_EQ(selected, -1);
}

TEST(CStringEditSelectionTest, AChosenLineOrAnEditGivesTheFieldsText) {
    ASSERT_TRUE(UiApplication::ensure());
    std::u16string text = u"before";
    CStringEditSelection dialog({u"Erste", u"Zweite"}, text);
    dialog.setStaticTextEdit(u"Sheet name:");
    EXPECT_FALSE(dialog.okButton().isEnabled());
    dialog.list().setCurrentRow(1);
    EXPECT_EQ(dialog.edit().text(), QStringLiteral("Zweite"));
    EXPECT_TRUE(dialog.okButton().isEnabled());
    QTest::keyClicks(&dialog.edit(), "!");
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(text, u"Zweite!");
}

// Opened and given the focus as a user sees it, the box has chosen nothing yet: typing gives the
// name typed alone.
TEST(CStringEditSelectionTest, OpeningChoosesNothingAndTypingGivesTheNameTyped) {
    ASSERT_TRUE(UiApplication::ensure());
    std::u16string text;
    CStringEditSelection dialog({u"Erste", u"Zweite"}, text);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.list().currentRow(), -1);
    EXPECT_TRUE(dialog.edit().text().isEmpty());
    EXPECT_FALSE(dialog.okButton().isEnabled());
    QTest::keyClicks(QApplication::focusWidget(), "Dritte");
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(text, u"Dritte");
}

TEST(CStringEditSelectionTest, CancelLeavesTheText) {
    ASSERT_TRUE(UiApplication::ensure());
    std::u16string text = u"before";
    CStringEditSelection dialog({u"Erste"}, text);
    QTest::keyClicks(&dialog.edit(), "new");
    EXPECT_TRUE(dialog.okButton().isEnabled());
    dialog.reject();
    EXPECT_EQ(text, u"before");
}

} // namespace
