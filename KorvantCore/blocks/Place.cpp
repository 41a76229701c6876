/*
 * Registers the Place class under its name and delegates nearly all its work: BlockFrame sets up
 * and reads the station, Node writes its attributes.
 */
#include "KorvantCore/blocks/Place.h"

#include "KorvantCore/elements/PE_Point.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/startup/ObjFileWriter.h"

XQHRuntimeClass Place::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "Place", sizeof(Place)};
const ClassFactory::Registration Place::factory = {
    "Place", "Place", [](int mode) -> NwObj* { return new Place(nullptr, mode); }};

Place::Place(Place* templateObject, int mode) : FramedBlock(templateObject, mode) {
    // A clone arrives with a template and copy mode asks for a bare object, so neither gets a
    // newly built station here.
    if (!templateObject && mode != modeCopy)
        BlockFrame::buildStation(*this, std::make_unique<PE_Point>(nullptr), 1,
                                 ClassKeywords::placeName);
}

const XQHRuntimeClass* Place::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* Place::cloneObject(int mode) {
    return new Place(this, mode);
}

bool Place::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("Place");
    if (!Node::writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}

int Place::readFrom(ObjFileReader& reader) {
    // The callback answers false to whatever text it receives, so Place contributes no attributes
    // of its own.
    return BlockFrame::readBlock(*this, reader, [](const char*) { return false; });
}
