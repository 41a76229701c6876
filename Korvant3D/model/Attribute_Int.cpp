/*
 * Passes the number straight to the writer and to the shared readValueInt, with no conversion or
 * limit of its own, and hands the reader's success or failure on to the caller.
 */
#include "Korvant3D/model/Attribute_Int.h"

#include "Korvant3D/model/ValueText.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

XQHRuntimeClass Attribute_Int::myClass{&Attribute::myClass, 0, 0, "Attribute_Int",
                                       sizeof(Attribute_Int)};

namespace {

const MetaClassInitializer attributeIntRecord(&Attribute_Int::myClass);

} // namespace

void Attribute_Int::writeValue(ObjFileWriter& writer, const std::int32_t& value) {
    writer.writeSpacedInt(value);
}

bool Attribute_Int::readValue(ObjFileReader& reader, std::int32_t& value) {
    return readValueInt(reader, value);
}
