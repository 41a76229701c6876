// The value statistics of a user-defined attribute: which values it took while the model ran,
// how often and for how long. Each change books the period that ended with it under the value
// that held; the running period is added whenever the statistics are read. Boolean and integer
// attributes keep their values in IntegerFAStatistics, strings in StringFAStatistics.
#pragma once

#include "KorvantBase/Object.h"
#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class FreeAttr;
class List;
class NwObj;
class ObjFileReader;
class ObjFileWriter;
class TransientObject;

class KORVANT_CORE_API FAStatistics : public Object {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    // The finished periods of one value.
    struct Record {
        std::int32_t count = 0;
        double total = 0.0;
        double squares = 0.0; // the sum of the squared durations

        void book(double duration);
        double mean() const { return count > 0 ? total / count : 0.0; }
        // The sample deviation of the durations; 0 below two periods.
        double deviation() const;
    };
    // A recorded value: a number (booleans as 0 and 1), or an interned text.
    struct Value {
        std::int32_t number = 0;
        const char* text = nullptr;
    };
    using Visit = std::function<void(const Value& value, const Record& record)>;
    // A line of the page lists: the value followed by ":", and its share ("50.00%").
    struct PageLine {
        std::string label;
        std::string share;
    };
    // A pie slice: the value's label, or "Rest" for the values below 0.7 % of the total.
    struct Slice {
        std::string label;
        double measure = 0.0;
    };
    // A bar of the frequency histogram: the value's label and its count.
    struct Bar {
        std::string label;
        std::int32_t count = 0;
    };
    // The frequency histogram: its bars, the top of its count axis and, for more bars than
    // fit, the part of the value axis shown at first (both -1 let the chart choose).
    struct Histogram {
        std::vector<Bar> bars;
        double top = 0.0;
        double shownFrom = -1.0;
        double shownTo = -1.0;
    };
    static constexpr std::int32_t shownBars = 200;
    static constexpr std::int64_t widestHistogram = 250000;
    static constexpr std::size_t pageLines = 5;
    static constexpr double restShare = 0.007;
    static constexpr std::int32_t columnCount = 7;

    // Their windows go with them.
    ~FAStatistics() override;
    FAStatistics(const FAStatistics&) = delete;
    FAStatistics& operator=(const FAStatistics&) = delete;

    // Statistics for the attribute's type (boolean, integer or string; null for the others).
    // Reading leaves the period start and the current value to the reader; creating starts
    // the period now with the attribute's value.
    static std::unique_ptr<FAStatistics> create(const FreeAttr& attribute, NwObj* owner,
                                                bool reading);

    virtual std::int32_t entryCount() const = 0;
    // Books a change when the attribute's value differs from the current one; statistics read
    // before their attribute's inherited value was known only take the value.
    void onValueChanged();
    void takeCurrentValue();
    // Forgets every recorded value; period start and current value stay.
    virtual void clearEntries() = 0;
    // The recorded values in table order, the current one's stored record among them.
    virtual void forEachRecorded(const Visit& visit) const = 0;
    virtual Value currentValue() const = 0;

    // "FAStatisticsData", the count of values, the period start and each value with its
    // record, on one line.
    void writeTo(ObjFileWriter& writer) const;
    // After the keyword: the entries as written; a repeated value keeps its first record.
    void readFrom(ObjFileReader& reader);

    double periodStart() const { return periodStart_; }
    // The current value's record with the running period added as one more.
    Record currentRecord() const;
    // The frequency and the duration of all finished periods and the running one; 0 counts as 1,
    // so that shares can be divided by them.
    struct Totals {
        double count = 0.0;
        double duration = 0.0;
    };
    Totals totals() const;
    // The seven columns: value, frequency, duration, their shares in percent, mean duration
    // and standard deviation; the current value first.
    void fillTable(List& table) const;
    // Five lines by decreasing frequency or duration; lines without value stay empty.
    std::vector<PageLine> pageList(bool byFrequency) const;
    // The slices of a pie by frequency or duration, sorted by value, "Rest" last; none while
    // no value has a share.
    std::vector<Slice> pieSlices(bool byFrequency) const;
    // The bars with the running period counted; the count axis reaches half a count above the
    // highest bar.
    Histogram histogram() const;

protected:
    FAStatistics(const FreeAttr& attribute, NwObj* owner, bool reading);

    // Ends the running period under the current value and takes the attribute's value.
    void recordChange();
    double now() const;
    const FreeAttr& attribute() const { return attribute_; }
    virtual bool valueDiffers() const = 0;
    virtual void readCurrentValue() = 0;
    // The record of a value, null while it has none; `recordFor` makes one.
    virtual const Record* recordOf(const Value& value) const = 0;
    virtual Record& recordFor(const Value& value) = 0;
    // The type of column 1 of the table.
    virtual std::uint8_t valueColumnType() const = 0;
    // Reads one value and its record; keeps the first of a repeated value.
    virtual void readEntry(ObjFileReader& reader) = 0;
    virtual void writeValue(const Value& value, ObjFileWriter& writer) const = 0;
    // The value as a cell of column 1 of the table, as the method language prints it (the page
    // lists), and as the charts label it: integers, booleans too, in decimal, texts cut short.
    virtual void cellOf(const Value& value, TransientObject& cell) const = 0;
    virtual std::string labelOf(const Value& value) const = 0;
    virtual std::string chartLabelOf(const Value& value) const = 0;
    virtual bool isBefore(const Value& first, const Value& second) const = 0;
    // The bars and the part of the value axis shown at first.
    virtual void fillHistogram(Histogram& histogram) const = 0;
    static void readRecord(ObjFileReader& reader, Record& record);

private:
    struct Measured;
    std::vector<Measured> measured(bool byFrequency) const;

    const FreeAttr& attribute_;
    NwObj* owner_;
    double periodStart_ = 0.0;
    bool currentTaken_ = false;
};
