/*
 * Shows the edited object's icons in a tool window with a hand-placed scroll bar and passes
 * scrolling and clicks on to the global ImgEditor. The window keeps no icons and no scroll
 * position of its own: each paint fetches the object and the overview from the editor again.
 * Painting and clicking both hand over clientWidth(), and they have to agree on it, or a click
 * would be matched against another layout than the one on the screen.
 */
#include "KorvantCore/graphics/ui/COverviewWnd.h"

#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/graphics/ImgEditor.h"
#include "KorvantCore/objects/NwIcon.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/QtDeviceContext.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <memory>
#include <string>

namespace {

int scrollBarExtent() {
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

int smallCaption() {
    return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
}

int frameBorder() {
    return QApplication::style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
}

} // namespace

// Measured once, at the first call, and kept for the rest of the run, so the QApplication and its
// style must exist by then. With a bar of 16, a caption of 24 and a border of 1 it is 81.
int COverviewWnd::initialHeight() {
    static const int height = scrollBarExtent() + smallCaption() + frameBorder() + 40;
    return height;
}

COverviewWnd::COverviewWnd(QWidget& editorWindow)
    : QWidget(editorWindow.window(), Qt::Tool), scrollBar_(new QScrollBar(Qt::Vertical, this)) {
    // Closing deletes the window, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    if (const NwIcon* object = ImgEditor::global().object())
        setWindowTitle(QString::fromStdString(object->getPath().value_or("")));
    // Every step of the bar is a row.
    scrollBar_->setRange(0, 1);
    // Only the direction of an action counts, not the bar's value. Dragging the slider is neither
    // a step nor a page and scrolls nothing.
    connect(scrollBar_, &QScrollBar::actionTriggered, this, [this](int action) {
        const bool down = action == QAbstractSlider::SliderSingleStepAdd ||
                          action == QAbstractSlider::SliderPageStepAdd;
        const bool up = action == QAbstractSlider::SliderSingleStepSub ||
                        action == QAbstractSlider::SliderPageStepSub;
        if (down || up) {
            ImgEditor::global().overview().scroll(down);
            update();
        }
    });
    const QRect editor(editorWindow.mapToGlobal(QPoint(0, 0)), editorWindow.size());
    // An editor whose top is at 300 gets an overview of height 81 at 219; one at 50 gets it at 0,
    // overlapping the editor, rather than at -31.
    const int top = std::max(0, editor.top() - initialHeight());
    setGeometry(editor.left(), top, editor.width(), initialHeight());
}

int COverviewWnd::clientWidth() const {
    return width() - scrollBar_->width();
}

void COverviewWnd::resizeEvent(QResizeEvent* event) {
    // No layout holds the bar, so it is put at the right edge here; clientWidth() depends on the
    // width it gets.
    scrollBar_->setGeometry(width() - scrollBarExtent(), 0, scrollBarExtent(), height());
    QWidget::resizeEvent(event);
}

void COverviewWnd::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    ImgEditor& editor = ImgEditor::global();
    const NwIcon* object = editor.object();
    if (!object)
        return;
    std::unique_ptr<DeviceContext> dc = QtDeviceContext::over(painter);
    const QRect area = event->rect();
    // QRect::right() and bottom() name the last pixel inside, hence the + 1: an area from 10 with
    // a width of 20 has right() 29 and is passed on as 10 to 30.
    editor.overview().paint(*dc, object->icons(), clientWidth(), area.left(), area.top(),
                            area.right() + 1, area.bottom() + 1);
    // The first icon beside the bar, and the last row under the caption.
    const int firstWidth = object->icons().count() > 0 ? object->icons().at(0).width : 0;
    setMinimumSize(firstWidth + scrollBarExtent(),
                   2 * frameBorder() + smallCaption() + editor.overview().rowHeight());
}

void COverviewWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    ImgEditor::global().overviewClicked(clientWidth(), at.x(), at.y());
}
