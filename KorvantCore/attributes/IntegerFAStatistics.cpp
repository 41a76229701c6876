/*
 * Stores one record per distinct number in buckets. Lookup and booking both choose the bucket by
 * bucketOf, so a value is found again where it was put. The value now held stands apart in
 * current_: valueDiffers compares the attribute with it and readCurrentValue takes the new one
 * over. Boolean attributes share this storage and get their own class record, column type, cells
 * and labels.
 */
#include "KorvantCore/attributes/IntegerFAStatistics.h"

#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>
#include <string>

XQHRuntimeClass IntegerFAStatistics::myXQHRuntimeClass = {
    &FAStatistics::myXQHRuntimeClass, 0, 0, "IntegerFAStatistics", sizeof(IntegerFAStatistics)};
XQHRuntimeClass IntegerFAStatistics::booleanClass = {
    &FAStatistics::myXQHRuntimeClass, 0, 0, "BooleanFAStatistics", sizeof(IntegerFAStatistics)};

IntegerFAStatistics::IntegerFAStatistics(const FreeAttr& attribute, NwObj* owner, bool reading)
    : FAStatistics(attribute, owner, reading) {}

const XQHRuntimeClass* IntegerFAStatistics::getClass() const {
    return isBoolean() ? &booleanClass : &myXQHRuntimeClass;
}

bool IntegerFAStatistics::isBoolean() const {
    return attribute().type() == FreeAttr::typeBoolean;
}

std::size_t IntegerFAStatistics::bucketOf(std::int32_t value) {
    // The remainder is taken unsigned, so negative values also give an index from 0 to 16: 20 goes
    // to bucket 3, and -1 becomes 4294967295, a multiple of 17, and goes to bucket 0.
    return static_cast<std::uint32_t>(value) % bucketCount;
}

std::size_t IntegerFAStatistics::memUsage() const {
    // This size already includes the 17 vectors themselves; only their allocated entries are
    // added, spare room included.
    std::size_t bytes = sizeof(IntegerFAStatistics);
    for (const Bucket& bucket : buckets_)
        bytes += bucket.capacity() * sizeof(Entry);
    return bytes;
}

std::int32_t IntegerFAStatistics::entryCount() const {
    std::size_t count = 0;
    for (const Bucket& bucket : buckets_)
        count += bucket.size();
    return static_cast<std::int32_t>(count);
}

bool IntegerFAStatistics::valueDiffers() const {
    return attribute().integerValue() != current_;
}

void IntegerFAStatistics::readCurrentValue() {
    current_ = attribute().integerValue();
}

void IntegerFAStatistics::clearEntries() {
    // The buckets keep their capacity, and current_ is untouched.
    for (Bucket& bucket : buckets_)
        bucket.clear();
}

void IntegerFAStatistics::forEachRecorded(const Visit& visit) const {
    for (const Bucket& bucket : buckets_)
        for (const Entry& entry : bucket)
            visit({entry.value, nullptr}, entry.record);
}

const FAStatistics::Record* IntegerFAStatistics::recordOf(const Value& value) const {
    for (const Entry& entry : buckets_[bucketOf(value.number)])
        if (entry.value == value.number)
            return &entry.record;
    return nullptr;
}

// Finds the value's record or adds an empty one. The reference holds only until another value is
// added to the same bucket, since growth moves the entries.
FAStatistics::Record& IntegerFAStatistics::recordFor(const Value& value) {
    Bucket& bucket = buckets_[bucketOf(value.number)];
    for (Entry& entry : bucket)
        if (entry.value == value.number)
            return entry.record;
    // Grows in small steps to save memory: an empty bucket reserves 4 entries, a full one of 4
    // reserves 9, one of 9 reserves 15.
    if (bucket.size() == bucket.capacity())
        bucket.reserve(bucket.size() + bucket.size() / 4 + 4);
    bucket.push_back({value.number, {}});
    return bucket.back().record;
}

std::uint8_t IntegerFAStatistics::valueColumnType() const {
    return isBoolean() ? ldtBoolean : ldtInteger;
}

void IntegerFAStatistics::readEntry(ObjFileReader& reader) {
    Value value{reader.readInt(), nullptr};
    Record record;
    // Read even for a repeated value, so that the reader stands at the next entry afterwards.
    readRecord(reader, record);
    // A repeated value keeps its first record.
    if (!recordOf(value))
        recordFor(value) = record;
}

void IntegerFAStatistics::writeValue(const Value& value, ObjFileWriter& writer) const {
    writer.writeSpacedInt(value.number);
}

void IntegerFAStatistics::cellOf(const Value& value, TransientObject& cell) const {
    if (isBoolean())
        cell.setBoolean(value.number != 0);
    else
        cell.setInteger(value.number);
}

std::string IntegerFAStatistics::labelOf(const Value& value) const {
    if (isBoolean())
        return value.number != 0 ? "true" : "false";
    return chartLabelOf(value);
}

// Charts place values on a number axis, so a boolean is labelled 0 or 1 here and "true" or "false"
// in labelOf.
std::string IntegerFAStatistics::chartLabelOf(const Value& value) const {
    return std::to_string(value.number);
}

bool IntegerFAStatistics::isBefore(const Value& first, const Value& second) const {
    return first.number < second.number;
}

// One bar per value from the smallest to the largest, 0 for the values never taken; a range too
// wide to draw gives no bars.
void IntegerFAStatistics::fillHistogram(Histogram& histogram) const {
    // Starting from the current value puts it in the range even if it has no entry yet; with no
    // entries at all the width is 1.
    std::int32_t lowest = current_;
    std::int32_t highest = current_;
    forEachRecorded([&](const Value& value, const Record&) {
        lowest = std::min(lowest, value.number);
        highest = std::max(highest, value.number);
    });
    // Computed in 64 bits: the full range of 32-bit values has a width of 4294967296, which would
    // overflow before the limit is tested.
    const std::int64_t width = std::int64_t{highest} - lowest + 1;
    if (width > widestHistogram)
        return;
    histogram.bars.resize(static_cast<std::size_t>(width));
    for (std::int64_t i = 0; i < width; ++i)
        histogram.bars[static_cast<std::size_t>(i)].label =
            chartLabelOf({static_cast<std::int32_t>(lowest + i), nullptr});
    // The current value's bar takes its count from currentRecord() below, so its stored entry,
    // recognised by address, is skipped. Null means it has no entry, and then none is skipped.
    const Record* stored = recordOf(currentValue());
    forEachRecorded([&](const Value& value, const Record& record) {
        if (&record != stored)
            histogram.bars[static_cast<std::size_t>(value.number - lowest)].count = record.count;
    });
    histogram.bars[static_cast<std::size_t>(current_ - lowest)].count = currentRecord().count;
    if (width > shownBars) {
        histogram.shownFrom = lowest;
        // Values starting at 5 are shown up to 4 + shownBars, which makes shownBars bars; a range
        // starting at 0 or lower is shown up to shownBars itself.
        histogram.shownTo = lowest < 1 ? shownBars : lowest + shownBars - 1.0;
    }
}
