/*
 * Supplies the storage and the single-value reading that the list syntax in QvMField calls for.
 */
#include "Meshvert/parsers/vrml1/QvMFString.h"

#include "Meshvert/parsers/vrml1/QvReader.h"

namespace meshvert {

// Keeps num_ equal to the vector's size; a negative count empties the list.
void QvMFString::allocValues(int count) {
    values_.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    num_ = count > 0 ? count : 0;
}

bool QvMFString::readValueAt(QvReader& reader, int index) {
    return reader.readString(values_[static_cast<std::size_t>(index)]);
}

} // namespace meshvert
