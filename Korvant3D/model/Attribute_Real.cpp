/*
 * Hands the double to writeValueReal and readValueReal, which the coordinate and list kinds use
 * too, so a change to the text form in those helpers affects the stored blocks of all three.
 */
#include "Korvant3D/model/Attribute_Real.h"

#include "Korvant3D/model/ValueText.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

XQHRuntimeClass Attribute_Real::myClass{&Attribute::myClass, 0, 0, "Attribute_Real",
                                        sizeof(Attribute_Real)};

namespace {

const MetaClassInitializer attributeRealRecord(&Attribute_Real::myClass);

} // namespace

void Attribute_Real::writeValue(ObjFileWriter& writer, const double& value) {
    writeValueReal(writer, value);
}

bool Attribute_Real::readValue(ObjFileReader& reader, double& value) {
    return readValueReal(reader, value);
}
