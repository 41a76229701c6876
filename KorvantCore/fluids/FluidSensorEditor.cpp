/*
 * Copies a level sensor's settings into dialog fields and writes the edited fields back. Dialog
 * events enter through onDialogAction(), which fills, applies or closes. Applying checks the
 * position before anything is touched, then lets a new sensor join its list, makes each setting
 * own or inherited, and updates the list once at the end. Open editors are kept in one registry,
 * which the constructor and destructor maintain and the static functions search by sensor or list.
 */
#include "KorvantCore/fluids/FluidSensorEditor.h"

#include "KorvantCore/elements/SensorEditorRegistry.h"
#include "KorvantCore/elements/SensorTexts.h"
#include "KorvantCore/fluids/FluidSenslist.h"
#include "KorvantCore/fluids/FluidSensor.h"
#include "KorvantCore/fluids/FluidSensorEditorWindows.h"
#include "KorvantCore/fluids/NwTank.h"
#include "KorvantCore/methods/ControlTemplates.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using OpenFluidSensorEditors = SensorEditorRegistry<FluidSensorEditor>;

} // namespace

FluidSensorEditor::FluidSensorEditor(FluidSensor& sensor) : sensor_(&sensor) {
    OpenFluidSensorEditors::add(this);
    fill();
}

FluidSensorEditor::~FluidSensorEditor() {
    OpenFluidSensorEditors::remove(this);
}

FluidSensorEditor* FluidSensorEditor::find(const FluidSensor& sensor) {
    return OpenFluidSensorEditors::findFor(sensor);
}

FluidSensorEditor& FluidSensorEditor::open(FluidSensor& sensor) {
    return OpenFluidSensorEditors::openFor(sensor);
}

// The sensor's destructor calls this too, so that no editor is left pointing to a deleted sensor.
void FluidSensorEditor::closeFor(const FluidSensor& sensor) {
    OpenFluidSensorEditors::closeFor(sensor);
}

void FluidSensorEditor::dropUnappliedOf(const FluidSenslist& list) {
    OpenFluidSensorEditors::dropUnappliedOf(list);
}

std::size_t FluidSensorEditor::openCount() {
    return OpenFluidSensorEditors::size();
}

// Shows the values in effect, inherited ones included; the matching Own field tells the two apart.
void FluidSensorEditor::fill() {
    const FluidSensor& sensor = *sensor_;
    fields_.caption = "Sensor-ID: " + std::to_string(sensor.id());
    fields_.position = SensorTexts::number(sensor.position());
    fields_.positionOwn = sensor.hasFlag(FluidSensor::positionHeldLocally);
    fields_.positionInvalid = sensor.position() < 0 || sensor.position() > 1;
    fields_.exceeded = sensor.hasFlag(FluidSensor::atExceeded);
    fields_.exceededOwn = sensor.hasFlag(FluidSensor::exceededHeldLocally);
    fields_.underrun = sensor.hasFlag(FluidSensor::atEnd);
    fields_.underrunOwn = sensor.hasFlag(FluidSensor::underrunHeldLocally);
    fields_.control = SensorTexts::path(sensor.control());
    fields_.controlOwn = sensor.hasFlag(FluidSensor::controlHeldLocally);
}

bool FluidSensorEditor::acceptablePosition() const {
    const std::optional<double> value = SensorTexts::readNumber(fields_.position);
    if (!value) {
        ResMessage::loadUtf8(unreadablePositionMessage).reportErrorUtf8();
        return false;
    }
    if (*value < 0) {
        ResMessage::loadUtf8(negativePositionMessage).reportErrorUtf8();
        return false;
    }
    return true;
}

bool FluidSensorEditor::apply() {
    FluidSenslist* list = sensor_->owner();
    // Without a list there is nothing to apply to, and the action counts as done.
    if (!list)
        return true;
    // Stands before add() and every setter, so a refusal leaves the sensor unchanged. The text is
    // not checked when the position is to be inherited, because it is not used then.
    if ((!sensor_->origin() || fields_.positionOwn) && !acceptablePosition())
        return false;
    // A sensor made by "New..." joins the list now and gets a free id.
    if (sensor_->id() == 0)
        list->add(sensor_);
    FluidSensor& target = *sensor_;
    const bool derived = target.origin() != nullptr;
    // A sensor without origin holds every setting itself, whatever its Own fields say. The same
    // test governs the switches and the control below.
    if (!derived || fields_.positionOwn)
        target.setPosition(std::strtod(fields_.position.c_str(), nullptr));
    else
        target.inheritSetting(FluidSensor::positionHeldLocally);
    struct Box {
        FluidSensor::Flag bit;
        FluidSensor::Flag local;
        bool value;
        bool own;
    };
    const Box boxes[] = {{FluidSensor::atExceeded, FluidSensor::exceededHeldLocally,
                          fields_.exceeded, fields_.exceededOwn},
                         {FluidSensor::atEnd, FluidSensor::underrunHeldLocally, fields_.underrun,
                          fields_.underrunOwn}};
    for (const Box& box : boxes) {
        // With own set and value false, atExceeded is cleared and exceededHeldLocally set. With
        // own unset on a derived sensor, the box's value is dropped and the origin's switch
        // returns.
        if (!derived || box.own) {
            target.setFlag(box.bit, box.value);
            target.setFlag(box.local, true);
        } else {
            target.inheritSetting(box.local);
        }
    }
    if (!derived || fields_.controlOwn) {
        TransientObject control;
        // An empty field passes on a default-made object, not an empty string.
        if (!fields_.control.empty())
            control.setString(fields_.control.c_str());
        target.setControl(control);
    } else {
        target.inheritSetting(FluidSensor::controlHeldLocally);
    }
    // A control method still to be written starts as a sensor control: the id and whether the
    // level rose, either of which it may leave out.
    NwTank* tank = target.tank();
    // Comes after the control is settled, because the template is applied to the path now in
    // effect, own or inherited. A void control has no method to prepare.
    if (tank && target.control() && !target.control()->isVoid()) {
        static constexpr std::uint8_t sensorArguments[] = {TransientObject::kindInteger,
                                                           TransientObject::kindBoolean};
        ControlTemplates::applyControlTemplate(*tank, *target.control(), sensorControlKind, 0,
                                               sensorArguments, 2);
    }
    // Needed because the setters above neither sort the list nor reach derived tanks; one call
    // after all of them covers the whole apply.
    list->changed();
    return true;
}

void FluidSensorEditor::changed() {
    if (FluidSensorEditorWindows* windows = FluidSensorEditorWindows::installed())
        windows->changed(*this);
}

bool FluidSensorEditor::onDialogAction(int action) {
    switch (action) {
    case actionFill:
        // Edits not yet applied are discarded here.
        fill();
        changed();
        return true;
    case actionApply:
        if (!apply())
            return false;
        // Filling again shows what the apply brought about: the id a new sensor received in the
        // caption, and the origin's values where settings were given back.
        fill();
        changed();
        return true;
    case actionClose:
        // A sensor never applied belongs to no list yet; it goes with its editor.
        if (sensor_->id() == 0) {
            // The sensor's destructor closes this editor as well, so no member may be used after
            // this line.
            delete sensor_;
            return true;
        }
        // This ends the editor but keeps the sensor, which belongs to its list; again nothing of
        // the editor may be used afterwards.
        closeFor(*sensor_);
        return true;
    default:
        return true;
    }
}
