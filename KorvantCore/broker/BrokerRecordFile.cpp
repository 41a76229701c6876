/*
 * Checks the block counts of a model text against the blocks found, refusing the text on a
 * mismatch, and reports record numbers that could not be resolved.
 */
#include "KorvantCore/broker/BrokerRecordFile.h"

#include "KorvantCore/util/Console.h"

#include <string>

// Zero passes. On refusal the negative number stays in count, so test the result first.
bool BrokerRecordFile::readBlockCount(ObjFileReader& reader, int& count) {
    count = reader.readInt();
    if (count >= 0)
        return true;
    reader.refuseFormat(ObjFileReader::FormatError::countOutOfRange);
    return false;
}

bool BrokerRecordFile::expectBlock(ObjFileReader& reader, std::string_view keyword) {
    if (std::string_view(reader.peekKeyword()) == keyword) {
        reader.consumeKeyword();
        return true;
    }
    reader.refuseFormat(ObjFileReader::FormatError::countOutOfRange);
    return false;
}

void BrokerRecordFile::reportMissing(std::uint32_t number) {
    const std::string line =
        "Internal error: Could not find new pointer for " + std::to_string(number);
    consoleWriteLine(line.c_str(), consoleDebug);
}
