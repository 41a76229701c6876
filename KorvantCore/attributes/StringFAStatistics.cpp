/*
 * Keeps one record per distinct text and supplies the steps of the statistics that depend on the
 * value being a string. Lookups go through findIn, which interns the text and searches a single
 * bucket; recordOf only looks, while recordFor adds what it does not find. The current value is
 * held apart in current_, which readCurrentValue alone changes, so valueDiffers compares the
 * attribute with the text read last.
 */
#include "KorvantCore/attributes/StringFAStatistics.h"

#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/NameCompare.h"

#include <cstdint>
#include <string>

XQHRuntimeClass StringFAStatistics::myXQHRuntimeClass = {
    &FAStatistics::myXQHRuntimeClass, 0, 0, "StringFAStatistics", sizeof(StringFAStatistics)};

StringFAStatistics::StringFAStatistics(const FreeAttr& attribute, NwObj* owner, bool reading)
    : FAStatistics(attribute, owner, reading) {}

const XQHRuntimeClass* StringFAStatistics::getClass() const {
    return &myXQHRuntimeClass;
}

// Drops the low four bits of the entry's address before the remainder: an entry at 0x1230 gives
// 0x123 % 16 = bucket 3. Bucket order therefore follows addresses, not texts.
std::size_t StringFAStatistics::bucketOf(const ZYQ_TableStringEntry* entry) {
    return (reinterpret_cast<std::uintptr_t>(entry) >> 4) % bucketCount;
}

std::size_t StringFAStatistics::memUsage() const {
    std::size_t bytes = sizeof(StringFAStatistics);
    for (const Bucket& bucket : buckets_)
        bytes += bucket.size() * sizeof(Entry);
    return bytes;
}

std::int32_t StringFAStatistics::entryCount() const {
    std::size_t count = 0;
    for (const Bucket& bucket : buckets_)
        count += bucket.size();
    return static_cast<std::int32_t>(count);
}

// Letter case does not count, so a change from "Red" to "RED" is no new value.
bool StringFAStatistics::valueDiffers() const {
    return compareNamesNoCase(attribute().textValue().c_str(), current_.getText()) != 0;
}

void StringFAStatistics::readCurrentValue() {
    current_.assign(attribute().textValue().c_str());
}

void StringFAStatistics::clearEntries() {
    for (Bucket& bucket : buckets_)
        bucket.clear();
}

void StringFAStatistics::forEachRecorded(const Visit& visit) const {
    for (const Bucket& bucket : buckets_)
        for (const Entry& entry : bucket)
            visit({0, entry.text.getText()}, entry.record);
}

// A null text is looked up as the empty one. The pointer returned leads into a bucket's vector and
// holds only until that bucket grows or is cleared.
template <class Self> auto* StringFAStatistics::findIn(Self& self, const char* text) {
    ZYQ_TableString name(text ? text : "");
    auto& bucket = self.buckets_[bucketOf(name.getEntry())];
    for (auto& entry : bucket)
        if (entry.text == name)
            return &entry;
    // The cast gives this return the same pointer type as &entry, const or not, which the deduced
    // return type requires.
    return static_cast<decltype(&bucket[0])>(nullptr);
}

const FAStatistics::Record* StringFAStatistics::recordOf(const Value& value) const {
    const Entry* entry = findIn(*this, value.text);
    return entry ? &entry->record : nullptr;
}

// The reference may dangle once another text is added to the same bucket.
FAStatistics::Record& StringFAStatistics::recordFor(const Value& value) {
    if (Entry* entry = findIn(*this, value.text))
        return entry->record;
    ZYQ_TableString name(value.text ? value.text : "");
    Bucket& bucket = buckets_[bucketOf(name.getEntry())];
    bucket.push_back({name, {}});
    return bucket.back().record;
}

std::uint8_t StringFAStatistics::valueColumnType() const {
    return ldtString;
}

void StringFAStatistics::readEntry(ObjFileReader& reader) {
    const char* read = reader.readString();
    std::string text = read ? read : "";
    Record record;
    readRecord(reader, record);
    // The record has been read even for a text already present, so the reader stands behind it;
    // the first record of a text is kept.
    if (!recordOf({0, text.c_str()}))
        recordFor({0, text.c_str()}) = record;
}

void StringFAStatistics::writeValue(const Value& value, ObjFileWriter& writer) const {
    writer.writeString(value.text);
}

void StringFAStatistics::cellOf(const Value& value, TransientObject& cell) const {
    std::string lower = value.text ? value.text : "";
    toLowerUtf8InPlace(lower.data());
    cell.setString(lower.c_str());
}

std::string StringFAStatistics::labelOf(const Value& value) const {
    return value.text ? value.text : "";
}

std::string StringFAStatistics::chartLabelOf(const Value& value) const {
    std::string label = labelOf(value);
    // Counted in characters: the cut falls before the first byte of the one too many.
    std::size_t characters = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. With 48
    // characters of two bytes, the 48th starts at byte 94, so 94 bytes and 47 characters remain.
    for (std::size_t i = 0; i < label.size(); ++i)
        if ((static_cast<unsigned char>(label[i]) & 0xC0) != 0x80 && ++characters > labelLength) {
            label.resize(i);
            break;
        }
    return label;
}

bool StringFAStatistics::isBefore(const Value& first, const Value& second) const {
    return compareNamesNoCase(first.text ? first.text : "", second.text ? second.text : "") < 0;
}

// The current value's bar first, then the other values in table order.
void StringFAStatistics::fillHistogram(Histogram& histogram) const {
    const Value current = currentValue();
    // Null while the current value has no record yet; then the loop below skips nothing.
    const Record* stored = recordOf(current);
    histogram.bars.push_back({chartLabelOf(current), currentRecord().count});
    forEachRecorded([&](const Value& value, const Record& record) {
        // Compared by address, which leaves out just the entry already shown as the first bar.
        if (&record != stored)
            histogram.bars.push_back({chartLabelOf(value), record.count});
    });
    if (histogram.bars.size() > static_cast<std::size_t>(shownBars)) {
        histogram.shownFrom = 0;
        histogram.shownTo = shownBars;
    }
}
