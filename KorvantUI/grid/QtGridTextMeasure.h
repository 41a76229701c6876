// Text sizes from Qt's font metrics, in the window's font unless a cell names its own.
#pragma once

#include "KorvantUI/grid/GridTextMeasure.h"

#include <QFont>

class QtGridTextMeasure : public GridTextMeasure {
public:
    explicit QtGridTextMeasure(QFont windowFont) : windowFont_(std::move(windowFont)) {}
    void SetWindowFont(const QFont& font) { windowFont_ = font; }
    GridSize TextExtent(std::wstring_view text, const GridLogFont* font,
                        int wrapWidth) const override;
    // The Qt font of a cell's font, the window's filling what it leaves open.
    static QFont FontOf(const GridLogFont* font, const QFont& windowFont);

private:
    QFont windowFont_;
};
