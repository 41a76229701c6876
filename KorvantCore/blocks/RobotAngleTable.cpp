/*
 * Holds a robot's stations as unresolved paths with their angles and resolves them only when
 * indexOf asks. Writing and reading use the same order, so both must change together.
 */
#include "KorvantCore/blocks/RobotAngleTable.h"

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

void RobotAngleTable::append(const char* stationPath, double angle) {
    RobotAngleEntry& entry = entries_.emplace_back();
    entry.station.assignText(stationPath);
    entry.angle = angle;
}

void RobotAngleTable::resize(std::int32_t count) {
    // A negative count empties the table.
    entries_.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
}

std::int32_t RobotAngleTable::indexOf(const NwObj* station, NwObj* context) const {
    // Without this test an entry whose path resolves to nothing could match a null station.
    if (!station)
        return -1;
    for (std::int32_t i = 0; i < count(); ++i) {
        if (entries_[i].station.resolveObject(context) == station)
            return i;
    }
    return -1;
}

bool RobotAngleTable::operator==(const RobotAngleTable& other) const {
    if (count() != other.count())
        return false;
    for (std::int32_t i = count() - 1; i >= 0; --i) {
        // Angles are compared exactly, without tolerance.
        if (!(entries_[i].station == other.entries_[i].station) ||
            entries_[i].angle != other.entries_[i].angle)
            return false;
    }
    return true;
}

void RobotAngleTable::writeTo(ObjFileWriter& writer) const {
    writer.writeKeyword(keyword);
    writer.writeSpacedInt(count());
    for (const RobotAngleEntry& entry : entries_) {
        PathVar::writeTo(&entry.station, writer);
        writer.writeSpacedDouble(entry.angle);
    }
}

bool RobotAngleTable::readFrom(ObjFileReader& reader) {
    // The caller has already consumed the keyword; old entries go even if the read then fails.
    entries_.clear();
    const int count = reader.readInt();
    if (count < 0) {
        reader.refuseFormat(ObjFileReader::FormatError::countOutOfRange);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        // Checked before each entry, so a count of 3 with two entries on the line fails at the
        // third and leaves the table empty.
        if (reader.atLineEnd()) {
            entries_.clear();
            reader.refuseFormat(ObjFileReader::FormatError::countOutOfRange);
            return false;
        }
        // The entry is created first and read in place, so the path is never moved after reading.
        RobotAngleEntry& entry = entries_.emplace_back();
        entry.station.readFrom(reader);
        entry.angle = reader.readDouble();
    }
    return true;
}
