/*
 * Books how long an attribute held each value and turns the records into table rows, page lines,
 * pie slices and histogram bars. A change runs from onValueChanged through recordChange, which
 * closes the running period under the old value before the new one is read. Subclasses store the
 * records, reached through recordOf, recordFor and forEachRecorded. The running period is never
 * stored: currentRecord adds it to a copy, and the totals, the table and the sorted lists use that
 * copy in place of the current value's stored record.
 */
#include "KorvantCore/attributes/FAStatistics.h"

#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/attributes/IFAStatisticsWindows.h"
#include "KorvantCore/attributes/IntegerFAStatistics.h"
#include "KorvantCore/attributes/StringFAStatistics.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/lists/List2D.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

XQHRuntimeClass FAStatistics::myXQHRuntimeClass = {&Object::myXQHRuntimeClass, 0, 0, "FAStatistics",
                                                   sizeof(FAStatistics)};

namespace {

constexpr std::uint32_t restMessage = 8582;

struct Column {
    const char* english;
    const char* german;
    std::uint8_t type; // 0: the value's own
};

// The order fixes the column numbers: fillTable writes its cells as columns 1 to 7 in this same
// sequence.
constexpr std::array<Column, FAStatistics::columnCount> columns = {{
    {"Value", "Wert", 0},
    {"Frequency", "Häufigkeit", ldtInteger},
    {"Duration", "Dauer", ldtTime},
    {"%_Frequency", "%_Häufigkeit", ldtReal},
    {"%_Duration", "%_Dauer", ldtReal},
    {"Mean Duration", "Mittlere Dauer", ldtTime},
    {"Standard Deviation", "Standardabweichung", ldtTime},
}};

} // namespace

// Pairs a value with its count or its total duration, so that page lists and pies share one
// sorting path.
struct FAStatistics::Measured {
    Value value;
    double measure;
};

// Three sums are enough for mean and deviation without keeping single periods: durations 2 and 4
// leave count 2, total 6 and squares 20.
void FAStatistics::Record::book(double duration) {
    ++count;
    total += duration;
    squares += duration * duration;
}

double FAStatistics::Record::deviation() const {
    if (count < 2)
        return 0.0;
    // With count 2, total 6 and squares 20 this gives (20 - 36 / 2) / 1 = 2, a deviation of about
    // 1.41.
    double variance = (squares - total * total / count) / (count - 1);
    // Rounding can push the variance of equal durations slightly below zero, where sqrt would
    // return NaN.
    return variance > 0.0 ? std::sqrt(variance) : 0.0;
}

FAStatistics::FAStatistics(const FreeAttr& attribute, NwObj* owner, bool reading)
    : attribute_(attribute), owner_(owner) {
    if (!reading)
        periodStart_ = now();
}

FAStatistics::~FAStatistics() {
    // The derived part with the records is already destroyed here, so the receiver may use this
    // object's identity but must not ask it for values.
    if (IFAStatisticsWindows* windows = IFAStatisticsWindows::installed())
        windows->statisticsDestroyed(*this);
}

std::unique_ptr<FAStatistics> FAStatistics::create(const FreeAttr& attribute, NwObj* owner,
                                                   bool reading) {
    std::unique_ptr<FAStatistics> made;
    switch (attribute.type()) {
    case FreeAttr::typeBoolean:
    case FreeAttr::typeInteger:
        made = std::make_unique<IntegerFAStatistics>(attribute, owner, reading);
        break;
    case FreeAttr::typeString:
        made = std::make_unique<StringFAStatistics>(attribute, owner, reading);
        break;
    default:
        return nullptr;
    }
    // Done here and not in the constructor, because readCurrentValue is virtual and would not
    // reach the subclass while the base is being built.
    if (!reading)
        made->takeCurrentValue();
    return made;
}

// Without an owner or an event controller the time is 0.
double FAStatistics::now() const {
    EventCtl* controller = owner_ ? owner_->getEventCtl() : nullptr;
    return controller ? controller->absoluteTime() : 0.0;
}

// Assigning the same value again does not split the running period.
void FAStatistics::onValueChanged() {
    if (!currentTaken_)
        takeCurrentValue();
    else if (valueDiffers())
        recordChange();
}

void FAStatistics::takeCurrentValue() {
    readCurrentValue();
    currentTaken_ = true;
}

void FAStatistics::recordChange() {
    // The clock is read once, so the old period ends exactly where the next begins: a change at 25
    // after a start at 10 books 15 and starts again at 25.
    double time = now();
    double duration = time - periodStart_;
    periodStart_ = time;
    // currentValue still answers the old value here; taking the new one earlier would book the
    // period under the wrong value.
    recordFor(currentValue()).book(duration);
    takeCurrentValue();
}

// Works on a copy, so reading the statistics leaves the stored record unchanged. A value without
// finished periods starts from an empty record.
FAStatistics::Record FAStatistics::currentRecord() const {
    const Record* stored = recordOf(currentValue());
    Record running = stored ? *stored : Record{};
    running.book(now() - periodStart_);
    return running;
}

FAStatistics::Totals FAStatistics::totals() const {
    Totals sums;
    forEachRecorded([&sums](const Value&, const Record& record) {
        sums.count += record.count;
        sums.duration += record.total;
    });
    // The current value's stored record is counted again with its running period added.
    const Record* stored = recordOf(currentValue());
    const Record running = currentRecord();
    // Only the difference is added: a stored count of 2 and total of 30 with 5 running give 3 and
    // 35, so the sums grow by 1 and 5.
    sums.count += running.count - (stored ? stored->count : 0);
    sums.duration += running.total - (stored ? stored->total : 0.0);
    if (sums.count == 0.0)
        sums.count = 1.0;
    if (sums.duration == 0.0)
        sums.duration = 1.0;
    return sums;
}

void FAStatistics::fillTable(List& table) const {
    table.deleteContents();
    const bool german = Palete::modelLanguageCode() == Palete::germanLanguageCode;
    TransientObject cell;
    for (std::int32_t column = 1; column <= columnCount; ++column) {
        const Column& described = columns[static_cast<std::size_t>(column - 1)];
        // Type 0 in the column list asks the subclass, since the first column depends on the
        // attribute's type.
        table.setColumnDataType(column, described.type ? described.type : valueColumnType());
        cell.setString(german ? described.german : described.english);
        table.setCell(column, 0, cell, false);
    }
    const Totals sums = totals();
    std::int32_t row = 0;
    auto writeRow = [&](const Value& value, const Record& record) {
        auto& cells = static_cast<List2D&>(table);
        ++row;
        cellOf(value, cell);
        cells.setCellConverted(1, row, cell);
        cell.setInteger(record.count);
        cells.setCellConverted(2, row, cell);
        cell.setTime(record.total);
        cells.setCellConverted(3, row, cell);
        cell.setNumber(TransientObject::kindReal, record.count * 100.0 / sums.count);
        cells.setCellConverted(4, row, cell);
        cell.setNumber(TransientObject::kindReal, record.total * 100.0 / sums.duration);
        cells.setCellConverted(5, row, cell);
        cell.setTime(record.mean());
        cells.setCellConverted(6, row, cell);
        cell.setTime(record.deviation());
        cells.setCellConverted(7, row, cell);
    };
    const Value current = currentValue();
    // The stored record is recognised by its address, so forEachRecorded must pass the same
    // objects that recordOf returns, not copies. When it is null, no recorded row is skipped.
    const Record* stored = recordOf(current);
    writeRow(current, currentRecord());
    forEachRecorded([&](const Value& value, const Record& record) {
        if (&record != stored)
            writeRow(value, record);
    });
}

std::vector<FAStatistics::Measured> FAStatistics::measured(bool byFrequency) const {
    auto measure = [byFrequency](const Record& record) {
        return byFrequency ? static_cast<double>(record.count) : record.total;
    };
    const Value current = currentValue();
    const Record* stored = recordOf(current);
    std::vector<Measured> values;
    forEachRecorded([&](const Value& value, const Record& record) {
        if (&record != stored)
            values.push_back({value, measure(record)});
    });
    // A stable sort keeps equal measures in table order.
    std::stable_sort(values.begin(), values.end(),
                     [](const Measured& a, const Measured& b) { return a.measure > b.measure; });
    // The current value stands before the first that it reaches.
    Measured running{current, measure(currentRecord())};
    // With 8, 5 and 3 in the list, a current value of 5 goes in front of the other 5.
    auto place = std::find_if(values.begin(), values.end(), [&running](const Measured& other) {
        return running.measure >= other.measure;
    });
    values.insert(place, running);
    return values;
}

std::vector<FAStatistics::PageLine> FAStatistics::pageList(bool byFrequency) const {
    const Totals sums = totals();
    const double total = byFrequency ? sums.count : sums.duration;
    std::vector<Measured> values = measured(byFrequency);
    // The result has five lines even when fewer values exist.
    std::vector<PageLine> lines(pageLines);
    for (std::size_t i = 0; i < pageLines && i < values.size(); ++i) {
        char share[32];
        // The division is defined because totals never returns 0; 3 of 8 prints as "37.50%".
        std::snprintf(share, sizeof share, "%.2f%%", values[i].measure / total * 100.0);
        lines[i] = {labelOf(values[i].value) + ":", share};
    }
    return lines;
}

std::vector<FAStatistics::Slice> FAStatistics::pieSlices(bool byFrequency) const {
    const Totals sums = totals();
    const double total = byFrequency ? sums.count : sums.duration;
    std::vector<Measured> values = measured(byFrequency);
    // Replaces the order by measure with the subclass's order of values.
    std::stable_sort(values.begin(), values.end(), [this](const Measured& a, const Measured& b) {
        return isBefore(a.value, b.value);
    });
    std::vector<Slice> slices;
    double rest = 0.0;
    for (const Measured& value : values) {
        // With a total of 1000 the limit is 7: a value of 6 joins the rest, one of 8 keeps its own
        // slice.
        if (value.measure < restShare * total) {
            rest += value.measure;
            continue;
        }
        slices.push_back({chartLabelOf(value.value), value.measure});
    }
    // Values that held no time add nothing: before time passes the duration pie has no slice,
    // rather than a "Rest" of the total that stands in for zero.
    if (rest > 0.0)
        slices.push_back({loadResourceStringAsUtf8(restMessage), rest});
    return slices;
}

FAStatistics::Histogram FAStatistics::histogram() const {
    Histogram histogram;
    fillHistogram(histogram);
    std::int32_t highest = 0;
    for (const Bar& bar : histogram.bars)
        highest = std::max(highest, bar.count);
    // A highest count of 4 gives 4.5; without bars the top is 0.5.
    histogram.top = highest + 0.5;
    return histogram;
}

void FAStatistics::writeTo(ObjFileWriter& writer) const {
    writer.writeKeyword("FAStatisticsData");
    // The count comes first and controls the loop in readFrom, so entryCount must equal the number
    // of records visited below. The running period is kept only through its start time.
    writer.writeSpacedInt(entryCount());
    writer.writeSpacedDouble(periodStart_);
    forEachRecorded([&writer, this](const Value& value, const Record& record) {
        writeValue(value, writer);
        writer.writeSpacedInt(record.count);
        writer.writeSpacedDouble(record.total);
        writer.writeSpacedDouble(record.squares);
    });
}

// currentTaken_ is left alone, so on newly read statistics the first onValueChanged takes the
// value without booking a period.
void FAStatistics::readFrom(ObjFileReader& reader) {
    const int count = reader.readInt();
    periodStart_ = reader.readDouble();
    // As many as the line holds: nothing is sized from the count alone.
    for (int i = 0; i < count && !reader.atLineEnd(); ++i)
        readEntry(reader);
}

// The order must match writeTo: count, total, squares.
void FAStatistics::readRecord(ObjFileReader& reader, Record& record) {
    record.count = reader.readInt();
    record.total = reader.readDouble();
    record.squares = reader.readDouble();
}
