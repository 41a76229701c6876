// The shift calendar: a node that runs the plant's week. Its shift plan names the shifts of a
// week with their pauses; in a run it switches between working time, pause and unplanned time
// (outside every shift) by events of its own and takes the objects it controls out of work
// during its pauses and outside its shifts. Objects register with it through their shift links
// as their calendar path comes to name it, and leave as the path names another; each switch is
// passed to every object registered, in the order they came.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/ClassFactory.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class HtmlTextBuffer;
class List;
class NwWorkerPool;
class ListVar;
class ObjLink;
class PassiveTimeSequence;
class Table;
class TimeSequence;

class KORVANT_CORE_API NwShift : public Node {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static std::int32_t classNumber;
    static MemberTable members;

    // The kinds of state a switch changes.
    enum Kind : int { unplannedTime = 0, pauseTime = 1 };
    // The calendar's events: its start in a run, a shift begins or ends, a pause begins or ends.
    static constexpr std::int32_t startEventType = 50;
    static constexpr std::int32_t shiftEventType = 51;
    static constexpr std::int32_t pauseEventType = 32;

    NwShift(NwShift* templateObject, int mode);
    ~NwShift() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    // The node's, the week sequences' and the tables the calendar owns.
    std::size_t memUsage() const override;

    bool inPause() const { return (flags_ & pauseFlag) != 0; }
    bool inUnplanned() const { return (flags_ & unplannedFlag) != 0; }
    bool isActive() const { return (flags_ & activeFlag) != 0; }
    bool ownsPlan() const { return (flags_ & ownPlanFlag) != 0; }
    bool ownsCalendar() const { return (flags_ & ownCalendarFlag) != 0; }
    bool ownsActive() const { return (flags_ & ownActiveFlag) != 0; }

    // The shift plan in use: the calendar's own, or the one it shares with its origin.
    Table* shiftPlan() const { return plan_; }
    // The plan becomes the calendar's own; a table given replaces its contents.
    void takeShiftPlan(const Table* table);
    // The availability calendar in use, own or shared like the plan.
    Table* availability() const { return calendar_; }
    // The calendar becomes the calendar's own; a table given replaces its contents. A running
    // calendar applies it from the next week it builds.
    void takeCalendar(const Table* table);
    // Checks the plan and starts the calendar anew in a run.
    void applyShiftPlan();

    // The calendar's two tables as text files.
    enum class TableKind { plan, calendar };
    // The table of the calendar's origin is shared again instead of an own one, and handed to
    // the derived calendars; nothing without an origin calendar or an own table.
    void inheritTable(TableKind kind);
    // A copy of the table without its error flags, written tab-separated in the code page; false
    // when the file cannot be written (the writer reports it).
    bool exportTable(TableKind kind, const char16_t* path, int codePage) const;
    // The file's table becomes the calendar's own and is checked; a running calendar goes on as
    // it is. False, nothing changed, when the file cannot be read (the reader reports it).
    bool importTable(TableKind kind, const char16_t* path, int codePage);
    // The plan as an HTML table: the shift, its start and end as hours and minutes of its day,
    // a black circle on each of its days and the pauses with non-breaking hyphens. Nothing
    // without a plan.
    void appendHtml(HtmlTextBuffer& html) const;
    void setActive(bool on);
    // Active as the calendar's own, or as the value it inherits from its origin.
    void assignActive(bool on, bool own);

    // The object is controlled from now on (once) and, unless the controller is being reset,
    // told the calendar's unplanned state and, outside unplanned time, its pause state.
    void registerObject(Node& object);
    // The object's last entry goes; the others keep their order.
    void unregisterObject(const Node& object);
    // The objects named in column 1 of the table become the controlled ones, each once, in row
    // order; the others are detached. A row naming no object, or one the calendar cannot
    // control, changes nothing and answers the message text (else "").
    std::string setControlledObjects(const List& table);
    // A new one-column table of links to the controlled objects.
    Table* controlledObjectsTable() const;
    // The controlled objects alive, in the order they registered.
    std::vector<Node*> controlledObjects() const;

    // A switch of the calendar's state, passed to every controlled object with the delay to the
    // next switch of its kind (-1 for none); entries whose object is gone are dropped.
    void setState(Kind kind, bool on, double delay);
    // The name of the shift in force now; "" outside shifts or without a controller.
    std::string currentShift() const;

    // The run.
    void simReset(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;
    // After a change of the plan or of Active: the states end and a run started goes on anew.
    void restart();
    // A calendar deleted during a run ends its pause and unplanned time first, so that the
    // objects it holds in them work on.
    void destroyNow() override;

    // The lamp over the icon: light blue in unplanned time, blue in a pause, none while working.
    void drawStatusStripe(const DrawRecord& record, std::int32_t size, std::int32_t inset) override;
    void drawStatusLamp(DeviceContext& dc, DeviceContext::Point corner, std::int32_t size) const;

    // Dropped objects that can be controlled are assigned, connectors passed over; an object of
    // another kind ends the drop (false, with the warning sound), the ones before it stay
    // assigned. An empty drop is refused with the error sound.
    bool takeDrop(const std::vector<NwObj*>& dropped) override;
    std::string dropHint(const std::vector<NwObj*>& dragged) const override;

    // "Enable" and "Disable" of the frame's context menu set Active as the calendar's own.
    static constexpr std::int32_t enableCommand = 34389;
    static constexpr std::int32_t disableCommand = 34390;
    // "Show Assigned Objects": each controlled object, from the last to the first, is selected
    // in the nearest frame or folder around it, which opens.
    static constexpr std::int32_t showObjectsCommand = 34476;
    void showControlledObjects();
    bool handleMenuCommand(std::int32_t command) override;

    // The "NwShift" block: the node's part, the settings the calendar owns, its run state and
    // the controlled objects.
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    void afterLoad(int phase) override;

    // From another calendar, each table this one shares takes the other's cells as its own when
    // they differ; along the origins, a table that a calendar on the way owns becomes this one's
    // own copy. Active is not copied.
    void copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) override;
    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

private:
    enum Flag : std::uint32_t {
        ownPlanFlag = 0x01,
        ownCalendarFlag = 0x02,
        ownActiveFlag = 0x04,
        activeFlag = 0x08,
        pauseFlag = 0x10,
        unplannedFlag = 0x20,
    };

    // The absolute date and time of now.
    static double absoluteNow(const EventCtl& controller);
    // The state that holds from the row on; before the first row the opposite of its value.
    static bool stateOfRow(const TimeSequence& sequence, std::int32_t row);

    // The derived calendars that inherit the plan or the calendar share this one's, and those
    // that share the plan start anew when asked to, recursively.
    void handDown(bool restartThem);
    // Active takes the value without becoming own, and the derived calendars that inherit it
    // follow.
    void takeActive(bool on);
    // After a pause or unplanned time ends: the Available Control of each controlled exporter
    // that is available again.
    void callAvailableControls();
    // Each controlled worker pool with the name of the shift in force.
    void forEachWorkerPool(const std::function<void(NwWorkerPool&, const std::string&)>& visit);
    // The state icons the calendar shows, where its icons have them.
    enum StateIcon : int {
        operationalIcon = -1,
        pauseIcon = -3,
        waitingIcon = -5,
        unplannedIcon = -6,
    };
    // The icon of the state when the calendar shows its state by icons and has one of that
    // name; else it is drawn anew while icons are animated.
    void setStateIcon(int code);
    // The observers of Pause or Unplanned are told, and PauseCtrl or UnplannedCtrl called.
    void changeOwnState(Kind kind, double delay);
    // The calendar leaves the state for itself; its objects are not told.
    void leaveOwnState(Kind kind);
    // A variable on the calendar's own table; a shared table is answered as a copy that the
    // method language may only read, so that nothing reaches the origin's table through here.
    static ListVar* tableVariable(Table& table, bool own);
    // The slot takes an own copy of the table.
    void ownCopyOf(Table*& slot, std::uint32_t bit, const Table& table);
    // The table of the slot becomes own (bit), a copy of the shared one or, when a table is
    // given, one with its contents.
    void takeTable(Table*& slot, std::uint32_t bit, Table* (*create)(), void (*format)(Table&),
                   const Table* table);
    // The week's availability is built anew at the next week.
    void forgetCalendarWeek();
    void start(EventCtl& controller);
    void resetState(EventCtl* controller);
    void onShiftSwitch(EventCtl& controller);
    void onPauseSwitch(EventCtl& controller);
    // The week's switches after the plan, for the week that begins at the date.
    void buildCurrentWeek(const PassiveTimeSequence& weekly,
                          std::unique_ptr<PassiveTimeSequence>& current, double weekStart);
    // Moves the row to the next switch, building the following week past the last one.
    void nextChange(const PassiveTimeSequence& weekly,
                    std::unique_ptr<PassiveTimeSequence>& current, std::uint32_t& row);
    // Whether a row of the week holds another state than the one before it.
    static bool changesState(const TimeSequence& week, bool before);
    // The first week from the one given that the calendar does not close as a whole.
    double afterClosure(double weekStart) const;
    // Seconds from now to the row's time, rounded down.
    static double delayTo(const EventCtl& controller, const TimeSequence& sequence,
                          std::uint32_t row);
    void scheduleChange(EventCtl& controller, double delay, bool value, std::int32_t type);
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    // The member "schedule": the date at which the duration of working time is reached.
    void schedule(MemberAccess& request) const;
    // `calculateWorkingDuration`: both arguments days of the calendar.
    void workingDuration(MemberAccess& request) const;
    bool readOwnKeyword(ObjFileReader& reader, const char* keyword);
    void purgeControlledObjects();
    // Older files named the controlled objects in a table of paths: once the model is read,
    // each node it names that can be controlled is assigned.
    void takeOldResources();

    std::vector<ObjLink*> resVec_;
    std::uint32_t flags_ = activeFlag;
    Table* plan_ = nullptr;
    Table* calendar_ = nullptr;
    std::unique_ptr<PassiveTimeSequence> calendarWeek_;
    std::unique_ptr<PassiveTimeSequence> weeklyShifts_;
    std::unique_ptr<PassiveTimeSequence> weeklyPauses_;
    std::unique_ptr<PassiveTimeSequence> currWeekShifts_;
    std::unique_ptr<PassiveTimeSequence> currWeekPauses_;
    std::uint32_t currShiftRow_ = 0;
    std::uint32_t currPauseRow_ = 0;
    // The calendar row from which the search for a day's row goes on, from 1.
    std::int32_t currCalRow_ = 1;
    // The table of controlled objects of an older file, until the model is read.
    Table* oldResources_ = nullptr;
    // The version of the file the calendar was read from; 0 when it was not read.
    std::int64_t readVersion_ = 0;
    // Files before these versions: Active is own, the calendar's flags are worked out anew.
    static constexpr std::int64_t ownActiveVersion = 13002000;
    static constexpr std::int64_t checkedCalendarVersion = 18000000;
    // The object numbers of the controlled objects read, until the loader maps them.
    std::vector<std::uint32_t> readObjects_;
};
