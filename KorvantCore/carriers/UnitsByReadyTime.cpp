/*
 * Collects pointers to the carrier's units, in the inline array or the vector, and sorts them in
 * place by ready time, so that index 0 is the unit ready first.
 */
#include "KorvantCore/carriers/UnitsByReadyTime.h"

#include "KorvantCore/blocks/PointerSort.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/units/MatToken.h"

UnitsByReadyTime::UnitsByReadyTime(const ArrayCarrier& carrier, double now) {
    // Exactly 100 units still fit inline; 101 go to the vector, and `units_` takes its address
    // once it is filled and no longer grows.
    if (carrier.unitCount() > inline_.size()) {
        more_.reserve(carrier.unitCount());
        carrier.forEachUnit([&](MatToken& unit) {
            more_.push_back(&unit);
            return true;
        });
        units_ = more_.data();
        count_ = static_cast<std::uint32_t>(more_.size());
    } else {
        carrier.forEachUnit([&](MatToken& unit) {
            // Stops the walk should it yield more units than `unitCount()` announced.
            if (count_ == inline_.size())
                return false;
            inline_[count_++] = &unit;
            return true;
        });
    }
    insertionSortPointers(units_, count_, [now](const MatToken* a, const MatToken* b) {
        const double first = readyTime(*a, now);
        const double second = readyTime(*b, now);
        return first < second ? -1 : first > second ? 1 : 0;
    });
}

double UnitsByReadyTime::readyTime(const MatToken& unit, double now) {
    const double time = unit.exitTime();
    // A held step's exit time is a remaining duration: at `now` 50 a value of 8 means 58.
    const bool heldStep = unit.finishedTime() < 0 && unit.pendingEvent() &&
                          unit.pendingEvent()->type == MatToken::moveStepEventType &&
                          unit.hasFlag(MatToken::rememberedEv);
    return heldStep ? now + time : time;
}
