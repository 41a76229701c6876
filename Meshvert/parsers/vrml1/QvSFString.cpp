/*
 * Reads the value through readString, whose quoting and white-space rules apply.
 */
#include "Meshvert/parsers/vrml1/QvSFString.h"

#include "Meshvert/parsers/vrml1/QvReader.h"

namespace meshvert {

bool QvSFString::readValue(QvReader& reader) {
    return reader.readString(value);
}

} // namespace meshvert
