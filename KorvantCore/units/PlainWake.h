// The short way of a station's wake-up of the unit waiting first to enter it, when that unit
// is a part that stands off the lines in a buffer: the bookings of the general way
// (MatToken::moveOn: the unit's position, the buffer's release of it and of the units behind it,
// the end of its registrations, its move step at the head of the instant and its state icon),
// in their order, without the layers between them and the tests that such a start always
// passes. Any other unit starts the general way; the caller asks only while
// EventCtl::plainMovesEnabled().
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/util/ShortWayCount.h"

#include <cstdint>

class EventCtl;
class ProdElement;
class TolvaneObject;

class KORVANT_CORE_API PlainWake {
public:
    // Starts the waiting unit's move into the releaser's station and answers true when the
    // start is plain; false, nothing booked, when not.
    static bool tryStart(TolvaneObject& waiting, ProdElement& releaser, EventCtl& controller);
    // The starts made this way since the program started, for the tests.
    static std::uint64_t count() { return count_.value(); }

private:
    static inline ShortWayCount count_;
};
