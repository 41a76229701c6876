/*
 * Collects the objects whose statistics stand for a frame, each with a label ending in the frame's
 * name. The attribute "StatisticsObject" is tried first, and the "workplace" child is considered
 * only when the frame lacks it.
 */
#include "KorvantCore/attributes/TableReferences.h"

#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"

namespace {

// The object a cell names: an object value, or the path of one.
NwObj* namedObject(const TransientObject& cell) {
    // An object value is taken directly; only a non-null string is resolved as a path, and any
    // other kind gives null.
    if (NwObj* object = cell.getObjectIfObject())
        return object;
    if (cell.getKind() == TransientObject::kindString && cell.getString())
        return PathVar::findObjectByPath(cell.getString());
    return nullptr;
}

std::string frameName(const Network& frame) {
    const char* name = frame.getName();
    return name ? name : "";
}

void addRows(const List& list, const Network& frame, std::vector<TableReference>& references) {
    // Column 1 holds the object and column 0 the row's name; rows without an object are skipped.
    for (std::int32_t row = 1; row <= list.rowExtent(); ++row) {
        TransientObject cell;
        list.getCell(1, row, cell);
        NwObj* object = namedObject(cell);
        if (!object)
            continue;
        TransientObject rowName;
        list.getCell(0, row, rowName);
        std::string label;
        if (rowName.getKind() == TransientObject::kindString && rowName.getString())
            label = rowName.getString();
        // A row named "Drill" in frame "Hall" becomes "Drill (Hall)"; without a row name the
        // object's own name takes its place.
        if (label.empty() && object->getName())
            label = object->getName();
        references.push_back({object, label + " (" + frameName(frame) + ")"});
    }
}

} // namespace

std::vector<TableReference> collectTableReferences(Network& frame) {
    static const ZYQ_TableString statisticsObject("StatisticsObject");
    static const ZYQ_TableString aolType("AOLType");
    std::vector<TableReference> references;
    const FreeAttrList& attributes = frame.userAttributes();
    std::int32_t index = attributes.lastIndexOf(statisticsObject.getEntry());
    if (index >= 0) {
        TransientObject value;
        attributes.at(index).getValue(value, &frame);
        if (const List* list = value.getList())
            addRows(*list, frame, references);
        else if (NwObj* object = value.getObjectIfObject())
            references.push_back({object, frameName(frame)});
        // Returns even when the attribute named no object, so an empty "StatisticsObject"
        // suppresses the "workplace" fallback.
        return references;
    }
    if (attributes.lastIndexOf(aolType.getEntry()) >= 0) {
        if (NwObj* workplace = frame.findChild("workplace"))
            references.push_back({workplace, frameName(frame)});
    }
    return references;
}
