// The find and replace dialog: its process-wide histories, the whole-word option that a regular
// expression turns off, the buttons of each mode and the commands they hand to the creator.
#include "KorvantUI/tooldialogs/CFind_Dialog.h"

#include "platform/ui/UiApplication.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class CFind_DialogTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(UiApplication::ensure()); }
    void TearDown() override { CFind_Dialog::destroy(); }

    template <class Widget> static Widget* part(QWidget& dialog, const char* name) {
        return dialog.findChild<Widget*>(QString::fromLatin1(name));
    }
};

TEST_F(CFind_DialogTest, AKnownTextKeepsTheHistorysOrderAndTheThirtyFirstPushesTheOldestOut) {
    for (int i = 0; i < 30; ++i)
        CFind_Dialog::SetSearchString(u"text " + std::u16string(1, char16_t(u'A' + i)));
    const std::vector<std::u16string> before = CFind_Dialog::history();
    ASSERT_EQ(before.size(), CFind_Dialog::historySize);
    EXPECT_FALSE(CFind_Dialog::SetSearchString(u"text C"));
    EXPECT_EQ(CFind_Dialog::history(), before);
    CFind_Dialog dialog(nullptr, nullptr, nullptr, CFind_Dialog::findMode);
    dialog.show();
    EXPECT_EQ(part<QComboBox>(dialog, "find")->currentText(), QStringLiteral("text C"))
        << "the last used text fills the find box";
    EXPECT_TRUE(CFind_Dialog::SetSearchString(u"new"));
    ASSERT_EQ(CFind_Dialog::history().size(), CFind_Dialog::historySize);
    EXPECT_EQ(CFind_Dialog::history().front(), u"new");
    EXPECT_EQ(CFind_Dialog::history().back(), before[before.size() - 2]);
}

TEST_F(CFind_DialogTest, WithARegularExpressionTheOptionsReportNoWholeWord) {
    CFind_Dialog dialog(nullptr, nullptr, nullptr, CFind_Dialog::replaceMode);
    dialog.SetValues(true, true, true, false);
    bool matchCase = false, wholeWord = true, regularExpression = false, down = true;
    dialog.GetValues(matchCase, wholeWord, regularExpression, down);
    EXPECT_TRUE(matchCase);
    EXPECT_FALSE(wholeWord);
    EXPECT_TRUE(regularExpression);
    EXPECT_FALSE(down);
    EXPECT_FALSE(part<QCheckBox>(dialog, "wholeWord")->isEnabled());
    part<QCheckBox>(dialog, "regularExpression")->setChecked(false);
    EXPECT_TRUE(part<QCheckBox>(dialog, "wholeWord")->isEnabled());
}

TEST_F(CFind_DialogTest, EachModesButtonsHandTheirCommandsToTheCreator) {
    std::vector<std::pair<unsigned, QWidget*>> received;
    QWidget editor;
    auto record = [&](unsigned command, QWidget* to) { received.emplace_back(command, to); };
    CFind_Dialog* find = CFind_Dialog::create(record, &editor, CFind_Dialog::findMode);
    find->show();
    EXPECT_EQ(find->windowTitle(), QStringLiteral("Find"));
    EXPECT_FALSE(part<QComboBox>(*find, "replaceBy")->isVisible());
    EXPECT_EQ(part<QPushButton>(*find, "replaceAll"), nullptr);
    QTest::mouseClick(part<QPushButton>(*find, "findNext"), Qt::LeftButton);
    QTest::mouseClick(part<QPushButton>(*find, "markAll"), Qt::LeftButton);
    EXPECT_EQ(part<QPushButton>(*find, "markAll")->text(), QStringLiteral("Mark &All"));

    CFind_Dialog* replace = CFind_Dialog::create(record, &editor, CFind_Dialog::replaceMode);
    EXPECT_EQ(CFind_Dialog::instance(), replace) << "one dialog for the process";
    replace->show();
    part<QComboBox>(*replace, "find")->setEditText(QStringLiteral("old"));
    part<QComboBox>(*replace, "replaceBy")->setEditText(QStringLiteral("new text"));
    QTest::mouseClick(part<QPushButton>(*replace, "replace"), Qt::LeftButton);
    QTest::mouseClick(part<QPushButton>(*replace, "replaceAll"), Qt::LeftButton);
    const std::vector<std::pair<unsigned, QWidget*>> expected = {
        {23, &editor}, {24, &editor}, {253, &editor}, {254, &editor}};
    EXPECT_EQ(received, expected);
    std::u16string searched, replaceBy;
    bool matchCase, wholeWord, regularExpression, down;
    replace->GetValues(searched, replaceBy, matchCase, wholeWord, regularExpression, down);
    EXPECT_EQ(searched, u"old");
    EXPECT_EQ(replaceBy, u"new text");
    EXPECT_TRUE(down);
    EXPECT_EQ(CFind_Dialog::history().front(), u"old");
}

} // namespace
