/*
 * Keeps a conveyor's changing time going across stops of its station. start draws a delay and
 * books its end as the line event, hold turns that pending event back into a rest in remaining_,
 * and resume hands the rest to the line again. remaining_ is -1 while no stop has left a rest.
 */
#include "KorvantCore/elements/ChangingTime.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_ActiveLine.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <string_view>

void ChangingTime::start(PE_ActiveLine& line, MatToken* unit, std::int32_t eventType) {
    EventCtl* controller = line.eventController();
    MatCarrier* station = line.carrier();
    if (!controller || !station)
        return;
    const double delay = station->drawFrom(time_, unit);
    line.scheduleLineEvent(controller, delay, eventType, &line);
}

void ChangingTime::hold(PE_ActiveLine& line, EventCtl& controller, std::int32_t eventType) {
    const EventRecord* pending = line.lineEvent();
    if (!pending || pending->type != eventType)
        return;
    // Read before the cancel takes the event away: an end due at 130 with the clock at 118 leaves
    // 12.
    remaining_ = pending->time - controller.now();
    line.cancelLineEvent(&controller);
}

void ChangingTime::resume(PE_ActiveLine& line, EventCtl& controller) {
    if (remaining_ == -1)
        return;
    line.rescheduleLineEvent(&controller);
    // Cleared only after the call, because until then delayUntilEnd still answers with the rest.
    remaining_ = -1;
}

double ChangingTime::delayUntilEnd(const PE_ActiveLine& line, std::int32_t eventType) const {
    const EventRecord* pending = line.lineEvent();
    const EventCtl* controller = line.eventController();
    if (pending && pending->type == eventType && controller)
        return pending->time - controller->now();
    if (remaining_ != -1)
        return remaining_;
    return time_.getValue();
}

void ChangingTime::writeTimeTo(ObjFileWriter& writer) const {
    time_.writeTo(writer, "changingTime");
}

void ChangingTime::writeRemainingTo(ObjFileWriter& writer) const {
    if (remaining_ != -1) {
        writer.writeKeyword("remainingChangingTime");
        writer.writeSpacedDouble(remaining_);
    }
}

bool ChangingTime::readKey(ObjFileReader& reader, const char* keyword, bool& failed) {
    const std::string_view key(keyword);
    if (key == "changingTime") {
        reader.consumeKeyword();
        time_.readFrom(reader);
        return true;
    }
    if (key == "remainingChangingTime") {
        reader.consumeKeyword();
        const double rest = reader.readDouble();
        // A refused rest leaves remaining_ as it was, yet the method returns true, since the key
        // and its value are consumed. An earlier failure stays in failed.
        const bool damaged = PE_Line::unsetOrLengthRefusal(rest) != 0;
        failed = failed || damaged;
        remaining_ = damaged ? remaining_ : rest;
        return true;
    }
    return false;
}

void ChangingTime::takeFromDialog(const DistributedTime& typed, const DistributedTime* inherited) {
    if (inherited)
        time_.shareGenerator(*inherited);
    else
        time_.assign(typed);
}
