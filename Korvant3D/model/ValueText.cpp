/*
 * Writes and reads the small pieces that value texts are built from: single numbers, counts, list
 * indexes and braced blocks of doubles. The readers look at the next byte through peekValueByte
 * first and call the reader's number parsing only when that byte can begin such a value. Failures
 * inside the parsing are then picked up from the reader's format error. A false answer does not
 * rewind: what was consumed stays consumed.
 */
#include "Korvant3D/model/ValueText.h"

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cmath>
#include <string_view>

namespace {

constexpr std::string_view valueBlockOpen = "{";
constexpr std::string_view valueBlockEnd = " } ";

// Digits, a sign, a point, or the infinity and NaN tokens; any other byte is not read as a
// number, so that a keyword behind a value that ends early is not taken for one.
bool startsValueNumber(char byte) {
    return (byte >= '0' && byte <= '9') || byte == '-' || byte == '+' || byte == '.' ||
           byte == 'i' || byte == 'N';
}

// Narrower than the test for reals: "+5" and ".5" pass there but are refused here, before any
// digit is consumed.
bool startsValueInteger(char byte) {
    return (byte >= '0' && byte <= '9') || byte == '-';
}

bool readerIntact(const ObjFileReader& reader) {
    return reader.formatError() == ObjFileReader::FormatError::none;
}

} // namespace

void writeValueReal(ObjFileWriter& writer, double value) {
    writer.writeSpacedDouble(std::isnan(value) ? 0 : value);
}

char peekValueByte(ObjFileReader& reader) {
    reader.skipBlanks();
    return reader.peekByte();
}

bool readValueReal(ObjFileReader& reader, double& value) {
    if (!startsValueNumber(peekValueByte(reader)))
        return false;
    // readDouble returns nothing but the number, so a failure shows only in the format error;
    // value is overwritten even then.
    value = reader.readDouble();
    return readerIntact(reader);
}

bool readValueInt(ObjFileReader& reader, int& value) {
    if (!startsValueInteger(peekValueByte(reader)))
        return false;
    value = reader.readInt();
    return readerIntact(reader);
}

bool readValueInt64(ObjFileReader& reader, std::int64_t& value) {
    if (!startsValueInteger(peekValueByte(reader)))
        return false;
    value = reader.readInt64();
    return readerIntact(reader);
}

bool readValueCount(ObjFileReader& reader, int& count) {
    if (!readValueInt(reader, count))
        return false;
    // Both limits are included: 0 and 1048576 pass, -1 and 1048577 are refused. The refused number
    // stays in count, so only the answer tells whether it may be used.
    if (count >= 0 && count <= maxValueItems)
        return true;
    reader.refuseFormat(ObjFileReader::FormatError::countOutOfRange);
    return false;
}

void enterRecordText(ObjFileReader& reader) {
    reader.consumeKeyword();
}

// Without a "[" only blanks are consumed and the answer is true, so the call fits before entries
// of either form. For "[3] 7.5" the reader ends up behind the "]"; the 3 is not compared with the
// entry's place.
bool skipOlderListIndex(ObjFileReader& reader) {
    if (peekValueByte(reader) != '[')
        return true;
    reader.readChar();
    int dropped = 0;
    if (!readValueInt(reader, dropped) || peekValueByte(reader) != ']')
        return false;
    reader.readChar();
    return true;
}

void writeRealBlock(ObjFileWriter& writer, const std::vector<double>& values) {
    writer.writeRaw(valueBlockOpen.data(), valueBlockOpen.size());
    for (double value : values)
        writeValueReal(writer, value);
    writer.writeRaw(valueBlockEnd.data(), valueBlockEnd.size());
}

bool readRealBlock(ObjFileReader& reader, std::vector<double>& values) {
    values.clear();
    if (peekValueByte(reader) != '{')
        return false;
    reader.readChar();
    // At the end of the text the peeked byte is 0 rather than "}", so the loop body runs once more
    // and readValueReal ends it with false.
    while (peekValueByte(reader) != '}') {
        double value = 0;
        if (values.size() >= std::size_t(maxValueItems) || !readValueReal(reader, value))
            return false;
        values.push_back(value);
    }
    reader.readChar();
    values.shrink_to_fit();
    return true;
}
