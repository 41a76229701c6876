// What the broker's records share in the model file: the numbers by which they and the
// importers and exporters they name are known, and the counts that must match the text.
#pragma once

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cstdint>
#include <string_view>

class Object;

class BrokerRecordFile {
public:
    // Kinds of their own beside the reader's, so that a damaged number naming a record of
    // another kind is never taken for one of these.
    static constexpr auto requestKind = static_cast<ObjFileReader::SavedRecordKind>(16);
    static constexpr auto importerKind = static_cast<ObjFileReader::SavedRecordKind>(17);
    static constexpr auto exporterKind = static_cast<ObjFileReader::SavedRecordKind>(18);

    // The writer's number of a record that is no object, by its address, in hexadecimal.
    static void writeNumber(ObjFileWriter& writer, const void* record) {
        writer.writeSpacedHex(
            static_cast<std::uint32_t>(writer.objectNumber(static_cast<const Object*>(record))));
    }
    // A count and exactly that many values read by `read`, all on the count's line. A negative
    // count, or one beyond the values that follow, refuses the text (countOutOfRange): false.
    template <typename Read> static bool readExactlyCounted(ObjFileReader& reader, Read read) {
        if (readCountedOnLine(reader, read))
            return true;
        reader.refuseFormat(ObjFileReader::FormatError::countOutOfRange);
        return false;
    }
    // The same without refusing: false when the count did not match, the values that were
    // there read.
    template <typename Read> static bool readCountedOnLine(ObjFileReader& reader, Read read) {
        const int count = reader.readInt();
        int done = 0;
        for (; done < count && !reader.atLineEnd(); ++done)
            read();
        return count >= 0 && done == count;
    }
    // The count of the blocks that follow; a negative one refuses the text (false).
    static bool readBlockCount(ObjFileReader& reader, int& count);
    // The next keyword opens the block expected, which is consumed; otherwise the count before
    // it promised more than the text holds, and the text is refused (false).
    static bool expectBlock(ObjFileReader& reader, std::string_view keyword);
    // "Internal error: Could not find new pointer for " and the number, on the console.
    static void reportMissing(std::uint32_t number);
};
