// The chart file chooser's dialogs and the packed bitmap of the chart's picture.
#include "gantt/ChartClipboard.h"

#include "gantt/ChartFileChooser.h"
#include "gantt/PackedDib.h"
#include "platform/ui/UiApplication.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace gantt {
namespace {

std::uint32_t read32(const QByteArray& bytes, int at) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.constData() + at, 4);
    return value;
}

TEST(PackedDib, AHundredByTenPictureTakesHeaderTableAndRows) {
    QImage image(100, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixelColor(0, 9, Qt::black); // the bottom row comes first
    const QByteArray block = PackedDib::fromImage(image);
    ASSERT_EQ(block.size(), 40 + 1024 + 1000);
    EXPECT_EQ(read32(block, 0), 40u);
    EXPECT_EQ(read32(block, 4), 100u);
    EXPECT_EQ(read32(block, 8), 10u);
    EXPECT_EQ(block[12], 1);
    EXPECT_EQ(block[14], 8);
    const auto* pixels = reinterpret_cast<const unsigned char*>(block.constData()) + 40 + 1024;
    EXPECT_EQ(pixels[0], 0);     // black is entry 0
    EXPECT_EQ(pixels[1], 255);   // white is entry 255
    EXPECT_EQ(pixels[100], 255); // the row above
}

TEST(PackedDib, RowsAreFilledUpToFourBytesAndANullPictureGivesNoBlock) {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    EXPECT_EQ(PackedDib::fromImage(image).size(), 40 + 1024 + 2 * 4);
    EXPECT_TRUE(PackedDib::fromImage(QImage()).isEmpty());
}

TEST(PackedDib, TheColourTableSizeFollowsTheHeader) {
    struct Case {
        std::uint32_t headerSize;
        std::uint16_t bits;
        std::uint32_t used;
        std::size_t bytes;
    };
    const Case cases[] = {{12, 8, 0, 768}, {12, 4, 0, 48}, {40, 8, 0, 1024}, {40, 1, 0, 8},
                          {40, 8, 20, 80}, {40, 24, 0, 0}, {40, 4, 0, 64}};
    for (const Case& c : cases) {
        unsigned char header[40] = {};
        std::memcpy(header, &c.headerSize, 4);
        std::memcpy(header + (c.headerSize == 12 ? 10 : 14), &c.bits, 2);
        if (c.headerSize != 12)
            std::memcpy(header + 32, &c.used, 4);
        EXPECT_EQ(PackedDib::colourTableSize(header), c.bytes) << c.headerSize << " " << c.bits;
    }
}

// Runs `act` on the file dialog once it shows.
void whenDialogShows(std::function<void(QFileDialog&)> act) {
    QTimer::singleShot(0, [act] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
                act(*dialog);
                return;
            }
        whenDialogShows(act);
    });
}

TEST(ChartFileChooser, TheDialogsSpeakTheLanguageOfTheCommandLine) {
    ASSERT_TRUE(UiApplication::ensure());
    QFileDialog dialog;
    ChartFileChooser::configure(dialog, ChartFileChooser::openMode, 1);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Gantt Daten lesen"));
    EXPECT_EQ(dialog.nameFilters(),
              (QStringList{QStringLiteral("* (*)"), QStringLiteral("Ganttdatei (*.GNT)")}));
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
    ChartFileChooser::configure(dialog, ChartFileChooser::saveMode, 2);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save Gantt data"));
    EXPECT_EQ(dialog.nameFilters().back(), QStringLiteral("Gantt File (*.GNT)"));
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_TRUE(dialog.defaultSuffix().isEmpty());
}

TEST(ChartFileChooser, ASavedNameStaysAsTypedAndCancellingKeepsThePath) {
    ASSERT_TRUE(UiApplication::ensure());
    ScreenPresumed answered;
    TempFolder folder;
    const QString typed = QString::fromStdString((folder / "plan").string());
    std::u16string path = u"start";
    whenDialogShows([&](QFileDialog& dialog) {
        dialog.selectFile(typed);
        static_cast<QDialog&>(dialog).accept();
    });
    ASSERT_TRUE(ChartFileChooser::chooseChartFile(nullptr, path, ChartFileChooser::saveMode, 2));
    EXPECT_EQ(QString::fromStdU16String(path), typed);

    whenDialogShows([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(ChartFileChooser::chooseChartFile(nullptr, path, ChartFileChooser::openMode, 2));
    EXPECT_EQ(QString::fromStdU16String(path), typed);
    EXPECT_FALSE(ChartFileChooser::chooseChartFile(nullptr, path, 2, 2));
}

TEST(ChartFileChooser, WhereNobodySeesTheDialogNothingIsChosen) {
    ASSERT_TRUE(UiApplication::ensure());
    std::u16string path = u"start";
    EXPECT_FALSE(ChartFileChooser::chooseChartFile(nullptr, path, ChartFileChooser::saveMode, 2));
    EXPECT_EQ(path, u"start");
}

} // namespace
} // namespace gantt
