// Test support for stations: nodes that own a one-place carrier with a single place, units
// placed on them, and a controller in the root folder that every station and unit finds.
#pragma once

#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Point.h"
#include "KorvantCore/events/EventCtl.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"

#include <vector>

class StationTest : public UnitTest {
protected:
    void SetUp() override;

    // A station with a single place in the folder "Models"; capacity -1 is unlimited.
    TestNode* station(const char* name, std::int32_t capacity = 1);
    static SingleCarrier& carrierOf(TestNode* node);
    static PE_Point& placeOf(TestNode* node);
    // A unit inserted directly at the station (finished at once, no event before the run).
    Piece* unitAt(TestNode* node);

    // Handles the events up to and including the time; false when more than `limit` events
    // came first.
    bool runUntil(double time, int limit = 1000);
    // An event of a receiver of no interest at the time.
    void tickAt(double time);
    std::vector<const OLObject*> pendingReceivers() const;
    int pendingEventsOf(const OLObject* receiver) const;

    EventCtl* controller = nullptr;
    Piece* part = nullptr;
    TestNode* clock = nullptr;
};
