/*
 * Reads a truth value in two tries, first as a number and then as a word, and stores 1 or 0.
 */
#include "Meshvert/parsers/vrml1/QvSFBool.h"

#include "Meshvert/parsers/vrml1/QvReader.h"

namespace meshvert {

bool QvSFBool::readValue(QvReader& reader) {
    if (reader.readInt(value)) {
        if (value == 0 || value == 1)
            return true;
        reader.reportReadError("Illegal value for QvSFBool: %d (must be 0 or 1)", value);
        return false;
    }
    // readInt gave back the letter that stopped it, so for "TRUE" the whole word is still in the
    // input.
    QvAtom word;
    if (!reader.readIdentifier(word))
        return false;
    if (word.view() == "TRUE") {
        value = 1;
        return true;
    }
    if (word.view() == "FALSE") {
        value = 0;
        return true;
    }
    reader.reportReadError("Unknown value (\"%s\") for QvSFBool (must be TRUE or FALSE)",
                           word.text());
    return false;
}

} // namespace meshvert
