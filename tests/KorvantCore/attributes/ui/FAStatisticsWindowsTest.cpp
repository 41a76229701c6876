// The chart windows of an attribute's value statistics over the main window of the test
// program: made once, refreshed and raised on each showing, painted with the values' colours,
// hidden when the user closes them and gone with their statistics.
#include "KorvantCore/attributes/ui/FAStatisticsWindows.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "Plotwell/ChartWindow.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using Kind = FAStatisticsChart::Kind;

// The shell's main window, which the charts stand over.
class Shell : public IFrameWindowViewers {
public:
    // Lends out a member, so the window lives exactly as long as the shell, and the fixture keeps
    // the shell until after TearDown.
    QWidget* mainWindow() override { return &window; }

    QWidget window;
};

// Puts its own shell in place of the installed services for the length of a test, and gives the
// place "Station" an integer attribute whose statistics are running.
class FAStatisticsWindowsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Kept so that TearDown can put the earlier services back.
        services = IFrameWindowViewers::installed();
        IFrameWindowViewers::install(&shell);
        station = add<Place>("Station");
        station->insertAttribute(station->newAttribute("count", FreeAttr::typeInteger), -1);
        count = station->findAttribute(ZYQ_TableString("count").getEntry());
        // The statistics must run before the values are set, or 3 and 5 would not be counted. The
        // starting value 0 is counted as well.
        ASSERT_TRUE(count->setStatisticsActive(true, station));
        // Three values, one period each; no time passes.
        for (const char* value : {"3", "5"})
            ASSERT_TRUE(count->setFromText(value));
    }
    // The model goes first, while the shell is still installed, and the earlier services return
    // only after that.
    void TearDown() override {
        ModelTest::TearDown();
        IFrameWindowViewers::install(services);
    }
    // Holds only while the statistics are active, as the pointer is used unchecked. It is asked
    // for anew on each call, so it follows statistics that were switched off and on again.
    const FAStatistics& statistics() const { return *count->statistics(); }
    // Looks a window up without making one, so null means that this chart has not been shown for
    // these statistics.
    QWidget* frameOf(Kind kind) const {
        ChartWindow* window = windows().chartWindow(statistics(), kind);
        return window ? window->getHWND_Wnd() : nullptr;
    }
    static FAStatisticsWindows& windows() { return FAStatisticsWindows::instance(); }
    // The pixels of the colour, give or take the smoothing at the slices' edges.
    static int pixelsOf(const QImage& image, QColor colour) {
        int found = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Each channel may be off by at most 7. For the green (0, 225, 0), a pixel counts
                // with green from 218 to 232 and with red and blue up to 7.
                if (std::abs(pixel.red() - colour.red()) < 8 &&
                    std::abs(pixel.green() - colour.green()) < 8 &&
                    std::abs(pixel.blue() - colour.blue()) < 8)
                    ++found;
            }
        return found;
    }

    Shell shell;
    IFrameWindowViewers* services = nullptr;
    Place* station = nullptr;
    FreeAttr* count = nullptr;
};

TEST_F(FAStatisticsWindowsTest, AChartIsMadeOnceAndShowsTheValuesInTheirColours) {
    EXPECT_EQ(frameOf(Kind::frequencyPie), nullptr) << "not before it is first shown";
    windows().showChart(statistics(), Kind::frequencyPie, "count");
    QWidget* frame = frameOf(Kind::frequencyPie);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->windowTitle().toStdString(), "count - Frequency Pie Chart");
    EXPECT_EQ(frame->size(), QSize(300, 300));
    EXPECT_EQ(frame->parentWidget(), &shell.window);
    EXPECT_EQ(frameOf(Kind::durationPie), nullptr) << "each chart has a window of its own";

    QImage image(frame->size(), QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before anything is painted on it.
    image.fill(Qt::white);
    frame->render(&image);
    // The values 0, 3 and 5 were each taken once: three equal slices, and their legend.
    const int red = pixelsOf(image, QColor(255, 0, 0));
    const int green = pixelsOf(image, QColor(0, 225, 0));
    const int blue = pixelsOf(image, QColor(40, 70, 255));
    // The lower limit comes first, as three missing slices would also be equal. The others may
    // differ from red by a fifth: with 9000 red pixels, from 7200 to 10800 pass.
    EXPECT_GT(red, 2000);
    EXPECT_NEAR(green, red, red / 5);
    EXPECT_NEAR(blue, red, red / 5);

    // The new value alone is not expected to repaint the chart; the second showing refreshes it.
    ASSERT_TRUE(count->setFromText("7"));
    windows().showChart(statistics(), Kind::frequencyPie, "count");
    EXPECT_EQ(frameOf(Kind::frequencyPie), frame) << "the same window, refreshed";
    // Wipes the first picture, so that only the pixels of the second one are counted.
    image.fill(Qt::white);
    frame->render(&image);
    EXPECT_GT(pixelsOf(image, QColor(250, 218, 0)), 1000) << "the fourth value's slice";
}

TEST_F(FAStatisticsWindowsTest, AClosedChartHidesUntilShownAgain) {
    windows().showChart(statistics(), Kind::histogram, "count");
    QWidget* frame = frameOf(Kind::histogram);
    ASSERT_NE(frame, nullptr);
    frame->close();
    // Runs whatever the close has posted, so that a delayed deletion or hiding would not be
    // missed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(frameOf(Kind::histogram), frame);
    windows().showChart(statistics(), Kind::histogram, "count");
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(FAStatisticsWindowsTest, TheChartsGoWithTheirStatistics) {
    windows().showChart(statistics(), Kind::durationPie, "count");
    windows().showChart(statistics(), Kind::frequencyPie, "count");
    // A QPointer turns null when its widget is destroyed, so the test can ask about the windows
    // without touching freed memory.
    const QPointer<QWidget> durations = frameOf(Kind::durationPie);
    const QPointer<QWidget> frequencies = frameOf(Kind::frequencyPie);
    ASSERT_TRUE(durations && frequencies);
    ASSERT_TRUE(count->setStatisticsActive(false, station));
    // No events are processed in between, so the windows must be destroyed within the call that
    // ends the statistics.
    EXPECT_TRUE(durations.isNull());
    EXPECT_TRUE(frequencies.isNull());
    // Switched on again because frameOf() needs live statistics to ask about.
    ASSERT_TRUE(count->setStatisticsActive(true, station));
    EXPECT_EQ(frameOf(Kind::durationPie), nullptr) << "new statistics start without windows";
}

TEST_F(FAStatisticsWindowsTest, WithoutAMainWindowNoChartShows) {
    // Hides the member of the same name. This one holds the fixture's shell, while the member
    // holds what was installed before the test.
    IFrameWindowViewers* services = IFrameWindowViewers::installed();
    IFrameWindowViewers::install(nullptr);
    windows().showChart(statistics(), Kind::frequencyPie, "count");
    // The shell returns before the check, so TearDown finds the services as SetUp left them.
    IFrameWindowViewers::install(services);
    EXPECT_EQ(frameOf(Kind::frequencyPie), nullptr);
}

} // namespace
