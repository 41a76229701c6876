/*
 * Keeps a Shape whose geometry has gone into a collector and replays it on demand: collectInto
 * opens a new entry and lets the Shape fill it, while part makes a part once and then hands out
 * the same one.
 */
#include "Meshvert/parsers/vrml2/CollapsedShape.h"

#include "Meshvert/parsers/vrml2/GroupIFS.h"
#include "platform/mshk/MshkHierarchy.h"

#include <utility>
#include <vector>

namespace meshvert {

namespace {

// The entry just started goes before the one the open Shape fills.
template <class Entry> void moveBeforePrevious(std::vector<Entry>& entries) {
    if (entries.size() >= 2)
        std::swap(entries[entries.size() - 1], entries[entries.size() - 2]);
}

} // namespace

CollapsedShape::CollapsedShape(CShapeNode&& shape, std::string partName)
    : shape_(std::move(shape)), partName_(std::move(partName)) {
    setName(partName_);
}

CollapsedShape::~CollapsedShape() = default;

void CollapsedShape::collectInto(GroupIFS& collector, MaterialTable& materials, bool insideShape) {
    // Geometry that is not an indexed face set, or is absent, is taken as a line set.
    const bool faces = shape_.geometry() && shape_.geometry()->nodeType() == eIndexedFaceSet;
    if (faces)
        collector.startFaceEntry();
    else
        collector.startLineEntry();
    shape_.collectShape(collector, materials);
    if (!insideShape)
        return;
    if (faces)
        moveBeforePrevious(collector.faces);
    else
        moveBeforePrevious(collector.lines);
}

MshkPart* CollapsedShape::part(int targetUnits) {
    // A failed attempt is not remembered, so a later call tries again; once the part exists,
    // targetUnits no longer matters.
    if (!part_)
        part_ = shape_.emitShape(partName_, targetUnits);
    return part_.get();
}

} // namespace meshvert
