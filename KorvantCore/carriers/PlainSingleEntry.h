// The short way of a plain move into a place, a buffer or a drain, stations of one element:
// the station's own entry check and its element's own entry, without the node's and the
// station's layers that only pass the unit on; a place, a buffer or a drain without an
// entrance control takes a unit that nothing but the statistics follows in one pass that its
// station books (MatCarrier::bookPlainEntry), and the drain then deletes it. Every booking is the
// general way's, in the same order. Only a move by the entrance takes it, while
// EventCtl::plainMovesEnabled(); any other goes the general way, from the same point.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/ShortWayCount.h"

#include <cstdint>

class MatCarrier;
class ProdElement;

class KORVANT_CORE_API PlainSingleEntry {
public:
    // The destination's station when the unit's move into it is plain; null for the general
    // way. Nothing is booked either way. Inline: every plain move step asks, and the general
    // way asks only while plain moves are enabled.
    static SingleCarrier* stationFor(const MatToken& unit, const Node& destination,
                                     const ProdElement* place) {
        // A station of another class checks and takes its units its own way.
        if (destination.carrierKind() != Node::CarrierKind::plainStation)
            return nullptr;
        auto* station = static_cast<SingleCarrier*>(destination.getCarrier());
        return station->nodeLeavesEntries() && isPlain(unit, *station, place) ? station : nullptr;
    }
    // The unit leaves its element and enters the station's (the place named, else the
    // station's own), which admitted it; false when the element did not take it.
    static bool takeIn(MatToken& unit, SingleCarrier& station, ProdElement* place);
    // takeIn for a part of the class Piece itself, as a plain move takes it in: no vehicle.
    static bool takeInPart(MatToken& part, SingleCarrier& station, ProdElement* place);
    // The unit leaves the element it lies on, as the element's release books it.
    static void leaveElement(ProdElement& former, MatToken& unit);
    // Moves taken the short way since the start of the program, and of them the entries into
    // a place, a buffer or a drain that the station booked the short way too
    // (bookPlainEntry), for the tests.
    static std::uint64_t count() { return count_.value(); }
    static std::uint64_t plainEntries() { return plainEntries_.value(); }
    // Of those, the drain's entries whose station booked the unit's work with its exit in one
    // step (MatCarrier::bookHeldState), which counts them.
    static std::uint64_t instantPasses() { return instantPasses_.value(); }
    static void countInstantPass() { instantPasses_.add(); }
    // Of those, the ones whose station booked the unit's removal in the same step
    // (MatCarrier::bookInstantPassOut), which counts them.
    static std::uint64_t removalsInPass() { return removalsInPass_.value(); }
    static void countRemovalInPass() { removalsInPass_.add(); }
    // Of those, the entries into a station of room for one just left at the same instant
    // whose station booked the work's end and its new begin in one step
    // (MatCarrier::holdWaitUntilEntry), which counts them.
    static std::uint64_t instantTurnovers() { return instantTurnovers_.value(); }
    static void countInstantTurnover() { instantTurnovers_.add(); }
    // Of those, the entries that filled a station of room for more than one, which a unit
    // left at the same instant, whose station booked the block and the wait again in one
    // step (MatCarrier::bookFillingState), which counts them.
    static std::uint64_t instantFills() { return instantFills_.value(); }
    static void countInstantFill() { instantFills_.add(); }

private:
    static bool isPlain(const MatToken& unit, const SingleCarrier& station,
                        const ProdElement* place) {
        // A cycle decides at its first station and moves its units on together.
        return !station.inCycle() &&
               // Another place than the station's own is checked by the general way.
               (!place || place == station.getElement()) &&
               // A unit on the lines keeps its place on the line it leaves while it crosses
               // over.
               !unit.firstSegment() &&
               // Whoever observes the unit hears of its last steps before the entry: they could
               // change what was decided here.
               !unit.observers();
    }
    // Whether the unit enters a place, a buffer or a drain with no more than the statistics
    // following it.
    static bool entersPlainly(MatToken& unit, MatCarrier& station, bool mayBeVehicle);
    // takeIn's steps; whether the unit may be a vehicle, which tells whoever follows it.
    static bool take(MatToken& unit, SingleCarrier& station, ProdElement* place, bool mayBeVehicle);

    static inline ShortWayCount count_;
    static inline ShortWayCount plainEntries_;
    static inline ShortWayCount instantPasses_;
    static inline ShortWayCount removalsInPass_;
    static inline ShortWayCount instantTurnovers_;
    static inline ShortWayCount instantFills_;
};
