// The source entry of the delivery-table mode: one creation per row of the table at the path, at
// the row's delivery time, making all of the row's units of its unit class at once, with the
// row's name and attribute table.
#pragma once

#include "KorvantCore/elements/SourceEntry.h"

class KORVANT_CORE_API SE_DelivList : public SourceEntry {
public:
    // "Wrong data type in delivery list '%' of source '%' for column %: % expected."
    static constexpr std::uint32_t wrongColumnTypeMessage = 8504;

    explicit SE_DelivList(std::unique_ptr<SourceParam> param) : SourceEntry(std::move(param)) {}

    // The delivery time of the next row with a time of 0 or later; a date counts from the
    // run's start date. Rows without a time are passed over.
    double nextTime(double now, double startDate) override;
    // The row's unit class, its number of units, name and attributes; false when the row's
    // unit column holds another value and the user chose to stop the run.
    bool take(Take& out, std::int32_t numStillToProduce) override;
    std::size_t memUsage() const override;
    // The "se_deliverylist" block.
    void writeTo(ObjFileWriter& writer) const override;
    void readFrom(ObjFileReader& reader) override;

    std::int32_t row() const { return row_; }
    bool timeReported() const { return timeReported_; }

private:
    // The delivery table; null, reported with 8897, when the path names none.
    List* table();
    // 8504 with the table, the source, the column and the type expected; true when the user
    // chose to stop the run.
    bool reportWrongColumnType(List& table, std::int32_t column, const char* expected);

    // The row read last; 0 before the first.
    std::int32_t row_ = 0;
    bool timeReported_ = false;
    double nextTime_ = -1;
};
