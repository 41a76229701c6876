// A cycle couples a section of single-place stations, from a first to a last station along each
// station's first successor, into a synchronous transfer line: once every unit of the section
// has finished and every move can be made, all units move one station on at the same moment,
// the unit on the last station leaves the section and a unit from in front of the first enters.
// Between two such steps the first station admits a unit only when the cycle lets it. The
// stations' carriers hold a link to the cycle while it is active and bound to them.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/NwIcon.h"

#include <cstdint>

class EventCtl;
class EventRecord;
class MatToken;
class Node;
class ObjLink;
class SingleCarrier;

class KORVANT_CORE_API NwCycle : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    // Fresh: inactive, empty cycles allowed, entry at any time. With a template the settings
    // and stations are the template's.
    NwCycle(NwCycle* templateObject, int mode);
    // The stations are let go first.
    ~NwCycle() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;

    // The section. Setting it lets the stations of an active cycle go and binds the new ones.
    Node* firstObject() const;
    Node* lastObject() const;
    void setStations(Node* first, Node* last);

    bool isActive() const { return (flags_ & active) != 0; }
    // On: every station of the section gets the link to this cycle; off: they are let go.
    void setActive(bool on);
    bool emptyCycleAllowed() const { return (flags_ & emptyAllowed) != 0; }
    void setEmptyCycleAllowed(bool on);
    bool entranceOnlyOnCycle() const { return (flags_ & entryOnCycle) != 0; }
    void setEntranceOnlyOnCycle(bool on);
    bool isEmpty() const { return (flags_ & empty) != 0; }
    // Absolute time of the last step, -1 before the first.
    double readyTime() const { return readyTime_; }

    // A reset lets the stations go, binds them again when active and finds the empty state.
    void simReset(EventCtl& controller) override;

    // Run: whether the node is a station of the active section; whether the cycle keeps a
    // unit from entering its first station now; the synchronous step (false when nothing
    // moved); the empty state from the stations' units.
    bool holdsStation(const Node& node) const;
    bool isEntranceClosed() const;
    bool advance(EventRecord* event);
    void updateEmpty();
    // The section is walked from the first station: the station after this one along its
    // successor 1, null after the last, at the end of the connectors or back at the first.
    Node* nextStation(const Node& station) const;
    // The predecessor that supplies the station: its first.
    static Node* mainPredecessorOf(const Node& station);
    // The station's single-place carrier, null for anything else.
    static SingleCarrier* carrierOfStation(const Node* station);
    // The unit on the station's place, null when none.
    static MatToken* unitOn(const Node* station);

private:
    enum Flag : std::uint16_t {
        active = 0x20,
        emptyAllowed = 0x40,
        entryOnCycle = 0x80,
        empty = 0x100,
    };

    void attachStations();
    void releaseStations();
    void changeSetting(Flag flag, bool on);
    EventCtl* controller() const;
    // Whether the station would take the unit once its own unit has moved on with the step.
    static bool takesInStep(const Node& station, MatToken& unit);
    // Whether a station holding a unit keeps the entrance closed: out of service, exit locked,
    // its unit not about to finish, or its unit cannot go on.
    bool keepsEntranceClosed(const Node& station, MatToken& unit) const;

    ObjLink* first_ = nullptr;
    ObjLink* last_ = nullptr;
    double readyTime_ = -1;
    std::uint16_t flags_ = emptyAllowed | empty;
};
