// Text colours on coloured grounds and combo boxes filled from the library's texts.
#include "KorvantUI/framework/DialogHelpers.h"

#include "platform/ui/UiApplication.h"

#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

TEST(DialogHelpers, TheTextColourReadsOnItsGround) {
    struct Case {
        QColor ground;
        QColor text;
    };
    for (const Case& c : {Case{Qt::white, Qt::black}, Case{Qt::black, Qt::white},
                          Case{QColor(128, 128, 128), Qt::black},
                          Case{QColor(0, 0, 255), Qt::white}, Case{QColor(255, 255, 0), Qt::black}})
        EXPECT_EQ(DialogHelpers::ContrastTextColor(c.ground), c.text)
            << c.ground.name().toStdString();
}

TEST(DialogHelpers, ComboPiecesLeaveEmptyOnesOut) {
    EXPECT_EQ(DialogHelpers::comboItems(";a;;b;"), (QStringList{"a", "b"}));
}

TEST(DialogHelpers, LibraryTextsAreQtTextsAndNumbersWithoutOneGiveNone) {
    EXPECT_EQ(DialogHelpers::libraryText(DialogHelpers::firstDistributionHint + 1), "Start, Stop");
    EXPECT_TRUE(DialogHelpers::libraryText(0).isNull());
    EXPECT_TRUE(DialogHelpers::libraryText(4000000000u).isNull());
}

TEST(DialogHelpers, ADistributionChoiceShowsTheHintOfItsEntry) {
    ASSERT_TRUE(UiApplication::ensure());
    QComboBox combo;
    combo.addItems(QStringList(25, "entry"));
    QLabel hint("before");
    combo.setCurrentIndex(1);
    DialogHelpers::ShowSelectionHelpText(combo, hint);
    EXPECT_EQ(hint.text(), "Start, Stop");
    // Past the twenty hints, an entry whose number has no text (the table goes on with others).
    int without = 20;
    while (!DialogHelpers::libraryText(DialogHelpers::firstDistributionHint + without).isNull())
        ++without;
    ASSERT_LT(without, 25);
    combo.setCurrentIndex(without);
    DialogHelpers::ShowSelectionHelpText(combo, hint);
    EXPECT_EQ(hint.text(), "Start, Stop") << "an entry without hint keeps the text";
}

} // namespace
