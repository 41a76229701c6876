// "Date and Time": one line per distinct text the locale's formats give for the time, the
// first selected; OK or a double click gives the selected line, Cancel none.
#include "KorvantUI/tooldialogs/CDateDialog.h"

#include "platform/ui/UiApplication.h"

#include <QListWidget>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QDateTime noon(QDate(2026, 3, 5), QTime(12, 7, 9));
const QLocale us(QLocale::English, QLocale::UnitedStates);

QStringList lines(const CDateDialog& dialog) {
    QStringList shown;
    for (int row = 0; row < dialog.formats().count(); ++row)
        shown << dialog.formats().item(row)->text();
    return shown;
}

TEST(CDateDialog, ShowsEachTextOnceShortDatesFirstAndTheFirstSelected) {
    ASSERT_TRUE(UiApplication::ensure());
    // The short and the narrow date format give the same text here.
    ASSERT_EQ(us.toString(noon.date(), QLocale::ShortFormat),
              us.toString(noon.date(), QLocale::NarrowFormat));
    CDateDialog dialog(nullptr, noon, us);
    EXPECT_EQ(dialog.windowTitle(), "Date and Time");
    const QStringList shown = lines(dialog);
    EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()).size(), shown.size()) << "no line twice";
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown[0], us.toString(noon.date(), QLocale::ShortFormat));
    EXPECT_TRUE(shown.contains(us.toString(noon.date(), QLocale::LongFormat)));
    EXPECT_EQ(shown.back(), us.toString(noon.time(), QLocale::LongFormat));
    EXPECT_EQ(dialog.formats().currentRow(), 0);
    EXPECT_TRUE(dialog.text.isEmpty()) << "empty until OK";
}

TEST(CDateDialog, OkGivesTheSelectedLineAndCancelNone) {
    ASSERT_TRUE(UiApplication::ensure());
    {
        CDateDialog dialog(nullptr, noon, us);
        QTimer::singleShot(0, [&] {
            dialog.formats().setCurrentRow(1);
            QTest::mouseClick(dialog.control(CDateDialog::okId), Qt::LeftButton);
        });
        EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
        EXPECT_EQ(dialog.text, lines(dialog)[1]);
    }
    CDateDialog dialog(nullptr, noon, us);
    QTimer::singleShot(0, [&] {
        dialog.formats().setCurrentRow(1);
        QTest::mouseClick(dialog.control(CDateDialog::cancelId), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
    EXPECT_TRUE(dialog.text.isEmpty());
}

TEST(CDateDialog, ADoubleClickOnALineActsAsOk) {
    ASSERT_TRUE(UiApplication::ensure());
    CDateDialog dialog(nullptr, noon, us);
    QTimer::singleShot(0, [&] {
        QListWidget& list = dialog.formats();
        const int last = list.count() - 1;
        const QRect line = list.visualItemRect(list.item(last));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, line.center());
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, line.center());
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(dialog.text, lines(dialog).back());
}

} // namespace
