/*
 * Hands lists of named vectors to the shared entry-list writer and reader, which settle the text
 * form, and gives the kind's class record to a MetaClassInitializer during static initialisation.
 */
#include "Korvant3D/model/AttrIndexedVector.h"

#include "Korvant3D/model/EntryListText.h"
#include "KorvantBase/MetaClassInitializer.h"

XQHRuntimeClass AttrIndexedVector::myClass{&Attribute::myClass, 0, 0, "AttrIndexedVector",
                                           sizeof(AttrIndexedVector)};

namespace {

const MetaClassInitializer attrIndexedVectorRecord(&AttrIndexedVector::myClass);

} // namespace

void AttrIndexedVector::writeValue(ObjFileWriter& writer, const std::vector<NamedVector>& value) {
    writeEntryList(writer, value);
}

bool AttrIndexedVector::readValue(ObjFileReader& reader, std::vector<NamedVector>& value) {
    return readEntryList(reader, value);
}
