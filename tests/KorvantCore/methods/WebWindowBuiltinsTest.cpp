// Addresses opened in the user's browser and in the application's HTML windows: which addresses
// a method may open, the computer-access check for local files, and the windows found again by
// their titles.
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/HtmlWindow.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/methods/UrlRecorder.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"
#include "tests/support/ComputerAccessSwitch.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QDesktopServices>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class WebWindowBuiltinsTest : public ScriptRunTest {
protected:
    void SetUp() override {
        ScriptRunTest::SetUp();
        UiApplication::ensure();
        browser = std::make_unique<UrlRecorder>();
    }
    void TearDown() override {
        browser.reset();
        while (HtmlWindow::closeByTitle("T") || HtmlWindow::closeByTitle("Info")) {
        }
        ScriptRunTest::TearDown();
    }

    std::string file(const char* name, const char* content, bool executable = false) {
        const fs::path path = folder / name;
        std::ofstream(path) << content;
        if (executable)
            fs::permissions(path, fs::perms::owner_exec, fs::perm_options::add);
        return path.string();
    }

    RunOutcome openInBrowser(const std::string& address) {
        return runSource("openHTMLBrowser(\"" + address + "\")\n");
    }
    // The window whose title is given, among the application's top-level widgets.
    static QWidget* windowTitled(const char* title) {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->windowTitle() == title && widget->isVisible())
                return widget;
        return nullptr;
    }

    std::string refusal(const std::string& address) const {
        return ResMessage::loadUtf8With1(9449, MsgArg::fromString(address.c_str())).formatUtf8();
    }
    static std::string accessRefusal(const char* function) {
        return std::string("Error in '") + function + "':\n" + loadResourceStringUtf8(9811);
    }

    std::unique_ptr<UrlRecorder> browser;
    const TempFolder folder;
    ComputerAccessSwitch computerAccess;
};

TEST_F(WebWindowBuiltinsTest, TheBrowserOpensOnlyAdmittedAddresses) {
    const std::string page = file("page.html", "<p>x</p>");
    const std::string program = file("tool", "#!/bin/sh\n", true);
    const std::string launcher = file("start.DeskTop", "[Desktop Entry]\n");
    struct Case {
        std::string address;
        std::string error; // empty: opened
    };
    const Case cases[] = {
        {"https://example.org/a?b=1", ""},
        {"http://example.org/", ""},
        {page, ""},
        {"file://" + page, ""},
        {"ftp://example.org/x", refusal("ftp://example.org/x")},
        {"www.example.org", refusal("www.example.org")},
        {"http://", refusal("http://")},
        {program, refusal(program)},
        {"file://" + program, refusal("file://" + program)},
        {launcher, refusal(launcher)},
        {"L/index", loadResourceStringUtf8(9815)},
    };
    for (const Case& c : cases) {
        browser->opened.clear();
        RunOutcome outcome = openInBrowser(c.address);
        EXPECT_EQ(outcome.error, c.error) << c.address;
        EXPECT_EQ(browser->opened.size(), c.error.empty() ? 1u : 0u) << c.address;
    }
}

// A local file needs access to the computer; a web address does not.
TEST_F(WebWindowBuiltinsTest, ALocalFileIsOpenedOnlyWithAccessToTheComputer) {
    const std::string page = file("page.html", "<p>x</p>");
    Interpreter::setComputerAccessProhibited(true);
    EXPECT_EQ(openInBrowser(page).error, accessRefusal("openHTMLBrowser"));
    EXPECT_EQ(openInBrowser("https://example.org/").error, "");
    ASSERT_EQ(browser->opened.size(), 1u);
    EXPECT_EQ(browser->opened[0], "https://example.org/");
}

// Without a handler the offscreen desktop takes no address: the console tells, the method
// goes on.
TEST_F(WebWindowBuiltinsTest, AnAddressTheDesktopRefusesIsToldOnTheConsole) {
    QDesktopServices::unsetUrlHandler("https");
    RunOutcome outcome =
        runSource("-> integer\nopenHTMLBrowser(\"https://example.org/\")\nreturn 7\n");
    ASSERT_NE(outcome.result, nullptr) << outcome.error;
    EXPECT_EQ(outcome.result->getInteger(), 7);
    EXPECT_NE(console.output.find("Error in 'openHTMLBrowser (https://example.org/)':\n0"),
              std::string::npos)
        << console.output;
}

TEST_F(WebWindowBuiltinsTest, HtmlTextOpensAWindowEvenWithoutAccessToTheComputer) {
    Interpreter::setComputerAccessProhibited(true);
    RunOutcome outcome =
        runSource("openHTMLWindow(\"<p>Hello <b>there</b></p>\", \"T\", 10, 20, 300, 200.7)\n");
    EXPECT_EQ(outcome.error, "");
    QWidget* window = windowTitled("T");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->geometry(), QRect(10, 20, 300, 200));
    EXPECT_EQ(HtmlWindow::shownText("T"), "Hello there");
}

TEST_F(WebWindowBuiltinsTest, AWindowShowsALocalPageAndClosesByItsTitle) {
    const std::string page = file("page.html", "<html><body><h1>Local</h1></body></html>");
    RunOutcome outcome = runSource("openHTMLWindow(\"" + page + "\", \"T\", 0, 0, 200, 100)\n");
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(HtmlWindow::shownText("T"), "Local");

    auto close = [this] { return runSource("-> boolean\nreturn closeHTMLWindow(\"T\")\n"); };
    RunOutcome closed = close();
    ASSERT_NE(closed.result, nullptr) << closed.error;
    EXPECT_TRUE(closed.result->getBoolean());
    EXPECT_EQ(windowTitled("T"), nullptr);
    RunOutcome again = close();
    ASSERT_NE(again.result, nullptr) << again.error;
    EXPECT_FALSE(again.result->getBoolean());
}

TEST_F(WebWindowBuiltinsTest, AnAddressForAWindowIsCheckedAsForTheBrowser) {
    const std::string program = file("tool", "#!/bin/sh\n", true);
    const std::string page = file("page.html", "<p>x</p>");
    struct Case {
        std::string content;
        bool prohibited;
        std::string error;
    };
    const Case cases[] = {
        {program, false, refusal(program)},
        {"ftp://example.org/", false, refusal("ftp://example.org/")},
        {"L/index", false, loadResourceStringUtf8(9815)},
        {page, true, accessRefusal("openHTMLWindow")},
        {"https://example.org/", true, accessRefusal("openHTMLWindow")},
    };
    for (const Case& c : cases) {
        Interpreter::setComputerAccessProhibited(c.prohibited);
        RunOutcome outcome =
            runSource("openHTMLWindow(\"" + c.content + "\", \"T\", 0, 0, 20, 20)\n");
        EXPECT_EQ(outcome.error, c.error) << c.content;
        EXPECT_EQ(windowTitled("T"), nullptr) << c.content;
    }
}

TEST_F(WebWindowBuiltinsTest, ThePlaceOfAWindowIsFourIntegers) {
    RunOutcome outcome = runSource("openHTMLWindow(\"<p>x</p>\", \"T\", 0, 1e12, 20, 20)\n");
    EXPECT_EQ(outcome.error, "Incompatible types in openHTMLWindow, argument 4: integer expected.");
    EXPECT_EQ(windowTitled("T"), nullptr);
}

TEST_F(WebWindowBuiltinsTest, TheContentAndTheTitleOfAWindowAreTexts) {
    struct Case {
        const char* arguments;
        int argument;
    } const cases[] = {
        {"12, \"T\", 0, 0, 20, 20", 1},
        {"void, \"T\", 0, 0, 20, 20", 1},
        {"\"<p>x</p>\", 3, 0, 0, 20, 20", 2},
        {"\"<p>x</p>\", void, 0, 0, 20, 1e12", 2},
    };
    for (const Case& c : cases) {
        RunOutcome outcome = runSource(std::string("openHTMLWindow(") + c.arguments + ")\n");
        EXPECT_EQ(outcome.error, "Incompatible types in openHTMLWindow, argument " +
                                     std::to_string(c.argument) + ": string expected.")
            << c.arguments;
    }
    EXPECT_EQ(windowTitled("T"), nullptr);
}

TEST_F(WebWindowBuiltinsTest, TheOutdatedMainWindowCallShowsAnInfoWindow) {
    RunOutcome outcome = runSource("openURLInMainWindow(\"<i>note</i>\")\n");
    EXPECT_EQ(outcome.error, "");
    QWidget* window = windowTitled("Info");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(350, 500));
    EXPECT_EQ(HtmlWindow::shownText("Info"), "note");
}

} // namespace
