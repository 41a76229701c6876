#include "KorvantCore/methods/Method.h"

#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/script/IntpBufferListEntry.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cstring>

XQHRuntimeClass Method::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0, "Method",
                                             sizeof(Method)};
const ClassFactory::Registration Method::factory = {
    classKeyword, "Method", [](int mode) -> NwObj* { return new Method(nullptr, mode); }};

Method::Method(Method* templateObject, int mode)
    : NwIcon(templateObject, mode),
      core_(templateObject ? &templateObject->core_ : nullptr, *this, false, mode) {}

Method::~Method() {
    destroyDerivatives();
}

const XQHRuntimeClass* Method::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* Method::cloneObject(int mode) {
    return new Method(this, mode);
}

std::size_t Method::memUsage() const {
    // The embedded core's record is part of the object's size already.
    return NwIcon::memUsage() + core_.memUsage() - sizeof(MethodCore);
}

void Method::afterLoad(int phase) {
    NwIcon::afterLoad(phase);
    if (phase == 0)
        core_.completeAfterLoad();
}

bool Method::writeTo(ObjFileWriter& writer) {
    writer.beginBlock(classKeyword);
    core_.writeTo(writer);
    if (!NwIcon::writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}

int Method::readFrom(ObjFileReader& reader) {
    // A refused core keeps an empty source; the rest of the block still belongs to the object.
    core_.readFrom(reader);
    for (;;) {
        const char* keyword = reader.peekKeyword();
        if (!*keyword)
            return 0;
        if (std::strcmp(keyword, "}") == 0) {
            reader.consumeKeyword();
            return 0;
        }
        NwIcon::readFrom(reader);
    }
}

void Method::simReset(EventCtl& controller) {
    core_.cancelPendingCalls(0);
    NwIcon::simReset(controller);
}

void Method::onEvent(EventRecord& record, EventCtl& controller) {
    if (record.type == eventMethodCall)
        record.queueMethodCall();
    else if (record.type == eventWakeUp)
        IntpBufferListEntry::resumeFrame(record);
    else
        NwIcon::onEvent(record, controller);
}
