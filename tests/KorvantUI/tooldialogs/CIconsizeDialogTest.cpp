// "Size": pixels or lengths, one pair following the other through the length per pixel, and
// the pixels read back within 1 to 9999.
#include "KorvantUI/tooldialogs/CIconsizeDialog.h"

#include "platform/ui/UiApplication.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

using Size = CIconsizeDialog;

// Opens the dialog, lets the step act on it while it is shown, and answers the pixel sizes.
std::pair<int, int> run(Size& dialog, const std::function<void()>& step) {
    // DoModal() blocks until the dialog ends, so the step is queued beforehand and runs inside its
    // loop. The click on OK follows the step and ends the loop, which means that run() needs a
    // dialog whose OK is enabled.
    QTimer::singleShot(0, [&] {
        step();
        QTest::mouseClick(dialog.control(Size::okId), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    std::pair<int, int> result;
    dialog.GetValues(result.first, result.second);
    return result;
}

void retype(QLineEdit& edit, const QString& text) {
    // Key events pass through the field's validator as a user's typing does, which setText() would
    // bypass. The separate Delete is needed for an empty text, where no further key would replace
    // the selection.
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, text);
}

TEST(CIconsizeDialog, ShowsThePixelsAndTheirLengthsAndTypingOnePairSetsTheOther) {
    ASSERT_TRUE(UiApplication::ensure());
    Size dialog(nullptr, true);
    // At 0.05 m per pixel, 40 and 30 pixels show as 2 and 1.5. Typing 100 pixels gives 5, and
    // typing a length of 0.52 gives 10.4, which becomes 10 pixels.
    dialog.SetValues(40, 30, 0.05, "m");
    auto [width, height] = run(dialog, [&] {
        EXPECT_TRUE(dialog.radio(Size::pixelsRadioId).isChecked());
        EXPECT_EQ(dialog.edit(Size::pixelWidthId).selectedText(), "40");
        EXPECT_EQ(dialog.edit(Size::lengthWidthId).text(), "2");
        EXPECT_EQ(dialog.edit(Size::lengthHeightId).text(), "1.5");
        EXPECT_EQ(static_cast<QLabel*>(dialog.control(Size::widthUnitId))->text(), "m");
        EXPECT_FALSE(dialog.edit(Size::lengthWidthId).isEnabled());
        retype(dialog.edit(Size::pixelWidthId), "100");
        EXPECT_EQ(dialog.edit(Size::lengthWidthId).text(), "5");
        // Only the pair of the chosen mode can be edited, so the mode is switched before a length
        // is typed.
        dialog.radio(Size::lengthRadioId).click();
        EXPECT_FALSE(dialog.edit(Size::pixelWidthId).isEnabled());
        retype(dialog.edit(Size::lengthHeightId), "0.52");
        EXPECT_EQ(dialog.edit(Size::pixelHeightId).text(), "10");
    });
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 10);
}

TEST(CIconsizeDialog, PixelsAreReadBackWithinTheirLimits) {
    ASSERT_TRUE(UiApplication::ensure());
    const struct {
        // Too small or empty input reads as 1. "12345" reads as 9999 and not as 1234, so the limit
        // applies to the number and does not cut off digits.
        const char* typed;
        int read;
    } cases[] = {{"0", 1}, {"12345", 9999}, {"9999", 9999}, {"", 1}, {"1", 1}};
    for (const auto& entry : cases) {
        Size dialog(nullptr, true);
        dialog.SetValues(40, 40, 0.05, "m");
        auto [width, height] =
            run(dialog, [&] { retype(dialog.edit(Size::pixelWidthId), entry.typed); });
        EXPECT_EQ(width, entry.read) << entry.typed;
        // The other side was not typed into and must keep its value.
        EXPECT_EQ(height, 40);
    }
}

TEST(CIconsizeDialog, AFactorOfZeroInLengthModeLeavesThePixels) {
    ASSERT_TRUE(UiApplication::ensure());
    Size dialog(nullptr, true);
    dialog.SetValues(40, 20, 0.05, "cm");
    auto [width, height] = run(dialog, [&] {
        dialog.radio(Size::lengthRadioId).click();
        // No pixel count can be derived from a length with a factor of 0, so the pixels keep their
        // last value. With the old factor 0.05 the typed 7 would have given 140.
        retype(dialog.edit(Size::factorId), "0");
        retype(dialog.edit(Size::lengthWidthId), "7");
        EXPECT_EQ(dialog.edit(Size::pixelWidthId).text(), "40");
    });
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 20);
}

TEST(CIconsizeDialog, NotEditableDisablesOkTheEditsAndTheRadios) {
    ASSERT_TRUE(UiApplication::ensure());
    Size dialog(nullptr, false);
    dialog.SetValues(16, 16, 0.05, "m");
    // Does without run(), which would click the disabled OK and leave the dialog open. The step
    // rejects the dialog instead.
    QTimer::singleShot(0, [&] {
        EXPECT_FALSE(dialog.control(Size::okId)->isEnabled());
        for (int id : {Size::pixelWidthId, Size::pixelHeightId, Size::lengthWidthId,
                       Size::lengthHeightId, Size::factorId})
            EXPECT_FALSE(dialog.edit(id).isEnabled()) << id;
        EXPECT_FALSE(dialog.radio(Size::pixelsRadioId).isEnabled());
        EXPECT_FALSE(dialog.radio(Size::lengthRadioId).isEnabled());
        dialog.reject();
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
}

} // namespace
