#include "KorvantCore/util/MsgArg.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/util/ZYQ_String.h"

namespace {

MsgArgSlot ring[MsgArg::ringSize];
int nextSlot = 0;

MsgArgSlot& takeString(MsgArgSlot::Kind kind) {
    MsgArgSlot& slot = MsgArg::takeSlot();
    slot.kind = kind;
    return slot;
}

} // namespace

MsgArgSlot& MsgArg::takeSlot() {
    MsgArgSlot& slot = ring[nextSlot];
    nextSlot = (nextSlot + 1) % ringSize;
    if (slot.kind == MsgArgSlot::utf8String)
        BaseDLL::FastFree(slot.value.utf8);
    else if (slot.kind == MsgArgSlot::wideString)
        BaseDLL::FastFree(slot.value.wide);
    slot.kind = MsgArgSlot::intValue;
    slot.value.intValue = 0;
    return slot;
}

MsgArg MsgArg::fromString(const char* text) {
    // Copied first: the text may lie in the slot about to be taken.
    char* copy = text ? BaseDLL::FastStrDup(text) : nullptr;
    MsgArgSlot& slot = takeString(MsgArgSlot::utf8String);
    slot.value.utf8 = copy;
    return MsgArg(slot);
}

MsgArg MsgArg::fromWideString(const char16_t* text) {
    char16_t* copy = text ? BaseDLL::FastStrDup(text) : nullptr;
    MsgArgSlot& slot = takeString(MsgArgSlot::wideString);
    slot.value.wide = copy;
    return MsgArg(slot);
}

MsgArg MsgArg::fromInt(std::int32_t number) {
    MsgArgSlot& slot = takeSlot();
    slot.value.intValue = number;
    return MsgArg(slot);
}

MsgArg MsgArg::fromUnsigned(std::uint32_t number) {
    MsgArgSlot& slot = takeSlot();
    slot.kind = MsgArgSlot::unsignedValue;
    slot.value.unsignedValue = number;
    return MsgArg(slot);
}

MsgArg MsgArg::fromDouble(double number) {
    MsgArgSlot& slot = takeSlot();
    slot.kind = MsgArgSlot::doubleValue;
    slot.value.doubleValue = number;
    return MsgArg(slot);
}

MsgArg MsgArg::fromBool(bool value) {
    MsgArgSlot& slot = takeSlot();
    slot.kind = MsgArgSlot::boolValue;
    slot.value.boolValue = value;
    return MsgArg(slot);
}

MsgArg MsgArg::fromZyqString(const ZYQ_String& text) {
    return fromString(text.getText());
}

MsgArg MsgArg::fromTableString(const ZYQ_TableString& name) {
    return fromString(name.getText());
}

MsgArg MsgArg::fromTableStringRef(const ZYQ_TableString* name) {
    return fromString(name ? name->getText() : nullptr);
}

MsgArg MsgArg::fromObjectName(const TolvaneObject* object) {
    if (!object)
        return fromString("void");
    // Objects that are no model object (access objects) show their class.
    if (!object->isKindOf(NwObj::Class()))
        return fromString(object->getClass()->name);
    const char* name = static_cast<const NwObj*>(object)->getName();
    return fromString(name ? name : "");
}

MsgArg MsgArg::fromTime(const PhysTime& time) {
    return fromWideString(time.getTimeStringW());
}
