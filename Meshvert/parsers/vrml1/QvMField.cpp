/*
 * Parses the list syntax shared by all list fields, asking the derived class to resize its storage
 * and to read one value at a time.
 */
#include "Meshvert/parsers/vrml1/QvMField.h"

#include "Meshvert/parsers/vrml1/QvReader.h"

namespace meshvert {

void QvMField::setNum(int count) {
    if (count != num_)
        allocValues(count);
}

bool QvMField::readValue(QvReader& reader) {
    char c;
    // No bracket: the character starts the only value.
    if (!reader.readNonSpace(c) || c != '[') {
        reader.unreadChar(c);
        setNum(1);
        return readValueAt(reader, 0);
    }
    if (reader.readNonSpace(c) && c == ']') {
        if (num_ > 0)
            setNum(0);
        return true;
    }
    reader.unreadChar(c);
    for (int i = 0;; ++i) {
        // Grows before reading so that the slot exists. For "[4, 5, ]" the starting slot takes 4,
        // a second is added for 5, and the comma before the bracket ends the list at two.
        if (i >= num_)
            setNum(i + 1);
        if (!readValueAt(reader, i) || !reader.readNonSpace(c)) {
            reader.reportReadError("Couldn't read value %d of field", i + 1);
            return false;
        }
        if (c == ',') {
            if (reader.readNonSpace(c) && c == ']') {
                c = ']';
            } else {
                reader.unreadChar(c);
                continue;
            }
        }
        if (c == ']') {
            // Drops values left from an earlier, longer list.
            if (i + 1 < num_)
                setNum(i + 1);
            return true;
        }
        // "[1 2]" ends here: the 2 stands where a comma or bracket must follow value 1.
        reader.reportReadError("Expected '%c' or '%c' but got '%c' while reading value %d", ',',
                               ']', c, i + 1);
        return false;
    }
}

} // namespace meshvert
