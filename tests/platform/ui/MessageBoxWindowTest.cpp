// Real boxes under Qt's offscreen platform, answered by a timer as a user would answer them.
#include "platform/ui/MessageBoxWindow.h"

#include "tests/support/ParamName.h"
#include "tests/support/QtTestSupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using M = MessageBoxWindow;

// One button style with the label to press, the answer show() must give for it and the number of
// buttons the box must offer.
struct ButtonCase {
    const char* name;
    std::uint32_t style;
    const char* pressed;
    int expected;
    int buttonCount;
};

// Names the case in test listings.
void PrintTo(const ButtonCase& c, std::ostream* out) {
    *out << c.name;
}

class MessageBoxButtons : public testing::TestWithParam<ButtonCase> {};

// The handler is registered before show(), which returns only once the box has been answered.
TEST_P(MessageBoxButtons, AnswersTheButtonPressed) {
    const ButtonCase& c = GetParam();
    // No box has -1 buttons, so a handler that never ran can't pass the count.
    int buttons = -1;
    whenBoxShows([&](QMessageBox& box) {
        buttons = static_cast<int>(box.buttons().size());
        press(box, QString::fromLatin1(c.pressed));
    });
    EXPECT_EQ(M::show(u"Caption", u"Text", c.style, u"", nullptr), c.expected);
    EXPECT_EQ(buttons, c.buttonCount);
}

// Where a style has several buttons, the one pressed tells it from its neighbours:
// cancelTryContinue appears twice, for "Try Again" and for "Continue". YesNo carries an icon flag
// as well, which must change neither the buttons nor the answer.
INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxButtons,
    testing::Values(ButtonCase{"Ok", M::ok, "OK", M::idOk, 1},
                    ButtonCase{"OkCancel", M::okCancel, "Cancel", M::idCancel, 2},
                    ButtonCase{"AbortRetryIgnore", M::abortRetryIgnore, "Retry", M::idRetry, 3},
                    ButtonCase{"YesNoCancel", M::yesNoCancel, "No", M::idNo, 3},
                    ButtonCase{"YesNo", M::yesNo | M::iconQuestion, "Yes", M::idYes, 2},
                    ButtonCase{"RetryCancel", M::retryCancel, "Retry", M::idRetry, 2},
                    ButtonCase{"TryAgain", M::cancelTryContinue, "Try Again", M::idTryAgain, 3},
                    ButtonCase{"Continue", M::cancelTryContinue, "Continue", M::idContinue, 3}),
    ParamName<&ButtonCase::name>());

// The values are copied out while the box is open, as the reference is good only inside the
// handler; the checks follow after show() has returned.
TEST(MessageBoxWindow, ShowsCaptionTextAndIcon) {
    QString caption, text;
    // Starts at an icon other than the expected Critical, so the check needs the box's own value.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenBoxShows([&](QMessageBox& box) {
        caption = box.windowTitle();
        text = box.text();
        icon = box.icon();
        box.accept();
    });
    // Button, icon and modality flags share one style value; the icon must still be recognised
    // with the others set.
    M::show(u"Quandrel Korvant", u"Zeile 1\nÄnderung", M::ok | M::iconStop | M::taskModal, u"",
            nullptr);
    EXPECT_EQ(caption, QString("Quandrel Korvant"));
    EXPECT_EQ(text, QString::fromUtf8("Zeile 1\nÄnderung"));
    EXPECT_EQ(icon, QMessageBox::Critical);
}

// Clicks the button Qt assigns to the Escape key instead of sending the key itself.
TEST(MessageBoxWindow, EscapeMeansCancel) {
    whenBoxShows([](QMessageBox& box) { box.escapeButton()->click(); });
    EXPECT_EQ(M::show(u"C", u"T", M::yesNoCancel, u"", nullptr), M::idCancel);
}

// The state goes both ways: true ticks the box at the start, and the handler's unticking must
// arrive in state as false once show() returns.
TEST(MessageBoxWindow, CheckBoxStartsFromTheStateAndWritesItBack) {
    bool state = true;
    // Starts false, so only a box that was really shown ticked can turn it true.
    bool shownChecked = false;
    whenBoxShows([&](QMessageBox& box) {
        ASSERT_NE(box.checkBox(), nullptr);
        shownChecked = box.checkBox()->isChecked();
        EXPECT_EQ(box.checkBox()->text(), QString("Apply to all"));
        box.checkBox()->setChecked(false);
        press(box, "Yes");
    });
    EXPECT_EQ(M::show(u"C", u"Delete?", M::yesNo, u"Apply to all", &state), M::idYes);
    EXPECT_TRUE(shownChecked);
    EXPECT_FALSE(state);
}

TEST(MessageBoxWindow, NoCheckBoxWithoutAState) {
    // Starts true, so the test fails if the handler never runs. A label alone must not produce a
    // check box; the null state decides.
    bool hadCheckBox = true;
    whenBoxShows([&](QMessageBox& box) {
        hadCheckBox = box.checkBox() != nullptr;
        box.accept();
    });
    M::show(u"C", u"T", M::ok, u"Apply to all", nullptr);
    EXPECT_FALSE(hadCheckBox);
}

} // namespace
