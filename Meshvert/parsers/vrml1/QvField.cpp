/*
 * Creates fields from type names and wraps each type's own value syntax in the common handling of
 * "~" and of errors. The read method looks for "~" both in place of a value and behind it, and
 * leaves the value text itself to the virtual readValue. The default flag follows along: cleared
 * when reading starts, set again by "~".
 */
#include "Meshvert/parsers/vrml1/QvField.h"

#include "Meshvert/parsers/vrml1/QvMFNumbers.h"
#include "Meshvert/parsers/vrml1/QvMFString.h"
#include "Meshvert/parsers/vrml1/QvReader.h"
#include "Meshvert/parsers/vrml1/QvSFBitMask.h"
#include "Meshvert/parsers/vrml1/QvSFBool.h"
#include "Meshvert/parsers/vrml1/QvSFImage.h"
#include "Meshvert/parsers/vrml1/QvSFNumbers.h"
#include "Meshvert/parsers/vrml1/QvSFString.h"

#include <array>
#include <string_view>

namespace meshvert {

namespace {

template <typename Field> std::unique_ptr<QvField> makeField() {
    return std::make_unique<Field>();
}

// Pairs a type name with a plain function pointer, so the table can be constexpr while each call
// still makes a new field.
struct FieldType {
    std::string_view name;
    std::unique_ptr<QvField> (*create)();
};

constexpr std::array<FieldType, 18> fieldTypes{{
    {"SFBitMask", makeField<QvSFBitMask>},
    {"SFBool", makeField<QvSFBool>},
    {"SFColor", makeField<QvSFColor>},
    {"SFEnum", makeField<QvSFEnum>},
    {"SFFloat", makeField<QvSFFloat>},
    {"SFImage", makeField<QvSFImage>},
    {"SFLong", makeField<QvSFLong>},
    {"SFMatrix", makeField<QvSFMatrix>},
    {"SFRotation", makeField<QvSFRotation>},
    {"SFString", makeField<QvSFString>},
    {"SFVec2f", makeField<QvSFVec2f>},
    {"SFVec3f", makeField<QvSFVec3f>},
    {"MFColor", makeField<QvMFColor>},
    {"MFFloat", makeField<QvMFFloat>},
    {"MFLong", makeField<QvMFLong>},
    {"MFString", makeField<QvMFString>},
    {"MFVec2f", makeField<QvMFVec2f>},
    {"MFVec3f", makeField<QvMFVec3f>},
}};

} // namespace

// Linear search by exact, case-sensitive name: "SFFloat" gives a new QvSFFloat, "sffloat" gives
// null. The caller owns the result.
std::unique_ptr<QvField> QvField::createFieldByTypeName(QvAtom typeName) {
    for (const FieldType& type : fieldTypes) {
        if (type.name == typeName.view())
            return type.create();
    }
    return nullptr;
}

// Also marks the field as default, so call it before reading, not after.
void QvField::setContainer(QvNode* node) {
    container_ = node;
    setDefault();
}

// Consumes nothing itself: on false the caller still holds c and must give it back. The notice is
// printed only while the reader has it pending, so many "~" in one file give one message. The
// stored value is left as it is; only the flag changes.
bool QvField::takeTilde(QvReader& reader, char c, QvAtom fieldName) {
    if (c != '~')
        return false;
    setDefault();
    if (reader.tildeNoticePending()) {
        reader.reportReadError(
            "Invalid value '~' for field \"%s\"\n(further occurances will not be reported)",
            fieldName.text());
        reader.setTildeNoticePending(false);
    }
    return true;
}

bool QvField::read(QvReader& reader, QvAtom fieldName) {
    // Cleared before the value is read, so a value that fails to read also leaves the field marked
    // as not default.
    flags_ &= ~defaultFlag;
    char c;
    if (reader.readNonSpace(c) && takeTilde(reader, c, fieldName))
        return true;
    // The character belongs to the value, so readValue must see it again.
    reader.unreadChar(c);
    if (!readValue(reader)) {
        reader.reportReadError(
            "Couldn't read value for field \"%s\"\n(ignoring remaining data of current node)",
            fieldName.text());
        return false;
    }
    // Input that ends right behind the value is no error.
    if (!reader.readNonSpace(c))
        return true;
    // In "width 3 ~" the 3 stays stored but the field counts as default again; any other character
    // starts the next word and goes back.
    if (!takeTilde(reader, c, fieldName))
        reader.unreadChar(c);
    return true;
}

} // namespace meshvert
