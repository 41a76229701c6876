// The method editor's tip: it stays while the mouse keeps within 2 pixels of where it opened,
// skips the first move after showing, and draws its first part in bold.
#include "KorvantUI/framework/ZYQ_ToolTipWnd.h"

#include "platform/ui/UiApplication.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ZYQ_ToolTipWndTest : public testing::Test {
protected:
    void SetUp() override {
        owner.resize(400, 300);
        owner.show();
    }
    void TearDown() override { ZYQ_ToolTipWnd::closeToolTip(); }

    void open(const QString& text, int boldCount) {
        ZYQ_ToolTipWnd::openToolTip(text, 50, 50, 0, 20, &owner, QColor(255, 255, 225), '|',
                                    boldCount);
    }

    bool application = UiApplication::ensure();
    QWidget owner;
};

TEST_F(ZYQ_ToolTipWndTest, TheTipStaysWithinTwoPixelsAndClosesAtThree) {
    struct Case {
        int x, y;
        bool shown;
    };
    open("size(x)", 0);
    ZYQ_ToolTipWnd::trackToolTipMouse(&owner, 200, 200); // the first move is skipped
    for (const Case& c :
         {Case{52, 50, true}, Case{51, 51, true}, Case{50, 48, true}, Case{52, 51, false}}) {
        ZYQ_ToolTipWnd::trackToolTipMouse(&owner, c.x, c.y);
        EXPECT_EQ(ZYQ_ToolTipWnd::current() != nullptr, c.shown) << c.x << "," << c.y;
    }
}

TEST_F(ZYQ_ToolTipWndTest, ATipGoesWithTheWindowThatOwnsIt) {
    auto window = std::make_unique<QWidget>();
    window->show();
    ZYQ_ToolTipWnd::openToolTip("gone", 10, 10, 0, 0, window.get(), QColor(255, 255, 225), '|', 0);
    ASSERT_NE(ZYQ_ToolTipWnd::current(), nullptr);
    window.reset();
    EXPECT_EQ(ZYQ_ToolTipWnd::current(), nullptr);
    // Moves far away have no tip left to close.
    ZYQ_ToolTipWnd::trackToolTipMouse(&owner, 200, 200);
    ZYQ_ToolTipWnd::trackToolTipMouse(&owner, 300, 300);
    ZYQ_ToolTipWnd::closeToolTipOrHover();
    EXPECT_EQ(ZYQ_ToolTipWnd::current(), nullptr);
}

TEST_F(ZYQ_ToolTipWndTest, TheBoldCountMakesTheFirstCharactersBold) {
    open("value of the list|second line", 5);
    ZYQ_ToolTipWnd* tip = ZYQ_ToolTipWnd::current();
    ASSERT_NE(tip, nullptr);
    QFont bold = QApplication::font("QToolTip");
    bold.setBold(true);
    const int boldWidth = tip->boldWidth();
    EXPECT_EQ(boldWidth, QFontMetrics(bold).horizontalAdvance("value") + 1);
    EXPECT_EQ(tip->lines(), (QStringList{"value of the list", "second line"}));
    QImage boldImage = tip->grab().toImage();

    open("value of the list|second line", 0); // replaces the tip
    QImage plainImage = ZYQ_ToolTipWnd::current()->grab().toImage();
    // The first five characters differ; the second line is drawn alike.
    int lineHeight = QFontMetrics(bold).height();
    EXPECT_NE(boldImage.copy(0, 0, 3 + boldWidth, lineHeight),
              plainImage.copy(0, 0, 3 + boldWidth, lineHeight));
}

TEST_F(ZYQ_ToolTipWndTest, AnUpdateOfTheSameTextAtNoNewPlaceDoesNothing) {
    open("size(x)", 0);
    EXPECT_FALSE(ZYQ_ToolTipWnd::updateToolTip(-1, -1, 0, 20, "SIZE(x)", '|', -1));
    EXPECT_TRUE(ZYQ_ToolTipWnd::updateToolTip(-1, -1, 0, 20, "size(x, y)", '|', -1));
    EXPECT_EQ(ZYQ_ToolTipWnd::current()->lines(), QStringList{"size(x, y)"});
}

} // namespace
