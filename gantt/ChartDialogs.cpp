/*
 * Owns one slot per kind of dialog: opening fills an empty slot, and closing finds the slot by the
 * holder's address and empties it. A slot stays null until the holder's constructor has returned.
 */
#include "gantt/ChartDialogs.h"

#include "gantt/DisplayPredest.h"
#include "gantt/LayerDialog.h"
#include "gantt/Predest.h"

namespace gantt {

namespace {

template <class Holder> void resetIf(std::unique_ptr<Holder>& held, const Object& holder) {
    if (held.get() == &holder)
        held.reset();
}

} // namespace

ChartDialogs::ChartDialogs(GanttChart& chart) : chart_(chart) {}

// Defaulted here because unique_ptr needs the complete holder types to delete them.
ChartDialogs::~ChartDialogs() = default;

void ChartDialogs::openProjectSettings() {
    if (!projectSettings_)
        projectSettings_ = std::make_unique<Predest>(chart_);
}

void ChartDialogs::openDisplaySettings() {
    if (!displaySettings_)
        displaySettings_ = std::make_unique<DisplayPredest>(chart_);
}

void ChartDialogs::openLayers() {
    if (!layerDialog_)
        layerDialog_ = std::make_unique<LayerDialog>(chart_);
}

// The holder is destroyed in here, so its caller must not touch it afterwards.
void ChartDialogs::closed(const Object& holder) {
    resetIf(projectSettings_, holder);
    resetIf(displaySettings_, holder);
    resetIf(layerDialog_, holder);
}

void ChartDialogs::closeAll() {
    projectSettings_.reset();
    displaySettings_.reset();
    layerDialog_.reset();
}

} // namespace gantt
