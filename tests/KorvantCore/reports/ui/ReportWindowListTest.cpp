// The windows of extended reports under Qt's offscreen platform: one window per report that a
// second showing fills anew, its refresh button, the window size that closing it leaves with the
// report, the report's icon, its links into the model, and the message box that tells of a page
// the window cannot show.
#include "KorvantCore/reports/ui/ReportWindowList.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/reports/NwHtmlReportEX.h"
#include "KorvantCore/reports/ui/ReportWindow.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/ModelState.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/QtTestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

class ReportWindowListTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ReportWindowList::install();
        report = add<NwHtmlReportEX>("Report");
        report->setContent("# Weekly\nFirst text\n");
    }
    void TearDown() override {
        // Closing comes before the base teardown, while the report still exists. The result is
        // ignored, since some tests never show a window and others reach this point with it gone.
        report->close();
        // No event loop runs between tests, so deletions put off with deleteLater() are carried
        // out here by hand; the null receiver means those of all objects. Otherwise a closed
        // window could last into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    ReportWindow* window() const { return ReportWindowList::instance().windowOf(*report); }
    // Counts visible windows only: a closed window that still waits for its deferred deletion
    // remains among the top-level widgets but is no longer open.
    static int openWindows() {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (dynamic_cast<ReportWindow*>(widget) && widget->isVisible())
                ++count;
        return count;
    }
    NwHtmlReportEX* report = nullptr;
};

TEST_F(ReportWindowListTest, ShowingTwiceKeepsOneWindowAndReplacesItsPageAndTitle) {
    ASSERT_TRUE(report->show());
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->windowTitle(), ".Model.Report");
    EXPECT_EQ(window()->width(), 900);
    EXPECT_TRUE(window()->view().toPlainText().contains("First text"));
    report->setContent("Second text\n");
    ASSERT_TRUE(report->show());
    EXPECT_EQ(openWindows(), 1);
    EXPECT_TRUE(window()->view().toPlainText().contains("Second text"));
    EXPECT_FALSE(window()->view().toPlainText().contains("First text"));
}

TEST_F(ReportWindowListTest, TheRefreshButtonGeneratesThePageAgain) {
    ASSERT_TRUE(report->show());
    report->setContent("Changed [=1+1]\n");
    // New content alone leaves the shown page as it was; the click generates it again and
    // evaluates [=1+1], so the text then reads "Changed 2".
    EXPECT_FALSE(window()->view().toPlainText().contains("Changed"));
    QTest::mouseClick(&window()->button("refresh"), Qt::LeftButton);
    EXPECT_TRUE(window()->view().toPlainText().contains("Changed 2"));
    // The form is looked for in the page's HTML, since a tag leaves no trace in the view's plain
    // text.
    EXPECT_NE(ReportWindowList::instance().shownPage(*report)->find("<form id=\"buttons\""),
              std::string::npos);
}

TEST_F(ReportWindowListTest, ClosingAResizedWindowMakesTheWindowSizeTheReportsOwn) {
    // The derived report is looked up by itself, as window() knows the fixture's report only, and
    // the test deletes it at the end.
    auto* derived = static_cast<NwHtmlReportEX*>(report->cloneObject(NwObj::modeDerive));
    ASSERT_TRUE(derived->show());
    ReportWindow* shown = ReportWindowList::instance().windowOf(*derived);
    ASSERT_NE(shown, nullptr);
    shown->resize(500, 400);
    // Resizing by itself stores nothing in the report. Closing does: 500 by 400 becomes the
    // derived report's own size, while the report it derives from keeps its width of 900.
    EXPECT_FALSE(derived->owns(NwHtmlReportEX::ownWindowSize));
    shown->close();
    EXPECT_TRUE(derived->owns(NwHtmlReportEX::ownWindowSize));
    EXPECT_EQ(derived->windowWidth(), 500);
    EXPECT_EQ(derived->windowHeight(), 400);
    EXPECT_EQ(report->windowWidth(), 900);
    // The window is already closed, so there is nothing left to close and the answer is false.
    EXPECT_FALSE(derived->close());
    delete derived;
}

TEST_F(ReportWindowListTest, AReportThatGoesClosesItsWindow) {
    auto* other = add<NwHtmlReportEX>("Other");
    ASSERT_TRUE(other->show());
    EXPECT_EQ(openWindows(), 1);
    // The report is deleted without a call of close(), and its window has to be gone from view at
    // once, before any event is processed.
    delete other;
    EXPECT_EQ(openWindows(), 0);
}

TEST_F(ReportWindowListTest, TheShowCommandOfTheMenuOpensTheWindow) {
    EXPECT_TRUE(report->handleMenuCommand(NwHtmlReportEX::showCommand));
    EXPECT_NE(window(), nullptr);
    EXPECT_EQ(openWindows(), 1);
}

TEST_F(ReportWindowListTest, SavingProposesTheModelFileWithoutExtensionAndTheReportsLabel) {
    ModelState::setPath("/models/line.tolv", true);
    report->setLabel(u"Weekly", 0);
    // The extension goes and the label follows after a hyphen: "/models/line.tolv" and "Weekly"
    // give "/models/line-Weekly". Without a model path the label stands alone.
    EXPECT_EQ(ReportWindowList::proposedFileName(*report), "/models/line-Weekly");
    ModelState::clearPath();
    EXPECT_EQ(ReportWindowList::proposedFileName(*report), "Weekly");
}

TEST_F(ReportWindowListTest, APageTheWindowCannotShowIsToldInAMessageBox) {
    ASSERT_TRUE(report->show());
    const ScreenPresumed seen;
    CommandLineOptions::setNoMessageBox(false);
    QString told;
    // The answer is arranged before the link is followed, because the box comes up while the
    // signal is being handled. The text is copied before OK is pressed, as the box is at hand only
    // inside this handler.
    whenBoxShows([&told](QMessageBox& box) {
        told = box.text();
        press(box, QStringLiteral("OK"));
    });
    Q_EMIT window()->view().anchorClicked(QUrl(QStringLiteral("missing-page.html")));
    CommandLineOptions::setNoMessageBox(true);
    EXPECT_TRUE(told.startsWith(QStringLiteral("about:missing-page.html: "))) << told.toStdString();
    EXPECT_EQ(window()->view().toPlainText(), told) << "the error page shows as well";
}

// Answers every tree image with one green pixel.
class GreenTreeImages : public IFrameWindowViewers {
public:
    // Laid out as Qt's QRgb, alpha first: opaque, red 00, green a0, blue 40. It can therefore be
    // compared directly with what QImage::pixel() returns.
    static constexpr std::uint32_t green = 0xff00a040;
    Picture GetTreeImageIcon(int) override { return {1, 1, false, {green}}; }
};

TEST_F(ReportWindowListTest, TheWindowShowsTheReportsIcon) {
    VantrixAPI& api = *VantrixAPI::Vantrix();
    IFrameWindowViewers* previous = api.mainFrame();
    GreenTreeImages shell;
    VantrixAPI::setMainFrame(&shell);
    const bool shown = report->show();
    // Put back before the first assertion, which may leave the test early: the shell lives on this
    // stack frame, and the main frame must not keep pointing to it.
    VantrixAPI::setMainFrame(previous);
    ASSERT_TRUE(shown);
    const QImage icon = window()->windowIcon().pixmap(QSize(1, 1)).toImage();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixel(0, 0), GreenTreeImages::green);
}

TEST_F(ReportWindowListTest, AnObjectLinkOpensTheObjectsDialogAndThePageStays) {
    ASSERT_TRUE(report->show());
    // Emitting the signal takes the place of a click. The link names the object by its full path
    // after "opendialog:", and the dialog is closed below so that it does not outlast the report.
    Q_EMIT window()->view().anchorClicked(QUrl(QStringLiteral("opendialog:.Model.Report")));
    EXPECT_NE(ObjectDialogs::dialogOf(*report), nullptr);
    EXPECT_TRUE(window()->view().toPlainText().contains("First text"));
    ObjectDialogs::close(*report);
}

} // namespace
