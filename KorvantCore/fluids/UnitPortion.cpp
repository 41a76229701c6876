/*
 * Tracks a fill amount that is stored only at updates and extrapolated from lastT in between. The
 * reading methods never change the state: the owner passes its rate in, and stores a new amount
 * and time itself before normalise brings the fill level into line. When loading, the keywords are
 * read first and relocate follows, because it needs the fill level and the portion size as well as
 * the event's saved number.
 */
#include "KorvantCore/fluids/UnitPortion.h"

#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/fluids/FluidLevel.h"
#include "KorvantCore/fluids/NwFluidObj.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

double UnitPortion::now(const EventCtl* controller) {
    return controller ? controller->absoluteTime() : 0;
}

double UnitPortion::elapsed(const EventCtl* controller) const {
    return controller ? now(controller) - lastT : 0;
}

double UnitPortion::amountNow(const EventCtl* controller, double rate) const {
    const double since = elapsed(controller);
    // No time passed, or a time before the last update, leaves the stored amount as it is.
    return since > 0 ? amount + since * rate : amount;
}

double UnitPortion::fraction(const EventCtl* controller, double rate) const {
    if (!(needed > 0))
        return 0;
    // With 4 of 10 litres, a rate of 2 and 5 time units gone, the amount runs to 14, is clamped to
    // 10 and gives 1. At rest the stored percentage is used instead.
    if (rate != 0 && elapsed(controller) > 0)
        return std::clamp(amountNow(controller, rate), 0.0, needed) / needed;
    return fillLevel / 100;
}

void UnitPortion::normalise() {
    if (std::fabs(amount) < NwFluidObj::tolerance)
        amount = 0;
    else if (std::fabs(amount - needed) < NwFluidObj::tolerance)
        amount = needed;
    // Worked out after the snapping, so a full portion gives exactly 100; 5 of 20 litres give 25.
    fillLevel = needed > 0 ? amount / needed * 100 : 0;
}

void UnitPortion::cancelEvent(EventCtl* controller) {
    if (!nextEvent)
        return;
    // The pointer is cleared before the controller is called, so nothing reached from there finds
    // the event still pending. Without a controller it is merely forgotten.
    EventRecord* pending = std::exchange(nextEvent, nullptr);
    if (controller)
        controller->cancelEvent(pending);
}

void UnitPortion::writeTo(ObjFileWriter& writer, double portionSize) const {
    writer.writeKeyedDouble("filllevel", fillLevel);
    writer.writeKeyedDouble("curAmount", amount);
    if (nextEvent) {
        writer.writeKeyword("nextEvent");
        writer.writeObjectRef(nextEvent->savedIdentity());
    }
    if (lastT != 0) {
        // The time, then the time base: the time is written whole.
        writer.writeKeyword("lastT");
        writer.writeSpacedDouble(lastT);
        writer.writeSpacedDouble(0);
    }
    // Left out when equal, so on loading the owner's size must already be in needed.
    if (needed != portionSize)
        writer.writeKeyedDouble("curNeededAmount", needed);
}

bool UnitPortion::readKeyword(std::string_view keyword, ObjFileReader& reader) {
    static constexpr std::string_view own[] = {"filllevel", "curAmount", "nextEvent", "lastT",
                                               "curNeededAmount"};
    if (std::find(std::begin(own), std::end(own), keyword) == std::end(own))
        return false;
    reader.consumeKeyword();
    if (keyword == "filllevel") {
        fillLevel = std::min(FluidLevel::readSetting(reader, fillLevel), 100.0);
    } else if (keyword == "curAmount") {
        // Taken unchecked here, because the values needed to replace a damaged one may come later
        // in the file; relocate checks it.
        amount = reader.readDouble();
    } else if (keyword == "nextEvent") {
        loadedNextEvent = reader.readHex64();
    } else if (keyword == "lastT") {
        const double time = reader.readDouble();
        // The two saved numbers are added, so a file with a time base other than 0 gives the same
        // absolute time.
        lastT = time + reader.readDouble();
    } else if (const double read = FluidLevel::readSetting(reader, needed); read > 0) {
        needed = read;
    } else if (mayBeEmpty_) {
        needed = 0;
    }
    // Otherwise a damaged file's portion of nothing, or of no finite size, keeps the size the
    // owner set.
    return true;
}

void UnitPortion::relocate() {
    // A damaged amount is the saved fill level's share of the portion, read in full by now.
    if (!std::isfinite(amount) || amount < 0)
        amount = fillLevel / 100 * needed;
    if (!loadedNextEvent)
        return;
    nextEvent = static_cast<EventRecord*>(
        ObjFileReader::lookupSavedRecord(loadedNextEvent, ObjFileReader::SavedRecordKind::event));
    if (!nextEvent)
        reportMissingRelocation(loadedNextEvent);
    // Cleared even when the event was not found, so a second call does not look it up again.
    loadedNextEvent = 0;
}
