#include "gantt/LayerDialog.h"

#include "gantt/CLayerDialog.h"
#include "gantt/ChartDialogs.h"
#include "gantt/DialogNumbers.h"
#include "gantt/GanttChart.h"

#include <QComboBox>
#include <QLineEdit>

namespace gantt {

namespace {

constexpr int highestBar = 500;
constexpr int farthestOffset = 500;

} // namespace

LayerDialog::LayerDialog(GanttChart& chart) : dialog_(new CLayerDialog), chart_(chart) {
    dialog_->setNoticeHandler([this](int code) { onLayerDialogNotice(code); });
    fillDialog();
    dialog_->show();
}

LayerDialog::~LayerDialog() {
    dialog_->dismiss();
}

void LayerDialog::onLayerDialogNotice(int code) {
    switch (code) {
    case CLayerDialog::layerChosenNotice:
        readDialog();
        fillDialog();
        break;
    case ModelessDialog::applyNotice:
        readDialog();
        fillDialog();
        chart_.redraw();
        break;
    case ModelessDialog::cancelNotice:
    case ModelessDialog::closedAfterOk:
        chart_.dialogs().closed(*this);
        break;
    default:
        break;
    }
}

void LayerDialog::fillDialog() {
    const GanttChart::LayerLook& look = chart_.layerLook(currentLayer_ + 1);
    dialog_->height()->setText(QString::number(look.height));
    dialog_->offset()->setText(QString::number(look.shownOffset()));
    dialog_->layerList()->setCurrentIndex(currentLayer_);
    dialog_->colourList()->setCurrentIndex(look.colour - 1);
    dialog_->patternList()->setCurrentIndex(look.pattern - 1);
}

void LayerDialog::readDialog() {
    const int layer = currentLayer_ + 1;
    GanttChart::LayerLook look = chart_.layerLook(layer);
    look.colour = dialog_->colourList()->currentIndex() + 1;
    look.pattern = dialog_->patternList()->currentIndex() + 1;
    look.height = clampedNumber(dialog_->height()->text(), 0, highestBar, look.height);
    look.offset =
        clampedNumber(dialog_->offset()->text(), -farthestOffset, farthestOffset, look.offset);
    chart_.setLayerLook(layer, look);
    currentLayer_ = dialog_->layerList()->currentIndex();
}

} // namespace gantt
