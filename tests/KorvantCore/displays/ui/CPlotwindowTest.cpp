// An XY plotter's window: it opens where the plotter asks, shows the curves the plotter draws,
// tells the plotter of size changes, scrolls its view, opens the plotter's dialog from its
// context menu and closes the plot for the plotter.
#include "KorvantCore/displays/ui/CPlotwindow.h"

#include "KorvantCore/displays/NwXYPlotter.h"
#include "KorvantCore/displays/ui/PlotPictureArea.h"
#include "KorvantCore/displays/ui/PlotWindowsUI.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QScrollBar>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// Red sits in the lowest byte of this colour type, so this is the qRgb(255, 0, 0) expected in the
// image.
constexpr DeviceContext::Color curveColor = 0x0000FF;

class CPlotwindowTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        PlotWindowsUI::install();
        plotter = add<NwXYPlotter>("Plotter");
    }
    // Closed windows go by deferred deletes, which no running event loop handles here. They are
    // sent once while the model still exists and once more for what its teardown closes.
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Asks through the plotter's `mapAt` for x 10, y 20, width 600 and height 400, then looks the
    // window up among the visible ones. The result is null if none shows.
    CPlotwindow* openWindow() {
        NwObjRequest request("mapAt");
        request.integer(10).integer(20).integer(600).integer(400);
        EXPECT_TRUE(request.call(*plotter));
        EXPECT_TRUE(request.result().getBoolean());
        return topWindow();
    }
    static CPlotwindow* topWindow() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<CPlotwindow*>(widget); window && window->isVisible())
                return window;
        return nullptr;
    }
    static QImage shown(QWidget& widget) {
        QImage image(widget.size(), QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so it is filled before the widget renders over it.
        image.fill(Qt::black);
        widget.render(&image);
        return image;
    }

    NwXYPlotter* plotter = nullptr;
};

TEST_F(CPlotwindowTest, TheWindowOpensWhereThePlotterAsksAndShowsTheCurve) {
    YChannel& channel = plotter->appendChannel(0);
    channel.setLineColor(curveColor);
    channel.setZeroLevel(5);
    CPlotwindow* window = openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(channel.count(), 0u) << "a window opened at time 0 starts without points";
    // The points must come after the opening, which clears the channel. With time 0 in the middle
    // of the view, the line from -3000 to 0 fills its left half.
    channel.append(-3000, 0);
    channel.append(0, 0);
    plotter->computeView(true);
    plotter->drawCurves(true);
    EXPECT_EQ(window->geometry(), QRect(10, 20, 600, 400));
    EXPECT_EQ(window->windowTitle().toStdString(), plotter->getPath().value_or(""));
    PlotPictureArea& area = window->plotArea();
    // The 40 are a margin of 20 pixels on either side, the same 20 that is added to the pixel
    // positions below.
    EXPECT_EQ(plotter->view().plotWidth, area.width() - 40);
    EXPECT_EQ(plotter->view().plotHeight, area.height() - 40);
    // The values 0 lie on the plot's middle line, from its left edge to its middle.
    const QImage image = shown(area);
    const int k = plotter->view().plotWidth;
    const int l = plotter->view().plotHeight;
    EXPECT_EQ(image.pixel(20 + k / 4, l / 2 + 20), qRgb(255, 0, 0));
    // Three quarters across lies beyond the last point, so the ground shows there.
    EXPECT_EQ(image.pixel(20 + 3 * k / 4, l / 2 + 20 + 5), qRgb(255, 255, 255));
    EXPECT_TRUE(window->legendArea().isVisible()) << "a new plotter shows its legend";
}

TEST_F(CPlotwindowTest, ASizeChangeLetsThePlotterMeasureItsPlotAgain) {
    CPlotwindow* window = openWindow();
    ASSERT_NE(window, nullptr);
    window->resize(800, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(plotter->view().plotWidth, window->plotArea().width() - 40);
    EXPECT_EQ(window->plotArea().width(), 800 - CPlotwindow::legendWidth);
}

TEST_F(CPlotwindowTest, ClosingTheWindowClosesThePlotAndReopeningKeepsItsRectangle) {
    CPlotwindow* window = openWindow();
    ASSERT_NE(window, nullptr);
    // A rectangle other than the one given to `mapAt`, so the reopened window can have it only
    // from what was kept at closing.
    window->setGeometry(40, 50, 500, 300);
    window->close();
    EXPECT_FALSE(plotter->hasFlag(NwXYPlotter::graph));
    EXPECT_TRUE(plotter->hasFlag(NwXYPlotter::ownGraph));
    EXPECT_FALSE(plotter->windowOpen());
    // The old window must be gone before the reopening, or `topWindow` might not tell the two
    // apart.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(topWindow(), nullptr);
    plotter->toggleWindow();
    ASSERT_NE(topWindow(), nullptr);
    EXPECT_EQ(topWindow()->geometry(), QRect(40, 50, 500, 300));
}

TEST_F(CPlotwindowTest, TheContextMenuOpensThePlottersDialog) {
    CPlotwindow* window = openWindow();
    ASSERT_NE(window, nullptr);
    // With this policy Qt builds the context menu from the widget's actions, so triggering the
    // action equals choosing it in the menu.
    EXPECT_EQ(window->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_EQ(window->openDialogCommand().text().toStdString(), "Open Dialog...");
    window->openDialogCommand().trigger();
    EXPECT_NE(ObjectDialogs::dialogOf(*plotter), nullptr);
    ObjectDialogs::close(*plotter);
}

TEST_F(CPlotwindowTest, TheScrollBarMovesTheViewOverThePages) {
    NwObjRequest scroll("Scrollbar");
    ASSERT_TRUE(scroll.boolean(true).assign(*plotter));
    YChannel& channel = plotter->appendChannel(0);
    CPlotwindow* window = openWindow();
    ASSERT_NE(window, nullptr);
    // A page is 6000 long, so 12500 falls on the third page, which starts at 12000.
    for (const double x : {0.0, 6000.0, 12500.0})
        channel.append(x, 1);
    plotter->computeView(true);
    QScrollBar& bar = window->scrollBar();
    ASSERT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.maximum(), 39) << "three pages";
    // One step of the bar is 600, a tenth of a page, and the values start at 1: value v shows the
    // view from (v - 1) * 600. So 21 gives 12000, 20 gives 11400 and 1 gives 0.
    EXPECT_EQ(bar.value(), 21) << "on the last page";
    EXPECT_EQ(plotter->view().viewStart, 12000.0);
    bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(bar.value(), 20);
    EXPECT_EQ(plotter->view().viewStart, 11400.0);
    EXPECT_EQ(plotter->view().viewEnd, 17400.0);
    // Home goes to the bar's minimum, which is 1 and not 0.
    QTest::keyClick(&bar, Qt::Key_Home);
    EXPECT_EQ(bar.value(), 1);
    EXPECT_EQ(plotter->view().viewStart, 0.0) << "the first page";
}

} // namespace
