/*
 * Keeps values that change over time as a list of two columns, times relative to a reference and
 * the values that hold from then on, and finds the value for a time by bisection, which needs the
 * rows in ascending order of time. Five properties, called aspects, are either own or follow the
 * list of the origin object. A setter stores the value, sets its own bit and hands the value down
 * to derived sequences that do not own it. Saving writes just the owned aspects, and loading sets
 * their own bits again.
 */
#include "KorvantCore/infoflow/TimeSequence.h"

#include "KorvantBase/PhysDate.h"
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/SavedValue.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>

XQHRuntimeClass TimeSequence::myXQHRuntimeClass = {&List2D::myXQHRuntimeClass, 0, 0, "TimeSequence",
                                                   sizeof(TimeSequence)};

namespace {

// The keys of the sequence's part of its block, in the reader's numbering.
enum SequenceKey : int {
    seqNone = 0,
    seqIsAbsStart,
    seqStartDate,
    seqStartTime,
    seqTimeLimit,
    seqDefValue,
    seqSenStart,
    seqSenDefault,
};

// Indexed by SequenceKey, so names and keys must stay in the same order; the empty name stands for
// seqNone and is never compared.
constexpr const char* sequenceKeyNames[] = {"",          "isAbsStart", "startDate", "startTime",
                                            "timeLimit", "defValue",   "senStart",  "senDefault"};

SequenceKey sequenceKeyOf(const char* keyword) {
    for (int key = seqIsAbsStart; key <= seqSenDefault; ++key)
        if (std::strcmp(keyword, sequenceKeyNames[key]) == 0)
            return static_cast<SequenceKey>(key);
    return seqNone;
}

// A time or number cell as seconds; none for any other.
std::optional<double> secondsOf(const TransientObject& cell) {
    const std::uint8_t kind = cell.getKind();
    if (kind == TransientObject::kindInteger)
        return cell.getInteger();
    if (TransientObject::isNumberKind(kind))
        return cell.getNumber();
    return std::nullopt;
}

} // namespace

// Without a prototype the sequence owns each aspect, except in shell mode, where readFrom sets the
// own bits as it meets the keys. With one, copyMode owns them, replica repeats the prototype's own
// bits, and other modes own none, so the values copied below go on following the origin.
TimeSequence::TimeSequence(const TimeSequence* prototype, int creationMode)
    : List2D(prototype, creationMode, ldtSequence) {
    if (!prototype) {
        flags_ = senStart | senDefault;
        // A block without "defValue" still gives a default value to read before the first row.
        defaultValue_.setString("");
        if (creationMode == shell)
            return;
        flags_ = senStart | senDefault | allOwn;
        setDimensions(2, -1);
        setValueType(ldtString);
        setColumnTitles();
        return;
    }
    const std::uint32_t kept = senStart | senDefault | absolute;
    flags_ = prototype->flags_ & kept;
    if (creationMode == copyMode)
        flags_ |= allOwn;
    else if (creationMode == replica)
        flags_ |= prototype->flags_ & allOwn;
    referenceDate_ = prototype->referenceDate_;
    referenceTime_ = prototype->referenceTime_;
    timeLimit_ = prototype->timeLimit_;
    defaultValue_.assign(prototype->defaultValue_);
}

const XQHRuntimeClass* TimeSequence::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t TimeSequence::memUsage() const {
    return List2D::memUsage() + sizeof(TimeSequence) - sizeof(List2D) +
           defaultValue_.payloadMemUsage();
}

void TimeSequence::setTimeLimit(double limit) {
    timeLimit_ = limit;
    flags_ |= ownTimeLimit;
    // handDown copies from this sequence, so here and in the setters below it has to come after
    // the value is stored.
    handDown(aspectTimeLimit);
}

void TimeSequence::setAbsolute(bool on) {
    flags_ = on ? flags_ | absolute : flags_ & ~absolute;
    flags_ |= ownAbsolute;
    handDown(aspectAbsolute);
}

void TimeSequence::setReferenceDate(double date) {
    referenceDate_ = date;
    flags_ |= ownReferenceDate;
    handDown(aspectReferenceDate);
}

void TimeSequence::setReferenceTime(double time) {
    referenceTime_ = time;
    flags_ |= ownReferenceTime;
    handDown(aspectReferenceTime);
}

void TimeSequence::setDefaultValue(const TransientObject& value) {
    defaultValue_.assign(value);
    defaultValue_.makeOwned();
    flags_ |= ownDefaultValue;
    handDown(aspectDefaultValue);
}

namespace {

// The own bit of each of the sequence's aspects, from aspect 3 on.
constexpr TimeSequence::Flag aspectBits[] = {
    TimeSequence::ownTimeLimit, TimeSequence::ownAbsolute, TimeSequence::ownReferenceDate,
    TimeSequence::ownReferenceTime, TimeSequence::ownDefaultValue};

} // namespace

bool TimeSequence::ownsAspect(int aspect) const {
    return owns(aspectBits[aspect - aspectTimeLimit]);
}

// Climbs from list to origin list until it meets the object. An ancestor on the way that owns the
// aspect ends the climb with false, because the value then comes from there. The object itself is
// tested first, so the answer is true whether it owns the aspect or merely passes it on.
bool TimeSequence::inheritsAspectFrom(const NwObj* object, int aspect) const {
    for (const List* list = this; list;) {
        NwObj* holder = list->owner();
        list = holder ? holder->originList(const_cast<List*>(list), "") : nullptr;
        if (!list || !list->isKindOf(Class()))
            return false;
        if (list->owner() == object)
            return true;
        if (static_cast<const TimeSequence*>(list)->ownsAspect(aspect))
            return false;
    }
    return false;
}

void TimeSequence::ownAspect(int aspect) {
    flags_ |= aspectBits[aspect - aspectTimeLimit];
    // A default value shared with the origin becomes a copy of its own.
    if (aspect == aspectDefaultValue)
        defaultValue_.makeOwned();
}

// Makes own what would otherwise lose its source: a value that does not come from the new origin
// stays as it is through the change.
void TimeSequence::ownAspectsNotFrom(const NwObj* newOrigin, int first, int last) {
    for (int aspect = first; aspect <= last; ++aspect)
        if (!ownsAspect(aspect) && !inheritsAspectFrom(newOrigin, aspect))
            ownAspect(aspect);
}

void TimeSequence::takeAspectsNotOwned(const List& other, int first, int last) {
    if (!other.isKindOf(Class()))
        return;
    for (int aspect = first; aspect <= last; ++aspect)
        if (!ownsAspect(aspect))
            takeAspect(static_cast<const TimeSequence&>(other), aspect);
}

void TimeSequence::copySharedFrom(const List& other) {
    takeAspectsNotOwned(other, aspectTimeLimit, aspectDefaultValue);
    List2D::copySharedFrom(other);
}

void TimeSequence::reparent(const NwObj* newOrigin, const List* newOriginList,
                            std::vector<const MemberRow*>& memberRows, bool fromCarrier) {
    // Asked before the base call, since inheritsAspectFrom climbs the present chain of origins.
    if (!fromCarrier)
        ownAspectsNotFrom(newOrigin, aspectTimeLimit, aspectDefaultValue);
    List2D::reparent(newOrigin, newOriginList, memberRows, fromCarrier);
}

// Drops the own bit, takes the origin's value and passes it on. A flag that belongs to no aspect,
// such as senStart, changes nothing.
void TimeSequence::followOrigin(Flag ownBit, const TimeSequence& origin) {
    const auto* bit = std::find(std::begin(aspectBits), std::end(aspectBits), ownBit);
    if (bit == std::end(aspectBits))
        return;
    const int aspect = aspectTimeLimit + static_cast<int>(bit - std::begin(aspectBits));
    flags_ &= ~ownBit;
    takeAspect(origin, aspect);
    handDown(aspect);
}

void TimeSequence::takeAspect(const TimeSequence& origin, int aspect) {
    switch (aspect) {
    case aspectTimeLimit:
        timeLimit_ = origin.timeLimit_;
        break;
    case aspectAbsolute:
        flags_ = (flags_ & ~absolute) | (origin.flags_ & absolute);
        break;
    case aspectReferenceDate:
        referenceDate_ = origin.referenceDate_;
        break;
    case aspectReferenceTime:
        referenceTime_ = origin.referenceTime_;
        break;
    default:
        defaultValue_.assign(origin.defaultValue_);
        break;
    }
}

// Goes down the tree of derivatives and stops at a sequence that owns the aspect, so what lies
// below that one keeps following it. The own bit of a sequence that takes the value stays clear.
void TimeSequence::handDown(int aspect) {
    NwObj* holder = owner();
    if (!holder)
        return;
    for (std::int32_t i = 0; i < holder->derivativeCount(); ++i) {
        List* list = correspondingListOf(*holder->derivativeAt(i));
        if (!list || !list->isKindOf(getClass()))
            continue;
        auto& derived = static_cast<TimeSequence&>(*list);
        if (derived.ownsAspect(aspect))
            continue;
        derived.takeAspect(*this, aspect);
        derived.handDown(aspect);
    }
}

void TimeSequence::setValueType(std::uint8_t type) {
    // The column type comes first, because the format read below for the conversion is that of the
    // column.
    setColumnDataType(2, type);
    if (defaultValue_.getKind() == TransientObject::kindVoid)
        return;
    CellFormat target;
    getFormat(target, 2, 1);
    TransientObject converted;
    convertToColumnType(defaultValue_, nullptr, target, converted);
    defaultValue_.moveFrom(converted);
}

void TimeSequence::setColumnTitles() {
    headColumn(1, ldtTime, timeHeading);
    headColumn(2, valueType(), valueHeading);
}

// An extent of 0 or 1 has no room for both time and value and gives none; a negative one goes on
// to the cell.
std::optional<double> TimeSequence::timeOfRow(std::int32_t row) const {
    if (columnExtent() >= 0 && columnExtent() < 2)
        return std::nullopt;
    TransientObject cell;
    getCell(1, row, cell);
    return secondsOf(cell);
}

// Gives -1 for a cell without a time, which is also a possible time one second before the
// reference; timeOfRow, which findRow asks, keeps the two apart.
double TimeSequence::storedTime(std::int32_t row) const {
    return timeOfRow(row).value_or(-1);
}

// With a reference of 28800 a stored 3600 is shown as 32400, that is 9:00. Rows below 1 and other
// columns stay as they are.
bool TimeSequence::storedToShown(std::int32_t column, std::int32_t row,
                                 TransientObject& value) const {
    if (column != 1 || row < 1 || !TransientObject::isNumberKind(value.getKind()))
        return false;
    const double shown = *secondsOf(value) + reference();
    if (isAbsolute())
        value.setDateTime(shown);
    else
        value.setTime(shown);
    return true;
}

bool TimeSequence::shownToStored(std::int32_t column, std::int32_t row,
                                 const TransientObject& shown, TransientObject& stored) const {
    // The way back, 32400 - 28800 = 3600. Dates are accepted as well, since an absolute sequence
    // shows its times as date and time.
    const std::uint8_t kind = shown.getKind();
    if (column != 1 || row < 1 ||
        !(TransientObject::isNumberKind(kind) || TransientObject::isDateKind(kind)))
        return false;
    stored.setTime(shown.numericValue() - reference());
    return true;
}

void TimeSequence::getCellText(CellText& record, bool raw, TransientObject& value) {
    List2D::getCellText(record, raw, value);
    if (storedToShown(record.column, record.row, value))
        record.text = cellDisplayText(value, nullptr);
}

bool TimeSequence::setCellText(const CellText& record, bool asFormula, bool notify) {
    if (record.column < 0 || !reachesRow(record.row)) {
        ResMessage::loadUtf8With1(beyondDimensionsMessage, MsgArg::fromString(displayName()))
            .showError();
        return false;
    }
    // Formulas, titles, emptied cells and values go the way of the base class; a typed time does
    // not, because the reference must first be taken off it.
    if (asFormula || record.column != 1 || record.row < 1 || !record.text || !*record.text)
        return List2D::setCellText(record, asFormula, notify);
    if (exceedsFixedSize(record.column, record.row))
        return false;
    CellFormat format;
    getFormat(format, record.column, record.row);
    format.dataType = isAbsolute() ? ldtDateTime : ldtTime;
    TransientObject shown;
    parseCellText(record.text, shown, format);
    TransientObject stored;
    if (!shownToStored(record.column, record.row, shown, stored))
        return false;
    return setCell(record.column, record.row, stored, notify);
}

// Gives the last row whose time is not after x, or 0 when x lies before the first. With times 0,
// 10, 10, 20 and x = 15, mid is 2, answer becomes 2 and lo 3; the scan then takes row 3 and stops
// at 20, so the result is 3. For x = 10 row 2 hits exactly and lastRowAtTime moves on to 3.
std::int32_t TimeSequence::findRow(double x, bool* exact) const {
    if (exact)
        *exact = false;
    std::int32_t lo = 1;
    std::int32_t hi = rowCount();
    std::int32_t answer = 0;
    while (hi - lo > 2) {
        const std::int32_t mid = lo + (hi - lo) / 2;
        // A cell without a time is passed over by reading the next row; times before the
        // reference are negative and count like any other.
        std::int32_t row = mid;
        std::optional<double> time = timeOfRow(row);
        while (!time && row < hi)
            time = timeOfRow(++row);
        if (!time) {
            // From mid to hi there is no time at all, so only the rows before mid are left.
            hi = mid - 1;
            continue;
        }
        const double t = *time;
        if (t == x) {
            if (exact)
                *exact = true;
            return lastRowAtTime(row, x);
        }
        if (t < x) {
            answer = row;
            lo = row + 1;
        } else {
            // Counted from mid, not row: the rows passed over between them have no time and need
            // no second look.
            hi = mid - 1;
        }
    }
    for (std::int32_t row = lo; row <= hi; ++row) {
        const std::optional<double> time = timeOfRow(row);
        if (!time)
            continue;
        const double t = *time;
        if (t == x) {
            if (exact)
                *exact = true;
            return lastRowAtTime(row, x);
        }
        if (t > x)
            break;
        answer = row;
    }
    return answer;
}

std::int32_t TimeSequence::lastRowAtTime(std::int32_t row, double x) const {
    const std::int32_t last = rowCount();
    // A row without a time compares unequal to x and ends the run.
    while (row < last && timeOfRow(row + 1) == x)
        ++row;
    return row;
}

// The default value holds before the first row, and also where the row found has a void value.
void TimeSequence::valueAt(double x, TransientObject& out) const {
    const std::int32_t row = findRow(x);
    if (row > 0) {
        getCell(2, row, out);
        if (out.getKind() != TransientObject::kindVoid)
            return;
    }
    out.assign(defaultValue_);
}

// Replacing needs an exact hit and overwrites the last row at that time; otherwise the new row
// goes after the last one at or before x, which keeps the order findRow needs. An empty sequence
// gives row 0, so row 1 is written.
std::int32_t TimeSequence::insertAt(double x, const TransientObject& value, bool replace) {
    makeOwnContents();
    bool exact = false;
    const std::int32_t row = findRow(x, &exact);
    if (replace && exact) {
        writeRow(row, x, value);
        return row;
    }
    if (row + 1 <= rowCount())
        insertRow(row + 1);
    writeRow(row + 1, x, value);
    return row + 1;
}

void TimeSequence::writeRow(std::int32_t row, double x, const TransientObject& value) {
    TransientObject time;
    time.setTime(x);
    setCell(1, row, time, true);
    setCellConverted(2, row, value);
}

int TimeSequence::readFrom(ObjFileReader& reader) {
    // Only peeked, so that a keyword of the list part is still there for the base class to read.
    const SequenceKey key = sequenceKeyOf(reader.peekKeyword());
    if (key == seqNone)
        return List2D::readFrom(reader);
    reader.consumeKeyword();
    switch (key) {
    case seqIsAbsStart:
        // The fields are set directly and not through the setters, so nothing is handed down from
        // here during loading.
        flags_ = reader.readBool() ? flags_ | absolute : flags_ & ~absolute;
        flags_ |= ownAbsolute;
        break;
    case seqStartDate:
        // Counted from the base date of the file being read.
        referenceDate_ = PhysDate::readFromDisk(reader.readDouble());
        flags_ |= ownReferenceDate;
        break;
    case seqStartTime:
        referenceTime_ = reader.readDouble();
        flags_ |= ownReferenceTime;
        break;
    case seqTimeLimit:
        timeLimit_ = reader.readDouble();
        flags_ |= ownTimeLimit;
        break;
    case seqDefValue:
        SavedValue::read(reader, defaultValue_);
        flags_ |= ownDefaultValue;
        break;
    case seqSenStart:
        flags_ =
            reader.readBool() ? flags_ | TimeSequence::senStart : flags_ & ~TimeSequence::senStart;
        break;
    case seqSenDefault:
        flags_ = reader.readBool() ? flags_ | TimeSequence::senDefault
                                   : flags_ & ~TimeSequence::senDefault;
        break;
    case seqNone:
        break;
    }
    return 1;
}

bool TimeSequence::writeTo(ObjFileWriter& writer) {
    const bool written = List2D::writeTo(writer);
    // Written only when off, as the constructor switches both sen flags on.
    if (!owns(TimeSequence::senStart)) {
        writer.writeKeyword(sequenceKeyNames[seqSenStart]);
        writer.writeBool(false);
    }
    if (!owns(TimeSequence::senDefault)) {
        writer.writeKeyword(sequenceKeyNames[seqSenDefault]);
        writer.writeBool(false);
    }
    // Ownership decides, not the value: an owned false is written too, while an inherited value is
    // left out.
    if (owns(ownAbsolute)) {
        writer.writeKeyword(sequenceKeyNames[seqIsAbsStart]);
        writer.writeBool(isAbsolute());
    }
    if (owns(ownReferenceDate)) {
        writer.writeKeyword(sequenceKeyNames[seqStartDate]);
        writer.writeSpacedDouble(referenceDate_);
    }
    if (owns(ownReferenceTime)) {
        writer.writeKeyword(sequenceKeyNames[seqStartTime]);
        writer.writeSpacedDouble(referenceTime_);
    }
    if (owns(ownTimeLimit)) {
        writer.writeKeyword(sequenceKeyNames[seqTimeLimit]);
        writer.writeSpacedDouble(timeLimit_);
    }
    if (owns(ownDefaultValue)) {
        writer.writeKeyword(sequenceKeyNames[seqDefValue]);
        SavedValue::write(writer, defaultValue_);
    }
    return written;
}

// The shell constructor leaves the titles out, so they are set here, in phase 1 and for a list
// that has a store.
void TimeSequence::afterLoad(int phase) {
    List2D::afterLoad(phase);
    if (phase != 1 || !store())
        return;
    // The titles are no change of the contents.
    const std::uint8_t marks = changeMarks();
    setColumnTitles();
    setChangeMarks(marks);
}
