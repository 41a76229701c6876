#include "KorvantCore/startup/CellTable.h"

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <string>

namespace {

constexpr int bytesPerWord = 5;
constexpr int flagsPerByte = 7;

bool readRecord(ObjFileReader& reader, std::uint32_t count, CellTable::Record& record) {
    if (reader.readChar() != ' ')
        return false;
    std::uint8_t raw[4 * bytesPerWord];
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!reader.readRaw(raw, sizeof raw))
            return false;
        CellTable::Entry entry{};
        for (int w = 0; w < 4; ++w) {
            for (int b = bytesPerWord - 1; b >= 0; --b) {
                std::uint8_t byte = raw[w * bytesPerWord + b];
                if (!(byte & 0x80))
                    return false;
                entry.words[w] = entry.words[w] << 7 | (byte & 0x7F);
            }
        }
        record.push_back(entry);
    }
    if (reader.readChar() != ' ')
        return false;
    for (std::size_t first = 0; first < count; first += flagsPerByte) {
        std::uint8_t byte;
        if (!reader.readRaw(&byte, 1) || !(byte & 0x80))
            return false;
        std::size_t inByte = std::min<std::size_t>(flagsPerByte, count - first);
        for (std::size_t j = 0; j < inByte; ++j)
            record[first + j].flag = (byte >> (inByte - 1 - j)) & 1;
    }
    return true;
}

} // namespace

void CellTable::writeTo(ObjFileWriter& writer) const {
    writer.writeSpacedHex(static_cast<std::uint32_t>(records.size()));
    for (const Record& record : records) {
        writer.writeSpacedHex(static_cast<std::uint32_t>(record.size()));
        if (record.empty())
            continue;
        std::string raw(" ");
        for (const Entry& entry : record)
            for (std::uint32_t word : entry.words)
                for (int b = 0; b < bytesPerWord; ++b, word >>= 7)
                    raw += static_cast<char>(0x80 | (word & 0x7F));
        writer.writeRaw(raw.data(), raw.size());
        raw.assign(1, ' '); // = " " makes GCC 12 see an overlapping copy (-Wrestrict)
        for (std::size_t first = 0; first < record.size(); first += flagsPerByte) {
            std::size_t inByte = std::min<std::size_t>(flagsPerByte, record.size() - first);
            unsigned byte = 0;
            for (std::size_t j = 0; j < inByte; ++j)
                byte = byte << 1 | (record[first + j].flag & 1);
            raw += static_cast<char>(0x80 | byte);
        }
        writer.writeRaw(raw.data(), raw.size());
    }
}

bool CellTable::readFrom(ObjFileReader& reader) {
    records.clear();
    std::uint32_t count = reader.readHex();
    // Every record begins with a blank, so a count that the text does not back ends there.
    for (std::uint32_t i = 0; i < count; ++i) {
        if (reader.peekByte() != ' ') {
            records.clear();
            return false;
        }
        std::uint32_t entries = reader.readHex();
        Record& record = records.emplace_back();
        if (entries > 0 && !readRecord(reader, entries, record)) {
            records.clear();
            return false;
        }
    }
    return true;
}
