// Browser windows: the page they hand out, a page read again, zoom by keys and wheel, windows
// closed by their titles, the print preview, pages that cannot be shown, going back and forward,
// the keys kept for the window, icons and the smallest size.
#include "KorvantUI/framework/CBrowserWindow.h"

#include "KorvantUI/framework/MyHtmlView.h"
#include "platform/ui/UiApplication.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Comparing in UTF-8 lets GoogleTest print a readable text when a check fails.
std::string utf8(const std::u16string& text) {
    return QString::fromStdU16String(text).toStdString();
}

class CBrowserWindowTest : public testing::Test {
protected:
    // Widgets need a running application object, so a test stops here if none can be made.
    void SetUp() override { ASSERT_TRUE(UiApplication::ensure()); }
    // Windows left open by a test are closed here, and the events that closing leaves behind are
    // run before the next test counts its windows.
    void TearDown() override {
        CBrowserWindow::CloseAll();
        QApplication::processEvents();
    }

    // The test does not own the window and must not delete it. The pointer is good until the
    // window is closed and its events have run.
    static CBrowserWindow* open(const char16_t* title) {
        auto* window = new CBrowserWindow(title, QRect(0, 0, 400, 300));
        window->showInFront();
        return window;
    }

    // The fixture is new for each test, so files of the same name in different tests do not meet.
    const TempFolder folder;
};

TEST_F(CBrowserWindowTest, APageIsHandedOutAsWrittenWithAnElementLeftOutByItsId) {
    CBrowserWindow* window = open(u"Report");
    window->SetText("<!DOCTYPE html>\n<html><body><form id=\"buttons\"><button name=\"save\">S"
                    "</button></form><p title=\"tip\">Station ü</p></body></html>\n");
    // GetText() gives the page from <html> to </html>: the doctype line and the line break at the
    // end are dropped, while attributes and non-ASCII letters stay as they were.
    EXPECT_EQ(utf8(window->GetText()),
              "<html><body><form id=\"buttons\"><button name=\"save\">S"
              "</button></form><p title=\"tip\">Station ü</p></body></html>");
    // Leaving out the form takes its button along. This affects the returned text alone, and the
    // next check finds the button's "S" still at the start of the shown page.
    EXPECT_EQ(utf8(window->GetText(u"buttons")),
              "<html><body><p title=\"tip\">Station ü</p></body></html>");
    EXPECT_EQ(window->shownText().find(u"S\nStation ü"), 0u) << "the page keeps the element";
}

TEST_F(CBrowserWindowTest, APageFromAFileIsHandedOutAndReadAgainOnRefresh) {
    const std::filesystem::path page = folder / "page.html";
    TempFolder::write(page, "<html><body><h1>First</h1></body></html>");
    CBrowserWindow* window = open(u"Page");
    window->Navigate(page.string());
    EXPECT_EQ(window->shownText(), u"First");
    EXPECT_EQ(utf8(window->GetText()), "<html><body><h1>First</h1></body></html>");

    TempFolder::write(page, "<html><body><h1>Second</h1></body></html>");
    EXPECT_EQ(window->shownText(), u"First") << "nothing reads the file by itself";
    window->Refresh();
    EXPECT_EQ(window->shownText(), u"Second");
    EXPECT_EQ(utf8(window->GetText()), "<html><body><h1>Second</h1></body></html>");

    // The same file by its address, and a page given as text, which has none to read again.
    window->Navigate("file://" + page.string());
    EXPECT_EQ(window->shownText(), u"Second");
    window->SetText("<p>Text</p>");
    TempFolder::write(page, "<html><body><h1>Third</h1></body></html>");
    // SetText() also replaces the address to read again. If the window kept the one from
    // Navigate(), this refresh would show "Third".
    window->Refresh();
    EXPECT_EQ(window->shownText(), u"Text");
    // A text without an <html> element comes back wrapped in one.
    EXPECT_EQ(utf8(window->GetText()), "<html><p>Text</p></html>");
}

TEST_F(CBrowserWindowTest, ZoomKeysSetTheZoomWithinTheirLimits) {
    CBrowserWindow* window = open(u"Zoom");
    MyHtmlView& view = window->view();
    // The window opens at normal zoom, so this is the size for 100 percent, on which the later
    // sizes are based.
    const double normalSize = view.font().pointSizeF();
    struct Case {
        int before;
        Qt::Key key;
        Qt::KeyboardModifiers held;
        int after;
    };
    // A key step is 25 and the result is held between 25 and 1000. 990 plus 25 would be 1015 and
    // becomes 1000, and 40 minus 25 would be 15 and becomes 25. A zoom already below the key
    // limit, here 15, is raised to 25 even by the minus key. Shift and the keypad do not matter,
    // Alt turns the key off, and without Ctrl nothing changes.
    const Case cases[] = {
        {100, Qt::Key_Plus, Qt::ControlModifier, 125},
        {100, Qt::Key_Equal, Qt::ControlModifier, 125},
        {100, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 125},
        {100, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 125},
        {990, Qt::Key_Plus, Qt::ControlModifier, 1000},
        {1000, Qt::Key_Plus, Qt::ControlModifier, 1000},
        {100, Qt::Key_Minus, Qt::ControlModifier, 75},
        {100, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 75},
        {40, Qt::Key_Minus, Qt::ControlModifier, 25},
        {15, Qt::Key_Minus, Qt::ControlModifier, 25},
        {350, Qt::Key_0, Qt::ControlModifier, 100},
        {350, Qt::Key_0, Qt::ControlModifier | Qt::KeypadModifier, 100},
        {100, Qt::Key_Plus, Qt::ControlModifier | Qt::AltModifier, 100},
        {100, Qt::Key_Plus, Qt::NoModifier, 100},
        {350, Qt::Key_0, Qt::NoModifier, 350},
    };
    for (const Case& c : cases) {
        view.setZoom(c.before);
        QTest::keyClick(&view, c.key, c.held);
        EXPECT_EQ(view.zoom(), c.after) << c.before << " key " << c.key << " held " << c.held;
        // The font carries the zoom: at 125 it is 1.25 times the normal size. The size is worked
        // out from the normal one, so repeated steps do not add up rounding.
        EXPECT_DOUBLE_EQ(view.font().pointSizeF(), normalSize * c.after / 100);
    }
}

TEST_F(CBrowserWindowTest, TheWheelWithCtrlAloneZoomsByOneStepAMessage) {
    CBrowserWindow* window = open(u"Wheel");
    MyHtmlView& view = window->view();
    struct Case {
        int before;
        int delta;
        Qt::KeyboardModifiers held;
        int after;
    };
    // A wheel message changes the zoom by 5 whatever its delta: 720, six times the usual 120,
    // still gives 105. The lower limit is 10 here and not 25 as for the keys, so 12 minus 5
    // becomes 10, and 998 plus 5 becomes 1000. Shift held with Ctrl turns zooming off.
    const Case cases[] = {
        {100, 120, Qt::ControlModifier, 105},
        {100, 720, Qt::ControlModifier, 105},
        {100, -120, Qt::ControlModifier, 95},
        {998, 120, Qt::ControlModifier, 1000},
        {12, -120, Qt::ControlModifier, 10},
        {100, 120, Qt::ControlModifier | Qt::ShiftModifier, 100},
        {100, 120, Qt::NoModifier, 100},
    };
    for (const Case& c : cases) {
        view.setZoom(c.before);
        const QPointF at(10, 10);
        QWheelEvent wheel(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, c.delta),
                          Qt::NoButton, c.held, Qt::NoScrollPhase, false);
        // A scroll area in Qt gets its wheel events through its viewport, so the event goes there
        // and not to the view.
        QApplication::sendEvent(view.viewport(), &wheel);
        EXPECT_EQ(view.zoom(), c.after) << c.before << " delta " << c.delta;
    }
}

TEST_F(CBrowserWindowTest, ClosingByTitleClosesTheOldestWindowOfThatTitleOnly) {
    int closes = 0;
    CBrowserWindow* older = open(u"Info");
    // The callback is set on the older window only, so the count tells which of the two windows
    // named "Info" was closed.
    older->SetCloseCB([&closes] { ++closes; });
    CBrowserWindow* other = open(u"Report");
    CBrowserWindow* newer = open(u"Info");
    EXPECT_EQ(CBrowserWindow::GetInstanceByTitle(u"Info"), older);
    EXPECT_EQ(CBrowserWindow::GetInstanceByTitle(u"info"), nullptr) << "titles match exactly";
    EXPECT_EQ(CBrowserWindow::GetInstanceByTitle(u""), nullptr);

    // The first call takes the older window, the second the newer one, and the third finds none
    // left and answers false. The pointers are compared afterwards but no longer followed.
    EXPECT_TRUE(CBrowserWindow::CloseByTitle(u"Info"));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(CBrowserWindow::instances(), (std::vector<CBrowserWindow*>{other, newer}))
        << "a closed window is gone from the list before its deletion";
    EXPECT_TRUE(CBrowserWindow::CloseByTitle(u"Info"));
    EXPECT_FALSE(CBrowserWindow::CloseByTitle(u"Info"));
    EXPECT_FALSE(CBrowserWindow::CloseByTitle(u"Missing"));
    // Running the pending events lets the closed windows be deleted. The list and the count of
    // closes must not change through that.
    QApplication::processEvents();
    EXPECT_EQ(CBrowserWindow::instances(), std::vector<CBrowserWindow*>{other});
    EXPECT_TRUE(other->isVisible());
    EXPECT_EQ(closes, 1);
}

TEST_F(CBrowserWindowTest, ThePrintPreviewShowsThePagesOfThePage) {
    CBrowserWindow* window = open(u"Printed");
    window->SetText("<h1>Station</h1><p>busy</p>");
    // The call returns while the preview is still open, so the test can look at it directly. The
    // preview is found as a child of the window.
    window->PrintPreview();
    auto* preview = window->findChild<QPrintPreviewDialog*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    auto* pages = preview->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(pages, nullptr);
    EXPECT_GE(pages->pageCount(), 1);
    preview->close();
    QApplication::processEvents();
    EXPECT_EQ(window->findChild<QPrintPreviewDialog*>(), nullptr) << "it goes when closed";
}

} // namespace

namespace {

// The letters are chosen to show a wrong conversion: one lies outside ASCII, the other outside
// Latin-1, so reading the narrow text byte by byte would change both.
TEST_F(CBrowserWindowTest, TextInEitherEncodingBecomesThePageAndTakesTheFocusWhenAsked) {
    struct Case {
        bool wide;
        bool focus;
    };
    const Case cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const Case& c : cases) {
        CBrowserWindow* window = open(u"Text");
        auto* other = new QLineEdit(window);
        other->show();
        // Another widget gets the focus first. Otherwise the view might have it from the start,
        // and the cases with and without the request would look the same.
        other->setFocus();
        if (c.wide)
            window->SetText(u"<p>Lager \u00fc \u4e2d</p>", c.focus);
        else
            window->SetText(std::string("<p>Lager \u00fc \u4e2d</p>"), c.focus);
        EXPECT_EQ(window->shownText(), u"Lager \u00fc \u4e2d") << c.wide;
        EXPECT_EQ(utf8(window->GetText()), "<html><p>Lager \u00fc \u4e2d</p></html>") << c.wide;
        // The window is asked for its own focus widget, which is known even when the window is not
        // the active one.
        EXPECT_EQ(window->focusWidget(),
                  c.focus ? static_cast<QWidget*>(&window->view()) : static_cast<QWidget*>(other))
            << "wide " << c.wide << " focus " << c.focus;
        window->Close();
        QApplication::processEvents();
    }
}

// The callback's answer decides what follows. True cancels the error page and leaves the page
// shown before, false lets the error page with the reason appear.
TEST_F(CBrowserWindowTest, APageThatCannotBeShownGoesToTheNavigateErrorCallback) {
    const std::filesystem::path before = folder / "before.html";
    TempFolder::write(before, "<p>Before</p>");
    const std::string missing = (folder / "missing.html").string();
    struct Case {
        std::string address;
        bool cancel;
        std::string reasonHas;
    };
    const Case cases[] = {
        {missing, false, missing},
        {"file://" + missing, true, missing},
        {"http://127.0.0.1:1/page.html", false, "http://127.0.0.1:1/page.html"},
        {"http://127.0.0.1:1/page.html", true, "http://127.0.0.1:1/page.html"},
    };
    for (const Case& c : cases) {
        CBrowserWindow* window = open(u"Failing");
        std::vector<std::u16string> heard;
        std::u16string reason;
        window->setOnNavigateErrorCB([&](const std::u16string& address, const std::u16string& why) {
            heard.push_back(address);
            reason = why;
            return c.cancel;
        });
        // A page that loads comes first, so that a cancelled failure has something to keep and the
        // callback is seen to stay silent on success.
        window->Navigate(before.string());
        EXPECT_TRUE(heard.empty()) << "a page that is shown fails nothing";
        window->Navigate(c.address);
        ASSERT_EQ(heard.size(), 1u) << c.address;
        EXPECT_EQ(utf8(heard[0]), c.address);
        EXPECT_NE(utf8(reason).find(c.reasonHas), std::string::npos) << utf8(reason);
        if (c.cancel) {
            EXPECT_EQ(window->shownText(), u"Before") << "the page shown before stays";
            EXPECT_EQ(utf8(window->GetText()), "<html><p>Before</p></html>");
        } else {
            EXPECT_EQ(window->shownText(), reason) << "the error page says why";
            // The error page is for the eye only: GetText() hands out an empty page and not the
            // reason, so callers do not take it for content.
            EXPECT_EQ(window->GetText(), u"<html></html>");
        }
        window->Close();
        QApplication::processEvents();
    }
}

// Having no callback works like one that answers false: the error page is shown and names the
// file.
TEST_F(CBrowserWindowTest, WithoutANavigateErrorCallbackTheErrorPageShows) {
    CBrowserWindow* window = open(u"Failing");
    const std::string missing = (folder / "gone.html").string();
    window->Navigate(missing);
    EXPECT_NE(utf8(window->shownText()).find(missing), std::string::npos);
}

TEST_F(CBrowserWindowTest, TheBackAndForwardButtonsAndKeysGoThroughTheHistory) {
    const std::filesystem::path first = folder / "first.html";
    const std::filesystem::path second = folder / "second.html";
    TempFolder::write(first, "<p>First</p>");
    TempFolder::write(second, "<p>Second</p>");
    // An empty button means that the case uses the keys. Both ways must lead through the same
    // steps.
    struct Case {
        const char* name;
        std::optional<Qt::MouseButton> back, forward;
        Qt::Key backKey, forwardKey;
    };
    const Case cases[] = {
        {"buttons", Qt::BackButton, Qt::ForwardButton, Qt::Key_unknown, Qt::Key_unknown},
        {"keys", std::nullopt, std::nullopt, Qt::Key_Back, Qt::Key_Forward},
    };
    for (const Case& c : cases) {
        CBrowserWindow* window = open(u"History");
        MyHtmlView& view = window->view();
        const auto go = [&](const std::optional<Qt::MouseButton>& button, Qt::Key key) {
            if (button)
                QTest::mouseClick(view.viewport(), *button);
            else
                QTest::keyClick(&view, key);
        };
        window->Navigate(first.string());
        window->Navigate(second.string());
        go(c.back, c.backKey);
        EXPECT_EQ(window->shownText(), u"First") << c.name;
        EXPECT_EQ(utf8(window->GetText()), "<html><p>First</p></html>") << c.name;
        // A second step back at the first page must change nothing. Were it counted, the later
        // step forward would not lead to the second page.
        go(c.back, c.backKey);
        EXPECT_EQ(window->shownText(), u"First") << c.name << ": nothing before the first page";

        TempFolder::write(first, "<p>First again</p>");
        // Refresh reads the page the history stands on, not the one navigated to last. It must
        // also keep the entries ahead, as the step forward after it needs them.
        window->Refresh();
        EXPECT_EQ(window->shownText(), u"First again") << c.name << ": the page gone back to";
        go(c.forward, c.forwardKey);
        EXPECT_EQ(window->shownText(), u"Second") << c.name;
        go(c.forward, c.forwardKey);
        EXPECT_EQ(window->shownText(), u"Second") << c.name << ": nothing after the last page";
        // The cases share the file, so its first text is put back for the next one.
        TempFolder::write(first, "<p>First</p>");
        window->Close();
        QApplication::processEvents();
    }
}

// Counts the presses of one key that reach the window past its view.
class KeyCounter : public QObject {
public:
    int key = 0;
    int presses = 0;

protected:
    // A key press goes to the view first and reaches the window only if the view ignores it, so a
    // filter on the window sees just those. Returning false lets the event go on, so counting
    // changes nothing. The cast is valid because the type is checked before it.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == key)
            ++presses;
        return false;
    }
};

TEST_F(CBrowserWindowTest, TheWindowsCommandKeysAreKeptFromThePage) {
    CBrowserWindow* window = open(u"Keys");
    window->SetText(std::string("<p>Station one</p>"));
    MyHtmlView& view = window->view();
    KeyCounter counter;
    // Qt drops a filter object that is destroyed, so the counter may end before the window does.
    window->installEventFilter(&counter);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers held;
        bool reachesWindow;
    };
    // The first six rows must pass the view untouched, with extra Shift or Ctrl held in two of
    // them. Ctrl+A stays with the page and is put last, so that its selection is still there after
    // the loop.
    const Case cases[] = {
        {Qt::Key_N, Qt::ControlModifier, true},
        {Qt::Key_O, Qt::ControlModifier, true},
        {Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier, true},
        {Qt::Key_F5, Qt::NoModifier, true},
        {Qt::Key_F12, Qt::NoModifier, true},
        {Qt::Key_F5, Qt::ControlModifier, true},
        {Qt::Key_A, Qt::ControlModifier, false},
    };
    for (const Case& c : cases) {
        view.setZoom(MyHtmlView::normalZoom);
        counter.key = c.key;
        counter.presses = 0;
        QTest::keyClick(&view, c.key, c.held);
        EXPECT_EQ(counter.presses, c.reachesWindow ? 1 : 0)
            << "key " << c.key << " held " << c.held;
        // A key kept for the window must have no effect in the view as well, neither on the zoom
        // nor on the page.
        EXPECT_EQ(view.zoom(), MyHtmlView::normalZoom);
        EXPECT_EQ(window->shownText(), u"Station one");
    }
    EXPECT_TRUE(view.textCursor().hasSelection()) << "Ctrl+A is the page's";
}

TEST_F(CBrowserWindowTest, AWindowShowsItsOwnIconOrTheLibrarysAndKeepsItsSmallestSize) {
    QPixmap drawn(16, 16);
    drawn.fill(Qt::red);
    const QIcon own(drawn);
    const QIcon library = QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView);
    struct Case {
        QIcon given;
        QIcon shown;
    };
    // An empty icon stands for none given, and the window then takes the one from the style.
    const Case cases[] = {{own, own}, {QIcon(), library}};
    for (const Case& c : cases) {
        auto* window = new CBrowserWindow(u"Icon", QRect(0, 0, 100, 50), c.given);
        window->showInFront();
        // Icons have no comparison of their own, so their pictures are compared at one size.
        EXPECT_EQ(window->windowIcon().pixmap(16).toImage(), c.shown.pixmap(16).toImage());
        // The window asks for 100 by 50 and opens at the smallest size instead.
        EXPECT_EQ(window->size(), CBrowserWindow::minimumTrackSize);
        window->resize(900, 600);
        window->resize(200, 400);
        // The limits work separately for width and height: the 200 is raised to 330, while the 400
        // is large enough and stays.
        EXPECT_EQ(window->size(), QSize(330, 400));
        window->Close();
        QApplication::processEvents();
    }
}

TEST_F(CBrowserWindowTest, ALinkNoCallbackTakesLeadsToItsPlaceOnThePageOrToItsPage) {
    std::string lines;
    // The lines make the page much taller than the window. Without them the place at the end would
    // already be visible and the scroll bar would stay at 0.
    for (int line = 0; line < 200; ++line)
        lines += "<p>Line</p>";
    const std::filesystem::path first = folder / "first.html";
    const std::string firstPage =
        "<html><body><p>First</p>" + lines + "<a name=\"end\">End</a></body></html>";
    TempFolder::write(first, firstPage);
    TempFolder::write(folder / "second.html", "<p>Second</p>");
    const std::string second = "file://" + (folder / "second.html").string();
    struct Case {
        std::string link;
        std::string shown;         // the page's text after the link, from its start
        std::string failedAddress; // empty when no page failed
    };
    const Case cases[] = {
        {"#end", "First", ""},
        {"second.html", "Second", ""},
        {second, "Second", ""},
        {"taken.html", "First", ""},
        {"missing.html", "First", (folder / "missing.html").string()},
    };
    for (const Case& c : cases) {
        CBrowserWindow* window = open(u"Links");
        MyHtmlView& view = window->view();
        std::vector<std::u16string> offered;
        std::vector<std::u16string> failed;
        // This callback sees the link before the window acts on it. Answering true means it has
        // taken the link, so "taken.html" neither leads anywhere nor counts as failed, though no
        // such file exists.
        window->AddOnBeforeNavigateCB([&offered](const std::u16string& address) {
            offered.push_back(address);
            return address == u"about:taken.html";
        });
        window->setOnNavigateErrorCB(
            [&failed](const std::u16string& address, const std::u16string&) {
                failed.push_back(address);
                return true;
            });
        window->Navigate(first.string());
        // The signal is emitted directly in place of a mouse click on a link, so the page need not
        // contain the links.
        Q_EMIT view.anchorClicked(QUrl(QString::fromStdString(c.link)));
        // A relative link is offered with "about:" in front: "#end" becomes "about:#end", while a
        // full file address is offered unchanged.
        const std::string relative =
            QUrl(QString::fromStdString(c.link)).isRelative() ? "about:" : "";
        EXPECT_EQ(offered, std::vector<std::u16string>{
                               QString::fromStdString(relative + c.link).toStdU16String()});
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // shown text begins with the expected word.
        EXPECT_EQ(utf8(window->shownText()).rfind(c.shown, 0), 0u) << c.link;
        // The failed address is the full path beside the current page, although the callback was
        // offered "about:missing.html". The relative link is thus resolved after the callback has
        // let it pass.
        EXPECT_EQ(failed, c.failedAddress.empty()
                              ? std::vector<std::u16string>{}
                              : std::vector<std::u16string>{QString::fromStdString(c.failedAddress)
                                                                .toStdU16String()})
            << c.link;
        if (c.link == "#end")
            EXPECT_GT(view.verticalScrollBar()->value(), 0) << "the place is shown";
        window->Close();
        QApplication::processEvents();
    }
}

// A page given as text has no folder against which a relative link could be resolved, so the
// address keeps its "about:" form and is reported as failed.
TEST_F(CBrowserWindowTest, ARelativeLinkOfAPageGivenAsTextHasNoPageToLeadTo) {
    CBrowserWindow* window = open(u"Text links");
    window->SetText(std::string("<p>Text</p>"));
    std::vector<std::u16string> failed;
    window->setOnNavigateErrorCB([&failed](const std::u16string& address, const std::u16string&) {
        failed.push_back(address);
        return false;
    });
    Q_EMIT window->view().anchorClicked(QUrl(QStringLiteral("second.html")));
    EXPECT_EQ(failed, std::vector<std::u16string>{u"about:second.html"});
}

} // namespace
