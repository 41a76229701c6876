// Object-link windows: their links reach the core, other links go on, and they are the windows
// in which methods and reports show HTML.
#include "KorvantUI/framework/CObjLinkHTMLWindow.h"

#include "platform/ui/HtmlWindow.h"
#include "platform/ui/UiApplication.h"
#include "tests/support/RecordingFacade.h"

#include <QApplication>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The core as the links reach it: each call is noted as a line.
class LinkFacade : public RecordingFacade {
public:
    void DlgOpenNwObj(const char16_t* path, bool openClass, bool shiftHeld,
                      CSearchNwObjDialog* dialog) override {
        note("open " + utf8(path) + (openClass ? " class" : "") + (shiftHeld ? " shift" : "") +
             (dialog ? " dialog" : ""));
    }
    void ShowObject(const char16_t* path) override { note("show " + utf8(path)); }
    void ExecuteMethod(const char* path, const char* arguments) override {
        note("call " + std::string(path) +
             (arguments ? " with '" + std::string(arguments) + "'" : ""));
    }

    std::vector<std::string> seen;

private:
    static std::string utf8(const char16_t* text) { return QString::fromUtf16(text).toStdString(); }
    void note(std::string line) { seen.push_back(std::move(line)); }
};

class CObjLinkHTMLWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        facade.installInLibrary();
    }
    void TearDown() override {
        HtmlWindow::setFrameMaker(nullptr);
        CBrowserWindow::CloseAll();
    }

    LinkFacade facade;
};

TEST_F(CObjLinkHTMLWindowTest, LinksIntoTheModelGoToTheCoreAndStayOnThePage) {
    CObjLinkHTMLWindow window(u"Links", QRect(0, 0, 300, 200));
    struct Case {
        std::u16string link;
        std::optional<std::string> call; // none: the link goes on
    };
    const Case cases[] = {
        {u"opendialog:.Models.Frame.Station", "open .Models.Frame.Station"},
        {u"showobject:.Models.Frame", "show .Models.Frame"},
        {u"callmethod:.Models.Frame.m", "call .Models.Frame.m"},
        {u"callmethod:.Models.Frame.m|a|b ü", "call .Models.Frame.m with 'a|b ü'"},
        {u"callmethod:.Models.Frame.m|", "call .Models.Frame.m with ''"},
        {u"OpenDialog:.Models.Frame", std::nullopt},
        {u"https://example.com/", std::nullopt},
        {u"", std::nullopt},
    };
    for (const Case& c : cases) {
        facade.seen.clear();
        const bool goesOn = window.navigate(c.link);
        EXPECT_EQ(goesOn, !c.call) << QString::fromStdU16String(c.link).toStdString();
        EXPECT_EQ(facade.seen,
                  c.call ? std::vector<std::string>{*c.call} : std::vector<std::string>{})
            << QString::fromStdU16String(c.link).toStdString();
    }
}

TEST_F(CObjLinkHTMLWindowTest, WithoutTheCoreAModelLinkIsStillKeptFromTheBrowser) {
    DialogIF::Reset();
    CObjLinkHTMLWindow window(u"Links", QRect(0, 0, 300, 200));
    EXPECT_FALSE(window.navigate(u"opendialog:.Models.Frame"));
    EXPECT_TRUE(facade.seen.empty());
    facade.installInLibrary();
}

TEST_F(CObjLinkHTMLWindowTest, TheOwnersCallbacksComeAfterTheModelLinksAndTheCloseIsHeard) {
    int closes = 0;
    std::vector<std::u16string> passedOn;
    auto* window =
        new CObjLinkHTMLWindow(u"Owned", QRect(0, 0, 300, 200), QIcon(), [&closes] { ++closes; });
    window->AddOnBeforeNavigateCB([&passedOn](const std::u16string& address) {
        passedOn.push_back(address);
        return true;
    });
    EXPECT_FALSE(window->navigate(u"showobject:.Models.Frame"));
    EXPECT_FALSE(window->navigate(u"about:refresh"));
    EXPECT_EQ(passedOn, std::vector<std::u16string>{u"about:refresh"});
    EXPECT_EQ(facade.seen, std::vector<std::string>{"show .Models.Frame"});
    CBrowserWindow::CloseAll();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(CBrowserWindow::instances().empty());
}

TEST_F(CObjLinkHTMLWindowTest, MethodsAndReportsShowTheirPagesInObjectLinkWindowsWhoseLinksWork) {
    CObjLinkHTMLWindow::installAsHtmlWindows();
    ASSERT_TRUE(HtmlWindow::showText(
        "Report", {20, 30, 400, 300},
        R"(<p>Station <a href="opendialog:.Models.Frame.Station">Station</a> is busy.</p>)"));
    ASSERT_EQ(CBrowserWindow::instances().size(), 1u);
    auto* window = dynamic_cast<CObjLinkHTMLWindow*>(CBrowserWindow::instances().front());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Report"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->geometry(), QRect(20, 30, 400, 300));
    EXPECT_EQ(window->shownText(), u"Station Station is busy.");
    EXPECT_EQ(HtmlWindow::shownText("Report"), "Station Station is busy.");

    // A click on the link, as the user makes it.
    auto* browser = window->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTextCursor found = browser->document()->find(QStringLiteral("Station"), 8);
    ASSERT_FALSE(found.isNull());
    found.setPosition(found.selectionStart() + 2);
    const QPoint onLink = browser->cursorRect(found).center();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, onLink);
    EXPECT_EQ(facade.seen, std::vector<std::string>{"open .Models.Frame.Station"});
    EXPECT_EQ(window->shownText(), u"Station Station is busy.") << "the page stays";

    EXPECT_TRUE(HtmlWindow::closeByTitle("Report"));
    QApplication::processEvents();
    EXPECT_TRUE(CBrowserWindow::instances().empty());
    EXPECT_FALSE(HtmlWindow::closeByTitle("Report"));
}

TEST_F(CObjLinkHTMLWindowTest, ClosingAllBrowserWindowsClosesTheHtmlWindowsOfMethods) {
    CObjLinkHTMLWindow::installAsHtmlWindows();
    ASSERT_TRUE(HtmlWindow::showText("One", {0, 0, 200, 100}, "<p>1</p>"));
    ASSERT_TRUE(HtmlWindow::showText("Two", {0, 0, 200, 100}, "<p>2</p>"));
    CBrowserWindow::CloseAll();
    EXPECT_EQ(HtmlWindow::shownText("One"), "");
    EXPECT_FALSE(HtmlWindow::closeByTitle("Two"));
}

TEST_F(CObjLinkHTMLWindowTest, AMethodClosesAnyBrowserWindowByItsTitle) {
    CObjLinkHTMLWindow::installAsHtmlWindows();
    // Not made for a method: the window deletes itself once closed.
    new CObjLinkHTMLWindow(u"Profiler ü", QRect(0, 0, 200, 100));
    auto* report = new CObjLinkHTMLWindow(u"Report", QRect(0, 0, 200, 100));
    EXPECT_TRUE(HtmlWindow::closeByTitle("Profiler ü"));
    EXPECT_EQ(CBrowserWindow::instances(), std::vector<CBrowserWindow*>{report});
    EXPECT_FALSE(HtmlWindow::closeByTitle("Profiler ü"));
    EXPECT_FALSE(HtmlWindow::closeByTitle("report"));
    QApplication::processEvents();
    EXPECT_EQ(CBrowserWindow::instances(), std::vector<CBrowserWindow*>{report});
}

} // namespace
