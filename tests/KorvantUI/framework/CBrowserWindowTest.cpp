// Browser windows: the page they hand out, a page read again, zoom by keys and wheel, windows
// closed by their titles, and the print preview.
#include "KorvantUI/framework/CBrowserWindow.h"

#include "KorvantUI/framework/MyHtmlView.h"
#include "platform/ui/UiApplication.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string utf8(const std::u16string& text) {
    return QString::fromStdU16String(text).toStdString();
}

class CBrowserWindowTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(UiApplication::ensure()); }
    void TearDown() override {
        CBrowserWindow::CloseAll();
        QApplication::processEvents();
    }

    static CBrowserWindow* open(const char16_t* title) {
        auto* window = new CBrowserWindow(title, QRect(0, 0, 400, 300));
        window->showInFront();
        return window;
    }

    const TempFolder folder;
};

TEST_F(CBrowserWindowTest, APageIsHandedOutAsWrittenWithAnElementLeftOutByItsId) {
    CBrowserWindow* window = open(u"Report");
    window->SetText("<!DOCTYPE html>\n<html><body><form id=\"buttons\"><button name=\"save\">S"
                    "</button></form><p title=\"tip\">Station ü</p></body></html>\n");
    EXPECT_EQ(utf8(window->GetText()),
              "<html><body><form id=\"buttons\"><button name=\"save\">S"
              "</button></form><p title=\"tip\">Station ü</p></body></html>");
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
    window->Refresh();
    EXPECT_EQ(window->shownText(), u"Text");
    EXPECT_EQ(utf8(window->GetText()), "<html><p>Text</p></html>");
}

TEST_F(CBrowserWindowTest, ZoomKeysSetTheZoomWithinTheirLimits) {
    CBrowserWindow* window = open(u"Zoom");
    MyHtmlView& view = window->view();
    const double normalSize = view.font().pointSizeF();
    struct Case {
        int before;
        Qt::Key key;
        Qt::KeyboardModifiers held;
        int after;
    };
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
        QApplication::sendEvent(view.viewport(), &wheel);
        EXPECT_EQ(view.zoom(), c.after) << c.before << " delta " << c.delta;
    }
}

TEST_F(CBrowserWindowTest, ClosingByTitleClosesTheOldestWindowOfThatTitleOnly) {
    int closes = 0;
    CBrowserWindow* older = open(u"Info");
    older->SetCloseCB([&closes] { ++closes; });
    CBrowserWindow* other = open(u"Report");
    CBrowserWindow* newer = open(u"Info");
    EXPECT_EQ(CBrowserWindow::GetInstanceByTitle(u"Info"), older);
    EXPECT_EQ(CBrowserWindow::GetInstanceByTitle(u"info"), nullptr) << "titles match exactly";
    EXPECT_EQ(CBrowserWindow::GetInstanceByTitle(u""), nullptr);

    EXPECT_TRUE(CBrowserWindow::CloseByTitle(u"Info"));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(CBrowserWindow::instances(), (std::vector<CBrowserWindow*>{other, newer}))
        << "a closed window is gone from the list before its deletion";
    EXPECT_TRUE(CBrowserWindow::CloseByTitle(u"Info"));
    EXPECT_FALSE(CBrowserWindow::CloseByTitle(u"Info"));
    EXPECT_FALSE(CBrowserWindow::CloseByTitle(u"Missing"));
    QApplication::processEvents();
    EXPECT_EQ(CBrowserWindow::instances(), std::vector<CBrowserWindow*>{other});
    EXPECT_TRUE(other->isVisible());
    EXPECT_EQ(closes, 1);
}

TEST_F(CBrowserWindowTest, ThePrintPreviewShowsThePagesOfThePage) {
    CBrowserWindow* window = open(u"Printed");
    window->SetText("<h1>Station</h1><p>busy</p>");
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
