/*
 * Reads a mask as one bare name or a parenthesised list, and finds the bits through the
 * enumeration inherited from QvSFEnum.
 */
#include "Meshvert/parsers/vrml1/QvSFBitMask.h"

#include "Meshvert/parsers/vrml1/QvReader.h"

namespace meshvert {

bool QvSFBitMask::readNamedBit(QvReader& reader, QvAtom name, std::int32_t& bit) {
    if (findEnumValue(name, bit))
        return true;
    reader.reportReadError("Unknown QvSFBitMask bit mask value \"%s\"", name.text());
    return false;
}

bool QvSFBitMask::readValue(QvReader& reader) {
    // Cleared first, since the list below ORs into it.
    value = 0;
    char c;
    if (!reader.readNonSpace(c))
        return false;
    QvAtom name;
    std::int32_t bit = 0;
    if (c != '(') {
        reader.unreadChar(c);
        if (!reader.readIdentifier(name) || !readNamedBit(reader, name, bit))
            return false;
        value = bit;
        return true;
    }
    for (;;) {
        if (!reader.readIdentifier(name))
            return false;
        // Empty places are allowed: "()" gives 0, and "(A | )" gives the bit of A.
        if (!name.isEmpty()) {
            if (!readNamedBit(reader, name, bit))
                return false;
            // With A as 1 and B as 4, "(A | B)" gives 5; a repeated name changes nothing.
            value |= bit;
        }
        if (!reader.readNonSpace(c)) {
            reader.reportReadError("EOF reached before '%c' in QvSFBitMask value", ')');
            return false;
        }
        if (c == ')')
            return true;
        if (c != '|') {
            reader.reportReadError("Expected '%c' or '%c', got '%c' in QvSFBitMask value", '|', ')',
                                   c);
            return false;
        }
    }
}

} // namespace meshvert
