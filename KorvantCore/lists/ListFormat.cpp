/*
 * Resolves and changes the formats of a list's cells in four layers: list-wide values, column
 * entries, row entries and cell entries, where a later layer outranks an earlier one. Lookups
 * start from the list-wide or index-line values and let the entries found in the tables write over
 * them, or ask the entries from the cell downwards. Changes come as a FormatChange whose mask
 * names level and attribute; applyChange spreads it over the tables and clears what the new value
 * outranks. The tables keep search cursors, so walks in order and single jumps use different
 * calls. A table pointer is null while it has no entries, and writeTo and readFrom carry the same
 * layers through a stream.
 */
#include "KorvantCore/lists/ListFormat.h"

#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/DataTypeAttributes.h"
#include "KorvantCore/lists/ExtendListVector.h"
#include "KorvantCore/lists/FieldArray.h"
#include "KorvantCore/lists/FormatAttributes.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/ListBounds.h"
#include "KorvantCore/lists/ListColours.h"
#include "KorvantCore/lists/ListFormatVector.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

namespace ListFormatKeyword {
// 1 to n in row order, which the table checks when the core starts.
enum Id : std::int32_t {
    // The ids start at 1 because find returns 0 for a word that is no keyword, which readFrom and
    // isFormatKeyword test for.
    permissionIF = 1,
    colIndex,
    rowIndex,
    maxCol,
    maxRow,
    showType,
    defFont,
    defColor,
    defColorField,
    defPermission,
    defJustification,
    defFontColor,
    defColorFont,
    defWidth,
    defType,
    defCount,
    defFString,
    defPrototype,
    rowVector,
    colVector,
    fieldArray,
    colIndContents,
    maxFont,
    defHeight,
};

// A new keyword goes into the enum and into these rows at the same place, and the row without a
// name stays last.
constinit const KeywordRow rows[] = {
    {permissionIF, "permissionIF"},
    {colIndex, "colIndex"},
    {rowIndex, "rowIndex"},
    {maxCol, "maxCol"},
    {maxRow, "maxRow"},
    {showType, "showType"},
    {defFont, "defFont"},
    {defColor, "defColor"},
    {defColorField, "defColorField"},
    {defPermission, "defPermission"},
    {defJustification, "defJustification"},
    {defFontColor, "defFontColor"},
    {defColorFont, "defColorFont"},
    {defWidth, "defWidth"},
    {defType, "defType"},
    {defCount, "defCount"},
    {defFString, "defFString"},
    {defPrototype, "defPrototype"},
    {rowVector, "rowVector"},
    {colVector, "colVector"},
    {fieldArray, "fieldArray"},
    {colIndContents, "colIndContents"},
    {maxFont, "maxFont"},
    {defHeight, "defHeight"},
    {0, nullptr},
};
} // namespace ListFormatKeyword

constinit KeywordTable ListFormat::keywords("ListFormat", ListFormatKeyword::rows);

namespace {

// Table and sequence are the two list kinds that start without a fixed number of columns; the
// constructor gives the others one column.
constexpr std::uint8_t listTypeTable = 6;
constexpr std::uint8_t listTypeSequence = 25;
// The type an index cell has when no entry gives it another one.
constexpr std::uint8_t stringType = 4;

// What a data type brings along by itself: a width, a format string, null where the type has none,
// and an alignment. Code 3, for example, gives 15, "-15.2" and 2.
struct TypeDescriptor {
    std::int16_t width;
    const char* formatString;
    std::uint8_t alignment;
};

// Indexed by the list data-type code.
constexpr TypeDescriptor typeDescriptors[29] = {
    {0, nullptr, 2},  {5, "AAAAA", 2},  {10, nullptr, 2}, {15, "-15.2", 2}, {20, nullptr, 1},
    {20, nullptr, 1}, {20, nullptr, 1}, {20, nullptr, 1}, {20, nullptr, 1}, {20, nullptr, 1},
    {15, nullptr, 2}, {10, nullptr, 2}, {0, nullptr, 2},  {0, nullptr, 2},  {10, "-15.2", 2},
    {15, nullptr, 2}, {15, nullptr, 2}, {0, nullptr, 2},  {0, nullptr, 2},  {0, nullptr, 2},
    {0, nullptr, 2},  {0, nullptr, 2},  {10, nullptr, 1}, {20, nullptr, 2}, {15, nullptr, 2},
    {20, nullptr, 1}, {0, nullptr, 1},  {15, nullptr, 2}, {0, nullptr, 2},
};

// Index 0 is the index line in both directions: (0, 5) and (3, 0) are headers, and (1, 1) is the
// first data cell.
bool isHeader(std::int32_t column, std::int32_t row) {
    return column == 0 || row == 0;
}

// A null text equals an empty one, so a missing format string does not count as a difference.
bool sameText(const char* a, const char* b) {
    return std::strcmp(a ? a : "", b ? b : "") == 0;
}

// Copies the table itself, not the pointer, so that two formats do not change each other's
// entries; null stays null.
template <class T> std::unique_ptr<T> copyOf(const std::unique_ptr<T>& source) {
    return source ? std::make_unique<T>(*source) : nullptr;
}

// Version 15.0.5 and later, and 15.0.4 from build 778 on, write the column-index contents in the
// new form.
bool writesNewColumnIndexContents(const ObjFileReader& reader) {
    // The packed number holds 15 in its upper half, so this is 983040 + 5 = 983045 and a plain
    // comparison orders versions. The one before it, 983044, is decided by the build: 777 is old,
    // 778 is new.
    constexpr int newFormVersion = (15 << 16) | 5;
    constexpr int lastOldBuildVersion = (15 << 16) | 4;
    return reader.packedVersion() >= newFormVersion ||
           (reader.packedVersion() == lastOldBuildVersion && reader.buildNumber() > 777);
}

// A fixed count beyond the list bound, or below 1 other than -1, comes from a damaged file: the
// list then has none, so that no member fills the whole of it and no change of the format drops
// its rows.
std::int32_t fixedCountRead(ObjFileReader& reader, std::int32_t bound) {
    // The number is read before it is judged, so the reader stands behind it in either case.
    std::int32_t count = reader.readInt();
    if (ListBounds::admitsLimit(count, bound))
        return count;
    // A bad count does not stop the reading; it is noted and replaced by -1, the value for no
    // fixed count.
    ExtendListVector::noteInvalidContent();
    return -1;
}

// Keywords compare without letter case, as the keyword tables do.
bool isBlockKeyword(const char* keyword) {
    // writeTo spells the keyword "listFormat"; the comparison without case makes both spellings
    // meet.
    return compareKeywordNoCase(keyword, "listformat") == 0;
}

// The entry as the attributes of a data type when it is one: a damaged file may hold others
// in the place of the index's.
const DataTypeAttributes* dataTypeEntry(const FormatAttributes* entry) {
    // Null goes through as null, so callers can hand over the result of a lookup directly.
    return entry && entry->isKindOf(DataTypeAttributes::Class())
               ? static_cast<const DataTypeAttributes*>(entry)
               : nullptr;
}

} // namespace

// The list kind decides the column count only when there is no source, since copyFrom replaces
// maxColumn_ along with the rest.
ListFormat::ListFormat(const ListFormat* source, std::uint8_t listKind)
    : maxColumn_(listKind == listTypeTable || listKind == listTypeSequence ? -1 : 1),
      defaultFieldColour_(ListColours::windowColour()),
      defaultFontColour_(ListColours::windowTextColour()) {
    if (source)
        copyFrom(*source);
}

ListFormat::~ListFormat() = default;

// Makes a deep copy: prototype and tables are cloned, and the old ones are released by the
// assignments. The search position in lastColumn_ and the kinds collected by learnTakes are not
// taken over. Copying a format onto itself ends before changed() is called.
void ListFormat::copyFrom(const ListFormat& source) {
    if (&source == this)
        return;
    changed();
    flags_ = source.flags_;
    justification_ = source.justification_;
    defaultType_ = source.defaultType_;
    defaultFont_ = source.defaultFont_;
    defaultWidth_ = source.defaultWidth_;
    maxColumn_ = source.maxColumn_;
    maxRow_ = source.maxRow_;
    defaultFieldColour_ = source.defaultFieldColour_;
    defaultFontColour_ = source.defaultFontColour_;
    defaultFormatString_ = source.defaultFormatString_;
    prototype_ = DataTypeAttributes::clonePrototype(source.prototype_.get());
    columns_ = copyOf(source.columns_);
    rows_ = copyOf(source.rows_);
    fields_ = copyOf(source.fields_);
}

// Drops the format string, the prototype and the entries but keeps the plain list-wide values,
// such as type, font, colours, width and fixed counts. It is therefore not a return to the state
// of a new format.
void ListFormat::clear() {
    changed();
    defaultFormatString_.clear();
    prototype_.reset();
    columns_.reset();
    rows_.reset();
    fields_.reset();
}

// Adds up a fixed base, the text with its terminating null, and what prototype and tables report.
// A format with the string "-15.2" and nothing else gives 72 + 5 + 1 = 78.
std::size_t ListFormat::memUsage() const {
    std::size_t bytes = 72;
    if (!defaultFormatString_.empty())
        bytes += defaultFormatString_.size() + 1;
    if (prototype_)
        bytes += prototype_->memUsage();
    if (columns_)
        bytes += columns_->memUsage();
    if (rows_)
        bytes += rows_->memUsage();
    if (fields_)
        bytes += fields_->memUsage();
    return bytes;
}

// Codes can come unchecked from a stream, as defType does, so the three type lookups test the
// bound before indexing. The last code is 28; 29 gives width 0, no format string and alignment 2.
std::int16_t ListFormat::typeWidth(std::uint8_t code) {
    return code < std::size(typeDescriptors) ? typeDescriptors[code].width : 0;
}

const char* ListFormat::typeFormatString(std::uint8_t code) {
    return code < std::size(typeDescriptors) ? typeDescriptors[code].formatString : nullptr;
}

std::uint8_t ListFormat::typeAlignment(std::uint8_t code) {
    return code < std::size(typeDescriptors) ? typeDescriptors[code].alignment : 2;
}

// Lookups

FormatAttributes* ListFormat::columnEntry(std::int32_t column, bool sequential) {
    // Sequential lookups go on from the table's cursor and suit ascending indexes; the other way
    // searches from the start and suits a jump to any index.
    if (!columns_)
        return nullptr;
    return sequential ? columns_->find(column) : columns_->findFromStart(column);
}

FormatAttributes* ListFormat::rowEntry(std::int32_t row, bool sequential) {
    if (!rows_)
        return nullptr;
    return sequential ? rows_->find(row) : rows_->findFromStart(row);
}

// Searches by the cursors of the field table, with no variant from the start. A caller that jumps
// about resets them first, as getCellFormatAt and getLevels do.
FormatAttributes* ListFormat::cellEntry(std::int32_t column, std::int32_t row) {
    return fields_ ? fields_->find(column, row) : nullptr;
}

// Hands out numbers that differ across all formats of the process, starting with 1. Relaxed order
// is enough because the increment alone makes them distinct; no other data is published through
// the counter.
std::uint64_t ListFormat::nextVersion() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Remembers per column which kinds were taken, one bit each: kind 4 sets the value 16. Kinds from
// 64 on have no bit in the 64-bit set and are left out, as the shift would be undefined for them.
void ListFormat::learnTakes(std::int32_t column, std::uint8_t kind) const {
    if (kind >= 64)
        return;
    // Columns share the slots by remainder, so a column that meets another one in its slot pushes
    // it out and starts with an empty set. The cast to unsigned keeps the index in range for a
    // negative column too. A missing bit therefore means not known, not that the kind was refused.
    TakenKinds& known = takenKinds_[static_cast<std::uint32_t>(column) % takenSlots];
    if (known.column != column)
        known = {column, 0};
    known.kinds |= std::uint64_t{1} << kind;
}

// Needed before a sequential lookup that does not follow on the last one, since the cursors would
// otherwise stand behind the wanted index.
void ListFormat::resetCursors() {
    if (columns_)
        columns_->resetCursor();
    if (rows_)
        rows_->resetCursor();
    if (fields_)
        fields_->resetCursors();
}

// Fills in what a cell has before any entry applies. Index cells take fixed values here, not the
// list-wide ones, so a list-wide font or permission does not reach row 0 or column 0.
void ListFormat::startCellFormat(CellFormat& out, std::int32_t column, std::int32_t row,
                                 bool stringHeader) {
    out = CellFormat{};
    out.unsetMask = ~0u;
    out.covered = 1;
    out.width = defaultWidth_;
    bool header = isHeader(column, row);
    if (header && stringHeader) {
        // The format string and prototype of the list belong to its data type, so an index cell
        // with string type goes without them.
        out.dataType = stringType;
    } else {
        out.dataType = defaultType_;
        out.formatString = defaultFormatString();
        // The prototype is lent, not copied: it stays owned by the format and is gone after the
        // next change of the list-wide type.
        out.prototype = prototype_.get();
    }
    if (header) {
        // These five values are repeated in turnHeaderValuesIntoRemovals, which drops header
        // entries equal to them. A change here needs the same change there.
        out.font = 0;
        out.permission = 1;
        out.justification = 1;
        out.fontColour = ListColours::windowTextColour();
        out.fieldColour = ListColours::windowColour();
    } else {
        out.font = defaultFont_;
        out.permission = defaultPermission();
        out.justification = defaultJustification();
        out.fontColour = defaultFontColour_;
        out.fieldColour = defaultFieldColour_;
    }
}

// Applies column, row and cell entry in this order, so the last one that sets an attribute wins.
// With list-wide font 0, column 2 at font 1 and row 5 at font 2, cell (2, 5) gets font 2 unless
// its own entry sets another. Sequential calls are meant for a walk down one column after another.
void ListFormat::getCellFormat(CellFormat& out, std::int32_t column, std::int32_t row,
                               bool sequential) {
    startCellFormat(out, column, row, true);
    if (!sequential) {
        resetCursors();
    } else if (column != lastColumn_) {
        // A new column begins again with low rows, so the row cursor has to go back; the column
        // cursor may go on, since the columns ascend.
        if (rows_)
            rows_->resetCursor();
    }
    // Kept after a jump as well, so that a sequential call for the same column can go on from
    // there.
    lastColumn_ = column;
    // Row 0 holds the column index, which has formats of its own; a column's entry covers its data
    // cells and not its heading.
    if (row != 0)
        if (FormatAttributes* entry = columnEntry(column, true))
            entry->applyTo(out);
    // Column 0 likewise stays out of the row entries, except for the corner (0, 0), which belongs
    // to row 0.
    if (column != 0 || row == 0)
        if (FormatAttributes* entry = rowEntry(row, true))
            entry->applyTo(out);
    if (FormatAttributes* entry = cellEntry(column, row))
        entry->applyTo(out);
}

// The variant for a single cell out of order: column and row entries are searched from the start,
// and lastColumn_ is left as it is.
void ListFormat::getCellFormatAt(CellFormat& out, std::int32_t column, std::int32_t row) {
    startCellFormat(out, column, row, true);
    if (row != 0)
        if (FormatAttributes* entry = columnEntry(column, false))
            entry->applyTo(out);
    if (FormatAttributes* entry = rowEntry(row, false))
        entry->applyTo(out);
    // The cell lookup works by cursor, so it has to start over for a cell that may lie before the
    // last one asked for.
    if (fields_)
        fields_->resetCursors();
    if (FormatAttributes* entry = cellEntry(column, row))
        entry->applyTo(out);
}

// Row 1 stands for any data row here, so that only column 0 counts as an index line. Row and cell
// entries have no part in the result.
void ListFormat::getColumnFormat(CellFormat& out, std::int32_t column, bool sequential) {
    startCellFormat(out, column, 1, true);
    if (FormatAttributes* entry = columnEntry(column, sequential))
        entry->applyTo(out);
}

// Fills the change with the present values, kept apart by level instead of merged. The caller sets
// wholeList, or the column and row number, before the call; those and the mask stay untouched.
// Texts and prototypes are lent by the format.
void ListFormat::getLevels(FormatChange& change) {
    for (FormatChange::Attributes& level : change.levels)
        level = FormatChange::Attributes{};
    change.withTreeFlag = false;
    change.singleKeyFlag = false;
    change.xmlFlag = false;
    change.prototypeList = nullptr;
    change.formatText = nullptr;
    if (change.wholeList) {
        change.dataTypeCode = defaultType_;
        change.formatText = defaultFormatString();
        change.prototypeList = prototype_.get();
        // The list-wide values travel in the column level, where applyWholeList looks for them
        // again.
        FormatChange::Attributes& values = change.levels[FormatChange::column];
        values.font = defaultFont_;
        values.fontColour = defaultFontColour_;
        values.fieldColour = defaultFieldColour_;
        values.permission = defaultPermission();
        values.justification = defaultJustification();
        values.width = defaultWidth_;
        return;
    }
    std::int32_t column = change.columnNumber;
    std::int32_t row = change.rowNumber;
    // Starts with the type a cell has without entries: string in the row index column, else the
    // list-wide type with its format string and prototype.
    change.dataTypeCode = column == 0 ? stringType : defaultType_;
    if (column != 0) {
        change.formatText = defaultFormatString();
        change.prototypeList = prototype_.get();
    }
    if (FormatAttributes* entry = columnEntry(column, false)) {
        // fillLevels also writes the data type parts. An entry of type 0 has no type of its own,
        // so the inherited type, text and prototype are put back from the copy.
        FormatChange kept = change;
        entry->fillLevels(change, FormatChange::column);
        if (entry->dataType() == 0) {
            change.dataTypeCode = kept.dataTypeCode;
            change.formatText = kept.formatText;
            change.prototypeList = kept.prototypeList;
        }
    }
    // In row 0 the column's type does not count; the type of the index row replaces it, and the
    // entry of row 0 may fill in the rest below.
    if (row == 0) {
        change.dataTypeCode = getRowIndexDataType();
        change.formatText = nullptr;
        change.prototypeList = nullptr;
        change.withTreeFlag = false;
        change.singleKeyFlag = false;
    }
    if (FormatAttributes* entry = rowEntry(row, false)) {
        FormatChange kept = change;
        entry->fillLevels(change, FormatChange::row);
        // A data type belongs to columns and to row 0. For any other row the values found through
        // the column are restored, so a row entry contributes display attributes alone.
        if (row != 0 || entry->dataType() == 0) {
            change.dataTypeCode = kept.dataTypeCode;
            change.formatText = kept.formatText;
            change.prototypeList = kept.prototypeList;
            change.withTreeFlag = kept.withTreeFlag;
            change.singleKeyFlag = kept.singleKeyFlag;
        }
    }
    if (fields_)
        fields_->resetCursors();
    if (FormatAttributes* entry = cellEntry(column, row))
        entry->fillLevels(change, FormatChange::cell);
}

// Asks from the strongest layer down, cell, row, column, and stops at the first that answers; -1
// means not set. The 64-bit result keeps a colour such as 0xFFFFFFFF, which is 4294967295, apart
// from -1.
std::int64_t ListFormat::getAttribute(std::int32_t column, std::int32_t row, std::uint32_t cellBit,
                                      bool sequential) {
    // With sequential set no cursor is moved back here, not even when the column changes, so the
    // caller has to reset them between passes.
    if (!sequential)
        resetCursors();
    if (FormatAttributes* entry = cellEntry(column, row))
        if (std::int64_t value = entry->attributeValue(cellBit); value != -1)
            return value;
    if (column != 0 || row == 0)
        if (FormatAttributes* entry = rowEntry(row, true))
            if (std::int64_t value = entry->attributeValue(cellBit); value != -1)
                return value;
    if (row != 0)
        if (FormatAttributes* entry = columnEntry(column, true))
            if (std::int64_t value = entry->attributeValue(cellBit); value != -1)
                return value;
    // No entry sets the attribute, so the value without entries counts, with the separate values
    // of index cells. An attribute not listed below has no such value and gives -1.
    CellFormat base;
    startCellFormat(base, column, row, true);
    switch (cellBit) {
    case FormatChange::cellFont:
        return base.font;
    case FormatChange::cellFieldColour:
        return base.fieldColour;
    case FormatChange::cellFontColour:
        return base.fontColour;
    case FormatChange::cellPermission:
        return base.permission;
    case FormatChange::cellJustification:
        return base.justification;
    default:
        return -1;
    }
}

// The type depends on the column alone, apart from row 0, where the entry of row 0 speaks for the
// whole line. Type 0 in an entry means inherited, and its format string is then ignored as well.
ListFormat::CellType ListFormat::getCellType(std::int32_t column, std::int32_t row) {
    FormatAttributes* entry = row == 0 ? rowEntry(0, false) : columnEntry(column, false);
    if (entry && entry->dataType() != 0)
        return {entry->dataType(), entry->formatString()};
    if (row == 0 || column == 0)
        return {stringType, nullptr};
    return {defaultType_, defaultFormatString()};
}

// The same choice as getCellType makes for a data row, but with a sequential search for callers
// that go through the columns in order.
std::uint8_t ListFormat::getColumnDataType(std::int32_t column, bool sequential) {
    if (FormatAttributes* entry = columnEntry(column, sequential))
        if (entry->dataType() != 0)
            return entry->dataType();
    return column == 0 ? stringType : defaultType_;
}

// Cell (0, 0) lies in row 0, so this is the type in the entry of row 0, or string when it has
// none.
std::uint8_t ListFormat::getRowIndexDataType() {
    return getCellType(0, 0).dataType;
}

// Row 1 makes getCellType look at the column's entry; row 0 would give the text of the index row.
const char* ListFormat::getColumnFormatString(std::int32_t column) {
    return getCellType(column, 1).formatString;
}

// Takes over the prototype and copies the text, null becoming empty. Unlike a whole-list change
// through applyChange, it leaves the entries alone, so columns with their own type keep it.
void ListFormat::setListWideType(std::uint8_t code, const char* formatString,
                                 std::unique_ptr<Object> prototype) {
    changed();
    defaultType_ = code;
    defaultFormatString_ = formatString ? formatString : "";
    prototype_ = std::move(prototype);
}

// An entry with its own type answers even when its prototype is null; falling back to the list's
// prototype would mix two types. The object stays owned by the format.
const Object* ListFormat::getColumnPrototype(std::int32_t column) {
    if (FormatAttributes* entry = columnEntry(column, false))
        if (entry->dataType() != 0)
            return entry->prototype();
    return column == 0 ? nullptr : prototype_.get();
}

// Width 0 in an entry means not set, so the list-wide width applies.
std::int16_t ListFormat::getColumnWidth(std::int32_t column, bool sequential) {
    FormatAttributes* entry = columnEntry(column, sequential);
    return entry && entry->columnWidth() != 0 ? entry->columnWidth() : defaultWidth_;
}

// Covered is stored as 2; 1 is the plain state that startCellFormat fills in, so a test for
// non-zero would be wrong.
bool ListFormat::isColumnCovered(std::int32_t column) {
    FormatAttributes* entry = columnEntry(column, false);
    return entry && entry->covered() == 2;
}

bool ListFormat::isRowCovered(std::int32_t row) {
    FormatAttributes* entry = rowEntry(row, false);
    return entry && entry->covered() == 2;
}

// Gives the highest font number among the column's own value and its cell entries. With list-wide
// font 0, a column entry of 1 and one cell of 3 the result is 3. Row entries that cross the column
// are not looked at.
std::int8_t ListFormat::getColumnFont(std::int32_t column) {
    std::int8_t font = column == 0 ? 0 : defaultFont_;
    if (FormatAttributes* entry = columnEntry(column, false))
        font = std::max(font, entry->font());
    if (ListFormatVector* table = fields_ ? fields_->findColumn(column) : nullptr)
        for (std::int32_t i = 0; i < table->count(); ++i)
            font = std::max(font, table->at(i)->font());
    return font;
}

// The counterpart for a row: its own value and the cell entries in it, without the entries of
// crossing columns.
std::int8_t ListFormat::getRowFont(std::int32_t row) {
    std::int8_t font = row == 0 ? 0 : defaultFont_;
    if (FormatAttributes* entry = rowEntry(row, false))
        font = std::max(font, entry->font());
    if (fields_) {
        // Each field column is a table of its own, so the row has to be searched in every one of
        // them.
        fields_->resetCursors();
        for (std::size_t i = 0; i < fields_->columnCount(); ++i)
            if (FormatAttributes* entry = fields_->columnAt(i).findFromStart(row))
                font = std::max(font, entry->font());
    }
    return font;
}

// Packs four switches into one value: 1 and 2 for tree and single key of the row index column, 4
// and 8 for the same of the index row. A tree in column 0 and a single key in row 0 give 1 + 8 =
// 9.
std::uint8_t ListFormat::getIndexFlags() {
    std::uint8_t result = 0;
    if (const DataTypeAttributes* entry = dataTypeEntry(columnEntry(0, false))) {
        result |= entry->withTree() ? 1 : 0;
        result |= entry->singleKey() ? 2 : 0;
    }
    if (const DataTypeAttributes* entry = dataTypeEntry(rowEntry(0, false))) {
        result |= entry->withTree() ? 4 : 0;
        result |= entry->singleKey() ? 8 : 0;
    }
    return result;
}

// Both ends of the range belong to it, permission 2 is the one that forbids, and an empty range
// counts as editable.
bool ListFormat::isRangeEditable(std::int32_t column1, std::int32_t row1, std::int32_t column2,
                                 std::int32_t row2) {
    // While the list-wide permission is not 2, a 2 can come only from an entry. So the stored
    // entries are scanned, and the effort follows their number, not the size of the range.
    if (defaultPermission() != 2) {
        if (fields_)
            for (std::size_t i = 0; i < fields_->columnCount(); ++i) {
                ListFormatVector& table = fields_->columnAt(i);
                if (table.column() < column1 || table.column() > column2)
                    continue;
                for (std::int32_t j = 0; j < table.count(); ++j) {
                    const FormatAttributes* entry = table.at(j);
                    if (entry->index() >= row1 && entry->index() <= row2 &&
                        entry->permission() == 2)
                        return false;
                }
            }
        // Rows and columns share one loop; the table's address tells which pair of bounds applies.
        // A null table has no entries and is passed over.
        for (ListFormatVector* table : {rows_.get(), columns_.get()}) {
            if (!table)
                continue;
            bool rows = table == rows_.get();
            std::int32_t low = rows ? row1 : column1;
            std::int32_t high = rows ? row2 : column2;
            for (std::int32_t j = 0; j < table->count(); ++j) {
                const FormatAttributes* entry = table->at(j);
                if (entry->index() >= low && entry->index() <= high && entry->permission() == 2)
                    return false;
            }
        }
        return true;
    }
    // With a list-wide 2 an entry can lift the ban, so scanning entries would not do and the
    // effective permission of each cell is asked.
    resetCursors();
    for (std::int32_t column = column1; column <= column2; ++column) {
        for (std::int32_t row = row1; row <= row2; ++row) {
            std::int64_t permission =
                getAttribute(column, row, FormatChange::cellPermission, false);
            if (permission == 2)
                return false;
        }
    }
    return true;
}

// Changes

void ListFormat::dropEmptyTables() {
    // Restores the rule that a table without entries is a null pointer. It runs after changes and
    // removals, because those can take the last attribute out of a table.
    if (columns_ && columns_->empty())
        columns_.reset();
    if (rows_ && rows_->empty())
        rows_.reset();
    if (fields_ && fields_->empty())
        fields_.reset();
}

// Spreads one change over the levels its mask names. The order matters: column and row changes
// remove the same attributes from cell entries, so cell values of the same change have to come
// last to survive. The result is the caller's reset mask, without the removals added for index
// lines.
std::uint32_t ListFormat::applyChange(const FormatChange& change) {
    changed();
    if (change.wholeList) {
        applyWholeList(change);
    } else {
        constexpr std::uint32_t columnBits = FormatChange::columnLevel;
        // A change addressed to row 0 does not touch the column's entry, even when column bits are
        // set.
        if (change.rowNumber != 0 && (change.mask & columnBits))
            applyColumnLevel(change);
        // The index row keeps its data type in its row entry, so for row 0 the data type bits lead
        // to the row level as well.
        std::uint32_t rowBits =
            FormatChange::rowLevel | (change.rowNumber == 0 ? FormatChange::dataTypePart : 0);
        if (change.mask & rowBits)
            applyRowLevel(change);
        if (change.mask & FormatChange::cellLevel)
            applyCellLevel(change);
    }
    dropEmptyTables();
    return change.resetMask;
}

void ListFormat::applyWholeList(const FormatChange& change) {
    // The masks hold separate bits per level; ofMask brings them to plain attributes, and toMask
    // does the reverse. The list-wide values use the column bits.
    std::uint32_t addressed = FormatAttribute::ofMask(change.mask, FormatChange::column);
    std::uint32_t removed = FormatAttribute::ofMask(change.resetMask, FormatChange::column);
    const FormatChange::Attributes& values = change.levels[FormatChange::column];
    // The mask says that an attribute is addressed, the reset mask that it goes back to its usual
    // value. With both bits set it is reset, and with a reset bit alone nothing happens.
    auto setting = [&](std::uint32_t attribute) {
        return (addressed & attribute) && !(removed & attribute);
    };
    auto resetting = [&](std::uint32_t attribute) {
        return (addressed & attribute) && (removed & attribute);
    };
    if (setting(FormatAttribute::fieldColour))
        defaultFieldColour_ = values.fieldColour;
    else if (resetting(FormatAttribute::fieldColour))
        defaultFieldColour_ = ListColours::windowColour();
    if (setting(FormatAttribute::fontColour))
        defaultFontColour_ = values.fontColour;
    else if (resetting(FormatAttribute::fontColour))
        defaultFontColour_ = ListColours::windowTextColour();
    // A negative font stands for no font and ends as 0, like a reset.
    if (addressed & FormatAttribute::font)
        defaultFont_ = setting(FormatAttribute::font) && values.font >= 0 ? values.font : 0;
    if (addressed & FormatAttribute::permission) {
        std::uint8_t permission = setting(FormatAttribute::permission) ? values.permission : 1;
        // The permission sits in the two upper bits: 2 becomes 0x80, and 0x3F keeps the other six
        // flags.
        flags_ = static_cast<std::uint8_t>((flags_ & 0x3F) | ((permission & 3) << 6));
    }
    if (addressed & FormatAttribute::justification) {
        std::uint8_t value = setting(FormatAttribute::justification) ? values.justification : 1;
        // The low two bits hold the justification; the upper ones stay as they are.
        justification_ = static_cast<std::uint8_t>((justification_ & ~3) | (value & 3));
    }
    if (addressed & FormatAttribute::width) {
        // A width outside 1 to maxWholeListWidth, and a reset too, leaves the list-wide width
        // alone. The bit is then taken out of the addressed ones, or the columns would lose their
        // own widths below for nothing.
        if (setting(FormatAttribute::width) && values.width >= 1 &&
            values.width <= maxWholeListWidth)
            defaultWidth_ = values.width;
        else
            addressed &= ~FormatAttribute::width;
    }
    if (addressed & FormatAttribute::dataType) {
        bool set = setting(FormatAttribute::dataType);
        // Type, text and prototype change together, since text and prototype have a meaning only
        // for their type. A reset gives string without either.
        defaultType_ = set ? change.dataTypeCode : stringType;
        defaultFormatString_ = set && change.formatText ? change.formatText : "";
        // The clone is made before the old prototype is released, so a change filled by getLevels
        // may point at prototype_ itself.
        prototype_ = set ? DataTypeAttributes::clonePrototype(change.prototypeList) : nullptr;
    } else {
        // Without a new type, text and prototype can be changed singly, and the type stays.
        if (addressed & FormatAttribute::formatString)
            defaultFormatString_ = setting(FormatAttribute::formatString) && change.formatText
                                       ? change.formatText
                                       : "";
        if (addressed & FormatAttribute::prototype)
            prototype_ = setting(FormatAttribute::prototype)
                             ? DataTypeAttributes::clonePrototype(change.prototypeList)
                             : nullptr;
    }
    // The new list-wide value shows in every data cell; the index lines keep their formats.
    if (columns_)
        columns_->removeAttributesExceptIndex0(addressed);
    if (rows_)
        rows_->removeAttributesExceptIndex0(addressed);
    if (fields_)
        fields_->removeAttributesExceptRow0(addressed);
}

// Marks the values of an index line that equal its usual ones for removal, so that no entry is
// stored that says nothing. Font 0 for column 0, for instance, takes the font out of the entry.
// The values compared have to match those of startCellFormat.
void ListFormat::turnHeaderValuesIntoRemovals(FormatChange& change, int level) const {
    const FormatChange::Attributes& values = change.levels[level];
    std::uint32_t plain = 0;
    if (values.font == 0)
        plain |= FormatAttribute::font;
    if (values.fieldColour == ListColours::windowColour())
        plain |= FormatAttribute::fieldColour;
    if (values.fontColour == ListColours::windowTextColour())
        plain |= FormatAttribute::fontColour;
    if (values.permission == 1)
        plain |= FormatAttribute::permission;
    if (values.justification == 1)
        plain |= FormatAttribute::justification;
    // The data type parts are usual only as a whole: string, no tree, no single key, no prototype
    // and no text. One of them set keeps them all.
    if (change.dataTypeCode == stringType && !change.withTreeFlag && !change.singleKeyFlag &&
        !change.prototypeList && !(change.formatText && *change.formatText))
        plain |= FormatAttribute::dataType | FormatAttribute::formatString |
                 FormatAttribute::prototype | FormatAttribute::withTree |
                 FormatAttribute::singleKey;
    // Limited to the mask, so attributes that the change does not address are not removed along
    // the way.
    change.resetMask |= FormatAttribute::toMask(plain, level) & change.mask;
}

// Takes the change by value because the reset mask may grow here, and the caller's must stay as it
// was.
void ListFormat::applyColumnLevel(FormatChange change) {
    std::int32_t column = change.columnNumber;
    if (column == 0)
        turnHeaderValuesIntoRemovals(change, FormatChange::column);
    // Resets count as addressed: they too clear the column's cell entries. The crossings further
    // down use only the values really set, since a removed column value has nothing to put there.
    std::uint32_t addressed = FormatAttribute::ofMask(change.mask, FormatChange::column);
    std::uint32_t set =
        addressed & ~FormatAttribute::ofMask(change.resetMask, FormatChange::column);
    // Tables are made on demand; one that stays empty is released at the end of applyChange.
    if (!columns_)
        columns_ = std::make_unique<ListFormatVector>();
    columns_->merge(change, FormatChange::column, column);
    if (!fields_)
        fields_ = std::make_unique<FieldArray>();
    // Cell entries outrank the column, so the changed attributes have to leave them, or the new
    // column value would stay hidden there.
    fields_->removeAttributesInColumn(column, addressed);
    // Where a row sets one of the changed attributes, the column's new value wins at the
    // crossing through a cell entry.
    if (rows_) {
        for (std::int32_t i = 0; i < rows_->count(); ++i) {
            const FormatAttributes* rowEntry = rows_->at(i);
            std::uint32_t crossing = set & rowEntry->setAttributes();
            // Row 0 is skipped because the column does not reach its heading, and so are rows that
            // set none of the changed attributes.
            if (rowEntry->index() <= 0 || !crossing)
                continue;
            FormatChange cell;
            // If row 5 sets a font colour and column 2 now gets one, cell (2, 5) would still show
            // the row's. An entry there with the column's value outranks the row. All values of
            // the level are copied, but the mask lets through just those at the crossing.
            cell.mask = FormatAttribute::toMask(crossing, FormatChange::cell);
            cell.levels[FormatChange::cell] = change.levels[FormatChange::column];
            fields_->merge(cell, column, rowEntry->index());
        }
    }
}

// Rows already outrank columns, so no crossing entries are needed; it is enough to clear the
// changed attributes from the row's cell entries.
void ListFormat::applyRowLevel(FormatChange change) {
    std::int32_t row = change.rowNumber;
    if (row == 0)
        turnHeaderValuesIntoRemovals(change, FormatChange::row);
    std::uint32_t addressed = FormatAttribute::ofMask(change.mask, FormatChange::row);
    if (!rows_)
        rows_ = std::make_unique<ListFormatVector>();
    rows_->merge(change, FormatChange::row, row);
    if (fields_)
        fields_->removeAttributesInRow(row, addressed);
}

// Nothing outranks a cell entry, so there is nothing to clear in other tables.
void ListFormat::applyCellLevel(const FormatChange& change) {
    if (!fields_)
        fields_ = std::make_unique<FieldArray>();
    fields_->merge(change, change.columnNumber, change.rowNumber);
}

void ListFormat::mergeColumnChange(std::int32_t column, FormatChange& change) {
    // Row 1 stands for the data rows: with row 0 applyChange would leave out the column level.
    // Both numbers are written into the caller's change.
    change.columnNumber = column;
    change.rowNumber = 1;
    applyChange(change);
}

void ListFormat::setColumnFormat(std::int32_t column, const CellFormat& values,
                                 std::uint32_t mask) {
    FormatChange change;
    // Bits of other levels are cut off, so a mask made for a cell cannot write row or cell
    // entries. All values are copied below, and the mask decides which count.
    change.mask = mask & FormatChange::columnLevel;
    FormatChange::Attributes& level = change.levels[FormatChange::column];
    level.font = values.font;
    level.fieldColour = values.fieldColour;
    level.fontColour = values.fontColour;
    level.permission = values.permission;
    level.justification = values.justification;
    level.covered = values.covered;
    level.width = values.width;
    change.dataTypeCode = values.dataType;
    change.formatText = values.formatString;
    change.prototypeList = values.prototype;
    change.withTreeFlag = values.withTree;
    change.singleKeyFlag = values.singleKey;
    change.xmlFlag = values.xmlAttribute;
    mergeColumnChange(column, change);
}

void ListFormat::moveColumnDisplayAttributes(std::int32_t from, std::int32_t to) {
    changed();
    FormatAttributes* source = columns_ ? columns_->findFromStart(from) : nullptr;
    // Moves exactly the attributes that the source's entry sets. The target keeps what the source
    // does not set, and cell entries of the source column stay where they are. A source without an
    // entry, or with nothing set, ends the move.
    std::uint32_t moved = source ? source->setAttributes() : 0;
    if (!moved)
        return;
    FormatChange change;
    source->fillLevels(change, FormatChange::column);
    change.mask = FormatAttribute::toMask(moved, FormatChange::column);
    columns_->removeAttributesAt(from, moved);
    mergeColumnChange(to, change);
}

// A stored width of 0 reads as not set, so getColumnWidth then gives the list-wide one.
void ListFormat::setColumnWidth(std::int32_t column, std::int16_t width) {
    FormatChange change;
    change.mask = FormatChange::columnWidth;
    change.levels[FormatChange::column].width = width;
    mergeColumnChange(column, change);
}

// Gives the column a type with that type's standard format string and no prototype: code 3 brings
// "-15.2", code 4 none.
void ListFormat::setColumnDataType(std::int32_t column, std::uint8_t code) {
    FormatChange change;
    change.columnNumber = column;
    change.rowNumber = 1;
    // Loads the present values first, so that the parts of the change not assigned below describe
    // the column as it is.
    getLevels(change);
    change.mask = FormatChange::dataType | FormatChange::formatString;
    change.dataTypeCode = code;
    change.formatText = typeFormatString(code);
    change.prototypeList = nullptr;
    mergeColumnChange(column, change);
}

// The type is written along with the text because lookups ignore the text of an entry without a
// type. A column that inherited its type has its own from here on and no longer follows the
// list-wide one.
void ListFormat::setColumnFormatString(std::int32_t column, const char* text) {
    FormatChange change;
    change.columnNumber = column;
    change.rowNumber = 1;
    getLevels(change);
    change.mask = FormatChange::dataType | FormatChange::formatString;
    change.dataTypeCode = getColumnDataType(column);
    change.formatText = text;
    mergeColumnChange(column, change);
}

// Like the setters after it up to the justification, this names one attribute in the mask, so the
// other attributes of the column stay.
void ListFormat::setColumnXmlAttribute(std::int32_t column, bool flag) {
    FormatChange change;
    change.mask = FormatChange::xmlAttribute;
    change.xmlFlag = flag;
    mergeColumnChange(column, change);
}

// The value 2 covers the column, as isColumnCovered reads it.
void ListFormat::setColumnCovered(std::int32_t column, std::uint8_t value) {
    FormatChange change;
    change.mask = FormatChange::columnCovered;
    change.levels[FormatChange::column].covered = value;
    mergeColumnChange(column, change);
}

// The value 2 forbids editing, as isRangeEditable reads it. For column 0 the value 1 is the usual
// one and removes the setting instead of storing it.
void ListFormat::setColumnPermission(std::int32_t column, std::uint8_t value) {
    FormatChange change;
    change.mask = FormatChange::columnPermission;
    change.levels[FormatChange::column].permission = value;
    mergeColumnChange(column, change);
}

void ListFormat::setColumnFontColor(std::int32_t column, std::uint32_t colour) {
    FormatChange change;
    change.mask = FormatChange::columnFontColour;
    change.levels[FormatChange::column].fontColour = colour;
    mergeColumnChange(column, change);
}

void ListFormat::setColumnFieldColor(std::int32_t column, std::uint32_t colour) {
    FormatChange change;
    change.mask = FormatChange::columnFieldColour;
    change.levels[FormatChange::column].fieldColour = colour;
    mergeColumnChange(column, change);
}

void ListFormat::setColumnJustification(std::int32_t column, std::uint8_t value) {
    FormatChange change;
    change.mask = FormatChange::columnJustification;
    change.levels[FormatChange::column].justification = value;
    mergeColumnChange(column, change);
}

// Switching the tree off can remove the type from the entry: with string type, no single key, no
// text and no prototype, everything left is usual for an index line and is turned into removals.
void ListFormat::setRowIndexColumnWithTree(bool flag) {
    FormatChange change;
    change.columnNumber = 0;
    change.rowNumber = 1;
    getLevels(change);
    change.mask = FormatChange::dataType | FormatChange::withTree;
    // Type 0 would mean inherited, and the flags need a type that the entry holds itself.
    if (change.dataTypeCode == 0)
        change.dataTypeCode = stringType;
    change.withTreeFlag = flag;
    mergeColumnChange(0, change);
}

// Works as the tree switch does; the tree flag loaded by getLevels keeps the type part from being
// taken for the usual one.
void ListFormat::setRowIndexColumnSingleKey(bool flag) {
    FormatChange change;
    change.columnNumber = 0;
    change.rowNumber = 1;
    getLevels(change);
    change.mask = FormatChange::dataType | FormatChange::singleKey;
    if (change.dataTypeCode == 0)
        change.dataTypeCode = stringType;
    change.singleKeyFlag = flag;
    mergeColumnChange(0, change);
}

void ListFormat::setRowFormat(std::int32_t row, const CellFormat& values, std::uint32_t mask) {
    FormatChange change;
    change.rowNumber = row;
    // Rows have no data type except row 0, so for other rows those bits are dropped even if the
    // caller sets them.
    change.mask = mask & (FormatChange::rowLevel | (row == 0 ? FormatChange::dataTypePart : 0));
    FormatChange::Attributes& level = change.levels[FormatChange::row];
    level.font = values.font;
    level.fieldColour = values.fieldColour;
    level.fontColour = values.fontColour;
    level.permission = values.permission;
    level.justification = values.justification;
    level.covered = values.covered;
    change.dataTypeCode = values.dataType;
    change.formatText = values.formatString;
    change.prototypeList = values.prototype;
    change.withTreeFlag = values.withTree;
    change.singleKeyFlag = values.singleKey;
    applyChange(change);
}

// The present type of the index row is read and written back with the new text, since an entry
// without a type would not show its text.
void ListFormat::setIndexRowFormatString(const char* text) {
    FormatChange change;
    getLevels(change);
    change.mask = FormatChange::dataType | FormatChange::formatString;
    change.formatText = text;
    applyChange(change);
}

// The index row's flags go through the row level, which accepts data type parts for row 0.
void ListFormat::setIndexRowWithTree(bool flag) {
    FormatChange change;
    getLevels(change);
    change.mask = FormatChange::dataType | FormatChange::withTree;
    change.withTreeFlag = flag;
    applyChange(change);
}

void ListFormat::setIndexRowSingleKey(bool flag) {
    FormatChange change;
    getLevels(change);
    change.mask = FormatChange::dataType | FormatChange::singleKey;
    change.singleKeyFlag = flag;
    applyChange(change);
}

// Tells which data type parts a change would really alter, as mask bits; 0 means it would have no
// effect there. A new type addresses text and flags as well, even without their own bits.
// Prototypes are not compared.
std::uint32_t ListFormat::compareDataTypeChange(const FormatChange& change) {
    // The copy carries the address of the change; getLevels then replaces its values with the
    // present ones, which leaves the two sides to compare.
    FormatChange current = change;
    getLevels(current);
    std::uint32_t differs = 0;
    bool typeAddressed = change.mask & FormatChange::dataType;
    if (typeAddressed && current.dataTypeCode != change.dataTypeCode)
        differs |= FormatChange::dataType;
    if ((typeAddressed || (change.mask & FormatChange::formatString)) &&
        !sameText(current.formatText, change.formatText))
        differs |= FormatChange::formatString;
    if ((typeAddressed || (change.mask & FormatChange::withTree)) &&
        current.withTreeFlag != change.withTreeFlag)
        differs |= FormatChange::withTree;
    // Looked at only when nothing else differs, so a result with other bits says nothing about the
    // single key.
    if (!differs && (typeAddressed || (change.mask & FormatChange::singleKey)) &&
        current.singleKeyFlag != change.singleKeyFlag)
        differs |= FormatChange::singleKey;
    return differs;
}

// Structure changes

void ListFormat::insertColumn(std::int32_t position) {
    // Column entries and cell entries have to move by the same step, or the cells would show
    // formats of their neighbours. Row entries do not depend on columns.
    changed();
    if (columns_)
        columns_->shiftFrom(position);
    if (fields_)
        fields_->insertColumn(position);
}

// The same for rows: row and cell entries move together, and column entries stay.
void ListFormat::insertRow(std::int32_t position) {
    changed();
    if (rows_)
        rows_->shiftFrom(position);
    if (fields_)
        fields_->insertRow(position);
}

// Takes the column out of both tables that know columns; either may be empty afterwards, hence the
// clean-up at the end.
void ListFormat::removeColumn(std::int32_t column) {
    changed();
    if (columns_)
        columns_->removeIndex(column);
    if (fields_)
        fields_->removeColumn(column);
    dropEmptyTables();
}

void ListFormat::removeRow(std::int32_t row) {
    changed();
    if (rows_)
        rows_->removeIndex(row);
    if (fields_)
        fields_->removeRow(row);
    dropEmptyTables();
}

// Drops the row's own entry and leaves its cell entries, where removeRow treats both.
void ListFormat::removeRowEntry(std::int32_t row) {
    changed();
    if (rows_)
        rows_->removeEntry(row);
    dropEmptyTables();
}

// Gives the row's entry and its cell entries as changes that can be applied again. The row comes
// first, and the order has to be kept: applying a row change clears the same attributes from the
// cells of that row.
std::vector<FormatChange> ListFormat::ownEntriesOfRow(std::int32_t row) const {
    std::vector<FormatChange> entries;
    auto add = [&](const FormatAttributes* entry, int level, std::int32_t column) {
        if (!entry)
            return;
        // The reference holds until the next emplace_back, so it is not kept beyond this call.
        FormatChange& change = entries.emplace_back();
        change.columnNumber = column;
        change.rowNumber = row;
        // Names just the attributes the entry sets. The level in these bits also tells the row
        // entry, given as column 0, from a cell entry in column 0.
        change.mask = FormatAttribute::toMask(entry->setAttributes(), level);
        entry->fillLevels(change, level);
    };
    if (rows_)
        add(std::as_const(*rows_).findFromStart(row), FormatChange::row, 0);
    if (fields_)
        for (std::size_t c = 0; c < fields_->columnCount(); ++c) {
            const ListFormatVector& cells = fields_->columnAt(c);
            add(cells.findFromStart(row), FormatChange::cell, cells.column());
        }
    return entries;
}

// Cuts column and cell entries at the same bound; the fixed count in maxColumn_ is not changed by
// it.
void ListFormat::truncateColumns(std::int32_t bound) {
    changed();
    if (columns_)
        columns_->truncateFrom(bound);
    if (fields_)
        fields_->truncateColumns(bound);
    dropEmptyTables();
}

void ListFormat::truncateRows(std::int32_t bound) {
    changed();
    if (rows_)
        rows_->truncateFrom(bound);
    if (fields_)
        fields_->truncateRows(bound);
    dropEmptyTables();
}

// Both tables get the same order, so that row formats and cell formats stay with the same rows.
// Column entries are not affected.
void ListFormat::reorderRows(const std::int32_t* order, std::int32_t count) {
    changed();
    if (rows_)
        rows_->reorder(order, count);
    if (fields_)
        fields_->reorderRows(order, count);
}

// Compares what the format says, not its search state: cursors, lastColumn_ and the learned kinds
// are left out. Two null formats are equal, and null differs from any format.
bool ListFormat::equals(const ListFormat* a, const ListFormat* b) {
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    const Object* pa = a->prototype_.get();
    const Object* pb = b->prototype_.get();
    // Prototypes are compared by class, not by content; two missing ones are equal, and one
    // missing is a difference.
    bool samePrototype = pa ? pb && pa->getClass() == pb->getClass() : !pb;
    return (a->flags_ & 0x3F) == (b->flags_ & 0x3F) &&
           a->defaultPermission() == b->defaultPermission() &&
           a->justification_ == b->justification_ && a->defaultType_ == b->defaultType_ &&
           a->defaultFieldColour_ == b->defaultFieldColour_ && a->defaultFont_ == b->defaultFont_ &&
           a->defaultFontColour_ == b->defaultFontColour_ && a->defaultWidth_ == b->defaultWidth_ &&
           a->maxColumn_ == b->maxColumn_ && a->maxRow_ == b->maxRow_ &&
           a->defaultFormatString_ == b->defaultFormatString_ && samePrototype &&
           ListFormatVector::equals(a->columns_.get(), b->columns_.get()) &&
           ListFormatVector::equals(a->rows_.get(), b->rows_.get()) &&
           FieldArray::equals(a->fields_.get(), b->fields_.get());
}

// Stream form

bool ListFormat::isFormatKeyword(const char* keyword) {
    // Recognises the start of a block as well as a single keyword, the two forms that readFrom
    // accepts.
    return isBlockKeyword(keyword) || keywords.find(keyword) != 0;
}

bool ListFormat::readFrom(ObjFileReader& reader) {
    changed();
    // The keyword is only looked at first, because its kind decides who consumes it: this function
    // or readPrototype.
    const char* keyword = reader.peekKeyword();
    if (!isBlockKeyword(keyword)) {
        std::int32_t id = keywords.find(keyword);
        // Prototype keywords are left unread for readPrototype, which is given the word. If it
        // reads no object the result is false and the prototype stays.
        if (id == 0 || id == ListFormatKeyword::defPrototype) {
            if (std::unique_ptr<Object> read = DataTypeAttributes::readPrototype(reader, keyword)) {
                prototype_ = std::move(read);
                return true;
            }
            return false;
        }
        reader.consumeKeyword();
        return readKeyword(reader, id);
    }
    reader.consumeKeyword();
    // The block names the show-type flag when it is set.
    flags_ &= static_cast<std::uint8_t>(~showTypeFlag);
    // Runs to the end of the block. A keyword not known here is skipped and does not make the read
    // fail.
    while ((keyword = reader.nextBlockKeyword())) {
        std::int32_t id = keywords.find(keyword);
        if (id != 0 && id != ListFormatKeyword::defPrototype) {
            reader.consumeKeyword();
            readKeyword(reader, id);
        } else if (std::unique_ptr<Object> read =
                       DataTypeAttributes::readPrototype(reader, keyword)) {
            prototype_ = std::move(read);
        } else {
            reader.skipKeyword();
        }
    }
    return true;
}

// Expects the keyword itself to be consumed. Each case reads its value even if it then ignores it,
// so that the reader reaches the next keyword.
bool ListFormat::readKeyword(ObjFileReader& reader, std::int32_t id) {
    switch (id) {
    case ListFormatKeyword::permissionIF:
        // The interface permission lies in bits 4 and 5: 2 becomes 0x20. Masking with 3 keeps a
        // larger number out of the neighbouring flags.
        flags_ = static_cast<std::uint8_t>((flags_ & ~0x30) | ((reader.readInt() & 3) << 4));
        break;
    case ListFormatKeyword::colIndex:
    case ListFormatKeyword::rowIndex: {
        std::uint8_t bit = id == ListFormatKeyword::colIndex ? columnIndexFlag : rowIndexFlag;
        flags_ = static_cast<std::uint8_t>(reader.readBool() ? flags_ | bit : flags_ & ~bit);
        break;
    }
    case ListFormatKeyword::maxCol:
        maxColumn_ = fixedCountRead(reader, ListBounds::maxColumn);
        break;
    case ListFormatKeyword::maxRow:
        maxRow_ = fixedCountRead(reader, ListBounds::maxRow);
        break;
    case ListFormatKeyword::showType:
        // The word has no value; being there sets the flag.
        reader.skipLine();
        flags_ |= showTypeFlag;
        break;
    case ListFormatKeyword::defFont: {
        int value = reader.readInt();
        // A font outside 0 to 3 is ignored, and the value so far stays.
        if (value >= 0 && value <= 3)
            defaultFont_ = static_cast<std::int8_t>(value);
        break;
    }
    case ListFormatKeyword::defColor:
    case ListFormatKeyword::defFontColor: {
        int value = reader.readInt();
        // These two keywords hold an index into the old colour table, so it is checked before use;
        // defColorField and defColorFont hold the colour itself.
        if (value >= 0 && value < ListColours::legacyCount)
            (id == ListFormatKeyword::defColor ? defaultFieldColour_ : defaultFontColour_) =
                ListColours::legacy(value);
        break;
    }
    case ListFormatKeyword::defColorField:
        // The writer casts the colour to a signed number, so 0xFF000000 comes as -16777216; the
        // cast back restores the same bits.
        defaultFieldColour_ = static_cast<std::uint32_t>(reader.readInt());
        break;
    case ListFormatKeyword::defColorFont:
        defaultFontColour_ = static_cast<std::uint32_t>(reader.readInt());
        break;
    case ListFormatKeyword::defPermission:
        flags_ = static_cast<std::uint8_t>((flags_ & 0x3F) | ((reader.readInt() & 3) << 6));
        break;
    case ListFormatKeyword::defJustification:
        justification_ = static_cast<std::uint8_t>((justification_ & ~3) | (reader.readInt() & 3));
        break;
    case ListFormatKeyword::defWidth:
        defaultWidth_ = static_cast<std::int16_t>(reader.readInt());
        break;
    case ListFormatKeyword::defType:
        defaultType_ = static_cast<std::uint8_t>(reader.readInt());
        break;
    case ListFormatKeyword::defCount:
    case ListFormatKeyword::maxFont:
    case ListFormatKeyword::defHeight:
        // Read and dropped: the format has no field for these values, but the number has to be
        // passed.
        reader.readInt();
        break;
    case ListFormatKeyword::defFString:
        defaultFormatString_ = DataTypeAttributes::modernFormatString(reader.readString());
        break;
    case ListFormatKeyword::rowVector:
    case ListFormatKeyword::colVector: {
        // The table read replaces the present one and is not merged with it; an empty one becomes
        // null, as elsewhere.
        auto table = std::make_unique<ListFormatVector>();
        table->readFrom(reader);
        (id == ListFormatKeyword::rowVector ? rows_ : columns_) =
            table->empty() ? nullptr : std::move(table);
        break;
    }
    case ListFormatKeyword::fieldArray: {
        auto array = std::make_unique<FieldArray>();
        array->readFrom(reader);
        fields_ = array->empty() ? nullptr : std::move(array);
        break;
    }
    case ListFormatKeyword::colIndContents:
        reader.skipLine();
        // The word clears the flag only in files of the new form; in an older one it is passed
        // over and the flag stays.
        if (writesNewColumnIndexContents(reader))
            flags_ &= static_cast<std::uint8_t>(~oldColumnIndexContentsFlag);
        break;
    default:
        return false;
    }
    return true;
}

// Writes a block that readFrom understands. Values at their usual setting are left out, so the
// reading format has to start with the same ones.
void ListFormat::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock("listFormat");
    // Of the interface permissions, 2 is the only one written.
    if (interfacePermission() == 2) {
        writer.writeKeyword("permissionIF");
        writer.writeSpacedInt(2);
    }
    if (hasColumnIndex()) {
        writer.writeKeyword("colIndex");
        writer.writeBool(true);
    }
    if (hasRowIndex()) {
        writer.writeKeyword("rowIndex");
        writer.writeBool(true);
    }
    // The flag is stored the other way round: the word appears when it is clear.
    if (!(flags_ & oldColumnIndexContentsFlag))
        writer.writeKeyword("colIndContents");
    if (flags_ & showTypeFlag)
        writer.writeKeyword("showType");
    // Both counts are written in any case, because the column count of a new format depends on the
    // list kind and is not one fixed value that could be left out.
    writer.writeKeyword("maxCol");
    writer.writeSpacedInt(maxColumn_);
    writer.writeKeyword("maxRow");
    writer.writeSpacedInt(maxRow_);
    // The third argument is the value that is left out: a list-wide permission of 1 writes
    // nothing, and 2 writes "defPermission" and the number.
    auto writeUnless = [&writer](const char* keyword, int value, int usual) {
        if (value == usual)
            return;
        writer.writeKeyword(keyword);
        writer.writeSpacedInt(value);
    };
    writeUnless("defPermission", defaultPermission(), 1);
    writeUnless("defJustification", defaultJustification(), 1);
    writeUnless("defColorField", static_cast<int>(defaultFieldColour_),
                static_cast<int>(ListColours::windowColour()));
    writeUnless("defFont", defaultFont_, 0);
    writeUnless("defColorFont", static_cast<int>(defaultFontColour_),
                static_cast<int>(ListColours::windowTextColour()));
    writeUnless("defWidth", defaultWidth_, 0);
    writeUnless("defType", defaultType_, 0);
    if (!defaultFormatString_.empty()) {
        writer.writeKeyword("defFString");
        writer.writeString(defaultFormatString_.c_str());
    }
    if (prototype_)
        DataTypeAttributes::writePrototype(writer, *prototype_);
    // The two tables share one form and are told apart by the keyword alone, which readKeyword
    // uses to choose the target.
    if (columns_)
        columns_->writeTo(writer, "colVector");
    if (rows_)
        rows_->writeTo(writer, "rowVector");
    if (fields_)
        fields_->writeTo(writer);
    writer.endBlock();
}
