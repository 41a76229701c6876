#include "KorvantCore/api/Object3dQueue.h"

#include "KorvantCore/api/Object3dSync.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/objects/ArcList.h"
#include "KorvantCore/objects/BaseNode.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/units/MatToken.h"

#include <cstdint>

void Object3dQueue::add(NwObj* object) {
    if (object && taken_.insert(object).second)
        pending_.push_back(object);
}

void Object3dQueue::run() {
    while (!pending_.empty()) {
        NwObj* object = pending_.front();
        pending_.pop_front();
        process(*object);
    }
}

void Object3dQueue::place(NwObj& object) {
    const bool unit = object.isKindOf(MatToken::Class()) && !object.isClass();
    // Units are placed where they are carried; folders have no place.
    if (!unit && !object.isKindOf(NwObjFolder::Class()))
        Object3dSync::submitPosition(object);
    if (object.isKindOf(NwPolyNode::Class()))
        if (const PolyCurve* curve = static_cast<NwPolyNode&>(object).curve())
            curve->notify3DEngine();
    if (!unit && object.isKindOf(NwIcon::Class()) && !object.isKindOf(NwArc::Class()))
        Object3dSync::submitOrientation(static_cast<NwIcon&>(object));
}

void Object3dQueue::process(NwObj& object) {
    const bool shown = object.hasFlag(NwObj::flagShownIn3D);
    if (!shown) {
        if (GraphObject* graphObject = GraphObjectRecord::find(&object))
            engine_.deleteObject(graphObject, true);
    } else if (object.isKindOf(NwArc::Class())) {
        // Made, or joined to its present ends.
        if (GraphObjectRecord::find(&object))
            static_cast<NwArc&>(object).update3D();
        else
            Object3dSync::create3DObject(object);
    } else if (!GraphObjectRecord::find(&object) && Object3dSync::create3DObject(object)) {
        place(object);
    }
    addContents(object);
    if (!withNeighbours_)
        return;
    if (object.isKindOf(BaseNode::Class())) {
        const auto& node = static_cast<const BaseNode&>(object);
        for (const ArcList* list : {&node.predecessors(), &node.successors()})
            for (std::int32_t i = 0; i < list->count(); ++i)
                add(list->at(i));
    }
    for (std::int32_t i = 0; i < object.derivativeCount(); ++i)
        if (NwObj* derived = object.derivativeAt(i); !derived->isClass())
            add(derived);
}

// A folder's objects are not its contents here: the model's walk takes them itself.
void Object3dQueue::addContents(NwObj& object) {
    if (!object.isKindOf(Network::Class()))
        return;
    const auto& frame = static_cast<const Network&>(object);
    for (std::int32_t i = 0; i < frame.childCount(); ++i)
        if (!frame.childAt(i)->isKindOf(NwArc::Class()))
            add(frame.childAt(i));
    for (std::int32_t i = 0; i < frame.childCount(); ++i)
        if (frame.childAt(i)->isKindOf(NwArc::Class()))
            add(frame.childAt(i));
}
