// The format members of a table's index lines: the data type, joint format and format string of
// the column names, the sorted index and unique-key flags of both lines, and whether the column
// names belong to the contents or to the format.
#include "KorvantCore/lists/ColumnStore.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/lists/TableMembers.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"

namespace {

using Value = TransientObject;

constexpr std::uint32_t notAListMessage = 8256;

// The bits of ListFormat::getIndexFlags: the row names (column 0), then the column names (row 0).
constexpr std::uint8_t rowNamesIndexedBit = 0x1;
constexpr std::uint8_t rowNamesUniqueBit = 0x2;
constexpr std::uint8_t columnNamesIndexedBit = 0x4;
constexpr std::uint8_t columnNamesUniqueBit = 0x8;

// The format of the column-index row as a change record at row 0.
FormatChange columnNamesLevels(ListFormat& format) {
    // Column 1 with row 0 addresses the names row; getLevels then fills the record with that row's
    // current settings.
    FormatChange change;
    change.columnNumber = 1;
    change.rowNumber = 0;
    format.getLevels(change);
    return change;
}

// The last flag is reached through the default branch, so callers may pass only the four index
// flag members.
std::uint8_t indexBitOf(std::int32_t id) {
    switch (id) {
    case TableMember::fastAccessColumnIndex:
        return columnNamesIndexedBit;
    case TableMember::uniqueKeyColumnIndex:
        return columnNamesUniqueBit;
    case TableMember::fastAccessRowIndex:
        return rowNamesIndexedBit;
    default:
        return rowNamesUniqueBit;
    }
}

} // namespace

void Table::accessIndexLineFormat(MemberAccess& request, std::int32_t id) {
    Value& result = *request.result;
    const char* member = request.name ? request.name->getText() : "";
    // Reads need a format as well, since both branches below use it without a further check.
    if (!format())
        makeOwn(formatPart);
    if (request.mode != MemberAccess::assignment) {
        // Tells the caller whether the value read comes from the table's own format or from a
        // shared one.
        request.ownership = ownsFormat() ? 1 : 0;
        FormatChange names = columnNamesLevels(*format());
        switch (id) {
        case TableMember::dataTypeColumnIndex:
            result.setString(dataTypeName(format()->getRowIndexDataType()));
            return;
        case TableMember::commonFormatColumnIndex: {
            // The cast gives null for a missing prototype or one that is not a list, and both end
            // in the error.
            const auto* prototype = dynamic_cast<const List*>(names.prototypeList);
            if (!isListTyped(names.dataTypeCode) || !prototype)
                result.setErrorIdArg(notAListMessage, MsgArg::fromString(member));
            else
                result.setBoolean(prototype->ownershipFlags() & jointFormatFlag);
            return;
        }
        case TableMember::formatStringColumnIndex:
            result.setString(names.formatText ? names.formatText : "");
            return;
        case TableMember::columnIndexContents:
            result.setBoolean(format()->columnIndexInContents());
            return;
        default:
            // Any set bit reads as true: with flags 0x6, the column names are indexed (0x4) but
            // not unique (0x8).
            result.setBoolean(format()->getIndexFlags() & indexBitOf(id));
            return;
        }
    }
    const Value& assigned = *request.assigned;
    switch (id) {
    case TableMember::dataTypeColumnIndex: {
        // Code 0 means the name matched no data type, so the format stays unchanged.
        std::uint8_t code = dataTypeByName(assigned.getString());
        if (code == 0)
            result.setErrorId(CommonMessages::outOfRange);
        else
            formatColumn(-1, code, false, false);
        return;
    }
    case TableMember::commonFormatColumnIndex:
        setCommonFormatFlag(result, member, assigned, -1, false);
        return;
    case TableMember::formatStringColumnIndex: {
        // Own parts are taken before the record is filled, so that it is read from the format it
        // will be applied to.
        makeOwn(formatPart);
        makeOwnContents();
        FormatChange change = columnNamesLevels(*format());
        // The type goes along with the format string, using the value just read, so setting the
        // string leaves the type as it is.
        change.mask = FormatChange::dataType | FormatChange::formatString;
        const char* text = assigned.getString();
        // An empty string is passed as null, which removes the format string; reading it back
        // gives "" again.
        change.formatText = text && *text ? text : nullptr;
        applyFormatRecord(change);
        return;
    }
    case TableMember::fastAccessColumnIndex:
    case TableMember::fastAccessRowIndex:
        setFastAccess(id == TableMember::fastAccessColumnIndex, assigned.getBoolean());
        return;
    case TableMember::uniqueKeyColumnIndex:
        // The flag is stored in the format, so a shared format is separated first to keep the
        // setting from reaching other lists.
        makeOwn(formatPart);
        format()->setIndexRowSingleKey(assigned.getBoolean());
        return;
    case TableMember::uniqueKeyRowIndex:
        makeOwn(formatPart);
        format()->setRowIndexColumnSingleKey(assigned.getBoolean());
        return;
    // Reached for the member that says whether the column names belong to the contents. Both parts
    // are made own because the names move between them.
    default: {
        makeOwnContents();
        makeOwn(formatPart);
        setColumnIndexInContents(assigned.getBoolean());
        return;
    }
    }
}

// Reads the current settings of the names line, changes only type and index flag, and applies the
// record. Column names are addressed as column 1, row 0, and row names as column 0, row 1.
void Table::setFastAccess(bool columnNames, bool on) {
    makeOwn(formatPart);
    makeOwnContents();
    FormatChange change;
    change.columnNumber = columnNames ? 1 : 0;
    change.rowNumber = columnNames ? 0 : 1;
    format()->getLevels(change);
    change.mask = FormatChange::dataType | FormatChange::withTree;
    // A names line without a type becomes a string line, since the type is part of what is
    // applied.
    if (change.dataTypeCode == 0)
        change.dataTypeCode = ldtString;
    change.withTreeFlag = on;
    // The names are rebuilt in a column of the new kind, so that lookups by name go through the
    // sorted index or not.
    applyFormatRecord(change);
}
