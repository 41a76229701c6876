#include "KorvantUI/framework/MyHtmlView.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int wheelStep = 5;
constexpr int keyStep = 25;
constexpr int smallestKeyZoom = 25;

} // namespace

MyHtmlView::MyHtmlView(QWidget* parent)
    : HtmlBrowser(parent), normalPointSize_(font().pointSizeF()) {}

void MyHtmlView::setZoom(int percent) {
    zoom_ = std::clamp(percent, smallestZoom, largestZoom);
    QFont scaled = font();
    scaled.setPointSizeF(normalPointSize_ * zoom_ / normalZoom);
    setFont(scaled);
}

// One step a message, however far the wheel turned; the text browser's own Ctrl zoom is kept
// from the page.
void MyHtmlView::wheelEvent(QWheelEvent* event) {
    const int turn = event->angleDelta().y();
    if (event->modifiers() != Qt::ControlModifier || turn == 0) {
        HtmlBrowser::wheelEvent(event);
        return;
    }
    setZoom(zoom_ + (turn > 0 ? wheelStep : -wheelStep));
    event->accept();
}

// A zoom key goes on to the window, not to the text browser, whose own zoom would add to ours.
void MyHtmlView::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers held = event->modifiers();
    if (!held.testFlag(Qt::ControlModifier) || held.testFlag(Qt::AltModifier)) {
        HtmlBrowser::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_0:
        setZoom(normalZoom);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        setZoom(std::min(zoom_ + keyStep, largestZoom));
        break;
    case Qt::Key_Minus:
        setZoom(std::max(zoom_ - keyStep, smallestKeyZoom));
        break;
    default:
        HtmlBrowser::keyPressEvent(event);
        return;
    }
    event->ignore();
}
