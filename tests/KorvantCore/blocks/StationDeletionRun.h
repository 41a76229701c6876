// What the tests that delete stations during a run share: a place "Before" of 1 s fed by a
// source, a station put into a frame "Cell" behind its entrance and exit, moves taking the short
// ways or the general way as the case asks, and the units the stations hold.
#pragma once

#include "tests/KorvantCore/script/TimedRunFixture.h"

#include <cstdint>
#include <optional>

class Node;
class Place;

class StationDeletionRun : public TimedRunTest {
protected:
    void TearDown() override;

    // Moves take the short ways, or the general way, until the test ends.
    void usePlainMoves(bool plain);
    // A place "Before" of 1 s fed by a source "Source" making so many parts at the interval.
    Place* placeBefore(double interval, std::int32_t parts);
    // The station goes into a new frame "Cell", between its entrance "In", which the part comes
    // to from `from`, and its exit "Out", which leads to `to`.
    void putInCell(Node& station, Node& from, Node& to);
    // The units that the stations of the model hold, wherever they are.
    std::int64_t unitsHeld();

private:
    // How moves went before the test switched them.
    std::optional<bool> wasPlain_;
};
