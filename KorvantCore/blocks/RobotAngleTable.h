// The stations a robot serves and the angle at which each lies, seen from the robot's reference
// point. An entry's 0-based index is the station's number; the times table addresses it by
// index + 2.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/util/PathVar.h"

#include <cstddef>
#include <cstdint>
#include <deque>

class NwObj;
class ObjFileReader;
class ObjFileWriter;

struct RobotAngleEntry {
    PathVar station;
    double angle = 0; // radians, normally in [0, 2 pi)
};

class KORVANT_CORE_API RobotAngleTable {
public:
    static constexpr const char* keyword = "rb_angleTable";

    std::int32_t count() const { return static_cast<std::int32_t>(entries_.size()); }
    bool empty() const { return entries_.empty(); }
    const RobotAngleEntry& at(std::int32_t index) const { return entries_[index]; }
    RobotAngleEntry& at(std::int32_t index) { return entries_[index]; }

    // The station named by a path text relative to the robot's frame; an empty text is void,
    // one beginning with "*" an object reference.
    void append(const char* stationPath, double angle);
    // Growing fills with void stations at angle 0; shrinking drops entries from the end.
    void resize(std::int32_t count);
    // The first entry whose station, resolved relative to `context`, is the object; -1 when
    // none.
    std::int32_t indexOf(const NwObj* station, NwObj* context) const;
    // Equal counts, equal stations and identical angles.
    bool operator==(const RobotAngleTable& other) const;

    // The keyword, the count, then per entry the station's path value and the angle.
    void writeTo(ObjFileWriter& writer) const;
    // After the keyword: the count and that many entries. A negative count or one that the
    // line does not back refuses the text as damaged; false then, with no entries.
    bool readFrom(ObjFileReader& reader);

private:
    // A deque, so that a station read from a file keeps its address while it waits for
    // relocation.
    std::deque<RobotAngleEntry> entries_;
};
