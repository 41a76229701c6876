// Charts drawn by the chart server: a plotter of a running model shows its series' colour in
// the frame where its values lie, and its exports write files and SVG text.
#include "KorvantCore/displays/ui/ChartWindows.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/displays/NwChart.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "platform/ui/DeviceContext.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Value = TransientObject;

constexpr int chartX = 20;
constexpr int chartY = 30;
// The size the chart must reach in the frame: at 0.05 m a pixel, 12 m make 240 pixels and 8 m make
// 160.
constexpr int chartWidth = 240;
constexpr int chartHeight = 160;

class ChartWindowsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        counter = add<NwData>("Counter");
        chart = add<NwChart>("Chart");
        chart->setPosition(chartX, chartY, false, false);
        addSourcePlaceDrain("Station", -1, 1);
    }
    void TearDown() override {
        // The window is closed while its chart still exists, before the model is torn down.
        chart->closeChartWindow();
        ModelTest::TearDown();
    }
    // Assigns the `Value` attribute by request and demands error number 0. A failed ASSERT leaves
    // just this helper; the calling test goes on.
    void setCounter(std::int32_t value) {
        Value v;
        v.setInteger(value);
        ASSERT_EQ(Request("Value").value(v).assign(*counter).getErrorNumber(), 0u);
    }
    // The red pixels of the frame painted on white.
    std::vector<DeviceContext::Point> paintedRedPixels() {
        // The surface reaches 20 pixels beyond the chart to the right and below, so anything drawn
        // outside its rectangle lands on a pixel and is found.
        DeviceContext dc(chartX + chartWidth + 20, chartY + chartHeight + 20, 0xFFFFFF);
        DrawRecord record;
        record.dc = &dc;
        record.frame = frame;
        chart->updateDisplay(record);
        std::vector<DeviceContext::Point> red;
        for (int y = 0; y < dc.height(); ++y)
            for (int x = 0; x < dc.width(); ++x) {
                const DeviceContext::Color c = dc.pixel(x, y);
                // Red, perhaps blended with the black background at the line's edges.
                const unsigned r = c & 0xFF;
                // Red has to exceed three times green and three times blue. White has 255 in each
                // and fails; a half-dark edge pixel of 128, 0, 0 passes, as 128 is above 120.
                if (r > 120 && r > 3 * ((c >> 8) & 0xFF) && r > 3 * ((c >> 16) & 0xFF))
                    red.push_back({x, y});
            }
        return red;
    }
    // The mean row of the pixels whose column lies within the range.
    static double meanRow(const std::vector<DeviceContext::Point>& pixels, int fromX, int toX) {
        // The range is half open: `fromX` belongs to it, `toX` does not. With no pixel in it the
        // result is -1, which is no row, instead of a division by zero.
        double sum = 0;
        int count = 0;
        for (const DeviceContext::Point& pixel : pixels)
            if (pixel.x >= fromX && pixel.x < toX) {
                sum += pixel.y;
                ++count;
            }
        return count ? sum / count : -1;
    }

    NwData* counter = nullptr;
    NwChart* chart = nullptr;
    double runEnd = 0;
};

TEST_F(ChartWindowsTest, APlotterInTheFrameShowsItsColourWhereItsValuesLie) {
    chart->setCategory(NwChart::plotter);
    // A line graph.
    chart->setChartType(4);
    const std::vector<std::string> printed =
        runText(".Model.Chart.InputChannels[1,1] := \"Counter\"\n"
                ".Model.Chart.Sampler := true\n"
                ".Model.Chart.SampleInterval := 1\n"
                ".Model.Chart.XRange := 60\n"
                ".Model.Chart.SizeInFrame := makeArray(12.0, 8.0)\n"
                ".Model.Chart.YScaleMin := 0\n"
                ".Model.Chart.YScaleMax := 10\n"
                ".Model.Chart.Legend := false\n"
                ".Model.Chart.setRGB(1, 255, 0, 0, 255)\n"
                ".Model.Chart.DisplayInFrame := true\n"
                "print .Model.Chart.DisplayInFrame");
    // The print is the script's last line, so its output also shows that the settings before it
    // were run.
    ASSERT_EQ(printed, std::vector<std::string>{"true"});
    ASSERT_EQ(chart->frameWidth(), chartWidth) << "12 m at 0.05 m a pixel";
    ASSERT_EQ(chart->frameHeight(), chartHeight);
    // 8 for the first half of the minute shown, 2 for the second.
    setCounter(8);
    // With a sample at every time unit and a range of 60, each value holds for about half of the
    // curve.
    run(30);
    setCounter(2);
    runOn(60);
    EXPECT_FALSE(chart->hasWindow()) << "nothing painted the frame yet";
    const std::vector<DeviceContext::Point> red = paintedRedPixels();
    ASSERT_FALSE(red.empty()) << "the series is drawn in its colour";
    EXPECT_TRUE(chart->hasWindow()) << "the frame's first paint made the frame picture";
    // The limits start swapped, each at the opposite edge of the chart, so the first red pixel
    // sets both.
    int left = chartX + chartWidth;
    int right = chartX;
    for (const DeviceContext::Point& pixel : red) {
        EXPECT_TRUE(pixel.x >= chartX && pixel.x < chartX + chartWidth && pixel.y >= chartY &&
                    pixel.y < chartY + chartHeight)
            << "inside the chart's rectangle: " << pixel.x << ", " << pixel.y;
        left = std::min(left, pixel.x);
        right = std::max(right, pixel.x);
    }
    // The outer quarters are compared and the middle is left out, because the curve falls from 8
    // to 2 there. Red from column 40 to 240 would give quarters of 50 columns.
    const int quarter = (right - left) / 4;
    ASSERT_GT(quarter, 20) << "the curve spans the minute";
    const double high = meanRow(red, left, left + quarter);
    // The end of the range is exclusive, hence the + 1 to take in the last red column.
    const double low = meanRow(red, right - quarter, right + 1);
    // Rows count downwards, so the higher value has the smaller mean row. On the scale from 0 to
    // 10 the two values lie 6 apart, at most 96 of the 160 rows; 40 leaves room for the plot's
    // borders.
    EXPECT_LT(high + 40, low) << "8 lies well above 2";
}

TEST_F(ChartWindowsTest, ExportsWriteAPngFileAndSvgWithoutItsDeclaration) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("korvant-chart-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string base = (folder / "chart").string();
    const std::vector<std::string> printed =
        runText("print .Model.Chart.copyBitmapToFile(\"" + base + ".png\", 120, 90)");
    // The script passes a name that already ends in .png and still gets true; the file on disk
    // then carries the extension twice.
    EXPECT_EQ(printed, std::vector<std::string>{"true"});
    EXPECT_TRUE(std::filesystem::exists(base + ".png.png")) << "the extension is always added";
    EXPECT_FALSE(chart->hasWindow()) << "the windowless copy is gone";
    std::string svg;
    // The text is appended to the string given, which is empty here, so the SVG has to begin at
    // its first character. An XML declaration before it would make the next check fail.
    chart->appendSvg(200, 0, svg);
    EXPECT_TRUE(svg.starts_with("<svg")) << svg.substr(0, 40);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    std::filesystem::remove_all(folder);
}

// Text naming a station, dropped on the chart's window, makes the station's statistics its
// channels; a text naming two objects is not taken.
TEST_F(ChartWindowsTest, AStationNamedByTextDroppedOnTheChartWindowBecomesItsChannels) {
    // The chart's window stands over the main window.
    struct MainWindow : IFrameWindowViewers {
        QWidget* mainWindow() override { return &window; }
        QWidget window;
    } shell;
    // The viewers installed before are remembered and put back at the end, because `shell` is a
    // local object and must not stay installed after the test.
    IFrameWindowViewers* before = IFrameWindowViewers::installed();
    IFrameWindowViewers::install(&shell);
    auto* lathe = add<Place>("Lathe");
    MatCarrier::carrierOf(lathe)->setStatistics(true, true);
    auto* mill = add<Place>("Mill");
    chart->openChartWindow();
    ASSERT_TRUE(chart->hasWindow());
    QWidget* window = nullptr;
    // The chart's window is a child of the main window and yet a window of its own. Plain child
    // widgets are skipped by `isWindow`, and windows that take no drops by the second condition.
    for (QWidget* widget : shell.window.findChildren<QWidget*>())
        if (widget->isWindow() && widget->acceptDrops())
            window = widget;
    ASSERT_NE(window, nullptr) << "the chart's window takes drops";
    // Whether the window takes the drag and then the drop of the text.
    auto dropText = [window](const std::string& text) {
        // Both events hold a pointer to this data, so it has to outlive them.
        QMimeData mime;
        mime.setText(QString::fromStdString(text));
        const QPoint at(10, 10);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        // Qt delivers a drop only to a widget that accepted the drag, so a refused enter event
        // ends the attempt.
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &drop);
        return drop.isAccepted();
    };
    // Reads the heading of the first column, row 0 of the channel table. A cell that holds no
    // string counts as empty.
    auto header = [this] {
        Value value;
        chart->inputChannels()->getCell(1, 0, value);
        return value.getKind() == Value::kindString ? std::string(value.getString())
                                                    : std::string();
    };

    // Two paths on separate lines must be refused and leave the heading untouched, which is
    // checked before the accepted drop fills it.
    EXPECT_FALSE(dropText(lathe->getPath().value() + "\r\n" + mill->getPath().value()));
    EXPECT_EQ(header(), "") << "one object at a time";
    EXPECT_TRUE(dropText(lathe->getPath().value()));
    EXPECT_EQ(header(), "Lathe");
    EXPECT_EQ(chart->channelCount(), 9);
    // The chart's window has to go before `shell`, whose main window is its parent.
    chart->closeChartWindow();
    IFrameWindowViewers::install(before);
}

} // namespace
