#include "KorvantCore/elements/SensorListEditor.h"

#include "KorvantCore/elements/EditorRegistry.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorEditor.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/elements/SensorListWindows.h"
#include "KorvantCore/elements/SensorTexts.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>

namespace {

using OpenListEditors = EditorRegistry<SensorListEditor>;

// Either lane's list of a two-lane track.
auto showingList(const SensorList& list) {
    return [&list](const SensorListEditor& editor) {
        return &editor.laneA() == &list || editor.laneB() == &list;
    };
}

// A share as a percentage, metres in the length unit in effect.
std::string positionText(const Sensor& sensor) {
    if (sensor.hasFlag(Sensor::relative))
        return SensorTexts::number(sensor.position() * 100) + "%";
    const PredestSettings::Unit unit = PredestSettings::lengthUnitInEffect();
    const double metres = sensor.position();
    return SensorTexts::number(unit.factor > 0 ? metres / unit.factor : metres) + unit.name;
}

// Where a setting fires: "x" on a single line, else the lanes whose halves have it.
std::string lanesText(const Sensor& sensor, const Sensor* twin, Sensor::Flag flag, bool twoLanes,
                      bool onSecondLane) {
    const bool here = sensor.hasFlag(flag);
    if (!twoLanes)
        return here ? "  x" : "";
    if (!twin)
        return here ? (onSecondLane ? "  B" : "  A") : "";
    const bool there = twin->hasFlag(flag);
    if (here && there)
        return "  AB";
    if (there)
        return "  B";
    return here ? "  A" : "";
}

} // namespace

SensorListEditor::SensorListEditor(SensorList& list)
    : laneA_(list.isOnSecondLane() ? *list.otherLaneList() : list),
      laneB_(list.isOnSecondLane() ? &list : list.otherLaneList()) {
    OpenListEditors::add(this);
    refill();
}

SensorListEditor::~SensorListEditor() {
    OpenListEditors::remove(this);
}

SensorListEditor* SensorListEditor::find(const SensorList& list) {
    return OpenListEditors::findLast(showingList(list));
}

SensorListEditor& SensorListEditor::open(SensorList& list) {
    return OpenListEditors::open(list, showingList(list));
}

void SensorListEditor::closeFor(const SensorList& list) {
    OpenListEditors::closeWhere(showingList(list));
}

std::size_t SensorListEditor::openCount() {
    return OpenListEditors::size();
}

std::string SensorListEditor::title() const {
    return laneA_.line().getPath().value_or(std::string());
}

void SensorListEditor::refill() {
    rows_.clear();
    for (std::int32_t i = 0; i < laneA_.count(); ++i)
        addRow(*laneA_.at(i), false);
    if (laneB_)
        for (std::int32_t i = 0; i < laneB_->count(); ++i)
            if (!laneB_->at(i)->hasFlag(Sensor::bothLanes))
                addRow(*laneB_->at(i), true);
    if (SensorListWindows* windows = SensorListWindows::installed())
        windows->changed(*this);
}

void SensorListEditor::addRow(const Sensor& sensor, bool onSecondLane) {
    const Sensor* twin = sensor.hasFlag(Sensor::bothLanes) ? sensor.twin() : nullptr;
    Row row;
    row[0] = std::to_string(sensor.id());
    row[1] = positionText(sensor);
    if (twin && twin->isOnSecondLane())
        row[1] += " / " + positionText(*twin);
    if (sensor.isOutOfRange())
        row[1] += " (?)";
    const bool twoLanes = laneB_ != nullptr;
    row[2] = lanesText(sensor, twin, Sensor::front, twoLanes, onSecondLane);
    row[3] = lanesText(sensor, twin, Sensor::rear, twoLanes, onSecondLane);
    row[4] = sensor.hasFlag(Sensor::lightBarrier) ? " x" : "";
    const std::string control = SensorTexts::path(sensor.control());
    if (sensor.hasFlag(Sensor::ifDestination)) {
        row[5] = SensorTexts::path(sensor.destination()).substr(0, cellLimit) + "  =>  ";
        if (row[5].size() < cellLimit)
            row[5] += control.substr(0, cellLimit - row[5].size());
    } else {
        row[5] = control.substr(0, cellLimit);
    }
    row[6] = sensor.origin() ? "" : "*";
    rows_.push_back(std::move(row));
}

Sensor* SensorListEditor::sensorAt(int row) const {
    if (row < 0)
        return nullptr;
    if (row < laneA_.count())
        return laneA_.at(row);
    if (!laneB_)
        return nullptr;
    int index = row - laneA_.count();
    for (std::int32_t i = 0; i < laneB_->count(); ++i)
        if (!laneB_->at(i)->hasFlag(Sensor::bothLanes) && index-- == 0)
            return laneB_->at(i);
    return nullptr;
}

bool SensorListEditor::removeByUser(Sensor* sensor) {
    if (!sensor)
        return false;
    if (sensor->origin()) {
        ResMessage::loadUtf8(SensorList::inheritedSensorMessage).reportErrorUtf8();
        return false;
    }
    if (sensor->hasFlag(Sensor::bothLanes))
        delete sensor->twin();
    delete sensor;
    return true;
}

SensorEditor& SensorListEditor::newSensor() {
    auto* made = new Sensor(&laneA_);
    made->setFlag(Sensor::bothLanes, laneB_ != nullptr);
    SensorEditor& editor = SensorEditor::open(*made);
    // On a two-lane track lane B's field shows where the pair's other half would sit.
    if (laneB_)
        editor.onDialogAction(SensorEditor::actionLaneAEdited);
    return editor;
}

void SensorListEditor::onDialogAction(int action, int selectedRow) {
    switch (action) {
    case actionNew:
        newSensor();
        return;
    case actionOpen:
        if (Sensor* sensor = sensorAt(selectedRow))
            SensorEditor::open(*sensor);
        return;
    case actionDelete:
        // Its list refreshes and this editor refills.
        removeByUser(sensorAt(selectedRow));
        return;
    case actionRefill:
        refill();
        return;
    case actionClose:
        closeFor(laneA_);
        return;
    default:
        return;
    }
}
