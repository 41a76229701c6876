/*
 * Builds the corner's one-place station, and saves and loads the corner as a block of its own. A
 * fresh corner gets its carrier and line element in the constructor, while copies and shells for
 * the reader skip that step. Writing puts the curve's keys before the node's, and reading offers
 * each keyword to the curve first.
 */
#include "KorvantCore/blocks/NwCorner.h"

#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_CornerLine.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/UnitStatistics.h"

XQHRuntimeClass NwCorner::myXQHRuntimeClass = {&NwPolyNode::myXQHRuntimeClass, 0, 0, "NwCorner",
                                               sizeof(NwCorner)};
const ClassFactory::Registration NwCorner::factory = {
    "NwCorner", "NwCorner", [](int mode) -> NwObj* { return new NwCorner(nullptr, mode); }};

NwCorner::NwCorner(NwCorner* templateObject, int mode) : FramedBlock(templateObject, mode) {
    // A station built here for a copy or a reader's shell would be a default one that the template
    // or the file did not ask for.
    if (templateObject || mode == modeCopy)
        return;
    SingleCarrier& station = BlockFrame::buildStation(
        *this, std::make_unique<PE_CornerLine>(nullptr), 1, ClassKeywords::cornerName);
    // Units on a conveyor are in transport, and queue behind a unit that stops.
    station.setResourceType(UnitStatistics::transport, true);
    station.setFlagSetting(MatCarrier::FlagSetting::accumulating, true, true);
}

const XQHRuntimeClass* NwCorner::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwCorner::cloneObject(int mode) {
    return new NwCorner(this, mode);
}

bool NwCorner::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwCorner");
    writePolyKeys(writer);
    // If the node's keys fail, the block stays open and false goes to the caller.
    if (!Node::writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}

int NwCorner::readFrom(ObjFileReader& reader) {
    return BlockFrame::readBlock(*this, reader,
                                 [&](const char* keyword) { return readPolyKey(reader, keyword); });
}
