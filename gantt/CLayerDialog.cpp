/*
 * Builds the layer form once: five rows of controls, the three lists filled here and the two edits
 * left empty. Each list starts at number 1, so the entry at index n stands for layer, colour or
 * pattern n + 1, and the order of the two key tables carries that numbering. A choice the user
 * makes in the layer list leaves through notify().
 */
#include "gantt/CLayerDialog.h"

#include "gantt/GanttChart.h"
#include "gantt/MessageTexts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace gantt {

const std::array<const char*, 16> CLayerDialog::colourKeys{
    "weiss",       "blau",        "rot",         "pink",        "grün",       "cyan",
    "gelb",        "schwarz",     "dunklesGrau", "dunklesBlau", "dunklesRot", "dunklesPink",
    "dunklesGrün", "dunklesCyan", "braun",       "grau"};
const std::array<const char*, 7> CLayerDialog::patternKeys{
    "ausgefüllt", "vertikal", "horizontal",      "diagonalAuf",
    "diagonalAb", "gekreuzt", "diagonalGekreuzt"};

namespace {

QString listText(const char* key) {
    return QString::fromStdString(MessageTexts::messageText(key));
}

} // namespace

CLayerDialog::CLayerDialog()
    : ModelessDialog(QStringLiteral("Layer")), layers_(new QComboBox(this)),
      colours_(new QComboBox(this)), patterns_(new QComboBox(this)), height_(new QLineEdit(this)),
      offset_(new QLineEdit(this)) {
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Layer:"), layers_);
    form->addRow(QStringLiteral("Color:"), colours_);
    form->addRow(QStringLiteral("Pattern:"), patterns_);
    form->addRow(QStringLiteral("Height:"), height_);
    form->addRow(QStringLiteral("Offset:"), offset_);
    body()->addLayout(form);

    layers_->clear();
    for (int layer = 1; layer <= GanttChart::layerCount; ++layer)
        layers_->addItem(QString::number(layer));
    for (const char* key : colourKeys)
        colours_->addItem(listText(key));
    // Colours without a name follow under their number: 17 stands at index 16 and 255 at index
    // 254, so index + 1 is the colour across the whole list.
    for (int colour = static_cast<int>(colourKeys.size()) + 1; colour <= 255; ++colour)
        colours_->addItem(QString::number(colour));
    for (const char* key : patternKeys)
        patterns_->addItem(listText(key));
    // Only the user's choice: filling the dialog selects a layer too.
    connect(layers_, &QComboBox::activated, this, [this] { notify(layerChosenNotice); });
}

} // namespace gantt
