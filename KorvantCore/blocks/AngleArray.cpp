#include "KorvantCore/blocks/AngleArray.h"

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cstring>

void AngleArray::writeTo(ObjFileWriter& writer, const char* keyword) const {
    writer.writeKeyword(keyword);
    writer.writeSpacedInt(count());
    for (const AngleEntry& entry : entries_) {
        writer.writeSpacedDouble(entry.angle);
        writer.writeSpacedInt(entry.side);
    }
}

bool AngleArray::readFrom(ObjFileReader& reader) {
    entries_.clear();
    const int count = reader.readInt();
    if (count < 0) {
        reader.refuseFormat(ObjFileReader::FormatError::countOutOfRange);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        AngleEntry entry;
        if (reader.atLineEnd()) {
            reader.refuseFormat(ObjFileReader::FormatError::countOutOfRange);
            return false;
        }
        entry.angle = reader.readDouble();
        if (reader.atLineEnd()) {
            reader.refuseFormat(ObjFileReader::FormatError::countOutOfRange);
            return false;
        }
        reader.skipBlanks();
        if (reader.peekByte() == '"') {
            const char* text = reader.readString();
            entry.side = sideOfText(text ? text : "");
        } else {
            entry.side = reader.readInt();
        }
        if (entry.side < 0 || entry.side > lastSide) {
            reader.refuseFormat(ObjFileReader::FormatError::numberOutOfRange);
            return false;
        }
        entries_.push_back(entry);
    }
    return true;
}

std::int32_t AngleArray::sideOfText(const char* text) {
    const auto byte = [&](std::size_t index) {
        return index < std::strlen(text) ? static_cast<unsigned char>(text[index]) : 0u;
    };
    const unsigned first = byte(0);
    if (first == 'S' || first == 0x8A)
        return 0;
    if (first == 'E' || (first == 0x8F && byte(1) == 'I'))
        return 1;
    if (first == 'A' || (first == 0x8F && byte(1) == 0x94) || (first == 'B' && byte(2) == 'l'))
        return 2;
    const unsigned fifth = byte(4);
    return fifth == 'e' || fifth == 0xE4 || fifth == 0x8C ? 3 : 4;
}
