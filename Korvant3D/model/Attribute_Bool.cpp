/*
 * Stores a switch as the number 1 or 0 and reads it back through a local int, so a failed read
 * leaves the value as it was.
 */
#include "Korvant3D/model/Attribute_Bool.h"

#include "Korvant3D/model/ValueText.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

XQHRuntimeClass Attribute_Bool::myClass{&Attribute::myClass, 0, 0, "Attribute_Bool",
                                        sizeof(Attribute_Bool)};

namespace {

// Stands below myClass: statics of one file are initialized in order of definition.
const MetaClassInitializer attributeBoolRecord(&Attribute_Bool::myClass);

} // namespace

void Attribute_Bool::writeValue(ObjFileWriter& writer, const bool& value) {
    writer.writeSpacedInt(value ? 1 : 0);
}

// Any number but 0 is on.
bool Attribute_Bool::readValue(ObjFileReader& reader, bool& value) {
    int number = 0;
    if (!readValueInt(reader, number))
        return false;
    value = number != 0;
    return true;
}
