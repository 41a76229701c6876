/*
 * Builds the hover text in UTF-8 and converts it once at the end. tooltipBody picks a single
 * source for the body in a fixed order: a data object's value, the user's own "Tooltip" attribute,
 * a method's leading comment, and last the state that appendClassText reports. buildObjectTooltip
 * puts name and label before that body and the resource exporter's text after it. The result lies
 * in a static string that the next call overwrites.
 */
#include "KorvantCore/frames/ObjectTooltip.h"

#include "KorvantBase/PhysTime.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/FlowCtrl.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/NwCycle.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/blocks/NwTurnTable.h"
#include "KorvantCore/broker/ResExporter.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/fluids/NwDePortioner.h"
#include "KorvantCore/fluids/NwPortioner.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr std::uint32_t tractorText = 9110;
constexpr std::uint32_t trailerText = 9111;
constexpr std::uint32_t unitOnMessage = 8883;
constexpr std::uint32_t destinationMessage = 9264;
constexpr std::uint32_t nextEventMessage = 9644;
constexpr std::uint32_t timeText = 9157;
constexpr std::uint32_t endTimeText = 8940;
constexpr const char* tooltipAttributeName = "Tooltip";
// A method's leading comment is cut before the line that would pass this many bytes.
constexpr std::size_t commentLimit = 1599;
// What a "Tooltip" method answers is shown up to this many bytes.
constexpr std::size_t methodResultLimit = 800;

std::string tooltipMessage(std::uint32_t number) {
    return ResMessage::loadUtf8(number).formatUtf8();
}

std::string tooltipMessageWith(std::uint32_t number, const std::string& argument) {
    return ResMessage::loadUtf8With1(number, MsgArg::fromString(argument.c_str())).formatUtf8();
}

std::string tooltipTimeText(double seconds) {
    char text[64];
    PhysTime(seconds).printTime(text, sizeof text);
    return text;
}

std::string tooltipPath(const NwObj& object) {
    return object.getPath().value_or(std::string());
}

// The lines at the start of the source that begin with "--", without the dashes and one blank.
std::string leadingComment(const char* source) {
    // The source "-- a", "--b", "x" on three lines gives "a" and "b", each with its line break. A
    // null source counts as empty.
    std::string comment;
    const char* line = source ? source : "";
    while (std::strncmp(line, "--", 2) == 0) {
        const char* text = line + 2;
        if (*text == ' ')
            ++text;
        const char* end = std::strchr(text, '\n');
        const std::size_t length =
            end ? static_cast<std::size_t>(end - text) + 1 : std::strlen(text);
        // Lines are taken whole or not at all, so no character is cut in two. With 1590 bytes
        // held, a line of 9 bytes including its break still fits, while one of 10 ends the
        // comment.
        if (comment.size() + length > commentLimit)
            break;
        comment.append(text, length);
        if (!end)
            break;
        line = end + 1;
    }
    return comment;
}

// The text the user chose: a "Tooltip" attribute's string, or what its method answers with the
// object as its receiver. False when the object has no such attribute.
bool userTooltip(NwIcon& icon, std::string& body) {
    const FreeAttrList& attributes = icon.userAttributes();
    const FreeAttr* chosen = nullptr;
    // The loop runs on after a match, so among several attributes of this name the last one
    // counts.
    for (std::int32_t i = 0; i < attributes.count(); ++i)
        if (std::strcmp(attributes.at(i).nameText(), tooltipAttributeName) == 0)
            chosen = &attributes.at(i);
    if (!chosen)
        return false;
    if (chosen->type() == FreeAttr::typeString)
        body = chosen->textValue();
    else if (chosen->type() == FreeAttr::typeMethod && chosen->method()) {
        if (TransientObject* result = Interpreter::executeSynchronously(*chosen->method(), &icon)) {
            // One byte more than the limit leaves room for the terminating null.
            char text[methodResultLimit + 1];
            result->printOn(text, sizeof text);
            body = text;
            // The result is given back only after its text has been copied into the body.
            TransientObject::recycle(result);
        }
    }
    // True even when the body stayed empty, for example because the attribute has another type or
    // its method answered nothing. The caller then shows no class text instead.
    return true;
}

void appendNextEvent(std::string& body, const EventRecord* record, const EventCtl* controller) {
    if (!record || !controller)
        return;
    body += "\n\n";
    const std::string type = record->typeName();
    // The event's time is absolute, and the text shows what is left: an event at 12 seconds with
    // the clock at 10 gives 2 seconds.
    const std::string wait = tooltipTimeText(record->time - controller->now());
    body += ResMessage::loadUtf8With2(nextEventMessage, MsgArg::fromString(type.c_str()),
                                      MsgArg::fromString(wait.c_str()))
                .formatUtf8();
}

void appendUnitText(std::string& body, MatToken& unit) {
    body += tooltipPath(unit);
    auto* vehicle = dynamic_cast<Vehicle*>(&unit);
    // A vehicle coupled to nothing gets no tractor or trailer line.
    if (vehicle && (vehicle->frontVehicle() || vehicle->rearVehicle())) {
        body += '\n';
        body +=
            tooltipMessage(vehicle->hasVehicleFlag(Vehicle::isTractor) ? tractorText : trailerText);
    }
    // Climbs as long as the location is itself a movable unit, innermost first. A part on a pallet
    // on a vehicle gets two messages, and the station under the vehicle, being no unit, ends the
    // loop.
    for (NwObj* place = unit.location(); dynamic_cast<MatToken*>(place); place = place->location())
        body += tooltipMessageWith(unitOnMessage, place->getName());
    if (const PathVar* destination = unit.destination()) {
        // An object reference shows as the object's path.
        const NwObj* target = destination->resolveObject(unit.getFrameOrFolder());
        // A destination that resolves to no object is shown by the path as it was entered, or by
        // an empty string when there is none.
        std::string line = tooltipMessageWith(
            destinationMessage,
            target ? tooltipPath(*target) : destination->getPath().value_or(std::string()));
        // The message's last byte is dropped before the line is appended. The check is needed
        // because pop_back on an empty string is undefined.
        if (!line.empty())
            line.pop_back();
        body += '\n';
        body += line;
        if (vehicle)
            vehicle->appendRouteText(body);
    }
    appendNextEvent(body, unit.pendingEvent(), unit.getEventCtl());
}

// One end of a connector: its frame's name and "." when it lies in another frame.
std::string connectorEndName(const NwArc& arc, const NwObj& end) {
    std::string name;
    const NwObj* frame = end.getLocation();
    if (frame && frame != arc.getLocation()) {
        // An end "Drill" in another frame "Hall" reads "Hall.Drill"; in the connector's own frame
        // it reads just "Drill".
        name = frame->getName();
        name += '.';
    }
    return name + end.getName();
}

void appendConnectorText(std::string& body, const NwArc& arc) {
    if (!arc.predNode() || !arc.succNode())
        return;
    body += connectorEndName(arc, *arc.predNode());
    body += "   --->---   ";
    body += connectorEndName(arc, *arc.succNode());
}

void appendControllerText(std::string& body, const EventCtl& controller) {
    body += tooltipMessage(timeText) + ": " + controller.currentTimeText();
    const double end = controller.end();
    // Without an end time, or with one that isn't positive, only the current time is shown.
    if (end != EventCtl::noEnd && end > 0)
        body += "\n" + tooltipMessage(endTimeText) + ": " + tooltipTimeText(end);
}

void appendPointer(std::string& body, const NwObj* target) {
    if (target) {
        body += "--> ";
        body += target->getName();
    }
}

// What the object's class tells of its state.
void appendClassText(std::string& body, NwObj& object) {
    // The first cast that succeeds decides and the rest are skipped. A class tested after one of
    // its own base classes would never get its turn, so new branches must come before those of
    // their bases.
    if (auto* workplace = dynamic_cast<NwWorkplace*>(&object))
        appendPointer(body, workplace->assignedWorker());
    else if (auto* unit = dynamic_cast<MatToken*>(&object))
        appendUnitText(body, *unit);
    else if (auto* table = dynamic_cast<NwTurnTable*>(&object))
        appendPointer(body, table->destination());
    else if (auto* robot = dynamic_cast<NwRoboter*>(&object))
        appendPointer(body, robot->targetStation());
    else if (auto* portioner = dynamic_cast<NwPortioner*>(&object)) {
        appendNextEvent(body, portioner->pendingEvent(), portioner->getEventCtl());
    } else if (auto* emptier = dynamic_cast<NwDePortioner*>(&object)) {
        appendNextEvent(body, emptier->pendingEvent(), emptier->getEventCtl());
    } else if (auto* arc = dynamic_cast<NwArc*>(&object))
        appendConnectorText(body, *arc);
    else if (auto* controller = dynamic_cast<EventCtl*>(&object))
        appendControllerText(body, *controller);
    else if (auto* flow = dynamic_cast<FlowCtrl*>(&object))
        body += flow->tooltipText().value_or(std::string());
    else if (auto* gate = dynamic_cast<Interface*>(&object))
        body += gate->externalConnectionsText().value_or(std::string());
    else if (auto* cycle = dynamic_cast<NwCycle*>(&object)) {
        // The arrow and the last object appear only behind a first one, so a cycle without a first
        // object adds nothing.
        if (const Node* first = cycle->firstObject()) {
            body += first->getName();
            if (const Node* last = cycle->lastObject()) {
                body += " --> ";
                body += last->getName();
            }
        }
    }
}

std::string tooltipBody(NwObj& object, bool detailed) {
    std::string body;
    // Data objects are answered before userTooltip is asked, so a "Tooltip" attribute has no
    // effect on them. A value that isn't a string gives an empty body.
    if (auto* data = dynamic_cast<NwData*>(&object)) {
        if (data->valueAttribute().type() == FreeAttr::typeString)
            body = data->valueAttribute().textValue();
        return body;
    }
    auto* icon = dynamic_cast<NwIcon*>(&object);
    if (!icon || userTooltip(*icon, body))
        return body;
    // A method shows its comment whether or not details are wanted.
    if (auto* method = dynamic_cast<Method*>(icon))
        return leadingComment(method->core().source());
    if (detailed)
        appendClassText(body, object);
    return body;
}

} // namespace

const char16_t* buildObjectTooltip(NwObj* object, bool withName, bool detailed) {
    static std::u16string answer;
    // Emptied before the null check, so text handed out earlier is lost even when this call
    // answers null.
    answer.clear();
    if (!object)
        return nullptr;
    const std::string body = tooltipBody(*object, detailed);
    std::string text;
    if (withName) {
        text = object->getName();
        const auto* icon = dynamic_cast<const NwIcon*>(object);
        // An object "Drill" labelled "Main" with a body begins "Drill [Main]:" and a line break.
        // With no label the brackets are left out, and with no body the colon.
        if (icon && icon->label() && *icon->label()) {
            text += " [";
            text += BaseDLL::toUtf8String(icon->label());
            text += ']';
        }
        if (!body.empty())
            text += ":\n";
    }
    text += body;
    if (const auto* node = dynamic_cast<const Node*>(object))
        if (const ResExporter* exporter = node->resourceExporter())
            exporter->appendTooltip(text);
    // Done after every part has been joined, so it covers user text and exporter text alike.
    // Replacing single bytes can't damage UTF-8, whose longer sequences contain no ASCII bytes.
    std::erase(text, '\r');
    std::replace(text.begin(), text.end(), '\t', ' ');
    answer = BaseDLL::toUnicodeString(text.c_str());
    return answer.empty() ? nullptr : answer.c_str();
}
