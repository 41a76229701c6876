// A value as a step function of time: a two-column list whose column 1 holds points in time,
// stored relative to the sequence's reference (its reference date when absolute, else its
// reference time), and column 2 the value that holds from that point until the next one. The
// default value holds before the first point. Plain sequences and recorders derive from it; shift
// calendars and triggers keep their times in one.
#pragma once

#include "KorvantCore/lists/List2D.h"
#include "KorvantCore/script/TransientObject.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

class KORVANT_CORE_API TimeSequence : public List2D {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;

    static constexpr double newTimeLimit = 123456789.0;
    // Messages of the members and combinations.
    static constexpr std::uint32_t divisionByZeroMessage = 8195;
    static constexpr std::uint32_t wrongTypeMessage = 8541;
    static constexpr std::uint32_t wrongCountMessage = 8040;
    // "Point in Time" and "Value".
    static constexpr std::uint32_t timeHeading = 8951;
    static constexpr std::uint32_t valueHeading = 8952;

    enum Flag : std::uint32_t {
        senStart = 0x01,
        senDefault = 0x02,
        ownAbsolute = 0x04,
        ownReferenceDate = 0x08,
        ownReferenceTime = 0x10,
        ownTimeLimit = 0x20,
        ownDefaultValue = 0x40,
        absolute = 0x80,
        allOwn = 0x7c,
    };

    // Without a prototype: mode 3 an empty shell for the reader (the empty text as default until
    // one is read), any other a new sequence of
    // strings (time limit 123456789, references 0, an empty text as default). With one: the
    // settings copied; mode 2 owns them all, mode 4 what the prototype owns, others none.
    TimeSequence(const TimeSequence* prototype, int creationMode);

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;

    std::uint32_t flags() const { return flags_; }
    bool owns(Flag flag) const { return (flags_ & flag) != 0; }
    bool isAbsolute() const { return owns(absolute); }
    double referenceDate() const { return referenceDate_; }
    double referenceTime() const { return referenceTime_; }
    // The reference date when absolute, else the reference time.
    double reference() const { return isAbsolute() ? referenceDate_ : referenceTime_; }
    double timeLimit() const { return timeLimit_; }
    const TransientObject& defaultValue() const { return defaultValue_; }
    std::uint8_t valueType() const { return cellFormatType(2, 1); }

    // The marks "senStart" and "senDefault" that the block keeps.
    void setSaveMark(Flag mark, bool on) { flags_ = on ? flags_ | mark : flags_ & ~mark; }
    // Each stores its setting as own and hands it to the derived sequences that inherit it.
    void setTimeLimit(double limit);
    void setAbsolute(bool on);
    void setReferenceDate(double date);
    void setReferenceTime(double time);
    void setDefaultValue(const TransientObject& value);
    // The setting of the own bit (`ownAbsolute` to `ownDefaultValue`) is the origin's again,
    // and is handed down.
    void followOrigin(Flag ownBit, const TimeSequence& origin);
    // Column 2 takes the data type; the default value is converted to it.
    void setValueType(std::uint8_t type);
    void setColumnTitles();

    std::int32_t rowCount() const { return lastUsedRow(); }
    // The stored time of the row (relative to the reference, so negative before it); none
    // when the cell holds no number or time, or the sequence has fewer than two columns.
    std::optional<double> timeOfRow(std::int32_t row) const;
    // The stored time of the row, -1 for a row without one.
    double storedTime(std::int32_t row) const;
    // The last row whose time is not later than x (relative), 0 before the first row or when
    // empty; `exact` tells whether a row lies at exactly x.
    std::int32_t findRow(double x, bool* exact = nullptr) const;
    // The last row of the run of rows at the time of the given one.
    std::int32_t lastRowAtTime(std::int32_t row, double x) const;
    // The value in force at x (relative): the default value before the first row or for an
    // empty cell.
    void valueAt(double x, TransientObject& out) const;
    // Writes a row at x (relative) behind the rows of that time, or over the last of them
    // with `replace`; answers the row written.
    std::int32_t insertAt(double x, const TransientObject& value, bool replace);

    // Row editing, on times relative to the reference.
    // Removes the rows from the last one at `from` (or the first after it) to the last one not
    // later than `to`.
    void deleteInterval(double from, double to);
    // A new sequence, an independent copy of this one with the other's rows added behind the
    // rows of equal time; with `merge` rows that repeat the value before them go.
    TimeSequence* joinedWith(const TimeSequence& other, bool merge) const;
    // The rows of a table (times in column 1, values in column 2) or of a sequence are added,
    // then rows that repeat the value before them go; rows without a time are passed over.
    void include(const List& other);
    // Whether the first time and the first value of the other list (empty, error and formula
    // cells passed over) are taken by this sequence's columns; else the check's error.
    bool admitsRowsOf(const List& other, TransientObject& result) const;
    // The same for the first such cell of one column of the other list.
    bool admitsFirstCellOf(const List& other, std::int32_t column, TransientObject& result) const;
    // Every empty value cell takes the default value.
    void fillEmptyValues();
    // A stable sort of the rows by their times.
    void sortByTime();
    // Removes every row whose value repeats the value in force before it.
    void aggregate();

    // Combination with an operand: the operation codes of the arithmetic and logical members.
    enum Operation : int { opAdd = 1, opSubtract, opMultiply, opDivide, opAnd, opOr, opNot };
    // Whether a sequence of values of `valueType` combines with an operand of `operandType`.
    static bool operandTypesAllowed(std::uint8_t valueType, std::uint8_t operandType,
                                    Operation operation);
    // Checks an operand (a value or a list value) before a combination; a refusal raises its
    // message in `result` and answers false.
    bool checkOperand(TransientObject& result, const char* member, const TransientObject& operand,
                      Operation operation) const;
    // One step: the result of `current` with `operand` becomes `running` (0), or equals it
    // already (1); -1 for a division by zero.
    static int applyOperation(const TransientObject& current, const TransientObject& operand,
                              TransientObject& running, Operation operation);
    // Every row's value with the operand; rows that come to repeat the value before them go.
    // -1, nothing changed, for a division by zero.
    int combineWithValue(const TransientObject& operand, Operation operation);
    // Both sequences read as step functions, this one rewritten in place; -1, nothing changed,
    // when a value met in the other sequence divides by zero.
    int combineWith(const TimeSequence& other, Operation operation);
    // Fills the sequence with repetitions of the source's rows from 0 up to their period, shifted
    // by start, start + increment, ... up to `end` (absolute times of this sequence); an endless
    // increment writes them once. False, nothing changed, for a negative increment or a source
    // time that is no finite number, which would never reach the end.
    bool repeatFrom(const TimeSequence& source, double start, double period, double increment,
                    double end);

    // The sequence a value holds: a sequence value, a list or list variable of a sequence, or
    // an object whose list is one; null for any other value.
    static const TimeSequence* of(const TransientObject& value);

    // Its own members, then those of two-dimensional lists.
    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool accessMember(MemberAccess& request) override;

    // Users read the times of column 1 with the reference added, as dates when absolute, and
    // write them so: the cell text and the index access convert, while the cell operations stay
    // raw for the sequence's own readers, which keep the times relative to the reference.
    void getCellText(CellText& record, bool raw, TransientObject& value) override;
    bool setCellText(const CellText& record, bool asFormula, bool notify) override;
    // The rows of a sequence follow one another without gaps: a cell lies at most one row below
    // the last, which a write adds.
    bool reachesRow(std::int32_t row) const { return row >= 0 && row <= lastUsedRow() + 1; }
    // The index access of the method language, a column and a row.
    bool accessCellByIndices(MemberAccess& request);
    // The value as users see the cell, from the stored one; false for a cell that is not a
    // time of column 1.
    bool storedToShown(std::int32_t column, std::int32_t row, TransientObject& value) const;
    bool shownToStored(std::int32_t column, std::int32_t row, const TransientObject& shown,
                       TransientObject& stored) const;

    // About to derive from a new origin: each setting inherited from a sequence that does not
    // belong to the new origin or to its origins becomes this sequence's own, keeping its value,
    // before the list's parts do the same.
    void reparent(const NwObj* newOrigin, const List* newOriginList,
                  std::vector<const MemberRow*>& memberRows, bool fromCarrier) override;
    // The settings this sequence does not own are the other sequence's, then the list's parts.
    void copySharedFrom(const List& other) override;

    // The two-dimensional list's keys, then the sequence's own.
    int readFrom(ObjFileReader& reader) override;
    bool writeTo(ObjFileWriter& writer) override;
    void afterLoad(int phase) override;

protected:
    // The settings a derived sequence takes from its origin until it sets its own; the
    // recorder adds its own from 8 on.
    enum Aspect : int {
        aspectTimeLimit = 3,
        aspectAbsolute = 4,
        aspectReferenceDate = 5,
        aspectReferenceTime = 6,
        aspectDefaultValue = 7,
    };
    virtual bool ownsAspect(int aspect) const;
    // Whether the aspect comes to this sequence from the sequence of `object`, up the origins.
    bool inheritsAspectFrom(const NwObj* object, int aspect) const;
    // The aspect's value, kept, becomes this sequence's own.
    virtual void ownAspect(int aspect);
    // Each aspect from `first` to `last` that is neither own nor inherited from `newOrigin`.
    void ownAspectsNotFrom(const NwObj* newOrigin, int first, int last);
    // Each aspect from `first` to `last` that is not own takes the other list's value when that
    // is a sequence.
    void takeAspectsNotOwned(const List& other, int first, int last);
    // The origin's value of the aspect becomes this one's, still inherited.
    virtual void takeAspect(const TimeSequence& origin, int aspect);
    // The derived sequences that inherit the aspect take this one's value, and theirs in turn;
    // one that owns it keeps its own and passes nothing on.
    void handDown(int aspect);

    // Writes the time x (relative) and the value, converted to the value column, into the row.
    void writeRow(std::int32_t row, double x, const TransientObject& value);

private:
    struct Step {
        double time = 0;
        TransientObject value;
        void set(double at, const TransientObject& v) {
            time = at;
            value.assign(v);
        }
    };

    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    // sum, min, max, meanValue, standardDeviation and their Attr forms over the rows between
    // two times; other arguments go to the list's index ranges.
    bool rangeFunctionMember(MemberAccess& request);
    // The value of a row, the default value for an empty cell.
    void rowValue(std::int32_t row, TransientObject& out) const;
    // The rows replaced by the steps given, in their order.
    void replaceRows(const std::deque<Step>& steps);

    std::uint32_t flags_ = 0;
    double referenceDate_ = 0;
    double referenceTime_ = 0;
    double timeLimit_ = newTimeLimit;
    TransientObject defaultValue_;
};
