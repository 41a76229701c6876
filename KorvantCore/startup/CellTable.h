// The cell tables of the footpath network as keyword text: the number of records in
// hexadecimal, then per record the hexadecimal count n of its entries and, when n is not 0, a
// blank, the 4 × n words as five raw bytes of 7 bits each (lowest bits first, top bit set), a
// blank and the n flags packed seven to a byte (first flag highest, top bit set).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <array>
#include <cstdint>
#include <vector>

class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API CellTable {
public:
    struct Entry {
        std::array<std::uint32_t, 4> words;
        std::uint8_t flag; // 0 or 1
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    using Record = std::vector<Entry>;

    void writeTo(ObjFileWriter& writer) const;
    // Replaces the records by those of the text; false, with no records, when the text does
    // not hold a whole table.
    bool readFrom(ObjFileReader& reader);
    void release() { records.clear(); }

    std::vector<Record> records;
};
