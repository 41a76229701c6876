#include "KorvantCore/methods/Method.h"

#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/EventType.h"

XQHRuntimeClass Method::myXQHRuntimeClass = {&NwObj::myXQHRuntimeClass, 0, 0, "Method",
                                             sizeof(Method)};

Method::Method(Method* templateObject, int mode)
    : NwObj(templateObject, mode),
      core_(templateObject ? &templateObject->core_ : nullptr, *this, false, mode) {}

const XQHRuntimeClass* Method::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* Method::cloneObject(int mode) {
    return new Method(this, mode);
}

std::size_t Method::memUsage() const {
    // The embedded core's record is part of the object's size already.
    return NwObj::memUsage() + core_.memUsage() - sizeof(MethodCore);
}

void Method::afterLoad(int phase) {
    NwObj::afterLoad(phase);
    if (phase == 0)
        core_.completeAfterLoad();
}

void Method::simReset(EventCtl&) {
    core_.cancelPendingCalls(0);
}

void Method::onEvent(EventRecord& record, EventCtl&) {
    if (record.type == eventMethodCall)
        record.queueMethodCall();
}
