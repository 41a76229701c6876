/*
 * Stores a list of switches as a count followed by one digit an item, and reads it back the same
 * way: on, off, on is 3 1 0 1.
 */
#include "Korvant3D/model/AttrBoolArray.h"

#include "Korvant3D/model/ValueText.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

XQHRuntimeClass AttrBoolArray::myClass{&Attribute::myClass, 0, 0, "AttrBoolArray",
                                       sizeof(AttrBoolArray)};

namespace {

const MetaClassInitializer attrBoolArrayRecord(&AttrBoolArray::myClass);

} // namespace

void AttrBoolArray::writeValue(ObjFileWriter& writer, const std::vector<std::uint8_t>& value) {
    writer.writeSpacedInt(static_cast<int>(value.size()));
    // A nonzero byte goes out as 1 whatever its value, because readValue takes one character an
    // item: a 10 written as such would come back as two switches.
    for (std::uint8_t item : value)
        writer.writeSpacedInt(item ? 1 : 0);
}

// One character an item: "0" is off, any other on.
bool AttrBoolArray::readValue(ObjFileReader& reader, std::vector<std::uint8_t>& value) {
    int count = 0;
    if (!readValueCount(reader, count))
        return false;
    value.assign(std::size_t(count), 0);
    for (std::uint8_t& item : value) {
        const char byte = peekValueByte(reader);
        // A text that ends before its count is reached is refused.
        if (!byte)
            return false;
        reader.readChar();
        item = byte != '0';
    }
    return true;
}
