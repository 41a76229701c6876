#include "KorvantCore/elements/SensorEditor.h"

#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorEditorRegistry.h"
#include "KorvantCore/elements/SensorEditorWindows.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/elements/SensorTexts.h"
#include "KorvantCore/methods/ControlTemplates.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/UnitText.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t laneA = 1;
constexpr std::int32_t laneB = 2;
constexpr std::int32_t bothLanes = 3;
// The control kind of sensors' skeleton.
constexpr std::int32_t sensorControlKind = 52;

using OpenSensorEditors = SensorEditorRegistry<SensorEditor>;

// A text as the value a path takes: none for an empty field.
void setPathValue(TransientObject& value, const std::string& text) {
    if (!text.empty())
        value.setString(text.c_str());
}

bool onTrack(const Node* node) {
    return node && (node->isKindOf(NW_Way::Class()) || node->isKindOf(Nw2Way::Class()));
}

} // namespace

SensorEditor::SensorEditor(Sensor& sensor) : sensor_(&sensor) {
    OpenSensorEditors::add(this);
    fill();
}

SensorEditor::~SensorEditor() {
    OpenSensorEditors::remove(this);
}

SensorEditor* SensorEditor::find(const Sensor& sensor) {
    return OpenSensorEditors::findFor(sensor);
}

SensorEditor& SensorEditor::open(Sensor& sensor) {
    return OpenSensorEditors::openFor(sensor);
}

void SensorEditor::closeFor(const Sensor& sensor) {
    OpenSensorEditors::closeFor(sensor);
}

void SensorEditor::dropUnappliedOf(const SensorList& list) {
    OpenSensorEditors::dropUnappliedOf(list);
}

std::size_t SensorEditor::openCount() {
    return OpenSensorEditors::size();
}

SensorList& SensorEditor::laneAList() const {
    SensorList& own = *sensor_->owner();
    return own.isOnSecondLane() ? *own.otherLaneList() : own;
}

SensorList* SensorEditor::laneBList() const {
    SensorList& own = *sensor_->owner();
    return own.isOnSecondLane() ? &own : own.otherLaneList();
}

const Sensor& SensorEditor::sensorOnLane(bool onB) const {
    SensorList* list = onB ? laneBList() : &laneAList();
    const Sensor* found = list && sensor_->id() != 0 ? list->findId(sensor_->id()) : nullptr;
    return found ? *found : *sensor_;
}

double SensorEditor::lengthOf(bool onB) const {
    SensorList* list = onB ? laneBList() : &laneAList();
    return list ? list->line().length() : 0;
}

void SensorEditor::showPosition(SensorDialogLane& lane, double value, bool relative,
                                bool invalid) const {
    if (relative) {
        lane.position = SensorTexts::number(value);
        lane.unitLabel = "[0..1]";
    } else {
        const PredestSettings::Unit unit = PredestSettings::lengthUnitInEffect();
        lane.position = SensorTexts::number(unit.factor > 0 ? value / unit.factor : value);
        lane.unitLabel = std::string("[") + unit.name + "]";
    }
    lane.invalid = invalid;
}

double SensorEditor::typedPosition(const SensorDialogLane& lane, bool relative) const {
    if (relative)
        return std::strtod(lane.position.c_str(), nullptr);
    const UnitText::Reading reading =
        UnitText::read(lane.position.c_str(), TransientObject::kindLength);
    // The field shows the length in the unit in effect; a number typed without a unit is one.
    const PredestSettings::Unit unit = PredestSettings::lengthUnitInEffect();
    return reading.name.empty() && unit.factor > 0 ? reading.value * unit.factor : reading.value;
}

bool SensorEditor::acceptablePosition(const SensorDialogLane& lane, bool relative) const {
    const char* text = lane.position.c_str();
    bool readable = false;
    if (relative) {
        readable = SensorTexts::readNumber(lane.position).has_value();
    } else {
        const UnitText::Reading reading = UnitText::read(text, TransientObject::kindLength);
        if (reading.outcome == UnitText::Outcome::unknownUnit) {
            const std::string path = laneAList().line().getPath().value_or(std::string());
            ResMessage::loadUtf8With3(
                unknownUnitMessage, MsgArg::fromString(path.c_str()),
                MsgArg::fromString(reading.name.c_str()),
                MsgArg::fromString(UnitText::unitList(TransientObject::kindLength)))
                .reportErrorUtf8();
            return false;
        }
        readable = reading.outcome == UnitText::Outcome::read;
    }
    if (!readable) {
        ResMessage::loadUtf8(unreadablePositionMessage).reportErrorUtf8();
        return false;
    }
    if (typedPosition(lane, relative) < 0) {
        ResMessage::loadUtf8(negativePositionMessage).reportErrorUtf8();
        return false;
    }
    return true;
}

bool SensorEditor::acceptablePositions(std::int32_t choice) const {
    const bool relative = fields_.positionType > Sensor::lengthPosition;
    const bool derived = sensor_->origin() != nullptr;
    // Lane B's half of a pair takes the mirror of lane A's position, not its field.
    if (choice != laneB && (!derived || fields_.laneA.positionOwn) &&
        !acceptablePosition(fields_.laneA, relative))
        return false;
    return choice != laneB || (derived && !fields_.laneB.positionOwn) ||
           acceptablePosition(fields_.laneB, relative);
}

void SensorEditor::fill() {
    const Sensor& edited = *sensor_;
    shownRelative_ = edited.hasFlag(Sensor::relative);
    SensorDialogFields& f = fields_;
    f.id = edited.id();
    f.positionType = shownRelative_ ? Sensor::relativePosition : Sensor::lengthPosition;
    f.lanes = edited.lanes();
    f.lanesEnabled = edited.origin() == nullptr;
    f.laneBShown = laneBList() != nullptr;
    f.destinationShown = onTrack(edited.stationNode());
    for (bool onB : {false, true}) {
        const Sensor& shown = sensorOnLane(onB);
        SensorDialogLane& lane = onB ? f.laneB : f.laneA;
        showPosition(lane, shown.position(), shownRelative_, shown.isOutOfRange());
        lane.positionOwn = shown.hasFlag(Sensor::ownPosition);
        lane.front = shown.hasFlag(Sensor::front);
        lane.frontOwn = shown.hasFlag(Sensor::ownFront);
        lane.rear = shown.hasFlag(Sensor::rear);
        lane.rearOwn = shown.hasFlag(Sensor::ownRear);
    }
    f.lightBarrier = edited.hasFlag(Sensor::lightBarrier);
    f.lightBarrierOwn = edited.hasFlag(Sensor::ownLightBarrier);
    f.activate = edited.hasFlag(Sensor::ifDestination) ? 2 : 1;
    f.activateOwn = edited.hasFlag(Sensor::ownActivate);
    f.destination = SensorTexts::path(edited.destination());
    f.destinationOwn = edited.hasFlag(Sensor::ownDestination);
    f.control = SensorTexts::path(edited.control());
    f.controlOwn = edited.hasFlag(Sensor::ownControl);
    // A single sensor's other lane shows where it would sit there.
    if (!edited.hasFlag(Sensor::bothLanes))
        mirrorPosition(edited.isOnSecondLane());
}

void SensorEditor::convertPosition(bool onB) {
    const bool relative = fields_.positionType > Sensor::lengthPosition;
    if (relative == shownRelative_)
        return;
    SensorDialogLane& lane = onB ? fields_.laneB : fields_.laneA;
    const double length = lengthOf(onB);
    const double typed = typedPosition(lane, shownRelative_);
    const double converted = relative ? (length != 0 ? typed / length : 0) : typed * length;
    showPosition(lane, converted, relative, lane.invalid);
    shownRelative_ = relative;
    mirrorPosition(onB);
}

void SensorEditor::mirrorPosition(bool fromB) {
    if (!laneBList())
        return;
    const SensorDialogLane& edited = fromB ? fields_.laneB : fields_.laneA;
    SensorDialogLane& other = fromB ? fields_.laneA : fields_.laneB;
    const double length = lengthOf(fromB);
    const double otherLength = lengthOf(!fromB);
    double x = typedPosition(edited, shownRelative_);
    if (shownRelative_)
        x *= length;
    // Lane B runs the other way: the point opposite, scaled to the other lane's length.
    double mirrored = length != 0 ? (length - x) * otherLength / length : 0;
    if (shownRelative_)
        mirrored = otherLength != 0 ? mirrored / otherLength : 0;
    showPosition(other, mirrored, shownRelative_, other.invalid);
}

bool SensorEditor::apply() {
    std::int32_t choice = fields_.lanes;
    if (const Sensor* origin = sensor_->origin())
        choice = origin->hasFlag(Sensor::bothLanes) ? bothLanes
                 : origin->isOnSecondLane()         ? laneB
                                                    : laneA;
    if (!laneBList())
        choice = laneA;
    if (!acceptablePositions(choice))
        return false;
    const bool bFirst = choice == laneB;
    applyToLane(bFirst, choice);
    applyToLane(!bFirst, choice);
    return true;
}

void SensorEditor::applyToLane(bool onB, std::int32_t choice) {
    SensorList* list = onB ? laneBList() : &laneAList();
    if (!list)
        return;
    const std::int32_t id = sensor_->id();
    Sensor* existing = id != 0 ? list->findId(id) : nullptr;
    const bool chosen = choice == bothLanes || choice == (onB ? laneB : laneA);
    if (!chosen) {
        // Choosing one lane takes the sensor of this id off the other.
        delete existing;
        list->refresh();
        return;
    }
    Sensor* target = existing;
    bool added = false;
    if (!target) {
        target = id == 0 ? sensor_ : new Sensor(list);
        target->setId(id);
        added = true;
    }
    const bool pair = choice == bothLanes;
    if (target->hasFlag(Sensor::bothLanes) != pair) {
        target->setFlag(Sensor::bothLanes, pair);
        if (!added)
            target->notify3dLanes(pair);
    }
    if (added)
        list->add(target);
    sensor_ = target;
    applyFields(*target, onB ? fields_.laneB : fields_.laneA);
    target->notify3dMove();
    list->refresh();
}

void SensorEditor::applyFields(Sensor& target, const SensorDialogLane& lane) {
    const bool derived = target.origin() != nullptr;
    const Sensor* twin = target.twin();
    if (target.hasFlag(Sensor::bothLanes) && target.isOnSecondLane() && twin) {
        target.setFlag(Sensor::relative, twin->hasFlag(Sensor::relative));
        target.setFlag(Sensor::ownPosition, true);
        target.mirrorFrom(*twin);
    } else if (!derived || lane.positionOwn) {
        const bool relative = fields_.positionType > Sensor::lengthPosition;
        target.setPosition(typedPosition(lane, relative), relative);
    } else {
        target.inheritSetting(Sensor::ownPosition);
    }
    struct Box {
        Sensor::Flag bit;
        Sensor::Flag own;
        bool value;
        bool owned;
    };
    const Box boxes[] = {{Sensor::front, Sensor::ownFront, lane.front, lane.frontOwn},
                         {Sensor::rear, Sensor::ownRear, lane.rear, lane.rearOwn},
                         {Sensor::lightBarrier, Sensor::ownLightBarrier, fields_.lightBarrier,
                          fields_.lightBarrierOwn}};
    for (const Box& box : boxes) {
        if (!derived || box.owned) {
            target.setFlag(box.bit, box.value);
            target.setFlag(box.own, true);
        } else {
            target.inheritSetting(box.own);
        }
    }
    const bool activateOwn = !derived || fields_.activateOwn;
    if (onTrack(target.stationNode())) {
        if (activateOwn) {
            target.setFlag(Sensor::ifDestination, fields_.activate == 2);
            target.setFlag(Sensor::ownActivate, true);
        } else {
            target.inheritSetting(Sensor::ownActivate);
        }
    } else {
        target.setFlag(Sensor::ifDestination, false);
        if (!derived)
            target.setFlag(Sensor::ownActivate, true);
    }
    const bool destinationOwn = activateOwn || fields_.destinationOwn;
    target.dropOwnDestination();
    if (target.hasFlag(Sensor::ifDestination) && destinationOwn) {
        const bool ownActivate = target.hasFlag(Sensor::ownActivate);
        TransientObject destination;
        setPathValue(destination, fields_.destination);
        target.setDestination(destination);
        target.setFlag(Sensor::ownDestination, true);
        target.setFlag(Sensor::ownActivate, ownActivate);
    } else {
        target.setFlag(Sensor::ownDestination, destinationOwn);
    }
    if (!derived || fields_.controlOwn) {
        TransientObject control;
        setPathValue(control, fields_.control);
        target.setControl(control);
    } else {
        target.inheritSetting(Sensor::ownControl);
    }
    target.inheritFromOrigin(false);
    // A control method still to be written starts as a sensor control: the id and whether the
    // front passed, either of which it may leave out.
    Node* node = target.stationNode();
    if (node && target.control() && !target.control()->isVoid()) {
        static constexpr std::uint8_t sensorArguments[] = {TransientObject::kindInteger,
                                                           TransientObject::kindBoolean};
        ControlTemplates::applyControlTemplate(*node, *target.control(), sensorControlKind, 0,
                                               sensorArguments, 2);
    }
}

void SensorEditor::changed() {
    if (SensorEditorWindows* windows = SensorEditorWindows::installed())
        windows->changed(*this);
}

bool SensorEditor::onDialogAction(int action) {
    switch (action) {
    case actionFill:
        fill();
        changed();
        return true;
    case actionPositionType:
        convertPosition(fields_.lanes == laneB);
        changed();
        return true;
    case actionLaneAEdited:
    case actionLaneBEdited:
        mirrorPosition(action == actionLaneBEdited);
        changed();
        return true;
    case actionApply:
        if (!apply())
            return false;
        fill();
        changed();
        return true;
    case actionClose:
        // A sensor never applied belongs to no list; it goes with its editor.
        if (sensor_->id() == 0) {
            delete sensor_;
            return true;
        }
        closeFor(*sensor_);
        return true;
    default:
        return true;
    }
}
