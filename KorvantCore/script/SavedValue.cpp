/*
 * Stores a value as its kind number followed by a payload and restores it by branching on that
 * number. Both methods must therefore handle the same kinds with matching payload forms, or the
 * reader loses its place in the file.
 */
#include "KorvantCore/script/SavedValue.h"

#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

void SavedValue::write(ObjFileWriter& writer, const TransientObject& value) {
    using T = TransientObject;
    const std::uint8_t kind = value.getKind();
    // Integers are tested before the number kinds, so they are written as integers and never pass
    // through a double.
    if (kind == T::kindInteger) {
        writer.writeSpacedInt(kind);
        writer.writeSpacedInt(value.getInteger());
    } else if (T::isNumberKind(kind) || T::isDateKind(kind)) {
        writer.writeSpacedInt(kind);
        writer.writeSpacedDouble(value.getNumber());
    } else if (kind == T::kindBoolean) {
        writer.writeSpacedInt(kind);
        writer.writeBool(value.getBoolean());
    } else if (kind == T::kindString) {
        writer.writeSpacedInt(kind);
        writer.writeString(value.getString());
    } else {
        // Void has no payload, so the kind number alone is the whole record.
        writer.writeSpacedInt(T::kindVoid);
    }
}

bool SavedValue::read(ObjFileReader& reader, TransientObject& value) {
    using T = TransientObject;
    // Kept as an int so that the sign can be tested before the casts below, which would turn -1
    // into 255.
    const int kind = reader.readInt();
    if (kind == T::kindInteger) {
        value.setInteger(reader.readInt());
    } else if (kind >= 0 && (T::isNumberKind(static_cast<std::uint8_t>(kind)) ||
                             T::isDateKind(static_cast<std::uint8_t>(kind)))) {
        // Magnitudes carry a unit signature the form does not keep: they come back as reals.
        const double number = reader.readDouble();
        value.setNumber(kind == T::kindMagnitude ? T::kindReal : static_cast<T::Kind>(kind),
                        number);
    } else if (kind == T::kindBoolean) {
        value.setBoolean(reader.readBool());
    } else if (kind == T::kindString) {
        const char* text = reader.readString();
        // A null text from the reader becomes the empty string.
        value.setString(text ? text : "");
    } else {
        value.setVoid();
        return kind == T::kindVoid;
    }
    return true;
}
