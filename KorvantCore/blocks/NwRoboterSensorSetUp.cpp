// A robot dropped on a conveyor: the conveyor gets a sensor where the robot was dropped and
// enters the robot's tables; picking or unloading there gets a control method of the conveyor
// that hands the units to the robot, placing or loading makes the sensor the robot's target.
#include "KorvantCore/attributes/ControlMethodCreation.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/TwinCarrier.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/CompileEntry.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/ChoicePrompt.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// The control method's text before and after the robot's name, by operation and language.
struct SensorMethodText {
    // The two halves enclose the robot's name, so for a robot called Robot the English pick text
    // contains "@.move(Robot)". The name is put in as bare code without quotes, which is why it
    // must be a plain identifier.
    const char* beforeName;
    const char* afterName;
};
// Index 0 is English and 1 German, here and in unloadText; sensorMethodText picks by that
// position.
constexpr SensorMethodText pickText[] = {
    {"param SensorID: integer, Front: boolean\n\n@.move(", ")\n"},
    {"param SensorID: integer, Bug: boolean\n\n@.umlagern(", ")\n"},
};
// The script halts the container, moves its parts out one by one and lets it go on once it is
// empty. If a part can't move at once, the script waits until the part has left the container and
// the destination is no longer loading.
constexpr SensorMethodText unloadText[] = {
    {"param SensorID: integer, Front: boolean\n"
     "--Activating the sensor moves the parts from the\n"
     "--container to the specified destination\n\n"
     "@.stopped := true\n\n"
     "var Destination:object := ",
     "\n\n"
     "while not @.Empty\n"
     "\tvar mu: object := @.cont\n"
     "\tif not mu.move(Destination)\n"
     "\t\tstopuntil mu.location /= @ and not Destination.isLoading\n"
     "\tend\n"
     "end\n\n"
     "@.stopped := false\n"},
    {"param SensorID: integer, Bug: boolean\n"
     "--Aktivierung des Sensors lagert den Inhalt des\n"
     "--Förderhilfsmittels auf das angegebene Ziel um.\n\n"
     "@.Angehalten := true\n\n"
     "var Ziel:object := ",
     "\n\n"
     "while not @.Leer\n"
     "\tvar be: object := @.cont\n"
     "\tif not be.umlagern(Ziel)\n"
     "\t\tstopuntil be.Standort /= @ and not Ziel.istAufladend\n"
     "\tend\n"
     "end\n\n"
     "@.Angehalten := false\n"},
};
// The name asked for; the one the method really got is returned by the creation and must be used
// from then on.
constexpr const char* sensorMethodName = "OnSensor";
constexpr std::uint32_t errorInMessage = 8450;
constexpr std::uint32_t selectOperationPrompt = 9783;
// The operations offered, in the order of their numbers from 1.
constexpr std::uint32_t operationTexts[] = {9778, 9779, 9780, 9781};

// The conveyor element that holds the line's sensors; null when the line carries none.
PE_Line* sensorElementOf(NwPolyNode& line) {
    // Callers rely on two things after a non-null answer: the isLine test makes the cast valid,
    // and the curve exists, so setUpSensorOnLine uses it without testing again.
    MatCarrier* station = MatCarrier::carrierOf(&line);
    ProdElement* element = station ? station->getElement() : nullptr;
    if (!element || !element->isLine() || !line.curve())
        return nullptr;
    return static_cast<PE_Line*>(element);
}

} // namespace

// Gives the control's source code, or nothing if the robot's name can't stand in it; the reason
// then goes to the console and the caller leaves the sensor without a control.
std::optional<std::string> NwRoboter::sensorMethodText(SensorOperation operation) const {
    const char* name = getName();
    // Zero means the name is fine. Otherwise the value is itself the id of the message giving the
    // reason, which is loaded first and then set into the outer message beside the robot's path.
    if (const std::uint32_t refusal = checkIdentifierName(name)) {
        // The name goes into the method's code: one that is no plain identifier makes none.
        const std::string path = getPath().value_or("");
        const std::string reason =
            ResMessage::loadUtf8With1(refusal, MsgArg::fromString(name)).formatUtf8();
        consoleWriteLine(ResMessage::loadUtf8With2(errorInMessage, MsgArg::fromString(path.c_str()),
                                                   MsgArg::fromString(reason.c_str()))
                             .formatUtf8(),
                         consoleMessage);
        return std::nullopt;
    }
    const SensorMethodText& text =
        (operation == pickPart
             ? pickText
             : unloadText)[Palete::modelLanguageCode() == Palete::germanLanguageCode ? 1 : 0];
    return std::string(text.beforeName) + name + text.afterName;
}

// False means the target is no line that can carry sensors, so the drop is not handled here. A
// cancelled choice returns true, since the drop was dealt with although nothing was changed.
bool NwRoboter::dropOnto(Node& target, std::int32_t x, std::int32_t y) {
    auto* line = dynamic_cast<NwPolyNode*>(&target);
    if (!line || !sensorElementOf(*line))
        return false;
    std::vector<std::string> rows;
    for (const std::uint32_t text : operationTexts)
        rows.push_back(ResMessage::loadUtf8(text).formatUtf8());
    const std::string title = getPath().value_or("") + " / " + line->getPath().value_or("");
    // Without boxes nobody is asked: the first operation stands.
    const std::optional<int> chosen = ChoicePrompt::choose(
        title, ResMessage::loadUtf8(selectOperationPrompt).formatUtf8(), rows, pickPart);
    if (!chosen)
        return true;
    // The cast holds only while the operations are numbered from 1 in the order of operationTexts,
    // as the number chosen is used directly.
    setUpSensorOnLine(*line, x, y, static_cast<SensorOperation>(*chosen));
    return true;
}

Sensor* NwRoboter::setUpSensorOnLine(NwPolyNode& line, std::int32_t x, std::int32_t y,
                                     SensorOperation operation) {
    PE_Line* element = sensorElementOf(line);
    if (!element)
        return nullptr;
    // On a two-lane track the place found lies on the lane dropped beside, along its own way.
    const PolyCurve::LanePosition nearest = line.curve()->nearestPoint(x, y);
    const double along = nearest.length;
    SensorList* sensors = &element->sensors();
    // On a two-lane track the sensor must go into the list of the lane found: lane 1 is laneB,
    // otherwise laneA. On other lines the cast gives null and the element's own list stays.
    if (auto* lanes = dynamic_cast<TwinCarrier*>(MatCarrier::carrierOf(&line)))
        sensors = nearest.lane == 1 ? &lanes->laneB().sensors() : &lanes->laneA().sensors();
    // Rounds to one decimal place: 12.34 gives floor(123.9) = 123 and so 12.3, while 12.37 gives
    // floor(124.2) = 124 and so 12.4.
    const double position = std::floor(10 * along + 0.5) / 10;
    // The line becomes a station for each of the operations, before the sensor exists, and it
    // remains one if no control method can be made later.
    addStation(line, x, y);
    auto* sensor = new Sensor(sensors);
    sensor->setPosition(position, false);
    sensor->setFlag(Sensor::lightBarrier, true);
    // For placing, the sensor reacts to the rear end of the unit in place of the front.
    if (operation == placePart) {
        sensor->setFlag(Sensor::rear, true);
        sensor->setFlag(Sensor::front, false);
    }
    // Position and flags are set before the sensor joins the list, so the list takes it in
    // complete and the refresh works on the final values.
    sensors->add(sensor);
    sensors->refresh();
    if (operation == pickPart || operation == unloadPart) {
        if (const std::optional<std::string> text = sensorMethodText(operation)) {
            const std::string name = ControlMethodCreation::create(line, sensorMethodName, "");
            ZYQ_TableString interned(name.c_str());
            // An empty name means no method was created, so nothing is looked up. The control is
            // attached only if the attribute found really holds a method; otherwise the sensor
            // stays without one.
            FreeAttr* method = name.empty() ? nullptr : line.findAttribute(interned.getEntry());
            if (method && method->method()) {
                method->method()->setSource(text->c_str());
                TransientObject control;
                // Built from the returned name, so for a method created as OnSensor the control
                // reads "self.OnSensor".
                control.setString(("self." + name).c_str());
                sensor->setControl(control);
            }
        }
    } else {
        targetSelection_ = operation == placePart ? toSensorPosition : toVehicleAtSensor;
        targetSensorId_ = sensor->id();
        // Only a path of the robot's own is destroyed. An inherited one is merely replaced by the
        // new pointer, as others may still use it.
        if (ownsSetting(ownTargetObject))
            PathVar::destroy(targetObject_);
        targetObject_ = PathVar::create();
        targetObject_->assignText(line.getName());
        // The three settings belong together and are marked as the robot's own in one step, after
        // their values are stored and before refreshSensor looks for the new target.
        own2_ |= ownTargetSelection | ownTargetSensorId | ownTargetObject;
        refreshSensor();
    }
    // Needed for picking and unloading too, because the station added above has changed the robot
    // even where its target settings stayed the same.
    propagateToDerivatives();
    return sensor;
}
