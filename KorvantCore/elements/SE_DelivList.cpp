#include "KorvantCore/elements/SE_DelivList.h"

#include "KorvantCore/elements/SourceBase.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <string>

namespace {

bool isDeliveryTimeType(std::uint8_t type) {
    return type == ldtReal || type == ldtTime || type == ldtDate || type == ldtDateTime;
}

} // namespace

List* SE_DelivList::table() {
    return SourceParam::tableOf(param().resolveSource());
}

bool SE_DelivList::reportWrongColumnType(List& table, std::int32_t column, const char* expected) {
    const std::string path = table.getPath().value_or(param().pathText());
    return ResMessage::loadUtf8With4(wrongColumnTypeMessage, MsgArg::fromString(path.c_str()),
                                     MsgArg::fromString(param().owner().getName()),
                                     MsgArg::fromInt(column), MsgArg::fromString(expected))
        .reportErrorUtf8();
}

double SE_DelivList::nextTime(double, double startDate) {
    if (timeReported_)
        return nextTime_;
    List* deliveries = table();
    if (!deliveries)
        return -1;
    nextTime_ = -1;
    if (!isDeliveryTimeType(deliveries->cellFormatType(1, 1))) {
        // The rows are read all the same: the times they hold may still be times.
        reportWrongColumnType(*deliveries, 1, "time");
        deliveries->openWindow();
    }
    TransientObject cell;
    // A row read from a damaged file may lie beyond the table: the walk stops at its end.
    while (row_ < deliveries->lastUsedRow()) {
        ++row_;
        deliveries->getCell(1, row_, cell);
        const std::uint8_t kind = cell.getKind();
        if (kind == TransientObject::kindInteger)
            nextTime_ = cell.getInteger();
        else if (TransientObject::isNumberKind(kind))
            nextTime_ = cell.getNumber();
        else if (TransientObject::isDateKind(kind))
            nextTime_ = cell.getNumber() - startDate;
        else
            continue;
        // Rows due before the start are passed over.
        if (nextTime_ >= 0)
            break;
    }
    timeReported_ = true;
    return nextTime_;
}

bool SE_DelivList::take(Take& out, std::int32_t numStillToProduce) {
    out = Take{};
    // The row's time is consumed with its first unit: the next time asked for is the next row's.
    if (timeReported_ && numStillToProduce <= 1)
        timeReported_ = false;
    List* deliveries = table();
    if (!deliveries)
        return false;
    TransientObject cell;
    deliveries->getCell(2, row_, cell);
    const std::uint8_t kind = cell.getKind();
    if (kind != TransientObject::kindObject && kind != TransientObject::kindPathVar &&
        kind != TransientObject::kindVoid) {
        // The row makes nothing; unless the run stops, the rows after it follow.
        if (!reportWrongColumnType(*deliveries, 2, "object"))
            return true;
        deliveries->openWindow();
        return false;
    }
    NwObj* unitClass = deliveries->objectNamedBy(cell);
    if (unitClass && unitClass->isKindOf(MatToken::Class()))
        out.unitClass = unitClass;
    if (!out.unitClass) {
        reportRowWithoutUnit(row_);
    } else {
        deliveries->getEvaluatedCell(3, row_, cell);
        out.number = unitCount(cell);
        if (out.number <= 0) {
            out.number = 1;
            out.unitClass = nullptr;
        }
    }
    takeNameAndAttributes(*deliveries, row_, 4, out);
    // The attribute values may also stand in a table object of their own.
    deliveries->getCell(5, row_, cell);
    if (cell.getKind() == TransientObject::kindObject)
        out.attributes = SourceParam::tableOf(deliveries->objectNamedBy(cell));
    // All units of a row are made at its delivery time, batches or not.
    return true;
}

std::size_t SE_DelivList::memUsage() const {
    return sizeof(SE_DelivList) + param().memUsage();
}
