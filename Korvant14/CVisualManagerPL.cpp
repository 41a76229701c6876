#include "Korvant14/CVisualManagerPL.h"

#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWidget>

#include <algorithm>

namespace {

// Beside its own width the caption's icon takes this much room; less in a maximised window.
constexpr int iconGap = 6;
constexpr int maximisedIconGap = 2;

constexpr QStyle::SubControl captionButtons[] = {
    QStyle::SC_TitleBarCloseButton,       QStyle::SC_TitleBarMaxButton,
    QStyle::SC_TitleBarMinButton,         QStyle::SC_TitleBarNormalButton,
    QStyle::SC_TitleBarContextHelpButton, QStyle::SC_TitleBarShadeButton,
    QStyle::SC_TitleBarUnshadeButton,
};

// The left edge of the leftmost button of an MDI child's caption bar; right when it has none.
int buttonsLeft(const QMdiSubWindow& child, int right) {
    QStyleOptionTitleBar bar;
    bar.initFrom(&child);
    bar.titleBarFlags = child.windowFlags();
    bar.titleBarState = child.windowState();
    bar.subControls = QStyle::SC_All;
    bar.rect = QRect(0, 0, child.width(),
                     child.style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, &child));
    for (QStyle::SubControl button : captionButtons) {
        const QRect place =
            child.style()->subControlRect(QStyle::CC_TitleBar, &bar, button, &child);
        if (place.isValid())
            right = std::min(right, place.left());
    }
    return right;
}

// A view's caption is that of the MDI child or the window around it.
const QWidget& captionedWindow(const QWidget& view) {
    const QWidget* window = &view;
    while (!window->isWindow() && !qobject_cast<const QMdiSubWindow*>(window))
        window = window->parentWidget();
    return *window;
}

} // namespace

int CVisualManagerPL::GetCaptionTextWidth(const QWidget& window) {
    const QWidget& frame = captionedWindow(window);
    const auto* child = qobject_cast<const QMdiSubWindow*>(&frame);
    const bool maximised = frame.isMaximized();
    const QStyle& style = *frame.style();
    const int border = child ? style.pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, child)
                             : (frame.frameGeometry().width() - frame.width()) / 2;
    const int width = child ? child->width() : frame.frameGeometry().width();
    int right = maximised ? width : width - border;
    int left = border;
    const bool toolWindow = (frame.windowFlags() & Qt::WindowType_Mask) == Qt::Tool;
    if (!toolWindow && !frame.windowIcon().isNull()) {
        const int icon = style.pixelMetric(QStyle::PM_SmallIconSize, nullptr, &frame);
        left = maximised ? 2 * border + maximisedIconGap + icon : border + iconGap + icon;
    }
    // A maximised MDI child's buttons move into the main window's menu bar.
    if (child && !maximised)
        right = buttonsLeft(*child, right);
    return right - 1 - left;
}
