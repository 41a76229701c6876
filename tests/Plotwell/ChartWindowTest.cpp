/*
 * Drives chart windows through their type, value, scale, legend and annotation calls and reads
 * back the properties that arrive in the control, so no pixels are compared. Charts that only need
 * a control render into memory without a parent, while the frame tests supply a parent widget and
 * send close and mouse events through Qt. Notices wait in the application's event queue, so a test
 * has to run processEvents before it looks at what the hook recorded. The notice hook and the time
 * printer are static and outlive a test, which is why the tests that set them put them back to
 * null.
 */
#include "Plotwell/ChartWindow.h"

#include "Plotwell/ChartControl.h"
#include "Plotwell/ChartProperty.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace P = ChartProperty;

namespace {
// Limits that mean "not given". They are the wrong way round, a huge minimum and a hugely negative
// maximum, so no real range looks like them. In setYScale they leave that side free; in
// setTimeYScale with values they let the values decide.
constexpr double noMinimum = 1e308;
constexpr double noMaximum = -1e308;

// A chart that renders only into memory, typed as asked.
struct MemoryChart {
    // Sets the type at once, because the tests read the control straight after construction.
    // Parent and caller stay null, as these tests need neither a frame nor notices.
    explicit MemoryChart(int type = 2, int effect = 0, bool xy = false)
        : window(0, 0, 100, 100, nullptr, nullptr, ChartWindow::memoryBitmap, nullptr) {
        window.setType(type, effect, xy);
    }
    // Asks the window afresh at each call, since setType can put another control in place of the
    // old one; do not keep the reference across a change of type.
    ChartControl& control() { return *window.getHWND_PE(); }
    ChartWindow window;
};

// The control hands its arrays back as doubles. Widening a float is exact, so the tests can
// compare whole arrays for equality without a tolerance.
std::vector<double> asDoubles(std::vector<float> values) {
    return {values.begin(), values.end()};
}

// Shared by the tests and filled in order of arrival, so a test clears it before the action it
// watches.
std::vector<unsigned> notices;
void recordNotice(ChartWindow*, unsigned notice) {
    notices.push_back(notice);
}
} // namespace

TEST(ChartWindowType, KeepsTheControlBetweenTwoDimensionalTypesAndReplacesItForAPie) {
    MemoryChart chart(2);
    ChartControl* graph = chart.window.getHWND_PE();
    EXPECT_EQ(graph->kind(), ChartControl::graph);
    std::vector<float> values{1, 2};
    chart.window.setYValues(values.data(), 1, 2);
    // Types 2 and 11 use the same kind of control: the pointer stays, the plotting method changes
    // and the one subset set above is kept.
    chart.window.setType(11, 0, false);
    EXPECT_EQ(chart.window.getHWND_PE(), graph);
    EXPECT_EQ(graph->integer(P::plottingMethod), 4);
    EXPECT_EQ(chart.window.getNumSubsets(), 1);

    // A pie needs a control of another kind. Both data counts go back to -1, which means no values
    // yet, and graph is not used from here on because its control has been replaced.
    chart.window.setType(5, 0, false);
    EXPECT_EQ(chart.window.getHWND_PE()->kind(), ChartControl::pie);
    EXPECT_EQ(chart.window.getNumSubsets(), -1);
    EXPECT_EQ(chart.window.getNumPoints(), -1);
    chart.window.setType(3, 1, false);
    EXPECT_TRUE(chart.window.is3DChart());
    EXPECT_EQ(chart.control().integer(P::plottingMethod), 1);
    EXPECT_EQ(chart.control().integer(P::surfaceKind), 2);
    chart.window.setType(4, 0, true);
    EXPECT_EQ(chart.window.getHWND_PE()->kind(), ChartControl::xyGraph);
}

TEST(ChartWindowType, ChoosesPlottingMethodDecimalsAndEffectsFromItsTables) {
    struct Case {
        int type;
        int effect;
        int method;
        int decimals;
        int effectShadows;
        int effectBevel;
    };
    // The two rows of type 8 show that the effect can change more than decoration: effect 3 gives
    // method 1 with shadows, effect 4 gives method 34 with a bevel instead.
    for (const Case& c :
         {Case{4, 3, 22, 3, 2, 0}, Case{8, 3, 1, 3, 2, 0}, Case{8, 4, 34, 3, 0, 13},
          Case{12, 2, 5, 2, 1, 0}, Case{24, 5, 4, 3, 0, 0}, Case{99, 0, 6, 3, 0, 0}}) {
        MemoryChart chart(c.type, c.effect);
        EXPECT_EQ(chart.control().integer(P::plottingMethod), c.method) << c.type;
        EXPECT_EQ(chart.control().integer(P::decimalPlaces), c.decimals) << c.type;
        EXPECT_EQ(chart.control().integer(P::effectShadows), c.effectShadows) << c.type;
        EXPECT_EQ(chart.control().integer(P::effectBevel), c.effectBevel) << c.type;
    }
}

TEST(ChartWindowPrecision, FollowsTheRangeUnlessTheTypeFixesIt) {
    struct Case {
        float range;
        int decimals;
    };
    // The rows sit at the edges of the steps: 99.9 still gets three decimals and 100 gets two,
    // 9999 gets one and 10000 none.
    for (const Case& c :
         {Case{99.9f, 3}, Case{100, 2}, Case{999, 2}, Case{9999, 1}, Case{10000, 0}}) {
        MemoryChart chart(2);
        chart.window.setPrecision(c.range);
        EXPECT_EQ(chart.control().integer(P::decimalPlaces), c.decimals) << c.range;
    }
    MemoryChart pie(5);
    // On a graph a range of 99 would give three decimals; the pie keeps its one.
    pie.window.setPrecision(99);
    EXPECT_EQ(pie.control().integer(P::decimalPlaces), 1);
}

TEST(ChartWindowYValues, AnswersTrueWhenSubsetsOrPointsChange) {
    MemoryChart chart(2);
    std::vector<float> values{1, 2, 3, 4, 5, 6};
    EXPECT_TRUE(chart.window.setYValues(values.data(), 2, 3));
    EXPECT_EQ(chart.control().integer(P::subsetCount), 2);
    EXPECT_EQ(chart.control().integer(P::pointCount), 3);
    // A marker that no real count can equal. If the next call sent the counts again, it would turn
    // back into 2.
    chart.control().setInteger(P::subsetCount, -7);
    values = {6, 5, 4, 3, 2, 1};
    EXPECT_FALSE(chart.window.setYValues(values.data(), 2, 3));
    // Same dimensions: the counts are not sent again, the values are.
    EXPECT_EQ(chart.control().integer(P::subsetCount), -7);
    EXPECT_EQ(chart.control().array(P::yValues), asDoubles({6, 5, 4, 3, 2, 1}));
    // The six values are read as 3 subsets of 2 points, then the first three as 3 subsets of 1
    // point. The second call changes the number of points alone, and that is enough for true.
    EXPECT_TRUE(chart.window.setYValues(values.data(), 3, 2));
    EXPECT_TRUE(chart.window.setYValues(values.data(), 3, 1));
    // Missing colours were added opaque black.
    EXPECT_EQ(chart.control().array(P::subsetColours), std::vector<double>(3, 0xFF000000u));
}

TEST(ChartWindowYValues, ReversedLegendForcesTheDimensionsAgainAndReversesTheOrder) {
    MemoryChart chart(2);
    std::vector<float> values{1, 2, 3};
    EXPECT_TRUE(chart.window.setYValues(values.data(), 3, 1));
    // Location 10 lies between two calls with equal dimensions. Without it the second call would
    // answer false, as in the test before.
    chart.window.setLegendLocation(10);
    EXPECT_TRUE(chart.window.setYValues(values.data(), 3, 1));
    EXPECT_EQ(chart.control().array(P::legendOrder), (std::vector<double>{2, 1, 0}));
    // Leaving the reversed location empties the order at once, with no new setYValues call needed.
    chart.window.setLegendLocation(2);
    EXPECT_TRUE(chart.control().array(P::legendOrder).empty());
}

TEST(ChartWindowYValues, PieShowsNegativeValuesPositiveAndMarked) {
    MemoryChart chart(5);
    std::vector<float> values{-3, 5};
    chart.window.setYValues(values.data(), 1, 2);
    // A pie's values arrive as xValues, not yValues. From -3 and 5 come the sizes 3 and 5, and the
    // marks 1 and 0 keep the lost sign.
    EXPECT_EQ(chart.control().array(P::xValues), asDoubles({3, 5}));
    EXPECT_EQ(chart.control().array(P::pieNegativeMarks), asDoubles({1, 0}));
}

TEST(ChartWindowYValues, SurfaceGetsGeneratedXAndZCoordinates) {
    MemoryChart chart(23);
    std::vector<float> values{1, 2, 3, 4, 5, 6};
    chart.window.setYValues(values.data(), 2, 3);
    EXPECT_EQ(chart.control().array(P::yValues), asDoubles({1, 2, 3, 4, 5, 6}));
    // x is the point number and starts again with each subset, z is the subset number. The value
    // 4, first of the second subset, therefore stands at x 0, z 1.
    EXPECT_EQ(chart.control().array(P::xValues), asDoubles({0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(chart.control().array(P::zValues), asDoubles({0, 0, 0, 1, 1, 1}));
}

TEST(ChartWindowYValues, ColourStepOfAThreeDimensionalColourChart) {
    struct Case {
        std::vector<float> values;
        double step;
    };
    // Equal values leave no range: no step, and no endless search for one.
    for (const Case& c :
         {Case{{0, 18.5f, 37}, 5}, Case{{0, 1.85f, 3.7f}, 0.5}, Case{{5, 5, 5}, 0}}) {
        MemoryChart chart(3, 5);
        // With ten colours, ten steps of 5 cover 50 and so the range of 37, and ten steps of 0.5
        // cover 5 and so the range of 3.7.
        std::vector<unsigned long> colours(10, 0xFF00FF00u);
        chart.window.setColors(colours.data(), 10);
        std::vector<float> values = c.values;
        chart.window.setYValues(values.data(), 1, 3);
        // Stops here if the step is missing, because the next line indexes the array.
        ASSERT_EQ(chart.control().array(P::colourStep).size(), 1u);
        EXPECT_NEAR(chart.control().array(P::colourStep)[0], c.step, 1e-6) << c.values[2];
    }
}

TEST(ChartWindowLegend, LocationsSetVisibilityPositionAndPlace) {
    struct Case {
        int location;
        int shown;
        int position;
        int beside;
    };
    // Locations 6 to 9 repeat the positions of 2 to 5 with beside at 0, and 10 has the same place
    // as 2; what sets it apart is the reversed order tested above.
    for (const Case& c :
         {Case{2, 1, 3, 1}, Case{3, 1, 2, 1}, Case{4, 1, 0, 1}, Case{5, 1, 1, 1}, Case{6, 1, 3, 0},
          Case{7, 1, 2, 0}, Case{8, 1, 0, 0}, Case{9, 1, 1, 0}, Case{10, 1, 3, 1}}) {
        MemoryChart chart(2);
        chart.window.setLegendLocation(c.location);
        EXPECT_EQ(chart.control().integer(P::showLegend), c.shown) << c.location;
        EXPECT_EQ(chart.control().integer(P::legendPosition), c.position) << c.location;
        EXPECT_EQ(chart.control().integer(P::legendBeside), c.beside) << c.location;
    }
    MemoryChart hidden(2);
    hidden.window.setLegendLocation(1);
    // A hidden legend gets an explicit 0 for showLegend but no position, so the test asks whether
    // the property exists instead of comparing a value.
    EXPECT_EQ(hidden.control().integer(P::showLegend, 7), 0);
    EXPECT_FALSE(hidden.control().hasInteger(P::legendPosition));
}

TEST(ChartWindowScale, YLimitsNotGivenStayFree) {
    struct Case {
        double min;
        double max;
        int mode;
        std::vector<double> minimum;
        std::vector<double> maximum;
    };
    // The mode adds 1 for a given minimum and 2 for a given maximum, so both make 3. A free side
    // leaves its array empty rather than holding the placeholder limit.
    for (const Case& c : {Case{noMinimum, noMaximum, 0, {}, {}}, Case{2, noMaximum, 1, {2}, {}},
                          Case{noMinimum, 9, 2, {}, {9}}, Case{2, 9, 3, {2}, {9}}}) {
        MemoryChart chart(2);
        chart.window.setYScale(c.min, c.max);
        EXPECT_EQ(chart.control().integer(P::yLimitMode), c.mode);
        EXPECT_EQ(chart.control().array(P::yMinimum), c.minimum);
        EXPECT_EQ(chart.control().array(P::yMaximumToo), c.maximum);
    }
}

TEST(ChartWindowScale, XRangeOfAGraphByPointNumbers) {
    MemoryChart chart(2);
    std::vector<float> values(40, 1.0f);
    chart.window.setYValues(values.data(), 1, 40);
    // The upper limit 3 lies below the lower limit 5, and the range then runs to the last point.
    // Points 5 to 40, both included, are 40 - 5 + 1 = 36.
    chart.window.setXScale(5, 3);
    EXPECT_EQ(chart.control().integer(P::visiblePoints), 36);
    EXPECT_EQ(chart.control().integer(P::firstVisiblePoint), 5);
    chart.window.setXScale(0, 0);
    EXPECT_EQ(chart.control().integer(P::visiblePoints), 0);
}

TEST(ChartWindowScale, XTicksOfAnXYGraphFollowTheLabelCount) {
    MemoryChart chart(4, 0, true);
    // The label count is set before the scale that uses it: a range of 100 with 10 labels gives a
    // major tick of 10, and the minor tick is a fifth of that.
    chart.window.setNumLabels(10, 0);
    chart.window.setXScale(0, 100);
    EXPECT_EQ(chart.control().integer(P::xLimitMode), 3);
    EXPECT_EQ(chart.control().array(P::xMajorTick), std::vector<double>{10});
    EXPECT_EQ(chart.control().array(P::xMinorTick), std::vector<double>{2});
}

TEST(ChartWindowTimeScale, GridStepsAndLabels) {
    // Prints the bare number of seconds, so a label can be predicted from its position: the line
    // at 3600 reads "|L3600".
    ChartWindow::callbackPrintTime = [](const double& seconds) {
        return QString::number(seconds).toStdU16String();
    };
    struct Case {
        double high;
        double step;
    };
    for (const Case& c : {Case{8 * 3600, 3600}, Case{600, 60}}) {
        MemoryChart chart(2);
        chart.window.setTimeYScale(0, c.high, nullptr, 0, 0);
        EXPECT_TRUE(chart.window.hasTimeYScale());
        const std::vector<double>& lines = chart.control().array(P::hLinePositions);
        // Both ends of the range get a line, hence the extra one: 28800 / 3600 + 1 = 9 and 600 /
        // 60 + 1 = 11. The assertion also protects the index 1 below.
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.high / c.step) + 1);
        EXPECT_EQ(lines[1], c.step);
        EXPECT_EQ(chart.control().texts(P::hLineTexts)[1],
                  u"|L" + QString::number(c.step).toStdU16String());
    }
    MemoryChart chart(2);
    // Equal limits would leave a range of zero, so the maximum is moved up by 0.001.
    chart.window.setTimeYScale(5, 5, nullptr, 0, 0);
    EXPECT_DOUBLE_EQ(chart.control().array(P::yMaximum)[0], 5.001);
    // Returning to the default scale must also remove the grid lines, or the time labels would
    // stay on an ordinary axis.
    chart.window.enableDefaultYScale();
    EXPECT_FALSE(chart.window.hasTimeYScale());
    EXPECT_TRUE(chart.control().array(P::hLinePositions).empty());
    ChartWindow::callbackPrintTime = nullptr;
}

TEST(ChartWindowTimeScale, AVastRangeWritesABoundedGrid) {
    MemoryChart chart(2);
    chart.window.setTimeYScale(0, 1e30, nullptr, 0, 0);
    // The size is exactly the cap, so here the cap and not the range decides how many lines are
    // written.
    EXPECT_EQ(chart.control().array(P::hLinePositions).size(), 1000u);
}

TEST(ChartWindowTimeScale, DerivesLimitsFromTheValuesWithAMargin) {
    MemoryChart chart(2);
    std::vector<float> values{100, 50, 200};
    chart.window.setTimeYScale(noMinimum, noMaximum, values.data(), 1, 3);
    // The values span 50 to 200, a range of 150. The margin is 5 percent of it, 7.5, taken off
    // below and added above.
    EXPECT_DOUBLE_EQ(chart.control().array(P::yMinimum)[0], 42.5);
    EXPECT_DOUBLE_EQ(chart.control().array(P::yMaximum)[0], 207.5);
}

TEST(ChartWindowAnnotations, CountersRestartWithEachTypeAndKindsFollowTheCall) {
    MemoryChart chart(4, 0, true);
    for (double x : {1.0, 2.0, 3.0})
        chart.window.drawPoint(x, x, u"p", 0xFF000000u, 40);
    EXPECT_EQ(chart.control().array(P::graphMarkX), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(chart.control().array(P::graphMarkKinds), (std::vector<double>{0, 0, 0}));
    // Setting the same type again is enough to restart the counters: the next mark goes to index 0
    // and the three points are gone from the arrays.
    chart.window.setType(4, 0, true);
    chart.window.beginLine(7, 7, nullptr, 0, 9);
    // A line adds two marks, its start at x 1 and its end at x 3. The text goes with the start and
    // the end gets an empty one, which keeps the arrays equally long. beginLine adds a single
    // mark, and its null text becomes an empty string.
    chart.window.drawLine(1, 2, 3, 4, u"edge", 0, 2);
    EXPECT_EQ(chart.control().array(P::graphMarkX), (std::vector<double>{7, 1, 3}));
    EXPECT_EQ(chart.control().array(P::graphMarkKinds), (std::vector<double>{44, 40, 45}));
    EXPECT_EQ(chart.control().texts(P::graphMarkTexts),
              (std::vector<std::u16string>{u"", u"edge", u""}));
}

TEST(ChartWindowAnnotations, VerticalGridLineCutsItsLabel) {
    MemoryChart chart(4, 0, true);
    unsigned long special[4] = {0xFF112233u, 0, 0, 0};
    chart.window.setSpecialColors(special);
    chart.window.drawVerticalGridLine(5, u"0123456789012345678901234567890123");
    // The label has 34 characters, of which 29 remain after the two-character prefix "|B". The
    // line takes its colour from the first special colour.
    EXPECT_EQ(chart.control().texts(P::vLineTexts)[0], u"|B01234567890123456789012345678");
    EXPECT_EQ(chart.control().array(P::vLineColours)[0], 0xFF112233u);
    EXPECT_EQ(chart.control().array(P::vLineTypes)[0], 8);
}

TEST(ChartWindowMemory, SmallBitmapsAreOversampled) {
    struct Case {
        unsigned short width;
        unsigned short height;
        int renderedWidth;
        int renderedHeight;
        float unzoom;
    };
    // Sides of 50 and 30 are tripled, so the unzoom is 1/3. The 9000 by 5000 bitmap is cut to the
    // largest size, yet its unzoom stays 1. An empty size counts as 1 by 1 and is enlarged 76
    // times.
    for (const Case& c : {Case{50, 30, 150, 90, 1.0f / 3}, Case{5000, 200, 5000, 200, 1},
                          Case{9000, 5000, 8192, 4096, 1}, Case{0, 0, 76, 76, 1.0f / 76}}) {
        MemoryChart chart(2);
        const SizeUShort size{c.width, c.height};
        chart.window.resizeMemBitmap(&size, 1);
        const ImageFile::Picture* bitmap = chart.window.getMemDC();
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->width, c.renderedWidth) << c.width;
        EXPECT_EQ(bitmap->height, c.renderedHeight) << c.width;
        EXPECT_FLOAT_EQ(chart.window.getOversamplingUnzoom(), c.unzoom) << c.width;
    }
}

TEST(ChartWindowMemory, ThreeDimensionalBitmapsGrowToward1200) {
    MemoryChart chart(3);
    const SizeUShort small{300, 300};
    chart.window.resizeMemBitmapFor3D(&small);
    EXPECT_EQ(chart.window.getMemDC()->width, 506);
    const SizeUShort large{700, 500};
    // The bitmap is asked for again after the second resize instead of being kept in a variable,
    // as resizing may replace it.
    chart.window.resizeMemBitmapFor3D(&large);
    EXPECT_EQ(chart.window.getMemDC()->width, 700);
    EXPECT_EQ(chart.window.getMemDC()->height, 500);
}

TEST(ChartWindowFrame, ClosingNotifiesOnceAndKeepsTheWindow) {
    // Declared before the chart, so it is destroyed after it. The parent is never shown; the frame
    // can be visible all the same because it is a window of its own.
    QWidget parent;
    int caller = 0;
    ChartWindow chart(20, 30, 300, 200, &parent, &caller, ChartWindow::window, nullptr);
    // Installed after construction, so nothing raised while the window is built can reach the
    // list.
    ChartWindow::noticeHook = recordNotice;
    notices.clear();
    QWidget* frame = chart.getHWND_Wnd();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(chart.getCaller(), &caller);
    frame->close();
    QApplication::processEvents();
    EXPECT_EQ(notices, std::vector<unsigned>{16});
    // The close request is turned into a notice and the frame stays; it is up to the receiver to
    // delete the window.
    EXPECT_TRUE(frame->isVisible());

    notices.clear();
    // A click 10 pixels above the lower edge gives no notice, while one 30 pixels above it does.
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(50, frame->height() - 10));
    QApplication::processEvents();
    EXPECT_TRUE(notices.empty());
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(50, frame->height() - 30));
    QApplication::processEvents();
    EXPECT_EQ(notices, std::vector<unsigned>{513});
    ChartWindow::noticeHook = nullptr;
}

std::vector<ChartWindow*> deletedWindows;
// As the core answers a close: the window goes.
void deleteOnNotice(ChartWindow* window, unsigned) {
    // The pointer is noted before the deletion and afterwards serves for comparison alone. As the
    // window is gone when this returns, whoever calls the hook must not touch it again.
    deletedWindows.push_back(window);
    delete window;
}

TEST(ChartWindowFrame, NoticesQueuedForADeletedWindowAreDropped) {
    QWidget parent;
    auto* chart = new ChartWindow(20, 30, 300, 200, &parent, nullptr, ChartWindow::window, nullptr);
    ChartWindow::noticeHook = deleteOnNotice;
    deletedWindows.clear();
    QWidget* frame = chart->getHWND_Wnd();
    ASSERT_NE(frame, nullptr);
    // Both closes queue a notice before events are processed. Handling the first deletes the
    // chart, so delivering the second would pass on a dangling pointer and delete it twice.
    frame->close();
    frame->close();
    QApplication::processEvents();
    EXPECT_EQ(deletedWindows, std::vector<ChartWindow*>{chart}) << "the second close is dropped";

    deletedWindows.clear();
    auto* other = new ChartWindow(20, 30, 300, 200, &parent, nullptr, ChartWindow::window, nullptr);
    // Here the window goes while its notice is still waiting, so the hook must not run at all.
    other->getHWND_Wnd()->close();
    delete other;
    QApplication::processEvents();
    EXPECT_TRUE(deletedWindows.empty());
    ChartWindow::noticeHook = nullptr;
}

TEST(ChartWindowFrame, MemoryBitmapWindowIsATinyPopupFarAway) {
    QWidget parent;
    ChartWindow chart(20, 30, 300, 200, &parent, nullptr, ChartWindow::memoryBitmap, nullptr);
    QWidget* frame = chart.getHWND_Wnd();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    // The position and size given to the constructor do not apply to the frame in this mode.
    EXPECT_EQ(frame->geometry(), QRect(0, 16000, 10, 10));
}

TEST(ChartWindowFrame, WithoutAParentThereIsNoFrame) {
    ChartWindow chart(20, 30, 300, 200, nullptr, nullptr, ChartWindow::window, nullptr);
    EXPECT_EQ(chart.getHWND_Wnd(), nullptr);
    // Distinct start values other than zero show that inqRect leaves its arguments alone when
    // there is no frame.
    short x = 1;
    short y = 2;
    unsigned short width = 3;
    unsigned short height = 4;
    chart.inqRect(x, y, width, height);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(height, 4);
    // These calls have no result to check; they must simply get by without a frame.
    chart.bringToTop();
    chart.setType(2, 0, false);
    EXPECT_EQ(chart.getMemDC(), nullptr);
}

TEST(ChartWindowFrame, MinimisedWindowAnswersItsRectangleFromBefore) {
    QWidget parent;
    ChartWindow chart(20, 30, 300, 200, &parent, nullptr, ChartWindow::window, nullptr);
    QWidget* frame = chart.getHWND_Wnd();
    const QRect before = frame->frameGeometry();
    frame->showMinimized();
    // Some platforms ignore the request to minimise, and then there is no remembered rectangle to
    // test.
    if (!frame->isMinimized())
        GTEST_SKIP() << "the platform does not minimise";
    short x = 0;
    short y = 0;
    unsigned short width = 0;
    unsigned short height = 0;
    chart.inqRect(x, y, width, height);
    EXPECT_EQ(QRect(x, y, width, height), before);
    // The rectangle is given as left, top, right and bottom: 405 - 5 = 400 wide and 306 - 6 = 300
    // high. It replaces the one remembered when the window was minimised.
    chart.setPreMinWinRect({5, 6, 405, 306});
    chart.inqRect(x, y, width, height);
    EXPECT_EQ(QRect(x, y, width, height), QRect(5, 6, 400, 300));
}

TEST(ChartWindowMemory, UsageCountsTheValuesAndTheBitmap) {
    MemoryChart chart(2);
    const std::size_t empty = chart.window.memUsage();
    std::vector<float> values(6, 1.0f);
    chart.window.setYValues(values.data(), 2, 3);
    // (points + 1) × (subsets + 1) cells of 4 bytes; the counts were −1 before.
    EXPECT_EQ(chart.window.memUsage(), empty + 4 * 12);
    // This size is not oversampled, so the bitmap counts with its own 100 × 80 pixels of 4 bytes.
    const SizeUShort size{100, 80};
    chart.window.resizeMemBitmap(&size, 1);
    EXPECT_EQ(chart.window.memUsage(), empty + 4 * 12 + 4 * 100 * 80);
}
