/*
 * Hands the painting and mouse events of a small widget to the core, tagged with the widget's
 * kind. Without a core facade only the background is painted and mouse messages are dropped.
 */
#include "KorvantUI/framework/CIconEditorCanvas.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/QtDeviceContext.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <memory>

namespace {

constexpr int mouseMove = 512;
constexpr int leftDown = 513;
constexpr int leftUp = 514;
constexpr int leftDouble = 515;
// The right button's messages follow the left one's by three.
constexpr int rightOffset = 3;

} // namespace

CIconEditorCanvas::CIconEditorCanvas(int kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
}

void CIconEditorCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    VantrixAPI* facade = DialogIF::facade();
    if (!facade)
        return;
    // Draws through the painter, so it must go first; being declared later, it does.
    std::unique_ptr<DeviceContext> dc = QtDeviceContext::over(painter);
    facade->OnDrawIconEditorCanvas(kind_, *dc);
}

void CIconEditorCanvas::send(int message, const QPoint& at) {
    if (VantrixAPI* facade = DialogIF::facade())
        facade->InvokeIconEditorCanvas(kind_, message, at.x(), at.y());
}

// A right press is sent as 513 + 3 = 516 and a right double click as 518; other buttons send
// nothing.
void CIconEditorCanvas::sendButton(const QMouseEvent& event, int leftMessage) {
    if (event.button() == Qt::LeftButton)
        send(leftMessage, event.position().toPoint());
    else if (event.button() == Qt::RightButton)
        send(leftMessage + rightOffset, event.position().toPoint());
}

void CIconEditorCanvas::mousePressEvent(QMouseEvent* event) {
    sendButton(*event, leftDown);
}

void CIconEditorCanvas::mouseReleaseEvent(QMouseEvent* event) {
    sendButton(*event, leftUp);
}

// Qt sends this in place of the second press, so a left double click arrives as 513, 514, 515,
// 514.
void CIconEditorCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    sendButton(*event, leftDouble);
}

void CIconEditorCanvas::mouseMoveEvent(QMouseEvent* event) {
    send(mouseMove, event->position().toPoint());
}
