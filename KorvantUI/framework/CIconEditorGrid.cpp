/*
 * Forwards painting, mouse input and drops on the canvas to the core and keeps no state of its
 * own. Mouse events shrink to a message number and a point in the widget's own coordinates, so the
 * scroll position is already accounted for. Without a core the canvas paints just its background.
 */
#include "KorvantUI/framework/CIconEditorGrid.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/QtDeviceContext.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <memory>

CIconEditorGrid::CIconEditorGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("3317"));
    // Without tracking, Qt would report moves only while a button is held.
    setMouseTracking(true);
    setAcceptDrops(true);
}

void CIconEditorGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    VantrixAPI* facade = DialogIF::facade();
    if (!facade)
        return;
    std::unique_ptr<DeviceContext> dc = QtDeviceContext::over(painter);
    const QRect area = event->rect();
    // right() and bottom() name the last pixel inside, the core gets the edge behind it: 10 pixels
    // from x = 0 have right() 9 and pass 10.
    facade->OnDrawIconEditorGrid(*dc, area.left(), area.top(), area.right() + 1, area.bottom() + 1);
}

void CIconEditorGrid::send(int message, const QPoint& at) {
    if (VantrixAPI* facade = DialogIF::facade())
        facade->InvokeIconEditorCanvas(0, message, at.x(), at.y());
}

// Other buttons send nothing. The second press of a double click comes here too, through QWidget's
// default handler.
void CIconEditorGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        send(event->button() == Qt::LeftButton ? leftDown : rightDown, event->position().toPoint());
}

void CIconEditorGrid::mouseMoveEvent(QMouseEvent* event) {
    send(mouseMove, event->position().toPoint());
}

void CIconEditorGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        send(event->button() == Qt::LeftButton ? leftUp : rightUp, event->position().toPoint());
}

bool CIconEditorGrid::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        send(mouseHover, static_cast<QHelpEvent*>(event)->pos());
        // The request ends here, so QWidget does not handle it as well.
        return true;
    }
    return QWidget::event(event);
}

void CIconEditorGrid::leaveEvent(QEvent* event) {
    // Leaving has no position; the point sent is (0, 0).
    send(mouseLeave, {});
    QWidget::leaveEvent(event);
}

void CIconEditorGrid::dragEnterEvent(QDragEnterEvent* event) {
    VantrixAPI* facade = DialogIF::facade();
    if (facade && facade->CanDropOnIconEditor(event->mimeData()))
        event->acceptProposedAction();
}

// The core is asked anew on each move, and a refusal is stated outright instead of relying on the
// state the event came with.
void CIconEditorGrid::dragMoveEvent(QDragMoveEvent* event) {
    VantrixAPI* facade = DialogIF::facade();
    if (facade && facade->CanDropOnIconEditor(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Here the core takes the data, and the drop is accepted only if it reports success.
void CIconEditorGrid::dropEvent(QDropEvent* event) {
    VantrixAPI* facade = DialogIF::facade();
    if (facade && facade->OnDropIconEditor(event->mimeData()))
        event->acceptProposedAction();
}
