/*
 * Clones the nodes of a set first and the connectors second, because a connector finds its new
 * ends by looking up the copies of its old ones. That lookup goes through a map shared with
 * ObjFileReader, so copyWithMap, where the public calls all end up, empties it before starting.
 * Only once all copies exist are their links repaired and the connectors attached.
 */
#include "KorvantCore/frames/ObjectSetCopy.h"

#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/BaseNode.h"
#include "KorvantCore/startup/ObjFileReader.h"

namespace {

// The copy of a node made in this session; null for none.
BaseNode* copiedNode(const BaseNode* node) {
    Object* copy = node ? ObjFileReader::copyOf(node) : nullptr;
    return copy && copy->isKindOf(BaseNode::Class()) ? static_cast<BaseNode*>(copy) : nullptr;
}

} // namespace

std::vector<NwObj*> ObjectSetCopy::copy(const std::vector<NwObj*>& objects, int mode) {
    return copy(objects, [mode](const NwObj&) { return mode; });
}

std::vector<NwObj*> ObjectSetCopy::copy(const std::vector<NwObj*>& objects,
                                        const std::function<int(const NwObj&)>& modeOf) {
    std::vector<NwObj*> copies = copyWithMap(objects, modeOf);
    ObjFileReader::clearCopies();
    return copies;
}

std::vector<NwObj*> ObjectSetCopy::copyKeepingMap(const std::vector<NwObj*>& objects, int mode) {
    return copyWithMap(objects, [mode](const NwObj&) { return mode; });
}

std::vector<NwObj*> ObjectSetCopy::copyWithMap(const std::vector<NwObj*>& objects,
                                               const std::function<int(const NwObj&)>& modeOf) {
    // Entries left from an earlier call would let copiedNode find copies that don't belong to this
    // set, and connectors would join them.
    ObjFileReader::clearCopies();
    std::vector<NwObj*> copies;
    copies.reserve(objects.size());
    for (NwObj* object : objects) {
        if (object->isKindOf(NwArc::Class()))
            continue;
        if (NwObj* made = object->cloneObject(modeOf(*object))) {
            made->resetLinks();
            copies.push_back(made);
        }
    }
    std::vector<NwArc*> connectors;
    for (NwObj* object : objects) {
        if (!object->isKindOf(NwArc::Class()))
            continue;
        const auto& original = static_cast<const NwArc&>(*object);
        BaseNode* source = copiedNode(original.predNode());
        BaseNode* target = copiedNode(original.succNode());
        // Checked before cloning, so a connector that lacks an end leaves nothing to clean up.
        if (!source || !target)
            continue;
        BaseNode* drawnSource = copiedNode(original.drawPredNode());
        BaseNode* drawnTarget = copiedNode(original.drawSuccNode());
        NwObj* made = object->cloneObject(modeOf(*object));
        if (!made)
            continue;
        made->resetLinks();
        auto* connector = static_cast<NwArc*>(made);
        connector->setEnds(source, target);
        // A drawn end may differ from the logical one. If the drawn node was not copied, the
        // logical end's copy takes its place, so neither drawn end is null.
        connector->setDrawnEnds(drawnSource ? drawnSource : source,
                                drawnTarget ? drawnTarget : target);
        connectors.push_back(connector);
        copies.push_back(connector);
    }
    // Links inside each copy lead to the copies made along with it.
    for (NwObj* made : copies) {
        // Runs over the finished list, since the first copy may link to the last.
        made->relocate();
        made->visitWith([](NwObj* copied) {
            copied->repairAfterCopy();
            copied->connectObservers(0);
            return true;
        });
    }
    for (NwArc* connector : connectors)
        connector->attachToNodes();
    return copies;
}
