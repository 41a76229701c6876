/*
 * Builds one flat button per colour in a grid and emits picked with the full colour when one is
 * clicked. The layout is the sole record of the swatches, so count() and swatch() ask it.
 */
#include "KorvantUI/framework/ColorSwatchGrid.h"

#include <QGridLayout>
#include <QPixmap>
#include <QToolButton>

namespace {

constexpr int swatchSize = 14;

} // namespace

ColorSwatchGrid::ColorSwatchGrid(std::span<const QColor> colours, int columns, QWidget* parent)
    : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setSpacing(1);
    grid->setContentsMargins(2, 2, 2, 2);
    int index = 0;
    for (const QColor& colour : colours) {
        auto* button = new QToolButton(this);
        QPixmap face(swatchSize, swatchSize);
        face.fill(colour);
        button->setIcon(QIcon(face));
        button->setIconSize(face.size());
        button->setAutoRaise(true);
        button->setToolTip(colour.name());
        // Copied for the lambda, since the span's colours may be gone by the time of a click.
        QColor shown = colour;
        connect(button, &QToolButton::clicked, this, [this, shown] { Q_EMIT picked(shown); });
        // Filled row by row: with ten columns, index 23 lands in row 2, column 3. `columns` must
        // not be 0.
        grid->addWidget(button, index / columns, index % columns);
        ++index;
    }
}

int ColorSwatchGrid::count() const {
    return layout()->count();
}

QAbstractButton* ColorSwatchGrid::swatch(int index) const {
    // An index out of range gives a null item, and so a null button.
    QLayoutItem* item = layout()->itemAt(index);
    return item ? qobject_cast<QAbstractButton*>(item->widget()) : nullptr;
}
