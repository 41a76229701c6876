// The format members of lists: the list-wide data type, format string, alignment, font size and
// joint-format flag, the attributes of single cells, the column and row attributes that the
// members of two-dimensional lists set, and format copies between lists.
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/List2D.h"
#include "KorvantCore/lists/ListColours.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListMembers.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/registry/MemberConstants.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using Value = TransientObject;

constexpr std::uint32_t formatIncompatibleTypesMessage = 8044;
constexpr std::uint32_t formatInvalidValueMessage = 8523;
constexpr std::uint32_t formatNotAListMessage = 8256;
constexpr std::uint32_t formatIllegalTypeMessage = 8283;
constexpr std::uint32_t formatNotATableMessage = 8897;
constexpr std::int32_t formatMaxWidth = 180;
constexpr std::int32_t formatFontSizes = 4;

// The names of the justifications 1 (left), 2 (right) and 3 (centred), English and German.
constexpr std::array<std::array<const char*, 2>, 3> alignmentNames = {{
    {"Left", "Links"},
    {"Right", "Rechts"},
    {"Center", "Zentriert"},
}};

// The cell attribute that each cell setter changes.
constexpr std::pair<ListMember::Id, std::uint32_t> cellAttributeSetters[] = {
    {ListMember::setAlignmentCells, FormatChange::cellJustification},
    {ListMember::setEditorRightsCells, FormatChange::cellPermission},
    {ListMember::setFontSizeCells, FormatChange::cellFont},
    {ListMember::setFontColorCells, FormatChange::cellFontColour},
    {ListMember::setBackgroundColorCells, FormatChange::cellFieldColour},
};

const char* formatMemberText(const MemberAccess& request) {
    return request.name ? request.name->getText() : "";
}

bool isNumber(const Value& value) {
    return value.getKind() == Value::kindInteger || value.getKind() == Value::kindReal;
}

// An integer, or a real truncated; a real outside the 32-bit range is 0.
std::int32_t integerOf(const Value& value) {
    if (value.getKind() == Value::kindInteger)
        return value.getInteger();
    double number = std::trunc(value.numericValue());
    return Value::fitsInteger(number) ? static_cast<std::int32_t>(number) : 0;
}

// The cell-level mask bit that reads a column or row attribute (FormatChange masks).
std::uint32_t cellBitOf(std::uint32_t attribute) {
    switch (attribute) {
    case FormatChange::columnFont:
    case FormatChange::rowFont:
        return FormatChange::cellFont;
    case FormatChange::columnFieldColour:
    case FormatChange::rowFieldColour:
        return FormatChange::cellFieldColour;
    case FormatChange::columnFontColour:
    case FormatChange::rowFontColour:
        return FormatChange::cellFontColour;
    case FormatChange::columnPermission:
    case FormatChange::rowPermission:
        return FormatChange::cellPermission;
    default:
        return FormatChange::cellJustification;
    }
}

// Font, colours, permission and justification, which columns and rows both carry: the value into
// its field and 0, or the message of a value that does not fit.
std::uint32_t takeLineAttribute(std::uint32_t attribute, const TransientObject& value,
                                FormatChange::Attributes& values) {
    switch (std::uint32_t bit = cellBitOf(attribute)) {
    case FormatChange::cellFont:
        if (!isNumber(value) || integerOf(value) < 1 || integerOf(value) > formatFontSizes)
            return formatInvalidValueMessage;
        values.font = static_cast<std::int8_t>(integerOf(value) - 1);
        return 0;
    case FormatChange::cellFieldColour:
    case FormatChange::cellFontColour:
        if (!isNumber(value))
            return formatInvalidValueMessage;
        (bit == FormatChange::cellFieldColour ? values.fieldColour : values.fontColour) =
            static_cast<std::uint32_t>(integerOf(value));
        return 0;
    case FormatChange::cellPermission:
        if (value.getKind() != Value::kindBoolean)
            return formatInvalidValueMessage;
        values.permission = value.getBoolean() ? 2 : 1;
        return 0;
    default:
        values.justification = List::alignmentOfName(value.getString());
        return values.justification == 0 ? formatInvalidValueMessage : 0;
    }
}

} // namespace

const char* List::alignmentName(std::uint8_t code) {
    return code >= 1 && code <= alignmentNames.size() ? alignmentNames[code - 1][0] : "";
}

std::uint8_t List::alignmentOfName(const char* name) {
    if (!name)
        return 0;
    for (std::size_t i = 0; i < alignmentNames.size(); ++i)
        for (const char* known : alignmentNames[i])
            if (compareNamesNoCase(known, name) == 0)
                return static_cast<std::uint8_t>(i + 1);
    return 0;
}

bool List::isTwoDimensional() const {
    return isKindOf(List2D::Class());
}

void List::deleteContents() {}

bool List::resolveCellArguments(TransientObject& error, const TransientObject* columnArgument,
                                const TransientObject& rowArgument, std::int32_t& column,
                                std::int32_t& row) {
    column = 1;
    return (!columnArgument || resolveColumnNumber(error, *columnArgument, column)) &&
           resolveColumnNumber(error, rowArgument, row);
}

void List::formatColumn(std::int32_t column, std::uint8_t type, bool wholeList, bool reset) {
    makeOwn(formatPart);
    FormatChange change;
    change.wholeList = wholeList;
    // Column -1 is the column-index row, which the format keeps at row level.
    change.columnNumber = column < 0 ? 1 : column;
    change.rowNumber = column < 0 ? 0 : 1;
    format_->getLevels(change);
    change.mask = FormatChange::dataType | FormatChange::formatString | FormatChange::prototype;
    change.resetMask = reset ? change.mask : 0;
    change.dataTypeCode = type;
    change.formatText = ListFormat::typeFormatString(type);
    std::unique_ptr<List> formatList = newFormatList(type);
    change.prototypeList = formatList.get();
    makeOwn(contentsPart);
    if (!formatJointly(change))
        applyFormatRecord(change);
}

List* List::viewedList(std::vector<std::pair<std::int32_t, std::int32_t>>& path) {
    std::vector<const List*> passed{this};
    List* list = this;
    while (auto* variable = dynamic_cast<ListVar*>(list->variable_)) {
        List* container = variable->containingList();
        auto cell = variable->position();
        // A list held in its own cells, directly or further down, ends the walk.
        if (!container || !cell ||
            std::find(passed.begin(), passed.end(), container) != passed.end())
            break;
        path.push_back(*cell);
        passed.push_back(container);
        list = container;
    }
    return list;
}

bool List::formatJointly(const FormatChange& change) {
    std::vector<std::pair<std::int32_t, std::int32_t>> path;
    List* outermost = viewedList(path);
    if (path.empty())
        return false;
    std::reverse(path.begin(), path.end());
    List* formatList = outermost;
    for (const auto& [column, row] : path) {
        if (!formatList->format_)
            return false;
        FormatChange cell;
        cell.columnNumber = column;
        cell.rowNumber = row;
        formatList->format_->getLevels(cell);
        formatList = const_cast<List*>(dynamic_cast<const List*>(cell.prototypeList));
        if (!formatList || !(formatList->ownershipFlags_ & jointFormatFlag))
            return false;
    }
    formatList->applyFormatRecord(change);
    outermost->formatNestedColumn(path, 0, change);
    return true;
}

void List::formatNestedColumn(const std::vector<std::pair<std::int32_t, std::int32_t>>& path,
                              std::size_t depth, const FormatChange& change) {
    const std::int32_t pathColumn = path[depth].first;
    const std::int32_t pathRow = path[depth].second;
    bool last = depth + 1 == path.size();
    visitNestedLists([&](List& nested, std::int32_t column, std::int32_t row) {
        if (pathRow == 0 ? row != 0 : column != pathColumn || row == 0)
            return;
        if (!last) {
            nested.formatNestedColumn(path, depth + 1, change);
            return;
        }
        nested.makeOwn(formatPart);
        nested.makeOwn(contentsPart);
        nested.applyFormatRecord(change);
    });
}

bool List::setCommonFormatFlag(TransientObject& result, const char* name,
                               const TransientObject& value, std::int32_t column, bool wholeList) {
    if (value.getKind() != Value::kindBoolean) {
        result.setErrorIdArgs2(formatInvalidValueMessage,
                               MsgArg::fromString(getPath().value_or("").c_str()),
                               MsgArg::fromInt(1));
        return false;
    }
    makeOwn(formatPart);
    FormatChange change;
    change.wholeList = wholeList;
    change.columnNumber = column < 0 ? 1 : column;
    change.rowNumber = column < 0 ? 0 : 1;
    format_->getLevels(change);
    auto* prototype = const_cast<List*>(dynamic_cast<const List*>(change.prototypeList));
    if (!isListTyped(change.dataTypeCode) || !prototype) {
        result.setErrorIdArg(formatNotAListMessage, MsgArg::fromString(name));
        return false;
    }
    bool joint = value.getBoolean();
    if (((prototype->ownershipFlags() & jointFormatFlag) != 0) != joint) {
        prototype->setOwnershipFlag(jointFormatFlag, joint);
        change.mask = FormatChange::dataType | FormatChange::prototype;
        applyFormatRecord(change);
    }
    return true;
}

void List::copyFormatTo(List& destination) const {
    ListFormat source(format_, dataType_);
    destination.makeOwn(contentsPart);
    destination.makeOwn(formatPart);
    ListFormat old(destination.format_, destination.dataType_);
    destination.format_->copyFrom(source);
    destination.onFormatReplaced();
    destination.adaptContentsToFormat(&old);
    // The index lines are contents of their own list: copies, not shared values.
    Value cell;
    const std::int32_t columns = columnExtent();
    const std::int32_t rows = rowExtent();
    if (source.hasColumnIndex())
        for (std::int32_t c = 1; c < columns; ++c) {
            getCell(c, 0, cell);
            if (cell.getKind() != Value::kindVoid) {
                cell.makeOwned();
                destination.setCell(c, 0, cell, false);
            }
            cell.setVoid();
        }
    if (source.hasRowIndex())
        for (std::int32_t r = source.hasColumnIndex() ? 0 : 1; r < rows; ++r) {
            getCell(0, r, cell);
            if (cell.getKind() != Value::kindVoid) {
                cell.makeOwned();
                destination.setCell(0, r, cell, false);
            }
            cell.setVoid();
        }
}

std::uint32_t List::applyColumnAttribute(std::int32_t column, const TransientObject& value,
                                         std::uint32_t attribute, bool flag) {
    FormatChange change;
    change.columnNumber = column;
    change.rowNumber = 1;
    change.mask = attribute;
    FormatChange::Attributes& values = change.levels[FormatChange::column];
    switch (attribute) {
    case FormatChange::columnWidth: {
        double width = value.numericValue();
        if (!isNumber(value) || !(width >= 1 && width <= formatMaxWidth))
            return formatInvalidValueMessage;
        makeOwn(formatPart);
        setColumnWidth(column, static_cast<std::int32_t>(width));
        return 0;
    }
    case FormatChange::columnFont:
    case FormatChange::columnFieldColour:
    case FormatChange::columnFontColour:
    case FormatChange::columnPermission:
    case FormatChange::columnJustification:
        if (std::uint32_t message = takeLineAttribute(attribute, value, values))
            return message;
        break;
    case FormatChange::dataType: {
        std::uint8_t code = flag ? 0 : dataTypeByName(value.getString());
        if (!flag && code == 0)
            return formatInvalidValueMessage;
        formatColumn(column, code, false, flag);
        return 0;
    }
    case FormatChange::formatString:
        if (value.getKind() != Value::kindString)
            return formatInvalidValueMessage;
        makeOwn(formatPart);
        makeOwn(contentsPart);
        setColumnFormatString(column, value.getString());
        return 0;
    case FormatChange::columnCovered:
        if (value.getKind() != Value::kindBoolean)
            return formatInvalidValueMessage;
        makeOwn(formatPart);
        format_->setColumnCovered(column, value.getBoolean() ? 0 : 2);
        return 0;
    default:
        return formatInvalidValueMessage;
    }
    makeOwn(formatPart);
    format_->applyChange(change);
    return 0;
}

std::uint32_t List::applyRowAttribute(std::int32_t row, const TransientObject& value,
                                      std::uint32_t attribute) {
    FormatChange change;
    change.columnNumber = 1;
    change.rowNumber = row;
    change.mask = attribute;
    FormatChange::Attributes& values = change.levels[FormatChange::row];
    switch (attribute) {
    case FormatChange::rowFont:
    case FormatChange::rowFieldColour:
    case FormatChange::rowFontColour:
    case FormatChange::rowPermission:
    case FormatChange::rowJustification:
        if (std::uint32_t message = takeLineAttribute(attribute, value, values))
            return message;
        break;
    default:
        return formatInvalidValueMessage;
    }
    makeOwn(formatPart);
    format_->applyChange(change);
    return 0;
}

std::int64_t List::lineAttribute(std::int32_t line, std::uint32_t attribute, bool row) {
    if (!format_)
        takeOwnDefaultFormat();
    // A line's own entry over the defaults; row 0 has the header's.
    FormatChange levels;
    levels.columnNumber = row ? 1 : line;
    levels.rowNumber = row ? line : 1;
    format_->getLevels(levels);
    const FormatChange::Attributes& own =
        levels.levels[row ? FormatChange::row : FormatChange::column];
    FormatChange::Attributes unset;
    switch (cellBitOf(attribute)) {
    case FormatChange::cellFont:
        if (own.font != unset.font)
            return own.font;
        break;
    case FormatChange::cellFieldColour:
        if (own.fieldColour != unset.fieldColour)
            return own.fieldColour;
        break;
    case FormatChange::cellFontColour:
        if (own.fontColour != unset.fontColour)
            return own.fontColour;
        break;
    case FormatChange::cellPermission:
        if (own.permission != unset.permission)
            return own.permission;
        break;
    default:
        if (own.justification != unset.justification)
            return own.justification;
        break;
    }
    FormatChange defaults;
    defaults.wholeList = true;
    format_->getLevels(defaults);
    bool header = line == 0;
    const FormatChange::Attributes& list = defaults.levels[FormatChange::column];
    switch (cellBitOf(attribute)) {
    case FormatChange::cellFont:
        return header ? 0 : list.font;
    case FormatChange::cellFieldColour:
        return header ? ListColours::windowColour() : list.fieldColour;
    case FormatChange::cellFontColour:
        return header ? ListColours::windowTextColour() : list.fontColour;
    case FormatChange::cellPermission:
        return header ? 1 : list.permission;
    default:
        return header ? 1 : list.justification;
    }
}

bool List::isCellReadOnly(std::int32_t column, std::int32_t row) {
    if (!format_)
        return false;
    FormatChange levels;
    levels.columnNumber = column;
    levels.rowNumber = row;
    format_->getLevels(levels);
    for (FormatChange::Level level : {FormatChange::cell, FormatChange::row, FormatChange::column})
        if (std::uint8_t permission = levels.levels[level].permission; permission != 0)
            return permission == 2;
    // Cells of the index lines are never read-only by default.
    return format_->defaultPermission() == 2 && column != 0 && row != 0;
}

bool List::performFormatMember(MemberAccess& request, std::int32_t id) {
    Value& result = *request.result;
    bool assigning = request.mode == MemberAccess::assignment;
    switch (id) {
    case ListMember::dataType: {
        if (!assigning) {
            result.setString(
                dataTypeName(format_ ? format_->defaultType() : std::uint8_t{ldtString}));
            request.ownership = ownsFormat() ? 1 : 0;
            return true;
        }
        std::uint8_t code = dataTypeByName(request.assigned->getString());
        if (code == 0)
            result.setErrorId(CommonMessages::outOfRange);
        else
            formatColumn(0, code, true, false);
        return true;
    }
    case ListMember::formatString:
        if (!assigning) {
            const char* text = format_ ? format_->defaultFormatString() : nullptr;
            result.setString(text ? text : "");
            request.ownership = ownsFormat() ? 1 : 0;
            return true;
        }
        makeOwn(formatPart);
        makeOwn(contentsPart);
        setFormatString(request.assigned->getString());
        return true;
    case ListMember::alignment: {
        if (!assigning) {
            result.setString(alignmentName(format_ ? format_->defaultJustification() : 1));
            request.ownership = ownsFormat() ? 1 : 0;
            return true;
        }
        std::uint8_t code = alignmentOfName(request.assigned->getString());
        if (code == 0) {
            result.setErrorId(CommonMessages::outOfRange);
            return true;
        }
        makeOwn(formatPart);
        makeOwn(contentsPart);
        FormatChange change;
        change.wholeList = true;
        change.mask = FormatChange::columnJustification;
        change.levels[FormatChange::column].justification = code;
        format_->applyChange(change);
        return true;
    }
    case ListMember::isAlignment: {
        std::uint8_t code = alignmentOfName(request.arguments[0]->getString());
        if (code == 0)
            result.setErrorIdArgs2(formatInvalidValueMessage,
                                   MsgArg::fromString(formatMemberText(request)),
                                   MsgArg::fromInt(1));
        else
            result.setBoolean(code == (format_ ? format_->defaultJustification() : 1));
        return true;
    }
    case ListMember::fontSize: {
        if (!assigning) {
            result.setInteger((format_ ? format_->defaultFont() : 0) + 1);
            request.ownership = ownsFormat() ? 1 : 0;
            return true;
        }
        double size = request.assigned->numericValue();
        if (!(size >= 1 && size <= formatFontSizes)) {
            result.setErrorId(CommonMessages::outOfRange);
            return true;
        }
        makeOwn(formatPart);
        makeOwn(contentsPart);
        FormatChange change;
        change.wholeList = true;
        change.mask = FormatChange::columnFont;
        change.levels[FormatChange::column].font = static_cast<std::int8_t>(size - 1);
        format_->applyChange(change);
        return true;
    }
    case ListMember::commonFormat: {
        if (assigning) {
            setCommonFormatFlag(result, formatMemberText(request), *request.assigned, 0, true);
            return true;
        }
        const auto* prototype = format_ ? dynamic_cast<const List*>(format_->prototype()) : nullptr;
        if (!format_ || !isListTyped(format_->defaultType()) || !prototype)
            result.setErrorIdArg(formatNotAListMessage,
                                 MsgArg::fromString(formatMemberText(request)));
        else
            result.setBoolean(prototype->ownershipFlags() & jointFormatFlag);
        return true;
    }
    case ListMember::copyFormatTo:
    case ListMember::getFormatData:
    case ListMember::setFormatData:
        copyFormatMember(request, id);
        return true;
    case ListMember::getCommonFormatData:
    case ListMember::setCommonFormatData:
        commonFormatDataMember(request, id == ListMember::setCommonFormatData);
        return true;
    case ListMember::setAlignmentCells:
    case ListMember::setEditorRightsCells:
    case ListMember::setFontSizeCells:
    case ListMember::setFontColorCells:
    case ListMember::setBackgroundColorCells:
        setCellAttribute(request, constantOfMember(cellAttributeSetters, id));
        return true;
    case ListMember::getEditorRightsCell:
    case ListMember::getAlignmentCell:
    case ListMember::getFontSizeCell:
    case ListMember::getFontColorCell:
    case ListMember::getBackgroundColorCell:
        getCellAttribute(request, id);
        return true;
    default:
        return false;
    }
}

void List::copyFormatMember(MemberAccess& request, std::int32_t id) {
    Value& result = *request.result;
    // A list variable not created yet gets its list, so that a format can be copied into it.
    List* other = request.arguments[0]->getListForAccess(request, 0);
    if (!other) {
        result.setErrorIdArgs3(formatIncompatibleTypesMessage,
                               MsgArg::fromString(formatMemberText(request)), MsgArg::fromInt(1),
                               MsgArg::fromString("list"));
        return;
    }
    const List& source = id == ListMember::setFormatData ? *other : *this;
    List& destination = id == ListMember::setFormatData ? *this : *other;
    // A table's format does not fit a one-column list.
    if (source.isTwoDimensional() && !destination.isTwoDimensional()) {
        result.setErrorIdArgs2(
            formatNotATableMessage, MsgArg::fromString(formatMemberText(request)),
            MsgArg::fromString(
                (destination.getPath().value_or(dataTypeName(destination.dataType()))).c_str()));
        return;
    }
    if (id == ListMember::getFormatData)
        destination.deleteContents();
    source.copyFormatTo(destination);
    result.setVoid();
}

void List::commonFormatDataMember(MemberAccess& request, bool set) {
    Value& result = *request.result;
    std::int32_t column = 1;
    if (request.argumentCount > 1 && !resolveColumnNumber(result, *request.arguments[1], column))
        return;
    if (column < 0) {
        result.setErrorIdArgs2(formatInvalidValueMessage,
                               MsgArg::fromString(getPath().value_or("").c_str()),
                               MsgArg::fromInt(2));
        return;
    }
    CellFormat columnFormat;
    List* prototype = jointFormatListOf(column, columnFormat);
    if (!prototype) {
        result.setErrorId(formatIllegalTypeMessage);
        return;
    }
    List* data = request.arguments[0]->getList();
    bool table = columnFormat.dataType == ldtTable;
    bool allowed =
        data && (set ? table || !data->isTwoDimensional() : !table || data->isTwoDimensional());
    if (!allowed) {
        std::string named = data ? data->getPath().value_or("") : "";
        result.setErrorIdArgs2(formatNotATableMessage,
                               MsgArg::fromString(formatMemberText(request)),
                               MsgArg::fromString(named.c_str()));
        return;
    }
    if (!set) {
        data->deleteContents();
        prototype->copyFormatTo(*data);
        return;
    }
    setColumnFormatList(column, *data);
}

List* List::jointFormatListOf(std::int32_t column, CellFormat& columnFormat) {
    if (!format_)
        takeOwnDefaultFormat();
    format_->getColumnFormat(columnFormat, column, false);
    auto* prototype = const_cast<List*>(dynamic_cast<const List*>(columnFormat.prototype));
    if (!isListTyped(columnFormat.dataType) || !prototype ||
        !(prototype->ownershipFlags() & jointFormatFlag))
        return nullptr;
    return prototype;
}

bool List::setColumnFormatList(std::int32_t column, const List& data) {
    CellFormat columnFormat;
    List* prototype = jointFormatListOf(column, columnFormat);
    if (!prototype)
        return false;
    data.copyFormatTo(*prototype);
    FormatChange change;
    change.columnNumber = column;
    change.rowNumber = 1;
    format_->getLevels(change);
    change.mask = FormatChange::dataType | FormatChange::prototype;
    change.prototypeList = prototype;
    applyFormatRecord(change);
    return true;
}

void List::setCellAttribute(MemberAccess& request, std::uint32_t mask) {
    Value& result = *request.result;
    std::int32_t count = request.argumentCount;
    std::vector<Range> ranges;
    if (!parseRanges(formatMemberText(request), result, ranges, request.arguments, count - 1, true))
        return;
    makeOwn(contentsPart);
    makeOwn(formatPart);
    const Value& value = *request.arguments[count - 1];
    auto invalid = [&] {
        result.setErrorIdArgs2(formatInvalidValueMessage,
                               MsgArg::fromString(formatMemberText(request)),
                               MsgArg::fromInt(count));
    };
    FormatChange change;
    change.mask = mask;
    FormatChange::Attributes& values = change.levels[FormatChange::cell];
    switch (mask) {
    case FormatChange::cellJustification:
        values.justification = alignmentOfName(value.getString());
        if (values.justification == 0)
            return invalid();
        break;
    case FormatChange::cellPermission:
        values.permission = value.getBoolean() ? 2 : 1;
        break;
    case FormatChange::cellFont:
        if (integerOf(value) < 1 || integerOf(value) > formatFontSizes)
            return invalid();
        values.font = static_cast<std::int8_t>(integerOf(value) - 1);
        break;
    default: {
        // The numbers 1 to 7 name the basic colours.
        auto colour = static_cast<std::uint32_t>(ListColours::colourOfNumber(integerOf(value)));
        (mask == FormatChange::cellFontColour ? values.fontColour : values.fieldColour) = colour;
        break;
    }
    }
    for (const Range& range : ranges)
        for (std::int32_t c = range.column1; c <= range.column2; ++c)
            for (std::int32_t r = range.row1; r <= range.row2; ++r) {
                change.columnNumber = c;
                change.rowNumber = r;
                format_->applyChange(change);
            }
    result.setVoid();
}

void List::getCellAttribute(MemberAccess& request, std::int32_t id) {
    Value& result = *request.result;
    std::int32_t column = 0;
    std::int32_t row = 0;
    bool both = request.argumentCount > 1;
    if (!resolveCellArguments(result, both ? request.arguments[0] : nullptr,
                              *request.arguments[both ? 1 : 0], column, row))
        return;
    if (!format_)
        takeOwnDefaultFormat();
    switch (id) {
    case ListMember::getEditorRightsCell:
        result.setBoolean(format_->getAttribute(column, row, FormatChange::cellPermission, false) ==
                          2);
        return;
    case ListMember::getFontSizeCell:
        result.setInteger(static_cast<std::int32_t>(
                              format_->getAttribute(column, row, FormatChange::cellFont, false)) +
                          1);
        return;
    case ListMember::getFontColorCell:
    case ListMember::getBackgroundColorCell:
        result.setInteger(static_cast<std::int32_t>(format_->getAttribute(
            column, row,
            id == ListMember::getFontColorCell ? FormatChange::cellFontColour
                                               : FormatChange::cellFieldColour,
            false)));
        return;
    default: {
        CellFormat cell;
        format_->getCellFormat(cell, column, row, false);
        result.setString(alignmentName(cell.justification));
        return;
    }
    }
}
