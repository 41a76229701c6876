/*
 * Gives scripts access to a one-column list, by member name or by index. The tables map names in
 * two languages, along with outdated spellings, to shared ids; accessMember passes a matched id to
 * performMember, which hands some calls with a single argument on to performWithArgument, while a
 * request without a name goes to indexAccess. Errors travel in the result object, so the bool of
 * these dispatchers says only whether the member was handled. Changes to the list first make its
 * contents its own or go through the entry methods, and the two AtOnce methods are shortcuts for
 * plain integers.
 */
#include "KorvantCore/lists/ExtendListVector.h"
#include "KorvantCore/lists/IntegerExtendListVector.h"
#include "KorvantCore/lists/ListBounds.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace List_1DMember {
// The numbers of read and append come from List_1D. The other ids must stay clear of them, because
// performMember uses all ids as case labels of one switch and equal labels do not compile.
enum Id : std::int32_t {
    maxDim = 1,
    read = List_1D::readId,
    setCursor = 3,
    getCursor = 4,
    top = 5,
    pop = 6,
    push = 7,
    remove = 8,
    createNestedList = 9,
    insertList = 10,
    appendList = 11,
    insert = 12,
    append = List_1D::appendId,
    setDim = 14,
    cursor = 15,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow randomRows[] = {
    member(maxDim, "MaxDim", both, dtInteger).writable(),
    member(cursor, "Cursor", english, dtInteger).writable(),
    member(cursor, "Zeiger", german, dtInteger).writable(),
    member(setCursor, "setCursor", english, dtBoolean).method().args({dtInteger}, 1).help("Row:integer"),
    member(setCursor, "setzeZeiger", german, dtBoolean).method().args({dtInteger}, 1).help("Zeile:integer"),
    member(createNestedList, "createNestedList", english, dtList).method().args({dtInteger, dtString}, -2).help("[Row:integer, Name:string]"),
    member(createNestedList, "erzeugeSubListe", german, dtList).method().args({dtInteger, dtString}, -2).help("[Zeile:integer, Name:string]"),
    member(read, "read", english, dtAny).method().args({dtInteger}, 1).help("Row:integer"),
    member(read, "lesen", german, dtAny).method().args({dtInteger}, 1).help("Zeile:integer"),
    member(remove, "remove", english, dtAny).method().args({dtInteger}, 1).help("Row:integer"),
    member(remove, "entnehmen", german, dtAny).method().args({dtInteger}, 1).help("Zeile:integer"),
    member(insert, "insert", english, dtVoid).method().args({dtInteger, dtAny}, 2).help("Row:integer, Entry:any"),
    member(insert, "einfügen", german, dtVoid).method().args({dtInteger, dtAny}, 2).help("Zeile:integer, Eintrag:any"),
    member(append, "append", english, dtVoid).method().args({dtAny}, 1).help("Entry:any"),
    member(append, "anhängen", german, dtVoid).method().args({dtAny}, 1).help("Eintrag:any"),
    member(insertList, "insertList", english, dtVoid).method().args({dtInteger, dtAny}, 2).help("Row:integer, List:any"),
    member(insertList, "einfügeListe", german, dtVoid).method().args({dtInteger, dtAny}, 2).help("Zeile:integer, Liste:any"),
    member(appendList, "appendList", english, dtVoid).method().args({dtAny}, 1).help("List:any"),
    member(appendList, "anhängeListe", german, dtVoid).method().args({dtAny}, 1).help("Liste:any"),
    member(remove, "cutRow", outdated, dtAny).method().args({dtInteger}, 1),
    member(insert, "einfuegen", outdated, dtVoid).method().args({dtInteger, dtAny}, 2),
    member(append, "anhaengen", outdated, dtVoid).method().args({dtAny}, 1),
    member(insertList, "einfuegeListe", outdated, dtVoid).method().args({dtInteger, dtAny}, 2),
    member(appendList, "anhaengeListe", outdated, dtVoid).method().args({dtAny}, 1),
    member(cursor, "CursorY", outdated, dtInteger).writable(),
    member(cursor, "ZeigerY", outdated, dtInteger).writable(),
    member(setDim, "setDim", outdated, dtVoid).method().args({dtInteger}, 1),
    member(setDim, "setzeDim", outdated, dtVoid).method().args({dtInteger}, 1),
    member(getCursor, "getCursor", outdated, dtInteger).method(),
    member(getCursor, "holeZeiger", outdated, dtInteger).method(),
    member(createNestedList, "create", outdated, dtList).method().args({dtInteger, dtString}, -2),
    endOfRows(List_1D::randomMembers),
};

// The ids are shared with the random-access table, but arguments and names differ: insertList
// takes no row here, createNestedList takes only a name, and "einfügen" means push instead of
// insert. performMember and createNestedList therefore look at dataType() before they decide which
// argument is the row.
constinit const MemberRow stackRows[] = {
    member(maxDim, "MaxDim", both, dtInteger).writable(),
    member(cursor, "Cursor", english, dtInteger).writable(),
    member(cursor, "Zeiger", german, dtInteger).writable(),
    member(setCursor, "setCursor", english, dtBoolean).method().args({dtInteger}, 1).help("Row:integer"),
    member(setCursor, "setzeZeiger", german, dtBoolean).method().args({dtInteger}, 1).help("Zeile:integer"),
    member(createNestedList, "createNestedList", english, dtList).method().args({dtString}, -1).help("[Name:string]"),
    member(createNestedList, "erzeugeSubListe", german, dtList).method().args({dtString}, -1).help("[Name:string]"),
    member(insertList, "pushList", english, dtVoid).method().args({dtAny}, 1).help("List:any"),
    member(insertList, "einfügeListe", german, dtVoid).method().args({dtAny}, 1).help("Liste:any"),
    member(top, "top", english, dtAny).method(),
    member(top, "lesen", german, dtAny).method(),
    member(pop, "pop", english, dtAny).method(),
    member(pop, "entnehmen", german, dtAny).method(),
    member(push, "push", english, dtVoid).method().args({dtAny}, 1).help("Entry:any"),
    member(push, "einfügen", german, dtVoid).method().args({dtAny}, 1).help("Eintrag:any"),
    member(insertList, "einfuegeListe", outdated, dtVoid).method().args({dtAny}, 1),
    member(push, "einfuegen", outdated, dtVoid).method().args({dtAny}, 1),
    member(cursor, "CursorY", outdated, dtInteger).writable(),
    member(cursor, "ZeigerY", outdated, dtInteger).writable(),
    member(setDim, "setDim", outdated, dtVoid).method().args({dtInteger}, 1),
    member(setDim, "setzeDim", outdated, dtVoid).method().args({dtInteger}, 1),
    member(getCursor, "getCursor", outdated, dtInteger).method(),
    member(getCursor, "holeZeiger", outdated, dtInteger).method(),
    member(createNestedList, "create", outdated, dtList).method().args({dtString}, -1),
    endOfRows(List_1D::stackMembers),
};
// clang-format on

// Messages of one-column lists.
constexpr std::uint32_t wrongCountMessage = 8040;
constexpr std::uint32_t incompatibleTypesMessage = 8044;
constexpr std::uint32_t illegalIndexMessage = 8476;
constexpr std::uint32_t invalidValueMessage = 8523;
constexpr std::uint32_t emptyMessage = 8544;
constexpr std::uint32_t beyondDimensionsMessage = 8550;
constexpr std::uint32_t notAListMessage = 8551;
constexpr std::uint32_t notListTypedMessage = 8256;
// Used by indexAccess when an index is given to a list that is not of type ldtList.
constexpr std::uint32_t randomAccessMessage = 8829;
} // namespace List_1DMember

// constinit guarantees static initialisation, so both tables are ready before the constructor of
// any dynamically initialised object runs. The end marker of each row array names the table built
// from it, so the two must be changed as a pair.
constinit MemberTable List_1D::randomMembers("List_1D", List_1DMember::randomRows);
constinit MemberTable List_1D::stackMembers("List_1D stack", List_1DMember::stackRows);

namespace {

using Value = TransientObject;

} // namespace

std::unique_ptr<MemberList> List_1D::memberTable() {
    return kindMembers().collectVisibleMembers(List::memberTable());
}

// The lookup in the base class is passed as a function, so it costs nothing unless the table calls
// it.
int List_1D::memberKind(const ZYQ_TableStringEntry* name) {
    return kindMembers().memberKindOr(name, [&] { return List::memberKind(name); });
}

std::int32_t List_1D::memberId(const ZYQ_TableStringEntry* name) {
    return kindMembers().memberIdOr(name, classNumber, [&] { return List::memberId(name); });
}

bool List_1D::accessMember(MemberAccess& request) {
    // A request without a name counts as handled even if indexAccess ends with an error, since
    // that error is already in the result.
    if (!request.name) {
        indexAccess(request);
        return true;
    }
    return kindMembers().accessMember(
        request, [&](std::int32_t id) { return performMember(request, id); },
        [&] { return List::accessMember(request); });
}

// A list without a path gives an empty text, so messages can be built for it too.
MsgArg List_1D::pathArgument() const {
    return MsgArg::fromString(getPath().value_or("").c_str());
}

// Turns a script argument into a row of this list. On false the error is set, and row may already
// have been overwritten with the refused number, so callers must not go on with it.
bool List_1D::rowOf(TransientObject& error, const TransientObject& argument, std::int32_t& row) {
    switch (argument.getKind()) {
    case Value::kindInteger:
        row = argument.getInteger();
        break;
    case Value::kindReal: {
        // Cutting off the fraction before the range test lets 2147483647.5 pass as 2147483647,
        // while 2.9 means row 2.
        double number = std::trunc(argument.getNumber());
        // The negated form also refuses NaN, for which every comparison is false. The test has to
        // precede the cast, because converting a double outside the range of the integer type is
        // undefined.
        if (!(number >= std::numeric_limits<std::int32_t>::min() &&
              number <= std::numeric_limits<std::int32_t>::max())) {
            error.setErrorId(CommonMessages::outOfRange);
            return false;
        }
        row = static_cast<std::int32_t>(number);
        break;
    }
    case Value::kindIndex:
        error.setErrorIdArg(List_1DMember::illegalIndexMessage, pathArgument());
        return false;
    default:
        error.setErrorIdArgs3(List_1DMember::incompatibleTypesMessage, pathArgument(),
                              MsgArg::fromInt(1), MsgArg::fromString("integer"));
        return false;
    }
    // Integers and reals meet here, and zero or negative rows have not been sorted out before, so
    // admitsRow alone decides on them.
    if (!admitsRow(row)) {
        error.setErrorIdArg(List_1DMember::beyondDimensionsMessage, pathArgument());
        return false;
    }
    return true;
}

// For a list that is not ldtList, the form without arguments reads by taking out the front entry
// and writes by pushing. An ldtList needs exactly one argument, the row.
void List_1D::indexAccess(MemberAccess& request) {
    Value& result = *request.result;
    bool writing = request.mode == MemberAccess::assignment;
    if (dataType() != ldtList) {
        if (request.argumentCount > 0) {
            result.setErrorIdArg(List_1DMember::randomAccessMessage, pathArgument());
            return;
        }
        if (!writing) {
            // Reading from an empty list leaves the result as it came and reports nothing, unlike
            // the members top and pop, which answer with emptyMessage.
            if (usedRows() > 0) {
                popFront(result);
                resolveCellValue(result);
            }
            return;
        }
        pushChecked(result, *request.assigned);
        return;
    }
    // The null test belongs here because arguments[0] is dereferenced right after it.
    if (request.argumentCount != 1 || !request.arguments) {
        result.setErrorIdArgs3(List_1DMember::wrongCountMessage, pathArgument(),
                               MsgArg::fromInt(request.argumentCount), MsgArg::fromInt(1));
        return;
    }
    std::int32_t row = 0;
    if (!rowOf(result, *request.arguments[0], row))
        return;
    if (!writing) {
        // Reading by index takes the entry out, unless the entry is read to be written back.
        if (request.mode == MemberAccess::readForUpdate)
            readRow(row, result);
        else if (takeRow(row, result))
            resolveCellValue(result);
        return;
    }
    const Value& value = *request.assigned;
    // Assigning void removes the entry instead of storing an empty one. A row beyond the used ones
    // has nothing to remove, so it is passed over without an error.
    if (value.getKind() == Value::kindVoid) {
        if (row <= usedRows()) {
            // This must come before valueColumn() is asked, so that the cell is taken out of
            // contents this list owns.
            makeOwnContents();
            Value taken;
            valueColumn()->takeCell(row, taken);
            entriesChanged();
        }
        return;
    }
    // checkValueForCell reports its refusal in result itself. storeEntry has no error parameter,
    // so its failure needs refuseUnstoredValue; the short circuit keeps the first message from
    // being followed by a second.
    if (checkValueForCell(result, value, 1, row) && !storeEntry(row, value, true))
        refuseUnstoredValue(result, value, 1, row);
}

void List_1D::readRow(std::int32_t row, TransientObject& out) {
    // An integer entry, a loop's common read, without the column's general read of a cell.
    std::int32_t integer = 0;
    // The data type is tested before the static_cast, which is valid only for an integer column.
    // If integerAt yields no integer for the row, the general read below takes over.
    if (column_ && column_->dataType() == ldtInteger &&
        static_cast<const IntegerExtendListVector*>(column_)->integerAt(row, integer)) {
        out.setInteger(integer);
        return;
    }
    getCell(1, row, out);
    // A number owns nothing and is neither a formula nor a path.
    if (Value::isPlainNumberKind(out.getKind()))
        return;
    // The entry stays in the list while the value leaves this method, so out gets its own value
    // before a formula or path in it is resolved.
    out.makeOwned();
    resolveCellValue(out);
}

// Void skips the value check and goes straight to pushEntry, whereas insertChecked drops void
// without inserting.
void List_1D::pushChecked(TransientObject& error, const TransientObject& value) {
    if (value.getKind() != Value::kindVoid && !checkValueForCell(error, value, 1, usedRows() + 1))
        return;
    // pushEntry works on a copy, so the value of the caller stays as it is.
    Value copy;
    copy.assign(value);
    // A failed push has two possible reasons. If the list is full, admitsInsertedRow sets that
    // message and returns false; only when there is room is the value itself reported as refused.
    if (!pushEntry(copy) && admitsInsertedRow(error, nullptr, usedRows() + 1))
        refuseUnstoredValue(error, value, 1, usedRows() + 1);
}

// The permission for a write by the script is asked first. If it is denied, List::putCell does not
// run and the list stays unchanged.
bool List_1D::putCell(TransientObject& error, std::int32_t column, std::int32_t row,
                      const TransientObject& value) {
    return admitsLanguageWrite(error, getPath().value_or("").c_str()) &&
           List::putCell(error, column, row, value);
}

// The column is ignored, as the list has just one.
bool List_1D::storeWrittenValue(std::int32_t, std::int32_t row, const TransientObject& value) {
    return storeEntry(row, value, true);
}

// Only fullness counts, so the row is unused and callers may pass any number.
bool List_1D::admitsInsertedRow(TransientObject& error, const char*, std::int32_t) const {
    if (!isFull())
        return true;
    error.setErrorIdArg(fullMessage, pathArgument());
    return false;
}

// Fullness is tested before the value, so a full list reports that it is full even for void, which
// would otherwise be ignored without a message.
void List_1D::insertChecked(TransientObject& error, std::int32_t row,
                            const TransientObject& value) {
    if (!admitsInsertedRow(error, nullptr, row))
        return;
    // The value is checked against row 1 whatever the target is, since append passes the largest
    // integer as row.
    if (!checkValueForCell(error, value, 1, 1) || value.getKind() == Value::kindVoid)
        return;
    Value copy;
    if (!insertEntry(row, storableCopy(value, copy)))
        refuseUnstoredValue(error, value, 1, row);
}

// Returns false only for an unknown id; a failed operation still returns true with the error in
// the result. The cases read their arguments without looking at argumentCount, so the args() of a
// table row must agree with what its case uses.
bool List_1D::performMember(MemberAccess& request, std::int32_t id) {
    Value& result = *request.result;
    TransientObject* const* arguments = request.arguments;
    bool assigning = request.mode == MemberAccess::assignment;
    switch (id) {
    case List_1DMember::maxDim: {
        if (!assigning) {
            result.setInteger(rowLimit());
            // The limit belongs to the format, so the answer also tells whether this list owns its
            // format.
            request.ownership = ownsFormat() ? 1 : 0;
            return true;
        }
        double wanted = request.assigned->numericValue();
        // The number is tested as a double, before the cast, because a value too large for the
        // integer type could not be converted.
        if (!ListBounds::admitsLimit(wanted, ListBounds::maxRow)) {
            result.setErrorId(CommonMessages::outOfRange);
            return true;
        }
        auto limit = static_cast<std::int32_t>(wanted);
        // Assigning the present limit does nothing, so it does not make the list take its own
        // contents and format needlessly.
        if (limit != rowLimit()) {
            makeOwnContents();
            makeOwn(formatPart);
            setDimensions(1, limit);
        }
        return true;
    }
    case List_1DMember::cursor: {
        if (!assigning) {
            result.setInteger(cursorRow());
            return true;
        }
        std::int32_t row = 0;
        // A refused row leaves the cursor where it was, with the reason in result.
        if (rowOf(result, *request.assigned, row))
            setCursor(1, row);
        return true;
    }
    case List_1DMember::setCursor:
    case List_1DMember::read:
    case List_1DMember::remove:
    case List_1DMember::push:
    case List_1DMember::append:
        return performWithArgument(id, *arguments[0], result);
    case List_1DMember::top:
    case List_1DMember::pop:
        if (usedRows() == 0) {
            result.setErrorIdArg(List_1DMember::emptyMessage, pathArgument());
            return true;
        }
        if (id == List_1DMember::pop) {
            popFront(result);
        } else {
            Value cell;
            getCell(1, 1, cell);
            // cell ends with this block and the entry stays in the list, so result must own its
            // value.
            result.assign(cell);
            result.makeOwned();
        }
        resolveCellValue(result);
        return true;
    case List_1DMember::insert: {
        double row = arguments[0]->numericValue();
        // Refuses NaN as well as numbers below 1, so 0.5 is an error here and is not cut to 0.
        if (!(row >= 1)) {
            result.setErrorIdArgs2(List_1DMember::invalidValueMessage, pathArgument(),
                                   MsgArg::fromInt(1));
            return true;
        }
        // A row past the end is pulled back instead of refused: with 4 entries, 9 becomes 5, right
        // after the last, and 2.7 becomes 2. Taking the minimum before the cast also keeps huge
        // numbers within the integer range.
        insertChecked(result, static_cast<std::int32_t>(std::min<double>(row, usedRows() + 1)),
                      *arguments[1]);
        return true;
    }
    case List_1DMember::getCursor:
        result.setInteger(cursorRow());
        return true;
    case List_1DMember::setDim:
        setDimChecked(result, *arguments[0]);
        return true;
    case List_1DMember::createNestedList:
        createNestedList(request);
        return true;
    case List_1DMember::insertList: {
        // Other types take the list as their first and only argument. A stack receives it at row
        // 1, its top; otherwise it goes behind the last entry.
        if (dataType() != ldtList) {
            insertListEntries(result, *arguments[0], dataType() == ldtStack ? 1 : usedRows() + 1);
            return true;
        }
        double row = arguments[0]->numericValue();
        if (!(row >= 1)) {
            result.setErrorIdArgs2(List_1DMember::invalidValueMessage, pathArgument(),
                                   MsgArg::fromInt(1));
            return true;
        }
        insertListEntries(result, *arguments[1],
                          static_cast<std::int32_t>(std::min<double>(row, usedRows() + 1)));
        return true;
    }
    case List_1DMember::appendList:
        insertListEntries(result, *arguments[0], usedRows() + 1);
        return true;
    default:
        return false;
    }
}

void List_1D::setDimChecked(TransientObject& error, const TransientObject& argument) {
    // Cutting off the fraction comes first, so -1.7 counts as -1. With 5 entries a limit of 5 is
    // accepted and 4 is refused, which means that no entry is ever cut off. NaN fails the range
    // test and is refused.
    double wanted = std::trunc(argument.numericValue());
    // -1 is no limit, which holds any number of entries.
    if (wanted != -1 && !(wanted >= 0 && wanted >= usedRows() && wanted <= ListBounds::maxRow)) {
        error.setErrorIdArgs2(List_1DMember::invalidValueMessage, pathArgument(),
                              MsgArg::fromInt(1));
        return;
    }
    auto limit = static_cast<std::int32_t>(wanted);
    if (limit == rowLimit())
        return;
    makeOwn(formatPart);
    makeOwnContents();
    setDimensions(1, limit);
}

// Copies the first column of another list into this one. Source, room and column types are checked
// before anything changes, so an error from these checks leaves the list as it was.
void List_1D::insertListEntries(TransientObject& error, const TransientObject& argument,
                                std::int32_t row) {
    const List* source = argument.getList();
    if (!source) {
        error.setErrorIdArg(List_1DMember::notAListMessage, pathArgument());
        return;
    }
    const ListFormat* sourceFormat = source->format();
    // A source with a row index is read from column 0, and one with a column index starts at row
    // 0. If its last used row is 4, that gives 5 entries with a column index and 4 without.
    std::int32_t sourceColumn = sourceFormat && sourceFormat->hasRowIndex() ? 0 : 1;
    std::int32_t firstRow = sourceFormat && sourceFormat->hasColumnIndex() ? 0 : 1;
    std::int32_t count = std::max(source->lastUsedRow() - firstRow + 1, 0);
    // The whole source must fit or nothing goes in: with a limit of 10 and 7 entries, a source of
    // 4 is refused because 3 is less than 4. Void entries count here although they are skipped
    // later.
    if (rowLimit() > 0 && rowLimit() - usedRows() < count) {
        error.setErrorIdArg(fullMessage, pathArgument());
        return;
    }
    if (!checkColumnTypes(error, source->cellFormatType(sourceColumn, 1), cellFormatType(1, 1), 1,
                          getPath().value_or("").c_str()))
        return;
    // Taken first, so that a list inserted into itself reads its entries as they were.
    std::vector<Value> entries(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        source->getCell(sourceColumn, firstRow + i, entries[i]);
        // The source may be this very list, so each entry must own its value before the insertions
        // change the list.
        entries[i].makeOwned();
    }
    makeOwnContents();
    // Collects the messages about skipped entries and is then dropped, so the script does not
    // learn of them.
    Value refused;
    for (Value& entry : entries) {
        // An entry the entries cannot hold is left out; the others go in.
        if (entry.getKind() == Value::kindVoid || !checkValueForCell(refused, entry, 1, 1))
            continue;
        // A queue takes its entries by pushEntry, without regard to row. Elsewhere row advances
        // only after a successful insertion, which keeps the source order without gaps: a and b
        // put on a stack land in rows 1 and 2, with a on top.
        if (dataType() == ldtQueue)
            pushEntry(entry);
        else if (insertAt(row, entry, false))
            ++row;
    }
}

void List_1D::createNestedList(MemberAccess& request) {
    Value& result = *request.result;
    // Without an argument array the count is taken as 0, which guards the accesses below.
    std::int32_t count = request.arguments ? request.argumentCount : 0;
    // A random-access list given a row replaces the entry there; otherwise the new list is a
    // new entry, at the top of a stack, else after the last one.
    bool replaces = dataType() == ldtList && count > 0;
    // This row holds unless an entry is replaced; in that case rowOf overwrites it.
    std::int32_t row = dataType() == ldtStack ? 1 : usedRows() + 1;
    // Without a row argument the name comes first; when an entry is replaced, it moves to second
    // place.
    const Value* name = count > 0 ? request.arguments[0] : nullptr;
    if (replaces) {
        if (!rowOf(result, *request.arguments[0], row))
            return;
        name = count > 1 ? request.arguments[1] : nullptr;
    }
    std::uint8_t type = cellFormatType(1, 1);
    // Tested before the new list is created, since an entry type that is no list type cannot hold
    // it.
    if (!isListTyped(type)) {
        result.setErrorIdArg(List_1DMember::notListTypedMessage, pathArgument());
        return;
    }
    // A replacement goes to a row that rowOf has admitted, so only a new entry needs the test for
    // a full list.
    if (!replaces && !admitsInsertedRow(result, nullptr, row))
        return;
    std::string listName = name ? name->getString() : nestedListName(type, std::to_string(row));
    Value cell;
    cell.setOwnedObject(Value::kindListVar, ListVar::withNewList(type, listName.c_str()), true);
    if (!(replaces ? storeEntry(row, cell, true) : insertAt(row, cell, false))) {
        refuseUnstoredValue(result, cell, 1, row);
        return;
    }
    // The result is read back from the list, so the script gets the stored entry and not the local
    // cell.
    getCell(1, row, result);
    resolveCellValue(result);
}

bool List_1D::performWithArgument(std::int32_t id, const TransientObject& argument,
                                  TransientObject& result) {
    switch (id) {
    case List_1DMember::setCursor: {
        std::int32_t row = 0;
        // setCursor answers with true or false, so the error of rowOf is caught here and dropped.
        // Assigning to the cursor member reports the same error instead.
        Value refused;
        bool valid = rowOf(refused, argument, row);
        if (valid)
            setCursor(1, row);
        result.setBoolean(valid);
        return true;
    }
    case List_1DMember::read:
    case List_1DMember::remove: {
        std::int32_t row = 0;
        if (!rowOf(result, argument, row))
            return true;
        // takeRow leaves its value unresolved, so that step follows here; readRow resolves on its
        // own.
        if (id == List_1DMember::remove) {
            takeRow(row, result);
            resolveCellValue(result);
        } else {
            readRow(row, result);
        }
        return true;
    }
    case List_1DMember::push:
        pushChecked(result, argument);
        return true;
    case List_1DMember::append:
        // The insertion places a row beyond the entries right after the last one, so the
        // entries are not counted here as well.
        insertChecked(result, std::numeric_limits<std::int32_t>::max(), argument);
        return true;
    default:
        return false;
    }
}

// False sets no error and only means that this shortcut does not apply, so the caller needs the
// ordinary read to learn the reason.
bool List_1D::readIntegerAtOnce(std::int32_t row, std::int32_t& entry) const {
    // The row as rowOf admits an integer, the entry as readRow reads an integer.
    return admitsRow(row) && column_ && column_->dataType() == ldtInteger &&
           static_cast<const IntegerExtendListVector*>(column_)->integerAt(row, entry);
}

// Each refusal comes before the first change, so after false the caller can still append in the
// ordinary way.
bool List_1D::appendIntegerAtOnce(std::int32_t entry) {
    // The checks of insertChecked and insertEntry that an integer passes without a word.
    if (!ownsContents() || !column_ || column_->dataType() != ldtInteger || !format() ||
        !format()->knownToTake(1, Value::kindInteger))
        return false;
    // The value column counts its rows from 1.
    auto& integers = static_cast<IntegerExtendListVector&>(*column_);
    // Read once before the append; the new entry then lies in row used + 1.
    std::int32_t used = integers.getUsedCount();
    if (isFullAt(used))
        return false;
    integers.appendInteger(entry);
    entriesChanged();
    // A cursor beyond the new entry moves along by one: with 4 entries before, the new row is 5,
    // so a cursor at 7 goes to 8 while one at 5 stays.
    if (used + 1 < cursorRow())
        setCursor(1, cursorRow() + 1);
    return true;
}

// The column argument is ignored and column is set to 1 even if the row is then refused.
bool List_1D::resolveCellArguments(TransientObject& error, const TransientObject*,
                                   const TransientObject& rowArgument, std::int32_t& column,
                                   std::int32_t& row) {
    column = 1;
    return rowOf(error, rowArgument, row);
}
