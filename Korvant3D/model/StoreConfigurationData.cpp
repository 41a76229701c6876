/*
 * Writes and reads a store's appearance as text; both methods must keep the same order of parts.
 */
#include "Korvant3D/model/StoreConfigurationData.h"

#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

void StoreConfigurationData::writeTo(ObjFileWriter& writer) const {
    writer.writeRaw(" ", 1);
    writer.writeRaw(&storeType, 1);
    writeVector(writer, dimensions);
    storageAreaMaterial.writeTo(writer);
    postMaterial.writeTo(writer);
}

// The code is the byte right after the keyword's blank, whatever it is.
bool StoreConfigurationData::readFrom(ObjFileReader& reader) {
    const char code = reader.readChar();
    if (!code)
        return false;
    storeType = code;
    // Reading stops at the first part that fails; storeType and the parts read before it keep
    // their new values.
    return readVector(reader, dimensions) && storageAreaMaterial.readFrom(reader) &&
           postMaterial.readFrom(reader);
}
