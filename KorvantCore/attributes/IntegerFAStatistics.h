// The value statistics of an integer attribute, and under the class record BooleanFAStatistics
// of a boolean one, whose values are 0 and 1. Values lie in 17 buckets by their remainder, so
// that booking a change is one short search; the table lists bucket after bucket, each in the
// order its values first occurred.
#pragma once

#include "KorvantCore/attributes/FAStatistics.h"

#include <array>
#include <vector>

class KORVANT_CORE_API IntegerFAStatistics : public FAStatistics {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static XQHRuntimeClass booleanClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static constexpr std::size_t bucketCount = 17;

    IntegerFAStatistics(const FreeAttr& attribute, NwObj* owner, bool reading);

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    std::int32_t entryCount() const override;
    void clearEntries() override;
    void forEachRecorded(const Visit& visit) const override;
    Value currentValue() const override { return {current_, nullptr}; }

protected:
    bool valueDiffers() const override;
    void readCurrentValue() override;
    const Record* recordOf(const Value& value) const override;
    Record& recordFor(const Value& value) override;
    std::uint8_t valueColumnType() const override;
    void readEntry(ObjFileReader& reader) override;
    void writeValue(const Value& value, ObjFileWriter& writer) const override;
    void cellOf(const Value& value, TransientObject& cell) const override;
    std::string labelOf(const Value& value) const override;
    std::string chartLabelOf(const Value& value) const override;
    bool isBefore(const Value& first, const Value& second) const override;
    void fillHistogram(Histogram& histogram) const override;

private:
    struct Entry {
        std::int32_t value;
        Record record;
    };
    using Bucket = std::vector<Entry>;

    static std::size_t bucketOf(std::int32_t value);
    bool isBoolean() const;

    std::int32_t current_ = 0;
    std::array<Bucket, bucketCount> buckets_;
};
