// An argument of a message: a reference to one slot of a ring of 24. Making an argument takes
// the ring's next slot and frees the string that slot held before, so an argument stays valid
// until 24 further slots have been taken; formatting a message takes slots too. Used on the
// user-interface thread only.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class PhysTime;
class TolvaneObject;
class ZYQ_String;
class ZYQ_TableString;

struct MsgArgSlot {
    enum Kind : std::int32_t {
        utf8String = 0, // owned copy, may be null
        wideString = 1, // owned copy, may be null
        intValue = 2,
        unsignedValue = 3,
        doubleValue = 4,
        boolValue = 5,
    };

    Kind kind = intValue;
    union {
        char* utf8;
        char16_t* wide;
        std::int32_t intValue;
        std::uint32_t unsignedValue;
        double doubleValue;
        bool boolValue;
    } value{};
};

class KORVANT_CORE_API MsgArg {
public:
    static constexpr int ringSize = 24;

    static MsgArg fromString(const char* text);
    static MsgArg fromWideString(const char16_t* text);
    static MsgArg fromInt(std::int32_t number);
    static MsgArg fromUnsigned(std::uint32_t number);
    static MsgArg fromDouble(double number);
    static MsgArg fromBool(bool value);
    // The text; "" for the null string.
    static MsgArg fromZyqString(const ZYQ_String& text);
    // The interned name's text; a null pointer gives no text.
    static MsgArg fromTableString(const ZYQ_TableString& name);
    static MsgArg fromTableStringRef(const ZYQ_TableString* name);
    // An object's display name: its name, "void" for none.
    static MsgArg fromObjectName(const TolvaneObject* object);
    // The time span in the time format in force, as a wide copy.
    static MsgArg fromTime(const PhysTime& time);

    // The ring's next slot, emptied: its old string is freed and it holds the int 0.
    static MsgArgSlot& takeSlot();

    MsgArgSlot* getSlot() const { return slot_; }

private:
    explicit MsgArg(MsgArgSlot& slot) : slot_(&slot) {}

    MsgArgSlot* slot_;
};
