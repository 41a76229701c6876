/*
 * Draws a small square check button that shows whether a value is inherited (checked) or own
 * (unchecked, with a bar). Its frame lights up under the pointer; hovering_ holds that state, and
 * the enter, leave and move handlers change it through setHovering.
 */
#include "KorvantUI/framework/CInheritButton.h"

#include <QMouseEvent>
#include <QPainter>

CInheritButton::CInheritButton(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setMouseTracking(true);
    setProperty("helpId", helpId);
}

void CInheritButton::SetCheck(bool checked, bool redraw) {
    setChecked(checked);
    if (redraw)
        update();
}

// A changed value is an own one, so the flag is the inverse of the check.
void CInheritButton::SetChangeFlag(bool changed) {
    SetCheck(!changed, true);
}

QSize CInheritButton::sizeHint() const {
    return {12, 12};
}

void CInheritButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    bool enabled = isEnabled();
    // The square, 2 pixels in from every side; its outline, then the fill inside it.
    QRect square = rect().adjusted(2, 2, -2, -2);
    QColor frame = !enabled ? disabledColour : hovering_ ? hoverFrameColour : frameColour;
    painter.setPen(Qt::NoPen);
    painter.fillRect(square, frame);
    QRect inside = square.adjusted(1, 1, -1, -1);
    // A disabled button uses one colour for frame, fill and bar, so it appears as a plain square.
    painter.fillRect(inside, !enabled ? disabledColour : isChecked() ? inheritedFill : ownFill);
    if (isChecked())
        return;
    // The bar across the middle of an own value.
    int b = inside.height() / 2 - 1;
    QRect bar(QPoint(inside.left() + 1, inside.top() + b),
              QPoint(inside.right() - 1, inside.bottom() - b));
    painter.fillRect(bar, enabled ? barColour : disabledColour);
}

void CInheritButton::mouseMoveEvent(QMouseEvent* event) {
    // Dragging in with the button held does not light the frame.
    if ((event->buttons() & Qt::LeftButton) && !hovering_)
        return;
    setHovering(rect().contains(event->position().toPoint()));
    QAbstractButton::mouseMoveEvent(event);
}

void CInheritButton::enterEvent(QEnterEvent* event) {
    // Entering with the left button held leaves the frame unlit, the same rule as in
    // mouseMoveEvent.
    if (!(event->buttons() & Qt::LeftButton))
        setHovering(true);
    QAbstractButton::enterEvent(event);
}

void CInheritButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    setHovering(false);
}

void CInheritButton::setHovering(bool hovering) {
    // Mouse tracking delivers many moves; only a real change repaints.
    if (hovering_ == hovering)
        return;
    hovering_ = hovering;
    update();
}
