/*
 * Creates, clones, saves and reads the conveyor block. The factory and cloneObject both lead to
 * the one constructor, which builds a carrier and element for a fresh object only; a clone hands
 * its template to the base class. Writing and reading mirror each other: curve keys and node keys
 * share one block.
 */
#include "KorvantCore/blocks/Line.h"

#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_ActiveLine.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/UnitStatistics.h"

XQHRuntimeClass Line::myXQHRuntimeClass = {&NwPolyNode::myXQHRuntimeClass, 0, 0, "Line",
                                           sizeof(Line)};
const ClassFactory::Registration Line::factory = {
    "Line", "Line", [](int mode) -> NwObj* { return new Line(nullptr, mode); }};

Line::Line(Line* templateObject, int mode) : FramedBlock(templateObject, mode) {
    // Clones and shells for the reader stop here, since only a fresh conveyor gets a new station.
    if (templateObject || mode == modeCopy)
        return;
    SingleCarrier& station = BlockFrame::buildStation(
        *this, std::make_unique<PE_ActiveLine>(nullptr), -1, ClassKeywords::lineName);
    // Units on a conveyor are in transport, and queue behind a unit that stops.
    station.setResourceType(UnitStatistics::transport, true);
    station.setFlagSetting(MatCarrier::FlagSetting::accumulating, true, true);
}

const XQHRuntimeClass* Line::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* Line::cloneObject(int mode) {
    return new Line(this, mode);
}

bool Line::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("Line");
    writePolyKeys(writer);
    // When the node cannot be written, false goes back before the block is closed.
    if (!Node::writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}

int Line::readFrom(ObjFileReader& reader) {
    return BlockFrame::readBlock(*this, reader,
                                 [&](const char* keyword) { return readPolyKey(reader, keyword); });
}
