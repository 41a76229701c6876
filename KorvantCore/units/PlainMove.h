#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/ShortWayCount.h"

#include <cstdint>

class ArrayCarrier;
class EventCtl;
class EventRecord;
class Node;
class PE_Stack;
class SingleCarrier;

// The short way of a finished unit from its place on a grid to a free place of the same grid or
// of another machine's grid, and of a part from a source, a place or a buffer into a place, a
// buffer, a drain or a machine's grid, when nothing on the way can run a method, be told or hold
// the unit: the bookings of the general way (the move step, the arrival, the step and the
// transfer), in their order, without the layers between them and the tests that such a move
// always passes. Any other move takes the general way from the point where the two part: a
// grid's plain move that finds its destination's entrance shut, a move into a station of
// another kind; a station of one element or another grid that refuses the part lets it wait as
// the general way does.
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
        return station->isGrid() ? tryRunOnGrid(unit, record, controller)
                                 : tryRunFromSingle(unit, record, controller);
    }
    // The moves made this way on a grid since the program started, and those from a source, a
    // place or a buffer into a station of one element that took the part.
    static std::uint64_t madeMoves() { return madeMoves_.value(); }
    static std::uint64_t singleMoves() { return singleMoves_.value(); }
    // The moves from a source, a place, a buffer or a grid into another grid that took the part.
    static std::uint64_t gridEntries() { return gridEntries_.value(); }

private:
    static bool tryRunOnGrid(MatToken& unit, const EventRecord& record, EventCtl& controller);
    static bool tryRunFromSingle(MatToken& unit, const EventRecord& record, EventCtl& controller);
    // The steps both short ways share with the general way, in its order: the unit ready to
    // leave and at the exit (answers the unit arriving before it), the step up to the choice of
    // the destination, the general way from the destination on where the short way stops, and
    // the end of the step.
    static MatToken* arriveAtExit(MatToken& unit, MatCarrier& station, EventCtl& controller);
    static void beginStep(MatToken& unit);
    // The step's update of the unit's motion, after the arrival: the arrival brought the unit,
    // which is off the lines, to now, and time stands within the event, so that only its
    // statistics follow.
    static void bookStatisticsAfterArrival(MatToken& unit, const EventCtl& controller);
    // bookStatisticsAfterArrival for a part leaving a station of one element.
    static void bookStatisticsLeavingSingle(MatToken& unit, const EventCtl& controller);
    static void goOnGeneralWay(MatToken& unit, Node* destination, ProdElement* place,
                               MatCarrier& station, EventCtl& controller);
    static void endStep(MatToken& unit, MatToken* arriving, MatCarrier& station,
                        EventCtl& controller);
    // What every plain move of a part needs of it and of the station it leaves by its place,
    // apart from the sender of its step and its waiting.
    static bool departsPlainly(const MatToken& unit, const ProdElement& place);
    // departsPlainly for a unit just ready, its step sent by its own place.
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
    // The unit leaves the place it lies at, as the place's release books it for a plain unit;
    // the grid's controller runs the move.
    static void removeFromPlace(MatToken& unit, PE_Stack& place, ArrayCarrier& grid,
                                EventCtl& controller);
    // Whether the part leaves its source, place or buffer plainly; `pulledTo` the element
    // that the step's sender names, which pulls the part in, and `pullingNode` its station's
    // node, or both null when the station's exit strategy chooses.
    static bool leavesSinglePlainly(const MatToken& unit, const EventRecord& record,
                                    const ProdElement& place, ProdElement*& pulledTo,
                                    Node*& pullingNode);
    // The station of one element that the part enters the short way, null for the general
    // way: neither the station left nor one that runs a method to pull units in.
    static SingleCarrier* plainEntryStation(const MatToken& unit, const Node& destination,
                                            const ProdElement* place, const MatCarrier& left);
    // The grid of stacks that the part enters the short way by its entrance, null for the
    // general way: not the station left, and not one that runs a method to pull units in.
    static ArrayCarrier* plainEntryGrid(const MatToken& unit, const Node& destination,
                                        const ProdElement* place, const MatCarrier& left);
    // The entry into the station or the grid that admitted the part, and the bookings after it.
    static void enterSingle(MatToken& unit, SingleCarrier& entered, Node& destination,
                            ProdElement* place, MatCarrier& left);
    static void enterGrid(MatToken& unit, ArrayCarrier& entered, Node& destination,
                          MatCarrier& left);
    // What the station left and the part book once the part is in.
    static void noteEntered(MatToken& unit, Node& destination, MatCarrier& left);
    static inline ShortWayCount madeMoves_;
    static inline ShortWayCount singleMoves_;
    static inline ShortWayCount gridEntries_;
};
