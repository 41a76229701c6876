/*
 * Paints the strip beside a method's text and turns presses in it into outline toggles. It keeps
 * no state of its own: line positions, widths, breakpoints, marks and fold states are asked from
 * the control on each paint or press, so drawing and hit testing work from the same source. Within
 * a line the shapes are painted in a fixed order, later ones covering earlier ones.
 */
#include "KorvantUI/methodeditor/CMethodEditCtrlMargin.h"

#include "KorvantUI/methodeditor/CMethodEditCtrl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>

CMethodEditCtrlMargin::CMethodEditCtrlMargin(CMethodEditCtrl& control)
    : QWidget(&control), control_(control) {}

QSize CMethodEditCtrlMargin::sizeHint() const {
    return {control_.marginWidth(), 0};
}

void CMethodEditCtrlMargin::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(240, 240, 240));
    const int numbers = control_.lineNumbersWidth();
    // The marker column starts where the numbers end; with a number width of 0 it moves to the
    // left edge.
    const int markers = numbers;
    for (const CMethodEditCtrl::VisibleLine& line : control_.visibleLines()) {
        // Stopping here relies on visibleLines() running from top to bottom.
        if (line.top > event->rect().bottom())
            break;
        const int height = line.height;
        if (numbers > 0) {
            painter.setPen(QColor(43, 145, 175));
            // Line numbers count from 0 inside and from 1 on screen. With a width of 30 the digits
            // end at 26, leaving a gap of 4.
            painter.drawText(0, line.top, numbers - 4, height, Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(line.number + 1));
        }
        if (!control_.outliningShown())
            continue;
        // Centred on the line: with a top of 40 and a height of 16 the box runs from 42 to 54.
        const QRect box(markers + 4, line.top + height / 2 - 6, 12, 12);
        if (control_.hasClassBreakPoint(line.number)) {
            painter.setBrush(QColor(200, 0, 0));
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(box);
        }
        if (control_.hasInstanceBreakPoint(line.number)) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(QColor(200, 0, 0), 2));
            painter.drawEllipse(box.adjusted(1, 1, -1, -1));
        }
        // Drawn smaller than the breakpoint box, 8 by 6 against 12 by 12, so a breakpoint on the
        // same line still shows around it.
        if (control_.hasMark(line.number)) {
            painter.setBrush(QColor(90, 130, 200));
            painter.setPen(Qt::NoPen);
            painter.drawRect(box.adjusted(2, 3, -2, -3));
        }
        if (const int state = control_.foldStateAt(line.number); state != 0) {
            painter.setBrush(Qt::white);
            painter.setPen(Qt::gray);
            const QRect fold(markers + 10, line.top + height / 2 - 4, 8, 8);
            painter.drawRect(fold);
            painter.drawLine(fold.left() + 2, fold.center().y(), fold.right() - 2,
                             fold.center().y());
            // A negative state adds the upright stroke, which turns the minus into a plus.
            if (state < 0)
                painter.drawLine(fold.center().x(), fold.top() + 2, fold.center().x(),
                                 fold.bottom() - 2);
        }
    }
}

void CMethodEditCtrlMargin::mousePressEvent(QMouseEvent* event) {
    const int y = event->position().toPoint().y();
    for (const CMethodEditCtrl::VisibleLine& line : control_.visibleLines())
        if (y >= line.top && y < line.top + line.height) {
            // A press on the numbers does nothing. The return directly after the toggle keeps the
            // loop from going on over lines that the toggle may have changed.
            if (event->position().x() >= control_.lineNumbersWidth())
                control_.toggleOutlineAtLine(line.number);
            return;
        }
}
