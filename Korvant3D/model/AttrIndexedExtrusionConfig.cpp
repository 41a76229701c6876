/*
 * Stores a list of extrusion configurations as text and reads back the present layout and two
 * earlier ones, chosen by the version the reader reports. writeValue puts out the count, then for
 * each entry its name, profile, material, type, offsets, interval and graphic group. readValue
 * passes readExtrusionEntry to readEntryList, and that function takes the parts in the same order,
 * so a change to one side needs the matching change to the other.
 */
#include "Korvant3D/model/AttrIndexedExtrusionConfig.h"

#include "Korvant3D/model/EntryListText.h"
#include "Korvant3D/model/ValueText.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>
#include <array>

XQHRuntimeClass AttrIndexedExtrusionConfig::myClass{
    &Attribute::myClass, 0, 0, "AttrIndexedExtrusionConfig", sizeof(AttrIndexedExtrusionConfig)};

namespace {

const MetaClassInitializer attrIndexedExtrusionConfigRecord(&AttrIndexedExtrusionConfig::myClass);

// The 3D data versions from which the entries hold their material and type as such, and
// their graphic group.
constexpr std::array<int, 4> extrusionMaterialVersion{1, 6, 6, 8};
constexpr std::array<int, 4> extrusionGroupVersion{1, 5, 1, 2};

// A text without version is one of the current version.
bool extrusionTextAtLeast(const std::array<int, 4>& version, const std::array<int, 4>& wanted) {
    return version[0] == 0 || version >= wanted;
}

// Reads an outer pair of braces with one inner pair for each point. A failure can leave part of
// the points in the profile, so the caller must give up the entry.
bool readExtrusionProfile(ObjFileReader& reader, ProfileContour& profile) {
    profile.clear();
    if (peekValueByte(reader) != '{')
        return false;
    reader.readChar();
    while (peekValueByte(reader) != '}') {
        // The limit is tested before another point is taken, so a damaged text cannot make the
        // profile grow without bound.
        if (profile.size() >= std::size_t(maxValueItems) || reader.readChar() != '{')
            return false;
        DCoordinate2d point;
        int numbers = 0;
        // Numbers beyond the second are read and dropped: { 1 2 3 } becomes the point (1, 2).
        while (peekValueByte(reader) != '}') {
            double number = 0;
            if (!readValueReal(reader, number))
                return false;
            if (numbers == 0)
                point.x = number;
            else if (numbers == 1)
                point.y = number;
            ++numbers;
        }
        reader.readChar();
        profile.push_back(point);
    }
    reader.readChar();
    return true;
}

bool readExtrusionTypeAndOffsets(ObjFileReader& reader, ExtrusionConfiguration& entry,
                                 bool current) {
    if (current) {
        // Colours are read as 64-bit numbers, since an unsigned 32-bit value such as 4294967295
        // does not fit an int.
        std::array<std::int64_t, 4> words{};
        for (std::int64_t& word : words)
            if (!readValueInt64(reader, word))
                return false;
        entry.material.diffuse = static_cast<std::uint32_t>(words[0]);
        entry.material.ambient = static_cast<std::uint32_t>(words[1]);
        entry.material.specular = static_cast<std::uint32_t>(words[2]);
        entry.material.emissive = static_cast<std::uint32_t>(words[3]);
        int type = 0;
        if (!readValueInt(reader, type) || !readValueReal(reader, entry.startOffset) ||
            !readValueReal(reader, entry.endOffset) ||
            !readValueReal(reader, entry.repetitionInterval))
            return false;
        // A type beyond the table stays invalid, so normalisation cannot take it for one.
        entry.configurationType =
            static_cast<std::uint8_t>(std::clamp(type, 0, int(ExtrusionConfiguration::typeCount)));
        return true;
    }
    // The older layout mixes codes and measures: kind, a, start offset, b, end offset, c,
    // interval. All seven are read before they are decoded, so the reader stands at the next part
    // even if the combination is not recognised.
    int kind = 0, a = 0, b = 0, c = 0;
    if (!readValueInt(reader, kind) || !readValueInt(reader, a) ||
        !readValueReal(reader, entry.startOffset) || !readValueInt(reader, b) ||
        !readValueReal(reader, entry.endOffset) || !readValueInt(reader, c) ||
        !readValueReal(reader, entry.repetitionInterval))
        return false;
    std::uint8_t type = 0;
    bool swapOffsets = false;
    // An unrecognised combination is no error: the entry keeps the type it came with, and the
    // offsets and interval stay as read.
    if (ExtrusionConfiguration::typeFromOlderCoding(kind, a, b, c, type, swapOffsets)) {
        entry.configurationType = type;
        if (swapOffsets)
            std::swap(entry.startOffset, entry.endOffset);
        // A c of 0 overrides the interval in the text: 0 with an interval of 2.5 gives 0.
        if (c == 0)
            entry.repetitionInterval = 0;
    }
    return true;
}

bool readExtrusionEntry(ObjFileReader& reader, ExtrusionConfiguration& entry) {
    if (!skipOlderListIndex(reader))
        return false;
    // The name may be absent. The byte is only peeked, because it is then the opening brace that
    // readExtrusionProfile needs.
    if (peekValueByte(reader) == '"') {
        const char* text = reader.readString();
        entry.name = text ? std::optional<std::string>(text) : std::nullopt;
    } else {
        entry.name.reset();
    }
    const std::array<int, 4>& version = reader.commonVersion();
    if (!readExtrusionProfile(reader, entry.profile) ||
        !readExtrusionTypeAndOffsets(reader, entry,
                                     extrusionTextAtLeast(version, extrusionMaterialVersion)))
        return false;
    if (extrusionTextAtLeast(version, extrusionGroupVersion)) {
        int group = 0;
        if (!readValueInt(reader, group))
            return false;
        // A number out of range is brought to the nearest bound instead of failing the read; a
        // negative group becomes 0. A text too old to hold a group leaves the entry's own value.
        entry.graphicGroupId = std::clamp(group, 0, ExtrusionConfiguration::maxGraphicGroupId);
    }
    // This comes last, when type, offsets, interval and group are all in place.
    entry.normalize();
    return true;
}

} // namespace

void AttrIndexedExtrusionConfig::writeValue(ObjFileWriter& writer,
                                            const ExtrusionConfigurationList& value) {
    writer.writeSpacedInt(static_cast<int>(value.size()));
    for (const ExtrusionConfiguration& entry : value) {
        writer.writeRaw("\n", 1);
        // A missing name is written as an empty one, so the text does not tell the two apart.
        writer.writeString(entry.name ? entry.name->c_str() : "");
        writer.writeRaw(" {", 2);
        for (const DCoordinate2d& point : entry.profile) {
            writer.writeRaw("{", 1);
            writeValueReal(writer, point.x);
            writeValueReal(writer, point.y);
            writer.writeRaw(" } ", 3);
        }
        writer.writeRaw(" } ", 3);
        // The colours must come out in the order in which readExtrusionTypeAndOffsets takes them:
        // diffuse, ambient, specular, emissive.
        entry.material.writeTo(writer);
        writer.writeSpacedInt(entry.configurationType);
        writeValueReal(writer, entry.startOffset);
        writeValueReal(writer, entry.endOffset);
        writeValueReal(writer, entry.repetitionInterval);
        writer.writeSpacedInt(entry.graphicGroupId);
    }
}

bool AttrIndexedExtrusionConfig::readValue(ObjFileReader& reader,
                                           ExtrusionConfigurationList& value) {
    return readEntryList(reader, value, readExtrusionEntry);
}

std::size_t AttrIndexedExtrusionConfig::valueHeapSize(const ExtrusionConfigurationList& value) {
    std::size_t size = sizeof(value) + sizeof(ExtrusionConfiguration) * value.capacity();
    for (const ExtrusionConfiguration& entry : value) {
        // Points count by capacity, like the list itself. A name adds its length, a count word and
        // a terminator: "Rail" adds 4 + 4 + 1 = 9 bytes.
        size += sizeof(DCoordinate2d) * entry.profile.capacity();
        if (entry.name)
            size += entry.name->size() + sizeof(std::int32_t) + 1;
    }
    return size;
}
