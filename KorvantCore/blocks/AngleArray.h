// The angles at which a turntable meets its neighbours: one entry per predecessor or successor
// connector, in connector order, each an angle in radians relative to the table's line and the
// side of the table that faces the neighbour (0 to 4).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ObjFileReader;
class ObjFileWriter;

struct AngleEntry {
    double angle = 0;
    std::int32_t side = 2;

    bool operator==(const AngleEntry&) const = default;
};

class KORVANT_CORE_API AngleArray {
public:
    static constexpr std::int32_t lastSide = 4;

    std::int32_t count() const { return static_cast<std::int32_t>(entries_.size()); }
    bool empty() const { return entries_.empty(); }
    bool holds(std::int32_t index) const { return index >= 0 && index < count(); }
    const AngleEntry& at(std::int32_t index) const { return entries_[index]; }
    AngleEntry& at(std::int32_t index) { return entries_[index]; }
    void append(const AngleEntry& entry) { entries_.push_back(entry); }
    void remove(std::int32_t index) { entries_.erase(entries_.begin() + index); }
    void truncate(std::int32_t count) { entries_.resize(static_cast<std::size_t>(count)); }
    std::size_t memUsage() const {
        return sizeof(*this) + entries_.capacity() * sizeof(AngleEntry);
    }
    bool operator==(const AngleArray&) const = default;

    // The keyword, the count, and for each entry its angle and side.
    void writeTo(ObjFileWriter& writer, const char* keyword) const;
    // After the keyword: the count, then that many entries on the line, each an angle and a
    // side, given as a number or as the quoted side text of older files. A negative count, one
    // that the line does not back, or a side outside 0 to 4 refuses the text as damaged; false
    // then. A count of 0 reads no entry.
    bool readFrom(ObjFileReader& reader);
    // The side that an older file's quoted side text names, by its bytes.
    static std::int32_t sideOfText(const char* text);

private:
    std::vector<AngleEntry> entries_;
};
