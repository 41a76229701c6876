/*
 * Builds, copies, saves and loads the buffer station. It has no keys of its own: writing wraps the
 * node's keys in a "Buffer" block, and reading leaves the work to BlockFrame.
 */
#include "KorvantCore/blocks/Buffer.h"

#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Buffer.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/UnitStatistics.h"

XQHRuntimeClass Buffer::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "Buffer",
                                             sizeof(Buffer)};
const ClassFactory::Registration Buffer::factory = {
    "Buffer", "Buffer", [](int mode) -> NwObj* { return new Buffer(nullptr, mode); }};

Buffer::Buffer(Buffer* templateObject, int mode) : FramedBlock(templateObject, mode) {
    // A copy or an empty shell must not get a station built here; only a fresh buffer does.
    if (templateObject || mode == modeCopy)
        return;
    SingleCarrier& station = BlockFrame::buildStation(*this, std::make_unique<PE_Buffer>(nullptr),
                                                      4, ClassKeywords::bufferName);
    // Units in a buffer are stored in transport.
    station.setResourceType(UnitStatistics::transport, true);
}

const XQHRuntimeClass* Buffer::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* Buffer::cloneObject(int mode) {
    return new Buffer(this, mode);
}

bool Buffer::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("Buffer");
    if (!Node::writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}

int Buffer::readFrom(ObjFileReader& reader) {
    // The callback receives keywords and answers false for each, as the buffer claims none itself.
    return BlockFrame::readBlock(*this, reader, [](const char*) { return false; });
}
