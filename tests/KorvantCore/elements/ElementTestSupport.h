// Test support for stations: nodes that own a one-place carrier with a single place, units
// placed on them, and a controller in the root folder that every station and unit finds.
#pragma once

#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Point.h"
#include "KorvantCore/events/EventCtl.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"
#include "tests/support/KeywordTextFile.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Records the names of the watched members it is told of, in order.
class RecordingObserver : public Object {
public:
    void NotifyObserver(std::uint64_t token, SubjectMessage, const ZYQ_TableString*) override;
    // Registers at the subject; answers the object that took the registration.
    TolvaneObject* watch(TolvaneObject& subject, const char* member);

    std::map<std::uint64_t, std::string> names;
    std::vector<std::string> told;
};

class StationTest : public UnitTest {
protected:
    void SetUp() override;

    // A station with a single place in the folder "Models"; capacity -1 is unlimited.
    TestNode* station(const char* name, std::int32_t capacity = 1);
    static SingleCarrier& carrierOf(TestNode* node);
    static PE_Point& placeOf(TestNode* node);
    // A unit inserted directly at the station (finished at once, no event before the run).
    Piece* unitAt(TestNode* node);
    // A unit that moves from a station of its own into the node once the run reached the time.
    Piece* moveInAt(TestNode* node, double time);
    // The type and time of the unit's pending event; {0, -1} for none.
    static std::pair<std::int32_t, double> pendingEvent(const MatToken* unit);

    // Handles the events up to and including the time; false when more than `limit` events
    // came first.
    bool runUntil(double time, int limit = 1000);
    // An event of a receiver of no interest at the time.
    void tickAt(double time);
    std::vector<const OLObject*> pendingReceivers() const;
    int pendingEventsOf(const OLObject* receiver) const;

    // The station's carrier block, and the number the unit class got in it.
    std::string write(TestNode* node, int& classNumber);
    // The same block with its first `from` replaced by `to`; empty when it does not hold `from`.
    std::string writeReplacing(TestNode* node, int& classNumber, const char* from, const char* to);
    // The carrier block read into a new station node, relocated and through both after-load
    // phases.
    TestNode* read(const std::string& text, int classNumber);

    EventCtl* controller = nullptr;
    Piece* part = nullptr;
    TestNode* clock = nullptr;
    KeywordTextFile file;
};
