// Colours as a grid of small swatch buttons, a given number of columns wide; a click on one
// picks its colour.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QColor>
#include <QWidget>

#include <span>

class QAbstractButton;

class KORVANT_UI_API ColorSwatchGrid : public QWidget {
    Q_OBJECT

public:
    ColorSwatchGrid(std::span<const QColor> colours, int columns, QWidget* parent = nullptr);

    int count() const;
    QAbstractButton* swatch(int index) const;

Q_SIGNALS:
    void picked(const QColor& colour);
};
