// The shift link of a station: whether the station is in a pause, whether that pause is
// unplanned time, and the path to the shift calendar, which a derived station shares with its
// origin's link until it sets its own. The link runs the owner node's Pause and Unplanned Time
// Controls, tells its owner (IShiftManager) and the owner's observers, and answers the pause
// members. Event types 32 and 19 (begin and end of a pause) go to the owner, which hands them
// to onPauseEvent.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cstdint>
#include <memory>

class EventCtl;
class EventRecord;
class IShiftManager;
class MemberList;
class PauseFollower;
class Node;
class NwShift;
class ObjFileReader;
class NwObj;
class ObjFileWriter;
class PathVar;
class ZYQ_TableStringEntry;
struct MemberAccess;

class KORVANT_CORE_API ShiftManager {
public:
    // Forms the member ids of the link's rows, with which the owner's observers are told.
    static std::int32_t classNumber;
    static MemberTable members;

    static constexpr std::int32_t pauseBeginEventType = eventPauseBegins;
    static constexpr std::int32_t pauseEndEventType = eventPauseEnds;

    enum MemberRow : std::int32_t {
        rowCalendar = 1,
        rowAvailable = 2,
        rowStartPause = 3,
        rowEndPause = 4,
        rowStartPauseIn = 5,
        rowEndPauseIn = 6,
        rowErasePauseEvents = 7,
        rowPause = 8,
        rowUnplanned = 9,
    };

    // A link built from the template's in the object model's construction mode: derived links
    // share the calendar path, copies own a copy of an owned one.
    ShiftManager(const ShiftManager* templateLink, int mode);
    ShiftManager(const ShiftManager&) = delete;
    ShiftManager& operator=(const ShiftManager&) = delete;
    // Frees the calendar path the link owns.
    ~ShiftManager();

    // The owner is told of every change; without one the link only keeps its states.
    void setOwner(IShiftManager* owner) { owner_ = owner; }
    // The follower hears whenever the pause state is set, silently too.
    void setPauseFollower(PauseFollower* follower) { follower_ = follower; }

    bool inPause() const { return inPause_; }
    bool inUnplanned() const { return inUnplanned_; }
    // Sets the states silently. Unplanned time lies inside a pause: ending the pause ends it.
    void setPause(bool on);
    void setUnplanned(bool on);

    // The state changes, with the controls, the owner and the observers.
    void beginPause(EventCtl* controller, double duration);
    void beginUnplanned(EventCtl* controller, double duration);
    void endPause(EventCtl* controller, bool flag);
    // A change reported by the calendar: the pause state or the unplanned state.
    void changeState(bool pause, bool begin, double duration, bool flag);
    // The pause events of the owner: 32 begins a pause, 19 ends it.
    void onPauseEvent(const EventRecord& record, EventCtl& controller);
    // In the controller's reset phase both states clear and the observers are told; the owner
    // registers with its calendar again.
    void reset(EventCtl& controller);

    const PathVar* calendar() const { return calendar_; }
    bool ownsCalendar() const { return ownCalendar_; }
    // The shift calendar the reference names from the owner's place; null when it names none.
    NwShift* shiftCalendar() const;
    // The owner leaves the calendar the reference names and registers with the one the new
    // value names; the derived links that share a reference make the same change.
    void changeCalendar(const PathVar& value);
    // The reference becomes the link's own, a copy of the value, after the owner has changed
    // calendars; the derived links that share a reference follow.
    void setOwnCalendar(const PathVar& value);
    // An own reference goes: the link shares the origin link's again, and the owner and the
    // derived links that share this one's change calendars with it.
    void followCalendarOf(const ShiftManager& origin);
    void propagateCalendar();
    // With the station's copy of member values: adopting, the calendar of the other node's
    // station becomes this link's own when it differs; else the reference becomes own where an
    // origin up to the other node set its own. The calendar rows leave the list.
    void reconcileWith(NwObj* other, MemberList& rows, bool adopt);

    // Members: the rows, less those of the pause when the owner may not change its state.
    bool accessMember(MemberAccess& request);
    int memberKind(const ZYQ_TableStringEntry* name) const;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) const;
    std::unique_ptr<MemberList> memberTable() const;

    // The "shiftManager" block, written only when a state is set or the calendar is own.
    void writeTo(ObjFileWriter& writer) const;
    // False when the pending keyword is not "shiftManager".
    bool readFrom(ObjFileReader& reader);
    // A path value read becomes the link's own calendar; "Void" leaves it none.
    void readOwnCalendar(ObjFileReader& reader);

private:
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    Node* ownerNode() const;
    // Paths to the calendar start at the frame or folder that holds the owner node.
    NwObj* calendarContext() const;
    static NwShift* shiftCalendarOf(const PathVar* value, NwObj* context);
    bool mayChange() const;
    void notifyOwner(MemberRow row) const;
    // Every change of the pause state, told or silent, goes through here, which tells the
    // follower.
    void setInPause(bool on);
    // An event of the type for the owner after the delay; false with the message in the
    // request when it cannot be scheduled.
    bool schedulePauseEvent(std::int32_t type, double delay, MemberAccess& request);

    IShiftManager* owner_ = nullptr;
    PauseFollower* follower_ = nullptr;
    PathVar* calendar_ = nullptr;
    bool inUnplanned_ = false;
    bool inPause_ = false;
    bool ownCalendar_ = false;
};
