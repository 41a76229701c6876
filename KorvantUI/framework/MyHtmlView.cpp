/*
 * Zooms the page by scaling the widget's font and turns the back and forward inputs into history
 * steps. Wheel and keys both end in setZoom, which holds the range and computes from the font size
 * stored at construction, so repeated zooming gathers no rounding error. Events the view does not
 * use go to HtmlBrowser.
 */
#include "KorvantUI/framework/MyHtmlView.h"

#include "platform/ui/QtText.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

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
    // A normal size of 12 points at 125 percent gives 12 * 125 / 100 = 15 points.
    scaled.setPointSizeF(normalPointSize_ * zoom_ / normalZoom);
    setFont(scaled);
}

// One step a message, however far the wheel turned; the text browser's own Ctrl zoom is kept
// from the page.
void MyHtmlView::wheelEvent(QWheelEvent* event) {
    const int turn = event->angleDelta().y();
    // The modifiers must be exactly Ctrl, so Ctrl+Shift scrolls as usual; a purely horizontal turn
    // has no y part and is left to the base too.
    if (event->modifiers() != Qt::ControlModifier || turn == 0) {
        HtmlBrowser::wheelEvent(event);
        return;
    }
    setZoom(zoom_ + (turn > 0 ? wheelStep : -wheelStep));
    event->accept();
}

void MyHtmlView::setOnNavigateErrorCB(NavigateError callback) {
    navigateError_ = std::move(callback);
}

bool MyHtmlView::navigateFailed(std::string_view address, const QString& reason) {
    // Without a callback the answer is false, so the failure counts as not handled. The address is
    // passed with its length because a string_view need not end in a null.
    return navigateError_ &&
           navigateError_(fromQString(QString::fromUtf8(address.data(), qsizetype(address.size()))),
                          fromQString(reason));
}

void MyHtmlView::mousePressEvent(QMouseEvent* event) {
    switch (event->button()) {
    case Qt::BackButton:
        backward();
        break;
    case Qt::ForwardButton:
        forward();
        break;
    default:
        HtmlBrowser::mousePressEvent(event);
        return;
    }
    event->accept();
}

// A zoom key goes on to the window, not to the text browser, whose own zoom would add to ours.
void MyHtmlView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Back:
        backward();
        event->accept();
        return;
    case Qt::Key_Forward:
        forward();
        event->accept();
        return;
    default:
        break;
    }
    const Qt::KeyboardModifiers held = event->modifiers();
    // Ctrl with Alt is how Windows reports AltGr, which types characters on many keyboards.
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
        // Keys stop at 25 although the wheel can reach 10: from 40 percent, minus gives max(15,
        // 25) = 25.
        setZoom(std::max(zoom_ - keyStep, smallestKeyZoom));
        break;
    default:
        HtmlBrowser::keyPressEvent(event);
        return;
    }
    // Ignoring the event is what lets Qt offer it to the parent widget.
    event->ignore();
}
