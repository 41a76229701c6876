// The statistics report's window: the first report of objects opens it, titled "Statistics
// Report"; later calls add their objects to that report and show its page again in the same
// window; closing the window ends the report.
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/reports/StatisticsReport.h"
#include "KorvantUI/framework/CObjLinkHTMLWindow.h"
#include "platform/ui/QtText.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class StatisticsReportWindowTest : public ModelTest {
protected:
    // The windows close and their deferred deletions run while the model still exists, since a
    // report's window refers to objects of the model that the base teardown ends.
    void TearDown() override {
        CBrowserWindow::CloseAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    // Picks the windows by title, so that other browser windows do not count. The result is a
    // snapshot and has to be fetched again after each call that may open or close one.
    static std::vector<CBrowserWindow*> reportWindows() {
        std::vector<CBrowserWindow*> found;
        for (CBrowserWindow* window : CBrowserWindow::instances())
            if (window->windowTitle() == QStringLiteral("Statistics Report"))
                found.push_back(window);
        return found;
    }
    static std::string pageOf(const CBrowserWindow& window) {
        return toQString(window.GetText()).toStdString();
    }
};

TEST_F(StatisticsReportWindowTest, ASecondCallAddsItsObjectsToTheOpenReport) {
    Place* station = addSourcePlaceDrain("Station", 4, 10);
    run(100);
    NwObj* drain = frame->findChild("Drain");
    ASSERT_NE(drain, nullptr);

    std::vector<NwObj*> first = {station};
    StatisticsReport::showStatisticsReportFor(first);
    ASSERT_EQ(reportWindows().size(), 1u);
    CBrowserWindow* window = reportWindows().front();
    EXPECT_TRUE(dynamic_cast<CObjLinkHTMLWindow*>(window)) << "its links reach the model";
    EXPECT_EQ(window->geometry().size(), QSize(700, 600));
    StatisticsReport* report = StatisticsReport::current();
    ASSERT_NE(report, nullptr);
    EXPECT_NE(pageOf(*window).find("Station"), std::string::npos);
    // With the angle brackets the search matches only an element whose whole text is the name, not
    // a mention of it within other text.
    EXPECT_EQ(pageOf(*window).find(">Drain<"), std::string::npos);

    std::vector<NwObj*> second = {drain};
    StatisticsReport::showStatisticsReportFor(second);
    // The same report object goes on: the second call appends to it, so its labels stand in the
    // order of the calls, "Station" before "Drain".
    EXPECT_EQ(StatisticsReport::current(), report);
    EXPECT_EQ(report->labels(), (std::vector<std::string>{"Station", "Drain"}));
    ASSERT_EQ(reportWindows().size(), 1u) << "the same window";
    EXPECT_NE(pageOf(*window).find(">Drain<"), std::string::npos);

    window->Close();
    // The window's deletion may be deferred, so it is carried out here before the test asks
    // whether the report went with it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(StatisticsReport::current(), nullptr) << "the window took its report along";
    EXPECT_TRUE(reportWindows().empty());
}

} // namespace
