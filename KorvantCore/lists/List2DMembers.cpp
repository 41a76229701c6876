#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/ColumnStore.h"
#include "KorvantCore/lists/List2D.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"

#include <cmath>
#include <limits>

namespace List2DMember {
enum Id : std::int32_t {
    xDim = 1,
    yDim = 2,
    maxXDim = 6,
    maxYDim = 7,
    increment = 12,
    copyRangeTo = 14,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(xDim, "XDim", both, dtInteger),
    member(yDim, "YDim", both, dtInteger),
    member(maxXDim, "MaxXDim", both, dtInteger).writable(),
    member(maxYDim, "MaxYDim", both, dtInteger).writable(),
    member(increment, "increment", english, dtReal).method().args({dtAny, dtAny, dtAny}, -3, 2).help("Column:any, Row:any [, Increment:real]"),
    member(increment, "inkrementiere", german, dtReal).method().args({dtAny, dtAny, dtAny}, -3, 2).help("Spalte:any, Zeile:any [, Inkrement:real]"),
    member(copyRangeTo, "copyRangeTo", english, dtVoid).method().args({dtListRange, dtAny, dtAny, dtAny}, 4).help("SourceRange:listrange, TargetTable:any, TargetColumn:any, TargetRow:any"),
    member(copyRangeTo, "kopiereBereichNach", german, dtVoid).method().args({dtListRange, dtAny, dtAny, dtAny}, 4).help("Quellbereich:listrange, Zieltabelle:any, Zielspalte:any, Zielzeile:any"),
    endOfRows(List2D::members),
};
// clang-format on
} // namespace List2DMember

constinit MemberTable List2D::members("List2D", List2DMember::rows);

namespace {

using Value = TransientObject;

constexpr std::uint32_t incompatibleTypesMessage = 8044;
constexpr std::uint32_t illegalDimensionMessage = 8542;
constexpr std::uint32_t tooManyColumnsMessage = 8800;
constexpr std::uint32_t tooManyRowsMessage = 8802;
constexpr std::uint32_t notNumericMessage = 8923;
constexpr double secondsPerDay = 86400.0;

const char* memberName(const MemberAccess& request) {
    return request.name ? request.name->getText() : "";
}

// The value kind that a numeric column type gives an incremented void cell, or -1.
int incrementKindOf(std::uint8_t dataType) {
    switch (dataType) {
    case ldtReal:
    case ldtMoney:
        return Value::kindReal;
    case ldtTime:
        return Value::kindTime;
    case ldtDate:
        return Value::kindDate;
    case ldtLength:
        return Value::kindLength;
    case ldtWeight:
        return Value::kindWeight;
    case ldtDateTime:
        return Value::kindDateTime;
    case ldtSpeed:
        return Value::kindSpeed;
    case ldtAcceleration:
        return Value::kindAcceleration;
    default:
        return -1;
    }
}

// One bound of a list range: a number, or void for the given default.
bool rangeBound(const Value* bound, std::int32_t fallback, std::int32_t& out) {
    if (!bound || bound->getKind() == Value::kindVoid) {
        out = fallback;
        return true;
    }
    if (bound->getKind() == Value::kindInteger) {
        out = bound->getInteger();
        return true;
    }
    double number = std::trunc(bound->numericValue());
    if (bound->getKind() != Value::kindReal || !(number >= 0) ||
        number > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(number);
    return true;
}

} // namespace

std::unique_ptr<MemberList> List2D::memberTable() {
    return members.collectVisibleMembers(List::memberTable());
}

int List2D::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return List::memberKind(name); });
}

std::int32_t List2D::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return List::memberId(name); });
}

bool List2D::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return performMember(request, id); },
        [&] { return List::accessMember(request); });
}

bool List2D::performMember(MemberAccess& request, std::int32_t id) {
    Value& result = *request.result;
    bool assigning = request.mode == MemberAccess::assignment;
    switch (id) {
    case List2DMember::xDim:
        result.setInteger(lastUsedColumn());
        return true;
    case List2DMember::yDim:
        result.setInteger(lastUsedRow());
        return true;
    case List2DMember::maxXDim:
    case List2DMember::maxYDim: {
        bool columns = id == List2DMember::maxXDim;
        std::int32_t current = !format() ? -1
                               : columns ? format()->maxColumn()
                                         : format()->maxRow();
        if (!assigning) {
            result.setInteger(current);
            request.ownership = ownsFormat() ? 1 : 0;
            return true;
        }
        double wanted = request.assigned->numericValue();
        if (!(wanted == -1 ||
              (wanted >= 1 && wanted <= std::numeric_limits<std::int32_t>::max()))) {
            result.setErrorId(outOfRangeMessage);
            return true;
        }
        auto limit = static_cast<std::int32_t>(wanted);
        if (limit == current)
            return true;
        makeOwnContents();
        makeOwn(formatPart);
        if (columns)
            setDimensions(limit, format()->maxRow());
        else
            setDimensions(format()->maxColumn(), limit);
        return true;
    }
    case List2DMember::increment:
        incrementCell(request);
        return true;
    case List2DMember::copyRangeTo:
        copyRangeTo(request);
        return true;
    default:
        return false;
    }
}

void List2D::incrementCell(MemberAccess& request) {
    Value& result = *request.result;
    if (format() && format()->interfacePermission() == 2) {
        result.setErrorIdArg(illegalWriteMessage, MsgArg::fromString(memberName(request)));
        return;
    }
    std::int32_t column = 0;
    std::int32_t row = 0;
    if (!resolveIndices(result, *request.arguments[0], *request.arguments[1], column, row))
        return;
    const Value* step = request.argumentCount > 2 ? request.arguments[2] : nullptr;
    Value cell;
    getCell(column, row, cell);
    Value next;
    std::uint8_t kind = cell.getKind();
    if (kind == Value::kindInteger) {
        next.setInteger(cell.getInteger() +
                        (step ? static_cast<std::int32_t>(step->numericValue()) : 1));
    } else {
        double by = step ? step->numericValue() : 1.0;
        if (kind >= Value::kindReal && kind <= Value::kindAcceleration) {
            next.setNumber(static_cast<Value::Kind>(kind), cell.getNumber() + by);
        } else if (kind == Value::kindDate) {
            next.setDate(cell.getNumber() + by * secondsPerDay);
        } else if (kind == Value::kindDateTime) {
            next.setDateTime(cell.getNumber() + by);
        } else {
            std::uint8_t type = cellFormatType(column, row);
            int typedKind = incrementKindOf(type);
            if (type == ldtInteger) {
                next.setInteger(step ? static_cast<std::int32_t>(step->numericValue()) : 1);
            } else if (typedKind < 0) {
                result.setErrorId(notNumericMessage);
                return;
            } else {
                next.setNumber(static_cast<Value::Kind>(typedKind),
                               typedKind == Value::kindDate ? by * secondsPerDay : by);
            }
        }
    }
    setCell(column, row, next, true);
    result.assign(next);
}

void List2D::setCellConverted(std::int32_t column, std::int32_t row, const TransientObject& value) {
    if (value.getKind() == Value::kindVoid) {
        clearCell(column, row, false);
        return;
    }
    CellFormat target;
    getFormat(target, column, row);
    Value converted;
    convertToColumnType(value, nullptr, target, converted);
    setCell(column, row, converted, false);
}

void List2D::copyRangeTo(MemberAccess& request) {
    Value& result = *request.result;
    const Value& range = *request.arguments[0];
    const Value& targetValue = *request.arguments[1];
    auto* target = dynamic_cast<List2D*>(targetValue.getList());
    if (!target) {
        result.setErrorIdArgs3(incompatibleTypesMessage, MsgArg::fromString(memberName(request)),
                               MsgArg::fromInt(2), MsgArg::fromString("table"));
        return;
    }
    TransientObject* const* bounds = range.rangeBounds();
    std::int32_t column1 = 0;
    std::int32_t row1 = 0;
    std::int32_t column2 = 0;
    std::int32_t row2 = 0;
    if (!bounds || !rangeBound(bounds[0], 1, column1) || !rangeBound(bounds[1], 1, row1) ||
        !rangeBound(bounds[2], lastUsedColumn(), column2) ||
        !rangeBound(bounds[3], lastUsedRow(), row2) || column2 < column1 || row2 < row1) {
        result.setErrorIdArg(illegalDimensionMessage, MsgArg::fromString(memberName(request)));
        return;
    }
    std::int32_t toColumn = 0;
    std::int32_t toRow = 0;
    if (!target->resolveIndices(result, *request.arguments[2], *request.arguments[3], toColumn,
                                toRow))
        return;
    std::int32_t width = column2 - column1 + 1;
    std::int32_t height = row2 - row1 + 1;
    const ListFormat* targetFormat = target->format();
    if (targetFormat && targetFormat->maxColumn() > 0 &&
        targetFormat->maxColumn() < std::int64_t{toColumn} + width - 1) {
        result.setErrorIdArg(tooManyColumnsMessage, MsgArg::fromString(memberName(request)));
        return;
    }
    if (targetFormat && targetFormat->maxRow() > 0 &&
        targetFormat->maxRow() < std::int64_t{toRow} + height - 1) {
        result.setErrorIdArg(tooManyRowsMessage, MsgArg::fromString(memberName(request)));
        return;
    }
    target->makeOwnContents();
    // Within one table each axis runs against the shift along it, so that no cell is read after
    // it was overwritten, whichever way the areas overlap.
    bool same = target == this;
    bool columnsBackwards = same && toColumn > column1;
    bool rowsBackwards = same && toRow > row1;
    Value cell;
    for (std::int32_t i = 0; i < width; ++i) {
        std::int32_t dc = columnsBackwards ? width - 1 - i : i;
        for (std::int32_t j = 0; j < height; ++j) {
            std::int32_t dr = rowsBackwards ? height - 1 - j : j;
            getCell(column1 + dc, row1 + dr, cell);
            target->setCellConverted(toColumn + dc, toRow + dr, cell);
        }
    }
}
