/*
 * Decides whether a cell's text needs a tip, places the tip over the cell and paints it. Show
 * makes the checks and stores the text and colours that paintEvent reads later. hoverRect_
 * remembers the cell last asked about, which makes repeated calls for it cheap.
 */
#include "KorvantUI/grid/CTitleTip.h"

#include "KorvantUI/grid/QtGridCanvas.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

CTitleTip::CTitleTip(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowTransparentForInput) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void CTitleTip::Show(QRect titleRect, const QString& text, QRect hoverRect, const QFont& font,
                     GridColour textColour, GridColour backColour) {
    if (hoverRect_ && hoverRect_->topLeft() == hoverRect.topLeft())
        return;
    // Kept before the checks below, so a cell whose text fits is remembered too and is not
    // measured again.
    hoverRect_ = hoverRect;
    // Nothing pops up over a program that is not in use.
    if (titleRect.isEmpty() || isVisible() || !QApplication::focusWidget())
        return;
    const QString shown = QLatin1Char(' ') + text + QLatin1Char(' ');
    const int width = QFontMetrics(font).horizontalAdvance(shown);
    // The padding counts: text of 95 pixels with its two spaces gets a tip over a cell of 80, but
    // none over one of 95.
    if (titleRect.width() >= width)
        return;
    text_ = shown;
    textColour_ = textColour;
    backColour_ = backColour;
    setFont(font);
    setGeometry(
        QRect(parentWidget()->mapToGlobal(titleRect.topLeft()), QSize(width, titleRect.height())));
    show();
    update();
}

void CTitleTip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), backColour_ == kGridInheritColour
                                 ? palette().color(QPalette::ToolTipBase)
                                 : QtGridCanvas::ToQColor(backColour_));
    const QColor textColour = textColour_ == kGridInheritColour
                                  ? palette().color(QPalette::ToolTipText)
                                  : QtGridCanvas::ToQColor(textColour_);
    painter.setPen(textColour);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text_);
    // Qt draws an outline one pixel beyond the rectangle's width and height, hence the smaller
    // rectangle.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
