// How a model object stands in a model file: its keywords, and the forms older files kept them
// in.
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjMembers.h"
#include "KorvantCore/objects/PixelCoordinate.h"
#include "KorvantCore/objects/ReadLinkTable.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cstring>

namespace {

// Version numbers of files: major × 1000000 + minor × 1000 + patch.
constexpr int versionFactor = 1000;

// The version of the file being read as major × 1000000 + minor × 1000 + patch.
int loadedFileVersion(const ObjFileReader& reader) {
    return (reader.majorVersion() * versionFactor + reader.minorVersion()) * versionFactor +
           reader.patchLevel();
}

} // namespace

namespace NwObjKeyword {
constinit const KeywordRow rows[] = {
    {ptr, "Ptr"},
    {origin, "Origin"},
    {parent, "parent"},
    {dialogPosition, "wPos"},
    {dialogPositionSize, "wPosSize"},
    {coord, "Coord"},
    {coord3d, "Coord3d"},
    {interactions, "interactions"},
    {primitive, "isPrim"},
    {observerList, "ObserverList"},
    {createIn3D, "CreateIn3D"},
    {preDeleted, "PreDeleted"},
    {viewer, "Viewer"},
    {objectId, "ObjectID"},
    {openInAL, "OpenInAL"},
    {classPtr, "ClassPtr"},
    {0, nullptr},
};
} // namespace NwObjKeyword

constinit KeywordTable NwObj::keywords("NwObj", NwObjKeyword::rows);

bool NwObj::writeTo(ObjFileWriter& writer) {
    writer.writeKeyword("Ptr");
    writer.writeObjectRef(this);
    if (origin_) {
        writer.writeKeyword("Origin");
        writer.writeObjectRef(origin_);
    }
    if (location_) {
        writer.writeKeyword("parent");
        writer.writeObjectRef(location_);
    }
    if (hasFlag(flagPrimitive)) {
        writer.writeKeyword("isPrim");
        writer.writeBool(true);
    }
    if (controls_)
        controls_->writeTo(writer);
    if (std::optional<Pair> position = dialogPosition()) {
        std::optional<Pair> size = dialogSize();
        writer.writeKeyword(size ? "wPosSize" : "wPos");
        writer.writeSpacedInt(position->first);
        writer.writeSpacedInt(position->second);
        if (size) {
            writer.writeSpacedInt(size->first);
            writer.writeSpacedInt(size->second);
        }
    }
    if (hasFlag(flagOwn3D)) {
        writer.writeKeyword("CreateIn3D");
        writer.writeBool(hasFlag(flagShownIn3D));
    }
    writeObserverMethods(writer);
    if (hasFlag(flagOwnPosition)) {
        writer.writeKeyword("Coord3d");
        writer.writeSpacedDouble(coordinates_->x);
        writer.writeSpacedDouble(coordinates_->y);
        writer.writeSpacedDouble(coordinates_->z);
        writer.writeKeyword("Coord");
        writer.writeIntPair(x_, y_);
    }
    return true;
}

int NwObj::readFrom(ObjFileReader& reader) {
    for (bool first = true;; first = false) {
        const char* keyword = reader.peekKeyword();
        std::int32_t id = keywords.find(keyword);
        if (id == 0) {
            // A keyword of no class: skipped when the caller handed it over, else the caller's.
            if (first && *keyword && std::strcmp(keyword, "}") != 0)
                reader.skipKeyword();
            return 0;
        }
        if (id == NwObjKeyword::observerList) {
            reader.consumeKeyword();
            readObserverMethods(reader);
            continue;
        }
        if (id == NwObjKeyword::objectId || id == NwObjKeyword::openInAL ||
            id == NwObjKeyword::classPtr) {
            reader.skipValue(); // read and dropped
            continue;
        }
        reader.consumeKeyword();
        switch (id) {
        case NwObjKeyword::ptr:
            ObjFileReader::registerSavedObject(this, static_cast<int>(reader.readHex()));
            break;
        case NwObjKeyword::origin:
            ReadLinkTable::setOrigin(*this, static_cast<std::int32_t>(reader.readHex()));
            break;
        case NwObjKeyword::parent:
            ReadLinkTable::setLocation(*this, static_cast<std::int32_t>(reader.readHex()));
            break;
        case NwObjKeyword::dialogPosition:
        case NwObjKeyword::dialogPositionSize: {
            int x = reader.readInt();
            int y = reader.readInt();
            setDialogPosition(Pair{x, y});
            if (id == NwObjKeyword::dialogPositionSize) {
                int width = reader.readInt();
                int height = reader.readInt();
                setDialogSize(Pair{width, height});
            }
            break;
        }
        case NwObjKeyword::coord3d: {
            Coordinates read;
            read.x = reader.readDouble();
            read.y = reader.readDouble();
            read.z = reader.readDouble();
            coordinates_.assign(read);
            break;
        }
        case NwObjKeyword::interactions:
            freeControls();
            controls_ = new IntActList(this, 0);
            controls_->readFrom(reader, loadedFileVersion(reader));
            break;
        case NwObjKeyword::primitive:
            setFlag(flagPrimitive, reader.readBool());
            break;
        case NwObjKeyword::createIn3D:
            flags_ |= flagOwn3D;
            setFlag(flagShownIn3D, reader.readBool());
            break;
        case NwObjKeyword::viewer: {
            const char* viewer = reader.readString();
            flags_ |= flagOwn3D;
            setFlag(flagShownIn3D, viewer && viewer[0] == '3');
            break;
        }
        case NwObjKeyword::preDeleted:
            break;
        case NwObjKeyword::coord:
            // The last keyword of the part: what follows belongs to the subclass.
            readCoordinates(reader);
            return 0;
        }
    }
}

void NwObj::readCoordinates(ObjFileReader& reader) {
    flags_ |= flagOwnPosition;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    if (!reader.readPoint3(x, y, z))
        return;
    x_ = toPixel(x);
    y_ = toPixel(y);
    if (coordinates_->z == unsetCoordinate)
        coordinates_.set(&Coordinates::z, z);
}
