/*
 * Stores a list as its item count followed by the items, the count telling the reader how many
 * reals to take.
 */
#include "Korvant3D/model/Attribute_Vector.h"

#include "Korvant3D/model/ValueText.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

XQHRuntimeClass Attribute_Vector::myClass{&Attribute::myClass, 0, 0, "Attribute_Vector",
                                          sizeof(Attribute_Vector)};

namespace {

const MetaClassInitializer attributeVectorRecord(&Attribute_Vector::myClass);

} // namespace

void Attribute_Vector::writeValue(ObjFileWriter& writer, const std::vector<double>& value) {
    writer.writeSpacedInt(static_cast<int>(value.size()));
    for (double item : value)
        writeValueReal(writer, item);
}

// Items a text ending early did not supply are 0.
bool Attribute_Vector::readValue(ObjFileReader& reader, std::vector<double>& value) {
    int count = 0;
    if (!readValueCount(reader, count))
        return false;
    // Sizing the list before reading replaces the old content at once, so a failure further on
    // still leaves a list of the stored length. With count 3 and only 1.5 following, the result is
    // {1.5, 0, 0} and false.
    value.assign(std::size_t(count), 0.0);
    for (double& item : value)
        if (!readValueReal(reader, item))
            return false;
    return true;
}
