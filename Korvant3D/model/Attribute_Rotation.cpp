/*
 * Leaves the text form of a rotation to writeRotation and readRotation and adds only the blank
 * that separates it from what precedes; assignFrom also builds a rotation from a list of reals.
 */
#include "Korvant3D/model/Attribute_Rotation.h"

#include "Korvant3D/model/Attribute_Vector.h"
#include "Korvant3D/model/ValueText.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

XQHRuntimeClass Attribute_Rotation::myClass{&Attribute::myClass, 0, 0, "Attribute_Rotation",
                                            sizeof(Attribute_Rotation)};

namespace {

const MetaClassInitializer attributeRotationRecord(&Attribute_Rotation::myClass);

} // namespace

void Attribute_Rotation::writeValue(ObjFileWriter& writer, const AxisRotation& value) {
    writer.writeRaw(" ", 1);
    writeRotation(writer, value);
}

bool Attribute_Rotation::readValue(ObjFileReader& reader, AxisRotation& value) {
    // Steps over the blank that writeValue puts in front.
    reader.skipBlanks();
    return readRotation(reader, value);
}

// Fewer than four items keep the default axis.
void Attribute_Rotation::assignFrom(const Attribute& other) {
    if (other.getMetaClass() != &Attribute_Vector::myClass) {
        ValueAttribute::assignFrom(other);
        return;
    }
    const std::vector<double>& items = static_cast<const Attribute_Vector&>(other).value();
    // Starts from the default rotation, not from the current value, so nothing of the old one
    // remains. {0.5, 0, 0, 1} gives angle 0.5 about (0, 0, 1); {0.5, 1} gives angle 0.5 about the
    // default axis.
    AxisRotation rotation;
    if (!items.empty())
        rotation.angle = items[0];
    if (items.size() >= 4)
        rotation.axis = {items[1], items[2], items[3]};
    set(rotation);
}
