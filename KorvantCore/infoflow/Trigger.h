// A step function of simulation time and what it drives: a value table of (time point, value)
// rows through which a run steps, optionally repeated every period and active only for part of
// it; at every step the objects registered with the trigger (the sources that it drives) hear
// the new value and how long it holds. The trigger is no frame object: the node that a user
// places holds it and passes it the controller's reset, start and events.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/TolvaneObject.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

class EventCtl;
class ListVar;
class NwObj;
class Table;
class TimeSequence;

// The member name under which a trigger observes another one.
KORVANT_CORE_API extern ZYQ_TableString triggerObserveName;

class KORVANT_CORE_API Trigger : public TolvaneObject {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;

    static constexpr std::int32_t startEventType = 33;
    static constexpr std::int32_t stepEventType = 20;
    // Sent to the holder's open dialog when the triggered objects' table comes or goes.
    static constexpr int triggeredObjectsDialogEvent = 408;
    // The row of the pseudo-member T__observe__, heard after every computed value table.
    static constexpr std::int32_t observeMemberRow = 17;
    // "Valuetable", "Triggered Objects".
    static constexpr std::uint32_t valueTableName = 8945;
    static constexpr std::uint32_t triggeredObjectsTitle = 8949;
    static constexpr std::uint32_t objectHeading = 9323;
    // "Wrong data type for %: % passed, % expected."
    static constexpr std::uint32_t wrongTypeMessage = 8541;
    // "Triggered Attributes", "Triggered Methods" and the headings of their columns.
    static constexpr std::uint32_t triggeredAttributesTitle = 8948;
    static constexpr std::uint32_t triggeredMethodsTitle = 8950;
    static constexpr std::uint32_t attributeHeading = 8956;
    static constexpr std::uint32_t errorMessageHeading = 9002;
    static constexpr std::uint32_t methodHeading = 8606;
    // "Unknown attribute identifier %."
    static constexpr std::uint32_t unknownAttributeMessage = 9175;
    // "Error when setting attribute '%'\n%"
    static constexpr std::uint32_t attributeNotSetMessage = 8503;
    // "The list in % has no limit. Please enter a range."
    static constexpr std::uint32_t noLimitMessage = 8553;
    // "Connection" and its columns' headings.
    static constexpr std::uint32_t combinationTitle = 8939;
    static constexpr std::uint32_t sequenceHeading = 8947;
    static constexpr std::uint32_t originHeading = 9087;
    static constexpr std::uint32_t startTimeHeading = 8946;
    static constexpr std::uint32_t countHeading = 9325;
    static constexpr std::uint32_t endTimeHeading = 8940;

    enum Flag : std::uint8_t {
        timeUnitMask = 0x07,
        isNwObj = 0x08,
        active = 0x10,
        ownActive = 0x20,
        ownPeriodic = 0x40,
        ownPeriodLength = 0x80,
    };
    enum OwnFlag : std::uint8_t {
        ownActiveInterval = 0x01,
        ownCombination = 0x02,
        ownYAxis = 0x04,
        ownCombinationTable = 0x08,
        ownFormula = 0x10,
        ownTriggeredAttributes = 0x20,
        ownTriggeredMethods = 0x40,
        combination = 0x80,
    };

    // Without origin: mode 3 an empty trigger for the reader (active, nothing own, no value
    // table), other modes a new one owning every setting with an empty value table. With an
    // origin its settings are copied; mode 2 owns them all and keeps no origin, mode 4 owns what
    // the origin owns, the others own nothing. `holder` is the node that holds the trigger.
    Trigger(const Trigger* origin, int mode, NwObj* holder);
    ~Trigger() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;

    std::uint8_t flags() const { return flags_; }
    std::uint8_t ownFlags() const { return ownFlags_; }
    bool isActive() const { return (flags_ & active) != 0; }
    bool isPeriodic() const { return periodic_; }
    double periodLength() const { return cycleLength_; }
    double activeInterval() const { return activeInterval_; }
    int timeUnit() const { return flags_ & timeUnitMask; }
    const Trigger* origin() const { return origin_; }
    NwObj* holder() const { return holder_; }
    void setHolder(NwObj* holder);
    // The value table: a sequence of time points (column 1) and values (column 2).
    TimeSequence* valueTable() const;
    const TransientObject& currentValue() const { return value_; }
    double currentTimePoint() const { return currTp_; }
    std::int32_t currentRow() const { return currRow_; }

    // Each setting written becomes own and passes on to the derived triggers not owning it.
    void setPeriodic(bool on);
    void setPeriodLength(double seconds);
    void setActiveInterval(double seconds);
    void setTimeUnit(int unit);
    // Switches the trigger; during a run it stops at once or starts anew at the current time.
    void setActive(bool on);
    // The own bit of a setting, as a dialog's inherit button gives it; the value stays.
    void markOwn(Flag bit, bool own);
    void markOwn(OwnFlag bit, bool own);
    // The settings the derived trigger does not own, taken from this one.
    void propagateTo(Trigger& derived) const;

    // Timing. The time of a row: -1 the end of the active phase, 0 the start, 1..n the time
    // point of the row; -1 for a row without one.
    double timeOfRow(std::int32_t row) const;
    // The value of the row; the default value for rows 0 and -1 and for empty cells.
    void valueOfRow(std::int32_t row, TransientObject& out) const;
    // The row in effect at x seconds from the start of the period (of the table when not
    // periodic): -1 in the inactive phase, 0 before the first row.
    std::int32_t rowAt(double x) const;
    // From the row, the next row with a time point and that time (from the period start);
    // none when the trigger rests. The row moves on; `newPeriod`, when given, tells whether the
    // step began the next period.
    std::optional<double> nextRow(std::int32_t& row, bool* newPeriod = nullptr) const;

    // The graph's view of the timing, for a time x counted in units of the time axis (seconds,
    // minutes, hours or days): the seconds from the table's start and the whole periods before.
    static double secondsPerUnit(int timeUnit);
    double graphSeconds(double units) const;
    std::int64_t periodsBefore(double units) const;
    std::int32_t rowAtUnits(double units) const;
    // A value of a number, time or date kind as a number; none for other kinds.
    static std::optional<double> numericValueOf(const TransientObject& value);
    // The greatest and smallest numeric value of the rows, 0 when there is none; the default
    // value takes part when no row is in effect at time 0.
    double greatestValue() const;
    double smallestValue() const;
    // The delay from the current time point to the next one p, reached from row `previous`
    // to row `row`, p in the next period when `newPeriod`; the current time point becomes p.
    double scheduleNextStep(std::int32_t previous, std::int32_t row, double p, bool newPeriod);

    // Triggered objects: entered once each, the table made on first use and freed when the
    // last one goes. Rows name their objects relative to the holder's frame.
    void registerTriggeredObject(NwObj& object);
    void unregisterTriggeredObject(NwObj& object);
    Table* triggeredObjects() const { return triggeredObjects_; }
    bool isRegistered(const NwObj& object) const;

    // The three tables a derived trigger shares with its origin until it owns them.
    enum class TableSetting : std::uint8_t { combination, attributes, methods };
    Table* table(TableSetting which) const;
    bool ownsTable(TableSetting which) const;
    // The table's inherit button: own takes a copy of the origin's table (none when that has
    // no rows), inherited shares the origin's again. Without origin nothing changes.
    void setTableInherited(TableSetting which, bool inherited);
    // The table an editor opens: made (own, and handed down) when missing.
    Table& tableToOpen(TableSetting which);
    // Leftovers of editing go: an inherited table whose origin has none, an own one without
    // rows; handed down when one went.
    void dropUnusedTable(TableSetting which);
    // Before the holder follows a new origin: what this trigger inherits from `above`, an
    // object on the way there that owns it, becomes its own.
    void ownWhatIsOwnedBy(const Trigger& above);
    void setOrigin(const Trigger* origin) { origin_ = origin; }
    // While its graph is open the trigger hears every change of its value table's cells, and
    // the graph shows the values anew.
    void watchValueTable();
    void unwatchValueTable();
    // The value table's contents became own, or inherited again: the value axis follows.
    void valueContentsOwnershipChanged(bool own);

    // Triggered attributes (object, attribute name, the error of the last write) and triggered
    // methods: written and called at every step, named relative to the holder's frame. Shared
    // with the origin while inherited; changed, they become own.
    Table* triggeredAttributes() const { return triggerAttr_; }
    Table* triggeredMethods() const { return triggerMeth_; }
    // A pair or method stands once (attribute names compared without case); it takes the first
    // row without object, else a new last row.
    void insertTriggeredAttribute(NwObj& object, const char* attribute);
    // Removes every row of the pair or method; whether there was one.
    bool deleteTriggeredAttribute(const NwObj& object, const char* attribute);
    void insertTriggeredMethod(NwObj& method);
    bool deleteTriggeredMethod(const NwObj& method);

    // Combination: the value table computed by the formula from time sequences, one per row of
    // the combination table: column 0 the sequence (named by its text in the formula), 1 an
    // origin trigger whose table the row repeats, 2 the start, 3 how many of the origin's
    // periods, 4 the end.
    bool isCombined() const { return (ownFlags_ & combination) != 0; }
    Table* combinationTable() const { return connectList_; }
    const std::string& formula() const { return formula_; }
    // Off frees an own combination table.
    void setCombination(bool on);
    // Switches the combination on; an empty text stores none.
    void setFormula(const char* text);
    // A new own combination table with the contents given (none: empty); the combination is on.
    void setCombinationTable(const Table* contents);
    // Every row built again, the value table computed from the formula (emptied without one),
    // the observers of T__observe__ told. A row whose repetition is refused is reported, and
    // ends the computation with the value table as it was.
    void compute();
    // The observers of T__observe__ hear that the values changed.
    void notifyValueObservers();
    // Whether the user changed the combination table or a row's sequence in an editor since
    // the last call; the marks are cleared.
    bool takeCombinationEditMarks();

    // Notices of the origin triggers that combination rows repeat: one gone drops its
    // observation, one whose table was computed again has its row and this value table rebuilt.
    void NotifyObserver(std::uint64_t token, SubjectMessage message,
                        const ZYQ_TableString* name) override;

    // The run.
    void simReset(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;
    // The controller's start date changed: a table of dates now starts elsewhere, so a trigger
    // waiting for its next step starts again at the current time.
    void followStartDate(EventCtl& controller);
    void onEvent(EventRecord& record, EventCtl& controller) override;

    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    // "Periodic", "Active", "ActiveInterval", "PeriodLength", "CurrentValue" and "ValueTable";
    // other names go to the value table.
    bool accessMember(MemberAccess& request) override;

    // The "trigger" block. The reader takes the keys after the consumed "trigger" up to the
    // closing brace.
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate();
    // Phase 0: a file older than 14.0 counts Active as own; phase 1: the value table is named
    // again.
    void afterLoad(int phase);

private:
    // The receiver and sender of the trigger's events: its holder, else itself.
    OLObject& eventObject();
    EventCtl* controller() const;
    void schedule(EventCtl& controller, double delay, std::int32_t type);
    void start(EventCtl& controller);
    void step(EventCtl& controller);
    void scheduleFollowing(EventCtl& controller);
    void notifyTriggeredObjects();
    // The holder's open dialog shows the triggered objects' button while the table exists.
    void tellDialogOfTriggeredObjects();
    // The current value into every triggered attribute; a write refused is noted in the row's
    // third column and reported.
    void writeTriggeredAttributes();
    void clearAttributeErrors();
    // Each triggered method, from the last row up, queued with the previous and the new value.
    void callTriggeredMethods(const TransientObject& previous);
    // The table made own (cloned while shared, made when missing) for a change.
    Table& tableToChange(TableSetting which);
    struct TableSlot;
    static const TableSlot& slotOf(TableSetting which);
    // The first row of column 1 that names the object and whose attribute, when given, is
    // that one; 0 for none.
    std::int32_t rowNaming(const Table& table, const NwObj& object, const char* attribute) const;
    // Its first column holds the rows' time sequences.
    static Table* newCombinationTable();
    static Table* newAttributeTable();
    static Table* newMethodTable();
    static void titleCombinationTable(Table& table);
    static void titleTriggeredAttributes(Table& table);
    // A new table with columns of the types, from column 1 on.
    static Table* newTable(std::initializer_list<std::uint8_t> types);
    // The heading of a column, in its row 0, leaving its type as it is.
    static void nameColumn(Table& table, std::int32_t column, std::uint32_t heading);
    // The row's time sequence made again from its origin, or taken from its first column,
    // with the row's time limit. False, reported and the row left as it was, when the origin's
    // table cannot be repeated or would be repeated without end.
    bool buildCombinationRow(Table& table, std::int32_t row);
    // A refused combination row, as an error naming the trigger.
    void reportRefusedRow(std::uint32_t message) const;
    // The value table from the formula over the rows' sequences; unchanged when the formula
    // gives no sequence.
    void computeValueTable();
    // A row whose interval overlaps no other falls back to the default value at its end.
    void addFallbackRows(const Table& table);
    // The row observes the origin (an observation of another origin there is dropped first).
    void observeOrigin(std::int32_t row, NwObj* origin);
    void dropObservations();
    // The origin trigger's node a combination row names, other than the holder; null for none.
    NwObj* originOfRow(const Table& table, std::int32_t row) const;
    static void titleTriggeredMethods(Table& table);
    // The table of the setting is taken from the other trigger: the same table, held once more.
    static void share(Table*& table, Table* other);
    // The members that change the two tables, in their rows' order.
    enum class TableAction { insertAttribute, deleteAttribute, insertMethod, deleteMethod };
    bool accessTableMember(TableAction action, MemberAccess& request);
    // How long the value of the row holds: to the next row with a later time point within the
    // active phase; for the last one to the end of the active phase or of the period.
    double durationOfRow(std::int32_t row) const;
    // The row of the triggered-objects table that names the object; 0 for none.
    std::int32_t rowOf(const NwObj& object) const;
    NwObj* pathContext() const;
    // Passes the settings written to every trigger derived from the holder.
    void handDown() const;
    void setValueTable(ListVar* sequence);
    void valueTableChanged();
    bool accessOwnMember(std::int32_t id, MemberAccess& request);

    std::uint8_t flags_ = 0;
    std::uint8_t ownFlags_ = 0;
    bool periodic_ = false;
    double currTp_ = 0;
    std::int32_t currRow_ = 0;
    std::int32_t numberRow_ = 0;
    TransientObject value_;
    double cycleLength_ = 0;
    double activeInterval_ = 0;
    ListVar* sequence_ = nullptr;
    // The observation of the value table's cells, and the table it was made on.
    std::uint64_t tableWatch_ = 0;
    TimeSequence* watchedTable_ = nullptr;
    Table* triggeredObjects_ = nullptr;
    Table* connectList_ = nullptr;
    std::string formula_;
    struct Observation {
        NwObj* origin = nullptr;
        std::uint64_t handle = 0;
    };
    // By combination row, from row 1.
    std::vector<Observation> observations_;
    Table* triggerAttr_ = nullptr;
    Table* triggerMeth_ = nullptr;
    std::string name_;
    NwObj* holder_ = nullptr;
    const Trigger* origin_ = nullptr;
};
