// Data types of lists and how format changes reach the contents and the derived lists.
#include "KorvantBase/Date.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListTypeUnit.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/ListFormula.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/StringTable.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <strings.h>

namespace {

// The index is the data type code, so the order is fixed: "table" is 6, "money" 14, "acceleration"
// 27. An empty entry marks a code without a name, and dataTypeByName passes over it.
constexpr const char* typeNames[28] = {
    "unknown", "boolean", "integer",  "real",  "string",   "object",    "table",
    "list",    "stack",   "queue",    "time",  "date",     "attribute", "",
    "money",   "length",  "weight",   "",      "",         "",          "",
    "",        "trigger", "datetime", "speed", "sequence", "path",      "acceleration",
};

constexpr std::int32_t maxColumnWidth = 180;
constexpr std::uint8_t formatListEditMode = 12;
constexpr std::int16_t formatListWidth = 5;

} // namespace

// Only a null name falls back to the type name; an empty but present name is returned as it is.
const char* List::displayName() const {
    return name() ? name() : dataTypeName(dataType());
}

// The type name is cut to five letters before the cell numbers follow: "sequence" with "12" gives
// "seque12", while the shorter "list" gives "list12".
std::string List::nestedListName(std::uint8_t type, const std::string& cellNumbers) {
    constexpr std::size_t letters = 5;
    return std::string(dataTypeName(type)).substr(0, letters) + cellNumbers;
}

// Never returns null, even for a code past the table, so callers can build a std::string from the
// result directly.
const char* List::dataTypeName(std::uint8_t code) {
    return code < std::size(typeNames) ? typeNames[code] : "";
}

std::uint8_t List::dataTypeByName(const char* name) {
    if (!name || !*name)
        return 0;
    // The search starts at 1 because code 0 is also the answer for no match. Case is ignored, so
    // "Table" gives 6.
    for (std::uint8_t code = 1; code < std::size(typeNames); ++code)
        if (*typeNames[code] && strcasecmp(typeNames[code], name) == 0)
            return code;
    return 0;
}

const char* List::dataTypeLabel(std::uint8_t code) {
    // One buffer serves all calls: the returned pointer shows this label only until the next call,
    // so a caller that needs two labels must copy the first. A length with the unit "m" would read
    // "length[m]".
    static std::string label;
    label = dataTypeName(code);
    if (const char* unit = ListTypeUnit::of(code))
        label += std::string("[") + unit + "]";
    return label.c_str();
}

std::unique_ptr<List> List::newNestedList(std::uint8_t code) {
    if (code == ldtTable)
        return std::make_unique<Table>(nullptr, copyMode);
    if (code >= ldtList && code <= ldtQueue)
        return std::make_unique<List_1D>(nullptr, copyMode, code);
    return nullptr;
}

// Null for a type that newNestedList has no list for; the setters below then pass that null on as
// the prototype. A list made here carries jointFormatFlag, which is what applyFormatChange looks
// for when it decides to leave nested lists alone.
std::unique_ptr<List> List::newFormatList(std::uint8_t code) {
    std::unique_ptr<List> list = newNestedList(code);
    if (!list)
        return nullptr;
    list->setOwnershipFlag(formatListFlag | jointFormatFlag, true);
    // Format lists are edited through the column they type, never in an editor of their own.
    list->setEditMode(formatListEditMode);
    list->format_->setFlags(list->format_->flags() | ListFormat::showTypeFlag);
    list->format_->setDefaultWidth(formatListWidth);
    return list;
}

void List::visitStoredCells(
    const std::function<void(const TransientObject& cell, std::int32_t column, std::int32_t row)>&
        visit) const {
    // A two-dimensional list is walked from index 0, header row and name column included, up to
    // extent - 1. Any other list has its cells in column 1, rows 1 to rowExtent(): with an extent
    // of 3 these are (1,1), (1,2) and (1,3).
    bool twoDimensional = isTwoDimensional();
    std::int32_t first = twoDimensional ? 0 : 1;
    std::int32_t lastColumn = twoDimensional ? columnExtent() - 1 : 1;
    std::int32_t lastRow = twoDimensional ? rowExtent() - 1 : rowExtent();
    TransientObject cell;
    for (std::int32_t column = first; column <= lastColumn; ++column)
        for (std::int32_t row = first; row <= lastRow; ++row) {
            getCell(column, row, cell);
            if (cell.getKind() != TransientObject::kindVoid)
                visit(cell, column, row);
            // The same cell object is used for every position and emptied after each visit, so a
            // visitor must copy what it wants to keep.
            cell.setVoid();
        }
}

void List::visitNestedLists(
    const std::function<void(List& nested, std::int32_t column, std::int32_t row)>& visit) const {
    visitStoredCells([&](const TransientObject& cell, std::int32_t column, std::int32_t row) {
        if (List* nested =
                cell.getKind() == TransientObject::kindListVar ? cell.getList() : nullptr)
            visit(*nested, column, row);
    });
}

// Void cells are not visited, so whatever the target already holds at those positions stays.
// Positions outside a fixed size of the target are skipped.
void List::copyCellsInto(List& target) const {
    TransientObject converted;
    CellFormat from;
    CellFormat to;
    visitStoredCells([&](const TransientObject& cell, std::int32_t column, std::int32_t row) {
        if (target.exceedsFixedSize(column, row))
            return;
        // A nested list is handed over as it is, since convertToColumnType has no case for lists
        // and would send it through its display text.
        if (cell.getKind() == TransientObject::kindListVar) {
            target.setCell(column, row, cell, false);
            return;
        }
        getFormat(from, column, row);
        target.getFormat(to, column, row);
        convertToColumnType(cell, &from, to, converted);
        target.setCell(column, row, converted, false);
    });
}

void List::clearJointFormat() {
    if (!(ownershipFlags_ & jointFormatFlag))
        return;
    // The flag goes first, so a list that is reached a second time returns at once. The descent
    // also stops at any list without the flag, whatever lies below it.
    setOwnershipFlag(jointFormatFlag, false);
    visitNestedLists([](List& nested, std::int32_t, std::int32_t) { nested.clearJointFormat(); });
}

bool List::applyFormatChange(const FormatChange& change) {
    // A list-typed column that gets a format list without joint format sets its lists free.
    const auto* formatList = dynamic_cast<const List*>(change.prototypeList);
    if (!ownsContents_ || !format_ || !isListTyped(change.dataTypeCode) || !formatList ||
        (formatList->ownershipFlags() & jointFormatFlag))
        return true;
    ListFormat& format = *format_;
    visitNestedLists([&](List& nested, std::int32_t column, std::int32_t row) {
        // A change of the whole list reaches only content rows of columns that still share the
        // list's prototype; a column with its own keeps its lists joint. A change with column 2
        // and row 1 touches (2,1) and (2,5), but neither (2,0) nor (3,1).
        bool affected = change.wholeList
                            ? row > 0 && format.getColumnPrototype(column) == format.prototype()
                        : change.rowNumber == 0 ? row == 0
                                                : column == change.columnNumber && row > 0;
        if (affected)
            nested.clearJointFormat();
    });
    return true;
}

void List::adaptContentsToFormat(const ListFormat* oldFormat) {
    if (!ownsContents_ || !format_)
        return;
    const ListFormat* old = oldFormat ? oldFormat : format_;
    ListFormat& reference = const_cast<ListFormat&>(*old);
    // Fills the change with the old levels, overwrites type, format text, prototype and the two
    // flags with the new ones, and lets the old format compare. The caller's change thus ends up
    // holding the new values, ready for applyFormatChange.
    auto differs = [&](FormatChange& change) {
        reference.getLevels(change);
        FormatChange current = change;
        format_->getLevels(current);
        change.dataTypeCode = current.dataTypeCode;
        change.formatText = current.formatText;
        change.prototypeList = current.prototypeList;
        change.withTreeFlag = current.withTreeFlag;
        change.singleKeyFlag = current.singleKeyFlag;
        change.mask = FormatChange::dataType | FormatChange::formatString;
        return reference.compareDataTypeChange(change) != 0;
    };
    FormatChange whole;
    whole.wholeList = true;
    if (differs(whole))
        applyFormatChange(whole);
    if (format_->hasColumnIndex() && !(format_->flags() & ListFormat::oldColumnIndexContentsFlag)) {
        FormatChange indexRow;
        if (differs(indexRow))
            applyFormatChange(indexRow);
    }
    for (std::int32_t column = format_->hasRowIndex() ? 0 : 1; column <= columnExtent(); ++column) {
        FormatChange change;
        change.columnNumber = column;
        // Any row above 0 stands for the whole content part of the column, because
        // applyFormatChange tests the row number only against 0.
        change.rowNumber = 1;
        if (differs(change))
            applyFormatChange(change);
    }
}

bool List::applyFormatRecord(const FormatChange& change) {
    constexpr std::uint32_t typeBits =
        FormatChange::dataType | FormatChange::formatString | FormatChange::prototype;
    if (change.mask & typeBits) {
        // Must run before applyChange: it compares column prototypes with the list's current one,
        // which the new record may replace. The owner is likewise told while format_ is still the
        // earlier format.
        if (!applyFormatChange(change))
            return false;
        if (owner_)
            owner_->propagateFormatChange(this, format_, change);
    }
    makeOwn(formatPart);
    format_->applyChange(change);
    // What was read of the cells under the old format is stale too.
    setChangeMarks(31);
    return true;
}

void List::setDataType(std::uint8_t code) {
    // The change holds only a bare pointer to the format list, so formatList has to outlive the
    // applyFormatRecord call.
    std::unique_ptr<List> formatList = newFormatList(code);
    FormatChange change;
    change.wholeList = true;
    change.mask = FormatChange::dataType;
    change.dataTypeCode = code;
    change.prototypeList = formatList.get();
    applyFormatRecord(change);
}

void List::setFormatString(const char* text) {
    if (!format_)
        takeOwnDefaultFormat();
    FormatChange change;
    change.wholeList = true;
    // Loads the current type and prototype first, so that the record, which also carries the
    // dataType bit, repeats them and changes the format text alone. Null and "" both remove the
    // format string.
    format_->getLevels(change);
    change.mask = FormatChange::dataType | FormatChange::formatString;
    change.formatText = text && *text ? text : nullptr;
    applyFormatRecord(change);
}

void List::setColumnDataType(std::int32_t column, std::uint8_t code) {
    if (!format_)
        takeOwnDefaultFormat();
    FormatChange change;
    change.columnNumber = column;
    change.rowNumber = 1;
    format_->getLevels(change);
    change.mask = FormatChange::dataType | FormatChange::formatString;
    change.dataTypeCode = code;
    // The format text of the former type is replaced by the one that belongs to the new type,
    // since getLevels has just loaded the old text.
    change.formatText = ListFormat::typeFormatString(code);
    std::unique_ptr<List> formatList = newFormatList(code);
    change.prototypeList = formatList.get();
    applyFormatRecord(change);
}

void List::setColumnFormatString(std::int32_t column, const char* text) {
    if (!format_)
        takeOwnDefaultFormat();
    FormatChange change;
    change.columnNumber = column;
    change.rowNumber = 1;
    format_->getLevels(change);
    change.mask = FormatChange::dataType | FormatChange::formatString;
    change.formatText = text && *text ? text : nullptr;
    applyFormatRecord(change);
}

void List::setColumnWidth(std::int32_t column, std::int32_t width) {
    if (width <= 0)
        return;
    makeOwn(formatPart);
    // The cap is applied before the cast, so a width of 70000 becomes 180 instead of wrapping in
    // 16 bits. Zero and negative widths have already been ignored.
    format_->setColumnWidth(column, static_cast<std::int16_t>(std::min(width, maxColumnWidth)));
}

// Tries a direct conversion by number, then one by kind, and otherwise writes the value as text in
// the source format and parses it for the target. A break in either switch therefore means "go on
// to the next way", not failure.
void List::convertToColumnType(const TransientObject& value, const CellFormat* source,
                               const CellFormat& target, TransientObject& out) const {
    using Value = TransientObject;
    std::uint8_t kind = value.getKind();
    std::uint8_t type = target.dataType;
    bool numeric = kind <= Value::kindDateTime && kind != Value::kindMagnitude;
    if (numeric) {
        double number = kind == Value::kindInteger ? value.getInteger() : value.getNumber();
        switch (type) {
        case ldtInteger:
            if (kind == Value::kindInteger) {
                out.setInteger(value.getInteger());
                return;
            }
            // The range is tested on the truncated value, so 2147483647.5 still fits as
            // 2147483647, and 3.9 becomes 3, -3.9 becomes -3. NaN fails both comparisons and takes
            // the text route too.
            if (std::trunc(number) >= std::numeric_limits<std::int32_t>::min() &&
                std::trunc(number) <= std::numeric_limits<std::int32_t>::max()) {
                out.setInteger(static_cast<std::int32_t>(std::trunc(number)));
                return;
            }
            break; // beyond 32 bits: the text says why
        case ldtReal:
        case ldtMoney:
            out.setNumber(Value::kindReal, number);
            return;
        case ldtTime:
            out.setTime(number);
            return;
        case ldtLength:
            out.setLength(number);
            return;
        case ldtWeight:
            out.setWeight(number);
            return;
        case ldtSpeed:
            out.setSpeed(number);
            return;
        case ldtAcceleration:
            out.setAcceleration(number);
            return;
        case ldtDateTime:
            out.setDateTime(number);
            return;
        case ldtDate:
            // A date is taken over unchanged; any other number first goes through Date, whose
            // value is stored instead of the raw number.
            out.setDate(kind == Value::kindDate ? number : Date(number).inqValue());
            return;
        default:
            break;
        }
    }
    switch (kind) {
    case Value::kindVoid:
        out.setVoid();
        return;
    case Value::kindString:
        // Only a target without a format string takes the text directly; with one, the text has to
        // pass through parseCellText.
        if (type == ldtString && !(target.formatString && *target.formatString)) {
            out.setString(value.getString());
            return;
        }
        break;
    case Value::kindObject:
        if (type == ldtObject) {
            out.setObjectPath(value.getObjectIfObject());
            return;
        }
        break;
    case Value::kindPathVar:
        if (type == ldtObject && value.getPathVar()) {
            out.setPathVar(PathVar::createCopy(*value.getPathVar()), true);
            return;
        }
        break;
    case Value::kindFormula: {
        const auto* formula = static_cast<const ListFormula*>(value.getPointer());
        // A formula is not evaluated here: a new one is built from the same text for the target
        // type, so source and result share no object.
        out.setOwnedObject(Value::kindFormula,
                           new ListFormula(formula ? formula->text() : "", type), true);
        return;
    }
    default:
        break;
    }
    std::string text = cellDisplayText(value, source ? source->formatString : nullptr);
    if (text.empty()) {
        out.setVoid();
        return;
    }
    parseCellText(text.c_str(), out, target);
}

void List::headColumn(std::int32_t column, std::uint8_t type, std::uint32_t heading) {
    // The type is set before the heading is written to row 0. A heading without an entry in the
    // string table leaves an empty string there.
    setColumnDataType(column, type);
    TransientObject name;
    const std::u16string* text = StringTable::find(heading);
    name.setString(text ? BaseDLL::ConvertToUtf8(text->c_str()) : "");
    setCell(column, 0, name, false);
}
