// The short way of a part that a station of one element refuses at a buffer's exit, when the
// part leaves the buffer by its own move step: the bookings of the general way
// (MatToken::waitAtRefusingDestination and exitHandling: the end of its work, the buffer's
// closing up behind it, its registration at the station, its waiting and the buffer's icon), in
// their order, without the layers between them and the tests that such a wait always passes.
// Any other unit waits the general way; the caller asks only from a plain move, which has
// found the part off the lines, in no train, its step its only event, and the station its
// node's own, in no cycle.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/util/ShortWayCount.h"

#include <cstdint>

class EventCtl;
class MatCarrier;
class MatToken;
class Node;
class SingleCarrier;

class KORVANT_CORE_API PlainWait {
public:
    // Lets the part wait for the refusing station, the carrier of `destination`, and answers
    // true when the wait is plain; false, nothing booked, when not.
    static bool tryWait(MatToken& unit, SingleCarrier& refusing, Node& destination,
                        MatCarrier& left, EventCtl& controller);
    // The waits begun this way since the program started, for the tests.
    static std::uint64_t count() { return count_.value(); }

private:
    static inline ShortWayCount count_;
};
