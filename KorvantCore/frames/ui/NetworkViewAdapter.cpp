/*
 * Carries a frame's requests to its MDI child window and that window's view, converting between
 * the frame's own geometry types and Qt's. The view is looked up afresh on each call instead of
 * being kept, because it can go before the window does. Without a view, sizes and the scroll
 * position come back as zero, scrolling and repainting do nothing, and a drag reports no effect.
 * Title, position, size and closing go to the window itself.
 */
#include "KorvantCore/frames/ui/NetworkViewAdapter.h"

#include "KorvantCore/frames/ui/DragDropMime.h"
#include "KorvantUI/framework/CNetworkFrame.h"
#include "KorvantUI/framework/CNetworkView.h"
#include "platform/ui/QtDrag.h"
#include "platform/ui/QtText.h"

#include <QCursor>
#include <QDrag>
#include <QMdiArea>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace {

// The pointer over vector graphics being edited: an arrow with a small pen stroke beside its
// tip, pointing with its tip.
const QCursor& graphicsEditingCursor() {
    // Built on the first call and shared afterwards; a QPixmap needs the running GUI application,
    // so this cannot be a namespace-level constant.
    static const QCursor cursor = [] {
        QPixmap image(32, 32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        const QPolygon arrow({{0, 0}, {0, 16}, {4, 12}, {7, 19}, {9, 18}, {6, 11}, {11, 11}});
        // The white outline keeps the black arrow visible on a dark background.
        painter.setPen(Qt::white);
        painter.setBrush(Qt::black);
        painter.drawPolygon(arrow);
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(14, 22, 24, 12);
        painter.drawRect(13, 21, 3, 3);
        // The hot spot 0, 0 is the arrow's first polygon point, so clicks land at its tip; moving
        // the arrow means moving both.
        return QCursor(image, 0, 0);
    }();
    return cursor;
}

} // namespace

// As QObject parent the window deletes the adapter, so a pointer to the adapter must not be used
// once the window is gone.
NetworkViewAdapter::NetworkViewAdapter(CNetworkFrame& window) : QObject(&window), window_(window) {}

CNetworkView* NetworkViewAdapter::view() const {
    return window_.view();
}

// The viewport is the scroll area's inner widget, so its coordinates start at the visible contents
// and leave out the scroll bars.
QWidget* NetworkViewAdapter::viewWindow() const {
    CNetworkView* shown = view();
    return shown ? shown->viewport() : nullptr;
}

DeviceContext::Size NetworkViewAdapter::clientSize() const {
    const CNetworkView* shown = view();
    return shown ? DeviceContext::Size{shown->viewport()->width(), shown->viewport()->height()}
                 : DeviceContext::Size{};
}

DeviceContext::Point NetworkViewAdapter::scrollPosition() const {
    const CNetworkView* shown = view();
    const QPoint position = shown ? shown->getScrollPosition() : QPoint();
    return {position.x(), position.y()};
}

void NetworkViewAdapter::setScrollSizes(DeviceContext::Size total, DeviceContext::Size page) {
    if (CNetworkView* shown = view())
        shown->setScrollSizes({total.width, total.height}, {page.width, page.height});
}

void NetworkViewAdapter::scrollTo(DeviceContext::Point position) {
    if (CNetworkView* shown = view())
        shown->scrollToPosition({position.x, position.y});
}

void NetworkViewAdapter::invalidate() {
    // update only schedules a paint event, and Qt merges several requests into one.
    if (CNetworkView* shown = view())
        shown->viewport()->update();
}

void NetworkViewAdapter::repaintNow(int left, int top, int right, int bottom) {
    // repaint paints before it returns, unlike invalidate. Right and bottom lie just outside the
    // area: left 10 and right 30 repaint 20 columns.
    if (CNetworkView* shown = view())
        shown->viewport()->repaint(QRect(left, top, right - left, bottom - top));
}

bool NetworkViewAdapter::isActive() const {
    const QMdiArea* area = window_.area();
    // A window outside any MDI area counts as inactive, and activate does nothing for it.
    return area && area->activeSubWindow() == &window_;
}

void NetworkViewAdapter::activate() {
    if (QMdiArea* area = window_.area())
        area->setActiveSubWindow(&window_);
}

void NetworkViewAdapter::setTitle(const std::u16string& title) {
    window_.setFrameTitle(toQString(title));
}

DeviceContext::Point NetworkViewAdapter::windowPosition() const {
    return {window_.x(), window_.y()};
}

DeviceContext::Size NetworkViewAdapter::windowSize() const {
    return {window_.width(), window_.height()};
}

void NetworkViewAdapter::close() {
    window_.closeFrame();
}

void NetworkViewAdapter::setCursor(EdgeRects::Cursor cursor) {
    QWidget* pixels = view()->viewport();
    switch (cursor) {
    case EdgeRects::Cursor::arrow:
        // Unsetting lets the viewport show its parent's cursor again instead of forcing an arrow
        // of its own.
        pixels->unsetCursor();
        break;
    case EdgeRects::Cursor::northSouth:
        pixels->setCursor(Qt::SizeVerCursor);
        break;
    case EdgeRects::Cursor::westEast:
        pixels->setCursor(Qt::SizeHorCursor);
        break;
    case EdgeRects::Cursor::northwestSoutheast:
        pixels->setCursor(Qt::SizeFDiagCursor);
        break;
    case EdgeRects::Cursor::northeastSouthwest:
        pixels->setCursor(Qt::SizeBDiagCursor);
        break;
    case EdgeRects::Cursor::drawing:
        pixels->setCursor(Qt::CrossCursor);
        break;
    case EdgeRects::Cursor::accepting:
        pixels->setCursor(Qt::PointingHandCursor);
        break;
    case EdgeRects::Cursor::graphicsEditing:
        pixels->setCursor(graphicsEditingCursor());
        break;
    }
}

DropEffect NetworkViewAdapter::dragObjects(const CDragDropData& data) {
    CNetworkView* shown = view();
    if (!shown)
        return DropEffect::none;
    auto* drag = new QDrag(shown);
    // setMimeData takes ownership, hence the release: the QDrag deletes the data, and a unique_ptr
    // still holding it would delete it twice.
    drag->setMimeData(DragDropMime::toMime(data).release());
    return QtDrag::run(*drag);
}
