// The members of a time sequence reached by name from the method language: its settings, the
// value in force at a time, row editing and the combinations with an operand or a sequence.
#include "KorvantCore/infoflow/TimeSequence.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"

#include <algorithm>
#include <iterator>

// Answers the method language's accesses by name to a time sequence. A table of rows maps each
// English or German spelling to a row number; accessMember looks the name up, accessOwnMember
// carries the row out, and a name without a row goes on to the list underneath. Times that come in
// from a method are reduced by reference() before rows are searched, inserted or deleted, so a new
// member that takes a time has to do the same. A failure is normally reported through the result
// while the call still returns true, which means that the access was dealt with, not that it
// succeeded.
std::int32_t TimeSequence::classNumber = 0;

namespace TimeSequenceMember {
using namespace MemberRows;

// These numbers tie the name table to the switch in accessOwnMember, and two stretches of them are
// used by position: rowAdd to rowNot are turned into operations by their distance from rowAdd, and
// whatever is at or above rowSum goes to rangeFunctionMember. A new member with a case of its own
// therefore needs a number below rowSum and outside the first stretch.
enum : std::int32_t {
    rowDataType = 1,
    rowDefaultValue = 2,
    rowAbsolute = 3,
    rowReferenceDate = 4,
    rowReferenceTime = 5,
    rowValueAt = 6,
    rowInsert = 7,
    rowDeleteInterval = 8,
    rowInclude = 9,
    rowJoin = 10,
    rowAggregate = 11,
    // Starts the stretch whose order has to match TimeSequence::Operation from opAdd on. Swapping
    // two of these numbers would make one name carry out the other's arithmetic.
    rowAdd = 12,
    rowSubtract = 13,
    rowMultiply = 14,
    rowDivide = 15,
    rowAnd = 16,
    rowOr = 17,
    rowNot = 18,
    rowRepeatTo = 19,
    rowRepeat = 20,
    rowOpenDialogBox = 21,
    // The list's range functions, which take two times here as well.
    rowSum = 22,
    rowMin = 23,
    rowMax = 24,
    rowMean = 25,
    rowDeviation = 26,
    // rangeFunctionMember does not tell these rows from the plain ones above. It looks at the
    // count and kinds of the arguments alone, and the list picks the function from the request it
    // is handed.
    rowSumAttr = 27,
    rowMinAttr = 28,
    rowMaxAttr = 29,
    rowMeanAttr = 30,
    rowDeviationAttr = 31,
};

// clang-format off
constinit const MemberRow rows[] = {
    member(rowDataType, "DataType", english, dtString).writable(),
    member(rowDataType, "Datentyp", german, dtString).writable(),
    member(rowDefaultValue, "DefaultValue", english, dtAny).writable(),
    member(rowDefaultValue, "StandardWert", german, dtAny).writable(),
    member(rowAbsolute, "Absolute", english, dtBoolean).writable(),
    member(rowAbsolute, "Absolut", german, dtBoolean).writable(),
    member(rowReferenceDate, "ReferenceDate", english, dtDateTime).writable(),
    member(rowReferenceDate, "Bezugsdatum", german, dtDateTime).writable(),
    member(rowReferenceTime, "ReferenceTime", english, dtTime).writable(),
    member(rowReferenceTime, "Bezugszeit", german, dtTime).writable(),
    member(rowValueAt, "Value", english, dtAny).args({dtAny}, 1).help("GivenTime:any"),
    member(rowValueAt, "Wert", german, dtAny).args({dtAny}, 1).help("GegebeneZeit:any"),
    member(rowInsert, "insert", english, dtVoid).args({dtAny, dtAny}, 2).help("GivenTime:any, Value:any"),
    member(rowInsert, "einfügen", german, dtVoid).args({dtAny, dtAny}, 2).help("GegebeneZeit:any, Wert:any"),
    member(rowInsert, "einfuegen", outdated, dtVoid).args({dtAny, dtAny}, 2).help("einfügen"),
    member(rowDeleteInterval, "deleteInterval", english, dtVoid).method().args({dtAny, dtAny}, -2, 0).help("[BeginningOfInterval:any, EndOfInterval:any]"),
    member(rowDeleteInterval, "löscheIntervall", german, dtVoid).method().args({dtAny, dtAny}, -2, 0).help("[AnfangDesIntervalls:any, EndeDesIntervalls:any]"),
    member(rowDeleteInterval, "loescheIntervall", outdated, dtVoid).method().args({dtAny, dtAny}, -2, 0).help("löscheIntervall"),
    member(rowJoin, "join", english, dtList).args({dtAny}, 1).help("Timesequence:any"),
    member(rowJoin, "vereinigen", german, dtList).args({dtAny}, 1).help("Zeitfolge:any"),
    member(rowAggregate, "aggregate", english, dtList).args({dtAny}, 1).help("Timesequence:any"),
    member(rowAggregate, "aggregieren", german, dtList).args({dtAny}, 1).help("Zeitfolge:any"),
    member(rowInclude, "include", english, dtVoid).args({dtAny}, 1).help("Timesequence:any"),
    member(rowInclude, "aufnehmen", german, dtVoid).args({dtAny}, 1).help("Zeitfolge:any"),
    member(rowRepeatTo, "repeatTo", english, dtVoid).args({dtAny, dtTime, dtTime}, 3).help("Timesequence:any, Subrange:time, RangeToBeFilled:time"),
    member(rowRepeatTo, "wiederholenBis", german, dtVoid).args({dtAny, dtTime, dtTime}, 3).help("Zeitfolge:any, Teilbereich:time, ZuFüllenderBereich:time"),
    member(rowRepeat, "repeat", english, dtVoid).args({dtAny, dtTime, dtReal}, 3).help("Timesequence:any, Subrange:time, NumberOfCopies:real"),
    member(rowRepeat, "wiederholen", german, dtVoid).args({dtAny, dtTime, dtReal}, 3).help("Zeitfolge:any, Teilbereich:time, AnzahlKopien:real"),
    member(rowAdd, "add", english, dtVoid).args({dtAny}, 1).help("ValueToBeAdded:any"),
    member(rowAdd, "addieren", german, dtVoid).args({dtAny}, 1).help("ZuAddierenderWert:any"),
    member(rowSubtract, "subtract", english, dtVoid).args({dtAny}, 1).help("ValueToBeSubtracted:any"),
    member(rowSubtract, "subtrahieren", german, dtVoid).args({dtAny}, 1).help("ZuSubtrahierenderWert:any"),
    member(rowMultiply, "multiply", english, dtVoid).args({dtAny}, 1).help("Factor:any"),
    member(rowMultiply, "multiplizieren", german, dtVoid).args({dtAny}, 1).help("Faktor:any"),
    member(rowDivide, "divide", english, dtVoid).args({dtAny}, 1).help("Divisor:any"),
    member(rowDivide, "dividieren", german, dtVoid).args({dtAny}, 1).help("Divisor:any"),
    member(rowAnd, "and", english, dtVoid).args({dtAny}, 1).help("Operand:any"),
    member(rowAnd, "und", german, dtVoid).args({dtAny}, 1).help("Operand:any"),
    member(rowOr, "or", english, dtVoid).args({dtAny}, 1).help("Operand:any"),
    member(rowOr, "oder", german, dtVoid).args({dtAny}, 1).help("Operand:any"),
    member(rowNot, "not", english, dtVoid).method(),
    member(rowNot, "nicht", german, dtVoid).method(),
    member(rowOpenDialogBox, "openDialogBox", unlisted, dtBoolean).method(),
    member(rowOpenDialogBox, "öffneDialogBox", unlisted, dtBoolean).method(),
    member(rowOpenDialogBox, "oeffneDialogBox", outdated, dtBoolean).method().help("öffneDialogBox"),
    member(rowSum, "sum", unlisted, dtReal).method().args({dtRepeat, dtAny}, openArgumentCount, 0),
    member(rowMin, "min", unlisted, dtReal).method().args({dtRepeat, dtAny}, openArgumentCount, 0),
    member(rowMax, "max", unlisted, dtReal).method().args({dtRepeat, dtAny}, openArgumentCount, 0),
    member(rowMean, "meanValue", unlisted, dtReal).method().args({dtRepeat, dtAny}, openArgumentCount, 0),
    member(rowMean, "mittelwert", unlisted, dtReal).method().args({dtRepeat, dtAny}, openArgumentCount, 0),
    member(rowDeviation, "standardDeviation", unlisted, dtReal).method().args({dtRepeat, dtAny}, openArgumentCount, 0),
    member(rowDeviation, "standardabweichung", unlisted, dtReal).method().args({dtRepeat, dtAny}, openArgumentCount, 0),
    member(rowSumAttr, "sumAttr", unlisted, dtReal).method().args({dtRepeat, dtAny}, openArgumentCount, 1),
    member(rowMinAttr, "minAttr", unlisted, dtReal).method().args({dtRepeat, dtAny}, openArgumentCount, 1),
    member(rowMaxAttr, "maxAttr", unlisted, dtReal).method().args({dtRepeat, dtAny}, openArgumentCount, 1),
    member(rowMeanAttr, "meanValueAttr", unlisted, dtReal).method().args({dtRepeat, dtAny}, openArgumentCount, 1),
    member(rowMeanAttr, "mittelwertAttr", unlisted, dtReal).method().args({dtRepeat, dtAny}, openArgumentCount, 1),
    member(rowDeviationAttr, "standardDeviationAttr", unlisted, dtReal).method().args({dtRepeat, dtAny}, openArgumentCount, 1),
    member(rowDeviationAttr, "standardabweichungAttr", unlisted, dtReal).method().args({dtRepeat, dtAny}, openArgumentCount, 1),
    endOfRows(TimeSequence::members),
};
// clang-format on

// The list's dialog rows give way to the sequence's own, which are never listed.
constinit const char* const hiddenListNames[] = {"openDialogBox", "öffneDialogBox", nullptr};
} // namespace TimeSequenceMember

// Rows and table refer to each other, since the last row is endOfRows(TimeSequence::members).
// constinit has both set up before any code runs, so no start-up order between source files
// matters.
constinit MemberTable TimeSequence::members("TimeSequence", TimeSequenceMember::rows,
                                            TimeSequenceMember::hiddenListNames);

namespace {

// Used by the two repeat members when their first argument is no time sequence; the other members
// report a wrong argument with wrongTypeMessage.
constexpr std::uint32_t incompatibleTypesMessage = 8044;

// The data types the value column may hold.
constexpr std::uint8_t valueTypes[] = {ldtBoolean, ldtInteger, ldtReal,     ldtString,
                                       ldtObject,  ldtTime,    ldtDate,     ldtMoney,
                                       ldtLength,  ldtWeight,  ldtDateTime, ldtSpeed};

// Numbers, times and dates: what a time argument may be whatever the time column takes.
bool isTimeValue(const TransientObject& value) {
    return TransientObject::isNumberKind(value.getKind()) ||
           TransientObject::isDateKind(value.getKind());
}

// Shifts a row number into the range of operations: rowAdd (12) gives opAdd and rowDivide (15)
// gives opAdd + 3. Nothing is checked here, so the id must lie between rowAdd and rowNot, as the
// case labels at the call ensure.
TimeSequence::Operation operationOf(std::int32_t id) {
    return static_cast<TimeSequence::Operation>(id - TimeSequenceMember::rowAdd +
                                                TimeSequence::opAdd);
}

} // namespace

// Finds the sequence behind a value, whether the value holds it directly as an object or as a
// list. Anything else, a plain table included, gives null, so callers have to test the answer. The
// sequence is not copied: the pointer leads to the very object the value refers to.
const TimeSequence* TimeSequence::of(const TransientObject& value) {
    const TolvaneObject* held = value.getKind() == TransientObject::kindTimeSequence
                                    ? static_cast<const TolvaneObject*>(value.getPointer())
                                    : value.getList();
    return held && held->isKindOf(Class()) ? static_cast<const TimeSequence*>(held) : nullptr;
}

// The list's own listing is built first and handed to the table, which takes out the names in
// hiddenListNames and adds the visible rows of the sequence.
std::unique_ptr<MemberList> TimeSequence::memberTable() {
    return members.collectVisibleMembers(List2D::memberTable());
}

// The sequence's rows are asked first and the list only on a miss, the same order as in
// accessMember. The two must agree, or a name that both know, such as sum, would be described as
// one member and carried out as another.
int TimeSequence::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return List2D::memberKind(name); });
}

std::int32_t TimeSequence::memberId(const ZYQ_TableStringEntry* name) {
    // The sequence's own members tell no observers, so they have no id to observe.
    return members.find(name) ? 0 : List2D::memberId(name);
}

bool TimeSequence::accessMember(MemberAccess& request) {
    // An access without a name is one by indices. It has to be split off before the rows are
    // searched, because there is no name to look up.
    if (!request.name)
        return accessCellByIndices(request);
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return List2D::accessMember(request); });
}

// Reads or writes one cell given by column and row, converting between the form shown to methods
// and the form stored. Each way out returns true, also after an error, so the list is not asked a
// second time.
bool TimeSequence::accessCellByIndices(MemberAccess& request) {
    TransientObject& result = *request.result;
    // A missing argument array counts as a wrong number as well, which keeps the two arguments
    // below from being read through null. The error carries the sequence's path, the count given
    // and the 2 expected.
    if (request.argumentCount != 2 || !request.arguments) {
        result.setErrorIdArgs3(wrongCountMessage,
                               MsgArg::fromString(getPath().value_or("").c_str()),
                               MsgArg::fromInt(request.argumentCount), MsgArg::fromInt(2));
        return true;
    }
    std::int32_t column = 0;
    std::int32_t row = 0;
    // When the indices cannot be resolved, the access ends with whatever resolveIndices left in
    // the result.
    if (!resolveIndices(result, *request.arguments[0], *request.arguments[1], column, row))
        return true;
    // Tested before reading and writing part ways, so an assignment to a row that reachesRow
    // refuses ends in this error too and changes no cell.
    if (!reachesRow(row)) {
        result.setErrorIdArg(beyondDimensionsMessage, MsgArg::fromString(displayName()));
        return true;
    }
    if (request.mode == MemberAccess::assignment) {
        TransientObject stored;
        // When shownToStored converts nothing, the assigned value itself goes to the cell; the
        // local value is then unused and must not be stored.
        const bool converted = shownToStored(column, row, *request.assigned, stored);
        setCellByIndices(result, column, row, converted ? stored : *request.assigned);
        return true;
    }
    // Only a cell that was really delivered is converted back. Otherwise the result stays as
    // getCellForLanguage left it.
    if (getCellForLanguage(result, column, row, Table::readsByDefault(request.mode)))
        storedToShown(column, row, result);
    return true;
}

// Lets the list's range functions take two times. The times are turned into the rows between them,
// and the list computes over the value column of those rows. Arguments that do not fit this form
// go to the list unchanged. With relative row times 0, 10, 20 and 30, the bounds 5 and 20 give
// rows 2 to 3.
bool TimeSequence::rangeFunctionMember(MemberAccess& request) {
    // Stricter than isTimeValue on purpose of telling the forms apart: an absolute sequence takes
    // only dates here and a relative one only numbers, so two numbers given to an absolute
    // sequence keep the meaning the list has for them.
    const auto isTime = [this](const TransientObject& value) {
        const std::uint8_t kind = value.getKind();
        return isAbsolute()
                   ? kind == TransientObject::kindDate || kind == TransientObject::kindDateTime
                   : TransientObject::isNumberKind(kind);
    };
    TransientObject* const* arguments = request.arguments;
    const std::int32_t count = request.argumentCount;
    // The count is tested first, so no argument is read that was not passed. A third argument must
    // be a string, otherwise the call is left to the list.
    const bool timed =
        (count == 2 || (count == 3 && arguments[2]->getKind() == TransientObject::kindString)) &&
        isTime(*arguments[0]) && isTime(*arguments[1]);
    if (!timed)
        return List2D::accessMember(request);
    bool exact = false;
    // Without an exact hit findRow answers the row before the time, which lies outside the range,
    // so the start moves on by one. The end needs no such step, since the row before it still
    // belongs to the range.
    std::int32_t first = findRow(arguments[0]->numericValue() - reference(), &exact);
    if (!exact)
        ++first;
    const std::int32_t last = findRow(arguments[1]->numericValue() - reference());
    // No row lies between the times, or they are given in reverse. Every function then answers 0,
    // the minimum and the mean included. With rows at 0, 10 and 20, the times 12 and 15 give first
    // = 3 and last = 2.
    if (last < first) {
        request.result->setNumber(TransientObject::kindReal, 0);
        return true;
    }
    // The rows between the two times as the value column's index range.
    TransientObject bounds[4];
    // Column and row of the first corner, then of the last. Both corners lie in column 2, so the
    // times themselves are not summed.
    const std::int32_t coordinates[] = {2, first, 2, last};
    for (int i = 0; i < 4; ++i) {
        bounds[i].setInteger(coordinates[i]);
        bounds[i].setStorage(TransientObject::storageVariable);
    }
    TransientObject range;
    range.setListRange({&bounds[0], &bounds[1], &bounds[2], &bounds[3]});
    // The two times shrink to one range argument, so the count falls by one: 2 becomes 1 and 3
    // becomes 2. The null in the second place is not covered by the count.
    TransientObject* const ranged[] = {&range, count == 3 ? arguments[2] : nullptr};
    MemberAccess byRange = request;
    byRange.arguments = ranged;
    byRange.argumentCount = count - 1;
    const bool done = List2D::accessMember(byRange);
    // The list worked on a copy of the request, so the ownership it set has to be brought back.
    // The result needs no such step, because both requests point to the same one.
    request.ownership = byRange.ownership;
    return done;
}

// Carries out one row of the table for reading, assignment or call. Apart from deleteInterval the
// cases use their arguments without counting them, so they rely on at least the number named in
// the rows table being present.
bool TimeSequence::accessOwnMember(std::int32_t id, MemberAccess& request) {
    using namespace TimeSequenceMember;
    if (id >= rowSum)
        return rangeFunctionMember(request);
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    const TransientObject* const* arguments = request.arguments;
    switch (id) {
    case rowDataType: {
        if (!write) {
            result.setString(List::dataTypeName(valueType()));
            return true;
        }
        // The type is assigned by its name. A name that stands for a list type outside valueTypes,
        // such as the one for ldtTable, is refused as out of range, and the column keeps its type.
        const std::uint8_t code = List::dataTypeByName(request.assigned->getString());
        if (std::find(std::begin(valueTypes), std::end(valueTypes), code) == std::end(valueTypes))
            result.setErrorId(CommonMessages::outOfRange);
        else
            setValueType(code);
        return true;
    }
    case rowDefaultValue:
        // The default stands in for a value, so an assigned one must pass the check of column 2.
        // If it fails, the old default stays and the check's error is the answer.
        if (!write)
            result.assign(defaultValue_);
        else if (checkValueForCell(result, *request.assigned, 2, 1))
            setDefaultValue(*request.assigned);
        request.ownership = owns(ownDefaultValue) ? 1 : 0;
        return true;
    case rowAbsolute:
        // Anything but a boolean counts as false here and raises no error.
        if (write)
            setAbsolute(request.assigned->getKind() == TransientObject::kindBoolean &&
                        request.assigned->getBoolean());
        else
            result.setBoolean(isAbsolute());
        request.ownership = owns(ownAbsolute) ? 1 : 0;
        return true;
    case rowReferenceDate:
    case rowReferenceTime: {
        const bool date = id == rowReferenceDate;
        // Date and time of reference share one check: numbers, dates and date-times pass, and
        // other kinds leave the setting as it was.
        if (write && !TransientObject::isNumberKind(request.assigned->getKind()) &&
            request.assigned->getKind() != TransientObject::kindDate &&
            request.assigned->getKind() != TransientObject::kindDateTime) {
            result.setErrorId(CommonMessages::outOfRange);
            return true;
        }
        if (write && date)
            setReferenceDate(request.assigned->getNumber());
        else if (write)
            setReferenceTime(request.assigned->numericValue());
        else if (date)
            result.setDateTime(referenceDate_);
        else
            result.setTime(referenceTime_);
        request.ownership = owns(date ? ownReferenceDate : ownReferenceTime) ? 1 : 0;
        return true;
    }
    case rowValueAt:
        // A number or date the time column refuses is still taken as a time.
        if (!isTimeValue(*arguments[0]) && !checkValueForCell(result, *arguments[0], 1, 1))
            return true;
        // The sequence is searched by relative time. With a reference of 100, the value for the
        // given time 130 is looked up at 30.
        valueAt(arguments[0]->numericValue() - reference(), result);
        return true;
    case rowInsert:
        // A void time is named as such; a time or value its column refuses leaves the check's
        // error.
        if (arguments[0]->getKind() == TransientObject::kindVoid) {
            result.setErrorIdArgs3(wrongTypeMessage, MsgArg::fromString(displayName()),
                                   MsgArg::fromString("void"), MsgArg::fromString("time"));
            return true;
        }
        // The time is checked before the value and insertion needs both, so a refused argument
        // changes nothing. If the time fails, the value is not looked at and the result keeps the
        // error about the time.
        if (checkValueForCell(result, *arguments[0], 1, 1) &&
            checkValueForCell(result, *arguments[1], 2, 1))
            insertAt(arguments[0]->numericValue() - reference(), *arguments[1], false);
        return true;
    case rowDeleteInterval: {
        // A call without arguments is refused rather than taken as the whole sequence. The error
        // names 0 given and 1 needed.
        if (request.argumentCount == 0) {
            result.setParamCountError(request.name ? request.name->getText() : "", 0, 1);
            return true;
        }
        // Both ends are checked before anything is deleted, so a bad second argument leaves the
        // sequence whole.
        for (std::int32_t i = 0; i < request.argumentCount; ++i)
            if (!isTimeValue(*arguments[i]) && !checkValueForCell(result, *arguments[i], 1, 1))
                return true;
        const double from = arguments[0]->numericValue() - reference();
        // A single time serves as both ends and gives an interval that begins and ends at that
        // time.
        const double to =
            request.argumentCount > 1 ? arguments[1]->numericValue() - reference() : from;
        deleteInterval(from, to);
        return true;
    }
    case rowInclude: {
        const bool listed = arguments[0]->getKind() == TransientObject::kindList ||
                            arguments[0]->getKind() == TransientObject::kindListVar;
        // A table, or a sequence also when an object holds it.
        const List* list = listed ? arguments[0]->getList() : TimeSequence::of(*arguments[0]);
        if (!list || (list->dataType() != ldtTable && !list->isKindOf(TimeSequence::Class()))) {
            result.setErrorIdArgs3(
                wrongTypeMessage, MsgArg::fromString(displayName()),
                MsgArg::fromString(list ? List::dataTypeName(list->dataType()) : "<none>"),
                MsgArg::fromString("table"));
            return true;
        }
        // The rows are checked as a whole first. If admitsRowsOf refuses them, the sequence is
        // left alone and the reason stands in the result.
        if (admitsRowsOf(*list, result))
            include(*list);
        return true;
    }
    case rowJoin:
    case rowAggregate: {
        const TimeSequence* other = TimeSequence::of(*arguments[0]);
        if (!other) {
            result.setErrorIdArgs3(wrongTypeMessage, MsgArg::fromString(displayName()),
                                   MsgArg::fromString(arguments[0]->typeName()),
                                   MsgArg::fromString("SEQUENCE"));
            return true;
        }
        // Values this column would not take are refused, not converted into it.
        if (!admitsFirstCellOf(*other, 2, result))
            return true;
        // Both members run through joinedWith and differ only in its flag, true for join. The list
        // goes into a variable and the variable into the result, so nothing is left to free here,
        // and the sequence itself is not assigned to.
        result.setOwnedObject(TransientObject::kindListVar,
                              ListVar::constructForList(joinedWith(*other, id == rowJoin), true),
                              true);
        return true;
    }
    case rowAdd:
    case rowSubtract:
    case rowMultiply:
    case rowDivide:
    case rowAnd:
    case rowOr:
    case rowNot: {
        const Operation operation = operationOf(id);
        const TransientObject none;
        // The rows give "not" no argument, so arguments[0] must not be touched for it. A void
        // operand lets it share the path of the others.
        const TransientObject& operand = id == rowNot ? none : *arguments[0];
        const char* name = request.name ? request.name->getText() : "";
        if (!checkOperand(result, name, operand, operation))
            return true;
        const TimeSequence* other = TimeSequence::of(operand);
        // A sequence as operand is combined with this one, while any other operand is applied as a
        // single value. Both calls answer 0 on success, and every other answer is reported as a
        // division by zero.
        const int answer =
            other ? combineWith(*other, operation) : combineWithValue(operand, operation);
        if (answer != 0)
            result.setErrorId(divisionByZeroMessage);
        return true;
    }
    case rowRepeatTo:
    case rowRepeat: {
        const TimeSequence* source = TimeSequence::of(*arguments[0]);
        if (!source) {
            result.setErrorIdArgs3(incompatibleTypesMessage,
                                   MsgArg::fromString(request.name ? request.name->getText() : ""),
                                   MsgArg::fromInt(1), MsgArg::fromString("sequence"));
            return true;
        }
        const double period = arguments[1]->numericValue();
        // repeatTo is given the end as a time, repeat a number of copies that is multiplied by the
        // period. With a period of 10, 3 copies end at 30 and 2.5 copies at 25.
        const double end =
            id == rowRepeat ? arguments[2]->numericValue() * period : arguments[2]->numericValue();
        // A copy, so that the sequence may repeat itself.
        std::unique_ptr<List> copy(source == this ? clone(copyMode) : nullptr);
        const auto& from = copy ? static_cast<const TimeSequence&>(*copy) : *source;
        // The stretch from 0 to the period is the pattern, and filling begins right behind it at
        // the period and goes on to the end. A refusal by repeatFrom is reported as out of range.
        if (!repeatFrom(from, 0, period, period, end))
            result.setErrorId(CommonMessages::outOfRange);
        return true;
    }
    case rowOpenDialogBox:
        // A sequence has no dialog of its own.
        result.setBoolean(false);
        return true;
    default:
        return false;
    }
}
