// The fluid a portioner fills into a unit or a de-portioner pours out of one: the litres at the
// last update, the portion they make up, the fill level and the event at which the filling or
// emptying ends. Between updates the amount runs on at the owner's rate.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string_view>

class EventCtl;
class EventRecord;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API UnitPortion {
public:
    // `mayBeEmpty`: a portion of no litres stands for no unit on the place (a de-portioner's);
    // otherwise a portion is always more than nothing.
    UnitPortion(double needed, bool mayBeEmpty) : needed(needed), mayBeEmpty_(mayBeEmpty) {}

    static double now(const EventCtl* controller);
    // The time since the last update; 0 outside a run.
    double elapsed(const EventCtl* controller) const;
    // The litres by now at `rate` (negative while emptying); not limited to the portion.
    double amountNow(const EventCtl* controller, double rate) const;
    // The fill level by now, from 0 to 1.
    double fraction(const EventCtl* controller, double rate) const;
    // An amount within the tolerance of empty or full becomes exactly that; the fill level
    // follows the amount.
    void normalise();
    void cancelEvent(EventCtl* controller);

    // The state's keywords; `portionSize` is the owner's setting, which a portion of the same
    // size does not repeat.
    void writeTo(ObjFileWriter& writer, double portionSize) const;
    // Reads the keyword coming next and its value when it is the state's; false otherwise.
    bool readKeyword(std::string_view keyword, ObjFileReader& reader);
    // After loading: the pending event, and an amount the file held damaged.
    void relocate();

    EventRecord* nextEvent = nullptr;
    std::uint64_t loadedNextEvent = 0;
    double needed;
    double lastT = 0;
    double amount = 0;
    // In percent, as saved.
    double fillLevel = 0;

private:
    bool mayBeEmpty_;
};
