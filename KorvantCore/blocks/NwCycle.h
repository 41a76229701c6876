// A cycle couples a section of single-place stations, from a first to a last station along each
// station's first successor, into a synchronous transfer line: once every unit of the section
// has finished and every move can be made, all units move one station on at the same moment,
// the unit on the last station leaves the section and a unit from in front of the first enters.
// Between two such steps the first station admits a unit only when the cycle lets it. The
// stations' carriers hold a link to the cycle while it is active and bound to them.
//
// The two stations are named by paths relative to the frame that holds the cycle; the links to
// the stations they name are kept as a cache. Each path and each switch is the cycle's own or
// its origin's: a path it does not own is the origin's very path object.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cstdint>
#include <memory>
#include <string>

class EventCtl;
class EventRecord;
class MatToken;
class Node;
class ObjLink;
class PathVar;
class SingleCarrier;
class TransientObject;

class KORVANT_CORE_API NwCycle : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;
    static KeywordTable keywords;
    static const ClassFactory::Registration factory;

    // The refusals of a section; each names the station.
    static constexpr std::uint32_t invalidFrontMessage = 9649;
    static constexpr std::uint32_t notAStationMessage = 8563;
    static constexpr std::uint32_t setUpWhenEmptyMessage = 9601;
    static constexpr std::uint32_t carryAwayMessage = 9754;
    static constexpr std::uint32_t otherCycleMessage = 9647;
    static constexpr std::uint32_t morePredecessorsMessage = 8740;
    static constexpr std::uint32_t moreSuccessorsMessage = 8564;
    static constexpr std::uint32_t noSuccessorMessage = 8638;
    // A reset or a dialog entry that finds one station but not the other.
    static constexpr std::uint32_t missingStationMessage = 9258;

    // Times within this many seconds are one moment.
    static constexpr double timeTolerance = 1e-6;

    enum Flag : std::uint16_t {
        ownFirstPath = 0x1,
        ownLastPath = 0x2,
        ownEmptyAllowed = 0x4,
        ownEntryOnCycle = 0x8,
        ownActive = 0x10,
        ownAll = 0x1f,
        active = 0x20,
        emptyAllowed = 0x40,
        entryOnCycle = 0x80,
        empty = 0x100,
    };

    // Fresh: inactive, empty cycles allowed, entry at any time, void paths it owns. Read (mode
    // 3 without template): nothing own and no paths until the file gives them. With a template:
    // the switches are the template's, the own bits and paths as the mode says.
    NwCycle(NwCycle* templateObject, int mode);
    // The stations are let go first.
    ~NwCycle() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;

    // The section. The first and last station: the cached link, else the node the path names.
    Node* firstObject() const;
    Node* lastObject() const;
    // Null stands for a void path.
    const PathVar* firstStationPath() const { return firstPath_; }
    const PathVar* lastStationPath() const { return lastPath_; }
    bool isSet(Flag flag) const { return (flags_ & flag) != 0; }
    // Changes either end: a path not own becomes the origin's. An end whose path names an
    // object other than a station stays as it was, and the answer is false with the reason in
    // `error`. Derived cycles that do not own an end follow it.
    bool setStations(bool setFirst, const PathVar* firstPath, bool firstOwn, bool setLast,
                     const PathVar* lastPath, bool lastOwn, std::string& error);
    // Whether the path names no object or a station, for this cycle and every derived one that
    // does not own that end.
    bool checkStationClass(bool first, const PathVar& path, std::string& error) const;
    // Whether the section from first to last can run as a cycle. A refusal is reported through
    // reportSectionError.
    bool checkSection(Node* first, Node* last, TransientObject* sink, bool keepSettings);
    // Into the sink when there is one, to the console while a model loads, else as a run-time
    // error; then the cycle is switched off: for good (Active own) or, keeping the settings,
    // on this cycle alone.
    void reportSectionError(std::uint32_t text, const Node& station, TransientObject* sink,
                            bool keepSettings);

    bool isActive() const { return (flags_ & active) != 0; }
    // On: every station of the section, validated, gets the link to this cycle; off: they are
    // let go. Derived cycles that do not own Active follow.
    void setActive(bool on);
    // The same without validation, for this cycle alone.
    void setActiveLocal(bool on);
    // An active cycle checks its section again and goes off locally when it fails.
    void revalidate();
    // Switching by the user: Active becomes own; switching on validates first, a refusal goes
    // into the sink and leaves the cycle off.
    void switchOnByUser(TransientObject* sink);
    void switchOffByUser();
    // Active chosen in the dialog: own, as the user switches it; not own (with an origin), the
    // origin's again.
    void chooseActive(bool on, bool own, TransientObject* sink);
    bool emptyCycleAllowed() const { return (flags_ & emptyAllowed) != 0; }
    // Without `own` the value is the origin's.
    void setEmptyCycleAllowed(bool value, bool own);
    bool entranceOnlyOnCycle() const { return (flags_ & entryOnCycle) != 0; }
    void setEntranceOnlyOnCycle(bool value, bool own);
    bool isEmpty() const { return (flags_ & empty) != 0; }
    // Absolute time of the last step, -1 before the first.
    double readyTime() const { return readyTime_; }

    // The pending cycles of the connectors (from the last to the first) whose Active differs
    // from their origin's, or whose derived cycles' Active differs from theirs, stop sharing
    // it: the differing one owns it. The list is emptied.
    static void syncMemberStates();
    // From the first station on, each station bound to this cycle lets it go; a finished unit
    // then leaves on its own.
    void releaseStations();

    // A station is about to be deleted: the stations are let go; a first or last station is
    // looked up again from its path, and a station inside the section switches the cycle off
    // here alone, which then no longer follows its origin's Active.
    void forgetStation(const Node& station);

    // A reset lets the stations go, binds them again when active and finds the empty state;
    // a cycle that finds only one of its stations says so and stays released.
    void simReset(EventCtl& controller) override;

    // "NwCycle {", the icon's keys, the own settings, the stations' object numbers and the time
    // of a step made at the very moment of saving, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    // The stations read by number become links.
    void relocate() override;
    // Phase 0: what the file did not give is the origin's; a cycle without origin owns its
    // entrance switch. Phase 1: the stations of an active cycle are bound.
    void afterLoad(int phase) override;
    // Settings it does not own, in every derived cycle.
    void propagateToDerivatives() override;

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // Run: whether the node is a station of the active, valid section; whether the cycle keeps
    // a unit from entering its first station now; the synchronous step (false when nothing
    // moved); the empty state from the stations' units.
    bool holdsStation(const Node& node);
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
    NwCycle* originCycle() const;
    NwCycle* derivedCycle(std::int32_t index) const;
    PathVar*& pathSlot(bool first) { return first ? firstPath_ : lastPath_; }
    ObjLink*& linkSlot(bool first) const { return first ? first_ : last_; }
    Node* stationAt(bool first) const;
    static void forgetLink(ObjLink*& link);
    // A path not own becomes the object of the nearest origin that owns it.
    void shareInheritedPath(bool first);
    // The link set anew from the path.
    void bindStation(bool first);
    // The cycle's own path, or the origin's shared one.
    void takePath(bool first, const PathVar* path, bool own);
    // The ends that change: stations let go, bound anew, and derived cycles that do not own
    // an end follow.
    void applyStations(bool setFirst, bool setLast);
    void attachStations(bool check);
    // The origin's or a derived cycle's Active that differs from this one's becomes own.
    void ownDifferingActive();
    void setSetting(Flag flag, Flag ownFlag, bool value, bool own);
    void applySetting(Flag flag, Flag ownFlag, bool value);
    void setBit(Flag flag, bool on) { flags_ = on ? flags_ | flag : flags_ & ~flag; }
    void showActiveImage();
    bool accessCycleMember(std::int32_t id, MemberAccess& request);
    bool readOwnKeyword(ObjFileReader& reader, const char* keyword);
    EventCtl* controller() const;
    // Whether the station would take the unit once its own unit has moved on with the step.
    static bool takesInStep(const Node& station, MatToken& unit);
    // Whether a station holding a unit keeps the entrance closed: out of service, exit locked,
    // its unit not about to finish, or its unit cannot go on.
    bool keepsEntranceClosed(const Node& station, MatToken& unit) const;

    mutable ObjLink* first_ = nullptr;
    mutable ObjLink* last_ = nullptr;
    PathVar* firstPath_ = nullptr;
    PathVar* lastPath_ = nullptr;
    double readyTime_ = -1;
    // Station numbers read from a file until relocation.
    std::int32_t readFirst_ = 0;
    std::int32_t readLast_ = 0;
    std::uint16_t flags_ = ownAll | emptyAllowed | empty;
};
