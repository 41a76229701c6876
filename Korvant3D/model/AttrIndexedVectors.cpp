/*
 * Reads and writes lists of named point lists by forwarding to the common entry-list functions;
 * their false for a failed read is passed on unchanged, and a static initializer receives the
 * kind's class record.
 */
#include "Korvant3D/model/AttrIndexedVectors.h"

#include "Korvant3D/model/EntryListText.h"
#include "KorvantBase/MetaClassInitializer.h"

XQHRuntimeClass AttrIndexedVectors::myClass{&Attribute::myClass, 0, 0, "AttrIndexedVectors",
                                            sizeof(AttrIndexedVectors)};

namespace {

const MetaClassInitializer attrIndexedVectorsRecord(&AttrIndexedVectors::myClass);

} // namespace

void AttrIndexedVectors::writeValue(ObjFileWriter& writer,
                                    const std::vector<NamedPointList>& value) {
    writeEntryList(writer, value);
}

bool AttrIndexedVectors::readValue(ObjFileReader& reader, std::vector<NamedPointList>& value) {
    return readEntryList(reader, value);
}
