/*
 * Writes a position as the count 3 followed by x, y and z, the count-first order that
 * Attribute_Vector uses too, and lets assignFrom lay the items of such a list over the current
 * coordinate.
 */
#include "Korvant3D/model/Attribute_Coordinate.h"

#include "Korvant3D/model/Attribute_Vector.h"
#include "Korvant3D/model/ValueText.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

XQHRuntimeClass Attribute_Coordinate::myClass{&Attribute::myClass, 0, 0, "Attribute_Coordinate",
                                              sizeof(Attribute_Coordinate)};

namespace {

const MetaClassInitializer attributeCoordinateRecord(&Attribute_Coordinate::myClass);

} // namespace

void Attribute_Coordinate::writeValue(ObjFileWriter& writer, const DCoordinate3d& value) {
    writer.writeSpacedInt(3);
    writer.writeRaw("\n", 1);
    writeValueReal(writer, value.x);
    writeValueReal(writer, value.y);
    writeValueReal(writer, value.z);
}

// The count is not used: a coordinate has three components.
bool Attribute_Coordinate::readValue(ObjFileReader& reader, DCoordinate3d& value) {
    // Reading the count moves the reader past it; otherwise x would be read from it. The chain
    // stops at the first failure and leaves the later components untouched.
    int count = 0;
    return readValueInt(reader, count) && readValueReal(reader, value.x) &&
           readValueReal(reader, value.y) && readValueReal(reader, value.z);
}

void Attribute_Coordinate::assignFrom(const Attribute& other) {
    if (other.getMetaClass() != &Attribute_Vector::myClass) {
        ValueAttribute::assignFrom(other);
        return;
    }
    const std::vector<double>& items = static_cast<const Attribute_Vector&>(other).value();
    // Starting from the current value keeps the components the list lacks: {4, 5} over (1, 2, 3)
    // gives (4, 5, 3). Items after the third are dropped.
    DCoordinate3d coordinate = value();
    double* const components[] = {&coordinate.x, &coordinate.y, &coordinate.z};
    for (std::size_t i = 0; i < items.size() && i < 3; ++i)
        *components[i] = items[i];
    set(coordinate);
}
