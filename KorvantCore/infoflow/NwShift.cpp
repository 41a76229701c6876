#include "KorvantCore/infoflow/NwShift.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/events/EventCtl.h"

#include <algorithm>

XQHRuntimeClass NwShift::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "NwShift",
                                              sizeof(NwShift)};

namespace {

Node* nodeOf(const ObjLink* link) {
    OLObject* object = link->getOLObject();
    return object && object->isKindOf(Node::Class()) ? static_cast<Node*>(object) : nullptr;
}

} // namespace

NwShift::NwShift(NwShift* templateObject, int mode) : Node(templateObject, mode) {}

NwShift::~NwShift() {
    for (ObjLink* link : resVec_)
        link->forgetIt();
}

const XQHRuntimeClass* NwShift::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwShift::cloneObject(int mode) {
    return new NwShift(this, mode);
}

void NwShift::registerObject(Node& object) {
    const bool listed = std::any_of(resVec_.begin(), resVec_.end(), [&](const ObjLink* link) {
        return link->getOLObject() == &object;
    });
    if (!listed)
        resVec_.push_back(object.getObjLink());
    const EventCtl* controller = EventCtl::controllerOf(*this);
    if (!controller || controller->hasFlag(EventCtl::flagResetPhase))
        return;
    object.changeShiftState(unplannedTime, inUnplanned(), -1, true);
    if (!inUnplanned())
        object.changeShiftState(pauseTime, inPause(), -1, true);
}

void NwShift::unregisterObject(const Node& object) {
    const auto last = std::find_if(resVec_.rbegin(), resVec_.rend(), [&](const ObjLink* link) {
        return link->getOLObject() == &object;
    });
    if (last == resVec_.rend())
        return;
    (*last)->forgetIt();
    resVec_.erase(std::next(last).base());
}

std::vector<Node*> NwShift::controlledObjects() const {
    std::vector<Node*> objects;
    for (const ObjLink* link : resVec_)
        if (Node* object = nodeOf(link))
            objects.push_back(object);
    return objects;
}

void NwShift::setState(Kind kind, bool on, double delay) {
    const Flag flag = kind == pauseTime ? pauseFlag : unplannedFlag;
    flags_ = on ? flags_ | flag : flags_ & ~flag;
    // An object may leave or come while it is told: the pass walks the entries by index.
    for (std::size_t i = 0; i < resVec_.size();) {
        Node* object = nodeOf(resVec_[i]);
        if (!object) {
            resVec_[i]->forgetIt();
            resVec_.erase(resVec_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        object->changeShiftState(kind, on, delay, false);
        ++i;
    }
}
