/*
 * Turns the grid's drawing calls into QPainter calls. Grid rectangles exclude their right and
 * bottom edges and grid colours are packed integers, so the calls pass through ToQRect() and
 * ToQColor() or subtract one by hand. Code that changes the pen, brush or font saves the painter
 * first and restores it afterwards, so one cell's settings do not leak into the next.
 */
#include "KorvantUI/grid/QtGridCanvas.h"

#include "KorvantUI/grid/QtGridTextMeasure.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

// Right wins over Centre and Bottom over VCentre when both bits are set; with neither, the text
// goes to the left or the top.
Qt::Alignment AlignmentOf(std::uint32_t format) {
    Qt::Alignment horizontal = (format & GridFormat::Right)    ? Qt::AlignRight
                               : (format & GridFormat::Centre) ? Qt::AlignHCenter
                                                               : Qt::AlignLeft;
    Qt::Alignment vertical = (format & GridFormat::Bottom)    ? Qt::AlignBottom
                             : (format & GridFormat::VCentre) ? Qt::AlignVCenter
                                                              : Qt::AlignTop;
    return horizontal | vertical;
}

const QColor kButtonHighlight(255, 255, 255);
const QColor kButtonShadow(160, 160, 160);
const QColor kDarkShadow(105, 105, 105);

} // namespace

QColor QtGridCanvas::ToQColor(GridColour colour) {
    // Red sits in the lowest byte: 0x0000FF gives (255, 0, 0) and 0xFF0000 gives blue. The top
    // byte is ignored.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

QRect QtGridCanvas::ToQRect(const GridRect& rect) {
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void QtGridCanvas::FillRect(const GridRect& rect, GridColour colour) {
    painter_.fillRect(ToQRect(rect), ToQColor(colour));
}

void QtGridCanvas::FrameRect(const GridRect& rect, GridColour colour) {
    painter_.save();
    painter_.setPen(QPen(ToQColor(colour), 0));
    painter_.setBrush(Qt::NoBrush);
    // An outline drawn by QPainter covers one pixel more than its width and height. From left 10
    // to right 20 the width passed is 9, which paints columns 10 to 19 and stays inside the
    // rectangle.
    painter_.drawRect(rect.left, rect.top, rect.right - rect.left - 1, rect.bottom - rect.top - 1);
    painter_.restore();
}

void QtGridCanvas::DrawEdge(const GridRect& rect, const QColor& topLeft,
                            const QColor& bottomRight) {
    const int right = rect.right - 1, bottom = rect.bottom - 1;
    painter_.save();
    painter_.setPen(QPen(topLeft, 0));
    painter_.drawLine(rect.left, rect.top, right, rect.top);
    painter_.drawLine(rect.left, rect.top, rect.left, bottom);
    // Drawn second, this colour takes the two corners that both pairs of lines share, top right
    // and bottom left.
    painter_.setPen(QPen(bottomRight, 0));
    painter_.drawLine(right, rect.top, right, bottom);
    painter_.drawLine(rect.left, bottom, right, bottom);
    painter_.restore();
}

void QtGridCanvas::DrawRaisedEdge(const GridRect& rect) {
    DrawEdge(rect, kButtonHighlight, kDarkShadow);
}

void QtGridCanvas::DrawSunkenEdge(const GridRect& rect) {
    DrawEdge(rect, kButtonShadow, kButtonHighlight);
}

void QtGridCanvas::DrawLine(int x1, int y1, int x2, int y2, GridColour colour) {
    painter_.save();
    painter_.setPen(QPen(ToQColor(colour), 0));
    painter_.drawLine(x1, y1, x2, y2);
    painter_.restore();
}

void QtGridCanvas::DrawImage(const GridImage& image, int left, int top) {
    // An image with no size, or with fewer pixels than its size promises, is skipped, since QImage
    // would read past the end of the buffer.
    if (image.width <= 0 || image.height <= 0 ||
        image.argb.size() < static_cast<std::size_t>(image.width) * image.height)
        return;
    // QImage only wraps the pixels here and copies nothing, so it must not outlive this call. Each
    // row is width * 4 bytes with no padding.
    const QImage pixels(reinterpret_cast<const uchar*>(image.argb.data()), image.width,
                        image.height, image.width * 4, QImage::Format_ARGB32);
    painter_.drawImage(left, top, pixels);
}

void QtGridCanvas::DrawSortMark(const GridRect& bounds, bool up) {
    const int left = bounds.left, right = bounds.right - 1;
    const int top = bounds.top, bottom = bounds.bottom - 1;
    // For bounds 0 to 9 across, left is 0, right 8 and middle 4: the lit side runs from column 5
    // to 8 and the shaded one from 0 to 4.
    const int middle = (left + right) / 2;
    const int tip = up ? top : bottom, base = up ? bottom : top;
    painter_.save();
    // The lit side and the shaded side one pixel apart, as on a raised button.
    painter_.setPen(QPen(kButtonHighlight, 0));
    painter_.drawLine(middle + 1, tip, right, base);
    painter_.drawLine(left, base, right, base);
    painter_.setPen(QPen(kButtonShadow, 0));
    painter_.drawLine(left, base, middle, tip);
    painter_.restore();
}

int QtGridCanvas::CapitalHeight(const GridLogFont* font) {
    return QFontMetrics(QtGridTextMeasure::FontOf(font, painter_.font()))
        .boundingRect(QLatin1Char('M'))
        .height();
}

void QtGridCanvas::DrawText(const GridRect& rect, std::wstring_view text, std::uint32_t format,
                            GridColour colour, const GridLogFont* font) {
    painter_.save();
    painter_.setFont(QtGridTextMeasure::FontOf(font, painter_.font()));
    painter_.setPen(ToQColor(colour));
    const QRect area = ToQRect(rect);
    QString shown = QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size()));
    // The font is already set, so the text is shortened by the metrics it will be drawn with. Both
    // ellipsis flags cut at the end of the text.
    if (format & (GridFormat::EndEllipsis | GridFormat::WordEllipsis))
        shown = painter_.fontMetrics().elidedText(shown, Qt::ElideRight, area.width());
    // Text wraps only with WordBreak and without SingleLine; SingleLine wins when both are set.
    const int flags = static_cast<int>(AlignmentOf(format)) |
                      ((format & GridFormat::WordBreak) && !(format & GridFormat::SingleLine)
                           ? Qt::TextWordWrap
                           : Qt::TextSingleLine);
    painter_.drawText(area, flags, shown);
    painter_.restore();
}

void QtGridCanvas::DrawCheckBox(const GridRect& box, bool checked) {
    // A painter on a pixmap or image has no widget behind it; the application's style then draws
    // the box.
    QWidget* window = dynamic_cast<QWidget*>(painter_.device());
    QStyle* style = window ? window->style() : QApplication::style();
    QStyleOptionButton option;
    if (window)
        option.initFrom(window);
    option.rect = ToQRect(box);
    // Replaces the state that initFrom() copied from the widget, so the box looks enabled even in
    // a disabled window.
    option.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter_, window);
}
