// The value statistics of a string attribute. Values are interned texts, so that texts that
// differ only in letter case are one value; they lie in 16 buckets by their entry.
#pragma once

#include "KorvantCore/attributes/FAStatistics.h"
#include "KorvantCore/registry/ZYQ_TableString.h"

#include <array>
#include <vector>

class KORVANT_CORE_API StringFAStatistics : public FAStatistics {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static constexpr std::size_t bucketCount = 16;
    // Chart labels are cut to this length.
    static constexpr std::size_t labelLength = 47;

    StringFAStatistics(const FreeAttr& attribute, NwObj* owner, bool reading);

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    std::int32_t entryCount() const override;
    void clearEntries() override;
    void forEachRecorded(const Visit& visit) const override;
    Value currentValue() const override { return {0, current_.getText()}; }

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
        ZYQ_TableString text;
        Record record;
    };
    using Bucket = std::vector<Entry>;

    static std::size_t bucketOf(const ZYQ_TableStringEntry* entry);
    // The entry of the text, const or not as the statistics are.
    template <class Self> static auto* findIn(Self& self, const char* text);

    ZYQ_TableString current_;
    std::array<Bucket, bucketCount> buckets_;
};
