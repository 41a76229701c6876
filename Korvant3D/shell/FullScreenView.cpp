/*
 * Turns Qt input into window messages, routes them to the view and paints the picture the view
 * draws. The input handlers go through forward() to handleMessage(), which schedules a repaint if
 * the view asks for one; paintEvent() then lets the view draw and keeps the image. Without a view,
 * input has no effect and the last image, or black, is painted.
 */
#include "Korvant3D/shell/FullScreenView.h"

#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/shell/CSrcView.h"
#include "Korvant3D/shell/View3DTerms.h"
#include "Korvant3D/shell/ViewInput.h"
#include "Korvant3D/shell/ViewSimulationCommands.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/frames/MediaKeys.h"
#include "platform/ui/QtWindowMessages.h"
#include "platform/ui/WindowMessage.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

// The simulation's control codes of the media keys.
constexpr int resetCode = 0;
// One code both starts and stops, which is why the stop key first asks whether the simulation is
// running.
constexpr int startStopCode = 1;
constexpr int startWithoutAnimationCode = 2;

} // namespace

FullScreenView::FullScreenView(OptView* view, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), view_(view) {
    setWindowTitle(QString::fromUtf8(title));
    // Qt then leaves the background unerased before a paint, which avoids flicker; paintEvent()
    // has to fill the window itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports mouse moves only while a button is held.
    setMouseTracking(true);
}

bool FullScreenView::handleMessage(const WindowMessage& message) {
    if (!view_)
        return false;
    const bool taken = ViewInput::route(*view_, message);
    // Cursor and redraw are brought up to date even if the message was not taken, as routing may
    // have changed them. update() only schedules the paint.
    setCursor(ViewInput::cursorShapeOf(view_->shownCursor()));
    if (view_->redrawRequested())
        update();
    return taken;
}

bool FullScreenView::forward(const QEvent& event) {
    bool taken = false;
    // One event may stand for several messages. The call stands left of `||`, so that each message
    // is delivered even after an earlier one was taken.
    for (const WindowMessage& message : QtWindowMessages::of(event))
        taken = handleMessage(message) || taken;
    return taken;
}

void FullScreenView::mediaKey(int qtKey) {
    // Zero means that the key is no media key.
    const std::uint32_t key = ViewInput::mediaKeyOf(qtKey);
    if (key == 0 || !view_ || !MediaKeys::handled())
        return;
    NwObj* target = View3DTerms::simulationTarget(view_->object());
    switch (key) {
    case MediaKeys::nextTrack:
        ViewSimulationCommands::simControl(target, startWithoutAnimationCode);
        break;
    case MediaKeys::previousTrack:
        ViewSimulationCommands::simControl(target, resetCode);
        break;
    case MediaKeys::stop:
        // Stop only stops.
        if (VantrixAPI* core = VantrixAPI::Vantrix(); core && core->IsEventControllerRunning())
            ViewSimulationCommands::simControl(target, startStopCode);
        break;
    // The remaining media keys start or stop, whichever applies.
    default:
        ViewSimulationCommands::simControl(target, startStopCode);
        break;
    }
}

void FullScreenView::keyPressEvent(QKeyEvent* event) {
    // A media key is acted on first and still forwarded to the view like other keys. Only a key
    // that the view does not take goes to QWidget.
    mediaKey(event->key());
    if (!forward(*event))
        QWidget::keyPressEvent(event);
}

void FullScreenView::mousePressEvent(QMouseEvent* event) {
    forward(*event);
}

void FullScreenView::mouseReleaseEvent(QMouseEvent* event) {
    forward(*event);
}

void FullScreenView::mouseDoubleClickEvent(QMouseEvent* event) {
    forward(*event);
}

void FullScreenView::mouseMoveEvent(QMouseEvent* event) {
    forward(*event);
}

void FullScreenView::wheelEvent(QWheelEvent* event) {
    if (!view_) {
        QWidget::wheelEvent(event);
        return;
    }
    forward(*event);
    // Accepted even if the view did not take it, so that the turn of the wheel does not pass on to
    // the parent.
    event->accept();
}

void FullScreenView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (view_)
        view_->resize(width(), height());
}

void FullScreenView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (view_) {
        // Requested on each paint, so that the view draws afresh. If it does not draw, the image
        // from last time is painted again.
        view_->requestRedraw();
        if (view_->renderIfNeeded())
            image_ = CSrcView::drawnImage(*view_);
    }
    if (image_.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawImage(0, 0, image_);
}
