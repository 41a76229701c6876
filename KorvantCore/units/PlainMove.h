#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Source.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/ShortWayCount.h"

#include <cstdint>

class ArrayCarrier;
class EventCtl;
class EventRecord;
class PE_Drain;
class Node;
class PE_Stack;

// The short way of a finished unit from its place on a grid to a free place of the same grid,
// and of a part just made from its source into a drain, when nothing on the way can run a
// method, be told or hold the unit: the bookings of the general way (the move step, the
// arrival, the step and the transfer), in their order, without the layers between them and the
// tests that such a move always passes. Any other move, and a plain one that finds its
// destination's entrance shut, takes the general way from there.
class KORVANT_CORE_API PlainMove {
public:
    // Makes the move of the unit's move step when it is plain, and answers true. False when it
    // is not: nothing is booked then, and the general way makes the move.
    // Most moves are not on a grid: that test stays inline.
    static bool tryRun(MatToken& unit, const EventRecord& record, EventCtl& controller) {
        const ProdElement* element = unit.element();
        const MatCarrier* station = element ? element->carrier() : nullptr;
        if (!station)
            return false;
        if (station->isGrid())
            return tryRunOnGrid(unit, record, controller);
        // A part made by a source is finished as it is made: one field spares the class look
        // for the moves of a unit whose work just ended.
        return unit.finishedTime() != -1 && element->getClass() == PE_Source::Class() &&
               tryRunFromSource(unit, record, controller);
    }
    // The moves made this way on a grid since the program started, and the parts moved from a
    // source into a drain this way.
    static std::uint64_t madeMoves() { return madeMoves_.value(); }
    static std::uint64_t sourceMoves() { return sourceMoves_.value(); }

private:
    static bool tryRunOnGrid(MatToken& unit, const EventRecord& record, EventCtl& controller);
    static bool tryRunFromSource(MatToken& unit, const EventRecord& record, EventCtl& controller);
    // The steps both short ways share with the general way, in its order: the unit ready to
    // leave and at the exit (answers the unit arriving before it), the step up to the choice of
    // the destination, the general way from the destination on where the short way stops, and
    // the end of the step.
    static MatToken* arriveAtExit(MatToken& unit, MatCarrier& station, EventCtl& controller);
    static void beginStep(MatToken& unit);
    static void goOnGeneralWay(MatToken& unit, Node* destination, MatCarrier& station,
                               EventCtl& controller);
    static void endStep(MatToken& unit, MatToken* arriving, MatCarrier& station,
                        EventCtl& controller);
    // What every plain move of a part needs of it and of the station it leaves by its place.
    static bool leavesPlainly(const MatToken& unit, const EventRecord& record,
                              const ProdElement& place);
    // The unit's place when the move is plain, else null.
    static PE_Stack* plainPlace(const MatToken& unit, const EventRecord& record);
    // The free place of the grid the unit goes into; null when the grid is not the one left,
    // its entrance is shut, the free place is the unit's own, or the unit does not enter it
    // plainly.
    static PE_Stack* plainEntryPlace(MatToken& unit, ArrayCarrier& grid, const Node* destination,
                                     const PE_Stack& left);
    // Whether the free place takes the unit in with nothing but the statistics following: no
    // method can run before or during the entry, and the station takes the unit into work at
    // once.
    static bool entersPlainly(const MatToken& unit, const PE_Stack& entry, const PE_Stack& left,
                              const ArrayCarrier& grid);
    // The unit leaves the place it lies at, as the place's release books it for a plain unit.
    static void removeFromPlace(MatToken& unit, PE_Stack& place, ArrayCarrier& grid);
    // The source's place of a part made there, finished, when its move is plain; else null.
    static PE_Source* plainSourcePlace(const MatToken& unit, const EventRecord& record,
                                       PE_Source& place);
    // The drain the unit goes into when it is a plain one that takes the unit now; else null.
    static PE_Drain* plainDrainFor(MatToken& unit, const Node* destination);
    static inline ShortWayCount madeMoves_;
    static inline ShortWayCount sourceMoves_;
};
