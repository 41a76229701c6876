// The room a caption bar leaves its text, and a document window's long caption shortened to it
// through the main program's shell services.
#include "Korvant14/CVisualManagerPL.h"

#include "Korvant14/CMainFrame.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/api/WindowCaption.h"
#include "tests/Korvant14/MainWindowFixture.h"

#include <QFontMetrics>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QStyle>

#include <string>

namespace {

class CVisualManagerPLTest : public MainWindowFixture {
protected:
    void TearDown() override {
        frame->mdiArea()->closeAllSubWindows();
        MainWindowFixture::TearDown();
    }
    // A document window with an icon, and the view inside it.
    static QWidget* openChild(QMdiArea* area) {
        auto* view = new QWidget;
        QMdiSubWindow* child = area->addSubWindow(view);
        child->setAttribute(Qt::WA_DeleteOnClose);
        child->setWindowIcon(icon());
        child->show();
        return view;
    }
    static QIcon icon() {
        QPixmap picture(16, 16);
        picture.fill(Qt::red);
        return QIcon(picture);
    }
};

TEST_F(CVisualManagerPLTest, AWindowsCaptionTextHasItsWidthLessBordersAndIcon) {
    const int icon = QWidget().style()->pixelMetric(QStyle::PM_SmallIconSize);
    struct Case {
        const char* what;
        Qt::WindowFlags flags;
        bool withIcon;
        int room; // of the width inside the window's borders
    };
    const Case cases[] = {
        {"a dialog with an icon", Qt::Dialog, true, -1 - 6 - icon},
        {"a tool window", Qt::Tool, true, -1},
    };
    for (const Case& c : cases) {
        QWidget window(nullptr, c.flags);
        if (c.withIcon)
            window.setWindowIcon(this->icon());
        window.resize(400, 200);
        window.show();
        EXPECT_EQ(CVisualManagerPL::GetCaptionTextWidth(window), window.width() + c.room) << c.what;
    }
}

// The main window shows its documents as tabs, each maximised; an area of windows shows captions.
TEST_F(CVisualManagerPLTest, ADocumentWindowsCaptionTextEndsBeforeItsButtons) {
    QMdiArea area;
    area.resize(900, 600);
    area.show();
    QWidget* view = openChild(&area);
    auto* child = qobject_cast<QMdiSubWindow*>(view->parentWidget());
    child->resize(500, 200);
    const int icon = child->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, child);
    const int border =
        child->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, child);
    const int room = CVisualManagerPL::GetCaptionTextWidth(*view);
    EXPECT_EQ(CVisualManagerPL::GetCaptionTextWidth(*child), room) << "the view's is its window's";
    EXPECT_GT(room, 0);
    EXPECT_LT(room, 500 - 2 * border - 1 - 6 - icon) << "the buttons take their part";
    child->resize(600, 200);
    EXPECT_EQ(CVisualManagerPL::GetCaptionTextWidth(*view), room + 100);

    // Maximised, the buttons leave the caption.
    child->showMaximized();
    ASSERT_EQ(child->width(), area.viewport()->width());
    EXPECT_EQ(CVisualManagerPL::GetCaptionTextWidth(*view),
              child->width() - 1 - (2 * border + 2 + icon));
}

TEST_F(CVisualManagerPLTest, ALongPathInADocumentWindowsCaptionIsShortenedToItsBar) {
    QWidget* view = openChild(frame->mdiArea());
    std::string path = ".Models";
    for (int hall = 1; hall <= 20; ++hall)
        path += ".Hall" + std::to_string(hall);
    path += ".Drain";
    VantrixAPI::Vantrix()->SetWindowTitle(view, u"Controls", path.c_str(), false);
    const QString caption = view->windowTitle();
    const QFontMetrics metrics(WindowCaption::captionFont());
    ASSERT_LT(CVisualManagerPL::GetCaptionTextWidth(*view),
              metrics.horizontalAdvance(QString::fromStdString("Controls - " + path)));
    EXPECT_LE(metrics.horizontalAdvance(caption), CVisualManagerPL::GetCaptionTextWidth(*view))
        << caption.toStdString();
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Controls - "))) << caption.toStdString();
    EXPECT_TRUE(caption.endsWith(QStringLiteral("Drain"))) << caption.toStdString();
    EXPECT_TRUE(caption.contains(QChar(0x2026))) << caption.toStdString();
}

} // namespace
