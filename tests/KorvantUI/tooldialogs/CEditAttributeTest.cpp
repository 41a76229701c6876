// The attribute value editor: the field its type gives, the value as that field shows it, the
// allowed values offered with the shown one selected, and the value read back on OK.
#include "KorvantUI/tooldialogs/CEditAttribute.h"

#include "KorvantUI/framework/CObjectEdit.h"
#include "KorvantUI/framework/CVisValidEdit.h"
#include "platform/ui/UiApplication.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Edit = CEditAttribute;

class CEditAttributeTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        facade.installInLibrary();
    }
    // Runs the dialog with the steps done once it shows.
    static int run(CEditAttribute& dialog, std::function<void()> steps) {
        QTimer::singleShot(0, std::move(steps));
        return dialog.DoModal();
    }
    static void press(CEditAttribute& dialog, int id) { dialog.button(id)->click(); }

    RecordingFacade facade;
};

TEST_F(CEditAttributeTest, TheTypeNameGivesItsIndexAndAnyOtherNameMinusOne) {
    const char* names[] = {"method", "path",     "string", "integer", "real",         "time",
                           "date",   "datetime", "length", "speed",   "acceleration", "weight"};
    for (int index = 0; index < 12; ++index)
        EXPECT_EQ(Edit::typeIndex(names[index]), index) << names[index];
    for (const char* other : {"", "boolean", "String", "list"})
        EXPECT_EQ(Edit::typeIndex(other), Edit::unknownType) << other;
}

TEST_F(CEditAttributeTest, AStringLosesItsQuotesAndAPhysicalValueItsUnit) {
    struct Case {
        Edit::Type type;
        const char16_t* value;
        const char16_t* shown;
    } cases[] = {
        {Edit::stringType, u"\"two words\"", u"two words"},
        {Edit::stringType, u"\"", u"\""},
        {Edit::stringType, u"\"open", u"\"open"},
        {Edit::pathType, u"\".Models.A\"", u"\".Models.A\""},
        {Edit::lengthType, u"12.5 m", u"12.5"},
        {Edit::speedType, u"1,5m/s", u"1,5"},
        {Edit::accelerationType, u"2 m/s²", u"2"},
        {Edit::weightType, u"kg", u""},
        {Edit::realType, u"3.5 m", u"3.5 m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.value).toStdString());
        EXPECT_EQ(Edit::shownValue(c.type, c.value), c.shown);
    }
}

TEST_F(CEditAttributeTest, AValueAmongTheChoicesIsSelectedAndOkGivesTheChoice) {
    const std::vector<std::string> choices = {"Pick part", "Unload part", "Place part"};
    CEditAttribute dialog(nullptr, u"Robot", u"Select the operation:", "string", false, &choices);
    dialog.SetValue(std::string_view("Unload part"));
    ASSERT_EQ(run(dialog,
                  [&] {
                      EXPECT_EQ(dialog.windowTitle(), "Robot");
                      EXPECT_EQ(static_cast<QLabel*>(dialog.control(Edit::labelId))->text(),
                                "Select the operation:");
                      QComboBox& box = dialog.choicesControl();
                      EXPECT_TRUE(box.isVisible());
                      EXPECT_EQ(dialog.editControl(), nullptr);
                      EXPECT_EQ(box.count(), 3);
                      EXPECT_EQ(box.currentIndex(), 1);
                      box.setCurrentIndex(2);
                      press(dialog, Edit::okId);
                  }),
              QDialog::Accepted);
    EXPECT_EQ(dialog.GetValue(), "Place part");
}

TEST_F(CEditAttributeTest, AValueNotAmongTheChoicesIsAddedLastAndSelected) {
    const std::vector<std::string> choices = {"fifo", "lifo"};
    CEditAttribute dialog(nullptr, u"Queue", u"Order:", "string", false, &choices);
    dialog.SetValue(std::u16string_view(u"\"Grüße\""));
    ASSERT_EQ(run(dialog,
                  [&] {
                      QComboBox& box = dialog.choicesControl();
                      ASSERT_EQ(box.count(), 3);
                      EXPECT_EQ(box.itemText(2), QString::fromUtf8("Grüße"));
                      EXPECT_EQ(box.currentIndex(), 2);
                      press(dialog, Edit::okId);
                  }),
              QDialog::Accepted);
    EXPECT_EQ(dialog.GetValue(), "Grüße");
}

TEST_F(CEditAttributeTest, AnEmptyChoiceListMakesAFieldWhereTheListStands) {
    const std::vector<std::string> none;
    CEditAttribute dialog(nullptr, u"Station", u"size:", "integer", false, &none);
    dialog.SetValue(12LL);
    ASSERT_EQ(run(dialog,
                  [&] {
                      QComboBox& box = dialog.choicesControl();
                      EXPECT_FALSE(box.isVisible());
                      auto* field = dynamic_cast<CVisValidEdit*>(dialog.editControl());
                      ASSERT_NE(field, nullptr);
                      EXPECT_EQ(
                          field->geometry(),
                          QRect(box.x(), box.y(), dialog.width() - 2 * box.x(), box.height()));
                      EXPECT_EQ(dialog.focusWidget(), field);
                      EXPECT_EQ(field->text(), "12");
                      EXPECT_EQ(field->selectedText(), "12");
                      QTest::keyClicks(field, "-4a5");
                      press(dialog, Edit::okId);
                  }),
              QDialog::Accepted);
    EXPECT_EQ(dialog.GetValue(), "-45") << "a letter is refused while typing";
}

TEST_F(CEditAttributeTest, EachTypeTakesOnlyItsCharacters) {
    struct Case {
        const char* type;
        const char* typed;
        const char* taken;
    } cases[] = {
        {"string", "a b,1", "a b,1"},
        {"real", "1x,5", "1,5"},
        {"length", "2.5m", "2.5"},
        {"time", "1:30,5h", "1:30,5"},
        {"date", "4.1/27-", "4.1/27"},
        {"datetime", "1/4 2:30 PMx", "1/4 2:30 PM"},
        {"unknown", "any;thing", "any;thing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CEditAttribute dialog(nullptr, u"Station", u"value:", c.type, false);
        ASSERT_EQ(run(dialog,
                      [&] {
                          auto* field = dynamic_cast<CVisValidEdit*>(dialog.editControl());
                          ASSERT_NE(field, nullptr);
                          QTest::keyClicks(field, c.typed);
                          press(dialog, Edit::okId);
                      }),
                  QDialog::Accepted);
        EXPECT_EQ(dialog.GetValue(), c.taken);
    }
}

TEST_F(CEditAttributeTest, PathsAreEditedInAnObjectFieldWithABrowseButton) {
    for (const char* type : {"method", "path"}) {
        SCOPED_TRACE(type);
        CEditAttribute dialog(nullptr, u"Station", u"exit:", type, false);
        dialog.SetValue(std::string_view(".Models.Exit"));
        ASSERT_EQ(run(dialog,
                      [&] {
                          auto* field = dynamic_cast<CObjectEdit*>(dialog.editControl());
                          ASSERT_NE(field, nullptr);
                          EXPECT_EQ(field->text(), ".Models.Exit");
                          EXPECT_EQ(field->getAttributeFilter() != nullptr,
                                    std::string(type) == "method");
                          if (field->getAttributeFilter())
                              EXPECT_STREQ(field->getAttributeFilter(), "Method");
                          EXPECT_FALSE(field->actions().isEmpty()) << "the browse button";
                          press(dialog, Edit::okId);
                      }),
                  QDialog::Accepted);
        EXPECT_EQ(dialog.GetValue(), ".Models.Exit");
    }
}

TEST_F(CEditAttributeTest, SeveralLinesMakeATallFieldAndMoveTheButtonsDown) {
    CEditAttribute single(nullptr, u"Station", u"Comment:", "string", false);
    int singleOkTop = 0;
    int singleHeight = 0;
    run(single, [&] {
        singleOkTop = single.control(Edit::okId)->y();
        singleHeight = single.height();
        press(single, Edit::cancelId);
    });
    CEditAttribute dialog(nullptr, u"Station", u"Comment:", "string", true);
    dialog.SetValue(std::u16string_view(u"first\nsecond"));
    ASSERT_EQ(run(dialog,
                  [&] {
                      auto* lines = qobject_cast<QPlainTextEdit*>(dialog.editControl());
                      ASSERT_NE(lines, nullptr);
                      const int height = dialog.choicesControl().height();
                      EXPECT_EQ(lines->height(), Edit::multiLineHeights * height);
                      EXPECT_EQ(dialog.control(Edit::okId)->y() - singleOkTop, 8 * height);
                      EXPECT_EQ(dialog.height() - singleHeight, 8 * height);
                      EXPECT_EQ(lines->textCursor().selectedText().size(), 12);
                      lines->moveCursor(QTextCursor::End);
                      QTest::keyClick(lines, Qt::Key_Return);
                      QTest::keyClicks(lines, "third");
                      EXPECT_TRUE(dialog.isVisible()) << "Enter makes a new line";
                      press(dialog, Edit::okId);
                  }),
              QDialog::Accepted);
    EXPECT_EQ(dialog.GetValue(), "first\nsecond\nthird");
}

TEST_F(CEditAttributeTest, CancelLeavesNoValue) {
    CEditAttribute dialog(nullptr, u"Station", u"size:", "integer", false);
    dialog.SetValue(7LL);
    EXPECT_EQ(run(dialog, [&] { press(dialog, Edit::cancelId); }), QDialog::Rejected);
    EXPECT_EQ(dialog.GetValue(), "");
}

} // namespace
