// The short ways of a plain part from a source into a drain. Each does exactly what the general
// way does, only without the layers that pass the unit on, and is taken only while the event
// controller lets plain moves take one. Each is counted, so that tests can see it ran.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/Piece.h"
#include "KorvantCore/util/ShortWayCount.h"

#include <cstdint>

class KORVANT_CORE_API SourceDrainPass {
public:
    // Whether a unit just made may go straight onto the place of the source's station: a fresh
    // part (other units tell their motion to rules of their own), the source's own one-place
    // station without a cycle, its place a source's place. The station's insert would only ask
    // the place again and hand the unit to it.
    static bool putsMadeUnitOnPlace(const MatCarrier& station, const MatToken& unit) {
        if (!EventCtl::plainMovesEnabled() || unit.element() || unit.firstSegment() ||
            !station.isSingle())
            return false;
        const auto& single = static_cast<const SingleCarrier&>(station);
        return single.holdsSourcePlace() && !single.inCycle() && unit.getClass() == Piece::Class();
    }
    static void countCreation() { creations_.add(); }
    // Units made that took the short way, since the program started.
    static std::uint64_t creations() { return creations_.value(); }
    // Of those, the parts whose station booked their entry and their exit at one instant in
    // one step (MatCarrier::bookHeldState), which counts them.
    static void countInstantExit() { instantExits_.add(); }
    static std::uint64_t instantExits() { return instantExits_.value(); }
    // Of those, the ones whose station booked the part's removal in the same step
    // (MatCarrier::bookInstantPassOut), which counts them.
    static void countRemovalInExit() { removalsInExit_.add(); }
    static std::uint64_t removalsInExit() { return removalsInExit_.value(); }

private:
    static inline ShortWayCount creations_;
    static inline ShortWayCount instantExits_;
    static inline ShortWayCount removalsInExit_;
};
