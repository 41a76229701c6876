// The chart as drawn: pixels of a memory bitmap, and the PNG, SVG and image files made of it.
#include "Plotwell/ChartControl.h"
#include "Plotwell/ChartProperty.h"
#include "Plotwell/ChartWindow.h"
#include "platform/ui/ImageClipboard.h"
#include "tests/support/TempFolder.h"

#include <QImage>
#include <QString>
#include <QWidget>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

namespace {
constexpr unsigned red = 0xFF0000FFu;           // 0xAABBGGRR
constexpr std::uint32_t redPixel = 0xFFFF0000u; // 0xAARRGGBB

struct Chart {
    explicit Chart(int type, bool xy = false)
        : window(0, 0, 100, 100, nullptr, nullptr, ChartWindow::memoryBitmap, nullptr) {
        window.setType(type, 0, xy);
        unsigned long colour = red;
        window.setColors(&colour, 1);
    }
    const ImageFile::Picture& render(unsigned short width = 300, unsigned short height = 200) {
        window.endPropertySetting();
        const SizeUShort size{width, height};
        window.resizeMemBitmap(&size, 1);
        return *window.getMemDC();
    }
    ChartWindow window;
};

// The height of the red run in each column that has one, left to right.
std::map<int, int> redColumns(const ImageFile::Picture& picture) {
    std::map<int, int> columns;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.argb[static_cast<std::size_t>(y) * picture.width + x] == redPixel)
                ++columns[x];
    return columns;
}

// The heights of the bars: runs of adjacent red columns.
std::vector<int> barHeights(const ImageFile::Picture& picture) {
    std::vector<int> bars;
    int previous = -2;
    for (auto [x, height] : redColumns(picture)) {
        if (x != previous + 1)
            bars.push_back(0);
        bars.back() = std::max(bars.back(), height);
        previous = x;
    }
    return bars;
}

struct RedBox {
    int left = 1 << 20;
    int top = 1 << 20;
    int right = -1;
    int bottom = -1;
};

RedBox redBox(const ImageFile::Picture& picture) {
    RedBox box;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.argb[static_cast<std::size_t>(y) * picture.width + x] == redPixel) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}
} // namespace

TEST(ChartPainter, BarsShowTheValuesInTheSeriesColour) {
    Chart chart(2);
    std::vector<float> values{1, 2, 3};
    chart.window.setYValues(values.data(), 1, 3);
    chart.window.setLegendLocation(1);
    const ImageFile::Picture& picture = chart.render();
    const std::vector<int> bars = barHeights(picture);
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_NEAR(bars[1], 2.0 * bars[0], 2);
    EXPECT_NEAR(bars[2], 3.0 * bars[0], 2);
    // Left to right in the order of the points, standing on the bottom of the plot.
    const std::map<int, int> columns = redColumns(picture);
    EXPECT_LT(columns.begin()->first, picture.width / 3);
    EXPECT_GT(columns.rbegin()->first, picture.width * 2 / 3);
    const RedBox box = redBox(picture);
    EXPECT_GT(box.bottom, picture.height * 3 / 4);
}

TEST(ChartPainter, LogScaleShowsDecadesEvenly) {
    Chart chart(2);
    std::vector<float> values{10, 100};
    chart.window.setYValues(values.data(), 1, 2);
    chart.window.setLegendLocation(1);
    chart.window.setYLogScale(true);
    chart.window.setYScale(1, 1000);
    const std::vector<int> bars = barHeights(chart.render());
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_NEAR(bars[1], 2.0 * bars[0], 2);
}

TEST(ChartPainter, AFixedYScaleChangesTheBarsAndAFreeOneFollowsTheData) {
    Chart chart(2);
    std::vector<float> values{1, 2, 3};
    chart.window.setYValues(values.data(), 1, 3);
    chart.window.setLegendLocation(1);
    const std::vector<int> free = barHeights(chart.render());
    ASSERT_EQ(free.size(), 3u);
    chart.window.setYScale(0, 6);
    const std::vector<int> fixed = barHeights(chart.render());
    ASSERT_EQ(fixed.size(), 3u);
    EXPECT_NEAR(fixed[2], free[2] / 2.0, 2);
    chart.window.setYScale(1e308, -1e308);
    const std::vector<int> again = barHeights(chart.render());
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[2], free[2]);
}

TEST(ChartPainter, LegendSitsWhereItsLocationSays) {
    struct Case {
        int location;
        bool (*where)(const RedBox&);
    };
    const Case cases[] = {
        {2, [](const RedBox& box) { return box.left > 200; }},
        {3, [](const RedBox& box) { return box.right < 100; }},
        {4, [](const RedBox& box) { return box.bottom < 60; }},
        {5, [](const RedBox& box) { return box.top > 140; }},
        {8, [](const RedBox& box) { return box.bottom < 60; }},
    };
    for (const Case& c : cases) {
        Chart chart(4);
        // Values that are all the null value draw nothing: the legend's swatch is all the red.
        chart.window.setNullData(5, true);
        std::vector<float> values{5, 5, 5};
        chart.window.setYValues(values.data(), 1, 3);
        chart.window.setSubsetLabel(u"Throughput", 0);
        chart.window.setLegendLocation(c.location);
        const RedBox box = redBox(chart.render());
        ASSERT_GE(box.right, 0) << c.location;
        EXPECT_TRUE(c.where(box)) << c.location;
    }
    Chart hidden(4);
    hidden.window.setNullData(5, true);
    std::vector<float> values{5, 5, 5};
    hidden.window.setYValues(values.data(), 1, 3);
    hidden.window.setLegendLocation(1);
    EXPECT_EQ(redBox(hidden.render()).right, -1);
}

TEST(ChartPainter, PieSlicesTakeTheirColours) {
    Chart chart(5);
    unsigned long colours[2] = {red, 0xFF00FF00u};
    chart.window.setColors(colours, 2);
    std::vector<float> values{1, 3};
    chart.window.setYValues(values.data(), 1, 2);
    const ImageFile::Picture& picture = chart.render();
    int redCount = 0;
    int greenCount = 0;
    for (std::uint32_t pixel : picture.argb) {
        redCount += pixel == redPixel;
        greenCount += pixel == 0xFF00FF00u;
    }
    ASSERT_GT(redCount, 100);
    EXPECT_NEAR(static_cast<double>(greenCount) / redCount, 3.0, 0.3);
}

TEST(ChartPainter, ThreeDimensionalBarsAreDrawn) {
    Chart chart(3);
    chart.window.setType(3, 1, false);
    unsigned long colour = red;
    chart.window.setColors(&colour, 1);
    std::vector<float> values{1, 2, 3};
    chart.window.setYValues(values.data(), 1, 3);
    chart.window.setLegendLocation(1);
    EXPECT_GT(redColumns(chart.render()).size(), 30u);
}

TEST(ChartPainter, AColourStepFarBelowTheValuesStillPicksASeriesColour) {
    Chart chart(3);
    // Effect 5: the surface coloured in bands of the colour step.
    chart.window.setType(3, 5, false);
    unsigned long colours[] = {red, red};
    chart.window.setColors(colours, 2);
    // Two series of two points: one cell of the surface.
    std::vector<float> values{0, 1e30f, 2, 3};
    chart.window.setYValues(values.data(), 2, 2);
    chart.window.setLegendLocation(1);
    const auto renderWithStep = [&chart](double step) {
        chart.window.getHWND_PE()->setArray(ChartProperty::colourStep, &step, 1);
        return chart.render().argb;
    };
    // With one colour for all every band has it: a band beyond every integer too.
    const auto oneBand = renderWithStep(1e40);
    EXPECT_EQ(renderWithStep(1e-10), oneBand);
}

TEST(ChartPainter, PngDecodesToTheAskedSize) {
    Chart chart(2);
    std::vector<float> values{1, 2};
    chart.window.setYValues(values.data(), 1, 2);
    unsigned long length = 0;
    void* block = chart.window.getPng({320, 180}, &length);
    ASSERT_NE(block, nullptr);
    const QImage image =
        QImage::fromData(static_cast<const uchar*>(block), static_cast<int>(length), "PNG");
    std::free(block);
    EXPECT_EQ(image.size(), QSize(320, 180));
    EXPECT_EQ(chart.window.getPng({0, 180}, &length), nullptr);
}

TEST(ChartPainter, SvgIsXmlNamingTheSeries) {
    Chart chart(2);
    std::vector<float> values{1, 2, 4, 3};
    chart.window.setYValues(values.data(), 2, 2);
    chart.window.setSubsetLabel(u"Throughput", 0);
    chart.window.setSubsetLabel(u"Backlog", 1);
    chart.window.setLegendLocation(2);
    unsigned long length = 0;
    void* block = chart.window.getSvg({400, 300}, &length);
    ASSERT_NE(block, nullptr);
    const QByteArray svg(static_cast<const char*>(block), static_cast<qsizetype>(length));
    std::free(block);
    QXmlStreamReader reader(svg);
    QString text;
    bool sawSvg = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"svg")
            sawSvg = true;
        if (reader.isCharacters())
            text += reader.text();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_TRUE(sawSvg);
    EXPECT_TRUE(text.contains(u"Throughput"));
    EXPECT_TRUE(text.contains(u"Backlog"));
}

TEST(ChartPainter, ImageFilesKeepTheirSizeWithinTheLimits) {
    struct Case {
        int width;
        int height;
        QSize written;
    };
    TempFolder folder;
    for (const Case& c : {Case{5000, 10, QSize(320, 32)}, Case{100, 1000, QSize(100, 300)}}) {
        Chart chart(2);
        const std::filesystem::path path = folder.path() / "chart.png";
        ASSERT_TRUE(chart.window.copyToFile(path.u16string().c_str(), c.width, c.height,
                                            ChartWindow::pngFile));
        EXPECT_EQ(QImage(QString::fromStdString(path.string())).size(), c.written);
    }
}

TEST(ChartPainter, ClipboardTakesTheClientAreaWhenNoSizeIsGiven) {
    QWidget parent;
    ChartWindow chart(0, 0, 400, 300, &parent, nullptr, ChartWindow::window, nullptr);
    chart.setType(2, 0, false);
    chart.getHWND_Wnd()->resize(400, 300);
    ImageFile::Picture taken;
    if (!chart.copyToClipboard(0, 0) || !ImageClipboard::take(taken))
        GTEST_SKIP() << "no clipboard";
    EXPECT_EQ(taken.width, 401);
    EXPECT_EQ(taken.height, 301);
    ASSERT_TRUE(chart.copyToClipboard(5000, 10));
    ASSERT_TRUE(ImageClipboard::take(taken));
    EXPECT_EQ(taken.width, 320);
    EXPECT_EQ(taken.height, 32);
}

TEST(ChartPainter, HorizontalLineLiesAtItsValue) {
    Chart chart(2);
    unsigned long green = 0xFF00FF00u;
    chart.window.setColors(&green, 1);
    std::vector<float> values{3};
    chart.window.setYValues(values.data(), 1, 1);
    chart.window.setLegendLocation(1);
    chart.window.drawHorizntlLine(1.5, nullptr, red, 0, 0);
    const ImageFile::Picture& picture = chart.render();
    int barTop = picture.height;
    int barBottom = -1;
    for (int y = 0; y < picture.height; ++y)
        if (picture.argb[static_cast<std::size_t>(y) * picture.width + picture.width / 2] ==
            0xFF00FF00u) {
            barTop = std::min(barTop, y);
            barBottom = std::max(barBottom, y);
        }
    const RedBox line = redBox(picture);
    ASSERT_GE(line.right, 0);
    EXPECT_LE(line.bottom - line.top, 1);
    EXPECT_NEAR(line.top, (barTop + barBottom) / 2.0, 2);
    EXPECT_GT(line.right - line.left, picture.width / 2);
}

TEST(ChartPainter, TableModeShowsTheTableInsteadOfOrBelowTheGraph) {
    struct Case {
        int show;
        bool bars;
    };
    for (const Case& c : {Case{1, true}, Case{2, false}, Case{3, true}}) {
        Chart chart(2);
        std::vector<float> values{1, 2, 3};
        chart.window.setYValues(values.data(), 1, 3);
        chart.window.setLegendLocation(1);
        chart.window.setShowGraphOrTable(c.show);
        const ImageFile::Picture& picture = chart.render();
        EXPECT_EQ(barHeights(picture).size(), c.bars ? 3u : 0u) << c.show;
        if (c.show == 3) {
            EXPECT_LT(redBox(picture).bottom, picture.height * 2 / 3);
        }
    }
}

TEST(ChartPainter, TheWindowShowsTheChart) {
    QWidget parent;
    ChartWindow chart(0, 0, 300, 200, &parent, nullptr, ChartWindow::window, nullptr);
    chart.setType(2, 0, false);
    unsigned long colour = red;
    chart.setColors(&colour, 1);
    std::vector<float> values{1, 2, 3};
    chart.setYValues(values.data(), 1, 3);
    chart.setLegendLocation(1);
    chart.setWindowTitle(u"Throughput");
    chart.endPropertySetting();
    QWidget* frame = chart.getHWND_Wnd();
    EXPECT_EQ(frame->windowTitle(), u"Throughput");
    const ImageFile::Picture shown = ImageFile::fromImage(frame->grab().toImage());
    EXPECT_EQ(barHeights(shown).size(), 3u);
}
