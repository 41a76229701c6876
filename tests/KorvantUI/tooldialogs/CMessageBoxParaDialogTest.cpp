// "MessageBox Settings": the codes shown by their radios and read back on OK.
#include "KorvantUI/tooldialogs/CMessageBoxParaDialog.h"

#include "platform/ui/UiApplication.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Neither code has a radio of its own, so each group falls back: the buttons to 1 and the symbol
// to 0. OK then reads the checked radios, so the 5 and 9 given are replaced even though the user
// touched nothing.
TEST(CMessageBoxParaDialog, AnUnknownButtonsCodeShowsOkAndComesBackAsOk) {
    ASSERT_TRUE(UiApplication::ensure());
    CMessageBoxParaDialog dialog;
    dialog.buttons = 5;
    dialog.symbol = 9;
    QTimer::singleShot(0, [&] {
        // The radios are asked for by code, not by position, so 1 here is the code itself.
        EXPECT_TRUE(dialog.buttonsRadio(1)->isChecked());
        EXPECT_TRUE(dialog.symbolRadio(0)->isChecked());
        dialog.accept();
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(dialog.buttons, 1);
    EXPECT_EQ(dialog.symbol, 0);
}

TEST(CMessageBoxParaDialog, OkReadsTheMessageAndTheChosenCodes) {
    ASSERT_TRUE(UiApplication::ensure());
    CMessageBoxParaDialog dialog;
    dialog.message = u"Hi";
    // The codes have gaps, so this one finds its radio only through a lookup by code.
    dialog.buttons = 48;
    dialog.symbol = 4;
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(dialog.messageEdit().text(), "Hi");
        EXPECT_TRUE(dialog.buttonsRadio(48)->isChecked());
        EXPECT_TRUE(dialog.symbolRadio(4)->isChecked());
        dialog.messageEdit().setText("Sure?");
        // Checking another radio unchecks the old one in its group; OK then reads 50 and 2 in
        // place of 48 and 4.
        dialog.buttonsRadio(50)->setChecked(true);
        dialog.symbolRadio(2)->setChecked(true);
        dialog.accept();
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(dialog.message, u"Sure?");
    EXPECT_EQ(dialog.buttons, 50);
    EXPECT_EQ(dialog.symbol, 2);
}

} // namespace
