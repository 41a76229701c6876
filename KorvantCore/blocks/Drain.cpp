/*
 * Gives the drain its class record, its factory entry and its block in the model file; the
 * constructor sets up a single station, and reading and writing lean on shared node and frame
 * code.
 */
#include "KorvantCore/blocks/Drain.h"

#include "KorvantCore/elements/PE_Drain.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/startup/ObjFileWriter.h"

XQHRuntimeClass Drain::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "Drain", sizeof(Drain)};
const ClassFactory::Registration Drain::factory = {
    "Drain", "Drain", [](int mode) -> NwObj* { return new Drain(nullptr, mode); }};

Drain::Drain(Drain* templateObject, int mode) : FramedBlock(templateObject, mode) {
    if (!templateObject && mode != modeCopy)
        BlockFrame::buildStation(*this, std::make_unique<PE_Drain>(nullptr), 1,
                                 ClassKeywords::drainName);
}

const XQHRuntimeClass* Drain::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* Drain::cloneObject(int mode) {
    return new Drain(this, mode);
}

bool Drain::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("Drain");
    // A failure in the node's part is passed on before the closing line is written.
    if (!Node::writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}

int Drain::readFrom(ObjFileReader& reader) {
    // The callback declines each keyword, since the drain adds none of its own.
    return BlockFrame::readBlock(*this, reader, [](const char*) { return false; });
}
