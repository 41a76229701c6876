/*
 * Builds Qt fonts from the grid's font records and measures text with them; the canvas uses the
 * same FontOf(), so measured and drawn text agree when both start from the same window font.
 */
#include "KorvantUI/grid/QtGridTextMeasure.h"

#include <QFontMetrics>
#include <QString>

#include <algorithm>
#include <cstdlib>

QFont QtGridTextMeasure::FontOf(const GridLogFont* font, const QFont& windowFont) {
    if (!font || font->faceName.empty())
        return windowFont;
    QFont result = windowFont;
    result.setFamily(QString::fromStdWString(font->faceName));
    // The sign is dropped, so -13 and 13 both give 13 pixels; 0 keeps the window font's size.
    if (font->height != 0)
        result.setPixelSize(std::abs(font->height));
    result.setWeight(static_cast<QFont::Weight>(std::clamp(font->weight, 100, 900)));
    result.setItalic(font->italic);
    return result;
}

GridSize QtGridTextMeasure::TextExtent(std::wstring_view text, const GridLogFont* font,
                                       int wrapWidth) const {
    const QFontMetrics metrics(FontOf(font, windowFont_));
    const QString shown = QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size()));
    // A negative width asks for one unwrapped line. Its height is at least the font's line height,
    // so empty text still takes up a line.
    if (wrapWidth < 0) {
        const QRect bounds = metrics.boundingRect(QRect(0, 0, 0, 0), Qt::TextSingleLine, shown);
        return {metrics.horizontalAdvance(shown), std::max(bounds.height(), metrics.height())};
    }
    const QRect bounds = metrics.boundingRect(QRect(0, 0, wrapWidth, 0), Qt::TextWordWrap, shown);
    return {bounds.width(), bounds.height()};
}
